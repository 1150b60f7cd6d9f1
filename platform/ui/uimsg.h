// Message numbers, notification codes and control messages of the window layer, with the
// platform's values (callers' masks and ranges assume them).
#pragma once

#include <cstdint>

namespace plat {

// Window messages.
constexpr uint32_t WM_NULL = 0x0000;
constexpr uint32_t WM_CREATE = 0x0001;
constexpr uint32_t WM_DESTROY = 0x0002;
constexpr uint32_t WM_MOVE = 0x0003;
// The jump from 0x0003 is part of the numbering: 0x0004 has no name here, and because callers
// compare and mask raw numbers, a message must keep its platform value.
constexpr uint32_t WM_SIZE = 0x0005;
constexpr uint32_t WM_ACTIVATE = 0x0006;
constexpr uint32_t WM_SETFOCUS = 0x0007;
constexpr uint32_t WM_KILLFOCUS = 0x0008;
constexpr uint32_t WM_ENABLE = 0x000A;
constexpr uint32_t WM_SETREDRAW = 0x000B;
constexpr uint32_t WM_SETTEXT = 0x000C;
constexpr uint32_t WM_GETTEXT = 0x000D;
constexpr uint32_t WM_GETTEXTLENGTH = 0x000E;
constexpr uint32_t WM_PAINT = 0x000F;
constexpr uint32_t WM_CLOSE = 0x0010;
// On the platform GetMessage returns 0 on taking this one, which ends the loop. It belongs to the
// thread's queue and not to a window, so it is not dispatched to a window procedure.
constexpr uint32_t WM_QUIT = 0x0012;
constexpr uint32_t WM_ERASEBKGND = 0x0014;
constexpr uint32_t WM_SHOWWINDOW = 0x0018;
constexpr uint32_t WM_CANCELMODE = 0x001F;
constexpr uint32_t WM_SETCURSOR = 0x0020;
constexpr uint32_t WM_MOUSEACTIVATE = 0x0021;
constexpr uint32_t WM_GETMINMAXINFO = 0x0024;
constexpr uint32_t WM_NEXTDLGCTL = 0x0028;
constexpr uint32_t WM_VKEYTOITEM = 0x002E;
constexpr uint32_t WM_CHARTOITEM = 0x002F;
constexpr uint32_t WM_SETFONT = 0x0030;
constexpr uint32_t WM_GETFONT = 0x0031;
constexpr uint32_t WM_WINDOWPOSCHANGING = 0x0046;
constexpr uint32_t WM_WINDOWPOSCHANGED = 0x0047;
constexpr uint32_t WM_NOTIFY = 0x004E;
// The number does not give the order: on the platform WM_NCCREATE comes before WM_CREATE, and
// WM_NCDESTROY after WM_DESTROY. State a window procedure still needs during destruction has to
// last until WM_NCDESTROY.
constexpr uint32_t WM_NCCREATE = 0x0081;
constexpr uint32_t WM_NCDESTROY = 0x0082;
constexpr uint32_t WM_NCHITTEST = 0x0084;
constexpr uint32_t WM_NCPAINT = 0x0085;
constexpr uint32_t WM_GETDLGCODE = 0x0087;
// Frame mouse messages lie 0x160 below their client counterparts: WM_LBUTTONDOWN 0x0201 - 0x160 =
// 0x00A1. On the platform their wParam is a hit-test code, not MK_ flags, and lParam is in screen
// coordinates.
constexpr uint32_t WM_NCMOUSEMOVE = 0x00A0;
constexpr uint32_t WM_NCLBUTTONDOWN = 0x00A1;
constexpr uint32_t WM_NCLBUTTONUP = 0x00A2;
constexpr uint32_t WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr uint32_t WM_NCRBUTTONDOWN = 0x00A4;
constexpr uint32_t WM_NCRBUTTONUP = 0x00A5;
constexpr uint32_t WM_KEYDOWN = 0x0100;
constexpr uint32_t WM_KEYUP = 0x0101;
constexpr uint32_t WM_CHAR = 0x0102;
// The Alt variants are the plain key messages plus 4 (0x0100 + 4 = 0x0104), so a range test from
// 0x0100 to 0x0106 takes in both families.
constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
constexpr uint32_t WM_SYSKEYUP = 0x0105;
constexpr uint32_t WM_SYSCHAR = 0x0106;
constexpr uint32_t WM_INITDIALOG = 0x0110;
constexpr uint32_t WM_COMMAND = 0x0111;
constexpr uint32_t WM_SYSCOMMAND = 0x0112;
constexpr uint32_t WM_TIMER = 0x0113;
constexpr uint32_t WM_HSCROLL = 0x0114;
constexpr uint32_t WM_VSCROLL = 0x0115;
constexpr uint32_t WM_ENTERIDLE = 0x0121;
constexpr uint32_t WM_CTLCOLORMSGBOX = 0x0132;
// The colour requests run without a gap from 0x0132 to 0x0138, so a range test catches them and
// the offset from WM_CTLCOLORMSGBOX tells the kind: 0x0138 - 0x0132 = 6 for a static.
constexpr uint32_t WM_CTLCOLOREDIT = 0x0133;
constexpr uint32_t WM_CTLCOLORLISTBOX = 0x0134;
constexpr uint32_t WM_CTLCOLORBTN = 0x0135;
constexpr uint32_t WM_CTLCOLORDLG = 0x0136;
constexpr uint32_t WM_CTLCOLORSCROLLBAR = 0x0137;
constexpr uint32_t WM_CTLCOLORSTATIC = 0x0138;
constexpr uint32_t WM_MOUSEMOVE = 0x0200;
constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t WM_LBUTTONUP = 0x0202;
// A double click is the button's down message plus 2, here and for the right button (0x0204 + 2 =
// 0x0206). It replaces the second down message, and on the platform just for classes with
// CS_DBLCLKS.
constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203;
constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr uint32_t WM_RBUTTONUP = 0x0205;
constexpr uint32_t WM_RBUTTONDBLCLK = 0x0206;
constexpr uint32_t WM_CAPTURECHANGED = 0x0215;
// From here on a number has a meaning only together with the window's class: 0x0401 is DM_SETDEFID
// to a dialog, TBM_GETRANGEMIN to a track bar and TTM_ACTIVATE to a tooltip. Check the class
// before sending or decoding one.
constexpr uint32_t WM_USER = 0x0400;

// Dialog messages.
constexpr uint32_t DM_GETDEFID = WM_USER + 0;
constexpr uint32_t DM_SETDEFID = WM_USER + 1;
// Goes in the high word of the DM_GETDEFID result with the id in the low word, so default button 1
// gives 0x534B0001. Test the high word first; a result of 0 means there is no default button.
constexpr uint32_t DC_HASDEFID = 0x534B;

// WM_ACTIVATE, WM_SIZE, WM_SYSCOMMAND, WM_MOUSEACTIVATE and WM_SETCURSOR values.
constexpr uint32_t WA_INACTIVE = 0;
constexpr uint32_t WA_ACTIVE = 1;
constexpr uint32_t WA_CLICKACTIVE = 2;
constexpr uint32_t SIZE_RESTORED = 0;
constexpr uint32_t SIZE_MINIMIZED = 1;
constexpr uint32_t SIZE_MAXIMIZED = 2;
// On the platform the low four bits of a WM_SYSCOMMAND wParam are for the system's use, so mask
// before comparing: 0xF063 & 0xFFF0 = 0xF060.
constexpr uint32_t SC_CLOSE = 0xF060;
constexpr uint32_t MA_ACTIVATE = 1;
constexpr uint32_t MA_ACTIVATEANDEAT = 2;
constexpr uint32_t MA_NOACTIVATE = 3;
constexpr uint32_t MA_NOACTIVATEANDEAT = 4;

// Hit-test codes (WM_NCHITTEST).
constexpr int32_t HTERROR = -2;
// The codes are signed because of the negative ones. Packed into a 16-bit word of a message
// parameter, -1 becomes 0xFFFF, and must be sign-extended on the way out or it no longer equals
// this constant.
constexpr int32_t HTTRANSPARENT = -1;
constexpr int32_t HTNOWHERE = 0;
constexpr int32_t HTCLIENT = 1;
constexpr int32_t HTCAPTION = 2;
constexpr int32_t HTSYSMENU = 3;
constexpr int32_t HTHSCROLL = 6;
constexpr int32_t HTVSCROLL = 7;
constexpr int32_t HTBORDER = 18;
constexpr int32_t HTCLOSE = 20;

// Key flags of mouse messages.
constexpr uint32_t MK_LBUTTON = 0x0001;
// These are bits that combine in wParam: a left press with Shift held gives 0x0001 | 0x0004 =
// 0x0005. Test them with &, since an equality test fails as soon as another key or button is down.
constexpr uint32_t MK_RBUTTON = 0x0002;
constexpr uint32_t MK_SHIFT = 0x0004;
constexpr uint32_t MK_CONTROL = 0x0008;
constexpr uint32_t MK_MBUTTON = 0x0010;

// Dialog codes (WM_GETDLGCODE).
constexpr uint32_t DLGC_WANTARROWS = 0x0001;
constexpr uint32_t DLGC_WANTTAB = 0x0002;
constexpr uint32_t DLGC_WANTALLKEYS = 0x0004;
// Shares its bit with DLGC_WANTALLKEYS, so an answer cannot say which of the two was meant.
constexpr uint32_t DLGC_WANTMESSAGE = 0x0004;
constexpr uint32_t DLGC_HASSETSEL = 0x0008;
constexpr uint32_t DLGC_DEFPUSHBUTTON = 0x0010;
// A push button answers with this or with DLGC_DEFPUSHBUTTON, depending on how it is drawn at the
// moment. That is how a dialog manager finds the buttons whose default frame it may move.
constexpr uint32_t DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr uint32_t DLGC_RADIOBUTTON = 0x0040;
constexpr uint32_t DLGC_WANTCHARS = 0x0080;
constexpr uint32_t DLGC_STATIC = 0x0100;
constexpr uint32_t DLGC_BUTTON = 0x2000;

// Button messages, states and notifications.
constexpr uint32_t BM_GETCHECK = 0x00F0;
constexpr uint32_t BM_SETCHECK = 0x00F1;
constexpr uint32_t BM_GETSTATE = 0x00F2;
constexpr uint32_t BM_SETSTATE = 0x00F3;
constexpr uint32_t BM_SETSTYLE = 0x00F4;
constexpr uint32_t BM_CLICK = 0x00F5;
constexpr uint32_t BM_GETIMAGE = 0x00F6;
constexpr uint32_t BM_SETIMAGE = 0x00F7;
constexpr uint32_t BST_UNCHECKED = 0x0000;
// The check state is a number in the low two bits, while BST_PUSHED and BST_FOCUS are flags above
// it. A BM_GETSTATE result of 0x000D is checked, pushed and focused; & 3 leaves 1, the check
// state.
constexpr uint32_t BST_CHECKED = 0x0001;
constexpr uint32_t BST_INDETERMINATE = 0x0002;
constexpr uint32_t BST_PUSHED = 0x0004;
constexpr uint32_t BST_FOCUS = 0x0008;
constexpr uint32_t BN_CLICKED = 0;
// Notification codes travel in the high word of the WM_COMMAND wParam above the control's id: a
// double click on button 10 gives 0x0005000A. BN_CLICKED is 0, so a click's wParam is the bare id.
constexpr uint32_t BN_DOUBLECLICKED = 5;
constexpr uint32_t BN_DBLCLK = 5;
constexpr uint32_t BN_SETFOCUS = 6;
constexpr uint32_t BN_KILLFOCUS = 7;

// Static messages and notifications.
constexpr uint32_t STM_SETIMAGE = 0x0172;
constexpr uint32_t STM_GETIMAGE = 0x0173;
constexpr uint32_t STN_CLICKED = 0;
// Codes repeat between control classes: 1 is this one, LBN_SELCHANGE and CBN_SELCHANGE. A
// WM_COMMAND handler has to look at the id before the code.
constexpr uint32_t STN_DBLCLK = 1;
constexpr uint32_t STN_ENABLE = 2;
constexpr uint32_t STN_DISABLE = 3;

// Edit messages and notifications.
constexpr uint32_t EM_GETSEL = 0x00B0;
constexpr uint32_t EM_SETSEL = 0x00B1;
constexpr uint32_t EM_GETMODIFY = 0x00B8;
constexpr uint32_t EM_SETMODIFY = 0x00B9;
constexpr uint32_t EM_REPLACESEL = 0x00C2;
constexpr uint32_t EM_LIMITTEXT = 0x00C5;
constexpr uint32_t EM_SETLIMITTEXT = 0x00C5;
constexpr uint32_t EM_SETREADONLY = 0x00CF;
constexpr uint32_t EM_GETLIMITTEXT = 0x00D5;
constexpr uint32_t EN_SETFOCUS = 0x0100;
constexpr uint32_t EN_KILLFOCUS = 0x0200;
constexpr uint32_t EN_CHANGE = 0x0300;
// Despite the higher number, the platform sends EN_UPDATE before the changed text is drawn and
// EN_CHANGE after it.
constexpr uint32_t EN_UPDATE = 0x0400;
constexpr uint32_t EN_MAXTEXT = 0x0501;

// List box messages, results and notifications.
constexpr uint32_t LB_ADDSTRING = 0x0180;
// On the platform an index of -1 appends, and the string stays where it was put even in a sorted
// list; LB_ADDSTRING is the one that sorts.
constexpr uint32_t LB_INSERTSTRING = 0x0181;
constexpr uint32_t LB_DELETESTRING = 0x0182;
constexpr uint32_t LB_RESETCONTENT = 0x0184;
constexpr uint32_t LB_SETSEL = 0x0185;
constexpr uint32_t LB_SETCURSEL = 0x0186;
constexpr uint32_t LB_GETSEL = 0x0187;
constexpr uint32_t LB_GETCURSEL = 0x0188;
constexpr uint32_t LB_GETTEXT = 0x0189;
constexpr uint32_t LB_GETTEXTLEN = 0x018A;
constexpr uint32_t LB_GETCOUNT = 0x018B;
constexpr uint32_t LB_SELECTSTRING = 0x018C;
constexpr uint32_t LB_GETTOPINDEX = 0x018E;
constexpr uint32_t LB_FINDSTRING = 0x018F;
constexpr uint32_t LB_GETSELCOUNT = 0x0190;
constexpr uint32_t LB_GETSELITEMS = 0x0191;
constexpr uint32_t LB_SETTOPINDEX = 0x0197;
constexpr uint32_t LB_GETITEMRECT = 0x0198;
constexpr uint32_t LB_GETITEMDATA = 0x0199;
constexpr uint32_t LB_SETITEMDATA = 0x019A;
constexpr uint32_t LB_SETCARETINDEX = 0x019E;
constexpr uint32_t LB_GETCARETINDEX = 0x019F;
constexpr uint32_t LB_GETITEMHEIGHT = 0x01A1;
constexpr uint32_t LB_FINDSTRINGEXACT = 0x01A2;
constexpr uint32_t LB_ITEMFROMPOINT = 0x01A9;
constexpr uint32_t LBN_SELCHANGE = 1;
constexpr uint32_t LBN_DBLCLK = 2;
constexpr uint32_t LBN_SELCANCEL = 3;
constexpr uint32_t LBN_SETFOCUS = 4;
constexpr uint32_t LBN_KILLFOCUS = 5;
// Signed, while message results are pointer-sized: compare after a cast to int32_t. On the
// platform LB_SETCURSEL with -1 clears the selection and returns LB_ERR although it worked, and
// item data of -1 looks the same as a failure.
constexpr int32_t LB_ERR = -1;
constexpr int32_t LB_ERRSPACE = -2;

// Combo box messages, results and notifications.
constexpr uint32_t CB_GETEDITSEL = 0x0140;
constexpr uint32_t CB_LIMITTEXT = 0x0141;
constexpr uint32_t CB_SETEDITSEL = 0x0142;
constexpr uint32_t CB_ADDSTRING = 0x0143;
constexpr uint32_t CB_DELETESTRING = 0x0144;
constexpr uint32_t CB_GETCOUNT = 0x0146;
constexpr uint32_t CB_GETCURSEL = 0x0147;
constexpr uint32_t CB_GETLBTEXT = 0x0148;
constexpr uint32_t CB_GETLBTEXTLEN = 0x0149;
constexpr uint32_t CB_INSERTSTRING = 0x014A;
constexpr uint32_t CB_RESETCONTENT = 0x014B;
constexpr uint32_t CB_FINDSTRING = 0x014C;
constexpr uint32_t CB_SELECTSTRING = 0x014D;
constexpr uint32_t CB_SETCURSEL = 0x014E;
constexpr uint32_t CB_SHOWDROPDOWN = 0x014F;
constexpr uint32_t CB_GETITEMDATA = 0x0150;
constexpr uint32_t CB_SETITEMDATA = 0x0151;
constexpr uint32_t CB_GETDROPPEDCONTROLRECT = 0x0152;
constexpr uint32_t CB_GETDROPPEDSTATE = 0x0157;
constexpr uint32_t CB_FINDSTRINGEXACT = 0x0158;
constexpr uint32_t CBN_SELCHANGE = 1;
constexpr uint32_t CBN_DBLCLK = 2;
// Not the list box's numbering: 4 is LBN_SETFOCUS there but CBN_KILLFOCUS here, so list box and
// combo box handlers cannot share these codes.
constexpr uint32_t CBN_SETFOCUS = 3;
constexpr uint32_t CBN_KILLFOCUS = 4;
constexpr uint32_t CBN_EDITCHANGE = 5;
constexpr uint32_t CBN_EDITUPDATE = 6;
constexpr uint32_t CBN_DROPDOWN = 7;
constexpr uint32_t CBN_CLOSEUP = 8;
constexpr uint32_t CBN_SELENDOK = 9;
constexpr uint32_t CBN_SELENDCANCEL = 10;
constexpr int32_t CB_ERR = -1;
constexpr int32_t CB_ERRSPACE = -2;

// Scroll bar messages, bars, requests and flags.
constexpr uint32_t SBM_SETPOS = 0x00E0;
constexpr uint32_t SBM_GETPOS = 0x00E1;
constexpr uint32_t SBM_SETRANGE = 0x00E2;
constexpr uint32_t SBM_GETRANGE = 0x00E3;
constexpr uint32_t SBM_ENABLE_ARROWS = 0x00E4;
constexpr uint32_t SBM_SETRANGEREDRAW = 0x00E6;
constexpr uint32_t SBM_SETSCROLLINFO = 0x00E9;
constexpr uint32_t SBM_GETSCROLLINFO = 0x00EA;
constexpr uint32_t SB_HORZ = 0;
constexpr uint32_t SB_VERT = 1;
constexpr uint32_t SB_CTL = 2;
// The bar selectors are numbers, not bits: SB_HORZ | SB_VERT is 1, not SB_BOTH. They also overlap
// the request codes below, where 3 is SB_PAGEDOWN.
constexpr uint32_t SB_BOTH = 3;
constexpr uint32_t SB_LINEUP = 0;
constexpr uint32_t SB_LINELEFT = 0;
constexpr uint32_t SB_LINEDOWN = 1;
constexpr uint32_t SB_LINERIGHT = 1;
constexpr uint32_t SB_PAGEUP = 2;
constexpr uint32_t SB_PAGELEFT = 2;
constexpr uint32_t SB_PAGEDOWN = 3;
constexpr uint32_t SB_PAGERIGHT = 3;
constexpr uint32_t SB_THUMBPOSITION = 4;
// On the platform the position comes in the 16-bit high word of wParam, so 70000 would arrive as
// 4464. For larger ranges read it through SIF_TRACKPOS instead.
constexpr uint32_t SB_THUMBTRACK = 5;
constexpr uint32_t SB_TOP = 6;
constexpr uint32_t SB_LEFT = 6;
constexpr uint32_t SB_BOTTOM = 7;
constexpr uint32_t SB_RIGHT = 7;
constexpr uint32_t SB_ENDSCROLL = 8;
constexpr uint32_t SIF_RANGE = 0x0001;
constexpr uint32_t SIF_PAGE = 0x0002;
constexpr uint32_t SIF_POS = 0x0004;
constexpr uint32_t SIF_DISABLENOSCROLL = 0x0008;
constexpr uint32_t SIF_TRACKPOS = 0x0010;
// The sum 0x01 + 0x02 + 0x04 + 0x10. SIF_DISABLENOSCROLL, 0x08, is left out because it asks for a
// behaviour and does not name a field.
constexpr uint32_t SIF_ALL = 0x0017;
constexpr uint32_t ESB_ENABLE_BOTH = 0;
constexpr uint32_t ESB_DISABLE_LEFT = 1;
constexpr uint32_t ESB_DISABLE_UP = 1;
constexpr uint32_t ESB_DISABLE_RIGHT = 2;
constexpr uint32_t ESB_DISABLE_DOWN = 2;
constexpr uint32_t ESB_DISABLE_BOTH = 3;

// Up-down control messages and notification.
constexpr uint32_t UDM_SETRANGE = WM_USER + 101;
constexpr uint32_t UDM_GETRANGE = WM_USER + 102;
constexpr uint32_t UDM_SETPOS = WM_USER + 103;
constexpr uint32_t UDM_GETPOS = WM_USER + 104;
constexpr uint32_t UDM_SETBUDDY = WM_USER + 105;
constexpr uint32_t UDM_GETBUDDY = WM_USER + 106;
// Takes the minimum in wParam and the maximum in lParam at full width. UDM_SETRANGE packs both
// into lParam as 16-bit halves, with the maximum in the low word.
constexpr uint32_t UDM_SETRANGE32 = WM_USER + 111;
constexpr uint32_t UDM_GETRANGE32 = WM_USER + 112;
constexpr uint32_t UDM_SETPOS32 = WM_USER + 113;
constexpr uint32_t UDM_GETPOS32 = WM_USER + 114;
// The platform's common-control codes are negative but stored unsigned: -722 becomes 0xFFFFFD2E.
// The cast keeps the comparison with an unsigned code field exact.
constexpr uint32_t UDN_DELTAPOS = static_cast<uint32_t>(-722);

// Track bar messages and notification codes (sent with WM_HSCROLL or WM_VSCROLL).
constexpr uint32_t TBM_GETPOS = WM_USER + 0;
constexpr uint32_t TBM_GETRANGEMIN = WM_USER + 1;
constexpr uint32_t TBM_GETRANGEMAX = WM_USER + 2;
constexpr uint32_t TBM_SETPOS = WM_USER + 5;
// Packs the minimum into the low word and the maximum into the high word, the reverse of
// UDM_SETRANGE: 0 to 100 is 0x00640000 here and 0x00000064 there.
constexpr uint32_t TBM_SETRANGE = WM_USER + 6;
constexpr uint32_t TBM_SETRANGEMIN = WM_USER + 7;
constexpr uint32_t TBM_SETRANGEMAX = WM_USER + 8;
constexpr uint32_t TBM_SETTICFREQ = WM_USER + 20;
constexpr uint32_t TBM_SETPAGESIZE = WM_USER + 21;
constexpr uint32_t TBM_GETPAGESIZE = WM_USER + 22;
constexpr uint32_t TBM_SETLINESIZE = WM_USER + 23;
constexpr uint32_t TBM_GETLINESIZE = WM_USER + 24;
constexpr uint32_t TBM_SETTHUMBLENGTH = WM_USER + 27;
constexpr uint32_t TBM_GETTHUMBLENGTH = WM_USER + 28;
// The track codes equal the scroll bar requests from 0 to 8, since both arrive with WM_HSCROLL or
// WM_VSCROLL. On the platform a nonzero lParam names the control that sent the message.
constexpr uint32_t TB_LINEUP = 0;
constexpr uint32_t TB_LINEDOWN = 1;
constexpr uint32_t TB_PAGEUP = 2;
constexpr uint32_t TB_PAGEDOWN = 3;
constexpr uint32_t TB_THUMBPOSITION = 4;
constexpr uint32_t TB_THUMBTRACK = 5;
constexpr uint32_t TB_TOP = 6;
constexpr uint32_t TB_BOTTOM = 7;
constexpr uint32_t TB_ENDTRACK = 8;

// Tooltip messages, flags and notifications.
constexpr uint32_t TTM_ACTIVATE = WM_USER + 1;
constexpr uint32_t TTM_SETDELAYTIME = WM_USER + 3;
constexpr uint32_t TTM_ADDTOOLA = WM_USER + 4;
constexpr uint32_t TTM_ADDTOOL = WM_USER + 4;
constexpr uint32_t TTM_DELTOOLA = WM_USER + 5;
constexpr uint32_t TTM_DELTOOL = WM_USER + 5;
constexpr uint32_t TTM_RELAYEVENT = WM_USER + 7;
constexpr uint32_t TTM_GETTOOLINFOA = WM_USER + 8;
constexpr uint32_t TTM_GETTOOLINFO = WM_USER + 8;
constexpr uint32_t TTM_GETTEXTA = WM_USER + 11;
constexpr uint32_t TTM_GETTOOLCOUNT = WM_USER + 13;
constexpr uint32_t TTM_POP = WM_USER + 28;
constexpr uint32_t TTF_IDISHWND = 0x0001;
constexpr uint32_t TTF_CENTERTIP = 0x0002;
// With this flag the tooltip watches the tool's mouse messages itself; without it the owner has to
// pass them on with TTM_RELAYEVENT or no tip appears.
constexpr uint32_t TTF_SUBCLASS = 0x0010;
constexpr uint32_t TTDT_AUTOMATIC = 0;
constexpr uint32_t TTDT_RESHOW = 1;
constexpr uint32_t TTDT_AUTOPOP = 2;
constexpr uint32_t TTDT_INITIAL = 3;
constexpr uint32_t TTN_GETDISPINFOA = static_cast<uint32_t>(-520);
constexpr uint32_t TTN_NEEDTEXTA = static_cast<uint32_t>(-520);
constexpr uint32_t TTN_NEEDTEXT = static_cast<uint32_t>(-520);
constexpr uint32_t TTN_SHOW = static_cast<uint32_t>(-521);
constexpr uint32_t TTN_POP = static_cast<uint32_t>(-522);

// Common-controls classes to initialise.
constexpr uint32_t ICC_UPDOWN_CLASS = 0x0010;
constexpr uint32_t ICC_BAR_CLASSES = 0x0004;
constexpr uint32_t ICC_TAB_CLASSES = 0x0008;
// A mask that already holds the bar, tab and up-down bits (0x04 + 0x08 + 0x10 = 0x1C), so they
// need not be added to it.
constexpr uint32_t ICC_WIN95_CLASSES = 0x00FF;

}  // namespace plat
