// The filter thread's steps over the manager: its set-up, the processors it builds for a
// scan, the page buffer and the runs over the page.
#include "core/sdkfiltip.h"
#include "imageproc/ipmgr.h"
#include "qoxip/ipresults.h"
#include "qoxip/qoxmdln.h"

using plat::ComPtr;
using namespace qoxip;

namespace {

// Passes the filter thread's calls on to the manager and keeps the processors built for a scan,
// from BuildProcessors until Load(2) or the next build.
class FilterStepsC : public SDKFilterIPC {
 public:
  explicit FilterStepsC(CIPManager& m) : m_m(m) {}

  void Load(int iOp) override {
    if (iOp == 2) {  // the processors go before the modules they may come from
      m_filter.Reset();
      m_geometry.Reset();
      m_detect.Reset();
    }
    m_m.Load(iOp);
  }
  void SetFilterParameters(const char* t) override { m_m.SetFilterParameters(t); }
  void SetBarcodeParameters(const char* t) override { m_m.SetBarcodeParameters(t); }
  void SetBarTypes(const std::vector<int32_t>* pCodes) override {
    // A null list clears the types, while an empty one still goes to LoadBarTypes.
    if (pCodes == nullptr)
      m_m.ClearBarTypes();
    else
      m_m.LoadBarTypes(*pCodes);
  }
  void SetPatchcodeParameters(bool bOn, const char* t) override { m_m.SetPatchcodeParameters(bOn, t); }
  void SetDeskewSettings(int32_t a, int32_t b, int32_t c, int32_t d) override { m_m.SetDeskewSettings(a, b, c, d); }
  QoxParam BuildChainObject() override {
    ComPtr<IIPChain> chain = m_m.BuildChainObject(0);
    if (!chain) SDKRaise(QOX_ERR_SOFTWARE);
    // The caller receives the reference as a plain number and must give it back through
    // ReleaseChain, which ignores 0.
    return reinterpret_cast<QoxParam>(chain.Detach());
  }
  void ReleaseChain(QoxParam lChain) override {
    if (auto* chain = reinterpret_cast<IIPChain*>(lChain)) chain->Release();
  }
  void BuildProcessors(bool bFilter, bool bDetect) override {
    // The argument false builds the processor for black and white pages, true the one for all
    // others. A flag that is off drops the processor from an earlier build.
    m_filter = bFilter ? NonEmpty(m_m.BuildFilterProcessor(false)) : nullptr;
    m_geometry = bFilter ? NonEmpty(m_m.BuildFilterProcessor(true)) : nullptr;
    m_detect = bDetect ? m_m.BuildDetectionProcessor() : nullptr;
    // Requested detection must yield a processor, whereas a filter processor without steps is
    // simply dropped.
    if (bDetect && !m_detect) SDKRaise(QOX_ERR_SOFTWARE);
  }
  int32_t PageNew() override { return m_m.PageNew(); }
  uint32_t GetPage() override { return m_m.GetPage(); }
  int32_t PageGet(int32_t lItem) override { return m_m.PageGet(lItem); }
  void PageFree() override { m_m.PageFree(); }
  // The choice is made for each run, and a null processor makes Run return without touching the
  // page.
  void RunFilterProcessor(bool bBitonal) override { Run(bBitonal ? m_filter.Get() : m_geometry.Get()); }
  void RunDetection(const ModuleLink& link) override {
    if (!m_detect) return;
    ComPtr<IIPPageResults> results = Run(m_detect.Get());
    CIPManager::ReportPatchcodes(results.Get(), link);
  }

 private:
  // A processor with steps; none for one without (the page then stays as it is).
  static ComPtr<IIPProcessor> NonEmpty(ComPtr<IIPProcessor> p) {
    // A processor that is missing or cannot be counted raises; only a count of 0 turns into null.
    int32_t n = 0;
    if (!p || plat::Failed(p->Count(&n))) SDKRaise(QOX_ERR_SOFTWARE);
    if (n == 0) p.Reset();
    return p;
  }
  ComPtr<IIPPageResults> Run(IIPProcessor* p) {
    ComPtr<IIPPageResults> results;
    if (p == nullptr) return results;
    // Attach takes over the new object's first reference, so the wrapper is released on return. It
    // is given the manager's current page, which must have been created by then.
    ComPtr<IIPPage> page = ComPtr<IIPPage>::Attach(new IPPageC);
    page->SetPage(m_m.GetPage());
    if (plat::Failed(p->Process(page.Get(), results.Out()))) SDKRaise(QOX_ERR_SOFTWARE);
    return results;
  }

  // The manager owns this object through m_pFilterSteps, so the reference remains valid.
  CIPManager& m_m;
  ComPtr<IIPProcessor> m_filter, m_geometry, m_detect;
};

}  // namespace

SDKFilterIPC& CIPManager::FilterSteps() {
  // Created on first use and then reused, so processors built in one call are still there for the
  // next.
  if (!m_pFilterSteps) m_pFilterSteps = std::make_unique<FilterStepsC>(*this);
  return *m_pFilterSteps;
}
