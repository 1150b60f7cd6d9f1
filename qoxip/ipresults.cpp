/*
 * Hands out a page's findings as component objects, reached step by step from page results to
 * collection, item and value. Every level holds its own copy of the findings it needs, so an
 * object stays usable after the one that gave it is released. The objects are made anew on each
 * call, and a caller owns one reference to each it receives.
 */
#include "qoxip/ipresults.h"

#include <utility>

namespace qoxip {

using plat::ComPtr;
using plat::E_POINTER;
using plat::S_OK;

namespace {

class BarcodeResultC : public plat::ComObjectC<IIPBarcodeResult> {
 public:
  explicit BarcodeResultC(const IPFindingC& f) : m_f(f) {}
  // The pointer leads into this object's own string, so it is good only while the object lives.
  HResult Text(const char** pp) override { return Out(pp, m_f.text.c_str()); }
  HResult Type(uint32_t* p) override { return Out(p, m_f.dwType); }
  HResult Left(int32_t* p) override { return Out(p, m_f.lLeft); }
  HResult Top(int32_t* p) override { return Out(p, m_f.lTop); }
  HResult Width(int32_t* p) override { return Out(p, m_f.lWidth); }
  HResult Height(int32_t* p) override { return Out(p, m_f.lHeight); }

 private:
  template <class T>
  static HResult Out(T* p, T v) {
    if (p == nullptr) return E_POINTER;
    *p = v;
    return S_OK;
  }
  IPFindingC m_f;
};

class ResultItemC : public plat::ComObjectC<IIPResultItem> {
 public:
  explicit ResultItemC(const IPFindingC& f) : m_f(f) {}
  HResult Name(std::string* p) override {
    if (p == nullptr) return E_POINTER;
    *p = m_f.bPatchcode ? "Patchcode" : "Barcode";
    return S_OK;
  }
  HResult Value(Variant* p) override {
    if (p == nullptr) return E_POINTER;
    if (m_f.bPatchcode) {
      *p = Variant(m_f.text);
      return S_OK;
    }
    auto* r = new (std::nothrow) BarcodeResultC(m_f);
    if (r == nullptr) return plat::E_OUTOFMEMORY;
    *p = Variant(static_cast<IUnknownC*>(r));
    // Gives up the reference from creation; from here on the variant's reference keeps the object
    // alive.
    r->Release();
    return S_OK;
  }

 private:
  IPFindingC m_f;
};

class ResultCollectionC : public plat::ComObjectC<IIPResultCollection> {
 public:
  explicit ResultCollectionC(std::vector<IPFindingC> f) : m_findings(std::move(f)) {}
  HResult Count(int32_t* p) override {
    if (p == nullptr) return E_POINTER;
    *p = int32_t(m_findings.size());
    return S_OK;
  }
  HResult Item(int32_t i, IIPResultItem** pp) override {
    if (pp == nullptr) return E_POINTER;
    *pp = nullptr;
    // Indexes count from 1: with three findings, 3 reads element 2, while 0 and 4 are refused with
    // the out pointer already null.
    if (i < 1 || size_t(i) > m_findings.size()) return plat::DISP_E_BADINDEX;
    auto* item = new (std::nothrow) ResultItemC(m_findings[size_t(i) - 1]);
    if (item == nullptr) return plat::E_OUTOFMEMORY;
    *pp = item;
    return S_OK;
  }

 private:
  std::vector<IPFindingC> m_findings;
};

class PageResultsC : public plat::ComObjectC<IIPPageResults> {
 public:
  PageResultsC(uint32_t h, std::vector<IPFindingC> f) : m_hPage(h), m_findings(std::move(f)) {}
  HResult OutputPage(uint32_t* p) override {
    if (p == nullptr) return E_POINTER;
    *p = m_hPage;
    return S_OK;
  }
  HResult Results(IIPResultCollection** pp) override {
    if (pp == nullptr) return E_POINTER;
    *pp = new (std::nothrow) ResultCollectionC(m_findings);
    return *pp ? S_OK : plat::E_OUTOFMEMORY;
  }

 private:
  uint32_t m_hPage;
  std::vector<IPFindingC> m_findings;
};

}  // namespace

// The cast gives null for a null pointer and for a page object of another class; both end as 0,
// like a page that was never set.
uint32_t PageHandleOf(IIPPage* pPage) {
  auto* p = dynamic_cast<IPPageC*>(pPage);
  return p ? p->Page() : 0;
}

IIPPageResults* MakePageResults(uint32_t hPage, std::vector<IPFindingC> findings) {
  return new (std::nothrow) PageResultsC(hPage, std::move(findings));
}

}  // namespace qoxip
