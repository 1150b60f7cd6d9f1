#include "tags/sdkelem.h"

#include <algorithm>
#include <vector>

#include "core/sdkdrvr.h"
#include "tags/sdktags.h"

namespace {

// Sets a dimension tag to its choice's entry k, through the tag's own SetLong.
void SelectEntry(const SDKTagDimC& dim, int k) {
  dim.pTag->SetLong(0, dim.pTag->RequireChoice()->GetLong(k));
}

// Switches the driver's tag value cache off for a read, and on again afterwards when it was on.
class CacheOffScope {
 public:
  explicit CacheOffScope(SDKDriverBaseC* pDriver) : m_pDriver(pDriver && pDriver->m_bTagCacheOn ? pDriver : nullptr) {
    if (m_pDriver) m_pDriver->DisableTagCache();
  }
  ~CacheOffScope() {
    if (m_pDriver) m_pDriver->EnableTagCache();
  }
  CacheOffScope(const CacheOffScope&) = delete;
  CacheOffScope& operator=(const CacheOffScope&) = delete;

 private:
  SDKDriverBaseC* m_pDriver;
};

}  // namespace

SDKTagElementC::SDKTagElementC(SDKTagBaseC* pTag, int iElement)
    : m_pTag(pTag), m_iElement(iElement), m_iExplicit(iElement < 0 ? kWalk : 0) {}

SDKTagElementC::SDKTagElementC(SDKTagBaseC* pTag, int iElement, int32_t lD0)
    : m_pTag(pTag), m_iElement(iElement), m_iExplicit(1), m_lRequested{lD0} {}

SDKTagElementC::SDKTagElementC(SDKTagBaseC* pTag, int iElement, int32_t lD0, int32_t lD1)
    : m_pTag(pTag), m_iElement(iElement), m_iExplicit(2), m_lRequested{lD0, lD1} {}

SDKTagElementC::SDKTagElementC(SDKTagBaseC* pTag, int iElement, int32_t lD0, int32_t lD1, int32_t lD2)
    : m_pTag(pTag), m_iElement(iElement), m_iExplicit(3), m_lRequested{lD0, lD1, lD2} {}

SDKTagElementC& SDKTagElementC::operator=(const SDKTagElementC& other) {
  switch (m_pTag->GetType()) {
    case SDK_TYPE_RATIONAL:
      SetRational(other.GetRational());
      break;
    case SDK_TYPE_ASCII: {
      SDKAsciiC text(other.GetAscii());  // the other may be this tag, which the write changes
      SetAscii(text.GetString());
      break;
    }
    default:
      SetLong(other.GetLong());
      break;
  }
  return *this;
}

void SDKTagElementC::WithExplicit(const std::function<void()>& fn) const {
  int used = std::min(m_pTag->GetDimCount(), std::max(m_iExplicit, 0));
  if (used == 0) {
    fn();
    return;
  }
  // Window and SubWindow are kept too: setting Window moves SubWindow.
  SDKTagSelectC keep(m_pTag->GetDriver());
  for (int d = 0; d < used; ++d) keep.Keep(m_pTag->GetDim(d).pTag);
  for (int d = 0; d < used; ++d) m_pTag->GetDim(d).pTag->SetLong(0, m_lRequested[d]);
  fn();
  keep.Restore();
}

void SDKTagElementC::ForSelection(const std::function<void()>& fn) const {
  if (m_iExplicit != kWalk) {
    WithExplicit(fn);
    return;
  }
  int n = m_pTag->GetDimCount();
  SDKTagSelectC keep(n > 0 ? m_pTag->GetDriver() : nullptr);
  for (int d = 0; d < n; ++d) keep.Keep(m_pTag->GetDim(d).pTag);
  std::vector<int> counter(static_cast<size_t>(n), 0);
  for (int d = 0; d < n; ++d) SelectEntry(m_pTag->GetDim(d), 0);
  for (;;) {
    fn();
    int d = n - 1;
    for (; d >= 0; --d) {
      const SDKTagDimC& dim = m_pTag->GetDim(d);
      if (++counter[static_cast<size_t>(d)] < dim.iCount) {
        SelectEntry(dim, counter[static_cast<size_t>(d)]);
        for (int e = d + 1; e < n; ++e) {
          counter[static_cast<size_t>(e)] = 0;
          SelectEntry(m_pTag->GetDim(e), 0);
        }
        break;
      }
    }
    if (d < 0) break;
  }
  keep.Restore();
}

template <class V>
V SDKTagElementC::Read(const std::function<V(int)>& read) const {
  CacheOffScope cache(m_pDriver);
  V v{};
  WithExplicit([&] { v = read(ElementToRead()); });
  return v;
}

int32_t SDKTagElementC::GetLong() const {
  return Read<int32_t>([this](int i) { return m_pTag->GetLong(i); });
}

SDKRatC SDKTagElementC::GetRational() const {
  return Read<SDKRatC>([this](int i) { return m_pTag->GetRational(i); });
}

const char* SDKTagElementC::GetAscii() const {
  return Read<const char*>([this](int) { return m_pTag->GetAscii(); });
}

int SDKTagElementC::GetLength() const {
  return Read<int>([this](int) { return m_pTag->GetLength(); });
}

void SDKTagElementC::SetLong(int32_t lValue) {
  ForSelection([&] {
    if (m_iElement < 0)
      m_pTag->SetLongAll(lValue);
    else
      m_pTag->SetLong(m_iElement, lValue);
  });
}

void SDKTagElementC::SetRational(SDKRatC value) {
  ForSelection([&] {
    if (m_iElement < 0)
      m_pTag->SetRationalAll(value);
    else
      m_pTag->SetRational(m_iElement, value);
  });
}

void SDKTagElementC::SetAscii(const char* lpszValue) {
  ForSelection([&] { m_pTag->SetAscii(lpszValue); });
}

void SDKTagElementC::SetLength(int iLength) {
  ForSelection([&] { m_pTag->SetLength(iLength); });
}

void SDKTagElementC::SetDefaultOne() {
  ForSelection([&] { m_pTag->SetDefaultOne(); });
}
