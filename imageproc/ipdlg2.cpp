/*
 * Lets the user edit a chain of image-processing steps in a list dialog, over either a standard
 * processor or the internal chain. Each editor gives its base class a table of step rows and a
 * pair of clone and name functions, then supplies the hooks that read the chain into entries,
 * decide which rows are offered, show a step's settings and write the entries back. Entries travel
 * as IUnknownC pointers but are really IIPElement in one editor and IIPChainElement in the other,
 * and the casts here depend on that.
 */
#include "imageproc/ipdlg2.h"

#include <iterator>

#include "imageproc/ipcreate.h"

using namespace plat;
using namespace qoxip;

namespace {

constexpr int32_t kFilter = 1, kGeometry = 3, kDetection = 4;

constexpr CIPStepRowC kStandardRows[] = {
    {"Border Removal", false, CLSID_BorderRemoval, kFilter},
    {"Dilation", true, CLSID_Dilation, kFilter},
    {"Erosion", true, CLSID_Erosion, kFilter},
    {"Halftone Removal", false, CLSID_HalftoneRemoval, kFilter},
    {"Hole Removal", false, CLSID_HoleRemoval, kFilter},
    {"Invert Image", false, CLSID_InvertImage, kFilter},
    {"Line Removal", true, CLSID_LineRemoval, kFilter},
    {"Noise Removal", true, CLSID_NoiseRemoval, kFilter},
    {"Skeleton", false, CLSID_Skeleton, kFilter},
    {"Smoothing", true, CLSID_Smoothing, kFilter},
    {"Barcode Detection", true, CLSID_BarcodeReader2, kDetection},
    {"Patchcode Detection", false, CLSID_PatchcodeReader, kDetection},
    {"Deskew", true, CLSID_Deskew, kGeometry},
    {"Black Overscan Removal", false, CLSID_BlackOverscanRemoval, kGeometry},
    {"Crop", true, CLSID_Crop, kGeometry},
};
// Counted from 0: the ten filters take 0 to 9, so Barcode Detection is 10. Adding or removing a
// row above it must change this number, or IPStandardStepRows would give the reader's class to
// another step.
constexpr size_t kBarcodeRow = 10;
constexpr CIPStepRowC kInternalReaderRows[] = {
    {"Barcode Detection", true, CLSID_InternalBarcodeReader, kDetection},
    {"Patchcode Detection", false, CLSID_InternalPatchcodeReader, kDetection},
};
// A class both modes leave out; no component of ours has it.
constexpr Guid kExcludedClass = MakeGuid("{A5869770-CC27-4DBA-9D73-761A2479742F}");

template <class I>
HResult CloneAs(IUnknownC* p, IUnknownC** pp) {
  // The cast makes no interface query, so p must already point to an I, as the entries from
  // ReadChain do. The result is handed on even after a failure, and is null then unless Clone set
  // it.
  I* clone = nullptr;
  HResult h = static_cast<I*>(p)->Clone(&clone);
  *pp = clone;
  return h;
}
template <class I>
HResult NameOf(IUnknownC* p, std::string* pName) {
  return static_cast<I*>(p)->Name(pName);
}

constexpr CIPListCoreC::OpsC kElementOps{IIPElement::IID, CloneAs<IIPElement>, NameOf<IIPElement>};
constexpr CIPListCoreC::OpsC kChainElementOps{IIPChainElement::IID, CloneAs<IIPChainElement>,
                                              NameOf<IIPChainElement>};

// A step's settings window; its result is not used (changes act on the entry itself).
void ShowStepSettings(IIPElement* pElement) {
  auto dialog = IPCreateOrRaise<IIPSettingsDialog>(CLSID_SettingsDialog);
  int32_t result = 0;
  IPCheck(dialog->ShowSettings(pElement, &result));
}

}  // namespace

std::vector<CIPStepRowC> IPStandardStepRows(int32_t iBarcodeReader) {
  std::vector<CIPStepRowC> rows(std::begin(kStandardRows), std::end(kStandardRows));
  // Only version 1 selects CLSID_BarcodeReader1; any other value gets CLSID_BarcodeReader2. The
  // change goes into the copy, because the table itself is constant.
  rows[kBarcodeRow].clsid = iBarcodeReader == 1 ? CLSID_BarcodeReader1 : CLSID_BarcodeReader2;
  return rows;
}

// The category's classes in its order, named by their standard row, the internal readers by
// theirs. The categories manager lists our own classes only.
std::vector<CIPStepRowC> IPCategoryStepRows() {
  RegisterComponents();
  std::vector<CIPStepRowC> rows;
  ComPtr<ICatInformation> categories;
  // Without the categories manager the list comes back empty and nothing is raised, so the editor
  // simply has no rows to offer.
  if (Failed(CoCreateInstance(CLSID_StdComponentCategoriesMgr, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER,
                              ICatInformation::IID, categories.OutVoid())))
    return rows;
  ComPtr<IEnumGUID> classes;
  // The category is passed both as implemented and as required, so that a class which itself
  // requires it is not filtered out.
  if (Failed(categories->EnumClassesOfCategories(1, &CATID_ImageProcessing, 1, &CATID_ImageProcessing, classes.Out())))
    return rows;
  Guid clsid;
  uint32_t fetched = 0;
  while (classes->Next(1, &clsid, &fetched) == S_OK && fetched == 1) {
    const CIPStepRowC* row = nullptr;
    for (const CIPStepRowC& r : kStandardRows)
      if (r.clsid == clsid) row = &r;
    for (const CIPStepRowC& r : kInternalReaderRows)
      if (r.clsid == clsid) row = &r;
    // A class found in neither table is skipped, as there is no label or category for it.
    // CLSID_BarcodeReader1 is such a class, since the standard table names version 2.
    if (row != nullptr) rows.push_back(*row);
  }
  return rows;
}

CIPDlg2::CIPDlg2(SDKDriverBaseC* pDriver, IIPProcessor* pChain, WindowHandle hParent, int32_t iBarcodeReader,
                 uint32_t dwCategories)
    : CIPListCoreC(pDriver, kElementOps, IPStandardStepRows(iBarcodeReader)),
      m_pChain(ComPtr<IIPProcessor>::Share(pChain)),
      m_hParent(hParent),
      m_dwCategories(dwCategories) {}

bool CIPDlg2::Offered(const CIPStepRowC& row) const {
  // Geometry tests two bits, so either 0x1 or 0x2 brings it in. With 0x5 (black and white with
  // detection) every row is offered; with 0x6 only geometry and detection are, as 0x6 & 0x1 is 0.
  switch (row.nCategory) {
    case kFilter: return m_dwCategories & 0x1;
    case kGeometry: return m_dwCategories & 0x3;
    case kDetection: return m_dwCategories & 0x4;
  }
  return false;
}

std::vector<ComPtr<IUnknownC>> CIPDlg2::ReadChain() {
  std::vector<ComPtr<IUnknownC>> out;
  int32_t n = 0;
  IPCheck(m_pChain->Count(&n));
  // Positions in the processor start at 1. Attach takes over the reference that Item returned,
  // without adding another.
  for (int32_t i = 1; i <= n; ++i) {
    IIPElement* e = nullptr;
    IPCheck(m_pChain->Item(i, &e));
    if (e == nullptr) SDKRaise(QOX_ERR_SOFTWARE);
    out.push_back(ComPtr<IUnknownC>::Attach(e));
  }
  return out;
}

void CIPDlg2::WriteChain(const std::vector<IUnknownC*>& entries) {
  // The entries replace the whole content, numbered from 1 in list order. A failing Insert raises
  // at once, which leaves the processor with only the entries inserted before it.
  IPCheck(m_pChain->Clear());
  int32_t pos = 1;
  for (IUnknownC* p : entries) IPCheck(m_pChain->Insert(static_cast<IIPElement*>(p), pos++));
}

void CIPDlg2::ShowProperties(IUnknownC* pElement, const std::string&) {
  ShowStepSettings(static_cast<IIPElement*>(pElement));
}

// Unlike CIPDlg2, which shares ownership of its processor, this keeps a bare pointer, so the
// caller must hold the chain until the dialog is gone.
CIPDialog::CIPDialog(SDKDriverBaseC* pDriver, IIPChain* pChain, WindowHandle hParent, int32_t iMode)
    : CIPListCoreC(pDriver, kChainElementOps, IPCategoryStepRows()), m_pChain(pChain), m_hParent(hParent), m_iMode(iMode) {}

CIPDialog::~CIPDialog() { FreePages(); }

int32_t CIPDialog::DoModal() {
  FreePages();
  return Run("QOXIPDIALOG", m_hParent);
}

// Resetting the structure after the free makes repeated calls harmless, and the count of 0 tells
// ShowProperties that there is nothing to show.
void CIPDialog::FreePages() {
  CoTaskMemFree(m_cauuid.pElems);
  m_cauuid = CAUUID{};
}

// Mode 1 leaves out the detectors, both modes the class no component has.
bool CIPDialog::Offered(const CIPStepRowC& row) const {
  if (row.clsid == kExcludedClass) return false;
  // A filter-only run passes mode 1, a full run mode 2. Without detectors in the list, a filter
  // run cannot add one to its text.
  if (m_iMode == 1 && (row.clsid == CLSID_InternalBarcodeReader || row.clsid == CLSID_InternalPatchcodeReader))
    return false;
  return true;
}

std::vector<ComPtr<IUnknownC>> CIPDialog::ReadChain() {
  std::vector<ComPtr<IUnknownC>> out;
  int32_t n = 0;
  IPCheck(m_pChain->Count(&n));
  for (int32_t i = 1; i <= n; ++i) {
    Variant v;
    IPCheck(m_pChain->Item(i, &v));
    ComPtr<IIPChainElement> e;
    // This chain returns its items in a Variant, so each must hold a non-null object that answers
    // for IIPChainElement. That exact interface pointer is stored, because WriteChain and
    // DisplayName cast back to it without asking again.
    if (v.Type() != VT_UNKNOWN || v.Object() == nullptr || Failed(QueryAs(v.Object(), e.Out())))
      SDKRaise(QOX_ERR_SOFTWARE);
    out.push_back(ComPtr<IUnknownC>::Attach(e.Detach()));
  }
  return out;
}

void CIPDialog::WriteChain(const std::vector<IUnknownC*>& entries) {
  IPCheck(m_pChain->Clear());
  int32_t pos = 1;
  for (IUnknownC* p : entries) IPCheck(m_pChain->Insert(static_cast<IIPChainElement*>(p), pos++));
}

std::string CIPDialog::DisplayName(IUnknownC* pElement) {
  if (const CIPStepRowC* row = FindRow(pElement)) return row->lpszName;
  std::string name;
  IPCheck(static_cast<IIPChainElement*>(pElement)->Name(&name));
  return name;
}

bool CIPDialog::HasSettings(IUnknownC* pElement) {
  FreePages();
  ComPtr<ISpecifyPropertyPages> pages;
  // GetPages fills m_cauuid with an array that this object must free. An element without the
  // property page interface, or with an empty page list, counts as having no settings.
  if (Failed(QueryAs(pElement, pages.Out())) || Failed(pages->GetPages(&m_cauuid))) {
    FreePages();
    return false;
  }
  return m_cauuid.cElems > 0;
}

void CIPDialog::ShowProperties(IUnknownC* pElement, const std::string& label) {
  // Shows the pages held from the last HasSettings call and does not ask pElement for them, so
  // that call must have been for the same entry.
  if (m_cauuid.cElems == 0) return;
  IUnknownC* objects[] = {pElement};
  OCPFIPARAMS params;
  params.hWndOwner = Dialog();
  params.lpszCaption = label.c_str();
  params.cObjects = 1;
  params.lplpUnk = objects;
  params.cPages = m_cauuid.cElems;
  params.lpPages = m_cauuid.pElems;
  IPCheck(OleCreatePropertyFrameIndirect(&params));
}
