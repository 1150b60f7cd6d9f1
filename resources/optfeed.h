// "PAPERFEEDSETTINGS": the extra features: colour dropout with the custom mix, page width and
// length detection, the lamp and sleep timers, the side, double-feed detection, the backing,
// blank-page deletion with its pixel ratios, deskew and vertical overscan, the defaults. The
// group boxes and labels with ids are the ones the tags show, hide and enable with themselves.
#pragma once

#include "resources/optstyle.h"

namespace qoxres {

inline constexpr plat::DialogItem kPaperFeedItems[] = {
    {1077, "BUTTON", "&Color Dropout", opt::kBox, {7, 5, 196, 78}},
    {1034, "SDKRadio", "ColorDropout,0,None (Normal Scanning)", opt::kFirst, {15, 17, 100, 10}},
    {1028, "SDKRadio", "ColorDropout,2,Green", opt::kTab, {15, 29, 60, 10}},
    {1029, "SDKRadio", "ColorDropout,1,Red", opt::kTab, {15, 41, 60, 10}},
    {1030, "SDKRadio", "ColorDropout,3,Blue", opt::kTab, {15, 53, 60, 10}},
    {1032, "SDKRadio", "ColorDropout,4,Custom", opt::kTab, {15, 65, 50, 10}},
    {1055, "SDKPushDlg", "DROPOUT,Edit...,0,RedBrightness", opt::kFirst, {70, 63, 50, 14}},
    {plat::IDC_STATIC, "BUTTON", "&Options", opt::kBox, {7, 88, 196, 84}},
    {1021, "SDKCheckBox", "DetectPageSize,1,Detect Page &Width", opt::kTab, {15, 100, 100, 10}},
    {1022, "SDKCheckBox", "DetectPageLength,1,Detect Page &Length", opt::kTab, {15, 113, 100, 10}},
    {1072, "STATIC", "Lamp &timer (sec, 0=dflt):", opt::kText, {15, 128, 100, 8}},
    {1031, "SDKEdit", "LampTimer", opt::kTab, {150, 126, 40, 12}},
    {1122, "SDKCheckBox", "SleepTimerEnable,1,E&nable Sleep Timer", opt::kTab, {15, 142, 100, 10}},
    {1073, "STATIC", "Minutes (0=default)", opt::kText, {25, 157, 90, 8}},
    {1033, "SDKEdit", "SleepTimer", opt::kTab, {150, 155, 40, 12}},
    {plat::IDC_STATIC, "BUTTON", "&Side", opt::kBox, {7, 177, 196, 28}},
    {1025, "SDKRadio", "Window,Both,Both", opt::kFirst, {15, 189, 50, 10}},
    {1026, "SDKRadio", "Window,Front,Front", opt::kTab, {70, 189, 50, 10}},
    {1027, "SDKRadio", "Window,Back,Back", opt::kTab, {125, 189, 50, 10}},
    {plat::IDC_STATIC, "BUTTON", "Double-&Feed Detection", opt::kBox | plat::WS_GROUP, {210, 5, 195, 96}},
    {1053, "SDKCheckBox", "DFDetectEnable,1,Enable", opt::kTab, {218, 17, 60, 10}},
    {1054, "SDKCheckBox", "DFDetectNoStop,0,Do not stop scanning upon detection", opt::kTab, {218, 29, 140, 10}},
    {1071, "STATIC", "Detect based on:", opt::kText, {218, 44, 70, 8}},
    {1036, "SDKCheckBox", "DFDetectThicknessEnable,1,&Infrared", opt::kTab, {228, 56, 60, 10}},
    {1010, "SDKCheckBox", "DetectSkew,1,Skew", opt::kTab, {228, 68, 60, 10}},
    {1038, "SDKCheckBox", "DFDetectLengthEnable,1,Pape&r Length", opt::kTab, {228, 80, 66, 10}},
    {1039, "SDKComboBox", "DFDetectPaperLength", opt::kTab, {300, 78, 95, 60}},
    {1070, "BUTTON", "&Backing", opt::kBox, {7, 210, 196, 28}},
    {1024, "SDKRadio", "Backing,3,Black", opt::kFirst, {15, 222, 50, 10}},
    {1023, "SDKRadio", "Backing,0,White", opt::kTab, {70, 222, 50, 10}},
    {1076, "BUTTON", "Auto-delete Blank &Pages", opt::kBox | plat::WS_GROUP, {210, 106, 195, 80}},
    {1056, "SDKCheckBox", "ADBlankWhiteEnable,1,White Blank Pages", opt::kTab, {218, 118, 100, 10}},
    {1074, "STATIC", "Pixel Ratio:", opt::kText, {228, 132, 45, 8}},
    {1058, "SDKStatic", "ADBlankWhiteStr", opt::kShown, {275, 132, 30, 8}},
    {1059, "SDKHScroll", "ADBlankWhite", opt::kTab, {310, 131, 88, 10}},
    {1057, "SDKCheckBox", "ADBlankBlackEnable,1,Black Blank Pages", opt::kTab, {218, 148, 100, 10}},
    {1075, "STATIC", "Pixel Ratio:", opt::kText, {228, 162, 45, 8}},
    {1060, "SDKStatic", "ADBlankBlackStr", opt::kShown, {275, 162, 30, 8}},
    {1061, "SDKHScroll", "ADBlankBlack", opt::kTab, {310, 161, 88, 10}},
    {plat::IDC_STATIC, "BUTTON", "Deskew / Overscan", opt::kBox, {210, 191, 195, 64}},
    {1043, "SDKCheckBox", "Deskew,1,Enable &Deskew", opt::kTab, {218, 203, 120, 10}},
    {1044, "SDKCheckBox", "DeskewDarkenSides,1,Black Fill Left and Right Sides", opt::kTab, {218, 215, 180, 10}},
    {1045, "SDKCheckBox", "DeskewDarkenTopAndBottom,1,Black Fill Top and Bottom Edges", opt::kTab, {218, 227, 180, 10}},
    {1046, "SDKCheckBox", "OverscanEnable,1,Enable 8mm &Vertical Overscan", opt::kTab, {218, 239, 180, 10}},
    {1040, "SDKPushFunc", "MyDefaultFunc,Defa&ults", opt::kFirst, {7, 264, 54, 14}},
    {plat::IDOK, "BUTTON", "OK", opt::kDefButton, {300, 264, 50, 14}},
    {plat::IDCANCEL, "BUTTON", "Cancel", opt::kButton, {355, 264, 50, 14}},
};

inline constexpr plat::DialogTemplate kPaperFeedTemplate{
    "PAPERFEEDSETTINGS", plat::LANG_ENGLISH_US, "Extra Features", opt::kFrame | plat::WS_VISIBLE, 412, 285,
    opt::kFont,          8,                     kPaperFeedItems};

}  // namespace qoxres
