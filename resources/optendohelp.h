// "ENDORSERDIALOGHELP": what the endorser's settings mean, as static texts whose tabs line up the
// examples and the counter table.
#pragma once

#include "resources/optstyle.h"

namespace qoxres {

inline constexpr plat::DialogItem kEndorserHelpItems[] = {
    {plat::IDOK, "BUTTON", "OK", opt::kDefButton, {128, 272, 50, 14}},
    {plat::IDC_STATIC, "STATIC", "Endorser String", opt::kText, {7, 6, 293, 8}},
    {plat::IDC_STATIC, "STATIC",
     "Specifies the text to be output by the endorser. This alphanumeric string can be a maximum of 30 (for K7739 "
     "and rk-6130) or up to 43 (for K7735D, rk-4480C/L, and rk-4420S) characters long and can consist of the "
     "following:",
     opt::kText, {7, 16, 293, 26}},
    {plat::IDC_STATIC, "STATIC",
     "The '%' is a special character that can be used to append an optional counter to the end of the endorser "
     "string. This character can ONLY be used at the end of the string. If present, it will be expanded to a 5 or 8 "
     "digit number.",
     opt::kText, {7, 55, 293, 26}},
    {plat::IDC_STATIC, "STATIC", "Starting Number", opt::kText, {7, 86, 293, 8}},
    {plat::IDC_STATIC, "STATIC",
     "Specifies the counters starting number. Only used if the '%' specifier is included in the endorser string.",
     opt::kText, {7, 96, 293, 18}},
    {plat::IDC_STATIC, "STATIC",
     "Examples - assume the counter = 250\n\t'Customer No.%' expands to\tCustomer No.00250\n\tor\t\t\t\tCustomer "
     "No.00000250",
     opt::kText, {7, 116, 293, 26}},
    {plat::IDC_STATIC, "STATIC", "\tUsed alone, '%' expands to\t00250\n\tor\t\t\t\t00000250", opt::kText,
     {7, 143, 293, 18}},
    {plat::IDC_STATIC, "STATIC", "Number Control", opt::kText, {7, 166, 293, 8}},
    {plat::IDC_STATIC, "STATIC", "Select the method used to modify the endorser counter after each page scanned.",
     opt::kText, {7, 176, 293, 10}},
    {plat::IDC_STATIC, "STATIC", "Use Extended Counter", opt::kText, {7, 191, 293, 8}},
    {plat::IDC_STATIC, "STATIC",
     "This option is only available if the scanner is equipped with a 24-bit endorser. The differences are as "
     "follows:",
     opt::kText, {7, 201, 293, 18}},
    {plat::IDC_STATIC, "STATIC",
     "\t\t\tExtended\t\tNot Extended\nCounter Ouput\t\t8 digit field\t\t5 digit field\nCounter "
     "Range\t\t0-16777215\t\t0-99999",
     opt::kText, {7, 221, 293, 26}},
    {plat::IDC_STATIC, "STATIC", "\t<space>\t0-9\t_/\\#.][()=+<>\tA-Z\ta-z", opt::kText, {7, 43, 293, 9}},
};

inline constexpr plat::DialogTemplate kEndorserHelpTemplate{
    "ENDORSERDIALOGHELP", plat::LANG_ENGLISH_US, "Endorser Help", opt::kFrame | plat::WS_SYSMENU, 307, 294,
    opt::kFont, 8, kEndorserHelpItems};

}  // namespace qoxres
