#include "dialogs/sdktips.h"

#include <strings.h>

#include "platform/resources.h"
#include "platform/thread.h"
#include "platform/ui/controls.h"
#include "platform/ui/window.h"

using namespace plat;

namespace {

SDKToolTipsC g_tips;
bool g_bCommonControlsTried = false;

}  // namespace

SDKToolTipLevelC::~SDKToolTipLevelC() {
  if (m_hToolTip != nullptr && IsWindow(m_hToolTip)) DestroyWindow(m_hToolTip);
}

SDKToolTipsC::~SDKToolTipsC() {
  while (m_lCount > 0) PopLevel();
}

bool SDKToolTipsC::LoadCommonControls() {
  if (m_bLoaded) return true;
  const INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), ICC_TAB_CLASSES};
  m_bLoaded = InitCommonControlsEx(&icc);
  return m_bLoaded;
}

int32_t SDKToolTipsC::PushLevel() {
  if (m_lCount >= kMaxLevels) return 0;
  m_levels[m_lCount] = std::make_unique<SDKToolTipLevelC>();
  return ++m_lCount;
}

int32_t SDKToolTipsC::PopLevel() {
  if (m_lCount == 0) return 0;
  const int32_t before = m_lCount--;
  m_levels[m_lCount].reset();
  if (m_lCount == 0 && m_hHook != nullptr) {
    UnhookWindowsHookEx(m_hHook);
    m_hHook = nullptr;
  }
  return before;
}

bool SDKToolTipsC::CreateToolTips(WindowHandle hDialog, SDKDriverBaseC* pDriver, bool bActive) {
  if (m_lCount == 0 || !m_bLoaded) return false;
  SDKToolTipLevelC& level = *m_levels[m_lCount - 1];
  level.m_bActive = bActive;
  level.m_hDialog = hDialog;
  level.m_hToolTip = CreateWindowEx(0, "tooltips_class32", "", TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, hDialog, 0, ModuleInstance(), nullptr);
  if (level.m_hToolTip == nullptr) return false;
  EnumWindowsProc callback = m_pfnToolCallback != nullptr ? m_pfnToolCallback : AddToolCallback;
  if (!EnumChildWindows(hDialog, callback, reinterpret_cast<LPARAM>(pDriver))) return false;
  if (m_lCount > 1) return true;
  m_hHook = SetWindowsHookEx(WH_GETMESSAGE, ToolTipHookProc, ModuleInstance(), CurrentThreadId());
  return m_hHook != nullptr;
}

bool SDKToolTipsC::Activate(bool bActive, WindowHandle hDialog) {
  for (int32_t i = 0; i < m_lCount; ++i) {
    SDKToolTipLevelC& level = *m_levels[i];
    if (hDialog != nullptr && level.m_hDialog != hDialog) continue;
    SendMessage(level.m_hToolTip, TTM_ACTIVATE, bActive ? 1 : 0, 0);
    level.m_bActive = bActive;
    if (hDialog != nullptr) break;
  }
  return true;
}

EnumWindowsProc SDKToolTipsC::SetToolCallback(EnumWindowsProc pfnCallback) {
  EnumWindowsProc old = m_pfnToolCallback != nullptr ? m_pfnToolCallback : AddToolCallback;
  m_pfnToolCallback = pfnCallback;
  return old;
}

SDKToolTipsC& SDKToolTips() { return g_tips; }

int32_t QOXAPI AddToolCallback(WindowHandle hWnd, LPARAM) {
  char name[65] = {};
  GetClassName(hWnd, name, sizeof name);
  if (strcasecmp(name, "STATIC") == 0) return 1;
  TOOLINFO ti{};
  ti.cbSize = sizeof ti;
  ti.uFlags = TTF_IDISHWND;
  ti.hwnd = g_tips.CurrentDialog();
  ti.uId = reinterpret_cast<uintptr_t>(hWnd);
  ti.lpszText = LPSTR_TEXTCALLBACK;
  SendMessage(g_tips.CurrentToolTip(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
  return 1;
}

LRESULT QOXAPI ToolTipHookProc(int iCode, WPARAM wParam, LPARAM lParam) {
  const auto* m = reinterpret_cast<const MSG*>(lParam);
  if (iCode >= 0 && m != nullptr && g_tips.CurrentToolTip() != nullptr && g_tips.CurrentActive() &&
      IsChild(g_tips.CurrentDialog(), m->hwnd)) {
    switch (m->message) {
      case WM_MOUSEMOVE:
      case WM_LBUTTONDOWN:
      case WM_LBUTTONUP:
      case WM_RBUTTONDOWN:
      case WM_RBUTTONUP: {
        MSG copy = *m;
        SendMessage(g_tips.CurrentToolTip(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&copy));
        break;
      }
      default: break;
    }
  }
  return CallNextHookEx(g_tips.Hook(), iCode, wParam, lParam);
}

bool SDKToolTipsAvailable() { return g_tips.IsAvailable(); }
bool SDKPushToolTipLevel() { return g_tips.PushLevel() != 0; }
void SDKPopToolTipLevel() { g_tips.PopLevel(); }
bool SDKCreateDialogToolTips(WindowHandle hDialog, SDKDriverBaseC* pDriver) {
  return g_tips.CreateToolTips(hDialog, pDriver, true);
}

void SDKLoadCommonControlsOnce() {
  if (g_bCommonControlsTried) return;
  g_bCommonControlsTried = true;
  g_tips.LoadCommonControls();
}
