// Styles, flags and indexes of the window layer, with the platform's values.
#pragma once

#include <cstdint>

#include "uitypes.h"

namespace plat {

// Window styles.
constexpr uint32_t WS_OVERLAPPED = 0x00000000;
constexpr uint32_t WS_TABSTOP = 0x00010000;
// The same bit as WS_TABSTOP, as WS_MINIMIZEBOX is the same as WS_GROUP. The meaning depends on
// the window: a control reads them as keyboard navigation, a window with a caption as its boxes.
// Check for WS_CHILD before deciding.
constexpr uint32_t WS_MAXIMIZEBOX = 0x00010000;
constexpr uint32_t WS_GROUP = 0x00020000;
constexpr uint32_t WS_MINIMIZEBOX = 0x00020000;
constexpr uint32_t WS_THICKFRAME = 0x00040000;
constexpr uint32_t WS_SIZEBOX = 0x00040000;
constexpr uint32_t WS_SYSMENU = 0x00080000;
constexpr uint32_t WS_HSCROLL = 0x00100000;
constexpr uint32_t WS_VSCROLL = 0x00200000;
constexpr uint32_t WS_DLGFRAME = 0x00400000;
constexpr uint32_t WS_BORDER = 0x00800000;
// Two bits, WS_BORDER + WS_DLGFRAME. Test (style & WS_CAPTION) == WS_CAPTION; a plain nonzero test
// also takes a window with just a border for one with a caption.
constexpr uint32_t WS_CAPTION = 0x00C00000;
constexpr uint32_t WS_MAXIMIZE = 0x01000000;
constexpr uint32_t WS_CLIPCHILDREN = 0x02000000;
constexpr uint32_t WS_CLIPSIBLINGS = 0x04000000;
constexpr uint32_t WS_DISABLED = 0x08000000;
constexpr uint32_t WS_VISIBLE = 0x10000000;
constexpr uint32_t WS_MINIMIZE = 0x20000000;
constexpr uint32_t WS_CHILD = 0x40000000;
// The top bit, so styles must stay unsigned: in a signed 32-bit value it turns the style negative,
// and widening to 64 bits then sets the upper half.
constexpr uint32_t WS_POPUP = 0x80000000;
// Caption, system menu, sizing frame and both boxes: 0x00C00000 + 0x00080000 + 0x00040000 +
// 0x00020000 + 0x00010000.
constexpr uint32_t WS_OVERLAPPEDWINDOW = 0x00CF0000;
// Popup, border and system menu. WS_DLGFRAME is missing, so the caption test fails until
// WS_CAPTION is added.
constexpr uint32_t WS_POPUPWINDOW = 0x80880000;

// Extended window styles.
constexpr uint32_t WS_EX_DLGMODALFRAME = 0x00000001;
constexpr uint32_t WS_EX_NOPARENTNOTIFY = 0x00000004;
constexpr uint32_t WS_EX_TOPMOST = 0x00000008;
constexpr uint32_t WS_EX_TRANSPARENT = 0x00000020;
constexpr uint32_t WS_EX_TOOLWINDOW = 0x00000080;
constexpr uint32_t WS_EX_WINDOWEDGE = 0x00000100;
constexpr uint32_t WS_EX_CLIENTEDGE = 0x00000200;
// Extended styles are a separate word: the same 0x00010000 in the ordinary style is WS_TABSTOP, so
// passing one word for the other compiles and silently means something else. On the platform this
// one lets dialog navigation go into the window's children.
constexpr uint32_t WS_EX_CONTROLPARENT = 0x00010000;
constexpr uint32_t WS_EX_STATICEDGE = 0x00020000;

// Class styles.
constexpr uint32_t CS_VREDRAW = 0x0001;
constexpr uint32_t CS_HREDRAW = 0x0002;
// Without it the platform reports the second press of a double click as another button-down
// message, so handlers for the double-click messages stay silent.
constexpr uint32_t CS_DBLCLKS = 0x0008;
constexpr uint32_t CS_GLOBALCLASS = 0x4000;

// Dialog styles.
constexpr uint32_t DS_ABSALIGN = 0x01;
constexpr uint32_t DS_SYSMODAL = 0x02;
constexpr uint32_t DS_LOCALEDIT = 0x20;
// Dialog styles live in the low 16 bits, below the WS_ values, and share the style word with them.
// In a platform template this bit also changes the layout: a font size and face follow the title,
// and a reader that ignores it misplaces the items after them.
constexpr uint32_t DS_SETFONT = 0x40;
constexpr uint32_t DS_MODALFRAME = 0x80;
// Stops WM_ENTERIDLE, which the platform otherwise sends to the owner while a modal dialog's queue
// is empty.
constexpr uint32_t DS_NOIDLEMSG = 0x100;
constexpr uint32_t DS_SETFOREGROUND = 0x200;
constexpr uint32_t DS_CONTROL = 0x400;
constexpr uint32_t DS_CENTER = 0x800;

// Button styles.
constexpr uint32_t BS_PUSHBUTTON = 0x0;
constexpr uint32_t BS_DEFPUSHBUTTON = 0x1;
constexpr uint32_t BS_CHECKBOX = 0x2;
constexpr uint32_t BS_AUTOCHECKBOX = 0x3;
constexpr uint32_t BS_RADIOBUTTON = 0x4;
constexpr uint32_t BS_3STATE = 0x5;
constexpr uint32_t BS_AUTO3STATE = 0x6;
constexpr uint32_t BS_GROUPBOX = 0x7;
constexpr uint32_t BS_AUTORADIOBUTTON = 0x9;
// The kinds below it are numbers and not flags: BS_AUTOCHECKBOX is 3, which is not a default
// button plus a check box. Mask, then compare: 0x50010003 & 0xF = 3.
constexpr uint32_t BS_TYPEMASK = 0xF;
constexpr uint32_t BS_LEFTTEXT = 0x20;
constexpr uint32_t BS_TEXT = 0x0;
constexpr uint32_t BS_ICON = 0x40;
constexpr uint32_t BS_BITMAP = 0x80;
constexpr uint32_t BS_LEFT = 0x100;
constexpr uint32_t BS_RIGHT = 0x200;
// BS_LEFT and BS_RIGHT together, as BS_VCENTER is BS_TOP and BS_BOTTOM. Testing the left bit alone
// also matches a centred button; mask with 0x300 and compare the result.
constexpr uint32_t BS_CENTER = 0x300;
constexpr uint32_t BS_TOP = 0x400;
constexpr uint32_t BS_BOTTOM = 0x800;
constexpr uint32_t BS_VCENTER = 0xC00;
constexpr uint32_t BS_PUSHLIKE = 0x1000;
constexpr uint32_t BS_MULTILINE = 0x2000;
// On the platform a button reports focus changes (BN_SETFOCUS, BN_KILLFOCUS) just when it has this
// style; BN_CLICKED comes without it.
constexpr uint32_t BS_NOTIFY = 0x4000;
constexpr uint32_t BS_FLAT = 0x8000;

// Static styles.
constexpr uint32_t SS_LEFT = 0x00;
constexpr uint32_t SS_CENTER = 0x01;
constexpr uint32_t SS_RIGHT = 0x02;
constexpr uint32_t SS_ICON = 0x03;
constexpr uint32_t SS_BLACKRECT = 0x04;
constexpr uint32_t SS_GRAYRECT = 0x05;
constexpr uint32_t SS_WHITERECT = 0x06;
constexpr uint32_t SS_BLACKFRAME = 0x07;
constexpr uint32_t SS_GRAYFRAME = 0x08;
constexpr uint32_t SS_WHITEFRAME = 0x09;
constexpr uint32_t SS_SIMPLE = 0x0B;
constexpr uint32_t SS_LEFTNOWORDWRAP = 0x0C;
constexpr uint32_t SS_BITMAP = 0x0E;
constexpr uint32_t SS_ETCHEDHORZ = 0x10;
constexpr uint32_t SS_ETCHEDVERT = 0x11;
constexpr uint32_t SS_ETCHEDFRAME = 0x12;
// Covers the kinds up to SS_ETCHEDFRAME, 0x12, which need five bits. The four-bit button mask
// would turn 0x12 into 2, SS_RIGHT.
constexpr uint32_t SS_TYPEMASK = 0x1F;
constexpr uint32_t SS_REALSIZECONTROL = 0x40;
constexpr uint32_t SS_NOPREFIX = 0x80;
constexpr uint32_t SS_NOTIFY = 0x100;
constexpr uint32_t SS_CENTERIMAGE = 0x200;
constexpr uint32_t SS_RIGHTJUST = 0x400;
constexpr uint32_t SS_REALSIZEIMAGE = 0x800;
constexpr uint32_t SS_SUNKEN = 0x1000;

// Edit styles.
constexpr uint32_t ES_LEFT = 0x0000;
constexpr uint32_t ES_CENTER = 0x0001;
// Alignment is a two-bit number, 0 to 2, under the flags that start at 0x0004. ES_LEFT is 0 and
// cannot be found with &.
constexpr uint32_t ES_RIGHT = 0x0002;
constexpr uint32_t ES_MULTILINE = 0x0004;
constexpr uint32_t ES_UPPERCASE = 0x0008;
constexpr uint32_t ES_LOWERCASE = 0x0010;
constexpr uint32_t ES_PASSWORD = 0x0020;
constexpr uint32_t ES_AUTOVSCROLL = 0x0040;
constexpr uint32_t ES_AUTOHSCROLL = 0x0080;
constexpr uint32_t ES_NOHIDESEL = 0x0100;
constexpr uint32_t ES_READONLY = 0x0800;
constexpr uint32_t ES_WANTRETURN = 0x1000;
constexpr uint32_t ES_NUMBER = 0x2000;

// List box styles.
constexpr uint32_t LBS_NOTIFY = 0x0001;
constexpr uint32_t LBS_SORT = 0x0002;
constexpr uint32_t LBS_NOREDRAW = 0x0004;
constexpr uint32_t LBS_MULTIPLESEL = 0x0008;
// Matters for owner-drawn lists, where it makes the list keep the strings itself; other lists have
// it implicitly on the platform.
constexpr uint32_t LBS_HASSTRINGS = 0x0040;
constexpr uint32_t LBS_USETABSTOPS = 0x0080;
constexpr uint32_t LBS_NOINTEGRALHEIGHT = 0x0100;
constexpr uint32_t LBS_WANTKEYBOARDINPUT = 0x0400;
constexpr uint32_t LBS_EXTENDEDSEL = 0x0800;
constexpr uint32_t LBS_DISABLENOSCROLL = 0x1000;

// Combo box styles.
constexpr uint32_t CBS_SIMPLE = 0x0001;
constexpr uint32_t CBS_DROPDOWN = 0x0002;
// The kind is the low two bits, and 3 is a kind of its own, not CBS_SIMPLE with CBS_DROPDOWN. Mask
// with 3 and compare, or a drop-down list passes for both of the others.
constexpr uint32_t CBS_DROPDOWNLIST = 0x0003;
constexpr uint32_t CBS_AUTOHSCROLL = 0x0040;
constexpr uint32_t CBS_SORT = 0x0100;
constexpr uint32_t CBS_HASSTRINGS = 0x0200;
constexpr uint32_t CBS_NOINTEGRALHEIGHT = 0x0400;
// List and combo styles do not carry over: this is 0x0800, which a list box reads as
// LBS_EXTENDEDSEL, and CBS_SORT equals LBS_NOINTEGRALHEIGHT. A combo creating its own list has to
// translate them.
constexpr uint32_t CBS_DISABLENOSCROLL = 0x0800;

// Scroll bar styles.
constexpr uint32_t SBS_HORZ = 0x0000;
constexpr uint32_t SBS_VERT = 0x0001;

// Up-down styles.
constexpr uint32_t UDS_WRAP = 0x0001;
constexpr uint32_t UDS_SETBUDDYINT = 0x0002;
constexpr uint32_t UDS_ALIGNRIGHT = 0x0004;
constexpr uint32_t UDS_ALIGNLEFT = 0x0008;
// Picks the previous window in z-order as the buddy, so the up-down control has to be created
// directly after the control it serves.
constexpr uint32_t UDS_AUTOBUDDY = 0x0010;
constexpr uint32_t UDS_ARROWKEYS = 0x0020;
constexpr uint32_t UDS_HORZ = 0x0040;
constexpr uint32_t UDS_NOTHOUSANDS = 0x0080;

// Track bar styles.
constexpr uint32_t TBS_AUTOTICKS = 0x0001;
constexpr uint32_t TBS_VERT = 0x0002;
constexpr uint32_t TBS_HORZ = 0x0000;
constexpr uint32_t TBS_TOP = 0x0004;
constexpr uint32_t TBS_BOTTOM = 0x0000;
// Equal to TBS_TOP, just as the right and bottom names are both 0: one bit picks the side of the
// ticks, and TBS_VERT decides which pair of names applies.
constexpr uint32_t TBS_LEFT = 0x0004;
constexpr uint32_t TBS_RIGHT = 0x0000;
constexpr uint32_t TBS_BOTH = 0x0008;
constexpr uint32_t TBS_NOTICKS = 0x0010;
constexpr uint32_t TBS_FIXEDLENGTH = 0x0040;
constexpr uint32_t TBS_NOTHUMB = 0x0080;

// Tooltip styles.
constexpr uint32_t TTS_ALWAYSTIP = 0x01;
constexpr uint32_t TTS_NOPREFIX = 0x02;

// Window-word indexes (negative) of GetWindowLong and GetWindowLongPtr.
constexpr int32_t GWL_WNDPROC = -4;
// Both spellings carry one index, and the call decides the width. Built-in words have negative
// indexes so that values from 0 up remain byte offsets into a window's extra bytes.
constexpr int32_t GWLP_WNDPROC = -4;
constexpr int32_t GWL_HINSTANCE = -6;
constexpr int32_t GWLP_HINSTANCE = -6;
constexpr int32_t GWLP_HWNDPARENT = -8;
constexpr int32_t GWL_ID = -12;
constexpr int32_t GWLP_ID = -12;
constexpr int32_t GWL_STYLE = -16;
constexpr int32_t GWL_EXSTYLE = -20;
constexpr int32_t GWL_USERDATA = -21;
constexpr int32_t GWLP_USERDATA = -21;

// Dialog window words: the platform keeps three pointer-sized values at the front of a dialog's
// extra bytes.
constexpr int32_t DWLP_MSGRESULT = 0;
// Offsets follow the pointer size: 8 on a 64-bit build and 4 on a 32-bit one. Code that writes the
// numbers out instead would hit the middle of a value on the other build.
constexpr int32_t DWLP_DLGPROC = static_cast<int32_t>(sizeof(intptr_t));
constexpr int32_t DWLP_USER = static_cast<int32_t>(2 * sizeof(intptr_t));
constexpr int32_t DWL_MSGRESULT = DWLP_MSGRESULT;
constexpr int32_t DWL_DLGPROC = DWLP_DLGPROC;
constexpr int32_t DWL_USER = DWLP_USER;
// The least number of extra bytes a dialog class needs, 24 with 8-byte pointers; a class adding
// its own words has to start them at this offset.
constexpr int32_t DLGWINDOWEXTRA = static_cast<int32_t>(3 * sizeof(intptr_t));

// Class-word indexes.
constexpr int32_t GCLP_HBRBACKGROUND = -10;
constexpr int32_t GCLP_HCURSOR = -12;
constexpr int32_t GCLP_WNDPROC = -24;
constexpr int32_t GCL_STYLE = -26;

// GetWindow, GetAncestor.
constexpr uint32_t GW_HWNDFIRST = 0;
constexpr uint32_t GW_HWNDLAST = 1;
// Next means further down the z-order, so a walk from GW_CHILD with GW_HWNDNEXT goes from the
// topmost sibling to the bottom one. A window moved or destroyed during the walk changes what
// comes next.
constexpr uint32_t GW_HWNDNEXT = 2;
constexpr uint32_t GW_HWNDPREV = 3;
constexpr uint32_t GW_OWNER = 4;
constexpr uint32_t GW_CHILD = 5;
constexpr uint32_t GA_PARENT = 1;
constexpr uint32_t GA_ROOT = 2;
// GA_ROOT climbs through parents and stops at the top-level window; this one goes on through
// owners too, so a dialog leads to the window that owns it.
constexpr uint32_t GA_ROOTOWNER = 3;

// ShowWindow.
constexpr int32_t SW_HIDE = 0;
constexpr int32_t SW_SHOWNORMAL = 1;
constexpr int32_t SW_NORMAL = 1;
constexpr int32_t SW_SHOWNOACTIVATE = 4;
constexpr int32_t SW_SHOW = 5;
constexpr int32_t SW_SHOWNA = 8;
constexpr int32_t SW_RESTORE = 9;

// SetWindowPos flags and insert-after values.
constexpr uint32_t SWP_NOSIZE = 0x0001;
// The low flags say what to leave alone, so 0 moves, sizes, reorders and activates. Recomputing
// just the frame takes 0x20 with 0x01, 0x02, 0x04 and 0x10, which is 0x37.
constexpr uint32_t SWP_NOMOVE = 0x0002;
constexpr uint32_t SWP_NOZORDER = 0x0004;
constexpr uint32_t SWP_NOREDRAW = 0x0008;
constexpr uint32_t SWP_NOACTIVATE = 0x0010;
constexpr uint32_t SWP_FRAMECHANGED = 0x0020;
constexpr uint32_t SWP_SHOWWINDOW = 0x0040;
constexpr uint32_t SWP_HIDEWINDOW = 0x0080;
constexpr uint32_t SWP_NOOWNERZORDER = 0x0200;
// Null doubles as a real position, the top, so it cannot mean "leave the order"; SWP_NOZORDER does
// that. These are const pointers, not constexpr, because a reinterpret_cast is not allowed in a
// constant expression.
inline WindowObj* const HWND_TOP = nullptr;
inline WindowObj* const HWND_BOTTOM = reinterpret_cast<WindowObj*>(1);
// A marker value, not an object: compare it before treating an insert-after argument as a window,
// and do not dereference it. The step through intptr_t sign-extends -1 over the whole pointer.
inline WindowObj* const HWND_TOPMOST = reinterpret_cast<WindowObj*>(static_cast<intptr_t>(-1));
inline WindowObj* const HWND_NOTOPMOST = reinterpret_cast<WindowObj*>(static_cast<intptr_t>(-2));

// PeekMessage.
constexpr uint32_t PM_NOREMOVE = 0;
constexpr uint32_t PM_REMOVE = 1;

// Hook kinds.
constexpr int32_t WH_GETMESSAGE = 3;
constexpr int32_t HC_ACTION = 0;

// Dialog item ids the dialog manager knows.
constexpr int32_t IDOK = 1;
// On the platform Esc in a dialog arrives as a WM_COMMAND with this id, even when no button has
// it. Enter falls back to IDOK, which is also what DialogState's defId starts with.
constexpr int32_t IDCANCEL = 2;
constexpr int32_t IDABORT = 3;
constexpr int32_t IDRETRY = 4;
constexpr int32_t IDIGNORE = 5;
constexpr int32_t IDYES = 6;
constexpr int32_t IDNO = 7;

// Message-box flags (the prompt service's flags carry the same values).
constexpr uint32_t MB_OK = 0x0;
constexpr uint32_t MB_OKCANCEL = 0x1;
// A message-box value has one number per hex digit: buttons, then icon, then default button. 0x124
// is yes and no, a question icon and the second button as default.
constexpr uint32_t MB_ABORTRETRYIGNORE = 0x2;
constexpr uint32_t MB_YESNOCANCEL = 0x3;
constexpr uint32_t MB_YESNO = 0x4;
constexpr uint32_t MB_RETRYCANCEL = 0x5;
constexpr uint32_t MB_ICONHAND = 0x10;
constexpr uint32_t MB_ICONSTOP = 0x10;
constexpr uint32_t MB_ICONERROR = 0x10;
constexpr uint32_t MB_ICONQUESTION = 0x20;
// 0x30 is a value of its own although its bits are those of MB_ICONHAND and MB_ICONQUESTION. Mask
// with 0xF0 before comparing, or a warning is also taken for an error.
constexpr uint32_t MB_ICONEXCLAMATION = 0x30;
constexpr uint32_t MB_ICONWARNING = 0x30;
constexpr uint32_t MB_ICONASTERISK = 0x40;
constexpr uint32_t MB_ICONINFORMATION = 0x40;
constexpr uint32_t MB_DEFBUTTON1 = 0x000;
constexpr uint32_t MB_DEFBUTTON2 = 0x100;
constexpr uint32_t MB_DEFBUTTON3 = 0x200;

// Virtual keys.
constexpr uint32_t VK_LBUTTON = 0x01;
constexpr uint32_t VK_RBUTTON = 0x02;
constexpr uint32_t VK_MBUTTON = 0x04;
constexpr uint32_t VK_BACK = 0x08;
constexpr uint32_t VK_TAB = 0x09;
constexpr uint32_t VK_RETURN = 0x0D;
constexpr uint32_t VK_SHIFT = 0x10;
constexpr uint32_t VK_CONTROL = 0x11;
// The platform's name for the Alt key. The side-specific codes from 0xA0 stand beside the general
// ones, and key messages carry the general code.
constexpr uint32_t VK_MENU = 0x12;
constexpr uint32_t VK_PAUSE = 0x13;
constexpr uint32_t VK_CAPITAL = 0x14;
constexpr uint32_t VK_ESCAPE = 0x1B;
constexpr uint32_t VK_SPACE = 0x20;
constexpr uint32_t VK_PRIOR = 0x21;
constexpr uint32_t VK_NEXT = 0x22;
constexpr uint32_t VK_END = 0x23;
constexpr uint32_t VK_HOME = 0x24;
constexpr uint32_t VK_LEFT = 0x25;
constexpr uint32_t VK_UP = 0x26;
constexpr uint32_t VK_RIGHT = 0x27;
constexpr uint32_t VK_DOWN = 0x28;
constexpr uint32_t VK_INSERT = 0x2D;
constexpr uint32_t VK_DELETE = 0x2E;
constexpr uint32_t VK_F1 = 0x70;
constexpr uint32_t VK_F4 = 0x73;
// Function keys are consecutive, so key n is 0x70 + n - 1: F12 is 0x70 + 11 = 0x7B.
constexpr uint32_t VK_F12 = 0x7B;
constexpr uint32_t VK_LSHIFT = 0xA0;
constexpr uint32_t VK_RSHIFT = 0xA1;
constexpr uint32_t VK_LCONTROL = 0xA2;
constexpr uint32_t VK_RCONTROL = 0xA3;
constexpr uint32_t VK_LMENU = 0xA4;
constexpr uint32_t VK_RMENU = 0xA5;
constexpr uint32_t VK_OEM_1 = 0xBA;
constexpr uint32_t VK_OEM_PLUS = 0xBB;
constexpr uint32_t VK_OEM_COMMA = 0xBC;
constexpr uint32_t VK_OEM_MINUS = 0xBD;
constexpr uint32_t VK_OEM_PERIOD = 0xBE;
constexpr uint32_t VK_OEM_2 = 0xBF;
constexpr uint32_t VK_PACKET = 0xE7;  // a typed character without a key of its own: the character is in lParam's high word

// System metrics.
constexpr int32_t SM_CXSCREEN = 0;
constexpr int32_t SM_CYSCREEN = 1;
constexpr int32_t SM_CXVSCROLL = 2;
constexpr int32_t SM_CYHSCROLL = 3;
constexpr int32_t SM_CYCAPTION = 4;
constexpr int32_t SM_CXBORDER = 5;
constexpr int32_t SM_CYBORDER = 6;
constexpr int32_t SM_CXDLGFRAME = 7;
constexpr int32_t SM_CYDLGFRAME = 8;
constexpr int32_t SM_CYVTHUMB = 9;
constexpr int32_t SM_CXHTHUMB = 10;
constexpr int32_t SM_CXICON = 11;
constexpr int32_t SM_CYICON = 12;
constexpr int32_t SM_CXCURSOR = 13;
constexpr int32_t SM_CYCURSOR = 14;
constexpr int32_t SM_CYVSCROLL = 20;
constexpr int32_t SM_CXHSCROLL = 21;
constexpr int32_t SM_CXMIN = 28;
constexpr int32_t SM_CYMIN = 29;
constexpr int32_t SM_CXFRAME = 32;
constexpr int32_t SM_CYFRAME = 33;
constexpr int32_t SM_CXDOUBLECLK = 36;
constexpr int32_t SM_CYDOUBLECLK = 37;
constexpr int32_t SM_CXEDGE = 45;
constexpr int32_t SM_CYEDGE = 46;
// Another name for SM_CXDLGFRAME, as the size-frame names repeat SM_CXFRAME and SM_CYFRAME; a
// switch over metrics can list just one of each pair.
constexpr int32_t SM_CXFIXEDFRAME = 7;
constexpr int32_t SM_CYFIXEDFRAME = 8;
constexpr int32_t SM_CXSIZEFRAME = 32;
constexpr int32_t SM_CYSIZEFRAME = 33;
// Not a metric but a bound: the indexes above lie below it, the highest being SM_CYEDGE at 46, and
// the numbers between them have gaps.
constexpr int32_t SM_CMETRICS = 64;

// SystemParametersInfo.
constexpr uint32_t SPI_SETWORKAREA = 0x002F;
constexpr uint32_t SPI_GETWORKAREA = 0x0030;

// System colours; a class background may be a colour index plus 1.
constexpr int32_t COLOR_SCROLLBAR = 0;
// The plus 1 for a class background keeps index 0 apart from a null brush: COLOR_SCROLLBAR is
// passed as 1 and COLOR_BTNFACE as 16. Forgetting it picks the neighbouring colour.
constexpr int32_t COLOR_BACKGROUND = 1;
constexpr int32_t COLOR_DESKTOP = 1;
constexpr int32_t COLOR_ACTIVECAPTION = 2;
constexpr int32_t COLOR_INACTIVECAPTION = 3;
constexpr int32_t COLOR_MENU = 4;
constexpr int32_t COLOR_WINDOW = 5;
constexpr int32_t COLOR_WINDOWFRAME = 6;
constexpr int32_t COLOR_MENUTEXT = 7;
constexpr int32_t COLOR_WINDOWTEXT = 8;
constexpr int32_t COLOR_CAPTIONTEXT = 9;
constexpr int32_t COLOR_ACTIVEBORDER = 10;
constexpr int32_t COLOR_INACTIVEBORDER = 11;
constexpr int32_t COLOR_APPWORKSPACE = 12;
constexpr int32_t COLOR_HIGHLIGHT = 13;
constexpr int32_t COLOR_HIGHLIGHTTEXT = 14;
constexpr int32_t COLOR_BTNFACE = 15;
constexpr int32_t COLOR_3DFACE = 15;
constexpr int32_t COLOR_BTNSHADOW = 16;
constexpr int32_t COLOR_3DSHADOW = 16;
constexpr int32_t COLOR_GRAYTEXT = 17;
constexpr int32_t COLOR_BTNTEXT = 18;
constexpr int32_t COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int32_t COLOR_BTNHIGHLIGHT = 20;
constexpr int32_t COLOR_3DHIGHLIGHT = 20;
constexpr int32_t COLOR_3DDKSHADOW = 21;
constexpr int32_t COLOR_3DLIGHT = 22;
constexpr int32_t COLOR_INFOTEXT = 23;
constexpr int32_t COLOR_INFOBK = 24;
constexpr int32_t COLOR_HOTLIGHT = 26;
// A bound for tables, not a colour: valid indexes are 0 to 30, and some of them, such as 25, have
// no name here.
constexpr int32_t COLOR_COUNT = 31;

// Stock objects.
constexpr int32_t WHITE_BRUSH = 0;
constexpr int32_t LTGRAY_BRUSH = 1;
constexpr int32_t GRAY_BRUSH = 2;
constexpr int32_t DKGRAY_BRUSH = 3;
constexpr int32_t BLACK_BRUSH = 4;
constexpr int32_t NULL_BRUSH = 5;
// The same object as NULL_BRUSH. It is a real brush that paints nothing, which is different from a
// null handle.
constexpr int32_t HOLLOW_BRUSH = 5;
constexpr int32_t WHITE_PEN = 6;
constexpr int32_t BLACK_PEN = 7;
constexpr int32_t NULL_PEN = 8;
constexpr int32_t OEM_FIXED_FONT = 10;
constexpr int32_t ANSI_FIXED_FONT = 11;
constexpr int32_t ANSI_VAR_FONT = 12;
constexpr int32_t SYSTEM_FONT = 13;
constexpr int32_t DEVICE_DEFAULT_FONT = 14;
constexpr int32_t SYSTEM_FIXED_FONT = 16;
constexpr int32_t DEFAULT_GUI_FONT = 17;

// Pens, brushes, drawing modes, background modes.
constexpr uint32_t PS_SOLID = 0;
constexpr uint32_t PS_DASH = 1;
constexpr uint32_t PS_DOT = 2;
constexpr uint32_t PS_NULL = 5;
// Brush styles share their prefix with the button styles: 0 is also BS_PUSHBUTTON, and BS_NULL
// equals BS_DEFPUSHBUTTON. The compiler does not notice a mix-up, as they are the same integer
// type.
constexpr uint32_t BS_SOLID = 0;
constexpr uint32_t BS_NULL = 1;
constexpr uint32_t BS_HOLLOW = 1;
constexpr uint32_t R2_BLACK = 1;
constexpr uint32_t R2_NOT = 6;
// Drawing the same shape twice restores the pixels, because a ^ b ^ b = a. It suits drag outlines,
// provided the second drawing repeats the first exactly.
constexpr uint32_t R2_XORPEN = 7;
constexpr uint32_t R2_NOP = 11;
constexpr uint32_t R2_COPYPEN = 13;
constexpr uint32_t R2_WHITE = 16;
constexpr uint32_t TRANSPARENT = 1;
constexpr uint32_t OPAQUE = 2;

// Fonts.
constexpr int32_t FW_DONTCARE = 0;
constexpr int32_t FW_NORMAL = 400;
constexpr int32_t FW_SEMIBOLD = 600;
constexpr int32_t FW_BOLD = 700;
// The default is 1, not 0: a zero-filled font description therefore asks for ANSI_CHARSET, and the
// default has to be set explicitly.
constexpr int32_t DEFAULT_CHARSET = 1;
constexpr int32_t ANSI_CHARSET = 0;

// GetDeviceCaps.
constexpr int32_t HORZRES = 8;
constexpr int32_t VERTRES = 10;
constexpr int32_t BITSPIXEL = 12;
constexpr int32_t LOGPIXELSX = 88;
// Turns point sizes into pixels, height = points * value / 72: 9 points at 96 give 12. The
// platform takes a negative font height as character height without the internal leading.
constexpr int32_t LOGPIXELSY = 90;

// DrawText.
constexpr uint32_t DT_TOP = 0x0000;
constexpr uint32_t DT_LEFT = 0x0000;
constexpr uint32_t DT_CENTER = 0x0001;
constexpr uint32_t DT_RIGHT = 0x0002;
// Takes effect on the platform just together with DT_SINGLELINE, so text centred both ways needs
// 0x01 + 0x04 + 0x20 = 0x25.
constexpr uint32_t DT_VCENTER = 0x0004;
constexpr uint32_t DT_BOTTOM = 0x0008;
constexpr uint32_t DT_WORDBREAK = 0x0010;
constexpr uint32_t DT_SINGLELINE = 0x0020;
constexpr uint32_t DT_EXPANDTABS = 0x0040;
constexpr uint32_t DT_NOCLIP = 0x0100;
// Measures instead of drawing: the rectangle is changed to fit the text, so pass a copy when the
// original is needed afterwards.
constexpr uint32_t DT_CALCRECT = 0x0400;
constexpr uint32_t DT_NOPREFIX = 0x0800;

// Bitmaps and images.
constexpr uint32_t BI_RGB = 0;
// Zero, like BI_RGB. QoxUiDrawRgb relies on both: it leaves the zeroed compression field alone and
// passes a literal 0 as the last argument of SetDIBitsToDevice.
constexpr uint32_t DIB_RGB_COLORS = 0;
constexpr uint32_t SRCCOPY = 0x00CC0020;
constexpr uint32_t IMAGE_BITMAP = 0;
constexpr uint32_t IMAGE_ICON = 1;
constexpr uint32_t IMAGE_CURSOR = 2;
constexpr uint32_t LR_DEFAULTCOLOR = 0x0000;
constexpr uint32_t LR_LOADTRANSPARENT = 0x0020;
constexpr uint32_t LR_DEFAULTSIZE = 0x0040;
constexpr uint32_t LR_LOADMAP3DCOLORS = 0x1000;
constexpr uint32_t COLORONCOLOR = 3;
constexpr uint32_t HALFTONE = 4;

// System cursors (LoadCursor with no instance).
constexpr uint32_t IDC_ARROW = 32512;
// These are resource ids handed over in place of a name pointer; the platform tells them from real
// names because they fit in 16 bits. The numbers jump from 32516 to 32642, so do not loop over
// them.
constexpr uint32_t IDC_IBEAM = 32513;
constexpr uint32_t IDC_WAIT = 32514;
constexpr uint32_t IDC_CROSS = 32515;
constexpr uint32_t IDC_UPARROW = 32516;
constexpr uint32_t IDC_SIZENWSE = 32642;
constexpr uint32_t IDC_SIZENESW = 32643;
constexpr uint32_t IDC_SIZEWE = 32644;
constexpr uint32_t IDC_SIZENS = 32645;
constexpr uint32_t IDC_SIZEALL = 32646;
constexpr uint32_t IDC_NO = 32648;
constexpr uint32_t IDC_HAND = 32649;
constexpr uint32_t IDC_APPSTARTING = 32650;

// The open-file prompt's flags.
constexpr uint32_t OFN_READONLY = 0x00000001;
constexpr uint32_t OFN_HIDEREADONLY = 0x00000004;
constexpr uint32_t OFN_NOCHANGEDIR = 0x00000008;
// Checks the folder part of the typed path, and OFN_FILEMUSTEXIST the file itself; the platform's
// file check implies the path check.
constexpr uint32_t OFN_PATHMUSTEXIST = 0x00000800;
constexpr uint32_t OFN_FILEMUSTEXIST = 0x00001000;

// Last errors of the layer's calls; codes with bit 29 are the layer's own.
constexpr uint32_t ERROR_SUCCESS = 0;
constexpr uint32_t ERROR_FILE_NOT_FOUND = 2;
constexpr uint32_t ERROR_ACCESS_DENIED = 5;
constexpr uint32_t ERROR_INVALID_HANDLE = 6;
constexpr uint32_t ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr uint32_t ERROR_INVALID_PARAMETER = 87;
constexpr uint32_t ERROR_INSUFFICIENT_BUFFER = 122;
constexpr uint32_t ERROR_CANCELLED = 1223;
constexpr uint32_t ERROR_INVALID_WINDOW_HANDLE = 1400;
constexpr uint32_t ERROR_INVALID_CURSOR_HANDLE = 1402;
constexpr uint32_t ERROR_INVALID_HOOK_HANDLE = 1404;
constexpr uint32_t ERROR_CANNOT_FIND_WND_CLASS = 1407;
constexpr uint32_t ERROR_WINDOW_OF_OTHER_THREAD = 1408;
constexpr uint32_t ERROR_CLASS_ALREADY_EXISTS = 1410;
constexpr uint32_t ERROR_CLASS_DOES_NOT_EXIST = 1411;
constexpr uint32_t ERROR_CLASS_HAS_WINDOWS = 1412;
constexpr uint32_t ERROR_INVALID_INDEX = 1413;
// Stands out of numeric order, between 1404 and 1407 by value; look for a free or duplicate code
// by number and not by position.
constexpr uint32_t ERROR_TLW_WITH_WSCHILD = 1406;
constexpr uint32_t ERROR_RESOURCE_TYPE_NOT_FOUND = 1813;
constexpr uint32_t ERROR_RESOURCE_NAME_NOT_FOUND = 1814;
constexpr uint32_t ERROR_WINDOW_REFUSED = 0x20000001;  // the window's creation message refused it
// The platform reserves bit 29 (0x20000000) for application codes and does not set it in its own,
// so a new code of the layer needs that bit to avoid a clash.
constexpr uint32_t ERROR_TOO_MANY_HANDLES = 0x20000002;

}  // namespace plat
