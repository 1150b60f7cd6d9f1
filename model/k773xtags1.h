// The first group of the K773x tags: online service and reminder, deskew, JPEG, colour
// compensation, overscan and timers, dropout, blank-page and double-feed detection, backing,
// cropping and the gamma and dither data. Their constant choices and buddy controls are the rows
// below; what they compute (availability, computed choices, texts, views of other tags, the
// timers' sends) is in model/k773xtags1.cpp.
#pragma once

#include "tags/sdktagkit.h"
#include "model/k773xfixed.h"

namespace k773xfix {

// clang-format off
inline constexpr K773xFixedC kGroup1[] = {
    One("ISPOPUPENABLED", 1),
    List("DontShowAgain", {0, 1}, 0),
    One("Velmora", 1),
    List("Deskew", {0, 1}, 0),
    List("DeskewFillColor", {0, 1, 2, 3}, 0),
    List("DeskewDarkenSides", {0, 1}, 0),
    List("DeskewDarkenTopAndBottom", {0, 1}, 0),
    List("IsColorScanner", {0, 1}, 0),
    One("HuffmanSelection", 0),
    Range("JpegCustom", 0, 255, 0, 128),
    One("JpegCustomLength", 128),
    List("EnableColorComp", {0, 1}, 0),
    List("EnableCameraBrightness", {0, 1}, 0),
    Range("RedBrightness", 0, 100, 50),
    Range("GreenBrightness", 0, 100, 50),
    Range("BlueBrightness", 0, 100, 50),
    One("Overscan", 768),  // 1/1200 inch
    List("OverscanEnable", {0, 1}, 0),
    List("SleepTimerEnable", {0, 1}, 0),
    Buddy(Range("SleepTimer", 0, 254, 0), 1073),  // minutes
    Buddy(Range("LampTimer", 0, 255, 0), 1072),   // seconds
    Buddy(Computed("ColorDropout"), 1077),
    Fractions("ADBlankBlack", 2, 32, 1, 1000, 2),
    List("ADBlankBlackEnable", {0, 1}, 0),
    Buddy(Fractions("ADBlankWhite", 2, 32, 1, 1000, 2), 1076),
    List("ADBlankWhiteEnable", {0, 1}, 0),
    Buddy(Any("ADBlankWhiteStr", 0), 1074),
    Buddy(Any("ADBlankBlackStr", 0), 1075),
    Range("DFDetectPaperLength", -1, 2, 0),
    List("DFDetectThicknessEnable", {0, 1}, 1),
    List("DFDetectLengthEnable", {0, 1}, 1),
    List("DFDetectNoStop", {0, 1}, 0),
    List("DFDetectEnable", {0, 1}, 0),
    List("DetectSkew", {0, 1}, 0),
    Buddy(Computed("Backing"), 1070),
    List("Cropping", {0, 1}, 0),
    Range("GammaData", 0, 255, 0, 256),
    List("BgFgEnhance", {0, 1}, 0),
    List("BgRemoval", {0, 1}, 0),
    Range("DitherData", 0, 255, 0, 1024),
};
// clang-format on

}  // namespace k773xfix

template <class Derived, class Root, K773xTagNameC kName>
using K773xTag1C = K773xFixedTagC<k773xfix::kGroup1, Derived, Root, kName>;

// Whether the lamp intensities can be set: model code -1 with the camera brightness on.
bool K773xLampsSettable(K773xDriverC& driver);

// A text tag whose display text is one caption, localised, whatever it holds.
template <class Derived, K773xTagNameC kName, K773xTagNameC kCaption>
class K773xCaptionTagC : public K773xTag1C<Derived, SDKTagAsciiC, kName> {
 public:
  using K773xTag1C<Derived, SDKTagAsciiC, kName>::K773xTag1C;
  const char* GetValueText(int, int32_t) override { return SDKLocalText(this->GetDriver(), kCaption.sz); }
};

#define K773X_CAPTION_TAG(Name, Caption)                                      \
  class Name##TagC : public K773xCaptionTagC<Name##TagC, #Name, Caption> { \
   public:                                                                 \
    using K773xCaptionTagC::K773xCaptionTagC;                              \
  }

// Online service and reminder.
K773X_CAPTION_TAG(RegisterNow, "Register Online Now!");
K773X_CAPTION_TAG(KOLT, "Sales and Support on the Web");
K773X_CAPTION_TAG(ONLINE, "On-line Registration");
K773X_CAPTION_TAG(SCANNERINFO, "Scanner Information");
K773X_CAPTION_TAG(SOFTWAREUPDATES, "Software Updates");
K773X_CAPTION_TAG(CERTIFIEDSERVICE, "Certified Service");
K773X_CAPTION_TAG(ACCESSORIES, "Accessories");
// The online-services button and the reminder exist only while the reminder is switched on.
class ISPOPUPENABLEDTagC : public K773xTag1C<ISPOPUPENABLEDTagC, SDKTagLongC, "ISPOPUPENABLED"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  bool IsVisible() override { return IsEnabled(); }
};
// The reminder's "do not show again" box: hidden during the reminder's first showing.
class DontShowAgainTagC : public K773xTag1C<DontShowAgainTagC, SDKTagLongC, "DontShowAgain"> {
 public:
  using Base::Base;
  bool IsVisible() override;
};
// The logo's bitmap number.
class VelmoraTagC : public K773xTag1C<VelmoraTagC, SDKTagLongC, "Velmora"> {
 public:
  using Base::Base;
};
K773X_CAPTION_TAG(CareDesk, "For details, visit the imaging service page on the Web.");

// Deskew and colour capability.
class DeskewTagC : public K773xTag1C<DeskewTagC, SDKTagLongC, "Deskew"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  // On while cropping is on and deskew is not offered.
  SDKLongC GetDisabledValue() override;
  // Deskew and overscan exclude each other: turning deskew on turns overscan off.
  void UserSetLong(int iIndex, int32_t lValue) override;
};
// Black fill of a deskewed image's edges: 0 none, 1 all, 2 top and bottom, 3 the sides.
class DeskewFillColorTagC : public K773xTag1C<DeskewFillColorTagC, SDKTagLongC, "DeskewFillColor"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
};
// The two halves of DeskewFillColor as switches. Never available: they act only while the
// driver sets tags in bulk.
class DeskewDarkenSidesTagC : public K773xTag1C<DeskewDarkenSidesTagC, SDKTagLongC, "DeskewDarkenSides"> {
 public:
  using Base::Base;
  bool IsEnabled() override { return false; }
  int32_t UserGetLong(int iIndex) override;
  void UserSetLong(int iIndex, int32_t lValue) override;
};
class DeskewDarkenTopAndBottomTagC : public K773xTag1C<DeskewDarkenTopAndBottomTagC, SDKTagLongC, "DeskewDarkenTopAndBottom"> {
 public:
  using Base::Base;
  bool IsEnabled() override { return false; }
  int32_t UserGetLong(int iIndex) override;
  void UserSetLong(int iIndex, int32_t lValue) override;
};
class IsColorScannerTagC : public K773xTag1C<IsColorScannerTagC, SDKTagLongC, "IsColorScanner"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  bool IsVisible() override { return IsEnabled(); }
};

// JPEG compression.
class HuffmanSelectionTagC : public K773xTag1C<HuffmanSelectionTagC, SDKTagLongC, "HuffmanSelection"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
};
class EnableHuffmanDownloadTagC : public K773xTag1C<EnableHuffmanDownloadTagC, SDKTagLongC, "EnableHuffmanDownload"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
};
// The JPEG quality: 0 the custom table, 1 to 7 the scanner's own.
class QTableSelectionTagC : public K773xTag1C<QTableSelectionTagC, SDKTagLongC, "QTableSelection"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  SDKLongC GetDisabledValue() override { return 1; }
  SDKChoicePtrC Choice();
  const char* GetChoiceText(int iEntry, int32_t lMask) override;
};
// The custom quantisation table.
class JpegCustomTagC : public K773xTag1C<JpegCustomTagC, SDKTagLongC, "JpegCustom"> {
 public:
  using Base::Base;
};
class JpegCustomLengthTagC : public K773xTag1C<JpegCustomLengthTagC, SDKTagLongC, "JpegCustomLength"> {
 public:
  using Base::Base;
};
class EnableQualityDownloadTagC : public K773xTag1C<EnableQualityDownloadTagC, SDKTagLongC, "EnableQualityDownload"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
};

// Colour compensation and camera brightness.
class EnableColorCompTagC : public K773xTag1C<EnableColorCompTagC, SDKTagLongC, "EnableColorComp"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
};
// Whether the lamp intensities apply: a custom dropout colour on a one-sample image.
class EnableCameraBrightnessTagC : public K773xTag1C<EnableCameraBrightnessTagC, SDKTagLongC, "EnableCameraBrightness"> {
 public:
  using Base::Base;
  bool IsReadOnly() override { return false; }
  int32_t UserGetLong(int iIndex) override;
};
// A lamp intensity per window, for the custom dropout colour.
template <class Derived, K773xTagNameC kName>
class K773xLampTagC : public K773xTag1C<Derived, SDKTagLongC, kName> {
 public:
  using K773xTag1C<Derived, SDKTagLongC, kName>::K773xTag1C;
  bool IsEnabled() override { return K773xLampsSettable(this->Driver()); }
};
class RedBrightnessTagC : public K773xLampTagC<RedBrightnessTagC, "RedBrightness"> {
 public:
  using K773xLampTagC::K773xLampTagC;
};
class GreenBrightnessTagC : public K773xLampTagC<GreenBrightnessTagC, "GreenBrightness"> {
 public:
  using K773xLampTagC::K773xLampTagC;
};
class BlueBrightnessTagC : public K773xLampTagC<BlueBrightnessTagC, "BlueBrightness"> {
 public:
  using K773xLampTagC::K773xLampTagC;
};

// Overscan and timers.
class OverscanTagC : public K773xTag1C<OverscanTagC, SDKTagLongC, "Overscan"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
};
class OverscanEnableTagC : public K773xTag1C<OverscanEnableTagC, SDKTagLongC, "OverscanEnable"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  // Turning overscan on turns deskew off; either way the scan area goes back to its default.
  void UserSetLong(int iIndex, int32_t lValue) override;
};
// Inside a settings dialog the timers go to the scanner as soon as they are set.
class SleepTimerEnableTagC : public K773xTag1C<SleepTimerEnableTagC, SDKTagLongC, "SleepTimerEnable"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  void UserSetLong(int iIndex, int32_t lValue) override;
};
class SleepTimerTagC : public K773xTag1C<SleepTimerTagC, SDKTagLongC, "SleepTimer"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  void UserSetLong(int iIndex, int32_t lValue) override;
};
class LampTimerTagC : public K773xTag1C<LampTimerTagC, SDKTagLongC, "LampTimer"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  void UserSetLong(int iIndex, int32_t lValue) override;
};

// Dropout, blank page and double feed.
// The colour dropped out: 0 none, 1 red, 2 green, 3 blue, 4 custom.
class ColorDropoutTagC : public K773xTag1C<ColorDropoutTagC, SDKTagLongC, "ColorDropout"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  SDKChoicePtrC Choice();
};
// The pixel ratios of the blank-page tests.
class ADBlankBlackTagC : public K773xTag1C<ADBlankBlackTagC, SDKTagRatC, "ADBlankBlack"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
};
class ADBlankBlackEnableTagC : public K773xTag1C<ADBlankBlackEnableTagC, SDKTagLongC, "ADBlankBlackEnable"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
};
class ADBlankWhiteTagC : public K773xTag1C<ADBlankWhiteTagC, SDKTagRatC, "ADBlankWhite"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
};
class ADBlankWhiteEnableTagC : public K773xTag1C<ADBlankWhiteEnableTagC, SDKTagLongC, "ADBlankWhiteEnable"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
};
// The ratios as percentages with one decimal ("0.2%").
class ADBlankWhiteStrTagC : public K773xTag1C<ADBlankWhiteStrTagC, SDKTagLongC, "ADBlankWhiteStr"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  const char* GetValueText(int iIndex, int32_t lMask) override;
};
class ADBlankBlackStrTagC : public K773xTag1C<ADBlankBlackStrTagC, SDKTagLongC, "ADBlankBlackStr"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  const char* GetValueText(int iIndex, int32_t lMask) override;
};
// The length tolerance: -1 the operator panel's, 0 to 2 the driver's.
class DFDetectPaperLengthTagC : public K773xTag1C<DFDetectPaperLengthTagC, SDKTagLongC, "DFDetectPaperLength"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  const char* GetChoiceText(int iEntry, int32_t lMask) override;
};
class DFDetectThicknessEnableTagC : public K773xTag1C<DFDetectThicknessEnableTagC, SDKTagLongC, "DFDetectThicknessEnable"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
};
class DFDetectLengthEnableTagC : public K773xTag1C<DFDetectLengthEnableTagC, SDKTagLongC, "DFDetectLengthEnable"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
};
class DFDetectNoStopTagC : public K773xTag1C<DFDetectNoStopTagC, SDKTagLongC, "DFDetectNoStop"> {
 public:
  using Base::Base;
  bool IsEnabled() override { return false; }
};
class DFDetectEnableTagC : public K773xTag1C<DFDetectEnableTagC, SDKTagLongC, "DFDetectEnable"> {
 public:
  using Base::Base;
};
class DetectSkewTagC : public K773xTag1C<DetectSkewTagC, SDKTagLongC, "DetectSkew"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
};

// Backing, cropping, gamma and dither data.
// The backing behind the paper: 0 white, 3 black.
class BackingTagC : public K773xTag1C<BackingTagC, SDKTagLongC, "Backing"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  SDKChoicePtrC Choice();
};
class CroppingTagC : public K773xTag1C<CroppingTagC, SDKTagLongC, "Cropping"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  bool IsVisible() override;
};
// The background switches of the image-processing settings: views of Emphasis.
class BgFgEnhanceTagC : public K773xTag1C<BgFgEnhanceTagC, SDKTagLongC, "BgFgEnhance"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  bool IsVisible() override;
  int32_t UserGetLong(int iIndex) override;
  void UserSetLong(int iIndex, int32_t lValue) override;
};
class BgRemovalTagC : public K773xTag1C<BgRemovalTagC, SDKTagLongC, "BgRemoval"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  int32_t UserGetLong(int iIndex) override;
  void UserSetLong(int iIndex, int32_t lValue) override;
};
class GammaDataLengthTagC : public K773xTag1C<GammaDataLengthTagC, SDKTagLongC, "GammaDataLength"> {
 public:
  using Base::Base;
  SDKChoicePtrC Choice();
};
// A non-zero entry marks the user gamma table as loaded.
class GammaDataTagC : public K773xTag1C<GammaDataTagC, SDKTagLongC, "GammaData"> {
 public:
  using Base::Base;
  void UserSetLong(int iIndex, int32_t lValue) override;
};
class DitherDataWidthTagC : public K773xTag1C<DitherDataWidthTagC, SDKTagLongC, "DitherDataWidth"> {
 public:
  using Base::Base;
  SDKChoicePtrC Choice();
};
class DitherDataLengthTagC : public K773xTag1C<DitherDataLengthTagC, SDKTagLongC, "DitherDataLength"> {
 public:
  using Base::Base;
  SDKChoicePtrC Choice();
};
class DitherDataTagC : public K773xTag1C<DitherDataTagC, SDKTagLongC, "DitherData"> {
 public:
  using Base::Base;
};

#undef K773X_CAPTION_TAG
