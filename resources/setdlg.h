// "SETDIALOG", the main settings dialog (message 288): image mode, dither, resolution,
// brightness and contrast, paper source, page size, layout and feed direction, side, automatic
// cropping, the defaults button, and the buttons of the option, area, online and about dialogs.
// Its caption names the tag whose text replaces it.
#pragma once

#include "resources/setdlgstyle.h"

namespace qoxres {

inline constexpr plat::DialogItem kSetItems[] = {
    {plat::IDC_STATIC, "STATIC", "&Mode", kLabel, {7, 9, 54, 8}},
    {1018, "SDKComboBox", "Mode", kKitInput, {64, 7, 76, 80}},
    {plat::IDC_STATIC, "STATIC", "D&ither", kLabel, {7, 25, 54, 8}},
    {1019, "SDKComboBox", "Dither", kKitInput, {64, 23, 76, 80}},
    {plat::IDC_STATIC, "STATIC", "Dots pe&r inch", kLabel, {7, 41, 54, 8}},
    {1030, "SDKComboBox", "%9600%XResolution%25", kKitInput, {64, 39, 76, 80}},
    {plat::IDC_STATIC, "BUTTON", "&Brightness", kGroupBox, {7, 56, 133, 78}},
    {1000, "SDKRadio", "BrightnessAuto,0,Manual", kKitInput | kGroup, {13, 68, 56, 10}},
    {1008, "SDKRadio", "BrightnessAuto,1,Automatic", kKitInput, {72, 68, 62, 10}},
    {plat::IDC_STATIC, "STATIC", "", kKitView | plat::SS_BLACKRECT | kGroup, {13, 84, 6, 10}},
    {1023, "SDKHScroll", "BrightnessManual", kKitInput, {22, 84, 96, 10}},
    {plat::IDC_STATIC, "STATIC", "", kKitView | plat::SS_BLACKFRAME, {121, 84, 6, 10}},
    {1014, "SDKStatic", "Brightness", kKitView, {13, 98, 114, 8}},
    {1024, "SDKPushButton", "Brightness,0,Dar&ken", kKitInput, {13, 112, 37, 14}},
    {1025, "SDKPushButton", "Brightness,-1,&Normal", kKitInput, {52, 112, 37, 14}},
    {1026, "SDKPushButton", "Brightness,-2,&Lighten", kKitInput, {91, 112, 37, 14}},
    {plat::IDC_STATIC, "BUTTON", "&Contrast", kGroupBox, {7, 138, 133, 56}},
    {1041, "SDKRadio", "ContrastAuto,0,Manual", kKitInput | kGroup, {13, 150, 56, 10}},
    {1042, "SDKRadio", "ContrastAuto,1,Automatic", kKitInput, {72, 150, 62, 10}},
    {plat::IDC_STATIC, "STATIC", "", kKitView | plat::SS_GRAYRECT | kGroup, {13, 166, 6, 10}},
    {1037, "SDKHScroll", "ContrastManual", kKitInput, {22, 166, 87, 10}},
    {plat::IDC_STATIC, "STATIC", "", kKitView | plat::SS_BLACKRECT, {112, 166, 6, 10}},
    {plat::IDC_STATIC, "STATIC", "", kKitView | plat::SS_BLACKFRAME, {121, 166, 6, 10}},
    {1036, "SDKStatic", "Contrast", kKitView, {13, 180, 114, 8}},
    {plat::IDC_STATIC, "STATIC", "&Paper Source", kLabel, {148, 9, 54, 8}},
    {1020, "SDKComboBox", "ScanType", kKitInput, {204, 7, 78, 80}},
    {plat::IDC_STATIC, "STATIC", "Pa&ge Size:", kLabel, {148, 25, 54, 8}},
    {1028, "SDKComboBox", "PageSize", kKitInput, {204, 23, 78, 120}},
    {plat::IDC_STATIC, "BUTTON", "Page Layout", kGroupBox, {148, 40, 134, 26}},
    {1005, "SDKRadio", "PageOrientation,Portrait,Por&trait", kKitInput | kGroup, {154, 51, 58, 10}},
    {1006, "SDKRadio", "PageOrientation,Landscape,Lands&cape", kKitInput, {215, 51, 62, 10}},
    {plat::IDC_STATIC, "BUTTON", "Feed:", kGroupBox | kGroup, {148, 70, 134, 80}},
    {1015, "SDKStatic", "FeedOrientation", kKitView, {154, 81, 122, 8}},
    {1001, "SDKRadio", "FeedOrientation,Top edge first,", kKitInput | kGroup, {210, 92, 10, 10}},
    {1002, "SDKRadio", "FeedOrientation,Right edge first,", kKitInput, {240, 114, 10, 10}},
    {1003, "SDKRadio", "FeedOrientation,Bottom edge first,", kKitInput, {210, 136, 10, 10}},
    {1004, "SDKRadio", "FeedOrientation,Left edge first,", kKitInput, {180, 114, 10, 10}},
    {1012, "SDKIcon", "TotalOrientation,FEED", kKitView | kGroup, {196, 104, 38, 30}},
    {plat::IDC_STATIC, "BUTTON", "&Side", kGroupBox, {148, 154, 134, 26}},
    {1011, "SDKRadio", "Window,Both,Both", kKitInput | kGroup, {154, 165, 40, 10}},
    {1009, "SDKRadio", "Window,Front,Front", kKitInput, {196, 165, 40, 10}},
    {1010, "SDKRadio", "Window,Back,Back", kKitInput, {238, 165, 40, 10}},
    {1051, "SDKPushDlg", "IPSETTINGS,M&ore...", kKitInput | kGroup, {290, 7, 111, 14}},
    {1052, "SDKPushDlg", "AREADIALOG,&Area...,1,PageSize", kKitInput, {290, 25, 111, 14}},
    {1046, "SDKPushDlg", "ENDORSERDIALOG,&Endorser...,0,EndorserStringEnable", kKitInput, {290, 43, 111, 14}},
    {1047, "SDKPushDlg", "COLORSETTINGS,&JPEG...,0,EnableColorComp", kKitInput, {290, 61, 111, 14}},
    {1038, "SDKPushDlg", "ABOUTDIALOG,Abo&ut...", kKitInput, {290, 79, 111, 14}},
    {plat::IDC_STATIC, "STATIC", "", kEtchedLine, {7, 200, 394, 1}},
    {1045, "SDKPushFunc", "MyDefaultFunc,&Default", kKitInput, {7, 207, 56, 14}},
    {plat::IDOK, "BUTTON", "OK", kDefaultButton, {283, 207, 56, 14}},
    {plat::IDCANCEL, "BUTTON", "Cancel", kButton, {345, 207, 56, 14}},
    {1044, "SDKCheckBox", "Cropping,1,Au&to Crop", kKitInput, {148, 185, 134, 10}},
    {1040, "SDKPushDlg", "VELMORAONLINE,Velmora Online,0,ISPOPUPENABLED", kKitInput, {290, 97, 111, 14}},
};

inline constexpr plat::DialogTemplate kSetTemplate{
    "SETDIALOG", plat::LANG_ENGLISH_US, "Config_1", plat::WS_POPUP | plat::WS_CAPTION | plat::WS_THICKFRAME, 408, 228,
    "MS Sans Serif", 8, kSetItems};

}  // namespace qoxres
