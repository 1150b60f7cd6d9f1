// "AREADIALOG": the scan-area dialog. Side, page size, page layout and feed direction on the
// left, the scan area as numbers with its units and snapping below them, and the preview with its
// rulers at the right (without a preview the dialog ends at the preview's left edge).
#pragma once

#include "resources/prevstyle.h"

namespace qoxres {

inline constexpr int kAreaPreview = 1000;

namespace prevdlg {

inline constexpr plat::DialogItem kAreaItems[] = {
    {plat::IDOK, "BUTTON", "OK", kOk, {58, 272, 52, 14}},
    {plat::IDCANCEL, "BUTTON", "Cancel", kCancel, {116, 272, 52, 14}},
    {plat::IDC_STATIC, "STATIC", "&Side", kLabel, {8, 8, 42, 8}},
    {1028, "SDKComboBox", "Window,Both", kTab, {52, 6, 116, 60}},
    {plat::IDC_STATIC, "STATIC", "&Page Size:", kLabel, {8, 24, 42, 8}},
    {1029, "SDKComboBox", "PageSize", kTab, {52, 22, 116, 120}},
    {plat::IDC_STATIC, "BUTTON", "Page Layout", kGroupBox, {4, 40, 168, 26}},
    {1005, "SDKRadio", "PageOrientation,Portrait,P&ortrait", kGroupTab, {12, 51, 64, 10}},
    {1006, "SDKRadio", "PageOrientation,Landscape,&Landscape", kTab, {88, 51, 76, 10}},
    {plat::IDC_STATIC, "BUTTON", "Feed:", kGroupBox | plat::WS_GROUP, {4, 70, 168, 70}},
    {1015, "SDKStatic", "FeedOrientation", kShown, {12, 81, 152, 8}},
    {1001, "SDKRadio", "FeedOrientation,Top edge first,", kGroupTab, {83, 92, 10, 10}},
    {1002, "SDKRadio", "FeedOrientation,Right edge first,", kTab, {106, 107, 10, 10}},
    {1003, "SDKRadio", "FeedOrientation,Bottom edge first,", kTab, {83, 124, 10, 10}},
    {1004, "SDKRadio", "FeedOrientation,Left edge first,", kTab, {60, 107, 10, 10}},
    {1010, "SDKIcon", "TotalOrientation,FEED", kGroupShown, {77, 102, 22, 20}},
    {plat::IDC_STATIC, "BUTTON", "Area", kGroupBox, {4, 144, 168, 80}},
    {plat::IDC_STATIC, "STATIC", "&X:", kLabel, {12, 158, 30, 8}},
    {1043, "SDKEdit", "XPositionInch", kTab, {44, 156, 44, 12}},
    {plat::IDC_STATIC, "STATIC", "&Y:", kLabel, {12, 174, 30, 8}},
    {1044, "SDKEdit", "YPositionInch", kTab, {44, 172, 44, 12}},
    {plat::IDC_STATIC, "STATIC", "&Width:", kLabel, {12, 190, 30, 8}},
    {1047, "SDKEdit", "ImageWidthInch", kTab, {44, 188, 44, 12}},
    {plat::IDC_STATIC, "STATIC", "&Height:", kLabel, {12, 206, 30, 8}},
    {1048, "SDKEdit", "ImageLengthInch", kTab, {44, 204, 44, 12}},
    {1056, "SDKRadio", "Units,0,Pix&els", kGroupTab, {100, 156, 66, 10}},
    {1057, "SDKRadio", "Units,1,&Inches", kTab, {100, 170, 66, 10}},
    {1058, "SDKRadio", "Units,2,&Centimeters", kTab, {100, 184, 66, 10}},
    {1050, "SDKCheckBox", "SnapCoords,1,S&nap", kGroupTab, {100, 204, 66, 10}},
    {kAreaPreview, "SDKPreview", "1", kTab, {176, 4, 240, 284}},
};

}  // namespace prevdlg

inline constexpr plat::DialogTemplate kAreaTemplate{
    "AREADIALOG", plat::LANG_ENGLISH_US, "Scan Area", prevdlg::kFrame, 419, 292, "MS Sans Serif", 8,
    prevdlg::kAreaItems};

}  // namespace qoxres
