// Task memory and the component categories manager.
#include "platform/comole.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace plat {

namespace {

std::atomic<size_t> g_taskBlocks{0};

class GuidEnumC : public ComObjectC<IEnumGUID> {
 public:
  explicit GuidEnumC(std::vector<Guid> ids) : m_ids(std::move(ids)) {}
  HResult Next(uint32_t celt, Guid* rgelt, uint32_t* pceltFetched) override {
    if (rgelt == nullptr && celt != 0) return E_POINTER;
    uint32_t n = 0;
    while (n < celt && m_next < m_ids.size()) rgelt[n++] = m_ids[m_next++];
    if (pceltFetched != nullptr) *pceltFetched = n;
    return n == celt ? S_OK : S_FALSE;
  }
  HResult Skip(uint32_t celt) override {
    size_t left = m_ids.size() - m_next;
    m_next += celt < left ? celt : left;
    return celt <= left ? S_OK : S_FALSE;
  }
  HResult Reset() override {
    m_next = 0;
    return S_OK;
  }

 private:
  std::vector<Guid> m_ids;
  size_t m_next = 0;
};

// Our classes implement one category each; a class whose category is among the implemented ones
// and is every required one is listed.
class CategoriesManagerC : public ComObjectC<ICatInformation> {
 public:
  HResult EnumClassesOfCategories(uint32_t cImplemented, const Guid* rgcatidImpl, uint32_t cRequired,
                                  const Guid* rgcatidReq, IEnumGUID** ppenumClsid) override {
    if (ppenumClsid == nullptr) return E_POINTER;
    *ppenumClsid = nullptr;
    if ((cImplemented != 0 && rgcatidImpl == nullptr) || (cRequired != 0 && rgcatidReq == nullptr))
      return E_INVALIDARG;
    std::vector<Guid> out;
    for (uint32_t i = 0; i < cImplemented; ++i) {
      bool required = true;
      for (uint32_t r = 0; r < cRequired; ++r) required = required && rgcatidReq[r] == rgcatidImpl[i];
      if (!required) continue;
      for (const Guid& c : ComClassesOfCategory(rgcatidImpl[i]))
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
    auto* e = new (std::nothrow) GuidEnumC(std::move(out));
    if (e == nullptr) return E_OUTOFMEMORY;
    *ppenumClsid = e;
    return S_OK;
  }
};

}  // namespace

void* CoTaskMemAlloc(size_t cb) {
  void* p = std::malloc(cb == 0 ? 1 : cb);
  if (p != nullptr) ++g_taskBlocks;
  return p;
}

void CoTaskMemFree(void* pv) {
  if (pv == nullptr) return;
  --g_taskBlocks;
  std::free(pv);
}

size_t CoTaskMemLiveBlocks() { return g_taskBlocks.load(); }

IUnknownC* CreateCategoriesManager() { return static_cast<ICatInformation*>(new (std::nothrow) CategoriesManagerC()); }

}  // namespace plat
