// The driver's gateway to the image-processing driver: its parameter texts, its barcode-type
// selection and deskew settings, the loading of the image-processing module and the page
// library, the processing objects built from the texts, the configuration run and the report
// of the codes found on a page.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/qoxabi.h"
#include "core/sdkfiltip.h"
#include "platform/com.h"
#include "platform/prompt.h"
#include "qoxip/ipcomp.h"

class SDKDriverBaseC;
class SDKTagBaseC;

// How the manager reaches loadable modules and files; tests put a fake in its place.
class CIPLoaderC {
 public:
  virtual ~CIPLoaderC() = default;
  // The module at that path when the process has it already, without counting a load.
  virtual void* FindLoaded(const std::string& path) = 0;
  virtual void* Load(const std::string& path) = 0;
  virtual void Free(void* hModule) = 0;
  virtual void* Symbol(void* hModule, const char* lpszName) = 0;
  virtual bool FileExists(const std::string& path) = 0;
  // The folder the modules and help files come from: the driver module's own.
  virtual std::string Folder() = 0;
};
CIPLoaderC& DefaultIPLoader();

// The dialog step of the configuration run: the window layer's chain dialogs over the module's
// "QOXIPDIALOG" template; tests put a scripted one in its place.
class CIPDialogStepC {
 public:
  virtual ~CIPDialogStepC() = default;
  virtual bool HasTemplate() = 0;
  // The chain dialog over a processor (standard mode); 0 after OK, -4526 after Cancel.
  virtual int32_t RunProcessorDialog(SDKDriverBaseC* pDriver, qoxip::IIPProcessor* pProcessor,
                                     plat::WindowHandle hParent, int32_t iBarcodeReader, uint32_t dwCategories) = 0;
  // The chain dialog over the internal chain; mode 1 or 2 as for the dialog's class filter.
  virtual int32_t RunChainDialog(SDKDriverBaseC* pDriver, qoxip::IIPChain* pChain, plat::WindowHandle hParent,
                                 int32_t iMode) = 0;
};
// Replaces the dialog step (null: the module's own); answers the old one.
CIPDialogStepC* SetIPDialogStep(CIPDialogStepC* pStep);
CIPDialogStepC& DefaultIPDialogStep();
CIPDialogStepC& CurrentIPDialogStep();

// One entry of the bar-type table: a barcode type id and its type-mask bit.
struct CIPBarTypeC {
  int32_t lType;
  uint32_t dwMask;
};
inline constexpr CIPBarTypeC kIPBarTypes[] = {
    {4, 0x1},         {3, 0x2},         {15, 0x4},        {12, 0x8},        {18, 0x10},
    {1, 0x20},        {14, 0x40},       {13, 0x80},       {2, 0x100},       {21, 0x200},
    {22, 0x400},      {31, 0x800},      {33, 0x400000},   {17, 0x800000},   {6, 0x1000000},
    {34, 0x2000000},  {35, 0x4000000},  {5, 0x8000000},   {36, 0x10000000}, {32, 0x20000000},
};
inline constexpr size_t kIPInternalBarTypes = 11;
inline constexpr int32_t kIPPatchcodeType = 8;
inline constexpr size_t kIPMaxBarTypes = 32;

class CIPManager {
 public:
  using QoxMain2Proc = void(QOXAPI*)(int32_t);
  using PageNewProc = int32_t (*)(uint32_t*);
  using PageGetProc = int32_t (*)(uint32_t, int32_t, int32_t*);
  using PageFreeProc = int32_t (*)(uint32_t);

  explicit CIPManager(SDKDriverBaseC* pDriver, CIPLoaderC* pLoader = nullptr);
  virtual ~CIPManager();
  CIPManager(const CIPManager&) = delete;
  CIPManager& operator=(const CIPManager&) = delete;

  // Mode, set by the driver at start.
  void SetInternal(bool b) { m_bInternal = b; }
  void SetBarcodeReaderVersion(int32_t i) { m_iBarcodeReader = i; }
  void SetOptionByte(uint8_t b) { m_bOption = b; }
  bool IsInternal() const { return m_bInternal; }
  int32_t BarcodeReaderVersion() const { return m_iBarcodeReader; }
  uint8_t OptionByte() const { return m_bOption; }

  // 0 resets the loading state, 1 loads, 2 unloads; other values do nothing.
  virtual void Load(int iOp);
  int32_t LoadCount() const { return m_iLoadCount; }
  bool HasPageLibrary() const { return m_hPageModule != nullptr; }

  // Parameter texts: null or empty stores none.
  void SetFilterParameters(const char* lpszText);
  void SetBarcodeParameters(const char* lpszText);
  // With bDefault and no text: the default settings of a fresh patch-code reader.
  void SetPatchcodeParameters(bool bDefault, const char* lpszText);
  const char* GetFilterParameters() const { return Text(m_filterParameters); }
  const char* GetBarcodeParameters() const { return Text(m_barcodeParameters); }
  const char* GetPatchcodeParameters() const { return Text(m_patchcodeParameters); }

  void SetDeskewSettings(int32_t lDeskew, int32_t lFillColor, int32_t lDirection, int32_t lBlackBorder);
  void GetDeskewSettings(int32_t* plDeskew, int32_t* plFillColor, int32_t* plDirection, int32_t* plBlackBorder) const;

  // Pages of the page library.
  int32_t PageNew();
  uint32_t GetPage() const { return m_hPage; }
  int32_t PageGet(int32_t lItem);
  void PageFree();

  // The help-file probe: the name lies in the module's folder (never a name with a folder).
  bool FileExistsInModuleDir(const std::string& name);

  // Barcode types (the ids of the bar-type table).
  std::vector<int32_t> ListBarTypes() const;
  bool HasBarType(int32_t lType) const;
  int32_t GetBarTypeCount() const { return m_iBarTypeCount; }
  void ClearBarTypes() { m_iBarTypeCount = 0; }
  void AddBarType(int32_t lType);
  void SetBarTypeMask(uint32_t dwMask);
  uint32_t GetBarTypeMask() const;
  void LoadBarTypes(SDKTagBaseC* pTag);
  void LoadBarTypes(const std::vector<int32_t>& codes);
  void SaveBarTypes(SDKTagBaseC* pTag);
  bool BarTypeTagSeen() const { return m_bBarTypeTag; }

  // Processing objects (one counted reference each). Failures outside the steps whose
  // component errors are ignored raise -4433.
  // The filters of the filter text, or with bGeometryOnly only its page-geometry steps (Deskew,
  // Black Overscan Removal, Crop: what grey and colour pages take), then the deskew settings' steps.
  plat::ComPtr<qoxip::IIPProcessor> BuildFilterProcessor(bool bGeometryOnly);
  // Appends the page-geometry steps of a filter text to the processor; answers the text of its
  // other steps (the whole text when it does not parse).
  std::string TakeGeometrySteps(qoxip::IIPProcessor* pProcessor, const std::string& filters);
  plat::ComPtr<qoxip::IIPProcessor> BuildDetectionProcessor();
  void AddDeskewSteps(qoxip::IIPProcessor* pProcessor);
  plat::ComPtr<qoxip::IIPElement> FindElementByName(qoxip::IIPProcessor* pProcessor, const char* lpszName,
                                                    int32_t* plIndex);
  plat::ComPtr<qoxip::IIPElement> FindPatchcodeElement(qoxip::IIPProcessor* pProcessor, int32_t* plIndex) {
    return FindElementByName(pProcessor, "BinaryPatchcodeDetection", plIndex);
  }
  plat::ComPtr<qoxip::IIPChain> BuildChainObject(int iMode);
  plat::ComPtr<qoxip::IIPInternalBarcodeReader> CreateInternalBarcodeReader();
  plat::ComPtr<plat::IUnknownC> FindChainElement(qoxip::IIPChain* pChain, const plat::Guid& iid, int32_t* plIndex);
  plat::ComPtr<plat::IUnknownC> FindBarcodeDetector(qoxip::IIPChain* pChain, int32_t* plIndex) {
    return FindChainElement(pChain, qoxip::IIPInternalBarcodeReader::IID, plIndex);
  }
  plat::ComPtr<plat::IUnknownC> FindPatchcodeDetector(qoxip::IIPChain* pChain, int32_t* plIndex) {
    return FindChainElement(pChain, qoxip::IIPInternalPatchcodeReader::IID, plIndex);
  }

  // The configuration run: type 1 filters, 2 the barcode reader, 0 everything.
  int32_t Configure(int iType, plat::WindowHandle hParent);

  // Sends the codes of a processed page through the link as bar-data tags and bar data ready.
  static void ReportPatchcodes(qoxip::IIPPageResults* pResults, const ModuleLink& link);
  static void ReportBarcode(qoxip::IIPResultItem* pItem, const ModuleLink& link);

  // The steps a filter thread runs with this manager (made on first use, owned by the manager).
  SDKFilterIPC& FilterSteps();

 private:
  static const char* Text(const std::optional<std::string>& s) { return s ? s->c_str() : nullptr; }
  static void Store(std::optional<std::string>& field, const char* lpszText);
  std::string ModulePath(const char* lpszName);
  void LoadInternalHelp();
  int32_t RunConfiguration(int iType, plat::WindowHandle hParent);
  int32_t RunInternalConfiguration(int iType, plat::WindowHandle hParent);
  uint32_t ApplyAllTypesRule(uint32_t dwMask);
  void ReadBackReader(qoxip::IIPBarcodeReader* pReader);
  void ReadBackGeometry(qoxip::IIPProcessor* pProcessor);
  void ReadBackInternalReader(qoxip::IIPInternalBarcodeReader* pReader);

  CIPLoaderC* m_pLoader;
  bool m_bLoadedIP = false;
  int32_t m_iLoadCount = 0;
  QoxMain2Proc m_lpfnQoxMain2 = nullptr;
  void* m_hIPModule = nullptr;
  void* m_hPageModule = nullptr;
  bool m_bLoadedPage = false;
  PageNewProc m_lpfnPageNew = nullptr;
  PageFreeProc m_lpfnPageFree = nullptr;
  PageGetProc m_lpfnPageGet = nullptr;
  uint32_t m_hPage = 0;
  bool m_bInternal = false;
  int32_t m_iBarcodeReader = 1;
  uint8_t m_bOption = 0;
  std::optional<std::string> m_filterParameters;
  std::optional<std::string> m_barcodeParameters;
  std::optional<std::string> m_patchcodeParameters;
  int32_t m_iDeskew = 0;
  int32_t m_iDeskewFillColor = 0;
  int32_t m_iDeskewDirection = 0;
  int32_t m_iBlackBorderRemoval = 0;
  int32_t m_aBarTypes[kIPMaxBarTypes] = {};
  int32_t m_iBarTypeCount = 0;
  bool m_bBarTypeTag = false;
  SDKDriverBaseC* m_pDriver;
  std::unique_ptr<SDKFilterIPC> m_pFilterSteps;
};

// A manager for the driver, owned as the driver keeps it.
std::unique_ptr<CIPManager, void (*)(CIPManager*)> IPMakeManager(SDKDriverBaseC* pDriver, CIPLoaderC* pLoader = nullptr);
// Tells the driver's manager the capability set's image-processing features: the internal mode
// (path 1 with filters or barcodes), the barcode reader's version and the option byte.
void IPConfigureManager(SDKDriverBaseC* pDriver);

// The pipeline elements that run the manager's objects ("QOXIP", "QOXMZENA", "FROMQOXM"), known
// to the pipeline from the first manager on until the module goes.
void IPRegisterPipeElements();

// Capability tests of the configuration run: the driver's own, from its image settings and its
// model's properties 13100 (filters) and 13200 (barcodes).
bool IPIsBitonal(SDKDriverBaseC* pDriver);
bool IPIsFilterAvailable(SDKDriverBaseC* pDriver);
bool IPIsBarcodeAvailable(SDKDriverBaseC* pDriver);
