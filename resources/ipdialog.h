// "QOXIPDIALOG": the image-processing chain editor. Available steps on the left, the chain in
// processing order on the right; the up-down beside the chain moves its selected entries (the
// default range makes the up arrow a negative change: up the list).
#pragma once

#include "platform/ui/ui.h"

namespace qoxres {

inline constexpr int kIPListFrom = 204;
inline constexpr int kIPListTo = 207;
inline constexpr int kIPAdd = 208;
inline constexpr int kIPRemove = 209;
inline constexpr int kIPMove = 210;
inline constexpr int kIPProperties = 211;

inline constexpr plat::DialogItem kIPDialogItems[] = {
    {plat::IDC_STATIC, "STATIC", "&Available steps:", plat::SS_LEFT | plat::WS_VISIBLE, {7, 7, 100, 8}},
    {kIPListFrom, "LISTBOX", "",
     plat::LBS_MULTIPLESEL | plat::LBS_NOTIFY | plat::WS_VSCROLL | plat::WS_VISIBLE | plat::WS_TABSTOP | plat::WS_GROUP,
     {7, 17, 100, 118}, plat::WS_EX_CLIENTEDGE},
    {kIPAdd, "BUTTON", "A&dd >>", plat::BS_PUSHBUTTON | plat::WS_VISIBLE | plat::WS_TABSTOP | plat::WS_GROUP,
     {112, 30, 46, 14}},
    {kIPRemove, "BUTTON", "<< &Remove", plat::BS_PUSHBUTTON | plat::WS_VISIBLE | plat::WS_TABSTOP, {112, 48, 46, 14}},
    {kIPProperties, "BUTTON", "&Properties...", plat::BS_PUSHBUTTON | plat::WS_VISIBLE | plat::WS_TABSTOP,
     {112, 66, 46, 14}},
    {plat::IDC_STATIC, "STATIC", "Processing &chain:", plat::SS_LEFT | plat::WS_VISIBLE, {163, 7, 96, 8}},
    {kIPListTo, "LISTBOX", "",
     plat::LBS_MULTIPLESEL | plat::LBS_NOTIFY | plat::LBS_WANTKEYBOARDINPUT | plat::WS_VSCROLL | plat::WS_VISIBLE |
         plat::WS_TABSTOP | plat::WS_GROUP,
     {163, 17, 86, 118}, plat::WS_EX_CLIENTEDGE},
    {kIPMove, "msctls_updown32", "", plat::WS_VISIBLE, {251, 52, 10, 28}},
    {plat::IDOK, "BUTTON", "OK", plat::BS_DEFPUSHBUTTON | plat::WS_VISIBLE | plat::WS_TABSTOP | plat::WS_GROUP,
     {156, 142, 50, 14}},
    {plat::IDCANCEL, "BUTTON", "Cancel", plat::BS_PUSHBUTTON | plat::WS_VISIBLE | plat::WS_TABSTOP, {211, 142, 50, 14}},
};

inline constexpr plat::DialogTemplate kIPDialogTemplate{
    "QOXIPDIALOG", plat::LANG_ENGLISH_US, "Image Processing",
    plat::WS_POPUP | plat::WS_CAPTION | plat::WS_SYSMENU | plat::DS_MODALFRAME, 268, 163, "MS Sans Serif", 8,
    kIPDialogItems};

}  // namespace qoxres
