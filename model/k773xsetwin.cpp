// The K773x window data: the window pass that fills one descriptor of SET WINDOW from the tags
// of a window (the back first, then the front over the same bytes), and the sending rule.
#include <algorithm>
#include <cstring>

#include "core/sdkprint.h"
#include "device/k773xwin.h"
#include "model/k773xdrv.h"
#include "tags/sdkelem.h"
#include "tags/sdktagpage.h"

namespace {

// Builds the SET WINDOW parameter block from the scanner's tags and sends it. SendSetWindow runs
// FillWindow twice over one shared block: pass -1 fills the front descriptor with the back side's
// values and copies it to the back slot, then pass 1 writes the front's own values over the same
// bytes. Within a pass the order matters, because the halftone step fixes the image composition
// that the threshold and colour steps read. Flags left by the table downloads decide whether a
// downloaded dither or gamma may be selected or an error is raised.
constexpr int32_t kScanTypeFlatbed = 2;
constexpr int32_t kScanTypeDuplex = 4;
constexpr int32_t kAutomatic = -3;
constexpr int32_t kUserDownload = 4;
constexpr uint32_t kMaxPaperWidth = 14034;  // 11.695 inches
constexpr int32_t kTooWide = 13200;         // 11 inches

// Codes of the window descriptor.
constexpr uint8_t kComposition[] = {0, 2, 5};  // by image kind: black and white, grey, colour
constexpr uint8_t kHalftone = 1;
constexpr uint8_t kColour = 5;
constexpr uint8_t kEmphasis[] = {0, 0x17, 0x3F, 0x67, 0xBF};
constexpr uint8_t kWhiteFollow[] = {0, 0x80, 0xC0};
constexpr uint8_t kDownloaded = 0x80;

// A length in inches in 1/1200 inch, truncated.
uint32_t Inch1200(SDKRatC inches) {
  if (inches.den == 0) return 0;
  // The product is formed in 64 bits, so large numerators do not overflow before the division;
  // 17/2 inches gives 10200.
  return static_cast<uint32_t>(int64_t{inches.num} * 1200 / inches.den);
}

bool NotZero(SDKRatC v) { return v.num != 0; }

}  // namespace

int32_t K773xDriverC::WindowLong(SDKTagBaseC& tag, int32_t w) {
  return SDKTagElementC(&tag, 0, w).SwitchCache(this).GetLong();
}

int32_t K773xDriverC::AreaLong(SDKTagBaseC& tag, int32_t w) {
  return SDKTagElementC(&tag, 0, w, 0).SwitchCache(this).GetLong();
}

int32_t K773xDriverC::Inch1200FromPixels(int32_t lPixels, int32_t lResolution) {
  if (lResolution == 0) return 0;
  // Rounds a positive length up, where Inch1200 truncates: 100 pixels at 333 dpi are 360.36 units
  // and become 361.
  int64_t v = (int64_t{lPixels} * 1200 + lResolution - 1) / lResolution;
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

bool K773xDriverC::IsScanAreaTooWide(int32_t w) {
  // The right edge is summed in 64 bits because each converted term can be as large as INT32_MAX.
  // Exactly 11 inches still passes: at 300 dpi, 3300 pixels from offset 0 give 13200, while 3301
  // give 13204 and are too wide.
  int32_t xres = XResolution.GetRational(0).ToLong();
  int64_t right = int64_t{Inch1200FromPixels(AreaLong(XPosition, w), xres)} +
                  Inch1200FromPixels(AreaLong(ImageWidth, w), xres);
  return right > kTooWide;
}

// The sign of w selects the side, negative for the back. bTable is written only in one colour
// case, so the caller has to initialise it. An error raised here leaves the block partly filled,
// before anything is sent.
void K773xDriverC::FillWindow(k773x::SetWindowData& d, int32_t w, bool& bTable) {
  // 1. Resolutions.
  const int32_t xres = XResolution.GetRational(0).ToLong(), yres = YResolution.GetRational(0).ToLong();
  d.XAxisResolution().Set(static_cast<uint32_t>(xres));
  d.YAxisResolution().Set(static_cast<uint32_t>(yres));

  // 2. Page-length detection measures from the top of the sheet.
  const int32_t scanType = ScanType.GetLong(0);
  const bool lengthDetect = DetectPageLength.GetLong(0) != 0 && scanType != kScanTypeFlatbed;
  if (lengthDetect && YPosition.GetLong(0) > 0) SDKRaise(-4915);

  // 3. Window size: the whole width and the longest length while cropping, the longest length
  // while the scanner detects the page length.
  const bool cropping = Cropping.GetLong(0) != 0;
  // Cropping takes precedence over length detection, and deskew also switches the longest window
  // off; the position check above applies in either case.
  const bool longest = !cropping && Deskew.GetLong(0) == 0 && lengthDetect;
  const int32_t maxLength = MaxLengthDots.GetLong(0);
  // Zero means that no override applies and the size comes from the window's own tags. Length
  // detection overrides the length alone, cropping both.
  SDKRatC width(0), length(0);
  if (cropping) {
    width = MaxWidth();
    // MaxLengthDots counts 1/1200 inch, so 20400 means 17 inches and Inch1200 returns the same
    // 20400.
    length = SDKRatC(maxLength, 1200);
  } else if (longest) {
    SDKDebugPrintGeneral("DPL is on #2, BPS==%d", static_cast<int>(BitsPerSample.GetLong(0)));
    length = SDKRatC(maxLength, 1200);
  }
  d.WindowWidth().Set(NotZero(width) ? Inch1200(width)
                                     : static_cast<uint32_t>(Inch1200FromPixels(AreaLong(ImageWidth, w), xres)));
  d.WindowLength().Set(NotZero(length) ? Inch1200(length)
                                       : static_cast<uint32_t>(Inch1200FromPixels(AreaLong(ImageLength, w), yres)));

  // 4. Position.
  d.XAxisUpperLeft().Set(static_cast<uint32_t>(Inch1200FromPixels(AreaLong(XPosition, w), xres)));
  d.YAxisUpperLeft().Set(static_cast<uint32_t>(Inch1200FromPixels(AreaLong(YPosition, w), yres)));

  // 5. Halftone: the position of the window's Dither text in its list.
  const int kind = GetModeClass();
  int32_t n = 0, p = 0;
  try {
    SDKChoicePtrC dither = Dither.GetChoice();
    std::string text = SDKTagElementC(&Dither, 0, w).SwitchCache(this).GetAscii();
    n = dither ? dither->GetCount() : 0;
    // The result less one serves as a zero-based position. A missing list gives -1 and a failed
    // lookup 0; like the first item, both select no halftone.
    p = (dither ? dither->FindAscii(text.c_str(), nullptr) : 0) - 1;
  } catch (const SDKErrorC&) {
    p = 0;
  }
  if (p > 0 && p < n) {
    if (p == n - 1) {
      if (m_iModelCode == -1) {
        d.HalftoneType().Set(2);
        d.HalftonePattern().Set(0);
      } else {
        d.HalftoneType().Set(0);
        d.HalftonePattern().Set(kDownloaded);
        // DownloadDither sets this flag when the pattern has a nonzero byte, and CheckStatus
        // clears it on sense key 6, so the pattern must be sent again after a reset.
        if (!m_bDitherLoaded) SDKRaise(-4908);
      }
    } else if (p == n - 2 && m_iModelCode == 150) {
      d.HalftoneType().Set(2);
      d.HalftonePattern().Set(0);
    } else {
      d.HalftoneType().Set(0);
      // The first list item means no halftone, so pattern codes start one position later: position
      // 1 sends 0, position 3 sends 2.
      d.HalftonePattern().Set(static_cast<uint32_t>(p - 1));
    }
    d.ImageComposition().Set(kHalftone);
  } else {
    d.HalftoneType().Set(0);
    d.HalftonePattern().Set(0);
    d.ImageComposition().Set(kComposition[std::clamp(kind, 0, 2)]);
  }

  // 6, 7. Threshold, brightness, contrast.
  const int32_t b = WindowLong(Brightness, w);
  // Only composition 0 uses the threshold; halftone, grey and colour use brightness. Both codes
  // run opposite to the tag: 100 is sent as 156. Automatic becomes 0x80 as a threshold but 0 as a
  // brightness.
  if (d.ImageComposition().Get() == 0) {
    d.Threshold().Set(RQMSelection.GetLong(0) != 0 ? 0u : b == kAutomatic ? 0x80u : static_cast<uint32_t>(256 - b));
    d.Brightness().Set(0);
  } else {
    d.Threshold().Set(0);
    d.Brightness().Set(b == kAutomatic ? 0u : static_cast<uint32_t>(256 - b));
  }
  d.Contrast().Set(static_cast<uint32_t>(WindowLong(Contrast, w)));

  // 8. Reversed image.
  d.RIF().Set(WindowLong(ReverseImageFormat, w) != 0);

  // 9. Compression.
  switch (Compression.GetLong(0)) {
    case 3:
      if (Group3Options.GetLong(0) == 1) {
        d.CompressionType().Set(2);
        d.CompressionArgument().Set(static_cast<uint32_t>(KFactor.GetLong(0)));
      } else {
        d.CompressionType().Set(1);
      }
      break;
    case 4: d.CompressionType().Set(3); break;
    case 6: {
      int32_t q = QTableSelection.GetLong(0);
      d.CompressionType().Set(0x81);
      d.CompressionArgument().Set(static_cast<uint32_t>(q != 0 ? q : 8));
      break;
    }
    default: break;
  }

  // 10. Paper size.
  d.PaperSize().Set(0xC0);
  SDKRatC paperWidth, paperLength;
  GetOrientedPageSize(&PageSize, &paperWidth, &paperLength, false);
  if (cropping) {
    paperWidth = MaxWidth();
    paperLength = SDKRatC(maxLength, 1200);
  } else {
    if (paperWidth > MaxWidth()) paperWidth = MaxWidth();
    if (longest) {
      SDKDebugPrintGeneral("DPL is on #2, BPS==%d", static_cast<int>(BitsPerSample.GetLong(0)));
      paperLength = SDKRatC(maxLength, 1200);
    }
  }
  d.PaperWidth().Set(Inch1200(paperWidth));
  d.PaperLength().Set(Inch1200(paperLength));
  const bool overscan = Overscan.GetLong(0) != 0;
  // The paper is first widened to hold the window, then capped. A window of 14400 on narrower
  // paper gives 14034; with overscan the paper equals the window and the cap is skipped, giving
  // 14400.
  if (d.PaperWidth().Get() < d.WindowWidth().Get() || overscan) d.PaperWidth().Set(d.WindowWidth().Get());
  if (d.PaperWidth().Get() > kMaxPaperWidth && !overscan) d.PaperWidth().Set(kMaxPaperWidth);
  if (d.PaperLength().Get() > static_cast<uint32_t>(maxLength)) d.PaperLength().Set(static_cast<uint32_t>(maxLength));

  // 11-16. Depth, outline, emphasis, mixed, mirror, rotation.
  d.BitsPerPixel().Set(static_cast<uint32_t>(BitsPerSample.GetLong(0)));
  d.Outline().Set(WindowLong(Outline, w) != 0 ? 0x80u : 0u);
  int32_t emphasis = WindowLong(Emphasis, w);
  // The range check guards the table index; a value outside it leaves the field as it was.
  if (emphasis >= 0 && emphasis < static_cast<int32_t>(std::size(kEmphasis))) d.Emphasis().Set(kEmphasis[emphasis]);
  d.Mixed().Set(WindowLong(MixedScan, w) != 0 ? 0x80u : 0u);
  d.Mirror().Set(WindowLong(MirrorImage, w) != 0);
  if (m_lOrientationMode == 0) d.Rotation().Set(static_cast<uint32_t>(FeedOrientation.GetLong(0) - 1));

  // 17. Gamma.
  d.Gamma().Set(static_cast<uint32_t>(WindowLong(Gamma, w)));
  if (d.Gamma().Get() == kUserDownload) {
    d.Gamma().Set(kDownloaded);
    // CheckStatus clears this flag on sense key 6 too, so a gamma table does not count as loaded
    // after a reset.
    if (!m_bGammaLoaded) SDKRaise(-4909);
  }

  // 18. White follow.
  int32_t follow = WindowLong(WhiteFollow, w);
  if (follow >= 0 && follow < static_cast<int32_t>(std::size(kWhiteFollow))) d.WhiteFollow().Set(kWhiteFollow[follow]);

  // 19. Threshold curves.
  for (SDKCmdFieldC* f : {&d.RQMSelection(), &d.Variance(), &d.ThresholdTracking(), &d.HighGradation(),
                          &d.ImageSmoothing(), &d.NormalFilter(), &d.RQMMode2()})
    f->Set(0);
  switch (WindowLong(RQMSelection, w)) {
    case 3: {
      d.RQMSelection().Set(0x80);
      int32_t variance = WindowLong(RQMVariance, w);
      // Variance 0 is a special case sent as 1; otherwise the steps are 32 apart, so 1 gives 64
      // and 2 gives 96.
      d.Variance().Set(variance == 0 ? 1u : static_cast<uint32_t>(variance * 32 + 32));
      break;
    }
    case 2:
      d.RQMSelection().Set(0x40);
      d.ThresholdTracking().Set(static_cast<uint32_t>(WindowLong(ThresholdTracking, w)));
      if (m_iModelCode == -1) {
        d.ImageSmoothing().Set(WindowLong(BgRemoval, w) == 0);
      } else if (m_iModelCode == 150) {
        d.HighGradation().Set(static_cast<uint32_t>(WindowLong(RQMGradation, w)));
        d.ImageSmoothing().Set(WindowLong(RQMSmoothing, w) == 1);
      }
      d.NormalFilter().Set(WindowLong(RQMFilter, w) == 1);
      d.RQMMode2().Set(static_cast<uint32_t>(WindowLong(PixelPatch, w)));
      break;
    default: break;
  }

  // 20. The colour layout: the rotation travels in bits 2-0 of byte 55.
  if (d.ImageComposition().Get() == kColour) {
    d.VendorID().Set(0xC1);
    for (SDKCmdFieldC* f : {&d.Outline(), &d.Emphasis(), &d.Mixed(), &d.Mirror()}) f->Set(0);
    // The rotation has to be copied before the next line clears it; the threshold tracking field
    // carries it here.
    d.ThresholdTracking().Set(d.Rotation().Get());
    d.Rotation().Set(0);
    for (SDKCmdFieldC* f : {&d.Variance(), &d.RQMMode2(), &d.SubWindowList(), &d.RQMSelection()}) f->Set(0);
    if (m_iModelCode == -1 && d.Gamma().Get() == 0) {
      d.Gamma().Set(kDownloaded);
      // Only the front pass can set this to true, and as it runs last its answer is the one
      // SendSetWindow returns.
      bTable = w > 0;
    }
  }

  // 21. The back pass's descriptor becomes the back window.
  if (w < 0) {
    uint8_t* block = d.GetBuffer();
    std::memcpy(block + k773x::SetWindowData::kBackOffset, block + k773x::SetWindowData::kFrontOffset,
                k773x::SetWindowData::kDescriptorSize);
    d.WindowIdentifierBack().Set(0x80);
    for (SDKCmdFieldC* f : {&d.PaperSizeBack(), &d.PaperWidthBack(), &d.PaperLengthBack()}) f->Set(0);
  }
}

bool K773xDriverC::SendSetWindow() {
  k773x::SetWindowCDB cdb;
  k773x::SetWindowData data;
  bool table = false;
  // The back goes first because its pass works in the front slot; in the other order it would
  // overwrite the front's values. It runs for simplex scans as well, so its errors can stop those
  // too.
  FillWindow(data, -1, table);
  FillWindow(data, 1, table);
  if (ScanType.GetLong(0) == kScanTypeDuplex) {
    ExecWrite(cdb, data);
  } else {
    // Without duplex the transfer ends where the back descriptor begins, so the back window is
    // built but not sent.
    uint32_t n = k773x::SetWindowData::kBackOffset;
    cdb.TransferLength().Set(n);
    ExecWrite(cdb, data, n);
  }
  return table;
}
