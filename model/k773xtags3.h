// The third group of the K773x tags: image-processing filters, barcodes and patch codes, job
// separation, the endorser, page detection, binarisation, image enhancement, presets and firmware.
// The standard tags stand on the kit's classes; the others act as their typed roots until their
// definitions are built.
#pragma once

#include "model/k773xtag.h"

K773X_PLAIN_TAG(FilterEnabled);
K773X_PLAIN_TAG(FilterParameters);
K773X_PLAIN_TAG(FilterConfigureDlg);
K773X_PLAIN_TAG(BarcodeZENA);
K773X_PLAIN_TAG(BarType);
K773X_PLAIN_TAG(Barcode25);
K773X_PLAIN_TAG(Barcode39);
K773X_PLAIN_TAG(Barcode128);
K773X_PLAIN_TAG(BarcodeCodabar);
K773X_PLAIN_TAG(BarcodeUpcA);
K773X_PLAIN_TAG(BarcodeEan8);
K773X_PLAIN_TAG(Barcode93);
K773X_PLAIN_TAG(BarcodeUpcE);
K773X_PLAIN_TAG(BarcodeEan13);
K773X_PLAIN_TAG(BarcodeAddon2);
K773X_PLAIN_TAG(BarcodeAddon5);
K773X_PLAIN_TAG(BarAutoReadFront);
K773X_PLAIN_TAG(BarAutoReadBack);
K773X_PLAIN_TAG(BarcodeEnabled);
K773X_PLAIN_TAG(BarcodeParameters);
K773X_PLAIN_TAG(BarcodeConfigureDlg);
K773X_PLAIN_TAG(PatchcodeEnabled);
K773X_PLAIN_TAG(PatchcodeParameters);
K773X_KIT_TAG(SoftwareFeatures);
K773X_PLAIN_TAG(BarDataType);
K773X_PLAIN_TAG(BarDataXPosition);
K773X_PLAIN_TAG(BarDataYPosition);
K773X_PLAIN_TAG(BarDataText);
K773X_PLAIN_TAG(JobSepDetected);
K773X_KIT_TAG(DetectJobSep);
K773X_PLAIN_TAG(EndorserStringTag);
K773X_PLAIN_TAG(EndorserStringEnable);
K773X_PLAIN_TAG(EndorserString);
K773X_PLAIN_TAG(EndorserYOffset);
K773X_PLAIN_TAG(EndorserType);
K773X_PLAIN_TAG(EndorserMaxValue);
K773X_PLAIN_TAG(EndorserIncStart);
K773X_PLAIN_TAG(EndorserIncStep);
K773X_PLAIN_TAG(EndorserPrintRotated);
K773X_PLAIN_TAG(DetectPageLength);
K773X_PLAIN_TAG(DetectPageSize);
K773X_PLAIN_TAG(RQMSelection);
K773X_PLAIN_TAG(WhiteFollow);
K773X_PLAIN_TAG(Gamma);
K773X_PLAIN_TAG(GammaDownloadSupported);
K773X_PLAIN_TAG(ReverseImageFormat);
K773X_PLAIN_TAG(MirrorImage);
K773X_PLAIN_TAG(Outline);
K773X_PLAIN_TAG(Emphasis);
K773X_PLAIN_TAG(MixedScan);
K773X_PLAIN_TAG(MixedScanType);
K773X_PLAIN_TAG(RQMVariance);
K773X_PLAIN_TAG(ThresholdTracking);
K773X_PLAIN_TAG(RQMGradation);
K773X_PLAIN_TAG(RQMSmoothing);
K773X_PLAIN_TAG(RQMFilter);
K773X_PLAIN_TAG(PixelPatch);
K773X_PLAIN_TAG(PixelPatchRadio);
K773X_PLAIN_TAG(ScannerFirmware);
K773X_PLAIN_TAG(ScanRecipe);
