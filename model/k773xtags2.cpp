// The rules of the second K773x tag group that the kit's standard tags leave to the model.
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "model/k773xdrv.h"

namespace {

constexpr int32_t kModelK7739D = 150;
constexpr uint32_t kLargeImageMemory = 134217728;  // 128 MiB
constexpr const char* kScannersMaximum = "Scanner's Maximum";
constexpr const char* kLetter = "Letter - 8.5 x 11 in";

// Scan types, compressions and codes of the tone tags.
constexpr int32_t kScanFeeder = 3;
constexpr int32_t kScanDuplex = 4;
constexpr int32_t kNoCompression = 1;
constexpr int32_t kJpeg = 6;
constexpr int32_t kBrightnessAuto = -3;
constexpr int32_t kContrastAuto = 0;
constexpr int32_t kBinarisationOff = 0;
constexpr int32_t kBinarisationSimple = 3;

// The grey limit of a duplex scan in a dialog of the K7739D.
constexpr int32_t kDuplexGreyDpi = 200;

// The longest page in 1/1200 inch (17.28 inches) and the widest (12.16 inches).
constexpr int32_t kLengthDots = 20736;
constexpr int32_t kWidthDots = 14592;

bool Is150(const K773xDriverC& d) { return d.m_iModelCode == kModelK7739D; }
bool IsMinus1(const K773xDriverC& d) { return d.m_iModelCode == -1; }

int32_t WholeDpi(SDKTagBaseC& resolution) { return resolution.GetRational(0).ToLong(); }

// A dialog of the K7739D with a grey mode: the one case where duplex is kept to 200 dpi.
bool GreyDialog(K773xDriverC& d) { return Is150(d) && d.InSettingsDialog() && d.GetModeClass() == 1; }

SDKChoicePtrC RatList(std::span<const SDKRatC> values, SDKRatC def) {
  return SDKMakeChoice<SDKChoiceListRatC>(static_cast<int>(values.size()), values.data(), def);
}

// The kit's range with another maximum; its minimum, step, default and length stay.
SDKChoicePtrC WithMaximum(const SDKChoicePtrC& kit, SDKRatC max) {
  return SDKRange(kit->GetRational(SDK_ENTRY_FIRST), max, kit->GetRational(SDK_ENTRY_STEP), kit->GetRationalDefault(0),
                  kit->GetLengthDefault());
}

// The maximum length the model allows in place of the kit's (in inches, or in pixels at
// YResolution): more with overscan, unless it is black and white below 400 dpi; and no more than
// 17.28 inches for the scanner's maximum page above 400 dpi. None where the kit's stands.
std::optional<SDKRatC> LengthMaximum(K773xDriverC& d, SDKRatC kitMax, bool bPixels) {
  auto extent = [&](int32_t dots) {
    SDKRatC inches = SDKRatC().Set(dots, 1200);
    if (bPixels) return inches * d.YResolution.GetRational(0) - SDKRatC(d.YPosition.GetLong(0));
    return inches - d.YPositionInch.GetRational(0);
  };
  int32_t overscan = d.Overscan.GetLong(0);
  if (overscan != 0 && (d.GetModeClass() != 0 || WholeDpi(d.XResolution) >= 400)) return extent(kLengthDots + overscan);
  if (IsMinus1(d) && std::strcmp(d.PageSize.GetAscii(), kScannersMaximum) == 0 && WholeDpi(d.YResolution) > 400) {
    SDKRatC m = extent(kLengthDots);
    if (m < kitMax) return m;
  }
  return std::nullopt;
}

SDKChoicePtrC LengthChoice(K773xDriverC& d, SDKChoicePtrC kit, bool bPixels) {
  std::optional<SDKRatC> max = LengthMaximum(d, kit->GetRational(SDK_ENTRY_LAST), bPixels);
  if (!max) return kit;
  return WithMaximum(kit, *max);
}

// The default of the reduced page list is always one of its pages: the table's default when it
// is listed, else Letter, else the list's last page, the scanner's maximum.
const SDKAsciiChoiceItemC& ReducedDefault(const K773xDriverC& d) {
  std::span<const SDKAsciiChoiceItemC> items(d.m_pPageSizeItems.get(), static_cast<size_t>(d.m_nPageSizeItems));
  for (const char* name : {d.m_DefaultPageSize.text.GetString(), kLetter})
    for (const SDKAsciiChoiceItemC& item : items)
      if (std::strcmp(item.text.GetString(), name) == 0) return item;
  return items.back();
}

// Black and white with a halftone on a scanner with the image-processing option: the scanner
// sets the brightness itself.
bool DitherForcesAutoBrightness(K773xDriverC& d) {
  return d.m_bHasImageOption && d.GetModeClass() == 0 && std::strcmp(d.Dither.GetAscii(), "None") != 0;
}

// The binarisation follows the brightness: simple when it turns automatic, none when manual.
// The tests of the current values end the exchange with RQMSelection after one pass.
void FollowWithBinarisation(K773xDriverC& d, bool bAutomatic, bool bManual) {
  if (d.RQMSelection.GetLong(0) == kBinarisationOff && bAutomatic)
    d.RQMSelection.SetTagLong(kBinarisationSimple);
  else if (d.RQMSelection.GetLong(0) != kBinarisationOff && bManual)
    d.RQMSelection.SetTagLong(kBinarisationOff);
}

// The preset level -1 stands for.
int32_t DefaultBrightness(const K773xDriverC& d) { return d.m_lBrightnessPresets[1]; }

// Without a model, colour contrast is set only with the first gamma curve.
bool ContrastAvailable(K773xDriverC& d) {
  return !(IsMinus1(d) && d.GetModeClass() == 2) || d.Gamma.GetLong(0) == 0;
}

}  // namespace

void K773xDriverC::UpdateScanLimits(int32_t lBitsPerSample) { BitsPerSample.UpdateScanLimits(lBitsPerSample); }

// Feeding and scan type -------------------------------------------------------------------------

SDKChoicePtrC ScanTypeTagC::Choice() {
  K773xDriverC& d = Driver();
  if (GreyDialog(d) && WholeDpi(d.XResolution) > kDuplexGreyDpi) return SDKListLong({0, kScanFeeder}, 0);
  return SDKTagScanTypeC::GetChoice();
}

void ScanTypeTagC::UserSetLong(int iIndex, int32_t lValue) {
  K773xDriverC& d = Driver();
  if (lValue == kScanDuplex && GreyDialog(d) && WholeDpi(d.XResolution) > kDuplexGreyDpi)
    d.XResolution.SetTagLong(kDuplexGreyDpi);
  SDKTagScanTypeC::SetLong(iIndex, lValue);
}

SDKChoicePtrC ScanAheadMaxPagesTagC::Choice() {
  K773xDriverC& d = Driver();
  if (d.m_bBulkTagUpdate || d.m_bBufferedRead) return SDKRangeLong(0, d.m_lMaxPages, 1, 0);
  return SDKOneLong(0);
}

// Page size, resolution and orientation --------------------------------------------------------

SDKChoicePtrC PageSizeTagC::Choice() {
  K773xDriverC& d = Driver();
  if (IsMinus1(d) && d.Cropping.GetLong(0) != 0) {
    // Built for each call: the scan limits move the maximum length with the bit depth.
    SDKAsciiChoiceItemC maximum(kScannersMaximum, SDKPackInches(d.MaxWidth()), SDKPackInches(d.MaxLength()));
    return SDKMakeChoice<SDKChoiceListAsciiC>(1, &maximum, maximum);
  }
  if (Is150(d) && d.BitsPerSample.GetLong(0) > 1 && d.m_pPageSizeItems && d.m_nPageSizeItems > 0)
    return SDKMakeChoice<SDKChoiceListAsciiC>(d.m_nPageSizeItems, d.m_pPageSizeItems.get(), ReducedDefault(d));
  return SDKTagPageSizeC::GetChoice();
}

bool PageSizeTagC::IsReadOnly() {
  K773xDriverC& d = Driver();
  return IsMinus1(d) && d.Cropping.GetLong(0) != 0;
}

SDKChoicePtrC XResolutionTagC::Choice() {
  K773xDriverC& d = Driver();
  if (Is150(d) && d.InSettingsDialog() && !d.m_bHasImageOption) {
    static constexpr int32_t kDialogDpi[] = {200, 240, 300, 400};
    SDKRatC values[std::size(kDialogDpi)];
    std::copy(std::begin(kDialogDpi), std::end(kDialogDpi), values);
    return RatList(values, SDKRatC(200));
  }
  if (IsMinus1(d) && !d.m_bBulkTagUpdate && d.GetModeClass() == 2) {
    // The largest resolutions go first as the page grows beyond what the image memory holds.
    SDKRatC width, length;
    GetOrientedPageSize(&d.PageSize, &width, &length, false);
    SDKRatC side = std::max(width, length);
    size_t count = 5;
    if (d.m_dwImageMemory >= kLargeImageMemory) {
      if (side >= SDKRatC(16)) --count;
    } else {
      if (side > SDKRatC(2100, 254)) --count;  // 21.0 cm
      if (side > SDKRatC(2970, 254)) --count;  // 29.7 cm
    }
    const SDKRatC values[] = {SDKRatC(100), SDKRatC(150), SDKRatC(200), SDKRatC(300), SDKRatC(400)};
    return RatList(std::span<const SDKRatC>(values, count), SDKRatC(200));
  }
  return SDKTagXResolutionC::GetChoice();
}

void XResolutionTagC::UserSetRational(int iIndex, SDKRatC value) {
  K773xDriverC& d = Driver();
  if (value > SDKRatC(kDuplexGreyDpi) && GreyDialog(d) && d.ScanType.GetLong(0) == kScanDuplex)
    d.ScanType.SetTagLong(kScanFeeder);
  SDKTagXResolutionC::SetRational(iIndex, value);
}

// Scan area ------------------------------------------------------------------------------------

SDKChoicePtrC ImageLengthInchTagC::Choice() { return LengthChoice(Driver(), SDKTagImageLengthInchC::GetChoice(), false); }

SDKChoicePtrC ImageLengthTagC::Choice() { return LengthChoice(Driver(), SDKTagImageLengthC::GetChoice(), true); }

SDKChoicePtrC MaxLengthDotsTagC::Choice() { return SDKMakeChoice<SDKChoiceAnyLongC>(this, 0, 1); }

int32_t MaxLengthDotsTagC::UserGetLong(int) {
  K773xDriverC& d = Driver();
  const bool high = WholeDpi(d.YResolution) >= 400 && d.m_dwImageMemory < kLargeImageMemory;
  int32_t dots;
  switch (d.GetModeClass()) {
    case 0:
      dots = high ? 20400 : 41472;
      break;
    case 1:
      dots = 20400;
      break;
    default:
      dots = high ? 14028 : 20400;
      break;
  }
  return dots + d.Overscan.GetLong(0);
}

SDKChoicePtrC MaxWidthDotsTagC::Choice() { return SDKMakeChoice<SDKChoiceAnyLongC>(this, 0, 1); }

int32_t MaxWidthDotsTagC::UserGetLong(int) { return kWidthDots; }

// Image mode and format -------------------------------------------------------------------------

// The limits follow the depth the tag reads: a value outside the choice reads as the choice gives it.
void BitsPerSampleTagC::UserSetLong(int iIndex, int32_t lValue) {
  SDKTagBitsPerSampleC::SetLong(iIndex, lValue);
  UpdateScanLimits(GetLong(0));
}

void BitsPerSampleTagC::RestoreValue() {
  SDKTagBitsPerSampleC::RestoreValue();
  UpdateScanLimits(GetLong(0));
}

void BitsPerSampleTagC::UpdateScanLimits(int32_t lBitsPerSample) {
  K773xDriverC& d = Driver();
  // The driver's own limits: a running scan reads the copy it started with.
  if (Is150(d)) {
    // Black and white goes by 2 bytes up to 12.16 inches, deeper data by 4 up to 10.24.
    const bool bitonal = lBitsPerSample == 1;
    d.m_lSizeStep[0] = bitonal ? -2 : -4;
    d.m_MaxWidth = bitonal ? SDKRatC().Set(1216, 100) : SDKRatC().Set(2048, 200);
  } else if (IsMinus1(d)) {
    d.m_lSizeStep[0] = lBitsPerSample == 8 ? 8 : 32;
    d.m_MaxLength = lBitsPerSample <= 1 ? SDKRatC().Set(8191, 100) : SDKRatC().Set(1728, 100);
  }
}

SDKChoicePtrC CompressionTagC::Choice() {
  K773xDriverC& d = Driver();
  SDKChoicePtrC kit = SDKTagCompressionC::GetChoice();
  if (d.m_bBulkTagUpdate || !IsMinus1(d) || d.m_bHasJpeg) return kit;
  std::vector<SDKLongC> kept;
  for (int i = 0, n = kit->GetCount(); i < n; ++i)
    if (SDKLongC v = kit->GetLong(i); v != kJpeg) kept.push_back(v);
  if (kept.empty()) return SDKOneLong(kNoCompression);
  return SDKListLong(kept, kept.front());
}

void CompressionTagC::UserSetLong(int iIndex, int32_t lValue) {
  SDKTagCompressionC::SetLong(iIndex, lValue);
  BitsPerSampleTagC& bits = Driver().BitsPerSample;
  bits.UpdateScanLimits(bits.GetLong(0));
}

// Dither, colour reduction and tone -------------------------------------------------------------

SDKChoicePtrC DitherTagC::Choice() {
  K773xDriverC& d = Driver();
  if (!IsMinus1(d) || d.m_bCSA) return SDKTagDitherC::GetChoice();
  static constexpr const char* kHalftones[] = {"None", "Pattern 1", "Pattern 2", "Pattern 3", "Pattern 4",
                                               "Error Diffusion"};
  SDKAsciiChoiceItemC items[std::size(kHalftones)];
  for (int32_t n = 1; const char* text : kHalftones) {
    items[n - 1] = SDKAsciiChoiceItemC(text, n, n);
    ++n;
  }
  return SDKMakeChoice<SDKChoiceListAsciiC>(static_cast<int>(std::size(items)), items, items[0]);
}

bool DitherDownloadSupportedTagC::IsEnabled() {
  K773xDriverC& d = Driver();
  return d.GetModeClass() == 0 && (!IsMinus1(d) || d.m_bCSA);
}

SDKChoicePtrC DitherDownloadSupportedTagC::Choice() { return SDKListLong({0}, 0); }

SDKChoicePtrC BrightnessAutoTagC::Choice() {
  K773xDriverC& d = Driver();
  if (DitherForcesAutoBrightness(d)) return SDKOneLong(1);
  return SDKRangeLong(0, d.m_lBrightnessMin, 1, d.m_lBrightnessMin);
}

void BrightnessAutoTagC::UserSetLong(int iIndex, int32_t lValue) {
  SDKTagBrightnessAutoC::SetLong(iIndex, lValue);
  FollowWithBinarisation(Driver(), lValue == 1, lValue == 0);
}

bool BrightnessManualTagC::IsEnabled() { return Driver().BrightnessAuto.GetLong(0) != 1; }

SDKChoicePtrC BrightnessManualTagC::Choice() {
  K773xDriverC& d = Driver();
  return SDKRangeLong(1, d.m_lBrightnessMax, 1, DefaultBrightness(d));
}

SDKLongC BrightnessManualTagC::GetDisabledValue() { return DefaultBrightness(Driver()); }

SDKChoicePtrC BrightnessTagC::Choice() {
  if (DitherForcesAutoBrightness(Driver())) return SDKOneLong(kBrightnessAuto);
  return SDKTagBrightnessC::GetChoice();
}

void BrightnessTagC::UserSetLong(int iIndex, int32_t lValue) {
  SDKTagBrightnessC::SetLong(iIndex, lValue);
  FollowWithBinarisation(Driver(), lValue == kBrightnessAuto, lValue != kBrightnessAuto);
}

bool ContrastAutoTagC::IsEnabled() { return ContrastAvailable(Driver()); }

SDKChoicePtrC ContrastAutoTagC::Choice() {
  K773xDriverC& d = Driver();
  return SDKRangeLong(0, d.m_lContrastMin, 1, d.m_lContrastMin);
}

bool ContrastManualTagC::IsEnabled() { return ContrastAvailable(Driver()); }

SDKChoicePtrC ContrastManualTagC::Choice() {
  K773xDriverC& d = Driver();
  return SDKRangeLong(1, d.m_lContrastMax, 1, (d.m_lContrastMax + 1) / 2);
}

bool ContrastTagC::IsEnabled() { return ContrastAvailable(Driver()); }

// -3, the automatic code of the brightness, is a second spelling of the automatic contrast (0):
// without an automatic contrast it changes the manual level no more than 0 does.
void ContrastTagC::UserSetLong(int iIndex, int32_t lValue) {
  SDKTagContrastC::SetLong(iIndex, lValue == kBrightnessAuto ? kContrastAuto : lValue);
}

// Preview and host interface --------------------------------------------------------------------

SDKChoicePtrC PreviewSpeedTagC::Choice() { return SDKListLong({0, 1}, 1); }

SDKChoicePtrC UseOldAffectsTagC::Choice() { return SDKListLong({0, 1}, 1); }

SDKChoicePtrC MaxTimeTagC::Choice() { return SDKListLong({10}, 10); }

SDKChoicePtrC BellTagC::Choice() { return SDKListLong({0}, 0); }
