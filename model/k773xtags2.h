// The second group of the K773x tags: feeding and scan type, windows, page size, resolution and
// orientation, the scan area, image mode and format, dither and tone, preview and host interface.
// Each class acts as its typed root until its definition is built; the window selection offers
// its choices already, since the per-window tags take their ranges from them.
#pragma once

#include "model/k773xtag.h"

K773X_PLAIN_TAG(ScanType);
K773X_PLAIN_TAG(TwainScanMode);
K773X_PLAIN_TAG(ManualFeed);
K773X_PLAIN_TAG(ManualTimeout);
K773X_PLAIN_TAG(NopageTimeout);
K773X_PLAIN_TAG(MaxPages);
K773X_PLAIN_TAG(ScanAhead);
K773X_PLAIN_TAG(ScanAheadMaxPages);
K773X_PLAIN_TAG(ScanAheadPages);
// The window selection: front, both sides and back where the model scans the back side. The
// per-window tags take their index range from these choices.
class WindowTagC : public K773xTagC<WindowTagC, SDKTagLongC, "Window"> {
 public:
  using Base::Base;
  SDKChoicePtrC Choice();
};

class SubWindowTagC : public K773xTagC<SubWindowTagC, SDKTagLongC, "SubWindow"> {
 public:
  using Base::Base;
  SDKChoicePtrC Choice();
};
K773X_PLAIN_TAG(SubWindowCount);
K773X_PLAIN_TAG(WindowCountFront);
K773X_PLAIN_TAG(WindowCountBack);
K773X_PLAIN_TAG(PageSize);
K773X_PLAIN_TAG(XResolution);
K773X_PLAIN_TAG(YResolution);
K773X_PLAIN_TAG(ScanOrientation);
K773X_PLAIN_TAG(DataOrientation);
K773X_PLAIN_TAG(PageOrientation);
K773X_PLAIN_TAG(FeedOrientation);
K773X_PLAIN_TAG(TotalOrientation);
K773X_PLAIN_TAG(SnapCoords);
K773X_PLAIN_TAG(Units);
K773X_PLAIN_TAG(XPositionInch);
K773X_PLAIN_TAG(YPositionInch);
K773X_PLAIN_TAG(ImageWidthInch);
K773X_PLAIN_TAG(ImageLengthInch);
K773X_PLAIN_TAG(MaxLengthDots);
K773X_PLAIN_TAG(MaxWidthDots);
K773X_PLAIN_TAG(XPosition);
K773X_PLAIN_TAG(YPosition);
K773X_PLAIN_TAG(ImageWidth);
K773X_PLAIN_TAG(ImageLength);
K773X_PLAIN_TAG(Mode);
K773X_PLAIN_TAG(SamplesPerPixel);
K773X_PLAIN_TAG(BitsPerSample);
K773X_PLAIN_TAG(PhotoMetric);
K773X_PLAIN_TAG(ScanBitsPerPixel);
K773X_PLAIN_TAG(ModeLimit);
K773X_PLAIN_TAG(Compression);
K773X_PLAIN_TAG(Group3Options);
K773X_PLAIN_TAG(KFactor);
K773X_PLAIN_TAG(PlanarConfiguration);
K773X_PLAIN_TAG(FillOrder);
K773X_PLAIN_TAG(Dither);
K773X_PLAIN_TAG(DitherDownloadSupported);
K773X_PLAIN_TAG(ColorReductMethod);
K773X_PLAIN_TAG(ColorMap);
K773X_PLAIN_TAG(BrightnessAuto);
K773X_PLAIN_TAG(BrightnessManual);
K773X_PLAIN_TAG(Brightness);
K773X_PLAIN_TAG(ContrastAuto);
K773X_PLAIN_TAG(ContrastManual);
K773X_PLAIN_TAG(Contrast);
K773X_PLAIN_TAG(PreviewResolution);
K773X_PLAIN_TAG(PreviewMode);
K773X_PLAIN_TAG(PreviewSpeed);
K773X_PLAIN_TAG(PreviewCallback);
K773X_PLAIN_TAG(MoreSettings);
K773X_PLAIN_TAG(ExtendedDialog);
K773X_PLAIN_TAG(YieldProc);
K773X_PLAIN_TAG(UseOldAffects);
K773X_PLAIN_TAG(Bufsize);
K773X_PLAIN_TAG(MaxTime);
K773X_PLAIN_TAG(Bell);
