/*
 * Loads a driver module and carries messages both ways between it and the host's objects.
 * Downward, DriverC sends through its ModuleC to the module's one entry function, with the
 * driver's record as handle. Upward, the module calls static entries that find their object from
 * the handle and let RecorderC log and answer. DriverC keeps only a reference to its ModuleC, so
 * the module object must outlive it.
 */
#include "host/hostmod.h"

#include <dlfcn.h>

#include <cstdlib>
#include <stdexcept>

#include "core/qoxmsg.h"

namespace qoxhost {

namespace {

// The drivers this host opened, by their records: the records' own links point back here.
std::mutex g_driversLock;
// Built on first use; the callers hold g_driversLock around each access.
std::map<void*, DriverC*>& Drivers() {
  static std::map<void*, DriverC*> drivers;
  return drivers;
}

}  // namespace

ModuleC::ModuleC(const std::string& path) : m_path(path) {
  // RTLD_NOW makes an unresolved function fail here rather than at its first call, and RTLD_LOCAL
  // keeps this module's symbols from resolving those of modules loaded later.
  m_hLib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (m_hLib == nullptr) {
    const char* why = dlerror();
    throw std::runtime_error("cannot load " + path + ": " + (why ? why : "unknown"));
  }
  m_pfnEntry = reinterpret_cast<QoxEntryProc>(dlsym(m_hLib, "QoxMain"));
  if (m_pfnEntry == nullptr) {
    // A constructor that throws gets no destructor call, so the handle is closed here.
    dlclose(m_hLib);
    throw std::runtime_error(path + " has no QoxMain");
  }
  using HooksFn = const QoxTestHooksC* (*)();
  if (auto hooks = reinterpret_cast<HooksFn>(dlsym(m_hLib, "QoxTestHooks"))) m_pHooks = hooks();
}

ModuleC::~ModuleC() { dlclose(m_hLib); }

QoxResult ModuleC::Send(void* hRec, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2) const {
  return m_pfnEntry(hRec, wMsg, lParam1, lParam2);
}

std::string ModuleC::BuildPath(const std::string& name) {
  const char* dir = std::getenv("QOX_BUILD_DIR");
  return std::string(dir && *dir ? dir : ".") + "/" + name;
}

void RecorderC::Answer(uint16_t wMsg, QoxResult lResult) {
  std::lock_guard g(m_lock);
  m_answers[wMsg] = lResult;
}

void RecorderC::AnswerOthers(QoxResult lResult) {
  std::lock_guard g(m_lock);
  m_lOthers = lResult;
}

std::vector<ReceivedC> RecorderC::Received() const {
  std::lock_guard g(m_lock);
  return m_received;
}

std::vector<uint16_t> RecorderC::Messages() const {
  std::lock_guard g(m_lock);
  std::vector<uint16_t> out;
  for (const ReceivedC& r : m_received) out.push_back(r.wMsg);
  return out;
}

void RecorderC::SetKeepsMessages(bool b) {
  std::lock_guard g(m_lock);
  m_bKeeps = b;
}

void RecorderC::Clear() {
  std::lock_guard g(m_lock);
  m_received.clear();
}

QoxResult RecorderC::Receive(void* hHandle, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2) {
  std::lock_guard g(m_lock);
  if (m_bKeeps) m_received.push_back({hHandle, wMsg, lParam1, lParam2});
  // The lookup does not depend on m_bKeeps, and an answer set to 0 still wins over the default.
  auto it = m_answers.find(wMsg);
  return it != m_answers.end() ? it->second : m_lOthers;
}

ModuleLink ChainModuleC::Link() { return ModuleLink{&ChainModuleC::Entry, 0, this, 0}; }

QoxResult QOXAPI ChainModuleC::Entry(void* hHandle, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2) {
  // Link put the object's own address in the handle, so the object must not move or die while a
  // driver holds its link.
  auto* self = static_cast<ChainModuleC*>(hHandle);
  QoxResult r = self->Receive(hHandle, wMsg, lParam1, lParam2);
  bool newLevel = wMsg >= QOX_DRV_NSTACK && wMsg <= QOX_DRV_NZONE;
  if (newLevel && r >= 0 && self->m_bFillsSlots && lParam2 != 0)
    *reinterpret_cast<ModuleLink*>(lParam2) = self->Link();
  return r;
}

DriverC::DriverC(const ModuleC& module) : m_module(module) {}

DriverC::~DriverC() {
  if (m_hRec != nullptr) Close();
}

QoxResult DriverC::Open(QoxParam lParam1) {
  m_open = ModuleLink{&DriverC::UpEntry, 0x1111, nullptr, 0x4444};
  QoxResult r = m_module.Send(nullptr, QOX_DRV_NDRIVER, lParam1, reinterpret_cast<QoxParam>(&m_open));
  // The module hands its record back in this field, which went in null; if it is still null,
  // nothing is registered and the destructor sends no close.
  m_hRec = m_open.hHandle;
  if (m_hRec != nullptr) {
    std::lock_guard g(g_driversLock);
    Drivers()[m_hRec] = this;
  }
  return r;
}

QoxResult DriverC::Close() {
  // The close goes out while the record is still in the map, so messages sent up during it reach
  // this object. g_driversLock is taken only afterwards, because Find, called from UpEntry, takes
  // the same non-recursive lock.
  QoxResult r = m_module.Send(m_hRec, QOX_DRV_EDRIVER);
  std::lock_guard g(g_driversLock);
  Drivers().erase(m_hRec);
  m_hRec = nullptr;
  return r;
}

QoxResult DriverC::Send(uint16_t wMsg, QoxParam lParam1, QoxParam lParam2) {
  return m_module.Send(m_hRec, wMsg, lParam1, lParam2);
}

QoxResult DriverC::SetNext(const ModuleLink* pLink) {
  return Send(QOX_DRV_SET_NEXT, reinterpret_cast<QoxParam>(pLink));
}

QoxResult DriverC::GetNext(ModuleLink* pLink) { return Send(QOX_DRV_GET_NEXT, 0, reinterpret_cast<QoxParam>(pLink)); }

std::string DriverC::ErrorString(int32_t lCode, QoxResult* pResult) {
  char buf[256] = {};
  QoxResult r = Send(QOX_DRV_GET_STRING, lCode, reinterpret_cast<QoxParam>(buf));
  if (pResult) *pResult = r;
  buf[sizeof buf - 1] = '\0';
  return buf;
}

DriverC* DriverC::Find(void* hRec) {
  std::lock_guard g(g_driversLock);
  auto it = Drivers().find(hRec);
  return it != Drivers().end() ? it->second : nullptr;
}

QoxResult QOXAPI DriverC::UpEntry(void* hHandle, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2) {
  DriverC* self = Find(hHandle);
  if (self == nullptr) return 0;
  QoxResult r = self->Receive(hHandle, wMsg, lParam1, lParam2);
  bool start = wMsg >= QOX_DRV_SSTACK && wMsg <= QOX_DRV_SZONE;
  // Receive has released its lock by now, so messages the module sends up while handling this one
  // can be recorded. The module's answer replaces the recorder's.
  if (start && self->m_bLoopBack) return self->m_module.Send(hHandle, wMsg, lParam1, lParam2);
  return r;
}

}  // namespace qoxhost
