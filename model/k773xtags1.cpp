// The rules of the first group of the K773x tags: when each can be set, what it reads while it
// cannot, its computed choices and texts, the views of other tags and the timers' sends.
#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "model/k773xdrv.h"

namespace {

constexpr int32_t kModel = 150;   // the K7739D's model code
constexpr int32_t kNoModel = -1;  // no model configured yet
constexpr int32_t kCustomDropout = 4;

bool IsMinus1(const K773xDriverC& d) { return d.m_iModelCode == kNoModel; }
bool Is150(const K773xDriverC& d) { return d.m_iModelCode == kModel; }
bool Is150OrMinus1(const K773xDriverC& d) { return Is150(d) || IsMinus1(d); }
// One sample per pixel without a palette (black and white or grey).
bool IsOneSample(K773xDriverC& d) { return d.IsModeClass(0) || d.IsModeClass(1); }
// The scan includes the back side: duplex, back then front, back only.
bool ScansBackSide(K773xDriverC& d) {
  int32_t t = d.ScanType.GetLong(0);
  return t == 4 || t == 5 || t == 6;
}

SDKChoicePtrC List(std::initializer_list<SDKLongC> values, int32_t lDefault) {
  return SDKMakeChoice<SDKChoiceListLongC>(static_cast<int>(values.size()), values.begin(), lDefault);
}
SDKChoicePtrC Range(int32_t lMin, int32_t lMax, int32_t lDefault) {
  return SDKMakeChoice<SDKChoiceRangeC>(SDKRatC(lMin), SDKRatC(lMax), SDKRatC(1), SDKRatC(lDefault), 1);
}

// The texts of a tag's choice values, looked up by value.
struct ValueTextC {
  int32_t lValue;
  const char* lpszText;
};

// The localised text of the choice value at the entry; lpszOther (null: no text) for a value the
// table lacks.
const char* ChoiceValueText(SDKTagBaseC& tag, int iEntry, std::initializer_list<ValueTextC> table,
                            const char* lpszOther) {
  int32_t v = tag.RequireChoice()->GetLong(iEntry);
  const char* text = lpszOther;
  for (const ValueTextC& t : table)
    if (t.lValue == v) {
      text = t.lpszText;
      break;
    }
  return text ? SDKLocalText(tag.GetDriver(), text) : nullptr;
}

// The background switches' common condition: the image option's simple threshold method,
// without outline or mixed scanning.
bool BackgroundSettable(K773xDriverC& d) {
  return d.m_bHasImageOption && d.RQMSelection.GetLong(0) == 3 && d.Outline.GetLong(0) == 0 &&
         d.MixedScan.GetLong(0) == 0;
}

}  // namespace

SDKChoicePtrC K773xFixedChoice(const K773xFixedC& f, SDKTagBaseC* pTag) {
  switch (f.kind) {
    case K773xChoiceKindE::List: {
      SDKLongC values[K773xFixedC::kMaxValues];
      std::copy_n(f.values, f.nValues, values);
      return SDKMakeChoice<SDKChoiceListLongC>(int{f.nValues}, static_cast<const SDKLongC*>(values), SDKLongC(f.lDefault));
    }
    case K773xChoiceKindE::Range: {
      // The bounds reduced, as the values stored from them are.
      auto over = [&](int32_t n) { return SDKRatC().Set(n, f.lDen); };
      return SDKMakeChoice<SDKChoiceRangeC>(over(f.lMin), over(f.lMax), over(f.lStep), over(f.lDefault), f.nLength);
    }
    case K773xChoiceKindE::Any:
      return SDKMakeChoice<SDKChoiceAnyLongC>(pTag, f.lDefault, 1);
    default:
      return SDKChoicePtrC();
  }
}

// Online service and reminder -------------------------------------------------------------------

// Without a reminder object (before the start, or a start that made none) there is no reminder.
bool ISPOPUPENABLEDTagC::IsEnabled() {
  const K773xDriverC& d = Driver();
  return d.m_pPopup && d.m_pPopup->PopupIsEnabled();
}

bool DontShowAgainTagC::IsVisible() {
  const K773xDriverC& d = Driver();
  return !d.m_pPopup || !d.m_pPopup->PopupIsTriggered();
}

// Deskew and colour capability -------------------------------------------------------------------

bool DeskewTagC::IsEnabled() {
  K773xDriverC& d = Driver();
  if (!d.m_bDeskewEnable) return false;
  if (!IsMinus1(d)) return true;
  if (d.Cropping.GetLong(0) != 0) return false;
  return d.m_bCSA || !ScansBackSide(d);
}

SDKLongC DeskewTagC::GetDisabledValue() { return Driver().Cropping.GetLong(0) != 0 ? 1 : 0; }

void DeskewTagC::UserSetLong(int iIndex, int32_t lValue) {
  K773xDriverC& d = Driver();
  if (lValue == 1 && d.OverscanEnable.GetLong(0) != 0) d.OverscanEnable.SetLong(iIndex, 0);
  SDKTagLongC::SetLong(iIndex, lValue);
}

bool DeskewFillColorTagC::IsEnabled() { return Driver().Deskew.GetLong(0) != 0; }

int32_t DeskewDarkenSidesTagC::UserGetLong(int) { return (Driver().DeskewFillColor.GetLong(0) & 1) != 0 ? 1 : 0; }

void DeskewDarkenSidesTagC::UserSetLong(int, int32_t lValue) {
  K773xDriverC& d = Driver();
  int32_t f = d.DeskewFillColor.GetLong(0);
  int64_t fill = f == 1 || f == 2 ? 2 - int64_t{lValue} : 3 * int64_t{lValue};
  d.DeskewFillColor.SetLongAll(static_cast<int32_t>(fill));
}

int32_t DeskewDarkenTopAndBottomTagC::UserGetLong(int) {
  return Driver().DeskewFillColor.GetLong(0) % 3 != 0 ? 1 : 0;
}

void DeskewDarkenTopAndBottomTagC::UserSetLong(int, int32_t lValue) {
  K773xDriverC& d = Driver();
  int32_t f = d.DeskewFillColor.GetLong(0);
  int64_t fill = (f & 1) != 0 ? 3 - 2 * int64_t{lValue} : 2 * int64_t{lValue};
  d.DeskewFillColor.SetLongAll(static_cast<int32_t>(fill));
}

bool IsColorScannerTagC::IsEnabled() { return IsMinus1(Driver()); }

// JPEG compression -------------------------------------------------------------------------------

bool HuffmanSelectionTagC::IsEnabled() { return Driver().m_bHasJpeg && !IsMinus1(Driver()); }

bool EnableHuffmanDownloadTagC::IsEnabled() { return Driver().HuffmanSelection.GetLong(0) == 1; }

bool QTableSelectionTagC::IsEnabled() { return Driver().m_bHasJpeg; }

// The custom table is offered unless the scanner without the CSA option is not yet identified.
SDKChoicePtrC QTableSelectionTagC::Choice() {
  const K773xDriverC& d = Driver();
  return Range(IsMinus1(d) && !d.m_bCSA ? 1 : 0, 7, 4);
}

const char* QTableSelectionTagC::GetChoiceText(int iEntry, int32_t lMask) {
  if (lMask != 0) return SDKTagLongC::GetChoiceText(iEntry, lMask);
  static constexpr const char* kMedium = "Medium Compression, Medium Image Quality";
  return ChoiceValueText(*this, iEntry,
                         {
                             {0, "Download Custom Quality Table"},
                             {1, "Extremely High Compression, Low Image Quality"},
                             {2, "Very High Compression, Low Image Quality"},
                             {3, "High Compression, Low Image Quality"},
                             {4, kMedium},
                             {5, "Low Compression, High Image Quality"},
                             {6, "Very Low Compression, High Image Quality"},
                             {7, "Extremely Low Compression, High Image Quality"},
                         },
                         kMedium);
}

bool EnableQualityDownloadTagC::IsEnabled() { return Driver().QTableSelection.GetLong(0) == 0; }

// Colour compensation and camera brightness --------------------------------------------------------

bool EnableColorCompTagC::IsEnabled() { return IsMinus1(Driver()) && Driver().m_bHasJpeg; }

int32_t EnableCameraBrightnessTagC::UserGetLong(int) {
  K773xDriverC& d = Driver();
  return IsMinus1(d) && IsOneSample(d) && d.ColorDropout.GetLong(0) == kCustomDropout ? 1 : 0;
}

bool K773xLampsSettable(K773xDriverC& d) { return IsMinus1(d) && d.EnableCameraBrightness.GetLong(0) != 0; }

// Overscan and timers ----------------------------------------------------------------------------

bool OverscanTagC::IsEnabled() { return Driver().OverscanEnable.GetLong(0) != 0; }

bool OverscanEnableTagC::IsEnabled() { return IsMinus1(Driver()) && Driver().Cropping.GetLong(0) == 0; }

void OverscanEnableTagC::UserSetLong(int iIndex, int32_t lValue) {
  K773xDriverC& d = Driver();
  if (lValue > 0 && d.Deskew.GetLong(0) != 0) d.Deskew.SetLong(iIndex, 0);
  SDKTagLongC::SetLong(iIndex, lValue);
  d.SetAreaDefault();
}

namespace {

constexpr int kTimerSends = 3;
constexpr uint32_t kTimerRetryWait = 500;  // ms

// Inside a settings dialog a timer goes to the scanner at once. The readiness wait's error reaches
// the caller; a scanner that refuses three sends keeps its old timer until batch start sends it.
void SendTimerInDialog(K773xDriverC& d, void (K773xDriverC::*pfnSend)()) {
  if (!d.InSettingsDialog()) return;
  d.WaitUnitReady();
  for (int send = 0; send < kTimerSends; ++send) {
    try {
      (d.*pfnSend)();
      return;
    } catch (const SDKErrorC&) {
      d.DeviceWait(kTimerRetryWait);
    }
  }
}

void SendSleepTimerInDialog(K773xDriverC& d) {
  if (IsMinus1(d)) SendTimerInDialog(d, &K773xDriverC::SendSleepTimer);
}

}  // namespace

bool SleepTimerEnableTagC::IsEnabled() { return IsMinus1(Driver()); }

void SleepTimerEnableTagC::UserSetLong(int iIndex, int32_t lValue) {
  SDKTagLongC::SetLong(iIndex, lValue);
  SendSleepTimerInDialog(Driver());
}

bool SleepTimerTagC::IsEnabled() { return Driver().SleepTimerEnable.GetLong(0) != 0; }

void SleepTimerTagC::UserSetLong(int iIndex, int32_t lValue) {
  SDKTagLongC::SetLong(iIndex, lValue);
  SendSleepTimerInDialog(Driver());
}

bool LampTimerTagC::IsEnabled() { return !IsMinus1(Driver()) || Driver().m_bCSA; }

void LampTimerTagC::UserSetLong(int iIndex, int32_t lValue) {
  SDKTagLongC::SetLong(iIndex, lValue);
  SendTimerInDialog(Driver(), &K773xDriverC::SendLampTimer);
}

// Dropout, blank page and double feed -----------------------------------------------------------

bool ColorDropoutTagC::IsEnabled() { return IsOneSample(Driver()) && Is150OrMinus1(Driver()); }

SDKChoicePtrC ColorDropoutTagC::Choice() {
  if (IsMinus1(Driver())) return List({0, 1, 2, 3, 4}, 0);
  return List({0, 1, 2, 3}, 0);
}

bool ADBlankBlackEnableTagC::IsEnabled() { return Is150(Driver()) && Driver().IsModeClass(0); }
bool ADBlankWhiteEnableTagC::IsEnabled() { return Is150(Driver()) && Driver().IsModeClass(0); }
bool ADBlankBlackTagC::IsEnabled() { return Driver().ADBlankBlackEnable.GetLong(0) != 0; }
bool ADBlankWhiteTagC::IsEnabled() { return Driver().ADBlankWhiteEnable.GetLong(0) != 0; }
bool ADBlankBlackStrTagC::IsEnabled() { return Driver().ADBlankBlackEnable.GetLong(0) != 0; }
bool ADBlankWhiteStrTagC::IsEnabled() { return Driver().ADBlankWhiteEnable.GetLong(0) != 0; }

namespace {

// A blank-page ratio in tenths of a percent, one digit before the point, in the calling thread's
// buffer: drivers and threads share no text.
const char* BlankRatioText(SDKRatC ratio) {
  thread_local char text[8];
  int64_t permille = ratio.den > 0 ? int64_t{ratio.num} * 1000 / ratio.den : 0;
  permille = std::clamp<int64_t>(permille, 0, INT32_MAX);
  K773xDriverC::FormatFixedDecimal(text, 1, static_cast<int32_t>(permille), true);
  return text;
}

}  // namespace

const char* ADBlankWhiteStrTagC::GetValueText(int, int32_t) { return BlankRatioText(Driver().ADBlankWhite.GetRational(0)); }
const char* ADBlankBlackStrTagC::GetValueText(int, int32_t) { return BlankRatioText(Driver().ADBlankBlack.GetRational(0)); }

bool DFDetectThicknessEnableTagC::IsEnabled() { return Driver().DFDetectEnable.GetLong(0) != 0; }
bool DFDetectLengthEnableTagC::IsEnabled() { return Driver().DFDetectEnable.GetLong(0) != 0; }

bool DFDetectPaperLengthTagC::IsEnabled() {
  return Driver().DFDetectEnable.GetLong(0) != 0 && Driver().DFDetectLengthEnable.GetLong(0) != 0;
}

const char* DFDetectPaperLengthTagC::GetChoiceText(int iEntry, int32_t lMask) {
  if (lMask != 0) return SDKTagLongC::GetChoiceText(iEntry, lMask);
  return ChoiceValueText(*this, iEntry,
                         {{-1, "Operator Control Panel setting"}, {0, "+/- 20mm"}, {1, "+/- 15mm"}, {2, "+/- 10mm"}},
                         nullptr);
}

bool DetectSkewTagC::IsEnabled() { return Is150OrMinus1(Driver()); }

// Backing, cropping, gamma and dither data ----------------------------------------------------

bool BackingTagC::IsEnabled() {
  K773xDriverC& d = Driver();
  return Is150OrMinus1(d) ? d.m_bHasBacking : d.Window.GetLong(0) == 1;
}

// Cropping and deskew need the black backing on the scanner without an identified model.
SDKChoicePtrC BackingTagC::Choice() {
  K773xDriverC& d = Driver();
  if (IsMinus1(d) && (d.Cropping.GetLong(0) != 0 || d.Deskew.GetLong(0) != 0)) return List({3}, 3);
  return List({0, 3}, 3);
}

namespace {

// Colour or a palette mode, with the stored PhotoMetric for the palette test: its choice reads
// Compression, whose choice reads the orientation, whose choice asks whether landscape is allowed,
// which reads Cropping.
bool IsColourForCropping(K773xDriverC& d) {
  return SDKIsModeClassOf(2, d.SamplesPerPixel.GetLong(0), d.BitsPerSample.GetLong(0), SDKRawLongOf(&d.PhotoMetric),
                          d.IsPaletteCapable());
}

}  // namespace

bool CroppingTagC::IsEnabled() {
  K773xDriverC& d = Driver();
  return IsMinus1(d) && d.m_bHasBacking && !IsColourForCropping(d);
}

bool CroppingTagC::IsVisible() { return IsMinus1(Driver()); }

bool BgFgEnhanceTagC::IsEnabled() { return BackgroundSettable(Driver()); }

bool BgFgEnhanceTagC::IsVisible() { return !IsMinus1(Driver()); }

int32_t BgFgEnhanceTagC::UserGetLong(int) { return Driver().Emphasis.GetLong(0) == 0 ? 1 : 0; }

void BgFgEnhanceTagC::UserSetLong(int, int32_t lValue) { Driver().Emphasis.SetLongAll(lValue != 0 ? 0 : 2); }

// With model code -1 background removal is a setting of its own; otherwise a view of Emphasis.
bool BgRemovalTagC::IsEnabled() {
  K773xDriverC& d = Driver();
  if (IsMinus1(d)) return d.m_bHasImageOption && d.RQMSelection.GetLong(0) == 2;
  return BackgroundSettable(d);
}

int32_t BgRemovalTagC::UserGetLong(int iIndex) {
  K773xDriverC& d = Driver();
  if (IsMinus1(d)) return SDKTagLongC::GetLong(iIndex);
  return d.Emphasis.GetLong(0) == 4 ? 1 : 0;
}

void BgRemovalTagC::UserSetLong(int iIndex, int32_t lValue) {
  K773xDriverC& d = Driver();
  if (IsMinus1(d))
    SDKTagLongC::SetLong(iIndex, lValue);
  else
    d.Emphasis.SetLongAll(lValue != 0 ? 4 : 2);
}

SDKChoicePtrC GammaDataLengthTagC::Choice() {
  if (Is150(Driver())) return List({256}, 256);
  return List({256, 1024}, 256);
}

// Later zeros leave the mark: a table once loaded stays loaded until the driver is opened anew.
void GammaDataTagC::UserSetLong(int iIndex, int32_t lValue) {
  if (lValue != 0) Driver().m_bGammaLoaded = true;
  SDKTagLongC::SetLong(iIndex, lValue);
}

namespace {

// The dither pattern's width and length: 1 to 32 cells on the K7739D, else 8.
SDKChoicePtrC DitherSizeChoice(const K773xDriverC& d) {
  if (Is150(d)) return Range(1, 32, 1);
  return List({8}, 8);
}

}  // namespace

SDKChoicePtrC DitherDataWidthTagC::Choice() { return DitherSizeChoice(Driver()); }
SDKChoicePtrC DitherDataLengthTagC::Choice() { return DitherSizeChoice(Driver()); }
