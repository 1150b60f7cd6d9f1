// The component-object layer the image-processing components use: counted interfaces asked for
// by id, creation of our own component classes from the tables registered with it, variants,
// and the per-thread initialisation count.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace plat {

// A class or interface identifier.
struct Guid {
  uint32_t d1 = 0;
  uint16_t d2 = 0;
  uint16_t d3 = 0;
  uint8_t d4[8] = {};
  constexpr bool operator==(const Guid&) const = default;
};

namespace detail {
constexpr uint32_t HexDigit(char c) {
  return c >= '0' && c <= '9' ? uint32_t(c - '0')
         : c >= 'a' && c <= 'f' ? uint32_t(c - 'a' + 10)
         : c >= 'A' && c <= 'F' ? uint32_t(c - 'A' + 10)
                                : throw "not a hexadecimal digit";
}
constexpr uint32_t Hex(const char* p, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = v << 4 | HexDigit(p[i]);
  return v;
}
}  // namespace detail

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" as written in the registry.
constexpr Guid MakeGuid(const char (&s)[39]) {
  if (s[0] != '{' || s[9] != '-' || s[14] != '-' || s[19] != '-' || s[24] != '-' || s[37] != '}')
    throw "malformed identifier";
  Guid g;
  g.d1 = detail::Hex(s + 1, 8);
  g.d2 = uint16_t(detail::Hex(s + 10, 4));
  g.d3 = uint16_t(detail::Hex(s + 15, 4));
  g.d4[0] = uint8_t(detail::Hex(s + 20, 2));
  g.d4[1] = uint8_t(detail::Hex(s + 22, 2));
  for (int i = 0; i < 6; ++i) g.d4[2 + i] = uint8_t(detail::Hex(s + 25 + 2 * i, 2));
  return g;
}

std::string GuidText(const Guid& g);

// Status words: negative means failure.
using HResult = int32_t;
constexpr HResult S_OK = 0;
constexpr HResult S_FALSE = 1;
constexpr HResult E_NOTIMPL = int32_t(0x80004001u);
constexpr HResult E_NOINTERFACE = int32_t(0x80004002u);
constexpr HResult E_POINTER = int32_t(0x80004003u);
constexpr HResult E_FAIL = int32_t(0x80004005u);
constexpr HResult E_INVALIDARG = int32_t(0x80070057u);
constexpr HResult E_OUTOFMEMORY = int32_t(0x8007000Eu);
constexpr HResult DISP_E_TYPEMISMATCH = int32_t(0x80020005u);
constexpr HResult DISP_E_BADINDEX = int32_t(0x8002000Bu);
constexpr HResult CLASS_E_NOAGGREGATION = int32_t(0x80040110u);
constexpr HResult CLASS_E_NOTLICENSED = int32_t(0x80040112u);
constexpr HResult REGDB_E_CLASSNOTREG = int32_t(0x80040154u);
constexpr bool Failed(HResult h) { return h < 0; }
constexpr bool Succeeded(HResult h) { return h >= 0; }
// A short text for a status, "class not registered" and the like.
const char* HResultText(HResult h);

// Class contexts of a creation request.
enum : uint32_t {
  CLSCTX_INPROC_SERVER = 0x1,
  CLSCTX_INPROC_HANDLER = 0x2,
  CLSCTX_LOCAL_SERVER = 0x4,
  CLSCTX_REMOTE_SERVER = 0x10,
  CLSCTX_ALL = 0x17,
};

constexpr Guid IID_IUnknown = MakeGuid("{00000000-0000-0000-C000-000000000046}");

// The basic interface every component offers.
class IUnknownC {
 public:
  virtual HResult QueryInterface(const Guid& iid, void** ppv) = 0;
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;

 protected:
  ~IUnknownC() = default;
};

// Asks an object for the interface that I names with its IID member.
template <class I>
HResult QueryAs(IUnknownC* p, I** pp) {
  if (pp == nullptr) return E_POINTER;
  *pp = nullptr;
  if (p == nullptr) return E_POINTER;
  return p->QueryInterface(I::IID, reinterpret_cast<void**>(pp));
}

// One counted reference.
template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}
  // Takes a reference that the caller already counted.
  static ComPtr Attach(T* p) {
    ComPtr r;
    r.m_p = p;
    return r;
  }
  // Counts a new reference.
  static ComPtr Share(T* p) {
    if (p) p->AddRef();
    return Attach(p);
  }
  ComPtr(const ComPtr& o) : m_p(o.m_p) {
    if (m_p) m_p->AddRef();
  }
  ComPtr(ComPtr&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
  ComPtr& operator=(ComPtr o) noexcept {
    std::swap(m_p, o.m_p);
    return *this;
  }
  ~ComPtr() { Reset(); }

  void Reset() {
    if (T* p = std::exchange(m_p, nullptr)) p->Release();
  }
  T* Get() const { return m_p; }
  T* operator->() const { return m_p; }
  explicit operator bool() const { return m_p != nullptr; }
  // The slot an out-parameter fills; the old reference goes first.
  T** Out() {
    Reset();
    return &m_p;
  }
  void** OutVoid() { return reinterpret_cast<void**>(Out()); }
  T* Detach() { return std::exchange(m_p, nullptr); }
  template <class I>
  ComPtr<I> As() const {
    ComPtr<I> r;
    if (m_p) QueryAs<I>(m_p, r.Out());
    return r;
  }

 private:
  T* m_p = nullptr;
};

// A variant: empty, a 32-bit number, a text or an object reference (counted).
enum VarType : uint16_t { VT_EMPTY = 0, VT_I4 = 3, VT_BSTR = 8, VT_UNKNOWN = 13 };

class Variant {
 public:
  Variant() = default;
  explicit Variant(int32_t l) : m_vt(VT_I4), m_l(l) {}
  explicit Variant(std::string s) : m_vt(VT_BSTR), m_s(std::move(s)) {}
  explicit Variant(IUnknownC* p) : m_vt(VT_UNKNOWN), m_p(p) {
    if (m_p) m_p->AddRef();
  }
  Variant(const Variant& o) : m_vt(o.m_vt), m_l(o.m_l), m_s(o.m_s), m_p(o.m_p) {
    if (m_p) m_p->AddRef();
  }
  Variant(Variant&& o) noexcept
      : m_vt(std::exchange(o.m_vt, VT_EMPTY)), m_l(o.m_l), m_s(std::move(o.m_s)), m_p(std::exchange(o.m_p, nullptr)) {}
  Variant& operator=(Variant o) noexcept {
    std::swap(m_vt, o.m_vt);
    std::swap(m_l, o.m_l);
    std::swap(m_s, o.m_s);
    std::swap(m_p, o.m_p);
    return *this;
  }
  ~Variant() { Clear(); }

  void Clear();
  VarType Type() const { return m_vt; }
  int32_t Long() const { return m_l; }
  const std::string& Text() const { return m_s; }
  IUnknownC* Object() const { return m_p; }

  // Converts in place: numbers and texts into each other; only an object into an object.
  HResult ChangeType(VarType vt);

 private:
  VarType m_vt = VT_EMPTY;
  int32_t m_l = 0;
  std::string m_s;
  IUnknownC* m_p = nullptr;
};

// The counting and interface lookup shared by our component classes: Derived lists the
// interfaces it offers in Interfaces(), a table of {iid, cast} pairs.
class ComObjectBaseC {
 protected:
  ComObjectBaseC();
  virtual ~ComObjectBaseC();
  uint32_t AddRefImpl() { return ++m_cRef; }
  uint32_t ReleaseImpl() {
    uint32_t c = --m_cRef;
    if (c == 0) delete this;
    return c;
  }

 private:
  std::atomic<uint32_t> m_cRef{1};
};

// A component class offering the interfaces I... (each with an IID member); its basic interface
// is the first one's.
template <class... I>
class ComObjectC : public ComObjectBaseC, public I... {
 public:
  uint32_t AddRef() override { return AddRefImpl(); }
  uint32_t Release() override { return ReleaseImpl(); }
  HResult QueryInterface(const Guid& iid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    if (iid == IID_IUnknown)
      *ppv = static_cast<IUnknownC*>(static_cast<First*>(this));
    else
      static_cast<void>(((iid == I::IID ? (*ppv = static_cast<I*>(this), true) : false) || ...));
    if (*ppv == nullptr) return E_NOINTERFACE;
    AddRefImpl();
    return S_OK;
  }

 private:
  using First = std::tuple_element_t<0, std::tuple<I...>>;
};

// The number of our component objects alive in the process (tests check for leaks).
size_t ComLiveObjects();

// A registered class: its identifier, its name, and the function that makes a new object
// (one counted reference to its basic interface), null when out of memory.
struct ComClassEntry {
  Guid clsid;
  const char* lpszName;
  IUnknownC* (*pfnCreate)();
  const Guid* pCategory = nullptr;  // the one component category the class implements, or none
};

// Registers a fixed table of classes (a table already registered is not added twice) and takes
// it away again.
void ComRegisterClasses(std::span<const ComClassEntry> table);
void ComUnregisterClasses(std::span<const ComClassEntry> table);
// The registered class of an identifier, or null.
const ComClassEntry* ComFindClass(const Guid& clsid);
// The registered classes of a category, in registration order.
std::vector<Guid> ComClassesOfCategory(const Guid& catid);

// Creates an object of a registered class and asks it for an interface. An identifier that no
// table holds answers REGDB_E_CLASSNOTREG.
HResult CoCreateInstance(const Guid& clsid, IUnknownC* pOuter, uint32_t dwContext, const Guid& iid, void** ppv);
// Starts a created object; our objects run in process, so there is nothing to do.
HResult OleRun(IUnknownC* p);

// The calling thread's initialisation count: every CoInitialize is matched by a CoUninitialize.
HResult CoInitialize(void* pReserved);
void CoUninitialize();
int CoInitializeCount();

}  // namespace plat
