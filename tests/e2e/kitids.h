// The ids of the interface's standard tags, as the tests name them.
#pragma once

#include <cstdint>

namespace e2e {

namespace kit {
// The numbers up to 320 largely coincide with the tag numbers of the TIFF format, such as 256 for
// the image width and 259 for compression. An id has to fit in 16 bits, because the test module's
// tag operation message packs the id into the low half of its parameter and the operation above
// it. The filter switch, 5409, appears again in kitdrv.h as kTagFilterEnabled, so the two must
// change together.
constexpr uint16_t kImageWidth = 256, kImageLength = 257, kBitsPerSample = 258, kCompression = 259,
                   kPhotoMetric = 262, kFillOrder = 266, kScanOrientation = 275, kDataOrientation = 276,
                   kSamplesPerPixel = 277, kXResolution = 282, kYResolution = 283, kPlanar = 284, kXPosition = 286,
                   kYPosition = 287, kGroup3 = 292, kUnits = 296, kColorMap = 320, kDither = 1280,
                   kContrast = 1281, kBrightness = 1282, kMaxPages = 1284, kMaxTime = 1285, kBufsize = 1287,
                   kBell = 1288, kKFactor = 1292,
                   kScanAhead = 1293, kPageSize = 1294, kMoreSettings = 1298, kYieldProc = 1299, kScanType = 1300,
                   kScanAheadPages = 1301, kScanAheadMaxPages = 1404, kDetectJobSep = 1447, kConfig1 = 1537,
                   kDefaultPageSize = 1538, kExtendedDialog = 1680,
                   kPreviewCallback = 1681, kWiaDialog = 1682, kWindow = 1690, kManualTimeout = 1702,
                   kWindowCountBack = 1707, kWindowCountFront = 1708, kSubWindow = 1709, kSubWindowCount = 1711,
                   kColorReductMethod = 4159, kManualFeed = 4193, kNopageTimeout = 5361, kTwainScanMode = 5363,
                   kModeLimit = 5371, kPreviewResolution = 5373, kUseOldAffects = 5374, kSoftwareFeatures = 5375,
                   kFilterEnabled = 5409, kPreviewMode = 5411, kScanBitsPerPixel = 5412;
}  // namespace kit

}  // namespace e2e
