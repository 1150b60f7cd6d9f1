// The driver's capability set, filled from the model's property table, the page-size table and
// the window geometry that turns the inch-valued scan area into pixels.
#include "core/sdkcaps.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/sdkdrvr.h"
#include "core/sdkhelp.h"
#include "core/sdkprint.h"
#include "core/sdktagio.h"
#include "platform/profile.h"
#include "tags/sdkchoic.h"
#include "tags/sdktags.h"

namespace {

constexpr const char* kDefaultPageText = "Letter - 8.5 x 11 in,8 1/2 in,11 in";
constexpr const char* kScannersMaximum = "Scanner's Maximum";

// Property keys.
enum : int32_t {
  // The classes count 0 for black and white, 1 for gray and 2 for colour, so the brightness keys
  // are 1001, 1101 and 1201.
  kPropBitonal = 1000,       // + 100 per mode class: the class is offered
  kPropBrightness = 1001,    // + 100 per class
  kPropContrast = 1002,      // + 100 per class
  kPropPhotometric = 1003,   // + 100 per class
  kPropCompression = 1004,   // + 100 per class
  kPropBits = 1005,          // + 100 per class (gray and colour)
  kPropPlanar = 1206,
  kPropPreviewRes = 1007,    // + 100 per class
  kPropPreviewMode = 1008,   // + 100 per class
  kPropDither = 1050,
  kPropPageDefault = 3000,
  kPropPageFirst = 3001,
  kPropMinWidth = 3100,      // + 1 in pixels
  kPropMaxWidth = 3102,      // + 1 in pixels
  kPropMinLength = 3104,     // + 1 in pixels
  kPropMaxLength = 3106,     // + 1 in pixels
  kPropMaxWidthPixels = 3108,
  kPropMaxLengthPixels = 3109,
  kPropPositionStepX = 3200,
  kPropSizeStepX = 3201,
  kPropPositionStepY = 3202,
  kPropSizeStepY = 3203,
  kPropTag41055 = 3300,
  kPropFillOrder = 3301,
  kPropBrightnessMax = 4000,
  kPropBrightnessPreset = 4001,
  kPropBrightnessMin = 4005,
  kPropContrastMax = 4100,
  kPropContrastMin = 4101,
  kPropResolution = 5000,    // + 1000 per resolution set
  kPropPagesAhead = 11000,
  kPropByteLimit = 11001,
  kPropSourceCaps = 11100,
  kPropMaxPages = 11101,
  kPropManualMin = 11102,
  kPropManualMax = 11103,
  kPropManualDefault = 11104,
  kPropAltFeedTurn = 11105,
  kPropImageProcessingPath = 12050,
  kPropDataRotation = 13000,
  kPropOrientationMode = 13001,
  kPropDeviceTurnMode = 13002,
  kPropFilters = 13100,
  kPropBarcodeReader = 13150,
  kPropBarcodes = 13200,
  kPropPalettes = 13300,
  kPropAllSoftware = 13400,
  kPropGray4From8 = 13500,
};

// 37 is 0x25, the bits 0x1, 0x4 and 0x20, so a model that does not declare its sources counts as
// having a feeder (0x4).
constexpr uint32_t kSourceCapsDefault = 37;

constexpr const char* kSettingsFile = "setscan.ini";
constexpr const char* kDefaultPageKey = "DefaultPageSize";
constexpr size_t kPageNameSize = 128;  // a saved name of 127 characters at most

// Appends to a capability list; a model declaring more than the list holds loses the extras.
template <size_t N>
void Append(SDKLongListC<N>& list, int32_t lValue, const char* lpszList) {
  if (!list.Append(lValue))
    SDKDebugPrintGeneral("SetCapabilities: %s is full, %ld dropped", lpszList, static_cast<long>(lValue));
}

// x rounded down or up to a multiple of a positive step.
int32_t Down(int32_t x, int32_t step) { return step > 0 ? x / step * step : x; }
// Up(101, 8) is 108 / 8 * 8 = 104. The sum is made in 64 bits so that it cannot overflow near
// INT32_MAX; a result capped there need not be a multiple of the step.
int32_t Up(int32_t x, int32_t step) {
  if (step <= 0) return x;
  int64_t v = (int64_t{x} + step - 1) / step * step;
  return static_cast<int32_t>(std::min<int64_t>(v, INT32_MAX));
}

// r × n truncated, and rounded up, in 64 bits.
int32_t Truncated(SDKRatC inches, SDKRatC res) {
  int64_t n = int64_t{inches.num} * res.num, d = int64_t{inches.den} * res.den;
  if (d == 0) return 0;
  // 17/2 inches at 300 pixels an inch gives 5100 / 2 = 2550.
  int64_t v = n / d;
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}
int32_t RoundedUp(SDKRatC inches, SDKRatC res) {
  int64_t n = int64_t{inches.num} * res.num, d = int64_t{inches.den} * res.den;
  if (d == 0) return 0;
  if (d < 0) {
    n = -n;
    d = -d;
  }
  // Adding d - 1 rounds up only for n >= 0; a negative quotient is already rounded up by
  // truncation. 7/2 gives 4 and -7/2 gives -3. The sign was moved into n above so that n alone
  // decides.
  int64_t v = n >= 0 ? (n + d - 1) / d : n / d;
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// A page-size field ("8.5in", "29.7cm", "8 1/2 in") as inches; a field that does not parse is 0.
SDKRatC ParseLength(const std::string& field) {
  try {
    return SDKTagBaseC::ParseInchText(field.c_str(), SDK_UNIT_INCHES, SDKRatC(1));
  } catch (const SDKErrorC&) {
    return SDKRatC();
  }
}

// A length property ("0" when missing) as inches.
SDKRatC LengthProperty(const SDKDefTableC& props, int32_t lKey) { return ParseLength(props.GetString(lKey, "0")); }

// The three comma-separated fields of a page-size property.
SDKAsciiChoiceItemC PageItem(const char* lpszText) {
  // Splits at the first two commas only, so a page name cannot hold a comma, while whatever
  // follows the second one belongs to the length. A missing comma leaves the fields after it
  // empty, and a null text counts as an empty one.
  std::string text = lpszText ? lpszText : "";
  size_t c1 = text.find(',');
  std::string name = text.substr(0, c1);
  std::string width, length;
  if (c1 != std::string::npos) {
    size_t c2 = text.find(',', c1 + 1);
    width = text.substr(c1 + 1, c2 == std::string::npos ? std::string::npos : c2 - c1 - 1);
    if (c2 != std::string::npos) length = text.substr(c2 + 1);
  }
  return SDKAsciiChoiceItemC(name.c_str(), SDKPackInches(ParseLength(width)), SDKPackInches(ParseLength(length)));
}

}  // namespace

// Packs a length into the single number a choice item holds: denominator in the high 16 bits,
// numerator in the low 16. 17/2 becomes 0x00020011.
int32_t SDKPackInches(SDKRatC value) {
  int64_t n = value.num, d = value.den;
  if (d < 0) {
    n = -n;
    d = -d;
  }
  // Both parts lose decimal digits together until each fits 16 bits, which keeps the ratio only
  // approximately when the dropped digits are not zero. 110000/10000 becomes 11000/1000.
  while (n > 0xFFFF || n < -0xFFFF || d > 0xFFFF) {
    n /= 10;
    d /= 10;
  }
  // The denominator may have been zero or have shrunk to zero above. With at least 1 here a packed
  // length is never 0, not even for zero inches (0x00010000), so 0 can stand for "no page found"
  // in CurrentPageSize.
  if (d == 0) d = 1;
  return static_cast<int32_t>((static_cast<uint32_t>(d) << 16) | (static_cast<uint32_t>(n) & 0xFFFFu));
}

SDKRatC SDKUnpackInches(int32_t lPacked) {
  // Shifted as unsigned, so a denominator of 0x8000 or more does not turn negative. A plain 0
  // unpacks to 0/1.
  auto bits = static_cast<uint32_t>(lPacked);
  int32_t den = static_cast<int32_t>(bits >> 16);
  return SDKRatC(static_cast<int32_t>(bits & 0xFFFFu), den == 0 ? 1 : den);
}

// Capability set -------------------------------------------------------------------------------

bool SDKDriverBaseC::IsFeederInstalled(uint32_t dwSourceCaps) { return (dwSourceCaps & 0x4u) != 0; }

// A mode code holds the bits per sample in its low byte and the samples in the next: 0x101 is one
// sample of 1 bit, 0x308 three of 8. A third byte of 2 or more, as in the palette codes, passes
// whatever the rest says.
bool SDKDriverBaseC::IsStandardMode(int32_t lCode) {
  auto code = static_cast<uint32_t>(lCode);
  if ((code >> 16 & 0xFF) >= 2) return true;
  uint32_t samples = code >> 8 & 0xFF, bits = code & 0xFF;
  return (samples == 1 && (bits == 1 || bits == 4 || bits == 8)) || (samples == 3 && bits == 8);
}

// Rebuilds the whole set for m_iModelCode, with a default for each property the model lacks. The
// order counts: the standard mode list is drawn from the mode list, and the palette modes depend
// on colour flags set earlier and must come last.
void SDKDriverBaseC::SetCapabilities() {
  SDKDefTableC props(ModelTable(), m_iModelCode);
  auto prop = [&](int32_t key, int32_t def) { return props.GetLong(key, def); };

  // 1. Every list starts empty.
  m_ModeList.Clear();
  m_GrayBitsList.Clear();
  m_ColorBitsList.Clear();
  m_StdGrayBitsList.Clear();
  m_StdColorBitsList.Clear();
  m_SamplesList.Clear();
  for (auto& list : m_CompressionLists) list.Clear();
  const bool feederOk = IsFeederInstalled(static_cast<uint32_t>(prop(kPropSourceCaps, kSourceCapsDefault)));
  m_dwModeMask = 0;

  // Black and white, gray and colour.
  if (prop(kPropBitonal, 0) != 0 || prop(kPropBitonal + 100, 0) != 0) {
    // A model with gray gets the one-bit mode too, even without a black and white property.
    Append(m_SamplesList, 1, "SamplesList");
    Append(m_ModeList, 0x101, "ModeList");
    Append(m_GrayBitsList, 1, "GrayBitsList");
    Append(m_StdGrayBitsList, 1, "StdGrayBitsList");
    m_lDevicePhotometric[0] = prop(kPropPhotometric, 0);
    // The mask keeps n-bit gray at bit n - 1, with black and white at bit 0, and n-bit colour at
    // bit n + 15. 8-bit gray is 0x80 and 8-bit colour 0x800000.
    m_dwModeMask |= 1u;
  }
  m_bGray4From8 = prop(kPropGray4From8, 0) != 0;
  if (prop(kPropBitonal + 100, 0) != 0) {
    auto bits = static_cast<uint32_t>(prop(kPropBits + 100, 0));
    for (int n = 1; n <= 32; ++n) {
      uint32_t bit = 1u << (n - 1);
      // Bit n - 1 of the property offers depth n: 0x88 gives 4 and 8 bits. With m_bGray4From8 set,
      // 4 bits are offered even when their bit is missing.
      if ((bits & bit) == 0 && !(n == 4 && m_bGray4From8)) continue;
      // A gray depth above 16 bits would take a colour mode's mask bit.
      if (n > 16) {
        SDKDebugPrintGeneral("SetCapabilities: gray with %d bits per sample ignored", n);
        continue;
      }
      Append(m_GrayBitsList, n, "GrayBitsList");
      if (IsStandardMode(0x100 | n)) Append(m_StdGrayBitsList, n, "StdGrayBitsList");
      Append(m_ModeList, 0x100 | n, "ModeList");
      m_dwModeMask |= bit;
    }
    m_lDevicePhotometric[1] = prop(kPropPhotometric + 100, 1);
  }
  m_bColor1Bit = m_bColor2or4Bit = m_bColor2Bit = m_bGray6 = false;
  if (prop(kPropBitonal + 200, 0) != 0) {
    Append(m_SamplesList, 3, "SamplesList");
    auto bits = static_cast<uint32_t>(prop(kPropBits + 200, 0));
    for (int n = 1; n <= 31; ++n) {
      if ((bits & 1u << (n - 1)) == 0) continue;
      if (n == 1) m_bColor1Bit = true;
      if (n == 2 || n == 4) m_bColor2or4Bit = true;
      // Two-bit colour gets no entry in the lists; it only sets flags, which can bring in a
      // palette mode at the end.
      if (n == 2) {
        m_bColor2Bit = true;
        continue;
      }
      // A colour depth above 16 bits has no mask bit.
      if (n > 16) {
        SDKDebugPrintGeneral("SetCapabilities: colour with %d bits per sample ignored", n);
        continue;
      }
      Append(m_ColorBitsList, n, "ColorBitsList");
      if (IsStandardMode(0x300 | n)) Append(m_StdColorBitsList, n, "StdColorBitsList");
      Append(m_ModeList, 0x300 | n, "ModeList");
      m_dwModeMask |= 1u << (n + 15);
    }
  }
  if (m_bColor2or4Bit) m_dwModeMask |= 0xC0000000u;
  if (m_bColor1Bit) m_dwModeMask |= 0x20000000u;
  m_lDevicePhotometric[2] = prop(kPropPhotometric + 200, 1);

  // Planar configurations and compressions.
  auto planar = static_cast<uint32_t>(prop(kPropPlanar, 1));
  m_PlanarList.Clear();
  // Bits 1 and 2 both offer configuration 1, but only bit 1 marks it as native: a property of 2
  // lists 1 and leaves m_bChunkyNative false.
  if (planar & 3u) Append(m_PlanarList, 1, "PlanarList");
  if (planar & 4u) Append(m_PlanarList, 2, "PlanarList");
  m_bChunkyNative = (planar & 1u) != 0;
  m_bG4 = m_bG3OneD = m_bG3TwoD = m_bGray34661 = m_bBitonal34661 = m_bCompression6 = false;
  for (int c = 0; c < 3; ++c) {
    // One bit mask per class. The lists stay separate, while m_bG4, m_bG3OneD, m_bG3TwoD and
    // m_bCompression6 are set as soon as one class has the bit. 0xE lists 3 and 4 and sets m_bG4
    // and both G3 flags.
    auto f = static_cast<uint32_t>(prop(kPropCompression + 100 * c, 1));
    SDKLongListC<10>& list = m_CompressionLists[c];
    if (f & 0x1u) Append(list, 1, "CompressionList");
    if (f & 0x6u) Append(list, 3, "CompressionList");
    if (f & 0x8u) {
      Append(list, 4, "CompressionList");
      m_bG4 = true;
    }
    if (f & 0x10u) Append(list, 5, "CompressionList");
    if (f & 0x20u) {
      Append(list, 34661, "CompressionList");
      if (c == 1) m_bGray34661 = true;
      if (c == 0) m_bBitonal34661 = true;
    }
    if (f & 0x40u) {
      Append(list, 6, "CompressionList");
      m_bCompression6 = true;
      if (c == 1) m_bGray6 = true;
    }
    if (f & 0x2u) m_bG3OneD = true;
    if (f & 0x4u) m_bG3TwoD = true;
  }
  m_lFillOrder = prop(kPropFillOrder, 1);

  // Halftones: the names from 1050 upward, at least "None".
  int n = 0;
  while (props.GetString(kPropDither + n, n == 0 ? "None" : "")[0] != '\0') ++n;
  // The names sit under consecutive keys and the first empty one ends them, so a gap hides all
  // that follow. An item's value is its index plus one.
  m_pDitherItems = std::make_unique<SDKAsciiChoiceItemC[]>(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    m_pDitherItems[static_cast<size_t>(i)] = SDKAsciiChoiceItemC(props.GetString(kPropDither + i, "None"), i + 1, 0);
  m_iDitherCount = n;

  // Must be drawn before the palette modes are appended: IsStandardMode would accept their codes,
  // so only this order keeps them out.
  m_StdModeList.Clear();
  for (const SDKLongC& code : m_ModeList.Items())
    if (IsStandardMode(code)) Append(m_StdModeList, code, "StdModeList");

  BuildPageSizes();
  m_lPositionStep[0] = prop(kPropPositionStepX, 1);
  m_lPositionStep[1] = prop(kPropPositionStepY, 1);
  m_lSizeStep[0] = prop(kPropSizeStepX, 1);
  m_lSizeStep[1] = prop(kPropSizeStepY, 1);
  m_lTag41055 = prop(kPropTag41055, 1);

  // Brightness and contrast.
  static constexpr int32_t kContrastDefaults[3] = {0, 1, 1};
  static constexpr int32_t kPresetDefaults[3] = {150, 128, 115};
  for (int c = 0; c < 3; ++c) {
    m_bBrightnessSettable[c] = prop(kPropBrightness + 100 * c, 1) != 0;
    m_bContrastSettable[c] = prop(kPropContrast + 100 * c, kContrastDefaults[c]) != 0;
    m_lBrightnessPresets[c] = prop(kPropBrightnessPreset + c, kPresetDefaults[c]);
  }
  m_lBrightnessMin = prop(kPropBrightnessMin, 0);
  m_lBrightnessMax = prop(kPropBrightnessMax, 255);
  m_lContrastMin = prop(kPropContrastMin, 0);
  m_lContrastMax = prop(kPropContrastMax, 255);

  // Resolutions: a range, a list, or none of their own.
  for (int r = 0; r < 6; ++r) {
    int32_t key = kPropResolution + 1000 * r;
    m_lResKind[r] = prop(key, 0);
    m_lResCount[r] = 0;
    m_pResValues[r].reset();
    // Kind 0 always stores four numbers, kind 1 a list read from key + 10 up to the first zero.
    // Slot 0 holds key + 4 in both, so list values start at index 1 and m_lResCount does not count
    // slot 0. For r = 1 the keys are 6004 for slot 0 and 6010 onward for the list. Another kind
    // leaves the pointer null.
    if (m_lResKind[r] == 0) {
      m_pResValues[r] = std::make_unique<SDKRatC[]>(4);
      m_pResValues[r][0] = SDKRatC(prop(key + 4, 200));
      m_pResValues[r][1] = SDKRatC(prop(key + 1, 100));
      m_pResValues[r][2] = SDKRatC(prop(key + 2, 1200));
      m_pResValues[r][3] = SDKRatC(prop(key + 3, 100));
    } else if (m_lResKind[r] == 1) {
      int count = 0;
      while (prop(key + 10 + count, 0) != 0) ++count;
      m_lResCount[r] = count;
      m_pResValues[r] = std::make_unique<SDKRatC[]>(static_cast<size_t>(count) + 1);
      m_pResValues[r][0] = SDKRatC(prop(key + 4, 200));
      for (int i = 0; i < count; ++i) m_pResValues[r][static_cast<size_t>(i) + 1] = SDKRatC(prop(key + 10 + i, 0));
    }
  }
  for (int c = 0; c < 3; ++c) {
    m_PreviewResolution[c] = SDKRatC(prop(kPropPreviewRes + 100 * c, 0));
    m_lPreviewMode[c] = prop(kPropPreviewMode + 100 * c, 0);
  }

  // Queue limits, paper sources and manual feed.
  m_lPagesAheadLimit = prop(kPropPagesAhead, 5);
  // The property counts units of 1024 bytes: the default 2048 gives 2097152. Zero lifts the limit
  // to INT32_MAX, and a product too large for 32 bits is clamped, not wrapped.
  int64_t bytes = int64_t{prop(kPropByteLimit, 2048)} * 1024;
  m_lQueueByteLimit = bytes == 0 ? 0x7FFFFFFF : static_cast<int32_t>(std::clamp<int64_t>(bytes, INT32_MIN, INT32_MAX));
  auto s = static_cast<uint32_t>(prop(kPropSourceCaps, kSourceCapsDefault));
  if (!feederOk && (s & 0x4u)) s &= 0xFFFE0003u;
  m_dwSourceCaps = s;
  m_lMaxPages = prop(kPropMaxPages, 500);
  m_lManualTimeoutMin = prop(kPropManualMin, 3);
  m_lManualTimeoutMax = prop(kPropManualMax, 60);
  m_lManualTimeoutDefault = prop(kPropManualDefault, 30);

  m_ScanTypeList.Clear();
  // Type 0 is always offered. Types 2 and 3 appear when the source bit 0x4 or 0x1 is missing, or
  // when 0x8 is set; the default 0x25 therefore gives type 0 alone.
  m_ScanTypeList.Append(0);
  if (s & 0x2u) m_ScanTypeList.Append(1);
  if (!(s & 0x4u) || (s & 0x8u)) m_ScanTypeList.Append(2);
  if (!(s & 0x1u) || (s & 0x8u)) m_ScanTypeList.Append(3);
  if (s & 0x80u) m_ScanTypeList.Append(4);
  if (s & 0x100u) m_ScanTypeList.Append(5);
  if (s & 0x200u) m_ScanTypeList.Append(6);
  // With 0x4 but neither 0x1 nor 0x20, the bits 0x60 are added: 0x4 becomes 0x64. s is reloaded so
  // that the feeder word below sees them; for 0x64 that word comes to 0x250001.
  if ((s & 0x25u) == 0x4u) m_dwSourceCaps = s | 0x60u;
  s = m_dwSourceCaps;

  uint32_t feeder = 0;
  if (s & 0x4u) feeder |= 0x1u;
  if (s & 0x1u) feeder |= 0x2u;
  if (s & 0x60u) feeder |= 0x10000u;
  if (s & 0x40u) feeder |= 0x40000u;
  if (s & 0x10u) feeder |= 0x80000u;
  if (s & 0x1000u) feeder |= 0x4u;
  if (s & 0x400u) feeder |= 0x8000000u;
  // Set without 0x400, or with a feeder that has both 0x400 and 0x800.
  if (((feeder & 0x1u) && (s & 0xC00u) == 0xC00u) || !(s & 0x400u)) feeder |= 0x200000u;
  m_lFeederCaps = static_cast<int32_t>(feeder);

  // Orientation and image processing.
  m_bAltFeedTurn = prop(kPropAltFeedTurn, 0) == 1;
  m_bDataRotation = prop(kPropDataRotation, 1) != 0;
  m_lOrientationMode = prop(kPropOrientationMode, 1);
  m_lDeviceTurnMode = prop(kPropDeviceTurnMode, 1);
  // Orientation mode 1 overrides the model's turn mode, so GetDeviceWindowPixels always works out
  // the turn for it.
  if (m_lOrientationMode == 1) m_lDeviceTurnMode = 0;
  m_lFilterFeatures = prop(kPropFilters, 0);
  m_lBarcodeFeatures = prop(kPropBarcodes, 0);
  m_lImageProcessingPath = prop(kPropImageProcessingPath, 1);
  m_lBarcodeReaderVersion = prop(kPropBarcodeReader, 1);
  m_bBarcodeOption = (m_lBarcodeFeatures & 2) != 0;
  m_bAllSoftwareFeatures = prop(kPropAllSoftware, 0) != 0;

  // Palette modes, appended last and hidden from the standard list.
  m_iHiddenModeCount = 0;
  m_dwPaletteFeatures = static_cast<uint32_t>(prop(kPropPalettes, 0));
  if (m_dwPaletteFeatures & 1u) {
    // Only codes that found room are counted, so m_iHiddenModeCount is exactly the number of
    // palette entries at the tail of m_ModeList.
    auto hidden = [&](int32_t code) {
      if (m_ModeList.Append(code))
        ++m_iHiddenModeCount;
      else
        SDKDebugPrintGeneral("SetCapabilities: ModeList is full, %ld dropped", static_cast<long>(code));
    };
    if (m_bColor1Bit) hidden(0x3030104);
    if (m_bColor2or4Bit) {
      if (m_bColor2Bit) hidden(0x6030108);
      int fours = 0;
      for (const SDKLongC& code : m_ModeList.Items())
        if (code == 0x304) ++fours;
      // Counted first and appended afterwards, because the loop above walks the very list that is
      // extended here.
      for (int i = 0; i < fours; ++i) hidden(static_cast<int32_t>(0xC030108));
      if (m_dwPaletteFeatures & 2u) hidden(0x20108);
    }
  }
}

// Works from the model code it is given and returns a table instead of filling the page members,
// so it can also read the pages of a model that is not the current one.
SDKPageTableC SDKDriverBaseC::ReadPageSizes(int32_t lModelCode) {
  SDKDefTableC props(ModelTable(), lModelCode);
  int n = 0;
  while (props.GetString(kPropPageFirst + n, "")[0] != '\0') ++n;
  // Without any page, one entry is still made from the default text, so with the maximum entry the
  // table holds at least two.
  if (n == 0) n = 1;
  SDKPageTableC table;
  table.pItems = std::make_unique<SDKAsciiChoiceItemC[]>(static_cast<size_t>(n) + 1);
  for (int i = 0; i < n; ++i)
    table.pItems[static_cast<size_t>(i)] = PageItem(props.GetString(kPropPageFirst + i, kDefaultPageText));
  table.pItems[static_cast<size_t>(n)] =
      SDKAsciiChoiceItemC(kScannersMaximum, SDKPackInches(LengthProperty(props, kPropMaxWidth)),
                          SDKPackInches(LengthProperty(props, kPropMaxLength)));
  table.iCount = n + 1;
  table.defaultPage = PageItem(props.GetString(kPropPageDefault, kDefaultPageText));
  return table;
}

void SDKDriverBaseC::BuildPageSizes() {
  SDKPageTableC table = ReadPageSizes(m_iModelCode);
  SDKDefTableC props(ModelTable(), m_iModelCode);
  m_lMinWidthPx = props.GetLong(kPropMinWidth + 1, 0);
  m_MinWidth = LengthProperty(props, kPropMinWidth);
  m_lMaxWidthPx = props.GetLong(kPropMaxWidth + 1, 0);
  m_MaxWidth = LengthProperty(props, kPropMaxWidth);
  m_lMinLengthPx = props.GetLong(kPropMinLength + 1, 0);
  m_MinLength = LengthProperty(props, kPropMinLength);
  m_lMaxLengthPx = props.GetLong(kPropMaxLength + 1, 0);
  m_MaxLength = LengthProperty(props, kPropMaxLength);
  m_lMaxWidthPixels = props.GetLong(kPropMaxWidthPixels, 0);
  m_lMaxLengthPixels = props.GetLong(kPropMaxLengthPixels, 0);
  m_pPageSizes = std::move(table.pItems);
  m_iPageSizeCount = table.iCount;
  m_DefaultPageSize = table.defaultPage;
  // Comes last because it searches the table stored above. A saved name found there replaces the
  // model's default page; an unknown one leaves it.
  UseDefaultPage(SavedDefaultPageName().c_str());
}

std::string SDKDriverBaseC::SavedDefaultPageName() {
  char name[kPageNameSize];
  plat::ProfileGetString(kSettingsFile, GetIniSection(), kDefaultPageKey, "", name, sizeof name);
  return name;
}

// Exact, case-sensitive match; of equal names the first wins. The pointer leads into m_pPageSizes,
// which the next BuildPageSizes replaces, so it must not be kept.
const SDKAsciiChoiceItemC* SDKDriverBaseC::FindPageSize(const char* lpszName) const {
  if (lpszName == nullptr || !m_pPageSizes) return nullptr;
  for (int i = 0; i < m_iPageSizeCount; ++i)
    if (std::strcmp(m_pPageSizes[static_cast<size_t>(i)].text.GetString(), lpszName) == 0)
      return &m_pPageSizes[static_cast<size_t>(i)];
  return nullptr;
}

bool SDKDriverBaseC::UseDefaultPage(const char* lpszName) {
  const SDKAsciiChoiceItemC* page = FindPageSize(lpszName);
  if (page == nullptr) return false;
  m_DefaultPageSize = *page;
  return true;
}

// Rounds the current depth up to 1, 2, 4, 8 or 16: 3 gives 4 and 12 gives 16. A depth below 1
// counts as 1, so the step methods can divide by the result.
int32_t SDKDriverBaseC::GetStorageBits() {
  int32_t b = CachedLong(m_pBitsPerSample);
  if (b <= 2) return b < 1 ? 1 : b;
  if (b <= 4) return 4;
  if (b <= 8) return 8;
  return 16;
}

int32_t SDKDriverBaseC::GetPositionStep(int iDir) {
  int32_t v = m_lPositionStep[iDir & 1];
  // A negative step counts bytes and is turned into pixels: -4 is 32 pixels at 1 bit and 4 at 8
  // bits. The floor of 1 covers a step smaller than a pixel, such as -1 at 16 bits. A step of zero
  // is returned as it is.
  if (v < 0) v = std::max<int32_t>(static_cast<int32_t>(-int64_t{v} * 8 / GetStorageBits()), 1);
  return v;
}

int32_t SDKDriverBaseC::GetSizeStep(int iDir) {
  int32_t v = StoredSizeStep(iDir);
  if (v < 0) v = std::max<int32_t>(static_cast<int32_t>(-int64_t{v} * 8 / GetStorageBits()), 1);
  return v;
}

// Takes the snapshot that the three accessors below answer from while InScanCopy() holds. It must
// be filled before they are used there. The position steps, minimum sizes and pixel limits are not
// part of it and are read from the members.
void SDKDriverBaseC::BeginScanCopyMembers() {
  m_scanLimits = {{m_lSizeStep[0], m_lSizeStep[1]}, m_MaxWidth, m_MaxLength};
}

int32_t SDKDriverBaseC::StoredSizeStep(int iDir) const {
  return InScanCopy() ? m_scanLimits.lSizeStep[iDir & 1] : m_lSizeStep[iDir & 1];
}

SDKRatC SDKDriverBaseC::MaxWidth() const { return InScanCopy() ? m_scanLimits.maxWidth : m_MaxWidth; }

SDKRatC SDKDriverBaseC::MaxLength() const { return InScanCopy() ? m_scanLimits.maxLength : m_MaxLength; }

bool SDKDriverBaseC::IsFilterAvailable() {
  // Bit 1 is needed in every case; bit 2 lifts the restriction to modes of class 0.
  return (m_lFilterFeatures & 1) != 0 && ((m_lFilterFeatures & 2) != 0 || IsModeClass(0));
}

bool SDKDriverBaseC::IsBarcodeAvailable() {
  return (m_lBarcodeFeatures & 1) != 0 && ((m_lFilterFeatures & 2) != 0 || IsModeClass(0));
}

// Geometry ---------------------------------------------------------------------------------------

namespace {

// A missing orientation tag counts as 1, the same as an upright page.
int32_t OrientationOf(SDKTagBaseC* pTag) { return pTag ? SDKTagLong(pTag, 0) : 1; }

}  // namespace

// Gives both lengths packed as SDKPackInches makes them, not in pixels. Both stay 0 when the tag
// has no choice.
void SDKDriverBaseC::CurrentPageSize(int32_t& lWidth, int32_t& lLength) {
  lWidth = lLength = 0;
  if (m_pPageSize == nullptr) SDKRaise(QOX_ERR_NOTAG);
  SDKChoicePtrC c = m_pPageSize->GetChoice();
  if (!c) return;
  std::string text = SDKTagText(m_pPageSize);
  lWidth = c->FindAscii(text.c_str(), &lLength);
  // Two zeros mean the name was not found, and the choice's own default page is used instead.
  if (lWidth == 0 && lLength == 0) lWidth = c->FindAscii(c->GetAsciiDefault(), &lLength);
}

bool SDKDriverBaseC::IsLandscapeAllowed() {
  if (m_pPageSize == nullptr || !m_pPageSize->IsEnabled()) return false;
  int32_t width, length;
  CurrentPageSize(width, length);
  // A turned page lies with its length across the scanner's width, with 5% of tolerance: a width
  // of 10.5 inches allows 11.025, so an 11-inch page passes.
  return MaxWidth() * SDKRatC(105, 100) >= SDKUnpackInches(length);
}

void SDKDriverBaseC::GetAreaLimits(int iAxis, SDKRatC* pMin, SDKRatC* pMax) {
  int32_t so = OrientationOf(m_pScanOrientation), dataOr = OrientationOf(m_pDataOrientation);
  // True when the axis runs along the scanner's width. Only the parity of the orientations
  // matters, since an odd difference is a quarter turn that swaps the axes: with both 1, axis 1 is
  // the width; with 2 and 1 it is the length. The page side chosen below depends on the data
  // orientation alone. Pass iAxis as 0 or 1, as only its low bit counts here.
  bool w = ((so ^ dataOr ^ iAxis) & 1) != 0;
  if (pMin) *pMin = w ? m_MinWidth : m_MinLength;
  if (pMax == nullptr) return;
  int32_t width, length;
  CurrentPageSize(width, length);
  SDKRatC max = SDKUnpackInches(((dataOr ^ iAxis) & 1) != 0 ? length : width);
  SDKRatC lim = w ? MaxWidth() : MaxLength();
  // A model limit of zero means that none is declared, and the page alone sets the maximum.
  if (lim > SDKRatC(0) && lim < max) max = lim;
  *pMax = max;
}

void SDKDriverBaseC::GetPixelLimits(int iAxis, int32_t* plMin, int32_t* plMax, int32_t* plSizeStep,
                                    int32_t* plPosStep) {
  SDKTagBaseC* resTag = iAxis != 0 ? m_pXResolution : m_pYResolution;
  if (resTag == nullptr) SDKRaise(QOX_ERR_NOTAG);
  SDKRatC res = resTag->GetRational(0);
  SDKRatC minIn, maxIn;
  GetAreaLimits(iAxis, &minIn, &maxIn);
  // The minimum is rounded up and the maximum cut off, so neither pixel limit falls outside its
  // inch limit. A window is at least one pixel.
  int32_t min = std::max(RoundedUp(minIn, res), 1);
  int32_t max = Truncated(maxIn, res);
  int32_t so = OrientationOf(m_pScanOrientation), dataOr = OrientationOf(m_pDataOrientation);
  // In orientation mode 0 the axis itself picks the direction; in mode 1 the turn does, by the
  // same test as in GetAreaLimits. Any other mode takes the length direction.
  bool widthDir = (m_lOrientationMode == 0 && iAxis != 0) || (m_lOrientationMode == 1 && ((so ^ dataOr ^ iAxis) & 1));
  int dir = widthDir ? 0 : 1;
  int32_t minPx = widthDir ? m_lMinWidthPx : m_lMinLengthPx;
  int32_t maxPx = widthDir ? m_lMaxWidthPx : m_lMaxLengthPx;
  min = std::max(min, minPx);
  // A pixel maximum of zero means no limit; the minimum needs no such test, as zero cannot raise
  // it.
  if (maxPx != 0 && maxPx < max) max = maxPx;
  int32_t step = GetSizeStep(dir);
  if (plPosStep) *plPosStep = GetPositionStep(dir);
  // Rounding inward keeps both limits reachable in whole steps: a maximum of 1700 with a step of
  // 32 becomes 1696.
  if (plMin) *plMin = Up(min, step);
  if (plMax) *plMax = Down(max, step);
  if (plSizeStep) *plSizeStep = step;
}

// Works out position and size together whichever is asked for, because each correction of one
// changes the other. Two calls therefore give a matching pair as long as the tags stay the same
// between them.
int32_t SDKDriverBaseC::GetWindowPixels(int iAxis, bool bSize) {
  SDKTagBaseC* sizeTag = iAxis != 0 ? m_pImageWidthInch : m_pImageLengthInch;
  SDKTagBaseC* posTag = iAxis != 0 ? m_pXPositionInch : m_pYPositionInch;
  SDKTagBaseC* resTag = iAxis != 0 ? m_pXResolution : m_pYResolution;
  if (sizeTag == nullptr || posTag == nullptr || resTag == nullptr) SDKRaise(QOX_ERR_NOTAG);
  SDKRatC res = resTag->GetRational(0);
  int32_t posPx = Truncated(posTag->GetRational(0), res);
  int32_t sizePx = Truncated(sizeTag->GetRational(0), res);
  int32_t min = 0, max = 0, step = 1, posStep = 1;
  GetPixelLimits(iAxis, &min, &max, &step, &posStep);
  if (step < 1) step = 1;
  if (posStep < 1) posStep = 1;
  // The pixels lost by moving the position down to its step are added to the size, so the far edge
  // stays covered. With steps of 8, position 103 and size 400 become 96 and 407, rounded up to
  // 408.
  int32_t p = std::max(Down(posPx, posStep), 0);
  int32_t least = std::max(min, step);
  int32_t s = Up(std::max(static_cast<int32_t>(std::min<int64_t>(int64_t{sizePx} + (posPx - p), INT32_MAX)), least), step);
  if (int64_t{p} + s > max) {
    // At the far edge the window shrinks to the rest of the page; only when that rest is below
    // the minimum does the position move back, so that the minimum window still fits (and only
    // a page narrower than the minimum keeps a window past it).
    s = Down(max - p, step);
    // With a maximum of 1000, steps of 8 and position 960, the rest is 40. A minimum of 16 leaves
    // the window at 960 with 40 pixels; a minimum of 64 moves it back to 936 with 64.
    if (s < least) {
      s = least;
      p = std::max(Down(max - s, posStep), 0);
      if (int64_t{p} + s > max) s = std::max(Down(max - p, step), least);
    }
  }
  return bSize ? s : p;
}

// Gives the window along a device axis, turned from the data orientation to the scan orientation.
// Turn mode 1 skips this and returns the window as it is.
int32_t SDKDriverBaseC::GetDeviceWindowPixels(int iAxis, bool bSize) {
  if (m_lDeviceTurnMode == 1) return GetWindowPixels(iAxis, bSize);
  int32_t so = OrientationOf(m_pScanOrientation), dataOr = OrientationOf(m_pDataOrientation);
  // The data axis that lies along this device axis; an odd difference of orientations swaps the
  // two.
  int a = (so ^ dataOr ^ iAxis) & 1;
  int32_t diff = so - dataOr;
  // Replaces the scan orientation by its opposite for the mirror test: 2 and 4 change places, as
  // do 1 and 3. The condition holds only for quarter turns with data orientation 1 or 2, and the
  // axis chosen above is not affected.
  if (m_bAltFeedTurn && so % 2 == dataOr - 1) diff = (so + 1) % 4 + 1 - dataOr;
  if (iAxis != 0) diff = -diff;
  // Counted in quarter turns modulo 4, a difference of 2 or 3 mirrors the axis. From 1 to 2 this
  // is axis 1 only, from 1 to 3 both axes, from 1 to 4 axis 0 only. The size does not change under
  // mirroring, only the position.
  bool mirror = diff == -2 || diff == -1 || diff == 2 || diff == 3;
  if (bSize) return GetWindowPixels(a, true);
  int32_t p = GetWindowPixels(a, false);
  if (!mirror) return p;
  int32_t s = GetWindowPixels(a, true);
  int32_t max = 0, posStep = 1;
  GetPixelLimits(a, nullptr, &max, nullptr, &posStep);
  if (posStep < 1) posStep = 1;
  // Measured from the opposite edge: with a maximum of 1700, position 200 and size 1000, the
  // mirrored position is 500, or 496 with a step of 8. A window larger than the maximum starts at
  // 0.
  return std::max(Down(max - p - s, posStep), 0);
}
