// "MOREDIALOG", the advanced settings dialog (message 291): page layout, feed direction, the
// scanner's firmware text, automatic cropping, and the buttons of the option and about dialogs.
#pragma once

#include "resources/setdlgstyle.h"

namespace qoxres {

inline constexpr plat::DialogItem kMoreItems[] = {
    {plat::IDC_STATIC, "BUTTON", "Page Layout", kGroupBox, {7, 7, 104, 40}},
    {1005, "SDKRadio", "PageOrientation,Portrait,&Portrait", kKitInput | kGroup, {13, 18, 92, 10}},
    {1006, "SDKRadio", "PageOrientation,Landscape,&Landscape", kKitInput, {13, 31, 92, 10}},
    {plat::IDC_STATIC, "BUTTON", "Feed:", kGroupBox | kGroup, {117, 7, 108, 108}},
    {1015, "SDKStatic", "FeedOrientation", kKitView, {123, 18, 96, 8}},
    {1001, "SDKRadio", "FeedOrientation,Top edge first,", kKitInput | kGroup, {166, 32, 10, 10}},
    {1002, "SDKRadio", "FeedOrientation,Right edge first,", kKitInput, {200, 62, 10, 10}},
    {1003, "SDKRadio", "FeedOrientation,Bottom edge first,", kKitInput, {166, 94, 10, 10}},
    {1004, "SDKRadio", "FeedOrientation,Left edge first,", kKitInput, {132, 62, 10, 10}},
    {1011, "SDKIcon", "TotalOrientation,FEED", kKitView | kGroup, {148, 46, 46, 44}},
    {1044, "SDKStatic", "ScannerFirmware?Firmware:", kKitView, {7, 56, 40, 8}},
    {1043, "SDKStatic", "ScannerFirmware", kKitView, {49, 56, 62, 8}},
    {1123, "SDKPushDlg", "IPSETTINGS,M&ore...", kKitInput, {7, 124, 52, 14}},
    {1046, "SDKPushDlg", "ENDORSERDIALOG,&Endorser...,0,EndorserStringEnable", kKitInput, {63, 124, 52, 14}},
    {1047, "SDKPushDlg", "COLORSETTINGS,&JPEG...,0,EnableColorComp", kKitInput, {119, 124, 50, 14}},
    {1038, "SDKPushDlg", "ABOUTDIALOG,Abo&ut...", kKitInput, {173, 124, 52, 14}},
    {plat::IDC_STATIC, "STATIC", "", kEtchedLine, {7, 147, 218, 1}},
    {plat::IDOK, "BUTTON", "OK", kDefaultButton, {119, 157, 50, 14}},
    {plat::IDCANCEL, "BUTTON", "Cancel", kButton, {175, 157, 50, 14}},
    {1050, "SDKCheckBox", "Cropping,1,Au&to Crop", kKitInput, {7, 72, 104, 10}},
};

inline constexpr plat::DialogTemplate kMoreTemplate{
    "MOREDIALOG", plat::LANG_ENGLISH_US, "Advanced Settings",
    plat::WS_POPUP | plat::WS_CAPTION | plat::DS_MODALFRAME, 232, 178, "MS Sans Serif", 8, kMoreItems};

}  // namespace qoxres
