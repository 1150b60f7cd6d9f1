// The rules of the third group of the K773x tags: which can be set when, what they offer and
// read while they cannot, their texts, and the views and presets that write other tags.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>

#include "core/sdkhelp.h"
#include "core/sdkloc.h"
#include "model/k773xdrv.h"
#include "platform/locsvc.h"
#include "platform/qoxdefs.h"

namespace {

constexpr int32_t kModel = 150;     // the K7739D's model code
constexpr int32_t kNoModel = -1;    // no model configured yet
constexpr int32_t kPatchOff = 0x20;  // PixelPatch: noise removal off
constexpr int32_t kPatchCells = 0x1E;  // PixelPatch: the cell sizes 2x2 to 5x5

SDKChoicePtrC List(std::initializer_list<SDKLongC> values, int32_t lDefault) {
  return SDKMakeChoice<SDKChoiceListLongC>(static_cast<int>(values.size()), values.begin(), lDefault);
}
SDKChoicePtrC One(int32_t lValue) { return SDKMakeChoice<SDKChoiceOneLongC>(lValue); }
// Whole numbers from lMin to lMax, in steps of 1.
SDKChoicePtrC Range(int32_t lMin, int32_t lMax, int32_t lDefault) {
  return SDKMakeChoice<SDKChoiceRangeC>(SDKRatC(lMin), SDKRatC(lMax), SDKRatC(1), SDKRatC(lDefault), 1);
}

// The text the user sees for an English text, in one of the rotating temporary buffers.
const char* Localised(K773xDriverC& d, const char* lpszEnglish) {
  SDKLocScopeC scope(&d);
  return SafeStrCopy(GetTempString(), plat::LocText(lpszEnglish).c_str(), SDK_TEMP_STRING_SIZE);
}

struct ValueTextC {
  int32_t lValue;
  const char* lpszText;
};

// The localised text of the tag's choice value at the entry: the table's text for that value,
// else lpszOther (null: the value has no text).
const char* ValueText(K773xDriverC& d, SDKTagBaseC& tag, int iEntry, std::span<const ValueTextC> table,
                      const char* lpszOther) {
  int32_t v = tag.RequireChoice()->GetLong(iEntry);
  const char* text = lpszOther;
  for (const ValueTextC& t : table)
    if (t.lValue == v) text = t.lpszText;
  return text ? Localised(d, text) : nullptr;
}

bool IsMinus1(K773xDriverC& d) { return d.m_iModelCode == kNoModel; }
bool Is150(K773xDriverC& d) { return d.m_iModelCode == kModel; }
// The image option, or a model other than the K7739D (whose rules do not ask for it).
bool OptionOrOtherModel(K773xDriverC& d) { return !Is150(d) || d.m_bHasImageOption; }
bool IsBitonal(K773xDriverC& d) { return d.IsModeClass(0); }
bool IsColour(K773xDriverC& d) { return d.IsModeClass(2); }
bool NoDither(K773xDriverC& d) { return std::strcmp(d.Dither.GetAscii(), "None") == 0; }
int32_t Selection(K773xDriverC& d) { return d.RQMSelection.GetLong(0); }
// The normal method's settings, on a model that has them.
bool NormalMethodSettable(K773xDriverC& d) { return !IsMinus1(d) && d.m_bHasImageOption && Selection(d) == 2; }

// A decimal text as a long: blanks, a sign and digits; saturated at the 32-bit limits.
int32_t DecimalValue(const char* lpszText) {
  long long v = std::strtoll(lpszText ? lpszText : "", nullptr, 10);
  constexpr long long lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(v < lo ? lo : v > hi ? hi : v);
}

}  // namespace

bool K773xFiltersAvailable(K773xDriverC& driver) { return driver.IsFilterAvailable(); }
bool K773xBarcodesAvailable(K773xDriverC& driver) { return driver.IsBarcodeAvailable(); }
SDKChoicePtrC K773xSwitchChoice() { return List({0, 1}, 0); }

// Barcodes, software features and job separation ----------------------------------------------

SDKChoicePtrC BarAutoReadFrontTagC::Choice() { return List({1}, 1); }
SDKChoicePtrC BarAutoReadBackTagC::Choice() { return List({1}, 1); }

SDKChoicePtrC DetectJobSepTagC::Choice() { return List({0, 1, 3, 5, 6}, 0); }

// Endorser ---------------------------------------------------------------------------------------

const char* EndorserStringTagTagC::UserGetAscii() {
  K773xDriverC& d = Driver();
  return d.EndorserStringEnable.GetLong(0) == 0 ? "" : d.EndorserString.GetAscii();
}

// The string accepts a text only while printing is on: printing goes on first and off last.
void EndorserStringTagTagC::UserSetAscii(const char* lpszValue) {
  K773xDriverC& d = Driver();
  const std::string text = lpszValue ? lpszValue : "";
  if (!text.empty()) {
    d.EndorserStringEnable.SetTagLong(1);
    d.EndorserString.SetAscii(text.c_str());
  } else {
    d.EndorserString.SetAscii("");
    d.EndorserStringEnable.SetTagLong(0);
  }
}

const char* EndorserStringTagTagC::GetValueText(int iIndex, int32_t lMask) {
  K773xDriverC& d = Driver();
  return d.EndorserStringEnable.GetLong(0) == 0 ? "" : d.EndorserString.GetValueText(iIndex, lMask);
}

bool EndorserStringEnableTagC::IsEnabled() { return Driver().m_bHasEndorser; }

bool EndorserStringTagC::IsEnabled() { return Driver().EndorserStringEnable.GetLong(0) != 0; }

SDKChoicePtrC EndorserStringTagC::Choice() { return SDKMakeChoice<SDKChoiceAnyAsciiC>(this, "%", 1); }

// Outside the settings dialogs always; in them only while printing is on.
bool K773xEndorserActive(K773xDriverC& d) {
  return !d.InSettingsDialog() || d.EndorserStringEnable.GetLong(0) != 0;
}

SDKChoicePtrC EndorserYOffsetTagC::Choice() {
  K773xDriverC& d = Driver();
  if (Is150(d)) return Range(5, 430, 5);
  // The page's whole inches in millimetres, less the 70 the line needs; never below the
  // minimum, which a page shorter than 5 inches would give.
  int32_t width = 0, length = 0;
  d.CurrentPageSize(width, length);
  bool bLengthAlongFeed = (d.ScanOrientation.GetLong(0) & 1) != 0;
  int64_t inches = SDKUnpackInches(bLengthAlongFeed ? length : width).ToLong();
  int64_t max = inches * 254 / 10 - 70;
  return Range(42, static_cast<int32_t>(std::max<int64_t>(max, 42)), 42);
}

SDKChoicePtrC EndorserTypeTagC::Choice() {
  if (Driver().m_iEndorserKind == 24) return List({1, 32}, 1);
  return One(1);
}

void EndorserTypeTagC::UserSetLong(int iIndex, int32_t lValue) {
  K773xDriverC& d = Driver();
  if (IsMinus1(d)) d.m_iEndorserMaxChars = lValue == 32 ? 43 : 40;
  SDKTagLongC::SetLong(iIndex, lValue);
}

bool EndorserMaxValueTagC::IsEnabled() { return Driver().EndorserStringEnable.GetLong(0) != 0; }

SDKChoicePtrC EndorserMaxValueTagC::Choice() { return SDKMakeChoice<SDKChoiceAnyLongC>(this, 0, 1); }

int32_t EndorserMaxValueTagC::UserGetLong(int) { return MaxValue(); }

int32_t EndorserMaxValueTagC::MaxValue() {
  K773xDriverC& d = Driver();
  if (d.EndorserType.GetLong(0) == 32) return 0xFFFFFF;
  return d.m_iEndorserKind == 24 ? 99999 : 65535;
}

// The counter's bounds follow the counter type even while printing is off, when the maximum's
// own tag reads 0: a start set before printing is turned on is kept.
SDKChoicePtrC EndorserIncStartTagC::Choice() { return Range(0, Driver().EndorserMaxValue.MaxValue(), 0); }

void EndorserIncStartTagC::UserSetLong(int iIndex, int32_t lValue) {
  int64_t span = int64_t{Driver().EndorserMaxValue.MaxValue()} + 1;
  int64_t v = lValue % span;
  if (v < 0) v += span;
  SDKTagLongC::SetLong(iIndex, static_cast<int32_t>(v));
}

const char* EndorserIncStartTagC::GetValueText(int iIndex, int32_t lMask) {
  if (lMask != 0) return SDKTagLongC::GetValueText(iIndex, lMask);
  thread_local char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(GetLong(iIndex)));
  return text;
}

void EndorserIncStartTagC::SetValueTextAt(int iIndex, const char* lpszText, int32_t lMask) {
  if (lMask != 0) {
    SDKTagLongC::SetValueTextAt(iIndex, lpszText, lMask);
    return;
  }
  SetLong(iIndex, DecimalValue(lpszText));
}

SDKChoicePtrC EndorserIncStepTagC::Choice() { return List({-2, -1, 0, 1, 2}, 1); }

const char* EndorserIncStepTagC::GetChoiceText(int iEntry, int32_t lMask) {
  if (lMask != 0) return SDKTagLongC::GetChoiceText(iEntry, lMask);
  static constexpr ValueTextC kTexts[] = {
      {-2, "Decrease by 2"}, {-1, "Decrease by 1"}, {0, "Do not change"}, {1, "Increase by 1"}, {2, "Increase by 2"},
  };
  return ValueText(Driver(), *this, iEntry, kTexts, nullptr);
}

bool EndorserPrintRotatedTagC::IsVisible() { return IsMinus1(Driver()); }

SDKChoicePtrC EndorserPrintRotatedTagC::Choice() { return List({1, 3}, 1); }

// Page detection ---------------------------------------------------------------------------------

bool DetectPageLengthTagC::IsEnabled() {
  K773xDriverC& d = Driver();
  if (IsMinus1(d)) return d.Cropping.GetLong(0) == 0;
  return d.m_bPageLengthDetect;
}

// With no model, automatic cropping detects the length itself where the scanner can.
SDKLongC DetectPageLengthTagC::GetDisabledValue() {
  K773xDriverC& d = Driver();
  return IsMinus1(d) && d.m_bPageLengthDetect && d.Cropping.GetLong(0) != 0 ? 1 : 0;
}

bool DetectPageSizeTagC::IsEnabled() { return !IsMinus1(Driver()); }

// Binarisation -----------------------------------------------------------------------------------

bool RQMSelectionTagC::IsEnabled() {
  K773xDriverC& d = Driver();
  return OptionOrOtherModel(d) && IsBitonal(d);
}

SDKChoicePtrC RQMSelectionTagC::Choice() {
  K773xDriverC& d = Driver();
  bool outline = d.Outline.GetLong(0) != 0;
  if (!Is150(d) && !d.m_bHasImageOption) return IsMinus1(d) && outline ? One(0) : List({0, 3}, 0);
  if (!NoDither(d)) return List({0, 2}, 0);
  return outline ? One(0) : List({0, 3, 2}, 0);
}

const char* RQMSelectionTagC::GetChoiceText(int iEntry, int32_t lMask) {
  if (lMask != 0) return SDKTagLongC::GetChoiceText(iEntry, lMask);
  static constexpr ValueTextC kTexts[] = {{0, "Disable"}, {3, "Simple"}};
  return ValueText(Driver(), *this, iEntry, kTexts, "Normal");
}

// BrightnessAuto sets this tag back when it changes; the tests of the current values end the
// exchange after one pass.
void RQMSelectionTagC::UserSetLong(int iIndex, int32_t lValue) {
  SDKTagLongC::SetLong(iIndex, lValue);
  BrightnessAutoTagC& automatic = Driver().BrightnessAuto;
  int32_t now = automatic.GetLong(0);
  if (lValue != 0 && now != 1)
    automatic.SetTagLong(1);
  else if (lValue == 0 && now == 1)
    automatic.SetTagLong(0);
}

bool RQMVarianceTagC::IsEnabled() {
  K773xDriverC& d = Driver();
  return OptionOrOtherModel(d) && Selection(d) == 3;
}

SDKChoicePtrC RQMVarianceTagC::Choice() {
  if (IsMinus1(Driver())) return List({0, 3, 6}, 3);
  return Range(0, 6, 3);
}

const char* RQMVarianceTagC::GetChoiceText(int iEntry, int32_t lMask) {
  if (lMask != 0) return SDKTagLongC::GetChoiceText(iEntry, lMask);
  static constexpr ValueTextC kCoarse[] = {{0, "Low"}, {3, "Medium"}, {6, "High"}};
  static constexpr ValueTextC kFine[] = {
      {0, "0 (Minimum)"},      {1, "1 (Small)"}, {2, "2 (Fairly Small)"}, {3, "3 (Standard)"},
      {4, "4 (Fairly Large)"}, {5, "5 (Large)"}, {6, "6 (Maximum)"},
  };
  K773xDriverC& d = Driver();
  return IsMinus1(d) ? ValueText(d, *this, iEntry, kCoarse, nullptr) : ValueText(d, *this, iEntry, kFine, nullptr);
}

bool ThresholdTrackingTagC::IsEnabled() {
  K773xDriverC& d = Driver();
  return d.m_bHasImageOption && Selection(d) == 2;
}

SDKChoicePtrC ThresholdTrackingTagC::Choice() {
  if (IsMinus1(Driver())) return List({0, 4, 7}, 7);
  return Range(0, 7, 0);
}

const char* ThresholdTrackingTagC::GetChoiceText(int iEntry, int32_t lMask) {
  if (lMask != 0) return SDKTagLongC::GetChoiceText(iEntry, lMask);
  static constexpr ValueTextC kCoarse[] = {{0, "Low"}, {4, "Medium"}, {7, "High"}};
  static constexpr ValueTextC kFine[] = {
      {0, "0 (Light OCR)"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5 (Dark OCR)"}, {6, "6 (Standard Image)"},
      {7, "7 (Light Image)"},
  };
  K773xDriverC& d = Driver();
  return IsMinus1(d) ? ValueText(d, *this, iEntry, kCoarse, nullptr) : ValueText(d, *this, iEntry, kFine, nullptr);
}

bool RQMGradationTagC::IsEnabled() {
  K773xDriverC& d = Driver();
  return d.m_bHasImageOption && Selection(d) == 2 && !IsMinus1(d);
}

bool RQMGradationTagC::IsVisible() { return !IsMinus1(Driver()); }

SDKChoicePtrC RQMGradationTagC::Choice() { return List({0, 1, 2, 3}, 0); }

const char* RQMGradationTagC::GetChoiceText(int iEntry, int32_t lMask) {
  if (lMask != 0) return SDKTagLongC::GetChoiceText(iEntry, lMask);
  static constexpr ValueTextC kTexts[] = {
      {0, "Character recognition 1"}, {1, "Character recognition 2"}, {2, "Dark image"}, {3, "Even division"},
  };
  return ValueText(Driver(), *this, iEntry, kTexts, nullptr);
}

bool RQMSmoothingTagC::IsEnabled() { return NormalMethodSettable(Driver()); }
bool RQMSmoothingTagC::IsVisible() { return !IsMinus1(Driver()); }
SDKChoicePtrC RQMSmoothingTagC::Choice() { return List({0, 1}, 1); }

bool RQMFilterTagC::IsEnabled() { return NormalMethodSettable(Driver()); }
SDKChoicePtrC RQMFilterTagC::Choice() { return List({0, 1}, 1); }

bool PixelPatchTagC::IsEnabled() {
  K773xDriverC& d = Driver();
  return NormalMethodSettable(d) && d.BgRemoval.GetLong(0) == 0;
}

SDKChoicePtrC PixelPatchTagC::Choice() { return Range(0, 63, IsMinus1(Driver()) ? kPatchOff : 0); }

bool PixelPatchRadioTagC::IsEnabled() {
  K773xDriverC& d = Driver();
  if (!d.m_bHasImageOption || Selection(d) != 2 || (d.PixelPatch.GetLong(0) & kPatchOff) != 0) return false;
  return IsMinus1(d) ? d.RQMSmoothing.GetLong(0) != 0 : d.BgRemoval.GetLong(0) == 0;
}

SDKChoicePtrC PixelPatchRadioTagC::Choice() { return Range(2, 5, 2); }

int32_t PixelPatchRadioTagC::UserGetLong(int) {
  int32_t patch = Driver().PixelPatch.GetLong(0);
  if (patch & 0x04) return 3;
  if (patch & 0x08) return 4;
  if (patch & 0x10) return 5;
  return 2;
}

// Only the four cell sizes are this view's: any other value is refused, PixelPatch unchanged.
void PixelPatchRadioTagC::UserSetLong(int, int32_t lValue) {
  if (lValue < 2 || lValue > 5) SDKRaise(QOX_ERR_PARAM);
  PixelPatchTagC& patch = Driver().PixelPatch;
  patch.SetTagLong((patch.GetLong(0) & ~kPatchCells) | (1 << (lValue - 1)));
}

SDKChoicePtrC WhiteFollowTagC::Choice() {
  K773xDriverC& d = Driver();
  return List({0, 1, 2}, d.m_iImageOptionLevel == 3 && d.m_bHasImageOption ? 2 : 0);
}

const char* WhiteFollowTagC::GetChoiceText(int iEntry, int32_t lMask) {
  if (lMask != 0) return SDKTagLongC::GetChoiceText(iEntry, lMask);
  static constexpr ValueTextC kTexts[] = {{0, "Auto"}, {1, "On"}};
  return ValueText(Driver(), *this, iEntry, kTexts, "Off");
}

// Image enhancement ------------------------------------------------------------------------------

SDKChoicePtrC GammaTagC::Choice() {
  K773xDriverC& d = Driver();
  return Range(0, IsMinus1(d) && !IsColour(d) ? 3 : 4, 0);
}

const char* GammaTagC::GetChoiceText(int iEntry, int32_t lMask) {
  if (lMask != 0) return SDKTagLongC::GetChoiceText(iEntry, lMask);
  K773xDriverC& d = Driver();
  const ValueTextC texts[] = {
      {1, IsColour(d) ? "Linear" : "Normal"}, {2, "Soft"}, {3, "Sharp"}, {4, "User Download"},
  };
  return ValueText(d, *this, iEntry, texts, "Default (normal)");
}

bool GammaDownloadSupportedTagC::IsEnabled() {
  K773xDriverC& d = Driver();
  return !IsMinus1(d) || IsColour(d);
}

SDKChoicePtrC GammaDownloadSupportedTagC::Choice() { return List({0}, 0); }

bool ReverseImageFormatTagC::IsEnabled() {
  K773xDriverC& d = Driver();
  return d.m_bBulkTagUpdate || (IsBitonal(d) && (!d.m_bHasImageOption || Selection(d) != 2));
}

bool MirrorImageTagC::IsEnabled() {
  K773xDriverC& d = Driver();
  return d.m_bHasImageOption && Selection(d) != 2 && IsBitonal(d);
}

bool MirrorImageTagC::IsVisible() {
  K773xDriverC& d = Driver();
  return Is150(d) || IsMinus1(d);
}

bool OutlineTagC::IsEnabled() { return IsBitonal(Driver()); }

SDKChoicePtrC OutlineTagC::Choice() { return NoDither(Driver()) ? List({0, 1}, 0) : One(0); }

bool EmphasisTagC::IsEnabled() {
  K773xDriverC& d = Driver();
  return OptionOrOtherModel(d) && Selection(d) != 2 && IsBitonal(d);
}

SDKChoicePtrC EmphasisTagC::Choice() {
  K773xDriverC& d = Driver();
  if (d.Outline.GetLong(0) != 0) return One(0);
  return IsMinus1(d) ? List({0, 1, 3, 4}, 0) : List({0, 1, 2, 3, 4}, 0);
}

const char* EmphasisTagC::GetChoiceText(int iEntry, int32_t lMask) {
  if (lMask != 0) return SDKTagLongC::GetChoiceText(iEntry, lMask);
  static constexpr ValueTextC kTexts[] = {{0, "None"}, {1, "Low"}, {2, "Medium"}, {3, "High"}, {4, "Smooth"}};
  return ValueText(Driver(), *this, iEntry, kTexts, nullptr);
}

bool MixedScanTagC::IsEnabled() {
  K773xDriverC& d = Driver();
  return OptionOrOtherModel(d) && IsBitonal(d);
}

SDKChoicePtrC MixedScanTagC::Choice() { return Driver().Outline.GetLong(0) != 0 ? One(0) : List({0, 1}, 0); }

bool MixedScanTypeTagC::IsEnabled() { return Driver().MixedScan.GetLong(0) != 0; }
bool MixedScanTypeTagC::IsVisible() { return IsMinus1(Driver()); }
SDKChoicePtrC MixedScanTypeTagC::Choice() { return Driver().m_bHasImageOption ? List({0, 1}, 0) : One(0); }

// Presets and firmware ---------------------------------------------------------------------------

bool ScannerFirmwareTagC::IsVisible() { return Driver().m_szFirmware[0] != '\0'; }

SDKChoicePtrC ScannerFirmwareTagC::Choice() {
  return SDKMakeChoice<SDKChoiceAnyAsciiC>(this, Driver().m_szFirmware, 1);
}

const char* ScannerFirmwareTagC::UserGetAscii() { return Driver().m_szFirmware; }

namespace {

// A tag of the presets' rows.
using TagOfF = SDKTagBaseC& (*)(K773xDriverC&);
#define K773X_TAG_OF(Name) [](K773xDriverC& d) -> SDKTagBaseC& { return d.Name; }

constexpr int32_t kClearPatchOff = std::numeric_limits<int32_t>::min();  // PixelPatch with bit 0x20 cleared

struct AssignC {
  TagOfF pfnTag;  // null ends a row
  int32_t lValue;
};
using PresetC = AssignC[7];

// What a preset writes after the common part, in order: a tag that a later one enables comes first.
constexpr PresetC kPresets[5] = {
    {{K773X_TAG_OF(RQMSelection), 0}, {K773X_TAG_OF(Emphasis), 0}},
    {{K773X_TAG_OF(RQMSelection), 3}, {K773X_TAG_OF(RQMVariance), 3}, {K773X_TAG_OF(Emphasis), 0},
     {K773X_TAG_OF(BgFgEnhance), 1}},
    {{K773X_TAG_OF(RQMSelection), 3}, {K773X_TAG_OF(RQMVariance), 1}, {K773X_TAG_OF(Emphasis), 4},
     {K773X_TAG_OF(BgRemoval), 1}},
    {{K773X_TAG_OF(RQMSelection), 2}, {K773X_TAG_OF(ThresholdTracking), 4}, {K773X_TAG_OF(Emphasis), 0},
     {K773X_TAG_OF(PixelPatch), kClearPatchOff}, {K773X_TAG_OF(PixelPatchRadio), 5}, {K773X_TAG_OF(RQMFilter), 1}},
    {{K773X_TAG_OF(RQMSelection), 3}, {K773X_TAG_OF(RQMVariance), 3}, {K773X_TAG_OF(Emphasis), 0},
     {K773X_TAG_OF(MixedScan), 1}},
};
constexpr PresetC kPresetsNoModel[5] = {
    {{K773X_TAG_OF(RQMSelection), 0}, {K773X_TAG_OF(BgRemoval), 0}, {K773X_TAG_OF(PixelPatch), kPatchOff}},
    {{K773X_TAG_OF(RQMSelection), 3}, {K773X_TAG_OF(RQMVariance), 3}, {K773X_TAG_OF(Emphasis), 1},
     {K773X_TAG_OF(BgRemoval), 0}, {K773X_TAG_OF(PixelPatch), kPatchOff}},
    {{K773X_TAG_OF(RQMSelection), 2}, {K773X_TAG_OF(ThresholdTracking), 4}, {K773X_TAG_OF(BgRemoval), 1},
     {K773X_TAG_OF(PixelPatch), kPatchOff}},
    {{K773X_TAG_OF(RQMSelection), 2}, {K773X_TAG_OF(ThresholdTracking), 4}, {K773X_TAG_OF(Emphasis), 0},
     {K773X_TAG_OF(PixelPatch), kClearPatchOff}, {K773X_TAG_OF(PixelPatchRadio), 5}, {K773X_TAG_OF(BgRemoval), 0}},
    {{K773X_TAG_OF(RQMSelection), 0}, {K773X_TAG_OF(Emphasis), 3}, {K773X_TAG_OF(MixedScan), 1}},
};

// What every preset writes first: black and white, and no outline, mixed scan, mirror or reverse.
constexpr AssignC kCommon[] = {
    {K773X_TAG_OF(SamplesPerPixel), 1}, {K773X_TAG_OF(BitsPerSample), 1}, {K773X_TAG_OF(Outline), 0},
    {K773X_TAG_OF(MixedScan), 0},       {K773X_TAG_OF(MirrorImage), 0},   {K773X_TAG_OF(ReverseImageFormat), 0},
};

// The tests that recognise a preset: a tag's value equal to, or unequal to, a number, or
// PixelPatch's noise removal off or on.
enum class TestE : uint8_t { Eq, Ne, PatchOff, PatchOn };
struct CondC {
  TagOfF pfnTag;  // null ends a rule
  TestE test;
  int32_t lValue;
};
using RuleC = CondC[8];

constexpr RuleC kRules[5] = {
    {{K773X_TAG_OF(RQMSelection), TestE::Eq, 0}, {K773X_TAG_OF(Emphasis), TestE::Eq, 0},
     {K773X_TAG_OF(MixedScan), TestE::Eq, 0}, {K773X_TAG_OF(Outline), TestE::Eq, 0}},
    {{K773X_TAG_OF(RQMSelection), TestE::Eq, 3}, {K773X_TAG_OF(RQMVariance), TestE::Eq, 3},
     {K773X_TAG_OF(Emphasis), TestE::Eq, 0}, {K773X_TAG_OF(MixedScan), TestE::Eq, 0},
     {K773X_TAG_OF(Outline), TestE::Eq, 0}},
    {{K773X_TAG_OF(RQMSelection), TestE::Eq, 3}, {K773X_TAG_OF(RQMVariance), TestE::Eq, 1},
     {K773X_TAG_OF(Emphasis), TestE::Eq, 4}, {K773X_TAG_OF(MixedScan), TestE::Eq, 0},
     {K773X_TAG_OF(Outline), TestE::Eq, 0}},
    {{K773X_TAG_OF(RQMSelection), TestE::Eq, 2}, {K773X_TAG_OF(ThresholdTracking), TestE::Eq, 4},
     {K773X_TAG_OF(MixedScan), TestE::Eq, 0}, {K773X_TAG_OF(RQMFilter), TestE::Eq, 1},
     {K773X_TAG_OF(Outline), TestE::Eq, 0}, {K773X_TAG_OF(PixelPatch), TestE::PatchOn, 0},
     {K773X_TAG_OF(PixelPatchRadio), TestE::Eq, 5}},
    {{K773X_TAG_OF(RQMSelection), TestE::Eq, 3}, {K773X_TAG_OF(RQMVariance), TestE::Eq, 3},
     {K773X_TAG_OF(MixedScan), TestE::Eq, 1}},
};
constexpr RuleC kRulesNoModel[5] = {
    {{K773X_TAG_OF(RQMSelection), TestE::Eq, 0}, {K773X_TAG_OF(MixedScan), TestE::Eq, 0},
     {K773X_TAG_OF(Outline), TestE::Eq, 0}, {K773X_TAG_OF(BgRemoval), TestE::Eq, 0},
     {K773X_TAG_OF(PixelPatch), TestE::PatchOff, 0}},
    {{K773X_TAG_OF(RQMSelection), TestE::Eq, 3}, {K773X_TAG_OF(RQMVariance), TestE::Eq, 3},
     {K773X_TAG_OF(Emphasis), TestE::Eq, 1}, {K773X_TAG_OF(MixedScan), TestE::Eq, 0},
     {K773X_TAG_OF(Outline), TestE::Eq, 0}},
    {{K773X_TAG_OF(RQMSelection), TestE::Eq, 2}, {K773X_TAG_OF(ThresholdTracking), TestE::Eq, 4},
     {K773X_TAG_OF(MixedScan), TestE::Eq, 0}, {K773X_TAG_OF(Outline), TestE::Eq, 0},
     {K773X_TAG_OF(BgRemoval), TestE::Ne, 0}, {K773X_TAG_OF(PixelPatch), TestE::PatchOff, 0}},
    {{K773X_TAG_OF(RQMSelection), TestE::Eq, 2}, {K773X_TAG_OF(ThresholdTracking), TestE::Eq, 4},
     {K773X_TAG_OF(MixedScan), TestE::Eq, 0}, {K773X_TAG_OF(Outline), TestE::Eq, 0},
     {K773X_TAG_OF(PixelPatch), TestE::PatchOn, 0}, {K773X_TAG_OF(BgRemoval), TestE::Eq, 0}},
    {{K773X_TAG_OF(RQMSelection), TestE::Eq, 0}, {K773X_TAG_OF(Emphasis), TestE::Eq, 3},
     {K773X_TAG_OF(MixedScan), TestE::Eq, 1}},
};

// Settings no preset makes: "Custom Settings" whatever the rest matches.
constexpr CondC kCustom[] = {{K773X_TAG_OF(ReverseImageFormat), TestE::Eq, 1}, {K773X_TAG_OF(MirrorImage), TestE::Eq, 1}};
constexpr CondC kCustomNoModel[] = {{K773X_TAG_OF(ReverseImageFormat), TestE::Eq, 1},
                                    {K773X_TAG_OF(MirrorImage), TestE::Eq, 1},
                                    {K773X_TAG_OF(RQMFilter), TestE::Ne, 1}};

#undef K773X_TAG_OF

constexpr int32_t kCustomSettings = 5;

void Assign(K773xDriverC& d, const AssignC& a) {
  SDKTagBaseC& tag = a.pfnTag(d);
  int32_t v = a.lValue == kClearPatchOff ? tag.GetLong(0) & ~kPatchOff : a.lValue;
  tag.SetLongAll(v);
}

bool Holds(K773xDriverC& d, const CondC& c) {
  int32_t v = c.pfnTag(d).GetLong(0);
  switch (c.test) {
    case TestE::Eq:
      return v == c.lValue;
    case TestE::Ne:
      return v != c.lValue;
    case TestE::PatchOff:
      return (v & kPatchOff) != 0;
    case TestE::PatchOn:
      return (v & kPatchOff) == 0;
  }
  return false;
}

bool AllHold(K773xDriverC& d, std::span<const CondC> rule) {
  for (const CondC& c : rule) {
    if (c.pfnTag == nullptr) break;
    if (!Holds(d, c)) return false;
  }
  return true;
}

bool AnyHolds(K773xDriverC& d, std::span<const CondC> conds) {
  for (const CondC& c : conds)
    if (Holds(d, c)) return true;
  return false;
}

}  // namespace

bool ScanRecipeTagC::IsEnabled() {
  K773xDriverC& d = Driver();
  return d.m_bHasImageOption && IsBitonal(d);
}

SDKChoicePtrC ScanRecipeTagC::Choice() {
  if (IsMinus1(Driver())) return List({0, 1, 2, 4, 5}, 0);
  return Range(0, 5, 0);
}

const char* ScanRecipeTagC::GetChoiceText(int iEntry, int32_t lMask) {
  if (lMask != 0) return SDKTagLongC::GetChoiceText(iEntry, lMask);
  static constexpr ValueTextC kTexts[] = {
      {0, "Normal documents (default)"}, {1, "Background/Foreground Enhancement"},
      {2, "NCR forms with background removed"}, {3, "Cleanup noisy documents"},
      {4, "Magazines, Brochures, etc."}, {5, "Custom Settings"},
  };
  return ValueText(Driver(), *this, iEntry, kTexts, nullptr);
}

int32_t ScanRecipeTagC::UserGetLong(int) {
  K773xDriverC& d = Driver();
  bool noModel = IsMinus1(d);
  if (AnyHolds(d, noModel ? std::span<const CondC>(kCustomNoModel) : std::span<const CondC>(kCustom)))
    return kCustomSettings;
  const RuleC* rules = noModel ? kRulesNoModel : kRules;
  for (int32_t preset = 0; preset < kCustomSettings; ++preset)
    if (AllHold(d, rules[preset])) return preset;
  return kCustomSettings;
}

// A preset is applied by a single write; while the driver sets tags in bulk (defaults, saving,
// restoring) the tag only keeps its value, so that a restore does not overwrite the settings
// restored with it.
void ScanRecipeTagC::UserSetLong(int iIndex, int32_t lValue) {
  if (lValue < 0 || lValue > kCustomSettings) SDKRaise(QOX_ERR_PARAM);
  K773xDriverC& d = Driver();
  if (d.m_bBulkTagUpdate) {
    SDKTagLongC::SetLong(iIndex, lValue);
    return;
  }
  if (lValue == kCustomSettings) return;
  for (const AssignC& a : kCommon) Assign(d, a);
  bool noModel = IsMinus1(d);
  if (noModel) d.RQMFilter.SetTagLong(1);
  for (const AssignC& a : (noModel ? kPresetsNoModel : kPresets)[lValue]) {
    if (a.pfnTag == nullptr) break;
    Assign(d, a);
  }
  SDKTagLongC::SetLong(iIndex, lValue);
}
