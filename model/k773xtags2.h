// The second group of the K773x tags: feeding and scan type, windows, page size, resolution and
// orientation, the scan area, image mode and format, dither and tone, preview and host interface.
// The standard tags stand on the kit's classes; the others act as their typed roots until their
// definitions are built.
#pragma once

#include "model/k773xtag.h"

K773X_KIT_TAG(ScanType);
K773X_KIT_TAG(TwainScanMode);
K773X_KIT_TAG(ManualFeed);
K773X_KIT_TAG(ManualTimeout);
K773X_KIT_TAG(NopageTimeout);
K773X_KIT_TAG(MaxPages);
K773X_KIT_TAG(ScanAhead);
K773X_KIT_TAG(ScanAheadMaxPages);
K773X_KIT_TAG(ScanAheadPages);
K773X_KIT_TAG(Window);
K773X_KIT_TAG(SubWindow);
K773X_KIT_TAG(SubWindowCount);
K773X_KIT_TAG(WindowCountFront);
K773X_KIT_TAG(WindowCountBack);
K773X_KIT_TAG(PageSize);
K773X_KIT_TAG(XResolution);
K773X_KIT_TAG(YResolution);
K773X_KIT_TAG(ScanOrientation);
K773X_KIT_TAG(DataOrientation);
K773X_KIT_TAG(PageOrientation);
K773X_KIT_TAG(FeedOrientation);
K773X_KIT_TAG(TotalOrientation);
K773X_KIT_TAG(SnapCoords);
K773X_KIT_TAG(Units);
K773X_KIT_TAG(XPositionInch);
K773X_KIT_TAG(YPositionInch);
K773X_KIT_TAG(ImageWidthInch);
K773X_KIT_TAG(ImageLengthInch);
K773X_PLAIN_TAG(MaxLengthDots);
K773X_PLAIN_TAG(MaxWidthDots);
K773X_KIT_TAG(XPosition);
K773X_KIT_TAG(YPosition);
K773X_KIT_TAG(ImageWidth);
K773X_KIT_TAG(ImageLength);
K773X_KIT_TAG(Mode);
K773X_KIT_TAG(SamplesPerPixel);
K773X_KIT_TAG(BitsPerSample);
K773X_KIT_TAG(PhotoMetric);
K773X_KIT_TAG(ScanBitsPerPixel);
K773X_KIT_TAG(ModeLimit);
K773X_KIT_TAG(Compression);
K773X_KIT_TAG(Group3Options);
K773X_KIT_TAG(KFactor);
K773X_KIT_TAG(PlanarConfiguration);
K773X_KIT_TAG(FillOrder);
K773X_KIT_TAG(Dither);
K773X_PLAIN_TAG(DitherDownloadSupported);
K773X_KIT_TAG(ColorReductMethod);
K773X_KIT_TAG(ColorMap);
K773X_KIT_TAG(BrightnessAuto);
K773X_KIT_TAG(BrightnessManual);
K773X_KIT_TAG(Brightness);
K773X_KIT_TAG(ContrastAuto);
K773X_PLAIN_TAG(ContrastManual);
K773X_KIT_TAG(Contrast);
K773X_KIT_TAG(PreviewResolution);
K773X_KIT_TAG(PreviewMode);
K773X_KIT_TAG(PreviewSpeed);
K773X_KIT_TAG(PreviewCallback);
K773X_KIT_TAG(MoreSettings);
K773X_KIT_TAG(ExtendedDialog);
K773X_KIT_TAG(YieldProc);
K773X_KIT_TAG(UseOldAffects);
K773X_KIT_TAG(Bufsize);
K773X_KIT_TAG(MaxTime);
K773X_KIT_TAG(Bell);
