// The working side shared by every processing step: its settings (declared as data, read and
// written through the parameter texts) and its run over a page; and the component object that
// offers a step through the element interfaces.
#pragma once

#include <new>
#include <span>
#include <string>
#include <vector>

#include "qoxip/ipcomp.h"
#include "qoxip/ipimage.h"
#include "qoxip/iptext.h"

namespace qoxip {

// One finding of a reader, in page pixels.
struct IPFindingC {
  bool bPatchcode = false;
  std::string text;     // a barcode's text, or "2", "3", "T" for a patch code
  uint32_t dwType = 0;  // a barcode's type bit
  int32_t lLeft = 0, lTop = 0, lWidth = 0, lHeight = 0;
};

// One setting a step declares: its key, its range, its default, written as hex or decimal.
struct IPSettingDeclC {
  const char* lpszKey;
  int64_t lMin;
  int64_t lMax;
  int32_t lDefault;
  bool bHex;
};

class IPStepC {
 public:
  explicit IPStepC(std::span<const IPSettingDeclC> decl);
  virtual ~IPStepC() = default;

  virtual const char* StepName() const = 0;
  // Runs over the page; findings are appended. A failure leaves the page as it was.
  virtual HResult Run(IPImageC& page, std::vector<IPFindingC>& findings) = 0;

  // Settings as a text and back; a text that names an unknown key or a value out of range
  // changes nothing. Keys left out take their defaults.
  std::string SettingsText() const;
  HResult SetSettingsText(const std::string& text);
  bool ApplySettings(const IPSettingsC& settings);
  IPSettingsC Settings() const;

 protected:
  int32_t Value(size_t i) const { return m_values[i]; }
  void SetValue(size_t i, int32_t v) { m_values[i] = v; }
  // The setting's range holds the value.
  bool InRange(size_t i, int64_t v) const { return v >= m_decl[i].lMin && v <= m_decl[i].lMax; }

 private:
  std::span<const IPSettingDeclC> m_decl;
  std::vector<int32_t> m_values;
};

// A step as a component: the two element interfaces and the step's own ones (Extra...).
template <class Derived, class... Extra>
class IPStepObjectC : public plat::ComObjectC<IIPElement, IIPChainElement, Extra...>, public IPStepC {
 public:
  using IPStepC::IPStepC;

  HResult Name(std::string* pName) override {
    if (pName == nullptr) return plat::E_POINTER;
    *pName = StepName();
    return plat::S_OK;
  }
  HResult Parameters(std::string* pText) override {
    if (pText == nullptr) return plat::E_POINTER;
    *pText = SettingsText();
    return plat::S_OK;
  }
  HResult Clone(IIPElement** pp) override { return CloneAs(pp); }
  HResult Clone(IIPChainElement** pp) override { return CloneAs(pp); }

 private:
  template <class I>
  HResult CloneAs(I** pp) {
    if (pp == nullptr) return plat::E_POINTER;
    *pp = nullptr;
    auto* c = new (std::nothrow) Derived();
    if (c == nullptr) return plat::E_OUTOFMEMORY;
    c->ApplySettings(Settings());
    *pp = c;
    return plat::S_OK;
  }
};

// The step behind an element of ours; null for an element that is not one of our steps.
IPStepC* StepOf(IUnknownC* pElement);

}  // namespace qoxip
