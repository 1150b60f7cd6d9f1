// "IPSETTINGS": the image-processing options of the "More..." buttons: the scan preset, the
// binarisation method with its variance and tracking, gradation, filtering and smoothing, noise
// removal with its cell size, background removal and enhancement, emphasis, mirror, reverse,
// outline, automatic separation with its type, gamma, the side, white-level follow, the dither and
// gamma downloads, the defaults and the extra features.
#pragma once

#include "resources/optstyle.h"

namespace qoxres {

inline constexpr plat::DialogItem kIPSettingsItems[] = {
    {plat::IDC_STATIC, "BUTTON", "Image Enhancement Options", opt::kBox, {7, 5, 310, 212}},
    {plat::IDC_STATIC, "STATIC", "&Quick Set:", opt::kText, {14, 20, 40, 8}},
    {1050, "SDKComboBox", "ScanRecipe", opt::kTab, {58, 18, 170, 100}},
    {1003, "SDKRadio", "RQMSelection,Disable,&Use Brightness Control", opt::kFirst, {14, 37, 100, 10}},
    {1004, "SDKRadio", "RQMSelection,Simple,S&tandard", opt::kTab, {14, 50, 60, 10}},
    {1005, "SDKRadio", "RQMSelection,Normal,&Advanced", opt::kTab, {14, 63, 60, 10}},
    {1041, "SDKComboBox", "RQMVariance", opt::kFirst, {24, 76, 129, 80}},
    {1042, "SDKComboBox", "ThresholdTracking", opt::kTab, {24, 93, 129, 80}},
    {1010, "SDKStatic", "RQMGradation?Gradatio&n:", opt::kShown, {14, 112, 42, 8}},
    {1006, "SDKComboBox", "RQMGradation", opt::kTab, {58, 110, 95, 80}},
    {1008, "SDKCheckBox", "RQMFilter,0,Ballpoint Pen &Filtering", opt::kTab, {14, 130, 100, 10}},
    {1015, "SDKCheckBox", "PixelPatch|0x20,0,Noise Remo&val", opt::kTab, {14, 145, 80, 10}},
    {1011, "SDKRadio", "PixelPatchRadio,2,2x2", opt::kFirst, {24, 158, 30, 10}},
    {1009, "SDKRadio", "PixelPatchRadio,3,3x3", opt::kTab, {58, 158, 30, 10}},
    {1012, "SDKRadio", "PixelPatchRadio,4,4x4", opt::kTab, {92, 158, 30, 10}},
    {1013, "SDKRadio", "PixelPatchRadio,5,5x5", opt::kTab, {126, 158, 30, 10}},
    {1051, "SDKCheckBox", "BgRemoval,1,Bac&kground Removal", opt::kFirst, {165, 37, 100, 10}},
    {1052, "SDKCheckBox", "BgFgEnhance,1,&Background/Foreground Enhancement", opt::kTab, {165, 50, 145, 10}},
    {1022, "SDKStatic", "Emphasis?Image &Emphasis:", opt::kShown, {165, 67, 62, 8}},
    {1020, "SDKComboBox", "Emphasis", opt::kTab, {229, 65, 76, 80}},
    {1016, "SDKCheckBox", "MirrorImage,1,&Mirror Image", opt::kTab, {165, 84, 100, 10}},
    {1017, "SDKCheckBox", "ReverseImageFormat,1,Reverse &Image Format", opt::kTab, {165, 97, 100, 10}},
    {1019, "SDKCheckBox", "Outline,1,&Outline Extraction", opt::kTab, {165, 110, 100, 10}},
    {1018, "SDKCheckBox", "MixedScan,1,Automatic Se&paration", opt::kTab, {165, 123, 100, 10}},
    {1035, "SDKRadio", "MixedScanType,0,Type 1", opt::kFirst, {175, 136, 50, 10}},
    {1045, "SDKRadio", "MixedScanType,1,Type 2", opt::kTab, {230, 136, 50, 10}},
    {1021, "SDKStatic", "Gamma?&Gamma:", opt::kShown | plat::WS_GROUP, {165, 153, 40, 8}},
    {1014, "SDKComboBox", "Gamma", opt::kTab, {209, 151, 96, 80}},
    {plat::IDC_STATIC, "BUTTON", "&Side", opt::kBox, {324, 5, 121, 50}},
    {1025, "SDKRadio", "Window,Both,Both", opt::kFirst, {332, 17, 60, 10}},
    {1026, "SDKRadio", "Window,Front,Front", opt::kTab, {332, 29, 60, 10}},
    {1027, "SDKRadio", "Window,Back,Back", opt::kTab, {332, 41, 60, 10}},
    {plat::IDC_STATIC, "BUTTON", "&White Level Follow", opt::kBox | plat::WS_GROUP, {324, 60, 121, 50}},
    {1000, "SDKRadio", "WhiteFollow,Auto", opt::kFirst, {332, 72, 60, 10}},
    {1001, "SDKRadio", "WhiteFollow,On", opt::kTab, {332, 84, 60, 10}},
    {1002, "SDKRadio", "WhiteFollow,Off", opt::kTab, {332, 96, 60, 10}},
    {plat::IDC_STATIC, "BUTTON", "Download from File", opt::kBox | plat::WS_GROUP, {324, 115, 121, 36}},
    {1043, "SDKPushFunc", "SDKDitherAReadFunc,Dit&her,DitherDownloadSupported", opt::kTab, {332, 129, 50, 14}},
    {1044, "SDKPushFunc", "SDKGammaMonoReadFunc,Ga&mma,GammaDownloadSupported", opt::kTab, {388, 129, 50, 14}},
    {plat::IDOK, "BUTTON", "OK", opt::kDefButton, {340, 224, 50, 14}},
    {plat::IDCANCEL, "BUTTON", "Cancel", opt::kButton, {395, 224, 50, 14}},
    {1040, "SDKPushFunc", "MyDefaultFunc,&Defaults", opt::kTab, {7, 224, 54, 14}},
    {1053, "SDKPushDlg", "PAPERFEEDSETTINGS,E&xtra Features...", opt::kTab, {65, 224, 72, 14}},
    {1007, "SDKCheckBox", "RQMSmoothing,0,O&CR Smoothing", opt::kTab, {14, 173, 100, 10}},
};

inline constexpr plat::DialogTemplate kIPSettingsTemplate{
    "IPSETTINGS",         plat::LANG_ENGLISH_US, "Image Processing", opt::kFrame | plat::WS_VISIBLE, 452, 245,
    opt::kFont,           8,                     kIPSettingsItems};

}  // namespace qoxres
