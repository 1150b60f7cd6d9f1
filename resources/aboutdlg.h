// "ABOUTDIALOG": the driver's version, model and notice texts from the string table, the kit's
// version, and the animation of a sheet feeding.
#pragma once

#include "platform/ui/ui.h"

namespace qoxres {

inline constexpr int kAboutAnimation = 1041;

inline constexpr plat::DialogItem kAboutItems[] = {
    {1047, "SDKStatic", "#128", plat::WS_VISIBLE, {8, 8, 170, 8}},
    {1048, "SDKStatic", "#129", plat::WS_VISIBLE, {8, 18, 170, 8}},
    {1049, "SDKStatic", "#130", plat::WS_VISIBLE, {8, 28, 170, 8}},
    {plat::IDC_STATIC, "STATIC",
     "This driver lets scanning programs use the scanner.\nIt is provided as is, without warranty.\nSee the "
     "documentation for the terms of use.",
     plat::SS_LEFT | plat::WS_VISIBLE, {8, 42, 170, 26}},
    {plat::IDC_STATIC, "STATIC", "Created with", plat::SS_LEFT | plat::WS_VISIBLE, {8, 72, 170, 8}},
    {1050, "SDKStatic", "#0", plat::WS_VISIBLE, {8, 81, 170, 8}},
    {plat::IDCANCEL, "BUTTON", "OK", plat::BS_DEFPUSHBUTTON | plat::WS_VISIBLE | plat::WS_TABSTOP | plat::WS_GROUP,
     {68, 198, 50, 14}},
    {kAboutAnimation, "SDKCertified", "", plat::WS_VISIBLE, {56, 93, 74, 49}},  // about the frames' 130 by 79 pixels
    {plat::IDC_STATIC, "STATIC",
     "The driver and its documentation are protected by law. Copying or distributing them, in whole or in "
     "part, without permission is not allowed.",
     plat::SS_LEFT | plat::WS_VISIBLE, {8, 150, 170, 44}},
};

inline constexpr plat::DialogTemplate kAboutTemplate{
    "ABOUTDIALOG", plat::LANG_ENGLISH_US, "About",
    plat::WS_POPUP | plat::WS_CAPTION | plat::WS_SYSMENU | plat::DS_MODALFRAME, 186, 218, "MS Sans Serif", 8,
    kAboutItems};

}  // namespace qoxres
