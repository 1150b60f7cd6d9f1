/*
 * Builds a check box inside a kit control window and turns a click, or the message WM_USER + 5,
 * into a toggled tag write followed by an update of the dialog's controls. Other messages go on to
 * the common procedure.
 */
#include "dialogs/checkbox.h"

#include <new>

#include "core/sdkdrvr.h"
#include "core/sdkloc.h"
#include "dialogs/tagctl.h"
#include "platform/ui/window.h"

using namespace plat;

SDKCheckBoxC::SDKCheckBoxC() : SDKTagButtonC(CheckBox) {}

// A refused write is not caught here: the window procedure shows it, and the box, which never
// toggles itself, keeps showing the tag's state.
void SDKCheckBoxC::OnClick() {
  if (m_pTag == nullptr || !CanWrite()) return;
  SDKLocScopeC scope(m_pDriver);
  if (WriteToggled()) m_pDriver->UpdateControls(false);
}

LRESULT QOXAPI SDKCheckBoxWndProc(WindowHandle hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  return sdkctl::Guarded(hWnd, [&]() -> LRESULT {
    auto* c = static_cast<SDKCheckBoxC*>(SDKCustCtrlC::FromWindow(hWnd));
    switch (uMsg) {
      case WM_CREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        // The button type is a number, not a set of flags: a leftover BS_AUTOCHECKBOX (3) combined
        // with BS_CHECKBOX (2) stays 3, and the box would toggle itself.
        uint32_t style = static_cast<uint32_t>(cs->style) & ~BS_TYPEMASK;
        return SDKCreateTagButton(hWnd, wParam, lParam, new (std::nothrow) SDKCheckBoxC,
                                  style | WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_CHECKBOX);
      }
      case WM_COMMAND:
        if (c == nullptr || c->m_pTag == nullptr) return -1;
        if (HIWORD(wParam) == BN_CLICKED) c->OnClick();
        break;
      case WM_USER + 5:
        if (c == nullptr || c->m_pTag == nullptr) return -1;
        c->OnClick();
        return 1;
      default:
        break;
    }
    return SDKCustCtrlWndProc(hWnd, uMsg, wParam, lParam);
  });
}
