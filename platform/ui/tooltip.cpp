// "tooltips_class32": tools are windows (TTF_IDISHWND) or rectangles of a window; the owner relays
// the mouse messages (TTM_RELAYEVENT). After the hover delay the tip asks the tool's window for a
// callback tool's text (WM_NOTIFY TTN_GETDISPINFO) and shows it; it goes again when the mouse
// leaves the tool, on a press, or after the pop delay. A tip never takes the mouse.
#include <algorithm>
#include <cstring>

#include "ctlutil.h"
#include "platform/resources.h"
#include "text.h"

namespace plat::ui {

namespace {

// Owns a copy of the text, so the caller's buffer may go once the tool is added; info.lpszText is
// kept null.
struct Tool {
  TOOLINFO info{};
  std::string text;
  bool callback = false;
};

struct ToolTipState : ControlState {
  std::vector<Tool> tools;
  bool active = true;
  int current = -1;  // the tool under the mouse
  bool shown = false;
  bool quiet = false;  // a press hides the tip until the mouse moves to another tool
  uint32_t initial = 500, autopop = 5000;
};

constexpr uintptr_t kShowTimer = 1, kPopTimer = 2;

// A tool is identified by its window and id alone; flags and rectangle do not count.
bool Same(const TOOLINFO& a, const TOOLINFO* b) { return a.hwnd == b->hwnd && a.uId == b->uId; }

// Climbs from the window under the mouse through its parents, so the innermost window with a
// matching tool wins, and within one window the tool added first.
int ToolAt(ToolTipState* st, const MSG& m) {
  POINT pt = m.pt;
  for (WindowHandle h = m.hwnd; h; h = GetParent(h)) {
    for (size_t i = 0; i < st->tools.size(); ++i) {
      const TOOLINFO& t = st->tools[i].info;
      // With TTF_IDISHWND the uId is itself the tool's window, so no rectangle is tested.
      if ((t.uFlags & TTF_IDISHWND) && reinterpret_cast<WindowHandle>(t.uId) == h) return static_cast<int>(i);
      if (!(t.uFlags & TTF_IDISHWND) && t.hwnd == h) {
        POINT c = pt;
        ScreenToClient(h, &c);
        if (PtInRect(&t.rect, c)) return static_cast<int>(i);
      }
    }
    // Stops at the first window that is not a child, so tools of windows beyond it are not
    // matched.
    if (!(GetWindowLong(h, GWL_STYLE) & WS_CHILD)) break;
  }
  return -1;
}

// Kills both timers even when nothing is shown, which also cancels a tip still waiting for its
// delay.
void Hide(Window* w, ToolTipState* st) {
  KillTimer(H(w), kShowTimer);
  KillTimer(H(w), kPopTimer);
  if (!st->shown) return;
  // Cleared before any message goes out, so a nested Hide returns early and TTN_POP is sent once.
  st->shown = false;
  ShowWindow(H(w), SW_HIDE);
  if (st->current >= 0 && st->current < static_cast<int>(st->tools.size())) {
    const TOOLINFO& t = st->tools[static_cast<size_t>(st->current)].info;
    NMHDR nm{H(w), t.uId, TTN_POP};
    SendMessage(t.hwnd, WM_NOTIFY, t.uId, reinterpret_cast<LPARAM>(&nm));
  }
}

// The tool's text now: its own, or what its window answers for a callback tool.
std::string TextOf(Window* w, ToolTipState* st, const Tool& tool) {
  if (!tool.callback) return tool.text;
  NMTTDISPINFO nm{};
  nm.hdr = {H(w), tool.info.uId, TTN_GETDISPINFOA};
  // The answer may fill szText in place or point lpszText elsewhere; both are read back through
  // lpszText.
  nm.lpszText = nm.szText;
  nm.uFlags = tool.info.uFlags;
  nm.lParam = tool.info.lParam;
  SendMessage(tool.info.hwnd, WM_NOTIFY, tool.info.uId, reinterpret_cast<LPARAM>(&nm));
  (void)st;
  // Ends the text even if the handler filled the whole array.
  nm.szText[sizeof nm.szText - 1] = '\0';
  uintptr_t p = reinterpret_cast<uintptr_t>(nm.lpszText);
  if (nm.lpszText == nullptr || nm.lpszText == LPSTR_TEXTCALLBACK) return {};
  if (p <= 0xFFFF) {
    // A string resource of the module the answer names.
    char buf[256];
    if (nm.hinst && LoadString(static_cast<uint32_t>(p), buf, sizeof buf, nm.hinst) > 0) return buf;
    return {};
  }
  // Copied into the returned string here, because lpszText may still point into nm, which ends
  // with this call.
  return nm.lpszText;
}

void Show(Window* w, ToolTipState* st) {
  if (!st->active || st->current < 0 || st->current >= static_cast<int>(st->tools.size())) return;
  const Tool& tool = st->tools[static_cast<size_t>(st->current)];
  std::string text = TextOf(w, st, tool);
  // Asking for the text ran the owner's code, which may have destroyed the tip. An empty answer
  // means no tip at all.
  if (!IsWindow(H(w)) || text.empty()) return;
  SetWindowText(H(w), text.c_str());
  DCHandle dc = GetDC(H(w));
  SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  // Text wraps at 300 pixels; DT_CALCRECT then sets r to the size really used.
  RECT r{0, 0, 300, 0};
  DrawText(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | ((w->style & TTS_NOPREFIX) ? DT_NOPREFIX : 0u));
  ReleaseDC(H(w), dc);
  POINT at;
  GetCursorPos(&at);
  // Room for the margins Paint leaves: 4 pixels at each side, 3 above and below. Text of 100 x 13
  // makes a tip of 108 x 19.
  int width = r.right + 8, height = r.bottom + 6;
  int sx = GetSystemMetrics(SM_CXSCREEN), sy = GetSystemMetrics(SM_CYSCREEN);
  // The inner max keeps the upper bound from falling below 0 when the tip is wider than the
  // screen, which clamp does not allow.
  int x = std::clamp(static_cast<int>(at.x), 0, std::max(0, sx - width));
  int y = at.y + 20;
  // No room below, so the tip goes above the pointer: on a screen 600 high, with the pointer at
  // 580 and a height of 19, y becomes 559.
  if (y + height > sy) y = std::max(0, static_cast<int>(at.y) - height - 2);
  SetWindowPos(H(w), HWND_TOPMOST, x, y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  st->shown = true;
  InvalidateWindow(w, nullptr, true);
  NMHDR nm{H(w), tool.info.uId, TTN_SHOW};
  SendMessage(tool.info.hwnd, WM_NOTIFY, tool.info.uId, reinterpret_cast<LPARAM>(&nm));
  // The TTN_SHOW handler may have destroyed the tip, so it is checked again before the timer
  // starts.
  if (IsWindow(H(w))) SetTimer(H(w), kPopTimer, st->autopop, nullptr);
}

void Relay(Window* w, ToolTipState* st, const MSG& m) {
  switch (m.message) {
    case WM_MOUSEMOVE: {
      int tool = ToolAt(st, m);
      // Moves within the same tool change nothing: they neither restart the delay nor end the
      // quiet after a press.
      if (tool == st->current) return;
      // Hidden before current changes, so TTN_POP goes to the tool being left.
      Hide(w, st);
      st->current = tool;
      st->quiet = false;
      if (tool >= 0 && st->active) SetTimer(H(w), kShowTimer, st->initial, nullptr);
      return;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_LBUTTONDBLCLK:
      Hide(w, st);
      st->quiet = true;
      return;
  }
}

void Paint(Window* w) {
  ControlPaint p(w);
  if (!p.ok()) return;
  DCHandle dc = p.dc();
  RECT c = p.client();
  FillRect(dc, &c, GetSysColorBrush(COLOR_INFOBK));
  FrameRect(dc, &c, GetSysColorBrush(COLOR_INFOTEXT));
  SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
  SetBkMode(dc, TRANSPARENT);
  RECT t{c.left + 4, c.top + 3, c.right - 4, c.bottom - 3};
  DrawText(dc, w->text.c_str(), -1, &t, DT_WORDBREAK | ((w->style & TTS_NOPREFIX) ? DT_NOPREFIX : 0u));
}

LRESULT QOXAPI ToolTipProc(WindowHandle h, uint32_t msg, WPARAM wp, LPARAM lp) {
  Window* w = FindWindow(h);
  if (w == nullptr) return 0;
  // The state is made with the window's first message; until it exists, messages go to
  // DefWindowProc.
  if (msg == WM_NCCREATE) {
    w->ctl = std::make_unique<ToolTipState>();
    // A tip is always a popup, even when created as a child, so no parent clips it.
    w->style = (w->style & ~WS_CHILD) | WS_POPUP;
    w->exStyle |= WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
  }
  auto* st = dynamic_cast<ToolTipState*>(w->ctl.get());
  if (st == nullptr) return DefWindowProc(h, msg, wp, lp);
  auto* ti = reinterpret_cast<TOOLINFO*>(lp);
  switch (msg) {
    case WM_CREATE: SetWindowPos(h, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); return 0;
    case TTM_ADDTOOLA: {
      if (ti == nullptr) return 0;
      Tool t;
      // A cbSize of 0 counts as the full structure. A shorter one leaves the remaining fields
      // zero, and a longer one is cut to what fits.
      std::memcpy(&t.info, ti, std::min<size_t>(ti->cbSize ? ti->cbSize : sizeof(TOOLINFO), sizeof(TOOLINFO)));
      t.callback = ti->lpszText == LPSTR_TEXTCALLBACK;
      // Values up to 0xFFFF are resource ids, not pointers, and must not be read as text.
      if (!t.callback && ti->lpszText && reinterpret_cast<uintptr_t>(ti->lpszText) > 0xFFFF) t.text = ti->lpszText;
      t.info.lpszText = nullptr;
      // Adding a tool with the same window and id replaces the old one and puts it last.
      std::erase_if(st->tools, [&](const Tool& o) { return Same(o.info, ti); });
      st->tools.push_back(std::move(t));
      return 1;
    }
    case TTM_DELTOOLA:
      if (ti) std::erase_if(st->tools, [&](const Tool& o) { return Same(o.info, ti); });
      // Removal shifts the indexes, so the current tool is forgotten and the next mouse move looks
      // it up again. Hide then sends no TTN_POP.
      st->current = -1;
      Hide(w, st);
      return 0;
    case TTM_GETTOOLINFOA: {
      if (ti == nullptr) return 0;
      for (const Tool& t : st->tools)
        if (Same(t.info, ti)) {
          // The caller's buffer and size are read first, because the copy below overwrites both
          // fields.
          char* buffer = ti->lpszText;
          uint32_t size = ti->cbSize;
          std::memcpy(ti, &t.info, std::min<size_t>(size ? size : sizeof(TOOLINFO), sizeof(TOOLINFO)));
          ti->cbSize = size;
          if (t.callback)
            ti->lpszText = LPSTR_TEXTCALLBACK;
          else if (buffer && buffer != LPSTR_TEXTCALLBACK)
            CopyOut(t.text, buffer, 80);
          else
            ti->lpszText = nullptr;
          return 1;
        }
      return 0;
    }
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(st->tools.size());
    case TTM_RELAYEVENT:
      if (auto* m = reinterpret_cast<const MSG*>(lp)) Relay(w, st, *m);
      return 0;
    case TTM_ACTIVATE:
      st->active = wp != 0;
      if (!st->active) Hide(w, st);
      return 0;
    case TTM_POP: Hide(w, st); return 0;
    case TTM_SETDELAYTIME: {
      uint32_t ms = LOWORD(static_cast<uintptr_t>(lp));
      if (wp == TTDT_INITIAL) st->initial = ms;
      if (wp == TTDT_AUTOPOP) st->autopop = ms;
      // Sets both delays in the ratio of the defaults: 500 gives 500 to show and 5000 to pop.
      if (wp == TTDT_AUTOMATIC) {
        st->initial = ms;
        st->autopop = 10 * ms;
      }
      return 0;
    }
    case WM_TIMER:
      // Window timers repeat until killed; killing it here makes each one fire once.
      KillTimer(h, wp);
      if (wp == kShowTimer && !st->quiet) Show(w, st);
      if (wp == kPopTimer) Hide(w, st);
      return 0;
    // Passes the mouse to the window beneath, so a tip under the pointer does not cut the tool off
    // from its mouse moves.
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    // Paint fills the whole client area, so erasing first would only flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(w); return 0;
  }
  return DefWindowProc(h, msg, wp, lp);
}

}  // namespace

void RegisterToolTipClass() {
  RegisterSystemClass("tooltips_class32", 0, ToolTipProc, 0, LoadCursor(nullptr, IDC_ARROW), nullptr);
}

}  // namespace plat::ui
