// The configuration run: processing objects built from the manager's settings, shown in a
// dialog, and read back into the texts, the barcode types and the deskew settings.
#include "core/sdkdrvr.h"
#include "core/sdkprint.h"
#include "imageproc/ipcreate.h"
#include "imageproc/ipmgr.h"
#include "platform/profile.h"

using plat::ComPtr;
using namespace qoxip;

namespace {

// Restores what a run changed, on every way out.
template <class F>
class OnExitC {
 public:
  explicit OnExitC(F f) : m_f(std::move(f)) {}
  ~OnExitC() { m_f(); }
  OnExitC(const OnExitC&) = delete;
  OnExitC& operator=(const OnExitC&) = delete;

 private:
  F m_f;
};

CIPDialogStepC* g_pDialogStep = nullptr;

constexpr uint32_t kCategoryFilters = 0x1, kCategoryGeometry = 0x2, kCategoryDetection = 0x4;

}  // namespace

CIPDialogStepC* SetIPDialogStep(CIPDialogStepC* pStep) { return std::exchange(g_pDialogStep, pStep); }
CIPDialogStepC& CurrentIPDialogStep() { return g_pDialogStep ? *g_pDialogStep : DefaultIPDialogStep(); }

bool IPIsBitonal(SDKDriverBaseC* pDriver) { return pDriver->IsModeClass(0); }

bool IPIsFilterAvailable(SDKDriverBaseC* pDriver) { return pDriver->IsFilterAvailable(); }

bool IPIsBarcodeAvailable(SDKDriverBaseC* pDriver) { return pDriver->IsBarcodeAvailable(); }

int32_t CIPManager::Configure(int iType, plat::WindowHandle hParent) {
  // The manager serves one user at a time: a running scan's filter thread holds it.
  if (m_pDriver->ScanState != ScanIdle || m_pDriver->m_bFilterRunning) SDKRaise(QOX_ERR_NOTALLOWED);
  plat::CoInitialize(nullptr);
  OnExitC uninit([] { plat::CoUninitialize(); });
  return m_bInternal ? RunInternalConfiguration(iType, hParent) : RunConfiguration(iType, hParent);
}

// A reader's settings become the manager's barcode types and text (none when it reads no type).
void CIPManager::ReadBackReader(IIPBarcodeReader* pReader) {
  uint32_t mask = 0;
  IPCheck(pReader->TypeMask(&mask));
  SetBarTypeMask(mask);
  std::string text;
  if (mask != 0) IPCheck(pReader->Parameters(&text));
  SetBarcodeParameters(mask != 0 ? text.c_str() : nullptr);
}

void CIPManager::ReadBackInternalReader(IIPInternalBarcodeReader* pReader) {
  uint32_t mask = 0;
  IPCheck(pReader->TypeMask(&mask));
  mask = ApplyAllTypesRule(mask);
  SetBarTypeMask(mask);
  std::string text;
  if (mask != 0) IPCheck(pReader->Parameters(&text));
  SetBarcodeParameters(mask != 0 ? text.c_str() : nullptr);
}

// All eleven internal types with "nobarcodeschecked" set means no type at all.
uint32_t CIPManager::ApplyAllTypesRule(uint32_t dwMask) {
  if (dwMask == 0x7FF && plat::ProfileGetInt("qoxip.ini", "internal", "nobarcodeschecked", 0) == 1) return 0;
  return dwMask;
}

int32_t CIPManager::RunConfiguration(int iType, plat::WindowHandle hParent) {
  Load(1);
  OnExitC unload([this] { Load(2); });
  const bool bitonal = IPIsBitonal(m_pDriver);
  const bool detection = iType != 1 && (bitonal || IPIsBarcodeAvailable(m_pDriver));

  const bool geometryShown = !bitonal && IPIsFilterAvailable(m_pDriver);

  // Only a black and white image shows the whole filter text. Otherwise the editor shows its
  // page-geometry steps when it offers them, and the rest is kept as it is: the user changes
  // only what the editor showed.
  ComPtr<IIPProcessor> processor;
  std::string kept, shownBefore;
  if (iType != 2) {
    processor = IPCreateOrRaise<IIPProcessor>(CLSID_Processor);
    if (m_filterParameters && bitonal) {
      processor->SetParameters(*m_filterParameters);  // errors ignored
    } else if (m_filterParameters) {
      kept = geometryShown ? TakeGeometrySteps(processor.Get(), *m_filterParameters) : *m_filterParameters;
      IPCheck(processor->Parameters(&shownBefore));
    }
  }

  ComPtr<IIPBarcodeReader> reader;
  if (iType == 2 || (detection && (m_barcodeParameters || (m_bBarTypeTag && GetBarTypeMask() != 0)))) {
    // A reader that fails to be made or set up is left out.
    if (m_iBarcodeReader == 2) {
      ComPtr<IIPBarcodeReader2> r;
      if (plat::Succeeded(IPCreate(CLSID_BarcodeReader2, r))) reader = ComPtr<IIPBarcodeReader>::Share(r.Get());
    } else {
      ComPtr<IIPBarcodeReader1> r;
      if (plat::Succeeded(IPCreate(CLSID_BarcodeReader1, r))) reader = ComPtr<IIPBarcodeReader>::Share(r.Get());
    }
    if (reader && m_barcodeParameters && plat::Failed(reader->SetParameters(*m_barcodeParameters))) reader.Reset();
    if (reader && m_bBarTypeTag) reader->SetTypeMask(GetBarTypeMask());  // alone ignored
    if (reader && iType != 2) {
      auto element = reader.As<IIPElement>();
      int32_t n = 0;
      if (element && plat::Succeeded(processor->Count(&n))) processor->Insert(element.Get(), n + 1);
    }
  }

  if (iType != 2 && detection && m_patchcodeParameters) {
    ComPtr<IIPPatchcodeReader> patch;
    int32_t n = 0;
    if (plat::Succeeded(IPCreate(CLSID_PatchcodeReader, patch)) &&
        plat::Succeeded(patch->SetParameters(*m_patchcodeParameters)) && plat::Succeeded(processor->Count(&n)))
      if (auto element = patch.As<IIPElement>()) processor->Insert(element.Get(), n + 1);
  }

  if (iType == 0 && IPIsFilterAvailable(m_pDriver)) AddDeskewSteps(processor.Get());

  if (iType == 2) {
    if (!reader) SDKRaise(QOX_ERR_SOFTWARE);
    auto dialog = IPCreateOrRaise<IIPSettingsDialog>(CLSID_SettingsDialog);
    auto element = reader.As<IIPElement>();
    if (!element) SDKRaise(QOX_ERR_SOFTWARE);
    int32_t result = 0;
    IPCheck(dialog->ShowSettings(element.Get(), &result));
    // After Cancel (0) the manager keeps what it was given.
    if (result != 1) return 1;
    ReadBackReader(reader.Get());
    return 1;
  }

  CIPDialogStepC& step = CurrentIPDialogStep();
  if (!step.HasTemplate()) SDKRaise(QOX_ERR_PARAM);
  uint32_t categories = (detection ? kCategoryDetection : 0) | (bitonal ? kCategoryFilters : 0) |
                        (geometryShown ? kCategoryGeometry : 0);
  if (step.RunProcessorDialog(m_pDriver, processor.Get(), hParent, m_iBarcodeReader, categories) == QOX_ERR_CANCEL)
    return 0;

  int32_t index = 0;
  auto found = FindElementByName(processor.Get(), m_iBarcodeReader == 2 ? "BinaryBarcodeDetectionV2" : "BinaryBarcodeDetection",
                                 &index);
  if (found) {
    std::string text;
    IPCheck(found->Parameters(&text));
    ComPtr<IIPBarcodeReader> fresh;
    if (m_iBarcodeReader == 2) {
      auto r = IPCreateOrRaise<IIPBarcodeReader2>(CLSID_BarcodeReader2);
      fresh = ComPtr<IIPBarcodeReader>::Share(r.Get());
    } else {
      auto r = IPCreateOrRaise<IIPBarcodeReader1>(CLSID_BarcodeReader1);
      fresh = ComPtr<IIPBarcodeReader>::Share(r.Get());
    }
    IPCheck(fresh->SetParameters(text));
    ReadBackReader(fresh.Get());
    IPCheck(processor->Remove(plat::Variant(index)));
  } else if (iType == 0) {
    SetBarcodeParameters(nullptr);
  }

  auto patch = FindPatchcodeElement(processor.Get(), &index);
  if (patch) {
    std::string text;
    IPCheck(patch->Parameters(&text));
    SetPatchcodeParameters(true, text.c_str());
    IPCheck(processor->Remove(plat::Variant(index)));
  } else if (iType == 0) {
    SetPatchcodeParameters(false, nullptr);
  }

  // The geometry steps become the deskew settings in a full run only; a filter run keeps them
  // in its text (its caller has no deskew settings to take them).
  if (iType == 0) ReadBackGeometry(processor.Get());

  int32_t n = 0;
  IPCheck(processor->Count(&n));
  std::string shown;
  if (n != 0) IPCheck(processor->Parameters(&shown));
  // A text shown in part and left as it was stays as it was, in its own order; edited, the
  // steps shown follow the filters kept.
  if (!bitonal && m_filterParameters && shown == shownBefore) return 0;
  std::string filters = kept;
  if (!filters.empty() && !shown.empty()) filters.append("|");
  filters.append(shown);
  SetFilterParameters(filters.c_str());  // empty: none
  return 0;
}

void CIPManager::ReadBackGeometry(IIPProcessor* processor) {
  int32_t index = 0;
  SetDeskewSettings(0, 0, 0, 0);
  if (FindElementByName(processor, "BlackOverscanRemoval", &index)) {
    m_iBlackBorderRemoval = 1;
    IPCheck(processor->Remove(plat::Variant(index)));
  }
  if (auto deskewElement = FindElementByName(processor, "Deskew", &index)) {
    auto deskew = deskewElement.As<IIPDeskew>();
    if (!deskew) SDKRaise(QOX_ERR_SOFTWARE);
    m_iDeskew = 1;
    uint32_t fill = 0;
    int32_t direction = 0;
    IPCheck(deskew->FillColor(&fill));
    IPCheck(deskew->Direction(&direction));
    m_iDeskewFillColor = fill == 0 ? 1 : 0;
    m_iDeskewDirection = direction == 1 ? 1 : direction == 3 ? 2 : 0;
    IPCheck(processor->Remove(plat::Variant(index)));
  }
}

int32_t CIPManager::RunInternalConfiguration(int iType, plat::WindowHandle hParent) {
  Load(1);
  OnExitC unload([this] { Load(2); });
  const auto parent = reinterpret_cast<uintptr_t>(hParent);
  if (iType == 2) {
    auto reader = CreateInternalBarcodeReader();
    plat::HResult h = reader->ShowDialog(parent);
    IPCheck(h);
    if (h == plat::S_FALSE) return 1;  // cancelled: nothing is read back
    ReadBackInternalReader(reader.Get());
    return 1;
  }

  auto chain = BuildChainObject(iType);
  CIPDialogStepC& step = CurrentIPDialogStep();
  bool cancelled;
  if (step.HasTemplate()) {
    cancelled = step.RunChainDialog(m_pDriver, chain.Get(), hParent, iType == 0 ? 2 : 1) == QOX_ERR_CANCEL;
  } else {
    plat::HResult h = chain->ShowDialog(parent);
    IPCheck(h);
    cancelled = h == plat::S_FALSE;
  }
  int32_t n = 0;
  if (cancelled) {
    IPCheck(chain->Count(&n));
    return n;
  }

  int32_t index = 0;
  if (auto found = FindBarcodeDetector(chain.Get(), &index)) {
    ComPtr<IIPChainElement> element;
    IPCheck(plat::QueryAs(found.Get(), element.Out()));
    std::string text;
    IPCheck(element->Parameters(&text));
    auto fresh = IPCreateOrRaise<IIPInternalBarcodeReader>(CLSID_InternalBarcodeReader);
    IPCheck(fresh->SetParameters(text));
    ReadBackInternalReader(fresh.Get());
    IPCheck(chain->Remove(index));
  } else if (iType == 0) {
    SetBarcodeParameters(nullptr);
  }

  if (auto found = FindPatchcodeDetector(chain.Get(), &index)) {
    ComPtr<IIPChainElement> element;
    IPCheck(plat::QueryAs(found.Get(), element.Out()));
    std::string text;
    IPCheck(element->Parameters(&text));
    SetPatchcodeParameters(true, text.c_str());
    IPCheck(chain->Remove(index));
  } else if (iType == 0) {
    SetPatchcodeParameters(false, nullptr);
  }

  IPCheck(chain->Count(&n));
  std::string filters;
  if (n != 0) IPCheck(chain->Parameters(&filters));
  SetFilterParameters(n != 0 ? filters.c_str() : nullptr);
  return n;
}
