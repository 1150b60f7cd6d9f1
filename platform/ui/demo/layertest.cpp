// LAYERTEST and its wrapper class.
#include "layertest.h"

#include <array>
#include <cstdio>

namespace uidemo {

using namespace plat;

namespace {

// Builds one dialog from constant tables, installs them as a module's resources and handles the
// messages the open dialog gets. InstallLayerTest has to run before the dialog is opened, because
// the template refers to the LayerWrapper class and the picture by name. LayerTestProc fills the
// controls on WM_INITDIALOG, then passes commands, notifications and scroll messages to Report,
// which sends one line to the shared g_sink. WrapperProc sits between the dialog and a real check
// box: messages go down to the child, and its clicks come back up under the wrapper's own id.
constexpr DialogItem kItems[] = {
    {IDC_STATIC, "STATIC", "&Name:", SS_LEFT | WS_VISIBLE, {7, 9, 28, 8}},
    {kEdit, "EDIT", "", ES_AUTOHSCROLL | WS_VISIBLE | WS_TABSTOP | WS_GROUP, {38, 7, 62, 12}, WS_EX_CLIENTEDGE},
    {kUpDown, "msctls_updown32", "", UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_SETBUDDYINT | WS_VISIBLE,
     {100, 7, 10, 12}},
    {IDC_STATIC, "BUTTON", "&Options", BS_GROUPBOX | WS_VISIBLE | WS_GROUP, {7, 24, 110, 50}},
    {kCheck, "BUTTON", "&Check", BS_AUTOCHECKBOX | WS_VISIBLE | WS_TABSTOP | WS_GROUP, {14, 35, 90, 10}},
    {kRadioA, "BUTTON", "Radio &A", BS_AUTORADIOBUTTON | WS_VISIBLE | WS_TABSTOP | WS_GROUP, {14, 47, 90, 10}},
    {kRadioB, "BUTTON", "Radio &B", BS_AUTORADIOBUTTON | WS_VISIBLE, {14, 59, 90, 10}},
    {kDropList, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_VISIBLE | WS_TABSTOP | WS_GROUP, {125, 7, 75, 60}},
    {kDropDown, "COMBOBOX", "", CBS_DROPDOWN | WS_VSCROLL | WS_VISIBLE | WS_TABSTOP | WS_GROUP, {125, 25, 75, 60}},
    {kList, "LISTBOX", "", LBS_MULTIPLESEL | LBS_NOTIFY | WS_VSCROLL | WS_VISIBLE | WS_TABSTOP | WS_GROUP,
     {125, 43, 75, 40}, WS_EX_CLIENTEDGE},
    {kScrollBar, "SCROLLBAR", "", SBS_HORZ | WS_VISIBLE | WS_TABSTOP | WS_GROUP, {7, 80, 110, 10}},
    {kTrackBar, "msctls_trackbar32", "", TBS_AUTOTICKS | WS_VISIBLE | WS_TABSTOP | WS_GROUP, {7, 94, 110, 18}},
    {kBitmap, "STATIC", "LOGO", SS_BITMAP | SS_NOTIFY | SS_CENTERIMAGE | WS_VISIBLE, {125, 88, 30, 22}},
    {kWrapper, "LayerWrapper", "&Wrapped", WS_VISIBLE | WS_TABSTOP | WS_GROUP, {160, 94, 60, 10}},
    {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP | WS_GROUP, {120, 120, 50, 14}},
    {IDCANCEL, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP, {175, 120, 50, 14}},
};

// The order of kItems is both creation order and tab order: the label's mnemonic leads to the edit
// behind it, UDS_AUTOBUDDY takes the control just before the up-down, and Radio B has no WS_GROUP
// so that it stays in Radio A's group. The style leaves out WS_VISIBLE; DialogBoxIndirectParam
// shows the window once WM_INITDIALOG is done.
constexpr DialogTemplate kTemplate{"LAYERTEST", LANG_ENGLISH_US, "Layer Test",
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 232, 141, "MS Sans Serif", 8,
                                   kItems};
constexpr DialogTemplate kDialogs[] = {kTemplate};

// A 16 by 12 four-bit picture: a grey frame, a blue square and a red dot.
constexpr uint8_t kLogo[] = {
    0x28, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x01, 0x00, 0x04, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x13, 0x0B, 0x00, 0x00, 0x13, 0x0B, 0x00, 0x00,
    0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x80, 0x80, 0x00,
    0xC0, 0xC0, 0xC0, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00,
    0x00, 0x80, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11,
    0x12, 0x22, 0x22, 0x22, 0x22, 0x22, 0x22, 0x21, 0x12, 0x22, 0x22, 0x22, 0x22, 0x22, 0x22, 0x21,
    0x12, 0x24, 0x44, 0x44, 0x42, 0x22, 0x22, 0x21, 0x12, 0x24, 0x44, 0x44, 0x42, 0x22, 0x22, 0x21,
    0x12, 0x24, 0x44, 0x44, 0x42, 0x55, 0x52, 0x21, 0x12, 0x24, 0x44, 0x44, 0x42, 0x55, 0x52, 0x21,
    0x12, 0x24, 0x44, 0x44, 0x42, 0x55, 0x52, 0x21, 0x12, 0x24, 0x44, 0x44, 0x42, 0x22, 0x22, 0x21,
    0x12, 0x22, 0x22, 0x22, 0x22, 0x22, 0x22, 0x21, 0x12, 0x22, 0x22, 0x22, 0x22, 0x22, 0x22, 0x21,
    0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11,
};
constexpr BitmapResource kBitmaps[] = {{"LOGO", kLogo}};

std::function<void(const std::string&)> g_sink;

// The longest line needs 43 characters (a 10-character tag, an 11-character id, a 20-character
// code and two spaces), so the buffer does not cut it.
void Report(const char* what, int id, long long code) {
  char line[96];
  std::snprintf(line, sizeof line, "%s %d %lld", what, id, code);
  if (g_sink)
    g_sink(line);
  else
    std::printf("%s\n", line);
}

// The wrapper: its child is a system check box covering it; the messages a dialog sends the
// control go on to the child, and the child's notifications come out as the wrapper's own.
LRESULT QOXAPI WrapperProc(WindowHandle h, uint32_t m, WPARAM w, LPARAM l) {
  // Null until WM_CREATE has stored the check box, and earlier messages such as WM_NCCREATE arrive
  // before that, hence the tests below.
  auto child = reinterpret_cast<WindowHandle>(GetWindowLongPtr(h, GWLP_USERDATA));
  switch (m) {
    case WM_CREATE: {
      auto* cs = reinterpret_cast<CREATESTRUCT*>(l);
      // The child takes the wrapper's caption, size and id, so it draws the text and covers the
      // wrapper from the start.
      WindowHandle c = CreateWindowEx(0, "BUTTON", cs->lpszName, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0,
                                      0, cs->cx, cs->cy, h, GetDlgCtrlID(h), cs->hInstance, nullptr);
      // Returning -1 makes the wrapper's own creation fail, and CreateFromTemplate then logs the
      // item and goes on without it.
      if (c == nullptr) return -1;
      SetWindowLongPtr(h, GWLP_USERDATA, reinterpret_cast<intptr_t>(c));
      return 0;
    }
    // The dialog gives the focus to the wrapper, which is the tab stop it knows; the keys have to
    // reach the check box.
    case WM_SETFOCUS:
      if (child) SetFocus(child);
      return 0;
    // Disabling a parent does not grey its children, so the state is copied to the child.
    case WM_ENABLE:
      if (child) EnableWindow(child, w != 0);
      return 0;
    case WM_SETFONT:
      if (child) SendMessage(child, WM_SETFONT, w, l);
      return 0;
    case WM_WINDOWPOSCHANGED: {
      RECT c;
      GetClientRect(h, &c);
      if (child) SetWindowPos(child, nullptr, 0, 0, c.right, c.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_COMMAND:
      // Only the child's notifications go up, with the code kept and the id and handle replaced by
      // the wrapper's. A click with BN_CLICKED (0) reaches the dialog as id 1012, code 0, and is
      // reported as "WM_COMMAND 1012 0".
      if (reinterpret_cast<WindowHandle>(l) == child && GetParent(h))
        return SendMessage(GetParent(h), WM_COMMAND, MAKEWPARAM(static_cast<uint16_t>(GetDlgCtrlID(h)), HIWORD(w)),
                           reinterpret_cast<LPARAM>(h));
      return 0;
  }
  // Button messages from BM_GETCHECK to BM_SETIMAGE act on the child and return its answer, so a
  // caller can check the wrapper like a button. WM_GETDLGCODE goes along so that the dialog's
  // keyboard handling sees a button too.
  if (child && (m == WM_GETDLGCODE || (m >= BM_GETCHECK && m <= BM_SETIMAGE))) return SendMessage(child, m, w, l);
  return DefWindowProc(h, m, w, l);
}

// The scroll bar is the dialog's to move.
void ScrollTheBar(WindowHandle bar, int code, int pos) {
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(bar, SB_CTL, &si);
  int to = si.nPos;
  switch (code) {
    case SB_LINEUP: --to; break;
    case SB_LINEDOWN: ++to; break;
    case SB_PAGEUP: to -= static_cast<int>(si.nPage); break;
    case SB_PAGEDOWN: to += static_cast<int>(si.nPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: to = pos; break;
    case SB_TOP: to = si.nMin; break;
    case SB_BOTTOM: to = si.nMax; break;
    // Other codes, such as SB_ENDSCROLL, leave the bar where it is.
    default: return;
  }
  SetScrollPos(bar, SB_CTL, to, true);
}

}  // namespace

// Pass the same handle to DialogBoxParam later, since the template, the picture and the class are
// all registered under it.
void InstallLayerTest(InstanceHandle hInstance) {
  SetDialogResources(kDialogs, hInstance);
  SetBitmapResources(kBitmaps, hInstance);
  WNDCLASS wc{};
  wc.lpfnWndProc = WrapperProc;
  wc.hInstance = hInstance;
  wc.lpszClassName = "LayerWrapper";
  // A class brush may be a system colour index plus one; the one keeps index 0 apart from a null
  // brush.
  wc.hbrBackground = reinterpret_cast<BrushHandle>(static_cast<uintptr_t>(COLOR_BTNFACE + 1));
  RegisterClass(&wc);
}

void RemoveLayerTest(InstanceHandle hInstance) { UnregisterClass("LayerWrapper", hInstance); }

// An empty function sends the lines back to standard output.
void SetLayerTestSink(std::function<void(const std::string&)> sink) { g_sink = std::move(sink); }

const DialogTemplate& LayerTestTemplate() { return kTemplate; }

intptr_t QOXAPI LayerTestProc(WindowHandle hDlg, uint32_t m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_INITDIALOG: {
      for (const char* s : {"Red", "Green", "Blue"}) SendDlgItemMessage(hDlg, kDropList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
      for (const char* s : {"Small", "Medium", "Large"}) SendDlgItemMessage(hDlg, kDropDown, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
      for (const char* s : {"One", "Two", "Three", "Four", "Five", "Six"})
        SendDlgItemMessage(hDlg, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
      SendDlgItemMessage(hDlg, kDropList, CB_SETCURSEL, 0, 0);
      // The range comes first so that the position 5 is set against 0 to 99 and not against the
      // control's default range.
      SendDlgItemMessage(hDlg, kUpDown, UDM_SETRANGE32, 0, 99);
      SendDlgItemMessage(hDlg, kUpDown, UDM_SETPOS32, 0, 5);
      // Range 0 to 20, page 5, position 0. With a page of 5 the highest position the thumb can
      // reach is 20 - 5 + 1 = 16.
      SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 20, 5, 0, 0};
      SetScrollInfo(GetDlgItem(hDlg, kScrollBar), SB_CTL, &si, false);
      SendDlgItemMessage(hDlg, kTrackBar, TBM_SETRANGE, 0, MAKELPARAM(0, 10));
      SendDlgItemMessage(hDlg, kTrackBar, TBM_SETPAGESIZE, 0, 2);
      CheckRadioButton(hDlg, kRadioA, kRadioB, kRadioA);
      if (void* logo = LoadImage(reinterpret_cast<InstanceHandle>(GetWindowLongPtr(hDlg, GWLP_HINSTANCE)), "LOGO",
                                 IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS))
        SendDlgItemMessage(hDlg, kBitmap, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(logo));
      // A nonzero answer makes CreateFromTemplate save the first tab stop, the edit, as the focus.
      return 1;
    }
    case WM_COMMAND:
      Report("WM_COMMAND", LOWORD(w), HIWORD(w));
      // The report comes before this, so the OK line precedes the end of the dialog. EndDialog
      // only marks the dialog as ended; the modal loop destroys it after this call returns.
      if ((LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL) && HIWORD(w) == BN_CLICKED) EndDialog(hDlg, LOWORD(w));
      return 1;
    case WM_NOTIFY: {
      auto* nm = reinterpret_cast<const NMHDR*>(l);
      // Common control codes are negative numbers held in an unsigned field. The cast prints
      // UDN_DELTAPOS as -722 instead of 4294966574.
      Report("WM_NOTIFY", static_cast<int>(nm->idFrom), static_cast<int32_t>(nm->code));
      return 0;
    }
    case WM_HSCROLL:
    case WM_VSCROLL: {
      auto ctl = reinterpret_cast<WindowHandle>(l);
      Report(m == WM_HSCROLL ? "WM_HSCROLL" : "WM_VSCROLL", ctl ? GetDlgCtrlID(ctl) : 0, LOWORD(w));
      // The track bar sends WM_HSCROLL too but moves its own thumb, so only the plain scroll bar
      // is moved here. The position is a signed 16-bit word: 0xFFFF means -1.
      if (ctl && GetDlgCtrlID(ctl) == kScrollBar) ScrollTheBar(ctl, LOWORD(w), static_cast<int16_t>(HIWORD(w)));
      return 1;
    }
    case WM_DESTROY:
      // A parent gets WM_DESTROY before its children go, so the control can still be asked for the
      // bitmap loaded in WM_INITDIALOG.
      if (auto logo = reinterpret_cast<GdiHandle>(SendDlgItemMessage(hDlg, kBitmap, STM_GETIMAGE, IMAGE_BITMAP, 0)))
        DeleteObject(logo);
      return 0;
  }
  return 0;
}

}  // namespace uidemo
