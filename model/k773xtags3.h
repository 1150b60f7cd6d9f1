// The third group of the K773x tags: image-processing filters, barcodes and patch codes, job
// separation, the endorser, page detection, binarisation, image enhancement, presets and firmware.
// The image-processing tags stand on the kit's classes and add the model's availability and
// choices; the others are the model's own. Their rules are in model/k773xtags3.cpp.
#pragma once

#include "model/k773xtag.h"
#include "tags/sdktagip.h"

// The availability tests of the image-processing tags, and the choice of a switch (0, 1).
bool K773xFiltersAvailable(K773xDriverC& driver);
bool K773xBarcodesAvailable(K773xDriverC& driver);
// The endorser's settings can be set outside the settings dialogs, and in them while printing is on.
bool K773xEndorserActive(K773xDriverC& driver);
SDKChoicePtrC K773xSwitchChoice();

// A tag that can be set while the driver offers filters, or barcode reading.
template <class Derived, class Root, K773xTagNameC kName>
class K773xFilterTagC : public K773xTagC<Derived, Root, kName> {
 public:
  using K773xTagC<Derived, Root, kName>::K773xTagC;
  bool IsEnabled() override { return K773xFiltersAvailable(this->Driver()); }

 protected:
  using Base = K773xFilterTagC;
};

template <class Derived, class Root, K773xTagNameC kName>
class K773xBarcodeTagC : public K773xTagC<Derived, Root, kName> {
 public:
  using K773xTagC<Derived, Root, kName>::K773xTagC;
  bool IsEnabled() override { return K773xBarcodesAvailable(this->Driver()); }

 protected:
  using Base = K773xBarcodeTagC;
};

// An on-off switch that needs barcode reading: the symbology switches and their like.
template <class Derived, class Root, K773xTagNameC kName>
class K773xBarcodeSwitchC : public K773xBarcodeTagC<Derived, Root, kName> {
 public:
  using K773xBarcodeTagC<Derived, Root, kName>::K773xBarcodeTagC;
  SDKChoicePtrC Choice() { return K773xSwitchChoice(); }

 protected:
  using Base = K773xBarcodeSwitchC;
};

// A parameter text of the barcode or patch-code reader: no text while barcodes are not offered.
template <class Derived, K773xTagNameC kName>
class K773xReaderTextC : public K773xBarcodeTagC<Derived, SDKTagAsciiC, kName> {
 public:
  using K773xBarcodeTagC<Derived, SDKTagAsciiC, kName>::K773xBarcodeTagC;
  SDKAsciiC GetDisabledValue() override { return SDKAsciiC(); }

 protected:
  using Base = K773xReaderTextC;
};

#define K773X_SWITCH_TAG(Name, Root)                                              \
  class Name##TagC : public K773xBarcodeSwitchC<Name##TagC, Root, #Name> {        \
   public:                                                                         \
    using Base::Base;                                                              \
  }

// Image-processing filters.
class FilterEnabledTagC : public K773xFilterTagC<FilterEnabledTagC, SDKTagFilterEnabledC, "FilterEnabled"> {
 public:
  using Base::Base;
  SDKChoicePtrC Choice() { return K773xSwitchChoice(); }
};
K773X_PLAIN_TAG(FilterParameters);
class FilterConfigureDlgTagC
    : public K773xFilterTagC<FilterConfigureDlgTagC, SDKTagFilterConfigureDlgC, "FilterConfigureDlg"> {
 public:
  using Base::Base;
};

// Barcodes and patch codes.
K773X_SWITCH_TAG(BarcodeZENA, SDKTagBarcodeZENAC);
class BarTypeTagC : public K773xBarcodeTagC<BarTypeTagC, SDKTagBarTypeC, "BarType"> {
 public:
  using Base::Base;
};
K773X_SWITCH_TAG(Barcode25, SDKTagBarCodeOfC<4>);
K773X_SWITCH_TAG(Barcode39, SDKTagBarCodeOfC<3>);
K773X_SWITCH_TAG(Barcode128, SDKTagBarCodeOfC<15>);
K773X_SWITCH_TAG(BarcodeCodabar, SDKTagBarCodeOfC<12>);
K773X_SWITCH_TAG(BarcodeUpcA, SDKTagBarCodeOfC<18>);
K773X_SWITCH_TAG(BarcodeEan8, SDKTagBarCodeOfC<1>);
K773X_SWITCH_TAG(Barcode93, SDKTagBarCodeOfC<14>);
K773X_SWITCH_TAG(BarcodeUpcE, SDKTagBarCodeOfC<13>);
K773X_SWITCH_TAG(BarcodeEan13, SDKTagBarCodeOfC<2>);
K773X_SWITCH_TAG(BarcodeAddon2, SDKTagBarCodeOfC<21>);
K773X_SWITCH_TAG(BarcodeAddon5, SDKTagBarCodeOfC<22>);
// Codes are read automatically on each side: the one value 1.
class BarAutoReadFrontTagC : public K773xBarcodeTagC<BarAutoReadFrontTagC, SDKTagLongC, "BarAutoReadFront"> {
 public:
  using Base::Base;
  SDKChoicePtrC Choice();
};
class BarAutoReadBackTagC : public K773xBarcodeTagC<BarAutoReadBackTagC, SDKTagLongC, "BarAutoReadBack"> {
 public:
  using Base::Base;
  SDKChoicePtrC Choice();
};
K773X_SWITCH_TAG(BarcodeEnabled, SDKTagBarcodeEnabledC);
class BarcodeParametersTagC : public K773xReaderTextC<BarcodeParametersTagC, "BarcodeParameters"> {
 public:
  using Base::Base;
};
class BarcodeConfigureDlgTagC
    : public K773xBarcodeTagC<BarcodeConfigureDlgTagC, SDKTagBarcodeConfigureDlgC, "BarcodeConfigureDlg"> {
 public:
  using Base::Base;
};
K773X_SWITCH_TAG(PatchcodeEnabled, SDKTagBarCodeOfC<8>);
class PatchcodeParametersTagC : public K773xReaderTextC<PatchcodeParametersTagC, "PatchcodeParameters"> {
 public:
  using Base::Base;
};
// The software features the driver offers, as the kit's mask.
K773X_KIT_TAG(SoftwareFeatures);
K773X_PLAIN_TAG(BarDataType);
K773X_PLAIN_TAG(BarDataXPosition);
K773X_PLAIN_TAG(BarDataYPosition);
K773X_PLAIN_TAG(BarDataText);

// Job separation.
K773X_PLAIN_TAG(JobSepDetected);
// The model's five modes over the kit's single one; the texts are the kit's.
class DetectJobSepTagC : public K773xTagC<DetectJobSepTagC, SDKTagDetectJobSepC, "DetectJobSep"> {
 public:
  using Base::Base;
  SDKChoicePtrC Choice();
};

// Endorser.
// The interface's endorser text: the endorser string while printing is on, else the empty text;
// writing a text turns printing on (or off, for the empty text) and sets the string.
class EndorserStringTagTagC : public K773xTagC<EndorserStringTagTagC, SDKTagAsciiC, "EndorserStringTag"> {
 public:
  using Base::Base;
  const char* UserGetAscii() override;
  void UserSetAscii(const char* lpszValue) override;
  const char* GetValueText(int iIndex, int32_t lMask) override;
};
class EndorserStringEnableTagC
    : public K773xTagC<EndorserStringEnableTagC, SDKTagLongC, "EndorserStringEnable"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  SDKChoicePtrC Choice() { return K773xSwitchChoice(); }
};
class EndorserStringTagC : public K773xTagC<EndorserStringTagC, SDKTagAsciiC, "EndorserString"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  SDKAsciiC GetDisabledValue() override { return SDKAsciiC(); }
  SDKChoicePtrC Choice();
};
template <class Derived, K773xTagNameC kName>
class K773xEndorserTagC : public K773xTagC<Derived, SDKTagLongC, kName> {
 public:
  using K773xTagC<Derived, SDKTagLongC, kName>::K773xTagC;
  bool IsEnabled() override { return K773xEndorserActive(this->Driver()); }

 protected:
  using Base = K773xEndorserTagC;
};
// The top margin of the printed line, in millimetres.
class EndorserYOffsetTagC : public K773xEndorserTagC<EndorserYOffsetTagC, "EndorserYOffset"> {
 public:
  using Base::Base;
  SDKChoicePtrC Choice();
};
class EndorserTypeTagC : public K773xEndorserTagC<EndorserTypeTagC, "EndorserType"> {
 public:
  using Base::Base;
  SDKChoicePtrC Choice();
  void UserSetLong(int iIndex, int32_t lValue) override;
};
// The counter's largest value, from the counter type and the endorser kind.
class EndorserMaxValueTagC : public K773xTagC<EndorserMaxValueTagC, SDKTagLongC, "EndorserMaxValue"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  SDKChoicePtrC Choice();
  int32_t UserGetLong(int iIndex) override;
  // The computed maximum, whether or not the tag can be set now.
  int32_t MaxValue();
};
// The counter's start, kept within 0 to the counter's maximum (a value past it wraps).
class EndorserIncStartTagC : public K773xEndorserTagC<EndorserIncStartTagC, "EndorserIncStart"> {
 public:
  using Base::Base;
  SDKChoicePtrC Choice();
  void UserSetLong(int iIndex, int32_t lValue) override;
  const char* GetValueText(int iIndex, int32_t lMask) override;
  void SetValueTextAt(int iIndex, const char* lpszText, int32_t lMask) override;
};
class EndorserIncStepTagC : public K773xEndorserTagC<EndorserIncStepTagC, "EndorserIncStep"> {
 public:
  using Base::Base;
  SDKChoicePtrC Choice();
  const char* GetChoiceText(int iEntry, int32_t lMask) override;
};
class EndorserPrintRotatedTagC : public K773xEndorserTagC<EndorserPrintRotatedTagC, "EndorserPrintRotated"> {
 public:
  using Base::Base;
  bool IsVisible() override;
  SDKChoicePtrC Choice();
};

// Page detection.
class DetectPageLengthTagC : public K773xTagC<DetectPageLengthTagC, SDKTagLongC, "DetectPageLength"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  SDKLongC GetDisabledValue() override;
  SDKChoicePtrC Choice() { return K773xSwitchChoice(); }
};
class DetectPageSizeTagC : public K773xTagC<DetectPageSizeTagC, SDKTagLongC, "DetectPageSize"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  bool IsVisible() override { return IsEnabled(); }
  SDKChoicePtrC Choice() { return K773xSwitchChoice(); }
};

// Binarisation and image enhancement, one value per scan window.
class RQMSelectionTagC : public K773xTagC<RQMSelectionTagC, SDKTagLongC, "RQMSelection"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  SDKChoicePtrC Choice();
  const char* GetChoiceText(int iEntry, int32_t lMask) override;
  // Automatic brightness follows: on with a binarisation method, off without one.
  void UserSetLong(int iIndex, int32_t lValue) override;
};
class WhiteFollowTagC : public K773xTagC<WhiteFollowTagC, SDKTagLongC, "WhiteFollow"> {
 public:
  using Base::Base;
  SDKChoicePtrC Choice();
  const char* GetChoiceText(int iEntry, int32_t lMask) override;
};
class GammaTagC : public K773xTagC<GammaTagC, SDKTagLongC, "Gamma"> {
 public:
  using Base::Base;
  SDKChoicePtrC Choice();
  const char* GetChoiceText(int iEntry, int32_t lMask) override;
};
class GammaDownloadSupportedTagC
    : public K773xTagC<GammaDownloadSupportedTagC, SDKTagLongC, "GammaDownloadSupported"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  SDKChoicePtrC Choice();
};
class ReverseImageFormatTagC : public K773xTagC<ReverseImageFormatTagC, SDKTagLongC, "ReverseImageFormat"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  SDKChoicePtrC Choice() { return K773xSwitchChoice(); }
};
class MirrorImageTagC : public K773xTagC<MirrorImageTagC, SDKTagLongC, "MirrorImage"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  bool IsVisible() override;
  SDKChoicePtrC Choice() { return K773xSwitchChoice(); }
};
class OutlineTagC : public K773xTagC<OutlineTagC, SDKTagLongC, "Outline"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  SDKChoicePtrC Choice();
};
class EmphasisTagC : public K773xTagC<EmphasisTagC, SDKTagLongC, "Emphasis"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  SDKChoicePtrC Choice();
  const char* GetChoiceText(int iEntry, int32_t lMask) override;
};
class MixedScanTagC : public K773xTagC<MixedScanTagC, SDKTagLongC, "MixedScan"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  SDKChoicePtrC Choice();
};
class MixedScanTypeTagC : public K773xTagC<MixedScanTypeTagC, SDKTagLongC, "MixedScanType"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  bool IsVisible() override;
  SDKChoicePtrC Choice();
};
class RQMVarianceTagC : public K773xTagC<RQMVarianceTagC, SDKTagLongC, "RQMVariance"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  SDKChoicePtrC Choice();
  const char* GetChoiceText(int iEntry, int32_t lMask) override;
};
class ThresholdTrackingTagC : public K773xTagC<ThresholdTrackingTagC, SDKTagLongC, "ThresholdTracking"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  SDKChoicePtrC Choice();
  const char* GetChoiceText(int iEntry, int32_t lMask) override;
};
class RQMGradationTagC : public K773xTagC<RQMGradationTagC, SDKTagLongC, "RQMGradation"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  bool IsVisible() override;
  SDKChoicePtrC Choice();
  const char* GetChoiceText(int iEntry, int32_t lMask) override;
};
class RQMSmoothingTagC : public K773xTagC<RQMSmoothingTagC, SDKTagLongC, "RQMSmoothing"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  bool IsVisible() override;
  SDKChoicePtrC Choice();
};
class RQMFilterTagC : public K773xTagC<RQMFilterTagC, SDKTagLongC, "RQMFilter"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  SDKLongC GetDisabledValue() override { return 1; }
  SDKChoicePtrC Choice();
};
// Noise removal: bit 0x20 off, bits 0x02 to 0x10 the cell size 2x2 to 5x5.
class PixelPatchTagC : public K773xTagC<PixelPatchTagC, SDKTagLongC, "PixelPatch"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  SDKLongC GetDisabledValue() override { return 32; }
  SDKChoicePtrC Choice();
};
// The cell size of PixelPatch as 2 to 5. Its own store is never read, and its default leaves
// PixelPatch's own default alone.
class PixelPatchRadioTagC : public K773xTagC<PixelPatchRadioTagC, SDKTagLongC, "PixelPatchRadio"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  SDKChoicePtrC Choice();
  int32_t UserGetLong(int iIndex) override;
  void UserSetLong(int iIndex, int32_t lValue) override;
  void SetDefault() override {}
};

// Presets and firmware.
// The firmware text the scanner reported at start; hidden while there is none.
class ScannerFirmwareTagC : public K773xTagC<ScannerFirmwareTagC, SDKTagAsciiC, "ScannerFirmware"> {
 public:
  using Base::Base;
  bool IsVisible() override;
  SDKChoicePtrC Choice();
  const char* UserGetAscii() override;
};
// Five presets of the black-and-white settings and "Custom Settings": a write applies a preset,
// a read names the preset the settings match.
class ScanRecipeTagC : public K773xTagC<ScanRecipeTagC, SDKTagLongC, "ScanRecipe"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  SDKChoicePtrC Choice();
  const char* GetChoiceText(int iEntry, int32_t lMask) override;
  int32_t UserGetLong(int iIndex) override;
  void UserSetLong(int iIndex, int32_t lValue) override;
};
