#include "dialogs/qoxanima.h"

#include <new>

#include "platform/resources.h"
#include "platform/ui/gdi.h"
#include "platform/ui/uimsg.h"
#include "platform/ui/uistyle.h"
#include "platform/ui/window.h"

using namespace plat;

namespace {

constexpr uintptr_t kTimerId = 1;
constexpr uint32_t kFrameMs = 500;

struct AnimStateC {
  int32_t iCurrent = 0;
  int32_t iCount = 0;
  uintptr_t uTimer = 0;
  const uint8_t* const* ppFrames = nullptr;
};

AnimStateC* State(WindowHandle hWnd) { return reinterpret_cast<AnimStateC*>(GetWindowLongPtr(hWnd, GWLP_USERDATA)); }

// The colour-table entries of a frame by its depth alone.
uint32_t ColourEntries(uint16_t wBits) {
  switch (wBits) {
    case 1: return 2;
    case 2: return 4;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

void Paint(WindowHandle hWnd, AnimStateC* s) {
  PAINTSTRUCT ps{};
  DCHandle dc = BeginPaint(hWnd, &ps);
  if (s != nullptr && s->iCount > 0 && s->ppFrames != nullptr && s->iCurrent < s->iCount &&
      s->ppFrames[s->iCurrent] != nullptr) {
    const auto* info = reinterpret_cast<const BITMAPINFO*>(s->ppFrames[s->iCurrent]);
    const BITMAPINFOHEADER& h = info->bmiHeader;
    const uint8_t* bits = s->ppFrames[s->iCurrent] + h.biSize + ColourEntries(h.biBitCount) * 4;
    RECT rc{};
    GetClientRect(hWnd, &rc);
    const uint32_t lines = static_cast<uint32_t>(h.biHeight < 0 ? -h.biHeight : h.biHeight);
    SetDIBitsToDevice(dc, 0, 0, static_cast<uint32_t>(rc.right), static_cast<uint32_t>(rc.bottom), 0, 0, 0, lines,
                      bits, info, DIB_RGB_COLORS);
  }
  EndPaint(hWnd, &ps);
}

}  // namespace

LRESULT QOXAPI QoxAnimateCtrlWndProc(WindowHandle hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  switch (uMsg) {
    case WM_CREATE: {
      auto* s = new (std::nothrow) AnimStateC;
      if (s == nullptr) return -1;
      SetWindowLongPtr(hWnd, GWLP_USERDATA, reinterpret_cast<intptr_t>(s));
      return DefWindowProc(hWnd, uMsg, wParam, lParam);
    }
    case QOX_ANIM_SETFRAMES: {
      AnimStateC* s = State(hWnd);
      if (s == nullptr) return 0;
      if (s->uTimer != 0) KillTimer(hWnd, s->uTimer);
      s->uTimer = 0;
      s->iCurrent = 0;
      s->iCount = static_cast<int32_t>(wParam);
      s->ppFrames = reinterpret_cast<const uint8_t* const*>(lParam);
      if (s->iCount > 1) s->uTimer = SetTimer(hWnd, kTimerId, kFrameMs, nullptr);
      InvalidateRect(hWnd, nullptr, false);
      return 0;
    }
    case WM_TIMER:
      if (AnimStateC* s = State(hWnd); s != nullptr && s->iCount > 0) {
        if (++s->iCurrent >= s->iCount) s->iCurrent = 0;
        InvalidateRect(hWnd, nullptr, false);
      }
      return DefWindowProc(hWnd, uMsg, wParam, lParam);
    case WM_PAINT:
      Paint(hWnd, State(hWnd));
      return 0;
    case WM_DESTROY:
      if (AnimStateC* s = State(hWnd)) {
        if (s->uTimer != 0) KillTimer(hWnd, s->uTimer);
        SetWindowLongPtr(hWnd, GWLP_USERDATA, 0);
        delete s;
      }
      return DefWindowProc(hWnd, uMsg, wParam, lParam);
    default:
      return DefWindowProc(hWnd, uMsg, wParam, lParam);
  }
}

void SDKRegisterAnimateCtrlClass() {
  WNDCLASS wc{};
  wc.lpfnWndProc = QoxAnimateCtrlWndProc;
  wc.hInstance = ModuleInstance();
  wc.hbrBackground = reinterpret_cast<BrushHandle>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = kQoxAnimateClass;
  RegisterClass(&wc);
}

void SDKUnregisterAnimateCtrlClass() { UnregisterClass(kQoxAnimateClass, ModuleInstance()); }
