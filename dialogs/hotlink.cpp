/*
 * Shows a tag's text as an underlined, coloured static and opens the address of the binding on a
 * left press. During WM_CREATE the common procedure binds the tag, with ParseWindowText splitting
 * off the address. For cursor, font and colour messages the common procedure runs first and the
 * link's own setting is laid over its result. The cursor and font are made on first need, kept in
 * the object and freed by its destructor. The address is checked at each press, not when it is
 * parsed.
 */
#include "dialogs/hotlink.h"

#include <strings.h>

#include <new>

#include "core/sdkdrvr.h"
#include "core/sdkerror.h"
#include "core/sdkprint.h"
#include "platform/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/gdi.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "resources/cursors.h"
#include "tags/sdktags.h"

using namespace plat;

namespace {

constexpr size_t kAddressBytes = 1024;
constexpr size_t kTextChars = 1024;
constexpr COLORREF kLinkColour = 0x800000;  // RGB(0, 0, 128)

// Null while the window has no object yet or holds a control of another kind, so callers test the
// result.
SDKHotLinkC* Link(WindowHandle hWnd) { return dynamic_cast<SDKHotLinkC*>(SDKCustCtrlC::FromWindow(hWnd)); }

LRESULT OnCreate(WindowHandle hWnd, WPARAM wParam, LPARAM lParam) {
  const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
  auto* c = new (std::nothrow) SDKHotLinkC;
  if (c == nullptr) return -1;
  RECT rc{};
  GetClientRect(hWnd, &rc);
  const uint32_t style = static_cast<uint32_t>(cs->style) | WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  c->m_hChild = CreateWindowEx(0, "STATIC", "", style, 0, 0, rc.right, rc.bottom, hWnd, GetDlgCtrlID(hWnd),
                               cs->hInstance, nullptr);
  // Stored before the common procedure runs, because that procedure and FromWindow reach the
  // object only through the user data.
  SetWindowLongPtr(hWnd, GWLP_USERDATA, reinterpret_cast<intptr_t>(c));
  if (SDKCustCtrlWndProc(hWnd, WM_CREATE, wParam, lParam) < 0) return -1;
  if (c->m_pTag != nullptr) {
    const std::string text = c->m_pTag->GetValueText(0, c->m_dwMask);
    SetWindowText(c->m_hChild, text.c_str());
    // From here on the control window's text is the value and no longer the binding; the address
    // lives on in m_address.
    SetWindowText(hWnd, text.c_str());
    if (!c->m_pTag->IsVisible()) {
      EnableWindow(c->m_hChild, false);
      EnableWindow(hWnd, false);
      ShowWindow(c->m_hChild, SW_HIDE);
      ShowWindow(hWnd, SW_HIDE);
    }
  }
  return 0;
}

LRESULT OnSetCursor(WindowHandle hWnd, WPARAM wParam, LPARAM lParam) {
  const LRESULT r = SDKCustCtrlWndProc(hWnd, WM_SETCURSOR, wParam, lParam);
  SDKHotLinkC* c = Link(hWnd);
  if (c == nullptr) return r;
  // Made once and reused, as WM_SETCURSOR comes with every mouse movement over the window.
  if (c->m_hCursor == nullptr)
    c->m_hCursor = CreateCursor(ModuleInstance(), qoxres::kHandHotX, qoxres::kHandHotY, qoxres::kHandSize,
                                qoxres::kHandSize, qoxres::kHandAnd.data(), qoxres::kHandXor.data());
  SetCursor(c->m_hCursor);
  return r;
}

LRESULT OnSetFont(WindowHandle hWnd, WPARAM wParam, LPARAM lParam) {
  const LRESULT r = SDKCustCtrlWndProc(hWnd, WM_SETFONT, wParam, lParam);
  SDKHotLinkC* c = Link(hWnd);
  if (c == nullptr) return r;
  // The link font is a copy of the child's font with only the underline added, so it is read after
  // the common procedure has handled the message. It is built once and put back on the child at
  // each later WM_SETFONT. If the child reports no font, none is made and the child keeps what it
  // has.
  if (c->m_hLinkFont == nullptr) {
    auto font = reinterpret_cast<FontHandle>(SendMessage(c->m_hChild, WM_GETFONT, 0, 0));
    LOGFONT lf{};
    if (font != nullptr && GetObject(font, sizeof lf, &lf) == sizeof lf) {
      lf.lfUnderline = 1;
      c->m_hLinkFont = CreateFontIndirect(&lf);
    }
  }
  if (c->m_hLinkFont != nullptr) SendMessage(c->m_hChild, WM_SETFONT, reinterpret_cast<WPARAM>(c->m_hLinkFont), 0);
  return r;
}

}  // namespace

bool SDKHotLinkAddressOk(std::string_view address) {
  // The bound is exclusive: 1023 bytes pass, 1024 do not.
  if (address.size() >= kAddressBytes) return false;
  size_t scheme = 0;
  // The size is tested first because a string_view need not end in a null, and the comparison must
  // stay inside it. Being strictly greater, it also demands at least one character after the
  // scheme.
  if (address.size() > 7 && strncasecmp(address.data(), "http://", 7) == 0)
    scheme = 7;
  else if (address.size() > 8 && strncasecmp(address.data(), "https://", 8) == 0)
    scheme = 8;
  if (scheme == 0) return false;
  for (char ch : address)
    if (ch <= ' ' || ch > '~') return false;  // blanks, controls, DEL and anything past ASCII
  return true;
}

void SDKHotLinkOpen(const std::string& address) {
  // The check sits in front of ShellExecute so that every caller passes through it. A binding
  // without a comma leaves an empty address, which is refused here, and the press is only logged.
  if (!SDKHotLinkAddressOk(address)) {
    SDKDebugPrint(SDK_DBG_ZENA_MSG, "HotLink: refused \"%s\"", address.c_str());
    return;
  }
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "HotLink: open \"%s\"", address.c_str());
  ShellExecute(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

SDKHotLinkC::~SDKHotLinkC() {
  if (m_hCursor != nullptr) DestroyCursor(m_hCursor);
  if (m_hLinkFont != nullptr) DeleteObject(m_hLinkFont);
}

void SDKHotLinkC::ParseWindowText(std::string text) {
  m_address.clear();
  // Only the first comma separates: "Tag,X,Y" gives the tag "Tag" and the address "X,Y", so commas
  // within an address survive. This override reads no mask, and a "|" stays part of the tag name.
  const size_t comma = text.find(',');
  if (comma != std::string::npos) {
    m_address = text.substr(comma + 1);
    text.resize(comma);
  }
  m_tagName = text;
}

void SDKHotLinkC::ShowText() {
  // Needs a bound tag; Update has tested that before calling.
  const std::string text = m_pTag->GetValueText(0, m_dwMask);
  SetWindowText(m_hChild, text.c_str());
  SetWindowText(m_hWnd, text.c_str());
}

void SDKHotLinkC::Update() {
  if (m_pTag == nullptr) return;
  try {
    if (m_pTag->IsVisible()) {
      // IsWindowVisible also looks at the parents, so the child reports hidden when only the
      // control window is, and one test covers both.
      if (!IsWindowVisible(m_hChild)) {
        ShowWindow(m_hChild, SW_SHOW);
        ShowWindow(m_hWnd, SW_SHOW);
      }
      // Taken before the EnableWindow calls below, which would wipe out the difference. A
      // differing state sets the text again even when it is equal.
      const bool forced = IsWindowEnabled(m_hChild) != m_pTag->IsEnabled();
      std::string shown = GetWindowTextString(m_hChild);
      if (shown.size() > kTextChars) shown.resize(kTextChars);
      if (forced || shown != m_pTag->GetValueText(0, m_dwMask)) ShowText();
      const bool enabled = TagEditable();
      EnableWindow(m_hChild, enabled);
      EnableWindow(m_hWnd, enabled);
      ShowDependents(true);
    } else {
      if (IsWindowVisible(m_hChild)) {
        EnableWindow(m_hChild, false);
        EnableWindow(m_hWnd, false);
        ShowWindow(m_hChild, SW_HIDE);
        ShowWindow(m_hWnd, SW_HIDE);
      }
      // Runs even if the link was hidden already, so the dependents follow the tag on each Update.
      ShowDependents(false);
    }
  } catch (const SDKErrorC& e) {
    SDKErrorBox(m_pDriver, e.Error());
  }
}

LRESULT QOXAPI SDKHotLinkWndProc(WindowHandle hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  try {
    switch (uMsg) {
      case WM_CREATE:
        return OnCreate(hWnd, wParam, lParam);
      case WM_SETCURSOR:
        return OnSetCursor(hWnd, wParam, lParam);
      case WM_SETFONT:
        return OnSetFont(hWnd, wParam, lParam);
      case WM_CTLCOLOREDIT:
      case WM_CTLCOLORSTATIC: {
        const LRESULT r = SDKCustCtrlWndProc(hWnd, uMsg, wParam, lParam);
        // Set after the common procedure so that this colour is the last one in the device
        // context; its result, the background brush, is passed on unchanged.
        SetTextColor(reinterpret_cast<DCHandle>(wParam), kLinkColour);
        return r;
      }
      case WM_LBUTTONDOWN:
        // A static without SS_NOTIFY lets the mouse through to its parent, which is how a press on
        // the text reaches this window.
        if (SDKHotLinkC* c = Link(hWnd)) SDKHotLinkOpen(c->Address());
        return SDKCustCtrlWndProc(hWnd, uMsg, wParam, lParam);
      default:
        return SDKCustCtrlWndProc(hWnd, uMsg, wParam, lParam);
    }
  } catch (const SDKErrorC& e) {
    // A failure early in WM_CREATE can come before the object is stored, and the driver is then
    // null.
    SDKControlFailure(SDKCustCtrlC::FromWindow(hWnd) ? SDKCustCtrlC::FromWindow(hWnd)->m_pDriver : nullptr, e.Error());
    return 0;
  }
}
