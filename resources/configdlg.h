// "CONFIGUREDIALOG", the device-configuration dialog (message 290, and the start when no scanner
// or several are found): the selected device, a bus rescan, the default page size and the about
// button.
#pragma once

#include "resources/setdlgstyle.h"

namespace qoxres {

inline constexpr plat::DialogItem kConfigureItems[] = {
    {plat::IDC_STATIC, "STATIC", "&Selected Device:", kLabel, {7, 9, 70, 8}},
    {1000, "SDKComboBox", "Config_1", kKitInput, {80, 7, 116, 56}},
    {1001, "SDKPushButton", "Rescan,1,&Rescan Bus", kKitInput, {202, 6, 53, 14}},
    {plat::IDC_STATIC, "STATIC", "&Default Page Size:", kLabel, {7, 29, 70, 8}},
    {1002, "SDKComboBox", "DefaultPageSize", kKitInput, {80, 27, 116, 56}},
    {plat::IDOK, "BUTTON", "OK", kDefaultButton, {93, 64, 50, 14}},
    {plat::IDCANCEL, "BUTTON", "Cancel", kButton, {149, 64, 50, 14}},
    {1038, "SDKPushDlg", "ABOUTDIALOG,Abo&ut...", kKitInput, {205, 64, 50, 14}},
};

inline constexpr plat::DialogTemplate kConfigureTemplate{
    "CONFIGUREDIALOG", plat::LANG_ENGLISH_US, "Configure Device Settings",
    plat::WS_POPUP | plat::WS_CAPTION | plat::WS_SYSMENU | plat::DS_MODALFRAME, 262, 85, "MS Sans Serif", 8,
    kConfigureItems};

}  // namespace qoxres
