/*
 * Keeps an ordered list of steps and runs them over a page. The processor and the chain are two
 * interfaces over the same StepListC, so order, text form and processing behave alike in both.
 * Process sends one image and one list of findings through the steps, so each step sees the page
 * as the earlier ones left it. Positions count from 1 for callers, while the vector counts from 0.
 */
#include "qoxip/ipproc.h"

#include <vector>

#include "qoxip/ipclasses.h"
#include "qoxip/ipdialogs.h"
#include "qoxip/ipresults.h"
#include "qoxip/ipstep.h"

namespace qoxip {

using plat::ComPtr;
using plat::E_INVALIDARG;
using plat::E_POINTER;
using plat::S_OK;

// Answers null for an element that has the interface but is not built on IPStepC. The pointer
// carries no reference, because e gives its own up on return; it is good only while the caller
// holds the element.
IPStepC* StepOf(IUnknownC* pElement) {
  ComPtr<IIPElement> e;
  if (plat::QueryAs(pElement, e.Out()) < 0) return nullptr;
  return dynamic_cast<IPStepC*>(e.Get());
}

namespace {

// The steps in order, shared by the processor and the chain.
class StepListC {
 public:
  int32_t Count() const { return int32_t(m_steps.size()); }
  // i must have passed Valid: At(1) is m_steps[0], and 0 would index far outside. No reference is
  // added for the caller.
  IIPElement* At(int32_t i) const { return m_steps[size_t(i) - 1].Get(); }
  bool Valid(int32_t i) const { return i >= 1 && i <= Count(); }

  HResult Insert(IUnknownC* p, int32_t lPosition) {
    ComPtr<IIPElement> e;
    if (plat::QueryAs(p, e.Out()) < 0 || StepOf(e.Get()) == nullptr) return E_INVALIDARG;
    // Count() + 1 is allowed and appends: with 3 steps, positions 1 to 4 are valid.
    if (lPosition < 1 || lPosition > Count() + 1 || m_steps.size() >= kMaxSteps) return E_INVALIDARG;
    m_steps.insert(m_steps.begin() + (lPosition - 1), std::move(e));
    return S_OK;
  }
  HResult Remove(int32_t i) {
    if (!Valid(i)) return plat::DISP_E_BADINDEX;
    m_steps.erase(m_steps.begin() + (i - 1));
    return S_OK;
  }
  void Clear() { m_steps.clear(); }

  std::string Text() const {
    std::string s;
    for (const auto& e : m_steps) {
      IPStepC* step = StepOf(e.Get());
      // The bar stands only between steps, so an empty list gives an empty string.
      if (!s.empty()) s += '|';
      s += FormatStep(step->StepName(), step->SettingsText());
    }
    return s;
  }

  // All or nothing: every step must be ours and its settings valid.
  HResult SetText(const std::string& text) {
    std::vector<IPStepTextC> parsed;
    if (!ParseStepList(text, parsed)) return E_INVALIDARG;
    // The new steps are built aside and swapped in at the end. If the third name is unknown or its
    // settings are refused, the old list is still whole.
    std::vector<ComPtr<IIPElement>> steps;
    for (const IPStepTextC& t : parsed) {
      auto e = ComPtr<IIPElement>::Attach(CreateStepByName(t.name));
      // The test for null comes first, since StepOf's result is used at once.
      if (!e || !StepOf(e.Get())->ApplySettings(t.settings)) return E_INVALIDARG;
      steps.push_back(std::move(e));
    }
    m_steps = std::move(steps);
    return S_OK;
  }

  HResult Process(IIPPage* pPage, IIPPageResults** ppResults) {
    if (ppResults == nullptr) return E_POINTER;
    *ppResults = nullptr;
    // A handle of 0 stands for no usable page and is refused together with one that does not load.
    uint32_t h = PageHandleOf(pPage);
    IPImageC image(h);
    if (h == 0 || !image.Load()) return E_INVALIDARG;
    std::vector<IPFindingC> findings;
    for (const auto& e : m_steps) {
      HResult r = StepOf(e.Get())->Run(image, findings);
      // Only negative words stop the run; the 1 that RunOnPix gives for a page a filter does not
      // handle passes on. Steps that already ran have replaced the stored page, so their changes
      // remain after a later failure.
      if (r < 0) return r;
    }
    *ppResults = MakePageResults(h, std::move(findings));
    // No result object is reported as lack of memory, although the steps have done their work by
    // then.
    return *ppResults ? S_OK : plat::E_OUTOFMEMORY;
  }

 private:
  std::vector<ComPtr<IIPElement>> m_steps;
};

class ProcessorC : public plat::ComObjectC<IIPProcessor> {
 public:
  HResult Item(int32_t i, IIPElement** pp) override {
    if (pp == nullptr) return E_POINTER;
    *pp = nullptr;
    // On a bad index the caller finds null in *pp; otherwise it gets a reference of its own to
    // release.
    if (!m_list.Valid(i)) return plat::DISP_E_BADINDEX;
    *pp = m_list.At(i);
    (*pp)->AddRef();
    return S_OK;
  }
  HResult Count(int32_t* p) override {
    if (p == nullptr) return E_POINTER;
    *p = m_list.Count();
    return S_OK;
  }
  HResult Insert(IIPElement* p, int32_t pos) override { return m_list.Insert(p, pos); }
  HResult Remove(const Variant& index) override {
    // The conversion changes the Variant in place, so it runs on a copy of the caller's index. A
    // value that does not convert is a type mismatch, while a number outside the list is a bad
    // index.
    Variant v = index;
    if (v.ChangeType(plat::VT_I4) < 0) return plat::DISP_E_TYPEMISMATCH;
    return m_list.Remove(v.Long());
  }
  HResult Clear() override {
    m_list.Clear();
    return S_OK;
  }
  HResult Parameters(std::string* p) override {
    if (p == nullptr) return E_POINTER;
    *p = m_list.Text();
    return S_OK;
  }
  HResult SetParameters(const std::string& text) override { return m_list.SetText(text); }
  HResult Process(IIPPage* pPage, IIPPageResults** pp) override { return m_list.Process(pPage, pp); }

 private:
  StepListC m_list;
};

// Differs from ProcessorC in handing items out as Variants, removing by plain number and offering
// a window.
class ChainC : public plat::ComObjectC<IIPChain> {
 public:
  HResult Count(int32_t* p) override {
    if (p == nullptr) return E_POINTER;
    *p = m_list.Count();
    return S_OK;
  }
  HResult Insert(IIPChainElement* p, int32_t pos) override { return m_list.Insert(p, pos); }
  HResult Item(int32_t i, Variant* p) override {
    if (p == nullptr) return E_POINTER;
    if (!m_list.Valid(i)) return plat::DISP_E_BADINDEX;
    // The list stores IIPElement, so the chain's own element interface has to be queried for. If
    // that fails, its error is returned and *p stays as it was.
    ComPtr<IIPChainElement> e;
    HResult r = plat::QueryAs(m_list.At(i), e.Out());
    if (r < 0) return r;
    *p = Variant(static_cast<IUnknownC*>(e.Get()));
    return S_OK;
  }
  HResult Remove(int32_t i) override { return m_list.Remove(i); }
  HResult Clear() override {
    m_list.Clear();
    return S_OK;
  }
  HResult Parameters(std::string* p) override {
    if (p == nullptr) return E_POINTER;
    *p = m_list.Text();
    return S_OK;
  }
  HResult SetParameters(const std::string& text) override { return m_list.SetText(text); }
  // The window receives the chain itself and so works through this interface, not on the list
  // directly.
  HResult ShowDialog(uintptr_t hParent) override { return ShowChainWindow(this, hParent); }
  HResult Process(IIPPage* pPage, IIPPageResults** pp) override { return m_list.Process(pPage, pp); }

 private:
  StepListC m_list;
};

}  // namespace

// When memory runs out, nothrow new gives null and the cast passes it on, so callers must test the
// result.
IUnknownC* CreateProcessor() { return static_cast<IIPProcessor*>(new (std::nothrow) ProcessorC()); }
IUnknownC* CreateChain() { return static_cast<IIPChain*>(new (std::nothrow) ChainC()); }

}  // namespace qoxip
