// "EXTENDEDDIALOG": the extended (modeless) dialog. The main settings in the left column, page,
// feed, scan area, paper source and single-page scanning in the middle one, and the preview with
// its rulers at the right; "&Scan" asks the host for a new preview.
#pragma once

#include "resources/prevstyle.h"

namespace qoxres {

inline constexpr int kExtendedPreviewButton = 1052;
inline constexpr int kExtendedPreview = 1007;

namespace prevdlg {

inline constexpr uint32_t kBlackRect = plat::SS_BLACKRECT | kShown;
inline constexpr uint32_t kGreyRect = plat::SS_GRAYRECT | kShown;
inline constexpr uint32_t kBlackFrame = plat::SS_BLACKFRAME | kShown;

inline constexpr plat::DialogItem kExtendedItems[] = {
    {plat::IDOK, "BUTTON", "OK", kOk, {146, 282, 56, 14}},
    {plat::IDCANCEL, "BUTTON", "Cancel", kCancel, {208, 282, 56, 14}},
    {plat::IDC_STATIC, "STATIC", "&Mode", kLabel, {6, 6, 46, 8}},
    {1018, "SDKComboBox", "Mode", kTab, {54, 4, 72, 80}},
    {plat::IDC_STATIC, "STATIC", "D&ither", kLabel, {6, 22, 46, 8}},
    {1019, "SDKComboBox", "Dither", kTab, {54, 20, 72, 80}},
    {plat::IDC_STATIC, "STATIC", "Dots pe&r inch", kLabel, {6, 38, 46, 8}},
    {1030, "SDKComboBox", "%9600%XResolution%25", kTab, {54, 36, 72, 80}},
    {plat::IDC_STATIC, "BUTTON", "&Brightness", kGroupBox, {4, 52, 124, 62}},
    {1000, "SDKRadio", "BrightnessAuto,0,Manual", kGroupTab, {10, 63, 46, 10}},
    {1008, "SDKRadio", "BrightnessAuto,1,Automatic", kTab, {60, 63, 62, 10}},
    {plat::IDC_STATIC, "STATIC", "", kBlackRect | plat::WS_GROUP, {10, 78, 6, 10}},
    {1023, "SDKHScroll", "BrightnessManual", kTab, {18, 78, 74, 10}},
    {plat::IDC_STATIC, "STATIC", "", kBlackFrame, {94, 78, 6, 10}},
    {1014, "SDKStatic", "Brightness", kShown, {104, 79, 20, 8}},
    {1024, "SDKPushButton", "Brightness,0,Dar&ken", kTab, {10, 94, 36, 14}},
    {1025, "SDKPushButton", "Brightness,-1,&Normal", kTab, {48, 94, 36, 14}},
    {1026, "SDKPushButton", "Brightness,-2,&Lighten", kTab, {86, 94, 36, 14}},
    {plat::IDC_STATIC, "BUTTON", "&Contrast", kGroupBox, {4, 118, 124, 42}},
    {1041, "SDKRadio", "ContrastAuto,0,Manual", kGroupTab, {10, 129, 46, 10}},
    {1042, "SDKRadio", "ContrastAuto,1,Automatic", kTab, {60, 129, 62, 10}},
    {plat::IDC_STATIC, "STATIC", "", kGreyRect | plat::WS_GROUP, {10, 144, 6, 10}},
    {1037, "SDKHScroll", "ContrastManual", kTab, {18, 144, 74, 10}},
    {plat::IDC_STATIC, "STATIC", "", kBlackFrame, {94, 144, 6, 10}},
    {plat::IDC_STATIC, "STATIC", "", kBlackRect, {100, 144, 3, 10}},
    {1036, "SDKStatic", "Contrast", kShown, {106, 145, 18, 8}},
    {plat::IDC_STATIC, "BUTTON", "Preview", kGroupBox, {4, 164, 124, 30}},
    {kExtendedPreviewButton, "SDKPreviewButton", "0,&Scan", kTab, {10, 175, 50, 14}},
    {1017, "SDKCheckBox", "PreviewSpeed,Fast", kTab, {66, 177, 56, 10}},
    {plat::IDC_STATIC, "BUTTON", "Side", kGroupBox, {4, 198, 124, 26}},
    {1013, "SDKRadio", "Window,Both", kGroupTab, {10, 209, 30, 10}},
    {1009, "SDKRadio", "Window,Front,&Front", kTab, {44, 209, 40, 10}},
    {1012, "SDKRadio", "Window,Back", kTab, {88, 209, 30, 10}},
    {1051, "SDKPushDlg", "IPSETTINGS,M&ore...", kGroupTab, {4, 230, 60, 14}},
    {1046, "SDKPushFunc", "SDKDefaultFunc,&Default", kTab, {68, 230, 60, 14}},
    {plat::IDC_STATIC, "STATIC", "&Page Size:", kLabel, {134, 6, 44, 8}},
    {1028, "SDKComboBox", "PageSize", kTab, {180, 4, 84, 120}},
    {plat::IDC_STATIC, "BUTTON", "Page Layout", kGroupBox, {132, 20, 134, 24}},
    {1005, "SDKRadio", "PageOrientation,Portrait,Portrai&t", kGroupTab, {138, 30, 58, 10}},
    {1006, "SDKRadio", "PageOrientation,Landscape,Landscape", kTab, {200, 30, 62, 10}},
    {plat::IDC_STATIC, "BUTTON", "Feed:", kGroupBox | plat::WS_GROUP, {132, 48, 134, 64}},
    {1015, "SDKStatic", "FeedOrientation", kShown, {138, 58, 122, 8}},
    {1001, "SDKRadio", "FeedOrientation,Top edge first,", kGroupTab, {194, 67, 10, 10}},
    {1002, "SDKRadio", "FeedOrientation,Right edge first,", kTab, {212, 83, 10, 10}},
    {1003, "SDKRadio", "FeedOrientation,Bottom edge first,", kTab, {194, 99, 10, 10}},
    {1004, "SDKRadio", "FeedOrientation,Left edge first,", kTab, {176, 83, 10, 10}},
    {1011, "SDKIcon", "TotalOrientation,FEED", kGroupShown, {188, 78, 22, 20}},
    {plat::IDC_STATIC, "BUTTON", "Area", kGroupBox, {132, 116, 134, 70}},
    {plat::IDC_STATIC, "STATIC", "&X:", kLabel, {138, 128, 26, 8}},
    {1043, "SDKEdit", "XPositionInch", kTab, {166, 126, 38, 12}},
    {plat::IDC_STATIC, "STATIC", "&Y:", kLabel, {138, 142, 26, 8}},
    {1044, "SDKEdit", "YPositionInch", kTab, {166, 140, 38, 12}},
    {plat::IDC_STATIC, "STATIC", "&Width:", kLabel, {138, 156, 26, 8}},
    {1047, "SDKEdit", "ImageWidthInch", kTab, {166, 154, 38, 12}},
    {plat::IDC_STATIC, "STATIC", "&Height:", kLabel, {138, 170, 26, 8}},
    {1048, "SDKEdit", "ImageLengthInch", kTab, {166, 168, 38, 12}},
    {1056, "SDKRadio", "Units,0,Pixels", kGroupTab, {208, 126, 54, 10}},
    {1057, "SDKRadio", "Units,1,Inches", kTab, {208, 138, 54, 10}},
    {1058, "SDKRadio", "Units,2,Centimeters", kTab, {208, 150, 54, 10}},
    {1050, "SDKCheckBox", "SnapCoords,1,Snap", kGroupTab, {208, 168, 54, 10}},
    {plat::IDC_STATIC, "STATIC", "Pap&er Source", kLabel, {134, 192, 54, 8}},
    {1021, "SDKComboBox", "ScanType", kTab, {190, 190, 74, 80}},
    {1053, "SDKCheckBox", "TwainScanMode,Page,Scan sin&gle page", kTab, {134, 206, 130, 10}},
    {plat::IDC_STATIC, "STATIC", "", kBlackRect, {132, 222, 134, 1}},
    {1045, "SDKPushDlg", "ABOUTDIALOG,Abo&ut", kTab, {134, 228, 60, 14}},
    {kExtendedPreview, "SDKPreview", "1", kTab, {270, 3, 216, 297}},
};

}  // namespace prevdlg

inline constexpr plat::DialogTemplate kExtendedTemplate{
    "EXTENDEDDIALOG", plat::LANG_ENGLISH_US, "Config_1", prevdlg::kFrame, 492, 303, "MS Sans Serif", 8,
    prevdlg::kExtendedItems};

}  // namespace qoxres
