// The tag test module (qoxtagdrv.kmn): the kit's driver base with tags of every kind, per
// window and sub-window, built as the model builds its tags, and private messages that apply
// tag values as a scan reports them.
#pragma once

#include <cstdint>

namespace tagdrv {

enum : uint16_t {
  kMsgApplyLong = 0x7E01,   // lParam1: tag id | forward flag << 16, lParam2: the value
  kMsgApplyAscii = 0x7E02,  // lParam2: the text
  kMsgApplyRat = 0x7E03,    // lParam2: numerator and denominator
  kMsgScanCopy = 0x7E04,    // lParam1: the scan-copy flag
  kMsgReported = 0x7E05,    // lParam1: counter 0 to 3; the answer is its last reported value
};

// Tags, in table order.
constexpr uint16_t kTagWindow = 1690;          // long, range -2..2; setting it puts SubWindow to 0
constexpr uint16_t kTagSubWindow = 1709;       // long, range 0..2
constexpr uint16_t kTagScannerId = 1290;       // text, not saved
constexpr uint16_t kTagBitsPerSample = 258;    // long, list {1, 8}, default 1
constexpr uint16_t kTagScanBits = 5412;        // long, any value
constexpr uint16_t kTagBrightness = 0x1000;    // long per window, range 0..250 step 10, default 120
constexpr uint16_t kTagArea = 0x1001;          // rational per window and sub-window, 0..17 any step
constexpr uint16_t kTagDither = 0x1002;        // long, list {1, 2, 3} labelled "Pattern 1".., default 1
constexpr uint16_t kTagHalftone = 0x1003;      // text, labelled list of three, default "None"
constexpr uint16_t kTagGamma = 0x1004;         // long list, range 0..255, four values by default
constexpr uint16_t kTagComment = 0x1005;       // text, any value, default "Automatic"
constexpr uint16_t kTagCallback = 0x1006;      // long holding an address: never in a settings file
constexpr uint16_t kTagNotSticky = 0x1007;     // long, reported values not stored
constexpr uint16_t kTagField = 0x1008;         // long shown and typed as its bits 8 to 11
constexpr uint16_t kTagUnits = 0x1009;         // long, list 0..3, default 1 (inches)
constexpr uint16_t kTagXResolution = 282;      // rational, default 300
constexpr uint16_t kTagInch = 0x100A;          // rational shown and typed in the Units unit
constexpr uint16_t kTagCounter = 1770;         // long, a counter the scan reports
constexpr uint16_t kTagBelowLocal = 0x6FF;     // long; sets of it go on to the next module
constexpr uint16_t kTagLocalFirst = 0x700;     // long; sets of it end in the driver
constexpr uint16_t kTagLocalLast = 0x76A;      // long; likewise
constexpr uint16_t kTagAboveLocal = 0x76B;     // long; sets go on
// and a long tag reached by name only, "ByName".
constexpr int kTagsWithId = 22;

}  // namespace tagdrv
