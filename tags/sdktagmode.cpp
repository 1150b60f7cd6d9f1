/*
 * Turns the pixel format settings into choices, display texts and the values asked of the scanner.
 * The packed mode code is not stored here: reading assembles it from the component tags and
 * writing spreads it over them. Choices depend on one another in one direction, samples first,
 * then bits, then photometric, and a conformed read in the other direction could recurse. Device
 * reads and the scan depth therefore work from stored values of the neighbouring tags. The dialog
 * tests come before the model's own lists, so their order decides which list wins.
 */
#include "tags/sdktagmode.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "core/sdkdrvr.h"
#include "platform/qoxdefs.h"
#include "tags/sdktagkit.h"

namespace {

constexpr uint32_t kOneSampleModes = 0x0000FFFFu;  // bit n-1: one sample of n bits
// Twelve depths fit here, bits 16 to 27; 8 bits per sample is bit 23.
constexpr uint32_t kColourModes = 0x0FFF0000u;     // bit 15+n: three samples of n bits
constexpr uint32_t kPaletteModes = 0xF0000000u;
constexpr int kBitPalette4 = 29;     // the 4-bit palette reduced from colour
constexpr int kBitPalette8 = 30;     // the 8-bit palettes reduced from colour
constexpr int kBitOptimized = 31;    // the optimized palette
constexpr int32_t kPhotoWhiteIsZero = 0;
constexpr int32_t kPhotoBlackIsZero = 1;
constexpr int32_t kPhotoRgb = 2;
constexpr int32_t kPhotoPalette = 3;
constexpr int32_t kCompressionJpeg = 6;
constexpr int32_t kCompression34661 = 34661;

// The range test comes first because shifting a 32-bit value by 32 or more, or by a negative
// count, is undefined; a depth of 0 arrives here as -1 and counts as not allowed.
bool HasBit(uint32_t set, int64_t n) { return n >= 0 && n < 32 && ((set >> n) & 1u) != 0; }

// A list whose default is its first entry (lEmpty alone when there is none).
SDKChoicePtrC FirstDefaultList(std::span<const SDKLongC> values, int32_t lEmpty) {
  if (values.empty()) return SDKOneLong(lEmpty);
  return SDKListLong(values, values.front());
}

// A device value read with the first front window selected while Window selects both sides,
// so that the other tags' values it reads are that window's.
template <class F>
int32_t FrontWindowRead(SDKTagBaseC& tag, F read) {
  // The plain read suffices when the tag isn't per window, there is no Window tag, or a single
  // window is already selected. Otherwise the value is taken while window 1 is selected, and the
  // selection goes back before the value is returned.
  SDKDriverBaseC* d = tag.GetDriver();
  if (!tag.IsPerWindow() || d->m_pWindow == nullptr || d->m_pWindow->GetLong(0) != 0) return read();
  SDKTagSelectC keep(d);
  d->m_pWindow->SetLong(0, 1);
  int32_t v = read();
  keep.Restore();
  return v;
}

int32_t PowerOfTwo(int32_t lBits) {
  // A shift by 31 would not fit a positive int32_t, so large depths saturate; 8 gives 256, and 0
  // or less gives 1.
  if (lBits >= 31) return std::numeric_limits<int32_t>::max();
  return lBits <= 0 ? 1 : int32_t{1} << lBits;
}

// Whether ModeLimit lets a mode code through (the allowed set given).
bool ModeAllowed(int32_t c, uint32_t allowed) {
  if (c == 0x302) return false;  // 6-bit colour
  // Drops the scanned depth in the top byte, so 0x0C030108 and 0x06030108 are both judged by the
  // same 8-bit palette bit.
  uint32_t low = static_cast<uint32_t>(c) & 0xFFFFFFu;
  // Gray 0x108 tests bit 7, and colour 0x308 on the next line tests bit 8 + 15 = 23.
  if (c < 0x300) return HasBit(allowed, (c & 0xFF) - 1);
  if ((static_cast<uint32_t>(c) & 0xFFFF00u) == 0x300) return HasBit(allowed, (c & 0xFF) + 15);
  if (c == SDK_MODE_OPTIMIZED_PALETTE) return HasBit(allowed, kBitOptimized);
  if (low == 0x30108) return HasBit(allowed, kBitPalette8);
  if (low == 0x30104) return HasBit(allowed, kBitPalette4);
  return false;
}

}  // namespace

// Mode ----------------------------------------------------------------------------------------

int32_t SDKTagModeC::GetLong(int iIndex) {
  // Three samples of 8 bits give 0x308. With the palette interpretation, one sample of 8 bits
  // gives 0x20108 when the reduction method is 2; otherwise, with 12 scanned bits, it gives
  // 0x0C030108. A driver without the reduction tag takes the second form.
  SDKDriverBaseC* d = GetDriver();
  uint32_t code = (static_cast<uint32_t>(SDKRequireTag(d->m_pSamplesPerPixel).GetLong(iIndex)) << 8) |
                  static_cast<uint32_t>(SDKRequireTag(d->m_pBitsPerSample).GetLong(iIndex));
  if (SDKRequireTag(d->m_pPhotoMetric).GetLong(0) != kPhotoPalette) return static_cast<int32_t>(code);
  if (d->m_pColorReductMethod && d->m_pColorReductMethod->GetLong(0) == 2) return static_cast<int32_t>(code | 0x20000u);
  uint32_t scanned = static_cast<uint32_t>(SDKLongOf(d->m_pScanBitsPerPixel, 0));
  return static_cast<int32_t>(code | 0x30000u | (scanned << 24));
}

void SDKTagModeC::SetLong(int iIndex, int32_t lValue) {
  SDKDriverBaseC* d = GetDriver();
  SDKTagBaseC& samples = SDKRequireTag(d->m_pSamplesPerPixel);
  SDKTagBaseC& bits = SDKRequireTag(d->m_pBitsPerSample);
  SDKTagBaseC& photometric = SDKRequireTag(d->m_pPhotoMetric);
  // Both elements are checked before the first write, so a bad index can't leave samples changed
  // and bits not.
  SDKRequireElement(samples, iIndex);
  SDKRequireElement(bits, iIndex);
  const uint32_t v = static_cast<uint32_t>(lValue);
  // Samples go first, then bits, then photometric, because the choice of each later one reads the
  // earlier ones. 0x0C030108 stores samples 1, bits 8, photometric 3, scanned depth 12 and
  // reduction method 3.
  samples.SetLong(iIndex, static_cast<int32_t>((v >> 8) & 0xFFu));
  bits.SetLong(iIndex, static_cast<int32_t>(v & 0xFFu));
  // Three samples take precedence over the palette byte. Codes that are not palettes leave the
  // stored scanned depth as it was.
  if ((v & 0xFF00u) == 0x300u) {
    photometric.SetLong(0, kPhotoRgb);
  } else if ((v & 0xFF0000u) != 0) {
    photometric.SetLong(0, kPhotoPalette);
    if (d->m_pScanBitsPerPixel) d->m_pScanBitsPerPixel->SetLong(0, static_cast<int32_t>(v >> 24));
  } else {
    photometric.SetLong(0, kPhotoWhiteIsZero);
  }
  if (d->m_pColorReductMethod) d->m_pColorReductMethod->SetLong(0, static_cast<int32_t>((v >> 16) & 0xFFu));
}

SDKChoicePtrC SDKTagModeC::GetChoice() {
  SDKDriverBaseC* d = GetDriver();
  std::span<const SDKLongC> modes = d->m_ModeList.Items();
  if (d->IsBitonalDialog()) return SDKOneLong(modes.empty() ? SDK_MODE_BW : int32_t{modes.front()});
  if (d->IsStandardModeDialog()) return FirstDefaultList(d->m_StdModeList.Items(), SDK_MODE_BW);
  if (d->IsFullModeList()) return FirstDefaultList(modes, SDK_MODE_BW);
  if (d->IsModeLimited()) {
    uint32_t allowed = d->GetAllowedModes();
    std::vector<SDKLongC> kept;
    for (SDKLongC c : modes)
      if (ModeAllowed(c, allowed)) kept.push_back(c);
    return FirstDefaultList(kept, SDK_MODE_BW);
  }
  // The hidden modes are the last ones of the list: 5 modes with 2 hidden leave the first 3. The
  // count is clamped to 0 through the list's size, so hiding too many leaves black and white alone
  // instead of running past the list.
  size_t hidden = static_cast<size_t>(std::max(0, d->m_iHiddenModeCount));
  return FirstDefaultList(modes.first(modes.size() - std::min(hidden, modes.size())), SDK_MODE_BW);
}

const char* SDKTagModeC::GetChoiceText(int iEntry, int32_t) {
  // The returned pointer refers to this buffer, so the text lasts until the next call on the same
  // thread.
  thread_local std::string text;
  int32_t v;
  {
    SDKChoicePtrC c = RequireChoice();
    v = c->GetLong(iEntry);
  }
  // The palette kinds are tested first, since their codes also exceed 0x300. 0x20108 reads
  // "256-Color Optimized Palette", 0x0C030108 "12-Bit Color -> 8-Bit Palette", 0x308 "24-bit
  // Color" and 0x108 "256-level Gray".
  const uint32_t u = static_cast<uint32_t>(v), palette = u & 0xFF0000u;
  const int32_t bits = v & 0xFF;
  SDKDriverBaseC* d = GetDriver();
  if (palette == 0x20000u) return SDKFormatLocal(d, text, "%d-Color Optimized Palette", {PowerOfTwo(bits)});
  if (palette > 0x10000u)
    return SDKFormatLocal(d, text, "%d-Bit Color -> %d-Bit Palette", {static_cast<int32_t>(u >> 24), bits});
  if (v == SDK_MODE_BW) return SDKFormatLocal(d, text, "Black and White", {});
  if (v >= 0x300) return SDKFormatLocal(d, text, "%d-bit Color", {3 * bits});
  return SDKFormatLocal(d, text, "%d-level Gray", {PowerOfTwo(bits)});
}

void SDKTagModeC::ForStores(void (SDKTagBaseC::*pfnOp)()) {
  SDKDriverBaseC* d = GetDriver();
  for (SDKTagBaseC* t : {d->m_pSamplesPerPixel, d->m_pBitsPerSample, d->m_pPhotoMetric}) (SDKRequireTag(t).*pfnOp)();
  if (d->m_pColorReductMethod) (d->m_pColorReductMethod->*pfnOp)();
}

// Components ----------------------------------------------------------------------------------

SDKChoicePtrC SDKTagSamplesPerPixelC::GetChoice() {
  SDKDriverBaseC* d = GetDriver();
  // The standard dialog forces one sample only for a model without colour depths; otherwise the
  // tests below decide.
  if (d->m_ColorBitsList.Count() == 0 && d->IsStandardModeDialog()) return SDKOneLong(1);
  if (d->IsBitonalDialog()) return SDKOneLong(1);
  if (d->IsModeLimited()) {
    uint32_t allowed = d->GetAllowedModes();
    std::vector<SDKLongC> samples;
    // A palette image has one sample per pixel, so an allowed palette mode offers 1 even when no
    // gray mode is allowed. Pushing 1 first makes it the default when both are there.
    if (allowed & (kOneSampleModes | kPaletteModes)) samples.push_back(1);
    if (allowed & kColourModes) samples.push_back(3);
    return FirstDefaultList(samples, 1);
  }
  return FirstDefaultList(d->m_SamplesList.Items(), 1);
}

int32_t SDKTagSamplesPerPixelC::DriverGetLong(int iIndex) {
  return FrontWindowRead(*this, [&] {
    SDKDriverBaseC* d = GetDriver();
    int32_t own = GetLongCheck(iIndex, true);
    int32_t bits = SDKRawLongOf(d->m_pBitsPerSample);
    // Must agree with the bits per sample read below, which divides the scanned depth by these 3
    // samples.
    if (SDKRawLongOf(d->m_pPhotoMetric) == kPhotoPalette && own == 1 && (bits == 4 || bits == 8)) return 3;
    return own;
  });
}

SDKChoicePtrC SDKTagBitsPerSampleC::GetChoice() {
  SDKDriverBaseC* d = GetDriver();
  const bool colour = SDKLongOf(d->m_pSamplesPerPixel, 1) != 1;
  if (d->IsBitonalDialog()) return SDKOneLong(1);
  if (d->IsStandardModeDialog())
    return FirstDefaultList((colour ? d->m_StdColorBitsList : d->m_StdGrayBitsList).Items(), 1);
  if (d->IsModeLimited()) {
    uint32_t allowed = d->GetAllowedModes();
    // The shift brings the colour bits down to the gray layout, where bit n-1 means n bits: bit 23
    // becomes bit 7, depth 8.
    uint32_t bits = colour ? (allowed & kColourModes) >> 16 : allowed & (kOneSampleModes | kPaletteModes);
    // Palette bits are translated to the depth of their result and then cleared, or the loop below
    // would list bit 29 as a depth of 30. Allowed 0x40000001 becomes 0x81 and offers 1 and 8.
    if (!colour && (bits & kPaletteModes)) {
      if (HasBit(bits, kBitPalette8) || HasBit(bits, kBitOptimized)) bits |= 1u << 7;  // 8 bits
      if (HasBit(bits, kBitPalette4)) bits |= 1u << 3;                                   // 4 bits
      bits &= ~kPaletteModes;
    }
    std::vector<SDKLongC> depths;
    for (int n = 1; n <= 32; ++n)
      if (HasBit(bits, n - 1)) depths.push_back(n);
    return FirstDefaultList(depths, 1);
  }
  return FirstDefaultList((colour ? d->m_ColorBitsList : d->m_GrayBitsList).Items(), 1);
}

int32_t SDKTagBitsPerSampleC::DriverGetLong(int iIndex) {
  return FrontWindowRead(*this, [&] {
    SDKDriverBaseC* d = GetDriver();
    int32_t own = GetLongCheck(iIndex, true);
    bool palette = SDKRawLongOf(d->m_pPhotoMetric) == kPhotoPalette;
    bool oneSample = SDKRawLongOf(d->m_pSamplesPerPixel) == 1;
    if (palette && oneSample) {
      // The scanned depth covers all three channels: 12 gives 4 bits per sample, 6 gives 2 and 3
      // gives 1.
      if (d->m_pScanBitsPerPixel) return d->m_pScanBitsPerPixel->GetLong(0) / 3;
      return own == 4 ? 1 : own;
    }
    // With this flag set, 4-bit gray is asked of the scanner as 8 bits.
    if (oneSample && own == 4 && d->m_bGray4From8) return 8;
    return own;
  });
}

SDKChoicePtrC SDKTagPhotoMetricC::GetChoice() {
  SDKDriverBaseC* d = GetDriver();
  const int32_t samples = SDKLongOf(d->m_pSamplesPerPixel, 1);
  const int32_t bits = SDKLongOf(d->m_pBitsPerSample, 1);
  const int32_t compression = SDKLongOf(d->m_pCompression, 1);
  // The first matching rule wins: colour, then bitonal, then the compressions that fix the
  // interpretation, and only then the cases that offer a palette.
  if (samples == 3) return SDKOneLong(kPhotoRgb);
  if (bits == 1)
    return SDKOneLong(d->m_bBitonal34661 && compression == kCompression34661 ? kPhotoBlackIsZero : kPhotoWhiteIsZero);
  if (samples == 1 && d->m_bGray6 && compression == kCompressionJpeg) return SDKOneLong(kPhotoBlackIsZero);
  if (compression == kCompression34661) return SDKOneLong(kPhotoBlackIsZero);
  if ((d->m_dwPaletteFeatures & 1u) && d->IsFullModeList() &&
      ((d->m_bColor1Bit && bits == 4) || (d->m_bColor2or4Bit && bits == 8)))
    return SDKListLong({kPhotoWhiteIsZero, kPhotoPalette}, kPhotoWhiteIsZero);
  // Decided ahead of ModeLimit's list, so that list can't offer a palette for this gray depth.
  if (samples == 1 && bits == 4 && d->m_bGray34661) return SDKOneLong(kPhotoWhiteIsZero);
  if (d->IsModeLimited()) {
    uint32_t allowed = d->GetAllowedModes();
    std::vector<SDKLongC> values;
    if (allowed & kOneSampleModes) values.push_back(kPhotoWhiteIsZero);
    if (bits == 8 && d->m_bGray6) values.push_back(kPhotoBlackIsZero);
    if (allowed & kPaletteModes) values.push_back(kPhotoPalette);
    return FirstDefaultList(values, kPhotoWhiteIsZero);
  }
  return SDKOneLong(kPhotoWhiteIsZero);
}

int32_t SDKTagPhotoMetricC::DriverGetLong(int) {
  return FrontWindowRead(*this, [&] {
    SDKDriverBaseC* d = GetDriver();
    int32_t samples = SDKRawLongOf(d->m_pSamplesPerPixel), bits = SDKRawLongOf(d->m_pBitsPerSample);
    // Picks the entry of the model's device table. Three samples count as colour at any depth; a
    // stored palette does so only above 1 bit and on a model with one of the two colour flags.
    int modeClass = 0;  // black and white
    if (samples == 3 ||
        (bits > 1 && (d->m_bColor1Bit || d->m_bColor2or4Bit) && SDKRawLongOf(this) == kPhotoPalette))
      modeClass = 2;
    else if (bits > 1)
      modeClass = 1;
    return d->m_lDevicePhotometric[modeClass];
  });
}

SDKChoicePtrC SDKTagScanBitsPerPixelC::GetChoice() {
  SDKDriverBaseC* d = GetDriver();
  const int32_t samples = SDKRawLongOf(d->m_pSamplesPerPixel), bits = SDKRawLongOf(d->m_pBitsPerSample);
  const bool palette = SDKRawLongOf(d->m_pPhotoMetric) == kPhotoPalette;
  if (samples == 1 && bits == 8 && palette) {
    // An 8-bit palette can come from 2 or 4 bits per channel, listed as 6 and 12. The last entry
    // is the default, so 12 wins when both exist; with neither, the product at the end applies.
    std::vector<SDKLongC> scanned;
    if (d->m_bColor2Bit) scanned.push_back(6);
    for (SDKLongC n : d->m_ColorBitsList.Items())
      if (n == 4) scanned.push_back(12);
    if (!scanned.empty()) return SDKListLong(scanned, scanned.back());
  } else if (samples == 1 && bits == 4 && palette) {
    return SDKOneLong(3);
  }
  return SDKOneLong(bits * samples);
}

bool SDKTagColorReductMethodC::IsEnabled() {
  SDKDriverBaseC* d = GetDriver();
  return (d->m_dwPaletteFeatures & 1u) && SDKLongOf(d->m_pPhotoMetric) == kPhotoPalette;
}

SDKChoicePtrC SDKTagColorReductMethodC::GetChoice() {
  // Feature bit 1 opens the choice between methods 2 and 3; without it 3 is the only value. Bit 0,
  // tested above, enables the tag itself.
  if (GetDriver()->m_dwPaletteFeatures & 2u) return SDKRangeLong(2, 3, 1, 3);
  return SDKOneLong(3);
}

// Palette -------------------------------------------------------------------------------------

int32_t SDKTagColorMapC::GetLong(int iIndex) {
  // Values are computed from the index and nothing stored is read, which is why an index outside
  // the planes gives 0.
  if (iIndex < 0) return 0;
  if (SDKRawLongOf(GetDriver()->m_pBitsPerSample) == 8) {
    // A 6 x 6 x 6 colour cube in 256 entries per plane.
    const int plane = iIndex / 256, e = iIndex % 256;
    if (plane > 2 || e >= 216) return 0;
    // Entry e is 36 x red + 6 x green + blue, each 0 to 5. Index 306 is plane 1, entry 50: green
    // is (50 / 6) % 6 = 2, and 2 x 255 / 5 gives 102.
    const int level = plane == 0 ? e / 36 : plane == 1 ? (e / 6) % 6 : e % 6;
    return level * 255 / 5;
  }
  // The eight colours of three one-bit channels in 16 entries per plane.
  const int plane = iIndex / 16, e = iIndex % 16;
  if (plane > 2 || e >= 8) return 0;
  // Red is bit 4 of the entry number, green 2 and blue 1. Index 19 is plane 1, entry 3, which has
  // bit 2 set, so it reads 65535.
  const int bit = plane == 0 ? 4 : plane == 1 ? 2 : 1;
  return (e & bit) ? 65535 : 0;
}

SDKChoicePtrC SDKTagColorMapC::GetChoice() {
  // Three planes of 16 entries make 48, three of 256 make 768, matching the plane sizes GetLong
  // divides by for 4 and 8 bits.
  int entries = SDKRawLongOf(GetDriver()->m_pBitsPerSample) == 4 ? 48 : 768;
  return SDKRangeLong(0, 65535, 1, 0, entries);
}

// Halftone ------------------------------------------------------------------------------------

bool SDKTagDitherC::IsEnabled() { return GetDriver()->IsBlackAndWhite(); }

SDKChoicePtrC SDKTagDitherC::GetChoice() {
  SDKDriverBaseC* d = GetDriver();
  // Without an item array the count is forced to 0 and the default is an empty item, so the array
  // is never indexed when it is missing; otherwise the first halftone is the default.
  int n = d->m_pDitherItems ? d->m_iDitherCount : 0;
  SDKAsciiChoiceItemC def = n > 0 ? d->m_pDitherItems[0] : SDKAsciiChoiceItemC();
  return SDKMakeChoice<SDKChoiceListAsciiC>(n, d->m_pDitherItems.get(), def);
}

SDKAsciiC SDKTagDitherC::GetDisabledValue() { return SDKAsciiC(SDKLocalText(GetDriver(), "None")); }
