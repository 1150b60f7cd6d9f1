/*
 * Creates an outer control window with an animation child inside it and hands the child its frames
 * once the common creation is through. Messages other than WM_CREATE go on to SDKCustCtrlWndProc,
 * which handles focus, fonts, sizing and deletion. Both window procedures run inside Guarded,
 * which turns a thrown SDKErrorC into an error box.
 */
#include "dialogs/animate.h"

#include <new>

#include "core/sdkerror.h"
#include "dialogs/qoxanima.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"
#include "resources/frames.h"
#include "tags/sdktags.h"

using namespace plat;

namespace {

// A mask on the outer window's style, so a control created hidden also gets a hidden child.
constexpr uint32_t kChildStyles = WS_CHILD | WS_VISIBLE | WS_GROUP;

// Makes the control and its animation child, runs the common creation, then gives the child
// its frames.
template <class Control, class Frames>
LRESULT Create(WindowHandle hWnd, WPARAM wParam, LPARAM lParam, Frames frames) {
  const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
  auto* c = new (std::nothrow) Control;
  if (c == nullptr) return -1;
  c->m_hChild = CreateWindowEx(0, kQoxAnimateClass, "", static_cast<uint32_t>(cs->style) & kChildStyles, 0, 0, cs->cx,
                               cs->cy, hWnd, GetDlgCtrlID(hWnd), cs->hInstance, nullptr);
  // The pointer has to be stored before the common creation, which finds the control through
  // GWLP_USERDATA and would otherwise link nothing.
  SetWindowLongPtr(hWnd, GWLP_USERDATA, reinterpret_cast<intptr_t>(c));
  const LRESULT r = SDKCustCtrlWndProc(hWnd, WM_CREATE, wParam, lParam);
  // WM_DESTROY clears the pointer and deletes the control, so c is used here only while the window
  // still names it.
  if (SDKCustCtrlC::FromWindow(hWnd) == c) {
    frames(*c);
    c->Update();
  }
  return r;
}

template <class Proc>
LRESULT Guarded(WindowHandle hWnd, Proc proc) {
  try {
    return proc();
  } catch (const SDKErrorC& e) {
    // Looked up again at this point because the failed message may have deleted the control.
    SDKCustCtrlC* c = SDKCustCtrlC::FromWindow(hWnd);
    SDKErrorBox(c ? c->m_pDriver : nullptr, e.Error());
    return 0;
  }
}

}  // namespace

void SDKAnimateC::Update() {
  if (m_pTag == nullptr) return;
  try {
    ShowWindow(m_hChild, m_pTag->IsVisible() ? SW_SHOW : SW_HIDE);
  } catch (const SDKErrorC& e) {
    SDKErrorBox(m_pDriver, e.Error());
  }
}

LRESULT QOXAPI SDKCertifiedWndProc(WindowHandle hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  return Guarded(hWnd, [&]() -> LRESULT {
    if (uMsg != WM_CREATE) return SDKCustCtrlWndProc(hWnd, uMsg, wParam, lParam);
    return Create<SDKCertifiedC>(hWnd, wParam, lParam, [](SDKCertifiedC& c) {
      // The array is a member, so the address sent below outlives this call; kFrameCount must not
      // exceed its four places.
      for (int i = 0; i < qoxres::kFrameCount; ++i) c.m_pFrames[i] = qoxres::kFrames[i].bytes.data();
      SendMessage(c.m_hChild, QOX_ANIM_SETFRAMES, qoxres::kFrameCount, reinterpret_cast<LPARAM>(c.m_pFrames));
    });
  });
}

LRESULT QOXAPI SDKAnimateWndProc(WindowHandle hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  return Guarded(hWnd, [&]() -> LRESULT {
    if (uMsg != WM_CREATE) return SDKCustCtrlWndProc(hWnd, uMsg, wParam, lParam);
    return Create<SDKAnimateC>(hWnd, wParam, lParam, [](SDKAnimateC& c) {
      SendMessage(c.m_hChild, QOX_ANIM_SETFRAMES, static_cast<WPARAM>(c.m_iFrames), reinterpret_cast<LPARAM>(&c.m_pFrame));
    });
  });
}
