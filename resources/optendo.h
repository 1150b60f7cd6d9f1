// "ENDORSERDIALOG": the endorser settings (the text with its counter, the counter's start and
// step, the top margin, the extended counter and the rotated print), checked on OK by the
// dialog's exit callback, and the button to the help.
#pragma once

#include "resources/optstyle.h"

namespace qoxres {

inline constexpr plat::DialogItem kEndorserItems[] = {
    {plat::IDC_STATIC, "BUTTON", "Static", opt::kBox, {7, 18, 258, 106}},
    {1000, "SDKCheckBox", "EndorserStringEnable,1,&Enable Endorser", opt::kFirst, {7, 5, 80, 10}},
    {1043, "SDKStatic", "EndorserString?Endorser &String:", opt::kShown, {15, 31, 62, 8}},
    {1057, "SDKEdit", "EndorserString,0,<Limit:43>", opt::kTab, {80, 29, 177, 12}},
    {1044, "SDKStatic", "EndorserIncStart?Starting &Number:", opt::kShown, {15, 46, 62, 8}},
    {1046, "SDKEdit", "EndorserIncStart,0,<Limit>", opt::kTab, {80, 44, 60, 12}},
    {1049, "SDKStatic", "EndorserIncStep?Number &Control:", opt::kShown, {15, 61, 62, 8}},
    {1050, "SDKComboBox", "EndorserIncStep", opt::kTab, {80, 59, 100, 60}},
    {1045, "SDKStatic", "EndorserYOffset?Top &Margin (mm):", opt::kShown, {15, 76, 62, 8}},
    {1047, "SDKStatic", "EndorserYOffset", opt::kShown, {80, 76, 25, 8}},
    {1048, "SDKHScroll", "EndorserYOffset", opt::kTab, {108, 75, 149, 10}},
    {1041, "SDKCheckBox", "EndorserType,32,&Use Extended Counter", opt::kTab, {15, 92, 110, 10}},
    {1042, "SDKCheckBox", "EndorserPrintRotated,3,Print &Rotated 180 Degrees", opt::kTab, {15, 106, 120, 10}},
    {1051, "SDKPushDlg", "ENDORSERDIALOGHELP,&Help", opt::kTab, {7, 131, 50, 14}},
    {plat::IDOK, "BUTTON", "OK", opt::kDefButton, {160, 131, 50, 14}},
    {plat::IDCANCEL, "BUTTON", "Cancel", opt::kButton, {215, 131, 50, 14}},
};

inline constexpr plat::DialogTemplate kEndorserTemplate{
    "ENDORSERDIALOG", plat::LANG_ENGLISH_US, "Endorser Configuration", opt::kFrame, 272, 151, opt::kFont, 8,
    kEndorserItems};

}  // namespace qoxres
