// "DATEPOPUP", the reminder the model's start shows on its schedule (an offer for registering
// the product, its conditions, a check box that ends the reminders), and "VELMORAONLINE", the
// online-links dialog of the main settings. The links lead to example pages. The reminder's
// font is 14 points, the other dialogs' 8.
#pragma once

#include "platform/ui/ui.h"

namespace qoxres {

inline constexpr int kPopupRegister = 1000;
inline constexpr int kPopupCareDesk = 1001;
inline constexpr int kPopupDontShow = 1041;
inline constexpr int kPopupLogo = 1042;

inline constexpr uint32_t kVisible = plat::WS_VISIBLE;
inline constexpr uint32_t kTab = plat::WS_VISIBLE | plat::WS_TABSTOP;

inline constexpr plat::DialogItem kDatePopupItems[] = {
    {plat::IDOK, "BUTTON", "OK", plat::BS_DEFPUSHBUTTON | kTab | plat::WS_GROUP, {68, 216, 50, 14}},
    {plat::IDC_STATIC, "STATIC",
     "Register your scanner within 90 days of purchase\nand its service coverage is extended\nat no charge.",
     plat::SS_CENTER | kVisible, {8, 62, 171, 26}},
    {kPopupRegister, "SDKHotlink", "RegisterNow,https://www.example.com/register", kTab, {40, 92, 107, 10}},
    {kPopupDontShow, "SDKCheckBox", "DontShowAgain,1,Don't show this dialog again!", kTab, {8, 198, 171, 10}},
    {plat::IDC_STATIC, "STATIC",
     "Conditions:\nThe extension applies to scanners registered\nwithin 90 days of purchase.\nProof of purchase may "
     "be asked for.\nThe extension covers parts and labour.\nIt cannot be transferred.",
     plat::SS_LEFT | kVisible, {8, 110, 171, 56}},
    {kPopupLogo, "SDKIcon", "Velmora,Velmora", kVisible, {8, 8, 171, 48}},
    {kPopupCareDesk, "SDKHotlink", "CareDesk,https://www.example.com/service", kTab, {8, 172, 171, 20}},
};

inline constexpr plat::DialogTemplate kDatePopupTemplate{
    "DATEPOPUP", plat::LANG_ENGLISH_US, "", plat::WS_POPUP | plat::WS_SYSMENU | plat::DS_MODALFRAME, 187, 238,
    "MS Sans Serif", 14, kDatePopupItems};

inline constexpr plat::DialogItem kOnlineItems[] = {
    {plat::IDOK, "BUTTON", "OK", plat::BS_DEFPUSHBUTTON | kTab | plat::WS_GROUP, {51, 176, 50, 14}},
    {1000, "SDKHotlink", "KOLT,https://www.example.com/", kTab, {16, 12, 120, 10}},
    {1001, "SDKHotlink", "ONLINE,https://www.example.com/register", kTab, {16, 39, 120, 10}},
    {1002, "SDKHotlink", "SCANNERINFO,https://www.example.com/scanners", kTab, {16, 66, 120, 10}},
    {1003, "SDKHotlink", "SOFTWAREUPDATES,https://www.example.com/drivers", kTab, {16, 93, 120, 10}},
    {1004, "SDKHotlink", "CERTIFIEDSERVICE,https://www.example.com/service", kTab, {16, 120, 120, 10}},
    {1005, "SDKHotlink", "ACCESSORIES,https://www.example.com/accessories", kTab, {16, 147, 120, 10}},
};

inline constexpr plat::DialogTemplate kOnlineTemplate{
    "VELMORAONLINE", plat::LANG_ENGLISH_US, "Velmora Online",
    plat::WS_POPUP | plat::WS_CAPTION | plat::WS_SYSMENU | plat::DS_MODALFRAME, 152, 198, "MS Sans Serif", 8,
    kOnlineItems};

}  // namespace qoxres
