// The dialog manager: the default dialog procedure, the keys of IsDialogMessage and the items'
// helpers.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

#include "gdiobj.h"
#include "uidialog.h"

namespace plat::ui {

namespace {

uint32_t DlgCode(WindowHandle h, WPARAM wp = 0, MSG* m = nullptr) {
  return static_cast<uint32_t>(SendMessage(h, WM_GETDLGCODE, wp, reinterpret_cast<LPARAM>(m)));
}

bool IsPushButton(WindowHandle h) { return DlgCode(h) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON); }

// The dialog's items in tab order, containers of controls opened up.
void Items(Window* parent, std::vector<Window*>& out) {
  for (Window* c : parent->children) {
    if (c->destroyed) continue;
    out.push_back(c);
    if (c->exStyle & WS_EX_CONTROLPARENT) Items(c, out);
  }
}

bool Usable(const Window* w) { return (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED) && !w->destroying; }

// The control's mnemonic letter (lower case), or 0.
char32_t MnemonicOf(Window* w) {
  if (w->cls && strcasecmp(w->cls->name.c_str(), "STATIC") == 0 && (w->style & SS_NOPREFIX)) return 0;
  std::u32string t = Utf8ToU32(w->text);
  for (size_t i = 0; i + 1 < t.size(); ++i)
    if (t[i] == U'&') {
      if (t[i + 1] == U'&') {
        ++i;
        continue;
      }
      char32_t c = t[i + 1];
      return c < 128 ? static_cast<char32_t>(std::tolower(static_cast<int>(c))) : c;
    }
  return 0;
}

bool Mnemonic(Window* dlg, char32_t ch) {
  if (ch < 128) ch = static_cast<char32_t>(std::tolower(static_cast<int>(ch)));
  std::vector<Window*> items;
  Items(dlg, items);
  if (items.empty()) return false;
  Window* focus = DirectChild(dlg, ThisQueue().focus);
  size_t start = 0;
  auto it = std::find(items.begin(), items.end(), focus);
  if (it != items.end()) start = static_cast<size_t>(it - items.begin()) + 1;
  for (size_t k = 0; k < items.size(); ++k) {
    Window* c = items[(start + k) % items.size()];
    if (!(c->style & WS_VISIBLE) || (c->style & WS_DISABLED) || MnemonicOf(c) != ch) continue;
    WindowHandle h = H(c);
    uint32_t code = DlgCode(h);
    if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
      SendMessage(h, BM_CLICK, 0, 0);
    } else if ((code & DLGC_BUTTON) || (code & DLGC_RADIOBUTTON)) {
      DlgSetFocus(h);
      SendMessage(h, BM_CLICK, 0, 0);
    } else if (code & DLGC_STATIC) {
      WindowHandle next = GetNextDlgTabItem(H(dlg), h, false);
      if (next) DlgSetFocus(next);
    } else {
      DlgSetFocus(h);
    }
    return true;
  }
  return false;
}

void PressDefault(Window* dlg) {
  WindowHandle hDlg = H(dlg);
  LRESULT r = SendMessage(hDlg, DM_GETDEFID, 0, 0);
  int id = HIWORD(static_cast<uintptr_t>(r)) == DC_HASDEFID ? static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(r))) : IDOK;
  // A focused push button of the dialog's own is the default.
  Window* f = ThisQueue().focus;
  if (f && f->parent == dlg && IsPushButton(H(f))) id = static_cast<int>(f->id);
  WindowHandle btn = GetDlgItem(hDlg, id);
  if (btn && !IsWindowEnabled(btn)) {
    MessageBeep(0);
    return;
  }
  SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(static_cast<uint16_t>(id), BN_CLICKED), reinterpret_cast<LPARAM>(btn));
}

void PressCancel(Window* dlg) {
  WindowHandle hDlg = H(dlg);
  WindowHandle btn = GetDlgItem(hDlg, IDCANCEL);
  if (btn && !IsWindowEnabled(btn)) {
    MessageBeep(0);
    return;
  }
  SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(btn));
}

void SetDefaultLook(Window* dlg, uint32_t button) {
  DialogState* st = dlg->dialog.get();
  if (st->visualDefault == button) return;
  WindowHandle old = HandleFrom<WindowHandle>(st->visualDefault);
  if (IsWindow(old) && (DlgCode(old) & DLGC_DEFPUSHBUTTON)) SendMessage(old, BM_SETSTYLE, BS_PUSHBUTTON, 1);
  st->visualDefault = button;
  WindowHandle now = HandleFrom<WindowHandle>(button);
  if (IsWindow(now)) SendMessage(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, 1);
}

}  // namespace

Window* DirectChild(Window* dlg, Window* w) {
  for (; w; w = w->parent)
    if (w->parent == dlg) return w;
  return nullptr;
}

void DlgSetFocus(WindowHandle hCtl) {
  SetFocus(hCtl);
  WindowHandle f = GetFocus();
  if (f && (DlgCode(f) & DLGC_HASSETSEL)) SendMessage(f, EM_SETSEL, 0, -1);
}

void FocusMoved(Window* old, Window* now) {
  (void)old;
  if (now == nullptr) return;
  Window* dlg = RootOf(now);
  if (!IsDialogWindow(dlg) || dlg->destroying) return;
  if (now->parent == dlg && now->cls && strcasecmp(now->cls->name.c_str(), "BUTTON") == 0 &&
      (IsPushButton(H(now)))) {
    SetDefaultLook(dlg, now->handle);
    return;
  }
  WindowHandle def = GetDlgItem(H(dlg), dlg->dialog->defId);
  if (def && IsPushButton(def)) SetDefaultLook(dlg, HandleValue(def));
}

}  // namespace plat::ui

namespace plat {

using namespace ui;

LRESULT QOXAPI DefDlgProc(WindowHandle hDlg, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  Window* w = FindWindow(hDlg);
  if (w == nullptr) return 0;
  if (!w->dialog) return DefWindowProc(hDlg, uMsg, wParam, lParam);
  WindowRef ref(w);
  auto proc = reinterpret_cast<DialogProc>(GetWindowLongPtr(hDlg, DWLP_DLGPROC));
  if (proc && uMsg != WM_NCCREATE && uMsg != WM_NCDESTROY) {
    intptr_t r = proc(hDlg, uMsg, wParam, lParam);
    if (!ref.alive()) return r;
    if (r) {
      switch (uMsg) {
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
        case WM_INITDIALOG: return r;
      }
      return GetWindowLongPtr(hDlg, DWLP_MSGRESULT);
    }
  }
  if (!ref.alive() || !w->dialog) return 0;
  DialogState* st = w->dialog.get();
  switch (uMsg) {
    case WM_INITDIALOG: return 0;
    case DM_GETDEFID: return MAKELONG(static_cast<uint16_t>(st->defId), DC_HASDEFID);
    case DM_SETDEFID: {
      st->defId = static_cast<int>(wParam);
      WindowHandle b = GetDlgItem(hDlg, st->defId);
      if (b && IsPushButton(b)) SetDefaultLook(w, HandleValue(b));
      return 1;
    }
    case WM_CLOSE: {
      WindowHandle btn = GetDlgItem(hDlg, IDCANCEL);
      if (btn == nullptr || IsWindowEnabled(btn))
        SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(btn));
      return 0;
    }
    case WM_NEXTDLGCTL: {
      if (lParam) {
        DlgSetFocus(reinterpret_cast<WindowHandle>(wParam));
      } else {
        Window* f = DirectChild(w, ThisQueue().focus);
        WindowHandle next = GetNextDlgTabItem(hDlg, H(f), wParam != 0);
        if (next) DlgSetFocus(next);
      }
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        Window* f = ThisQueue().focus;
        if (f && IsDescendant(w, f)) st->savedFocus = f->handle;
        return 0;
      }
      [[fallthrough]];
    case WM_SETFOCUS: {
      WindowHandle saved = HandleFrom<WindowHandle>(st->savedFocus);
      Window* sw = FindWindowAnyThread(saved);
      if (sw && IsDescendant(w, sw) && Usable(sw))
        DlgSetFocus(saved);
      else if (WindowHandle first = GetNextDlgTabItem(hDlg, nullptr, false))
        DlgSetFocus(first);
      return 0;
    }
    case WM_SHOWWINDOW:
      if (!wParam) {
        Window* f = ThisQueue().focus;
        if (f && IsDescendant(w, f)) st->savedFocus = f->handle;
      }
      return 0;
    case WM_ERASEBKGND: {
      auto dc = reinterpret_cast<DCHandle>(wParam);
      auto br = reinterpret_cast<BrushHandle>(SendMessage(hDlg, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(hDlg)));
      if (br == nullptr) br = GetSysColorBrush(COLOR_BTNFACE);
      RECT c;
      GetClientRect(hDlg, &c);
      FillRect(dc, &c, br);
      return 1;
    }
    case WM_SETFONT: st->font = reinterpret_cast<FontHandle>(wParam); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(st->font);
    case WM_NCDESTROY:
      if (st->ownsFont) {
        DeleteObject(st->font);
        st->ownsFont = false;
      }
      return 0;
  }
  return DefWindowProc(hDlg, uMsg, wParam, lParam);
}

bool IsDialogMessage(WindowHandle hDlg, MSG* msg) {
  if (msg == nullptr) return false;
  Window* dlg = FindWindow(hDlg);
  Window* target = msg->hwnd ? FindWindowAnyThread(msg->hwnd) : nullptr;
  if (dlg == nullptr || target == nullptr || (target != dlg && !IsDescendant(dlg, target))) return false;
  WindowRef ref(dlg);
  bool shift = GetKeyState(VK_SHIFT) & 0x8000;
  switch (msg->message) {
    case WM_KEYDOWN: {
      uint32_t code = DlgCode(msg->hwnd, msg->wParam, msg);
      if (code & DLGC_WANTALLKEYS) break;
      switch (msg->wParam) {
        case VK_TAB:
          if (code & DLGC_WANTTAB) break;
          {
            Window* f = DirectChild(dlg, ThisQueue().focus);
            WindowHandle next = GetNextDlgTabItem(hDlg, H(f), shift);
            if (next) DlgSetFocus(next);
          }
          return true;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
          if (code & DLGC_WANTARROWS) break;
          Window* f = DirectChild(dlg, ThisQueue().focus);
          if (f == nullptr) return true;
          bool prev = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
          WindowHandle next = GetNextDlgGroupItem(hDlg, H(f), prev);
          if (next && next != H(f)) {
            DlgSetFocus(next);
            if (IsWindow(next) && (DlgCode(next) & DLGC_RADIOBUTTON)) SendMessage(next, BM_CLICK, 0, 0);
          }
          return true;
        }
        case VK_RETURN: PressDefault(dlg); return true;
        case VK_ESCAPE: PressCancel(dlg); return true;
      }
      break;
    }
    case WM_CHAR: {
      uint32_t code = DlgCode(msg->hwnd, msg->wParam, msg);
      if (code & DLGC_WANTALLKEYS) break;
      char32_t ch = static_cast<char32_t>(msg->wParam);
      if (ch == U'\t' && (code & DLGC_WANTTAB)) break;
      if (ch == U'\r' || ch == 27 || ch == U'\t') return true;
      if (!(code & DLGC_WANTCHARS) && ch > U' ' && Mnemonic(dlg, ch)) return true;
      break;
    }
    case WM_SYSCHAR:
      if (Mnemonic(dlg, static_cast<char32_t>(msg->wParam))) return true;
      break;
  }
  TranslateMessage(msg);
  DispatchMessage(msg);
  return true;
}

WindowHandle GetDlgItem(WindowHandle hDlg, int nIDDlgItem) {
  Window* w = FindWindow(hDlg);
  if (w == nullptr) return nullptr;
  for (Window* c : w->children)
    if (!c->destroyed && static_cast<int>(c->id) == nIDDlgItem) return H(c);
  return nullptr;
}

int GetDlgCtrlID(WindowHandle hWnd) {
  Window* w = FindWindow(hWnd);
  return w && w->parent ? static_cast<int>(w->id) : 0;
}

LRESULT SendDlgItemMessage(WindowHandle hDlg, int nIDDlgItem, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  WindowHandle c = GetDlgItem(hDlg, nIDDlgItem);
  return c ? SendMessage(c, uMsg, wParam, lParam) : 0;
}

bool SetDlgItemText(WindowHandle hDlg, int nIDDlgItem, const char* lpszString) {
  WindowHandle c = GetDlgItem(hDlg, nIDDlgItem);
  return c && SetWindowText(c, lpszString);
}

int GetDlgItemText(WindowHandle hDlg, int nIDDlgItem, char* lpszString, int cchMax) {
  WindowHandle c = GetDlgItem(hDlg, nIDDlgItem);
  if (c == nullptr) {
    if (lpszString && cchMax > 0) lpszString[0] = '\0';
    return 0;
  }
  return GetWindowText(c, lpszString, cchMax);
}

bool SetDlgItemInt(WindowHandle hDlg, int nIDDlgItem, uint32_t uValue, bool bSigned) {
  char buf[16];
  if (bSigned)
    std::snprintf(buf, sizeof buf, "%d", static_cast<int32_t>(uValue));
  else
    std::snprintf(buf, sizeof buf, "%u", uValue);
  return SetDlgItemText(hDlg, nIDDlgItem, buf);
}

uint32_t GetDlgItemInt(WindowHandle hDlg, int nIDDlgItem, bool* lpTranslated, bool bSigned) {
  char buf[32];
  GetDlgItemText(hDlg, nIDDlgItem, buf, sizeof buf);
  char* end = nullptr;
  const char* p = buf;
  while (*p == ' ') ++p;
  long long v = bSigned ? std::strtoll(p, &end, 10) : static_cast<long long>(std::strtoull(p, &end, 10));
  bool ok = end && end != p && *end == '\0' && (bSigned ? (v >= INT32_MIN && v <= INT32_MAX) : (v >= 0 && v <= UINT32_MAX)) &&
            (bSigned || *p != '-');
  if (lpTranslated) *lpTranslated = ok;
  return ok ? static_cast<uint32_t>(v) : 0;
}

bool CheckDlgButton(WindowHandle hDlg, int nIDButton, uint32_t uCheck) {
  WindowHandle c = GetDlgItem(hDlg, nIDButton);
  if (c == nullptr) return false;
  SendMessage(c, BM_SETCHECK, uCheck, 0);
  return true;
}

uint32_t IsDlgButtonChecked(WindowHandle hDlg, int nIDButton) {
  return static_cast<uint32_t>(SendDlgItemMessage(hDlg, nIDButton, BM_GETCHECK, 0, 0));
}

bool CheckRadioButton(WindowHandle hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
    if (WindowHandle c = GetDlgItem(hDlg, id)) SendMessage(c, BM_SETCHECK, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED, 0);
  return true;
}

WindowHandle GetNextDlgTabItem(WindowHandle hDlg, WindowHandle hCtl, bool bPrevious) {
  Window* dlg = FindWindow(hDlg);
  if (dlg == nullptr) return nullptr;
  std::vector<Window*> items;
  Items(dlg, items);
  auto stop = [](Window* c) { return Usable(c) && (c->style & WS_TABSTOP); };
  if (items.empty()) return nullptr;
  Window* cur = hCtl ? FindWindow(hCtl) : nullptr;
  auto it = cur ? std::find(items.begin(), items.end(), cur) : items.end();
  size_t n = items.size();
  if (it == items.end()) {
    for (size_t k = 0; k < n; ++k) {
      Window* c = items[bPrevious ? n - 1 - k : k];
      if (stop(c)) return H(c);
    }
    return nullptr;
  }
  size_t at = static_cast<size_t>(it - items.begin());
  for (size_t k = 1; k <= n; ++k) {
    Window* c = items[bPrevious ? (at + n - k) % n : (at + k) % n];
    if (stop(c)) return H(c);
  }
  return hCtl;
}

WindowHandle GetNextDlgGroupItem(WindowHandle hDlg, WindowHandle hCtl, bool bPrevious) {
  Window* dlg = FindWindow(hDlg);
  Window* cur = FindWindow(hCtl);
  if (dlg == nullptr || cur == nullptr) return nullptr;
  std::vector<Window*> items;
  Items(dlg, items);
  auto it = std::find(items.begin(), items.end(), cur);
  if (it == items.end()) return hCtl;
  size_t at = static_cast<size_t>(it - items.begin());
  size_t first = at;
  while (first > 0 && !(items[first]->style & WS_GROUP)) --first;
  size_t last = at;
  while (last + 1 < items.size() && !(items[last + 1]->style & WS_GROUP)) ++last;
  size_t n = last - first + 1;
  for (size_t k = 1; k < n; ++k) {
    size_t i = bPrevious ? first + (at - first + n - k) % n : first + (at - first + k) % n;
    if (Usable(items[i])) return H(items[i]);
  }
  return hCtl;
}

bool MapDialogRect(WindowHandle hDlg, RECT* r) {
  Window* w = FindWindow(hDlg);
  if (w == nullptr || !w->dialog || r == nullptr) return false;
  int bx = w->dialog->baseX, by = w->dialog->baseY;
  r->left = MulDiv(r->left, bx, 4);
  r->right = MulDiv(r->right, bx, 4);
  r->top = MulDiv(r->top, by, 8);
  r->bottom = MulDiv(r->bottom, by, 8);
  return true;
}

int32_t GetDialogBaseUnits() {
  FaceSize* f = FaceOf(reinterpret_cast<FontHandle>(GetStockObject(SYSTEM_FONT)));
  int cx = MeasureRun(f, U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  return MAKELONG(static_cast<uint16_t>((cx / 26 + 1) / 2), static_cast<uint16_t>(LineHeight(f)));
}

}  // namespace plat
