// The interfaces and class identifiers of the image-processing components: processors and
// chains of processing steps, barcode and patch-code readers, geometry steps, headless dialog
// objects, pages and detection results. Texts are UTF-8; indexes are 1-based.
#pragma once

#include <cstdint>
#include <string>

#include "platform/com.h"

namespace qoxip {

using plat::Guid;
using plat::HResult;
using plat::IUnknownC;
using plat::MakeGuid;
using plat::Variant;

// Class identifiers.
inline constexpr Guid CLSID_Processor = MakeGuid("{6483F2A7-F3D0-4FEC-B67A-6E8C8421B13F}");
inline constexpr Guid CLSID_BarcodeReader2 = MakeGuid("{4304B698-0C59-4849-8226-5866D923DD6B}");
inline constexpr Guid CLSID_BarcodeReader1 = MakeGuid("{A309F5FB-A211-4B34-9474-C83868219521}");
inline constexpr Guid CLSID_PatchcodeReader = MakeGuid("{91042DA5-1A43-46A6-883B-9E4A3553D717}");
inline constexpr Guid CLSID_Deskew = MakeGuid("{BB74476E-E0B6-430F-B898-7F53584DF3C8}");
inline constexpr Guid CLSID_BlackOverscanRemoval = MakeGuid("{40254DFC-5F95-4DDA-8CE9-FCBA3E066D3A}");
inline constexpr Guid CLSID_SettingsDialog = MakeGuid("{4F7580CD-7B17-439E-A402-CBA46B82BDDD}");
inline constexpr Guid CLSID_Chain = MakeGuid("{7AFC1109-EFE0-41D8-8FBC-F455E30E7D5C}");
inline constexpr Guid CLSID_InternalBarcodeReader = MakeGuid("{1B447AE9-64C1-489A-AAA5-4832ABC0D042}");
inline constexpr Guid CLSID_InternalPatchcodeReader = MakeGuid("{F7F55DA8-F50A-4343-B803-1A57A91AD512}");
inline constexpr Guid CLSID_InternalDialog = MakeGuid("{0E6C783B-D0D3-4AC1-B938-1640553D574D}");
inline constexpr Guid CLSID_Page = MakeGuid("{A8F84AD0-345B-44AC-A38B-7CA71B8B7497}");
// The filters and the crop step.
inline constexpr Guid CLSID_BorderRemoval = MakeGuid("{2564CACC-359A-4AF7-9A7E-5607CB4060A6}");
inline constexpr Guid CLSID_Dilation = MakeGuid("{657DB3A2-3FB1-4544-8D38-8E7C56F288BF}");
inline constexpr Guid CLSID_Erosion = MakeGuid("{D8570898-EEB3-462C-B037-8245866AB36D}");
inline constexpr Guid CLSID_HalftoneRemoval = MakeGuid("{D73F0B44-720F-46BF-9C93-1E17350C1918}");
inline constexpr Guid CLSID_HoleRemoval = MakeGuid("{5E10BE80-5700-4C16-8483-0BD8F0A0F070}");
inline constexpr Guid CLSID_InvertImage = MakeGuid("{D1EA2FA4-DD9A-444C-959E-F8713231C2CA}");
inline constexpr Guid CLSID_LineRemoval = MakeGuid("{81C189F6-FA0B-4FBC-A1BC-A2C338EC4530}");
inline constexpr Guid CLSID_NoiseRemoval = MakeGuid("{E2B445A3-CB88-4B30-9928-77185800058A}");
inline constexpr Guid CLSID_Skeleton = MakeGuid("{32666CDF-5FEC-45DA-BCBF-878918DA15E5}");
inline constexpr Guid CLSID_Smoothing = MakeGuid("{3BE57C82-6F73-4D74-8AC1-595AC5C3C0B6}");
inline constexpr Guid CLSID_Crop = MakeGuid("{A5AD1AE8-92A2-40FD-A97D-4A92F1B5DDD6}");
// The property page of the steps' settings.
inline constexpr Guid CLSID_SettingsPage = MakeGuid("{C2B5E4A1-7D3F-4E8B-9A61-3F0D2C7B5E94}");
// The component category of the steps a chain can hold.
inline constexpr Guid CATID_ImageProcessing = MakeGuid("{58159F4F-DC1D-4BD5-9002-4265FE7EBB2F}");

class IIPElement;
class IIPChainElement;
class IIPPage;
class IIPPageResults;
class IIPResultCollection;
class IIPResultItem;

// An element of a processor.
class IIPElement : public IUnknownC {
 public:
  static constexpr Guid IID = MakeGuid("{C764B044-9A0F-4AE9-BE90-976FA0B88C66}");
  virtual HResult Name(std::string* pName) = 0;
  virtual HResult Clone(IIPElement** ppClone) = 0;
  virtual HResult Parameters(std::string* pText) = 0;
};

// A processor: elements run over a page in order.
class IIPProcessor : public IUnknownC {
 public:
  static constexpr Guid IID = MakeGuid("{1C898788-31D2-474B-8D50-E066AA379226}");
  virtual HResult Item(int32_t lIndex, IIPElement** ppElement) = 0;
  virtual HResult Count(int32_t* plCount) = 0;
  virtual HResult Insert(IIPElement* pElement, int32_t lPosition) = 0;  // Count + 1 appends
  virtual HResult Remove(const Variant& index) = 0;
  virtual HResult Clear() = 0;
  virtual HResult Parameters(std::string* pText) = 0;
  virtual HResult SetParameters(const std::string& text) = 0;
  virtual HResult Process(IIPPage* pPage, IIPPageResults** ppResults) = 0;
};

// The operations of both standard barcode readers; each answers its own interface id.
class IIPBarcodeReader : public IUnknownC {
 public:
  virtual HResult Parameters(std::string* pText) = 0;
  virtual HResult SetParameters(const std::string& text) = 0;
  virtual HResult SetTypeMask(uint32_t dwMask) = 0;
  virtual HResult TypeMask(uint32_t* pdwMask) = 0;
};
class IIPBarcodeReader1 : public IIPBarcodeReader {
 public:
  static constexpr Guid IID = MakeGuid("{5AAD8D0F-2198-42C5-A8EE-121047B5EE36}");
};
class IIPBarcodeReader2 : public IIPBarcodeReader {
 public:
  static constexpr Guid IID = MakeGuid("{89B9EBF0-CB69-48C5-943D-3308E8C478BF}");
};

class IIPPatchcodeReader : public IUnknownC {
 public:
  static constexpr Guid IID = MakeGuid("{CCD9E666-5A01-4063-9192-725A6354374E}");
  virtual HResult SetParameters(const std::string& text) = 0;
};

class IIPDeskew : public IUnknownC {
 public:
  static constexpr Guid IID = MakeGuid("{CECA0CA0-C351-40A7-88B0-45B99D6FB286}");
  virtual HResult SetEnabled(int32_t lOn) = 0;
  virtual HResult SetFillColor(uint32_t dwRgb) = 0;
  virtual HResult FillColor(uint32_t* pdwRgb) = 0;
  virtual HResult SetDirection(int32_t lDirection) = 0;  // 1, 2 or 3
  virtual HResult Direction(int32_t* plDirection) = 0;
};

class IIPBlackOverscan : public IUnknownC {
 public:
  static constexpr Guid IID = MakeGuid("{475B2AF9-C112-440F-8238-1838BF9D61AF}");
};

// Shows an element's settings window; *plResult is 1 after OK and 0 after Cancel.
class IIPSettingsDialog : public IUnknownC {
 public:
  static constexpr Guid IID = MakeGuid("{E6C83895-A9B2-4597-86FB-E1C1A9BDAA56}");
  virtual HResult ShowSettings(IIPElement* pElement, int32_t* plResult) = 0;
};

// The processing chain of the internal mode.
class IIPChain : public IUnknownC {
 public:
  static constexpr Guid IID = MakeGuid("{BD2F206F-339B-4FF7-8FEC-8FCD73F64B4D}");
  virtual HResult Count(int32_t* plCount) = 0;
  virtual HResult Insert(IIPChainElement* pElement, int32_t lPosition) = 0;
  virtual HResult Item(int32_t lIndex, Variant* pElement) = 0;
  virtual HResult Remove(int32_t lIndex) = 0;
  virtual HResult Clear() = 0;
  virtual HResult Parameters(std::string* pText) = 0;
  virtual HResult SetParameters(const std::string& text) = 0;
  // S_OK after OK, S_FALSE after Cancel.
  virtual HResult ShowDialog(uintptr_t hParent) = 0;
  // Runs the chain's steps over a page, as a processor does.
  virtual HResult Process(IIPPage* pPage, IIPPageResults** ppResults) = 0;
};

class IIPChainElement : public IUnknownC {
 public:
  static constexpr Guid IID = MakeGuid("{E05A2AF0-326A-41AA-B484-9218AA1BC1D2}");
  virtual HResult Clone(IIPChainElement** ppClone) = 0;
  virtual HResult Name(std::string* pName) = 0;
  virtual HResult Parameters(std::string* pText) = 0;
};

class IIPInternalBarcodeReader : public IUnknownC {
 public:
  static constexpr Guid IID = MakeGuid("{3CCBCD51-AD9B-4C8B-83E6-ACEE47500CF7}");
  virtual HResult Parameters(std::string* pText) = 0;
  virtual HResult SetParameters(const std::string& text) = 0;
  virtual HResult TypeMask(uint32_t* pdwMask) = 0;
  virtual HResult SetTypeMask(uint32_t dwMask) = 0;
  // S_OK after OK, S_FALSE after Cancel.
  virtual HResult ShowDialog(uintptr_t hParent) = 0;
};

class IIPInternalPatchcodeReader : public IUnknownC {
 public:
  static constexpr Guid IID = MakeGuid("{D379BB36-D3F7-4E92-B228-5AACD34440FF}");
  virtual HResult Parameters(std::string* pText) = 0;
  virtual HResult SetParameters(const std::string& text) = 0;
};

class IIPInternalDialog : public IUnknownC {
 public:
  static constexpr Guid IID = MakeGuid("{F330A10B-9EFE-4904-A61C-980E7426B628}");
  virtual HResult SetHelpFile(const std::string& name) = 0;
};

// A page object: the processors work on the page library's page it names.
class IIPPage : public IUnknownC {
 public:
  static constexpr Guid IID = MakeGuid("{7508BB12-D38A-49A8-930C-5483D2E3D818}");
  virtual HResult SetPage(uint32_t hPage) = 0;
};

class IIPPageResults : public IUnknownC {
 public:
  static constexpr Guid IID = MakeGuid("{6568525F-65BE-44AE-B901-131499F29AAD}");
  // The page library's handle of the processed page.
  virtual HResult OutputPage(uint32_t* phPage) = 0;
  virtual HResult Results(IIPResultCollection** ppResults) = 0;
};

class IIPResultCollection : public IUnknownC {
 public:
  static constexpr Guid IID = MakeGuid("{685BD851-9D00-43DB-9AEB-8EBD244A330C}");
  virtual HResult Item(int32_t lIndex, IIPResultItem** ppItem) = 0;
  virtual HResult Count(int32_t* plCount) = 0;
};

// A finding: "Barcode" (value: an object with the barcode-result interface) or "Patchcode"
// (value: the text "2", "3" or "T").
class IIPResultItem : public IUnknownC {
 public:
  static constexpr Guid IID = MakeGuid("{7D4F0E61-2B1C-4C57-9E0A-5D3B8C1F2A90}");
  virtual HResult Name(std::string* pName) = 0;
  virtual HResult Value(Variant* pValue) = 0;
};

// A barcode found: its text, its type bit and its box in pixels (left, top, width, height).
class IIPBarcodeResult : public IUnknownC {
 public:
  static constexpr Guid IID = MakeGuid("{3F80E82E-9498-4DCD-837F-8CBA1BB658FF}");
  // The text stays valid while the result lives.
  virtual HResult Text(const char** ppText) = 0;
  virtual HResult Type(uint32_t* pdwType) = 0;
  virtual HResult Left(int32_t* pl) = 0;
  virtual HResult Top(int32_t* pl) = 0;
  virtual HResult Width(int32_t* pl) = 0;
  virtual HResult Height(int32_t* pl) = 0;
};

// The registered classes of this library: registers them on first use (idempotent).
void RegisterComponents();

}  // namespace qoxip
