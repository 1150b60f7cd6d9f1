#include "dialogs/radio.h"

#include <new>

#include "core/sdkdrvr.h"
#include "core/sdkloc.h"
#include "dialogs/tagctl.h"
#include "platform/ui/window.h"
#include "tags/sdktags.h"

using namespace plat;

SDKRadioC::SDKRadioC() : SDKTagButtonC(Radio) {}

void SDKRadioC::OnClick() {
  if (m_pTag == nullptr || !CanWrite()) return;
  SDKLocScopeC scope(m_pDriver);
  SetFocus(m_hChild);
  try {
    m_pTag->SetValueText(BoundValue().c_str(), static_cast<int32_t>(m_dwMask));
  } catch (const SDKErrorC& e) {
    sdkctl::ShowWriteError(m_pDriver, e.Error());
  }
  m_pDriver->UpdateControls(false);  // shows the tag's real value again after a refusal
}

LRESULT QOXAPI SDKRadioWndProc(WindowHandle hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  return sdkctl::Guarded(hWnd, [&]() -> LRESULT {
    auto* c = static_cast<SDKRadioC*>(SDKCustCtrlC::FromWindow(hWnd));
    switch (uMsg) {
      case WM_CREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        uint32_t style = static_cast<uint32_t>(cs->style);
        constexpr uint32_t kKept = WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_LEFTTEXT | BS_CENTER | BS_VCENTER |
                                   BS_PUSHLIKE | BS_MULTILINE | BS_FLAT;
        return SDKCreateTagButton(hWnd, wParam, lParam, new (std::nothrow) SDKRadioC,
                                  (style & kKept) | WS_CHILD | BS_AUTORADIOBUTTON);
      }
      case WM_COMMAND:
        if (c == nullptr || c->m_pTag == nullptr) return -1;
        if (HIWORD(wParam) == BN_CLICKED) c->OnClick();
        return 0;
      default:
        break;
    }
    return SDKCustCtrlWndProc(hWnd, uMsg, wParam, lParam);
  });
}
