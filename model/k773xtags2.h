// The second group of the K773x tags: feeding and scan type, windows, page size, resolution and
// orientation, the scan area, image mode and format, dither and tone, preview and host interface.
// Nearly all of them are the interface's standard tags and stand on the kit's classes; the model
// adds its choices, availability, disabled values, the tags that are not sticky or never
// read-only, and its own sets. Their rules are in model/k773xtags2.cpp.
#pragma once

#include "model/k773xtag.h"
#include "tags/sdkstdtag.h"

// A tag that the image-description messages of a scan never overwrite.
template <class Derived, class Root, K773xTagNameC kName>
class K773xNotStickyC : public K773xTagC<Derived, Root, kName> {
 public:
  using K773xTagC<Derived, Root, kName>::K773xTagC;
  bool IsSticky() override { return false; }

 protected:
  using Base = K773xNotStickyC;
};

// A scan-area tag: one value per window, not sticky, never read-only.
template <class Derived, class Root, K773xTagNameC kName>
class K773xAreaTagC : public K773xNotStickyC<Derived, Root, kName> {
 public:
  using K773xNotStickyC<Derived, Root, kName>::K773xNotStickyC;
  bool IsReadOnly() override { return false; }

 protected:
  using Base = K773xAreaTagC;
};

// Feeding and scan type.
class ScanTypeTagC : public K773xTagC<ScanTypeTagC, SDKTagScanTypeC, "ScanType"> {
 public:
  using Base::Base;
  // Automatic and feeder only while a dialog sets grey above 200 dpi on the K7739D.
  SDKChoicePtrC Choice();
  // Duplex chosen in a dialog brings a grey resolution down to 200 dpi first.
  void UserSetLong(int iIndex, int32_t lValue) override;
};
K773X_KIT_TAG(TwainScanMode);
K773X_KIT_TAG(ManualFeed);
K773X_KIT_TAG(ManualTimeout);
K773X_KIT_TAG(NopageTimeout);
K773X_KIT_TAG(MaxPages);
K773X_KIT_TAG(ScanAhead);
class ScanAheadMaxPagesTagC : public K773xTagC<ScanAheadMaxPagesTagC, SDKTagScanAheadMaxPagesC, "ScanAheadMaxPages"> {
 public:
  using Base::Base;
  // A page limit only where the scanner reads ahead into its buffer.
  SDKChoicePtrC Choice();
};
K773X_KIT_TAG(ScanAheadPages);

// Windows.
K773X_KIT_TAG(Window);
K773X_KIT_TAG(SubWindow);
K773X_KIT_TAG(SubWindowCount);
K773X_KIT_TAG(WindowCountFront);
K773X_KIT_TAG(WindowCountBack);

// Page size, resolution and orientation.
class PageSizeTagC : public K773xNotStickyC<PageSizeTagC, SDKTagPageSizeC, "PageSize"> {
 public:
  using Base::Base;
  SDKChoicePtrC Choice();
  // Fixed while the scanner crops to the page itself.
  bool IsReadOnly() override;
};
class XResolutionTagC : public K773xNotStickyC<XResolutionTagC, SDKTagXResolutionC, "XResolution"> {
 public:
  using Base::Base;
  SDKChoicePtrC Choice();
  // A grey resolution above 200 dpi chosen in a dialog takes a duplex scan back to one side.
  void UserSetRational(int iIndex, SDKRatC value) override;
};
class YResolutionTagC : public K773xNotStickyC<YResolutionTagC, SDKTagYResolutionC, "YResolution"> {
 public:
  using Base::Base;
};
K773X_KIT_TAG(ScanOrientation);
class DataOrientationTagC : public K773xNotStickyC<DataOrientationTagC, SDKTagDataOrientationC, "DataOrientation"> {
 public:
  using Base::Base;
};
K773X_KIT_TAG(PageOrientation);
K773X_KIT_TAG(FeedOrientation);
K773X_KIT_TAG(TotalOrientation);

// Scan-area position and size.
K773X_KIT_TAG(SnapCoords);
K773X_KIT_TAG(Units);
class XPositionInchTagC : public K773xAreaTagC<XPositionInchTagC, SDKTagXPositionInchC, "XPositionInch"> {
 public:
  using Base::Base;
};
class YPositionInchTagC : public K773xAreaTagC<YPositionInchTagC, SDKTagYPositionInchC, "YPositionInch"> {
 public:
  using Base::Base;
};
class ImageWidthInchTagC : public K773xAreaTagC<ImageWidthInchTagC, SDKTagImageWidthInchC, "ImageWidthInch"> {
 public:
  using Base::Base;
};
class ImageLengthInchTagC : public K773xAreaTagC<ImageLengthInchTagC, SDKTagImageLengthInchC, "ImageLengthInch"> {
 public:
  using Base::Base;
  // The kit's range, longer with overscan or for the scanner's maximum page above 400 dpi.
  SDKChoicePtrC Choice();
};
// The longest page the scanner takes in one scan, in 1/1200 inch; a set is kept but not read.
class MaxLengthDotsTagC : public K773xTagC<MaxLengthDotsTagC, SDKTagLongC, "MaxLengthDots"> {
 public:
  using Base::Base;
  SDKChoicePtrC Choice();
  int32_t UserGetLong(int iIndex) override;
};
// The widest page, 12.16 inches in 1/1200 inch, whatever was set.
class MaxWidthDotsTagC : public K773xTagC<MaxWidthDotsTagC, SDKTagLongC, "MaxWidthDots"> {
 public:
  using Base::Base;
  SDKChoicePtrC Choice();
  int32_t UserGetLong(int iIndex) override;
};
class XPositionTagC : public K773xAreaTagC<XPositionTagC, SDKTagXPositionC, "XPosition"> {
 public:
  using Base::Base;
};
class YPositionTagC : public K773xAreaTagC<YPositionTagC, SDKTagYPositionC, "YPosition"> {
 public:
  using Base::Base;
};
class ImageWidthTagC : public K773xAreaTagC<ImageWidthTagC, SDKTagImageWidthC, "ImageWidth"> {
 public:
  using Base::Base;
};
class ImageLengthTagC : public K773xAreaTagC<ImageLengthTagC, SDKTagImageLengthC, "ImageLength"> {
 public:
  using Base::Base;
  // ImageLengthInch's length rule in pixels.
  SDKChoicePtrC Choice();
};

// Image mode and format.
K773X_KIT_TAG(Mode);
K773X_KIT_TAG(SamplesPerPixel);
class BitsPerSampleTagC : public K773xTagC<BitsPerSampleTagC, SDKTagBitsPerSampleC, "BitsPerSample"> {
 public:
  using Base::Base;
  // The scan limits follow the bit depth: they are set for the new value before it is stored,
  // and for a value taken back from the saved-value stack.
  void UserSetLong(int iIndex, int32_t lValue) override;
  void RestoreValue() override;
  // The horizontal size step and the maximum scan width or length for a bit depth.
  void UpdateScanLimits(int32_t lBitsPerSample);
};
K773X_KIT_TAG(PhotoMetric);
K773X_KIT_TAG(ScanBitsPerPixel);
K773X_KIT_TAG(ModeLimit);
class CompressionTagC : public K773xTagC<CompressionTagC, SDKTagCompressionC, "Compression"> {
 public:
  using Base::Base;
  // No JPEG from a scanner without it.
  SDKChoicePtrC Choice();
  void UserSetLong(int iIndex, int32_t lValue) override;
};
K773X_KIT_TAG(Group3Options);
K773X_KIT_TAG(KFactor);
K773X_KIT_TAG(PlanarConfiguration);
K773X_KIT_TAG(FillOrder);

// Dither, colour reduction and tone.
class DitherTagC : public K773xTagC<DitherTagC, SDKTagDitherC, "Dither"> {
 public:
  using Base::Base;
  SDKChoicePtrC Choice();
};
class DitherDownloadSupportedTagC
    : public K773xTagC<DitherDownloadSupportedTagC, SDKTagLongC, "DitherDownloadSupported"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  SDKChoicePtrC Choice();
};
K773X_KIT_TAG(ColorReductMethod);
K773X_KIT_TAG(ColorMap);
class BrightnessAutoTagC : public K773xTagC<BrightnessAutoTagC, SDKTagBrightnessAutoC, "BrightnessAuto"> {
 public:
  using Base::Base;
  SDKChoicePtrC Choice();
  // The binarisation follows: simple with automatic brightness, none with manual.
  void UserSetLong(int iIndex, int32_t lValue) override;
};
class BrightnessManualTagC : public K773xTagC<BrightnessManualTagC, SDKTagBrightnessManualC, "BrightnessManual"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  SDKChoicePtrC Choice();
  SDKLongC GetDisabledValue() override;
};
class BrightnessTagC : public K773xTagC<BrightnessTagC, SDKTagBrightnessC, "Brightness"> {
 public:
  using Base::Base;
  SDKChoicePtrC Choice();
  void UserSetLong(int iIndex, int32_t lValue) override;
};
// The contrast tags share one availability rule and read 0 while it does not hold.
class ContrastAutoTagC : public K773xTagC<ContrastAutoTagC, SDKTagContrastAutoC, "ContrastAuto"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  SDKChoicePtrC Choice();
  SDKLongC GetDisabledValue() override { return 0; }
};
class ContrastManualTagC : public K773xTagC<ContrastManualTagC, SDKTagLongC, "ContrastManual"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  SDKChoicePtrC Choice();
};
class ContrastTagC : public K773xTagC<ContrastTagC, SDKTagContrastC, "Contrast"> {
 public:
  using Base::Base;
  bool IsEnabled() override;
  void UserSetLong(int iIndex, int32_t lValue) override;
};

// Preview and host interface.
K773X_KIT_TAG(PreviewResolution);
K773X_KIT_TAG(PreviewMode);
class PreviewSpeedTagC : public K773xTagC<PreviewSpeedTagC, SDKTagPreviewSpeedC, "PreviewSpeed"> {
 public:
  using Base::Base;
  SDKChoicePtrC Choice();
};
K773X_KIT_TAG(PreviewCallback);
K773X_KIT_TAG(MoreSettings);
K773X_KIT_TAG(ExtendedDialog);
K773X_KIT_TAG(YieldProc);
class UseOldAffectsTagC : public K773xTagC<UseOldAffectsTagC, SDKTagUseOldAffectsC, "UseOldAffects"> {
 public:
  using Base::Base;
  SDKChoicePtrC Choice();
};
K773X_KIT_TAG(Bufsize);
class MaxTimeTagC : public K773xTagC<MaxTimeTagC, SDKTagMaxTimeC, "MaxTime"> {
 public:
  using Base::Base;
  SDKChoicePtrC Choice();
};
class BellTagC : public K773xTagC<BellTagC, SDKTagBellC, "Bell"> {
 public:
  using Base::Base;
  SDKChoicePtrC Choice();
};
