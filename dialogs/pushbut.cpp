/*
 * Writes a push button's bound value into its tag when the button is clicked. The window procedure
 * creates the button through the shared tag button code and passes clicks to OnClick, which ends
 * by updating the driver's controls.
 */
#include "dialogs/pushbut.h"

#include <new>

#include "core/sdkdrvr.h"
#include "core/sdkloc.h"
#include "dialogs/tagctl.h"
#include "platform/ui/window.h"

using namespace plat;

SDKPushButtonC::SDKPushButtonC() : SDKTagButtonC(PushButton) {}

void SDKPushButtonC::OnClick() {
  if (m_pTag == nullptr || !CanWrite()) return;
  SDKLocScopeC scope(m_pDriver);
  SetFocus(m_hChild);
  try {
    WriteToggled();  // a push button has no check state: the bound value
  } catch (const SDKErrorC& e) {
    sdkctl::ShowWriteError(m_pDriver, e.Error());
  }
  // The update follows a refused write too, so the dialog shows what the tag really holds.
  m_pDriver->UpdateControls(false);
}

LRESULT QOXAPI SDKPushButtonWndProc(WindowHandle hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  return sdkctl::Guarded(hWnd, [&]() -> LRESULT {
    auto* c = static_cast<SDKPushButtonC*>(SDKCustCtrlC::FromWindow(hWnd));
    switch (uMsg) {
      case WM_CREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        // Only these three styles are taken from the dialog's control; the kind of button is fixed
        // here.
        uint32_t style = static_cast<uint32_t>(cs->style) & (WS_VISIBLE | WS_GROUP | WS_TABSTOP);
        return SDKCreateTagButton(hWnd, wParam, lParam, new (std::nothrow) SDKPushButtonC,
                                  style | WS_CHILD | BS_PUSHBUTTON);
      }
      case WM_COMMAND:
        if (c == nullptr || c->m_pTag == nullptr) return -1;
        if (HIWORD(wParam) == BN_CLICKED) c->OnClick();
        // Clicks also go on to the common handling below.
        break;
      default:
        break;
    }
    return SDKCustCtrlWndProc(hWnd, uMsg, wParam, lParam);
  });
}
