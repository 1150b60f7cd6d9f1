// Dialogs from templates: creation, the modal loop and ending.
#include <algorithm>
#include <cstring>

#include "gdiobj.h"
#include "platform/thread.h"
#include "uidialog.h"
#include "uidrive.h"

namespace plat::ui {

namespace {

// What the dialog class takes over when its window is created.
struct Pending {
  // DialogWndProc moves the state into the window; what is left here still belongs to
  // CreateFromTemplate.
  DialogProc proc = nullptr;
  std::unique_ptr<DialogState> state;
};
// Points to a local of CreateFromTemplate, and is set only around its CreateWindowEx call for the
// dialog.
thread_local Pending* t_pending = nullptr;

LRESULT QOXAPI DialogWndProc(WindowHandle h, uint32_t msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE && t_pending) {
    if (Window* w = FindWindow(h)) {
      w->dialog = std::move(t_pending->state);
      SetWindowLongPtr(h, DWLP_DLGPROC, reinterpret_cast<intptr_t>(t_pending->proc));
    }
    // Cleared at the first WM_NCCREATE, so a dialog opened while this one is being created cannot
    // take over its state.
    t_pending = nullptr;
  }
  return DefDlgProc(h, msg, wp, lp);
}

// The width is the average of 52 letters, rounded: a run of 338 pixels gives (13 + 1) / 2 = 7.
POINT BaseUnits(FontHandle font) {
  FaceSize* f = FaceOf(font);
  int cx = MeasureRun(f, U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  return {(cx / 26 + 1) / 2, LineHeight(f)};
}

// Works in a fixed order: font, base units, hidden window, controls, WM_INITDIALOG, focus, show.
// The result is null on failure and also when a handler destroys the dialog on the way.
WindowHandle CreateFromTemplate(InstanceHandle inst, const DialogTemplate* t, WindowHandle hParent, DialogProc proc,
                                LPARAM param, bool modal) {
  RegisterSystemClasses();
  if (t == nullptr) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  auto state = std::make_unique<DialogState>();
  state->modal = modal;
  state->name = t->lpszName ? t->lpszName : "";
  if (t->lpszFont) {
    LOGFONT lf{};
    // A negative height asks for character height without internal leading. 8 points at 96 dpi is
    // 10.67, which MulDiv rounds to 11, so lfHeight is -11.
    lf.lfHeight = -MulDiv(t->wPointSize, 96, 72);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(lf.lfFaceName, t->lpszFont, sizeof lf.lfFaceName - 1);
    state->font = CreateFontIndirect(&lf);
    state->ownsFont = state->font != nullptr;
  }
  // The stock font is shared, so ownsFont stays false and it is not deleted.
  if (state->font == nullptr) state->font = reinterpret_cast<FontHandle>(GetStockObject(SYSTEM_FONT));
  POINT base = BaseUnits(state->font);
  state->baseX = std::max(1, static_cast<int>(base.x));
  state->baseY = std::max(1, static_cast<int>(base.y));
  const int bx = state->baseX, by = state->baseY;
  // Dialog units are quarters of the base width and eighths of the base height. With a base of 6
  // by 13, a 50 by 14 button becomes 75 by 23 pixels.
  auto du = [bx, by](int v, bool horz) { return MulDiv(v, horz ? bx : by, horz ? 4 : 8); };

  uint32_t style = t->style;
  uint32_t ex = t->exStyle;
  if (style & DS_MODALFRAME) ex |= WS_EX_DLGMODALFRAME;
  if (style & DS_CONTROL) ex |= WS_EX_CONTROLPARENT;
  RECT r{0, 0, du(t->cx, true), du(t->cy, false)};
  // The template gives the client size; this adds frame and caption, so the extended style has to
  // be final by now.
  AdjustWindowRectEx(&r, style, false, ex);
  int w = r.right - r.left, h = r.bottom - r.top;
  int x, y;
  RECT work;
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  Window* parent = hParent && hParent != GetDesktopWindow() ? FindWindow(hParent) : nullptr;
  if (style & WS_CHILD) {
    x = du(t->x, true);
    y = du(t->y, false);
  } else if (style & DS_ABSALIGN) {
    x = du(t->x, true);
    y = du(t->y, false);
  } else {
    RECT around = work;
    if (parent && IsVisibleChain(RootOf(parent))) around = ScreenRect(RootOf(parent));
    x = around.left + ((around.right - around.left) - w) / 2;
    y = around.top + ((around.bottom - around.top) - h) / 2;
    // Keeps the dialog inside the work area. The inner max stops the upper bound from falling
    // below the lower one, which std::clamp does not allow: a 1200-pixel dialog on a 1024-pixel
    // area would give -176, and is placed at the left edge instead.
    x = std::clamp(x, static_cast<int>(work.left), std::max(static_cast<int>(work.left), static_cast<int>(work.right) - w));
    y = std::clamp(y, static_cast<int>(work.top), std::max(static_cast<int>(work.top), static_cast<int>(work.bottom) - h));
  }
  // Copied out because the next lines move the state away; st stays valid only as long as the
  // window that takes the state.
  FontHandle font = state->font;
  bool ownsFont = state->ownsFont;
  DialogState* st = state.get();
  Pending pending{proc, std::move(state)};
  t_pending = &pending;
  WindowHandle dlg = CreateWindowEx(ex, "#32770", t->lpszCaption ? t->lpszCaption : "", style & ~WS_VISIBLE, x, y, w,
                                    h, hParent, 0, inst, nullptr);
  t_pending = nullptr;
  if (dlg == nullptr) {
    if (pending.state && ownsFont) DeleteObject(font);  // the window never took it
    if (GetLastError() == ERROR_SUCCESS) SetLastError(ERROR_WINDOW_REFUSED);
    return nullptr;
  }
  SendMessage(dlg, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  bool defFound = false;
  for (const DialogItem& it : t->items) {
    // Creating a control runs handlers that may destroy the dialog, and st would go with it.
    if (!IsWindow(dlg)) return nullptr;
    uint32_t is = it.style | WS_CHILD;
    WindowHandle c = CreateWindowEx(it.exStyle | WS_EX_NOPARENTNOTIFY, it.lpszClass, it.lpszText ? it.lpszText : "",
                                    is, du(it.rect.x, true), du(it.rect.y, false), du(it.rect.cx, true),
                                    du(it.rect.cy, false), dlg, it.id, inst, nullptr);
    // A control that fails is skipped and the dialog still opens, so later lookups of its id can
    // find nothing.
    if (c == nullptr) {
      Log("dialog %s: item %d of class %s left out (%s)", st->name.c_str(), static_cast<int>(it.id),
          it.lpszClass ? it.lpszClass : "?", SystemMessageText(GetLastError()).c_str());
      continue;
    }
    SendMessage(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    // The first default push button wins. The type is a number under BS_TYPEMASK and not a flag,
    // so a plain bit test would also match BS_AUTOCHECKBOX, which is 3 against 1.
    if (!defFound && it.lpszClass && strcasecmp(it.lpszClass, "BUTTON") == 0 &&
        (it.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
      st->defId = it.id;
      st->visualDefault = HandleValue(c);
      defFound = true;
    }
  }
  if (!IsWindow(dlg)) return nullptr;
  WindowHandle first = GetNextDlgTabItem(dlg, nullptr, false);
  intptr_t r0 = SendMessage(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
  // Looked up again because the procedure may have destroyed the dialog in WM_INITDIALOG.
  Window* dw = FindWindow(dlg);
  if (dw == nullptr) return nullptr;
  Window* focus = ThisQueue().focus;
  // Nonzero accepts the proposed control; zero means the procedure chose for itself, so the
  // current focus is kept if it lies inside the dialog.
  if (r0 && first)
    st->savedFocus = HandleValue(first);
  else if (focus && IsDescendant(dw, focus))
    st->savedFocus = focus->handle;
  if (style & WS_VISIBLE) ShowWindow(dlg, SW_SHOW);
  return dlg;
}

// Tries US English first and then the neutral language.
const DialogTemplate* Lookup(InstanceHandle inst, const char* name) {
  const auto* t = static_cast<const DialogTemplate*>(FindResourceEx(inst, RT_DIALOG, name, LANG_ENGLISH_US));
  if (t == nullptr) t = static_cast<const DialogTemplate*>(FindResourceEx(inst, RT_DIALOG, name, LANG_NEUTRAL));
  if (t == nullptr) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return t;
}

}  // namespace

bool IsDialogWindow(const Window* w) { return w && w->dialog != nullptr; }

// Copies the list under the lock and walks the copy without it. Disabled dialogs are passed over,
// so one that owns a running modal dialog is not chosen.
Window* FrontDialog() {
  std::vector<Window*> tops;
  {
    std::lock_guard g(TheDesktop().lock);
    tops = TheDesktop().topLevels;
  }
  uint32_t me = CurrentThreadId();
  for (Window* t : tops)
    if (t->threadId == me && !t->destroyed && !t->destroying && t->dialog && (t->style & WS_VISIBLE) &&
        !(t->style & WS_DISABLED))
      return t;
  return nullptr;
}

// A modal dialog is only marked, and its loop in DialogBoxIndirectParam destroys it; a modeless
// one has no such loop and is destroyed here.
void ForceEndDialog(Window* dlg, intptr_t result) {
  if (!dlg || !dlg->dialog) return;
  dlg->dialog->ended = true;
  dlg->dialog->result = result;
  if (!dlg->dialog->modal) DestroyWindow(H(dlg));
}

// DLGWINDOWEXTRA reserves the window bytes in which DialogWndProc stores DWLP_DLGPROC.
void RegisterDialogClass() {
  RegisterSystemClass("#32770", CS_DBLCLKS, DialogWndProc, DLGWINDOWEXTRA, LoadCursor(nullptr, IDC_ARROW), nullptr);
}

}  // namespace plat::ui

namespace plat {

using namespace ui;

// Returns the value given to EndDialog, or -1 when the dialog cannot be created, is destroyed
// without being ended, or is cut short by WM_QUIT.
intptr_t DialogBoxIndirectParam(InstanceHandle hInstance, const DialogTemplate* lpTemplate, WindowHandle hWndParent,
                                DialogProc lpDialogFunc, LPARAM dwInitParam) {
  if (lpTemplate == nullptr) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return -1;
  }
  // The owner is the parent's top-level window; it takes no input while the dialog runs.
  Window* owner = nullptr;
  if (hWndParent && hWndParent != GetDesktopWindow()) {
    Window* p = FindWindow(hWndParent);
    if (p == nullptr) return -1;
    owner = RootOf(p);
  }
  DialogTemplate t = *lpTemplate;
  // The dialog must be a top-level window: as a child it would lose its input along with the
  // disabled owner.
  t.style &= ~WS_CHILD;
  t.style |= WS_POPUP;
  WindowHandle dlg = CreateFromTemplate(hInstance, &t, H(owner), lpDialogFunc, dwInitParam, true);
  if (dlg == nullptr) return -1;
  WindowHandle hOwner = H(owner);
  bool disabled = false;
  // Only an owner disabled here is enabled again later; one that an outer dialog had already
  // disabled stays so.
  if (owner && IsWindowEnabled(hOwner)) {
    EnableWindow(hOwner, false);
    disabled = true;
  }
  Window* w = FindWindow(dlg);
  WindowRef ref(w);
  // If the procedure called EndDialog during WM_INITDIALOG, this is skipped and the loop does not
  // run.
  if (w && w->dialog && !w->dialog->ended) ShowWindow(dlg, SW_SHOW);
  // Any message may destroy the window, so ref is asked before w is touched.
  while (ref.alive() && w->dialog && !w->dialog->ended) {
    MSG m;
    if (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == WM_QUIT) {
        // PeekMessage has removed the quit message; posting it again lets the outer loop see it
        // too.
        PostQuitMessage(static_cast<int>(m.wParam));
        break;
      }
      // Dialog keys such as Tab, Enter and mnemonics are handled first, and only what is left is
      // dispatched.
      if (!IsDialogMessage(dlg, &m)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
      }
      continue;
    }
    IdleTurn(w);
  }
  // Read before DestroyWindow, as the result is stored with the window.
  intptr_t result = (ref.alive() && w->dialog && w->dialog->ended) ? w->dialog->result : -1;
  // The owner is enabled before the dialog goes, because a disabled window cannot be activated and
  // the activation would pass to some other window.
  if (disabled && IsWindow(hOwner)) EnableWindow(hOwner, true);
  if (ref.alive()) DestroyWindow(dlg);
  return result;
}

intptr_t DialogBoxParam(InstanceHandle hInstance, const char* lpszTemplateName, WindowHandle hWndParent,
                        DialogProc lpDialogFunc, LPARAM dwInitParam) {
  const DialogTemplate* t = Lookup(hInstance, lpszTemplateName);
  if (t == nullptr) return -1;
  return DialogBoxIndirectParam(hInstance, t, hWndParent, lpDialogFunc, dwInitParam);
}

WindowHandle CreateDialogIndirectParam(InstanceHandle hInstance, const DialogTemplate* lpTemplate,
                                       WindowHandle hWndParent, DialogProc lpDialogFunc, LPARAM dwInitParam) {
  return CreateFromTemplate(hInstance, lpTemplate, hWndParent, lpDialogFunc, dwInitParam, false);
}

WindowHandle CreateDialogParam(InstanceHandle hInstance, const char* lpszTemplateName, WindowHandle hWndParent,
                               DialogProc lpDialogFunc, LPARAM dwInitParam) {
  const DialogTemplate* t = Lookup(hInstance, lpszTemplateName);
  if (t == nullptr) return nullptr;
  return CreateFromTemplate(hInstance, t, hWndParent, lpDialogFunc, dwInitParam, false);
}

// Marks the dialog and returns, so the calling procedure runs on to its end. A modeless dialog is
// only hidden, and its creator still has to destroy it.
bool EndDialog(WindowHandle hDlg, intptr_t nResult) {
  Window* w = FindWindow(hDlg);
  if (w == nullptr || !w->dialog) return false;
  w->dialog->ended = true;
  w->dialog->result = nResult;
  if (!w->dialog->modal) ShowWindow(hDlg, SW_HIDE);
  return true;
}

}  // namespace plat
