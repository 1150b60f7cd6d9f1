// "COLORSETTINGS": the JPEG settings: the Huffman table, internal or downloaded, and the quality
// table, chosen or downloaded.
#pragma once

#include "resources/optstyle.h"

namespace qoxres {

inline constexpr plat::DialogItem kColorSettingsItems[] = {
    {plat::IDC_STATIC, "BUTTON", "JPEG Settings", opt::kBox, {7, 5, 234, 114}},
    {1000, "SDKRadio", "HuffmanSelection,0,Use &Internal Huffman Table", opt::kFirst, {15, 18, 150, 10}},
    {1001, "SDKRadio", "HuffmanSelection,1,Use &Custom Huffman Table", opt::kTab, {15, 31, 150, 10}},
    {1002, "SDKPushFunc", "DownloadHuffman,Download &Huffman Table...,EnableHuffmanDownload", opt::kFirst,
     {25, 45, 120, 14}},
    {1041, "SDKStatic", "QTableSelection?JPEG &Quality:", opt::kShown, {15, 68, 52, 8}},
    {1042, "SDKComboBox", "QTableSelection", opt::kTab, {70, 66, 163, 60}},
    {1044, "SDKPushFunc", "DownloadQTable,Download Quality &Table...,EnableQualityDownload", opt::kTab,
     {25, 86, 120, 14}},
    {plat::IDOK, "BUTTON", "OK", opt::kDefButton, {136, 126, 50, 14}},
    {plat::IDCANCEL, "BUTTON", "Cancel", opt::kButton, {191, 126, 50, 14}},
};

inline constexpr plat::DialogTemplate kColorSettingsTemplate{
    "COLORSETTINGS", plat::LANG_ENGLISH_US, "Color Settings", opt::kFrame, 248, 149, opt::kFont, 8,
    kColorSettingsItems};

}  // namespace qoxres
