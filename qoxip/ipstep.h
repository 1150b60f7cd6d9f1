// The working side shared by every processing step: its settings (declared as data, read and
// written through the parameter texts) and its run over a page; and the component object that
// offers a step through the element interfaces.
#pragma once

#include <new>
#include <span>
#include <string>
#include <vector>

#include "platform/comole.h"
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

// How a setting shows in the step's settings window: a number (edit and up-down over its range),
// a switch (check box), a choice (list of named values), the barcode types (a check box per named
// type), or not at all (kept in the text only).
enum class IPSettingKind : uint8_t { Number, Switch, Choice, TypeMask, Hidden };

struct IPChoiceC {
  int32_t lValue;
  const char* lpszLabel;
};

// One setting a step declares: its key, its range, its default, written as hex or decimal, and
// how its settings window shows it.
struct IPSettingDeclC {
  const char* lpszKey;
  int64_t lMin;
  int64_t lMax;
  int32_t lDefault;
  bool bHex;
  IPSettingKind kind = IPSettingKind::Number;
  const char* lpszLabel = nullptr;
  std::span<const IPChoiceC> choices = {};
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
  // The declaration and the values, for the settings windows.
  std::span<const IPSettingDeclC> Declaration() const { return m_decl; }
  int32_t SettingValue(size_t i) const { return m_values[i]; }
  // Takes a value the window read; false (nothing changed) when it is out of range.
  bool SetSettingValue(size_t i, int64_t v);
  // Whether the settings window shows anything of this step.
  bool HasSettingsWindow() const;

 protected:
  int32_t Value(size_t i) const { return m_values[i]; }
  void SetValue(size_t i, int32_t v) { m_values[i] = v; }
  // The setting's range holds the value.
  bool InRange(size_t i, int64_t v) const { return v >= m_decl[i].lMin && v <= m_decl[i].lMax; }

 private:
  std::span<const IPSettingDeclC> m_decl;
  std::vector<int32_t> m_values;
};

// A step as a component: the two element interfaces, the step's own ones (Extra...), and its
// property page when its settings window shows anything.
template <class Derived, class... Extra>
class IPStepObjectC : public plat::ComObjectC<IIPElement, IIPChainElement, Extra..., plat::ISpecifyPropertyPages>,
                      public IPStepC {
  using Base = plat::ComObjectC<IIPElement, IIPChainElement, Extra..., plat::ISpecifyPropertyPages>;

 public:
  using IPStepC::IPStepC;

  HResult QueryInterface(const plat::Guid& iid, void** ppv) override {
    if (iid == plat::ISpecifyPropertyPages::IID && !HasSettingsWindow()) {
      if (ppv != nullptr) *ppv = nullptr;
      return plat::E_NOINTERFACE;
    }
    return Base::QueryInterface(iid, ppv);
  }
  HResult GetPages(plat::CAUUID* pPages) override {
    if (pPages == nullptr) return plat::E_POINTER;
    pPages->cElems = 0;
    pPages->pElems = static_cast<plat::Guid*>(plat::CoTaskMemAlloc(sizeof(plat::Guid)));
    if (pPages->pElems == nullptr) return plat::E_OUTOFMEMORY;
    pPages->pElems[0] = CLSID_SettingsPage;
    pPages->cElems = 1;
    return plat::S_OK;
  }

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
