// "DROPOUT": the custom colour mix of the dropout: the red, green and blue lamp intensities, each
// with its label and its value.
#pragma once

#include "resources/optstyle.h"

namespace qoxres {

inline constexpr plat::DialogItem kDropoutItems[] = {
    {plat::IDC_STATIC, "BUTTON", "Lamp Intensity", opt::kBox, {7, 5, 226, 52}},
    {1046, "SDKStatic", "RedBrightness?Red:", opt::kShown, {15, 18, 30, 8}},
    {1045, "SDKHScroll", "RedBrightness", opt::kTab, {48, 17, 140, 10}},
    {1051, "SDKStatic", "RedBrightness", opt::kShown, {193, 18, 32, 8}},
    {1047, "SDKStatic", "GreenBrightness?Green:", opt::kShown, {15, 30, 30, 8}},
    {1049, "SDKHScroll", "GreenBrightness", opt::kTab, {48, 29, 140, 10}},
    {1052, "SDKStatic", "GreenBrightness", opt::kShown, {193, 30, 32, 8}},
    {1048, "SDKStatic", "BlueBrightness?Blue:", opt::kShown, {15, 42, 30, 8}},
    {1050, "SDKHScroll", "BlueBrightness", opt::kTab, {48, 41, 140, 10}},
    {1053, "SDKStatic", "BlueBrightness", opt::kShown, {193, 42, 32, 8}},
    {plat::IDOK, "BUTTON", "OK", opt::kDefButton, {128, 62, 50, 14}},
    {plat::IDCANCEL, "BUTTON", "Cancel", opt::kButton, {183, 62, 50, 14}},
};

inline constexpr plat::DialogTemplate kDropoutTemplate{
    "DROPOUT", plat::LANG_ENGLISH_US, "Color Mix Control", opt::kFrame, 240, 82, opt::kFont, 8, kDropoutItems};

}  // namespace qoxres
