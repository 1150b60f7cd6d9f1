// The processing objects the manager builds from its texts, settings and barcode types, and
// the search for steps in them.
#include "imageproc/ipcreate.h"
#include "imageproc/ipdlg2.h"
#include "imageproc/ipmgr.h"

using plat::ComPtr;
using namespace qoxip;

namespace {

// The standard reader of the version asked for.
ComPtr<IIPBarcodeReader> CreateStandardReader(int32_t iVersion, plat::HResult* pResult) {
  ComPtr<IIPBarcodeReader> reader;
  // Any version other than 2 gets the first reader. A failure is reported through *pResult, which
  // the caller must test before using the reader.
  if (iVersion == 2) {
    ComPtr<IIPBarcodeReader2> r;
    *pResult = IPCreate(CLSID_BarcodeReader2, r);
    reader = ComPtr<IIPBarcodeReader>::Share(r.Get());
  } else {
    ComPtr<IIPBarcodeReader1> r;
    *pResult = IPCreate(CLSID_BarcodeReader1, r);
    reader = ComPtr<IIPBarcodeReader>::Share(r.Get());
  }
  return reader;
}

// Appends an element; its failure is the caller's to weigh.
template <class List, class Element>
plat::HResult Append(List* pList, Element* pElement) {
  int32_t n = 0;
  plat::HResult h = pList->Count(&n);
  // Positions count from 1, so n + 1 is the place after the last element, and 1 in an empty list.
  return plat::Failed(h) ? h : pList->Insert(pElement, n + 1);
}

// The page-geometry steps (the editor's rows of that category), by their components' names.
bool IsGeometryStep(const std::string& name) {
  for (const CIPStepRowC& row : IPStandardStepRows(1)) {
    // An element is known here only by its name, so each row's class is looked up to get the name
    // to compare. A row whose class is not found is skipped.
    const plat::ComClassEntry* entry = row.nCategory == 3 ? plat::ComFindClass(row.clsid) : nullptr;
    if (entry != nullptr && name == entry->lpszName) return true;
  }
  return false;
}

}  // namespace

// The steps from the filter text come first and those from the deskew settings follow, also when
// only geometry steps are wanted. The text left over by TakeGeometrySteps is not needed here.
ComPtr<IIPProcessor> CIPManager::BuildFilterProcessor(bool bGeometryOnly) {
  auto processor = IPCreateOrRaise<IIPProcessor>(CLSID_Processor);
  if (m_filterParameters) {
    if (bGeometryOnly)
      TakeGeometrySteps(processor.Get(), *m_filterParameters);
    else
      processor->SetParameters(*m_filterParameters);  // errors ignored
  }
  AddDeskewSteps(processor.Get());
  return processor;
}

// Splits the filter text: its geometry steps are appended to pProcessor, and the others are
// returned as a new text. Both keep their relative order. A text that cannot be read is returned
// unchanged, with nothing appended.
std::string CIPManager::TakeGeometrySteps(IIPProcessor* pProcessor, const std::string& filters) {
  auto all = IPCreateOrRaise<IIPProcessor>(CLSID_Processor);
  if (plat::Failed(all->SetParameters(filters))) return filters;  // kept as it is
  auto rest = IPCreateOrRaise<IIPProcessor>(CLSID_Processor);
  int32_t n = 0;
  IPCheck(all->Count(&n));
  for (int32_t i = 1; i <= n; ++i) {
    ComPtr<IIPElement> element;
    IPCheck(all->Item(i, element.Out()));
    std::string name;
    IPCheck(element->Name(&name));
    IPCheck(Append(IsGeometryStep(name) ? pProcessor : rest.Get(), element.Get()));
  }
  std::string text;
  IPCheck(rest->Parameters(&text));
  return text;
}

// Appends up to two steps, border removal ahead of deskew, so a processor that already holds steps
// keeps them in front. Failures go to IPCheck here, unlike those of the filter text.
void CIPManager::AddDeskewSteps(IIPProcessor* pProcessor) {
  if (m_iBlackBorderRemoval != 0) {
    auto step = IPCreateOrRaise<IIPElement>(CLSID_BlackOverscanRemoval);
    IPCheck(Append(pProcessor, step.Get()));
  }
  if (m_iDeskew != 0) {
    auto deskew = IPCreateOrRaise<IIPDeskew>(CLSID_Deskew);
    IPCheck(deskew->SetEnabled(1));
    // Setting 0 fills with 0xFFFFFF, and every other value with 0.
    IPCheck(deskew->SetFillColor(m_iDeskewFillColor == 0 ? 0xFFFFFFu : 0x000000u));
    static constexpr int32_t kDirections[] = {2, 1, 3};
    // Settings 0, 1 and 2 become directions 2, 1 and 3. Anything else would index outside the
    // table, so the direction is then not set.
    if (m_iDeskewDirection >= 0 && m_iDeskewDirection <= 2) IPCheck(deskew->SetDirection(kDirections[m_iDeskewDirection]));
    auto element = deskew.As<IIPElement>();
    // A missing interface is turned into an error code, so the step is not dropped silently.
    IPCheck(element ? Append(pProcessor, element.Get()) : plat::E_NOINTERFACE);
  }
}

// Holds the barcode reader, then the patch-code reader, each only if it has a parameter text. The
// result may be empty. The barcode type mask plays no part here, unlike in the chain.
ComPtr<IIPProcessor> CIPManager::BuildDetectionProcessor() {
  auto processor = IPCreateOrRaise<IIPProcessor>(CLSID_Processor);
  // A reader that cannot be made or set up is left out.
  if (m_barcodeParameters) {
    plat::HResult h;
    auto reader = CreateStandardReader(m_iBarcodeReader, &h);
    // The creation result is tested first, so the reader is not touched when it could not be made.
    if (plat::Succeeded(h) && plat::Succeeded(reader->SetParameters(*m_barcodeParameters)))
      if (auto element = reader.As<IIPElement>()) Append(processor.Get(), element.Get());
  }
  if (m_patchcodeParameters) {
    ComPtr<IIPPatchcodeReader> reader;
    if (plat::Succeeded(IPCreate(CLSID_PatchcodeReader, reader)) &&
        plat::Succeeded(reader->SetParameters(*m_patchcodeParameters)))
      if (auto element = reader.As<IIPElement>()) Append(processor.Get(), element.Get());
  }
  return processor;
}

ComPtr<IIPChain> CIPManager::BuildChainObject(int iMode) {
  auto chain = IPCreateOrRaise<IIPChain>(CLSID_Chain);
  if (m_filterParameters) chain->SetParameters(*m_filterParameters);  // errors ignored
  // Mode 1 wants the filters alone, without readers.
  if (iMode == 1) return chain;
  // The reader is needed when it has a parameter text, or when the tag was loaded and selects at
  // least one type. A loaded tag with no type selected does not add it by itself.
  if (m_barcodeParameters || (m_bBarTypeTag && GetBarTypeMask() != 0)) {
    auto reader = CreateInternalBarcodeReader();
    auto element = reader.As<IIPChainElement>();
    IPCheck(element ? Append(chain.Get(), element.Get()) : plat::E_NOINTERFACE);
  }
  // Here a failure just leaves the reader out, while the barcode reader above must be added or the
  // failure is passed to IPCheck.
  if (m_patchcodeParameters) {
    ComPtr<IIPInternalPatchcodeReader> reader;
    if (plat::Succeeded(IPCreate(CLSID_InternalPatchcodeReader, reader)) &&
        plat::Succeeded(reader->SetParameters(*m_patchcodeParameters)))
      if (auto element = reader.As<IIPChainElement>()) Append(chain.Get(), element.Get());
  }
  return chain;
}

ComPtr<IIPInternalBarcodeReader> CIPManager::CreateInternalBarcodeReader() {
  auto reader = IPCreateOrRaise<IIPInternalBarcodeReader>(CLSID_InternalBarcodeReader);
  bool ok = !m_barcodeParameters || plat::Succeeded(reader->SetParameters(*m_barcodeParameters));
  // Set after the parameters, so that the tag's selection is applied last. If the parameters were
  // refused, the mask is left alone and the reader is returned all the same.
  if (ok && m_bBarTypeTag) reader->SetTypeMask(GetBarTypeMask());
  return reader;
}

ComPtr<IIPElement> CIPManager::FindElementByName(IIPProcessor* pProcessor, const char* lpszName, int32_t* plIndex) {
  *plIndex = 0;
  int32_t n = 0;
  IPCheck(pProcessor->Count(&n));
  // Searches from the end, so the last of several elements with the same name is found. *plIndex
  // counts from 1 and stays 0 when nothing is found.
  for (int32_t i = n; i >= 1; --i) {
    ComPtr<IIPElement> element;
    IPCheck(pProcessor->Item(i, element.Out()));
    std::string name;
    // An element whose name cannot be read is passed over and does not end the search.
    if (plat::Succeeded(element->Name(&name)) && name == lpszName) {
      *plIndex = i;
      return element;
    }
  }
  return nullptr;
}

ComPtr<plat::IUnknownC> CIPManager::FindChainElement(IIPChain* pChain, const plat::Guid& iid, int32_t* plIndex) {
  *plIndex = 0;
  int32_t n = 0;
  IPCheck(pChain->Count(&n));
  for (int32_t i = n; i >= 1; --i) {
    plat::Variant v;
    IPCheck(pChain->Item(i, &v));
    if (v.Type() != plat::VT_UNKNOWN || v.Object() == nullptr) continue;
    ComPtr<plat::IUnknownC> asked;
    // The query only tests whether the object has the interface. The caller gets the object as
    // IUnknownC and must query it again for the interface it wants.
    if (plat::Succeeded(v.Object()->QueryInterface(iid, asked.OutVoid()))) {
      *plIndex = i;
      return ComPtr<plat::IUnknownC>::Share(v.Object());
    }
  }
  return nullptr;
}
