#include "dialogs/timer.h"

#include <new>

#include "core/sdkdrvr.h"
#include "core/sdkerror.h"
#include "dialogs/sdkwndcl.h"
#include "platform/resources.h"
#include "platform/thread.h"
#include "platform/ui/gdi.h"
#include "platform/ui/window.h"
#include "tags/sdktags.h"

using namespace plat;

namespace {

constexpr uintptr_t kTimerId = 1;
constexpr uint32_t kSlowInterval = 10000;  // while the driver is busy

// Shared by every timer control of the module.
bool g_bSlowMode = false;
bool g_bErrorShown = false;
bool g_bBusy = false;

SDKTimerC* Timer(WindowHandle hWnd) { return dynamic_cast<SDKTimerC*>(SDKCustCtrlC::FromWindow(hWnd)); }

uint32_t Interval(int32_t lInterval) { return lInterval > 0 ? static_cast<uint32_t>(lInterval) : 0; }

// The poll runs as the scan context: the driver's scan-thread id is this thread's until the scope
// ends, however it ends.
class ScanThreadScopeC {
 public:
  explicit ScanThreadScopeC(SDKDriverBaseC& d) : m_d(d), m_dwSaved(d.m_dwScanThreadId.exchange(CurrentThreadId())) {}
  ~ScanThreadScopeC() { m_d.m_dwScanThreadId = m_dwSaved; }
  ScanThreadScopeC(const ScanThreadScopeC&) = delete;
  ScanThreadScopeC& operator=(const ScanThreadScopeC&) = delete;

 private:
  SDKDriverBaseC& m_d;
  uint32_t m_dwSaved;
};

bool DriverBusy(const SDKTimerC& c) {
  if (c.ScanActive()) return true;
  SDKTagBaseC* tag = c.m_pDriver->m_pTag5632;  // null unless the model has that tag
  return tag != nullptr && tag->GetLong(0) != 0;
}

LRESULT OnCreate(WindowHandle hWnd, WPARAM wParam, LPARAM lParam) {
  auto* c = new (std::nothrow) SDKTimerC;
  if (c == nullptr) return -1;
  SetWindowLongPtr(hWnd, GWLP_USERDATA, reinterpret_cast<intptr_t>(c));
  const LRESULT r = SDKCustCtrlWndProc(hWnd, WM_CREATE, wParam, lParam);
  if (r < 0) return -1;
  if (Timer(hWnd) == c) SetTimer(hWnd, kTimerId, Interval(c->m_lInterval), nullptr);
  return r;
}

}  // namespace

void SDKTimerC::ParseWindowText(std::string text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const int32_t value = SDKParseDecimal(std::string_view(text).substr(i));
  m_lInterval = negative ? -value : value;
  m_tagName.clear();
}

void SDKTimerC::OnTick() {
  if (g_bBusy || m_pDriver == nullptr) return;
  if (DriverBusy(*this)) {
    if (!g_bSlowMode) {
      SetTimer(m_hWnd, kTimerId, kSlowInterval, nullptr);
      g_bSlowMode = true;
    }
    return;
  }
  if (g_bSlowMode) {
    SetTimer(m_hWnd, kTimerId, Interval(m_lInterval), nullptr);
    g_bSlowMode = false;
    return;
  }
  if (g_bErrorShown) return;
  // What the rest needs, kept here: a loop inside the poll may end the dialog and this control.
  SDKDriverBaseC* d = m_pDriver;
  const WindowHandle hWnd = m_hWnd;
  const uint32_t interval = Interval(m_lInterval);
  g_bBusy = true;
  KillTimer(hWnd, kTimerId);
  int32_t error = 0;
  try {
    {
      ScanThreadScopeC scope(*d);
      d->PollDeviceStatus();
    }
    d->UpdateControls(true);
  } catch (const SDKErrorC& e) {
    error = e.Error();
  } catch (const std::bad_alloc&) {
    error = QOX_ERR_MEMORY;
  }
  // A failing refresh recovers as a failing poll does: the timers keep running.
  g_bBusy = false;
  if (IsWindow(hWnd)) SetTimer(hWnd, kTimerId, interval, nullptr);
  if (error == 0) return;
  g_bErrorShown = true;
  SDKErrorBox(d, error);
  g_bErrorShown = false;
}

LRESULT QOXAPI SDKTimerWndProc(WindowHandle hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  switch (uMsg) {
    case WM_CREATE: return OnCreate(hWnd, wParam, lParam);
    case WM_DESTROY: KillTimer(hWnd, kTimerId); break;
    case WM_TIMER:
      if (wParam == kTimerId)
        if (SDKTimerC* c = Timer(hWnd)) c->OnTick();
      return 0;
    default: break;
  }
  return SDKCustCtrlWndProc(hWnd, uMsg, wParam, lParam);
}

std::unique_ptr<SDKWndRegistrarC> SDKMakeTimerClass() {
  return std::make_unique<SDKWndClassC>("SDKTimer", SDKTimerWndProc,
                                        reinterpret_cast<BrushHandle>(GetStockObject(WHITE_BRUSH)));
}
