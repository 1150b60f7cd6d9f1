/*
 * Creates component objects from a process-wide list of class tables and supplies what they share:
 * status texts, variant conversion, a count of live objects and a per-thread initialisation count.
 * A creation request finds its class in the list, runs the entry's factory and then asks the new
 * object for the wanted interface. The tables are kept as spans, not copied, so their storage must
 * last as long as they are registered. One mutex guards the list and is free again before a
 * factory runs.
 */
#include "platform/com.h"

#include "platform/comole.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace plat {

namespace {

std::atomic<size_t> g_liveObjects{0};

std::mutex g_classLock;
std::vector<std::span<const ComClassEntry>> g_tables;

thread_local int t_initCount = 0;

}  // namespace

std::string GuidText(const Guid& g) {
  // The text takes 38 characters and a terminator.
  char buf[40];
  std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", unsigned(g.d1),
                unsigned(g.d2), unsigned(g.d3), g.d4[0], g.d4[1], g.d4[2], g.d4[3], g.d4[4], g.d4[5], g.d4[6],
                g.d4[7]);
  return buf;
}

const char* HResultText(HResult h) {
  struct Entry {
    HResult h;
    const char* text;
  };
  static constexpr Entry kTexts[] = {
      {S_OK, "success"},
      {S_FALSE, "success (false)"},
      {E_NOTIMPL, "not implemented"},
      {E_NOINTERFACE, "no such interface"},
      {E_POINTER, "invalid pointer"},
      {E_FAIL, "unspecified failure"},
      {E_INVALIDARG, "invalid argument"},
      {E_OUTOFMEMORY, "out of memory"},
      {DISP_E_TYPEMISMATCH, "type mismatch"},
      {DISP_E_BADINDEX, "invalid index"},
      {CLASS_E_NOAGGREGATION, "class does not support aggregation"},
      {CLASS_E_NOTLICENSED, "class not licensed"},
      {REGDB_E_CLASSNOTREG, "class not registered"},
  };
  for (const Entry& e : kTexts)
    if (e.h == h) return e.text;
  // A status not in the table is judged by its sign alone, so 5 reads "success".
  return Failed(h) ? "failure" : "success";
}

void Variant::Clear() {
  if (m_p) m_p->Release();
  m_p = nullptr;
  m_s.clear();
  m_l = 0;
  m_vt = VT_EMPTY;
}

// A refused conversion leaves the value as it was.
HResult Variant::ChangeType(VarType vt) {
  if (vt == m_vt) return S_OK;
  switch (vt) {
    case VT_EMPTY:
      Clear();
      return S_OK;
    case VT_BSTR:
      if (m_vt == VT_I4) {
        *this = Variant(std::to_string(m_l));
        return S_OK;
      }
      if (m_vt == VT_EMPTY) {
        *this = Variant(std::string());
        return S_OK;
      }
      return DISP_E_TYPEMISMATCH;
    case VT_I4: {
      if (m_vt == VT_EMPTY) {
        *this = Variant(int32_t{0});
        return S_OK;
      }
      // An empty text must be refused here, since strtoll would stop at its terminator and pass
      // the test below as 0.
      if (m_vt != VT_BSTR || m_s.empty()) return DISP_E_TYPEMISMATCH;
      errno = 0;
      char* end = nullptr;
      long long v = std::strtoll(m_s.c_str(), &end, 10);
      // "12x" stops at the x and is refused; "2147483648" parses but exceeds INT32_MAX.
      if (errno != 0 || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return DISP_E_TYPEMISMATCH;
      *this = Variant(static_cast<int32_t>(v));
      return S_OK;
    }
    case VT_UNKNOWN:
      return DISP_E_TYPEMISMATCH;
  }
  return DISP_E_TYPEMISMATCH;
}

ComObjectBaseC::ComObjectBaseC() { ++g_liveObjects; }
ComObjectBaseC::~ComObjectBaseC() { --g_liveObjects; }
size_t ComLiveObjects() { return g_liveObjects.load(); }

// A table is recognised by its address, not its contents.
void ComRegisterClasses(std::span<const ComClassEntry> table) {
  std::lock_guard g(g_classLock);
  for (auto t : g_tables)
    if (t.data() == table.data()) return;
  g_tables.push_back(table);
}

void ComUnregisterClasses(std::span<const ComClassEntry> table) {
  std::lock_guard g(g_classLock);
  std::erase_if(g_tables, [&](std::span<const ComClassEntry> t) { return t.data() == table.data(); });
}

// If two tables hold the same identifier, the one registered first wins. The pointer leads into
// the registered table itself.
const ComClassEntry* ComFindClass(const Guid& clsid) {
  std::lock_guard g(g_classLock);
  for (auto t : g_tables)
    for (const ComClassEntry& e : t)
      if (e.clsid == clsid) return &e;
  return nullptr;
}

std::vector<Guid> ComClassesOfCategory(const Guid& catid) {
  std::lock_guard g(g_classLock);
  std::vector<Guid> out;
  for (auto t : g_tables)
    for (const ComClassEntry& e : t)
      if (e.pCategory != nullptr && *e.pCategory == catid) out.push_back(e.clsid);
  return out;
}

IUnknownC* CreateCategoriesManager();  // comole.cpp

HResult CoCreateInstance(const Guid& clsid, IUnknownC* pOuter, uint32_t dwContext, const Guid& iid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  // The result slot is already null, so this and later early returns leave no stale pointer.
  if (pOuter != nullptr) return CLASS_E_NOAGGREGATION;
  // Our classes all run in process.
  if ((dwContext & (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER)) == 0) return REGDB_E_CLASSNOTREG;
  IUnknownC* p = nullptr;
  // Tested before the tables, so a registered entry with this identifier is never reached.
  if (clsid == CLSID_StdComponentCategoriesMgr) {
    p = CreateCategoriesManager();
  } else {
    const ComClassEntry* e = ComFindClass(clsid);
    if (e == nullptr) return REGDB_E_CLASSNOTREG;
    p = e->pfnCreate();
  }
  if (p == nullptr) return E_OUTOFMEMORY;
  HResult h = p->QueryInterface(iid, ppv);
  // Drops the factory's reference. After a successful query the caller's own remains; after a
  // failed one the count goes from 1 to 0 and the object is destroyed.
  p->Release();
  return h;
}

HResult OleRun(IUnknownC* p) { return p ? S_OK : E_POINTER; }

// Nested calls answer S_FALSE, which still counts as success and needs its own CoUninitialize.
HResult CoInitialize(void*) { return t_initCount++ == 0 ? S_OK : S_FALSE; }

void CoUninitialize() {
  if (t_initCount > 0) --t_initCount;
}

int CoInitializeCount() { return t_initCount; }

}  // namespace plat
