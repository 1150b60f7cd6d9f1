// The preview's window classes and the preview frame that a test host opens through the module's
// test hooks: the image window over a page the host paints, driven by an input script.
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "core/sdkdlgscr.h"
#include "core/sdkdlgst.h"
#include "core/sdkdrvr.h"
#include "core/sdkprint.h"
#include "platform/resources.h"
#include "platform/ui/testkit.h"
#include "platform/ui/window.h"
#include "preview/preview.h"
#include "preview/prevhost.h"
#include "preview/previmg.h"

namespace {

constexpr const char* kImageClass = "SDKPrevImg";
constexpr const char* kFrameClass = "SDKPreviewFrame";
constexpr uintptr_t kWorkspaceBrush = plat::COLOR_APPWORKSPACE + 1;
constexpr uint32_t kOffersPreview = 0x8;  // dialog flag: the host shows a preview

plat::LRESULT QOXAPI FrameProc(plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam, plat::LPARAM lParam) {
  return plat::DefWindowProc(hWnd, uMsg, wParam, lParam);
}

// Puts a value back when the scope ends.
template <class V>
class RestoreC {
 public:
  RestoreC(V& v, V value) : m_v(v), m_old(v) { v = value; }
  ~RestoreC() { m_v = m_old; }
  RestoreC(const RestoreC&) = delete;
  RestoreC& operator=(const RestoreC&) = delete;

 private:
  V& m_v;
  V m_old;
};

}  // namespace

int32_t SDKRunPreviewFrame(SDKDriverBaseC* pDriver, const char* lpszClass, const char* lpszWindowText,
                           int32_t lWidth, int32_t lHeight, const char* lpszScript, const char* lpszSnapFolder) {
  if (pDriver == nullptr || lpszClass == nullptr || lWidth <= 0 || lHeight <= 0 || lWidth > 0x7FFF ||
      lHeight > 0x7FFF)
    return QOX_ERR_PARAM;
  const bool image = strcasecmp(lpszClass, kImageClass) == 0;
  if (!image && strcasecmp(lpszClass, "SDKPreview") != 0 && strcasecmp(lpszClass, "SDKUpdate") != 0)
    return QOX_ERR_PARAM;
  std::string script, error;
  if (!SDKPlaceSnapPictures(lpszScript != nullptr ? lpszScript : "", lpszSnapFolder, script, error) ||
      !plat::SetInputScript(script, &error)) {
    SDKDebugPrintGeneral("preview script refused: %s", error.c_str());
    return QOX_ERR_PARAM;
  }
  RestoreC<uint32_t> flags(pDriver->m_dwDialogFlags, pDriver->m_dwDialogFlags | kOffersPreview);
  SDKDriverBaseC* oldCurrent = SDKCurrentDriver();
  SDKSetCurrentDriver(pDriver);  // the host controls bind to it
  SDKPreviewWndClassC previewClasses;
  SDKUpdateWndClassC updateClasses;
  bool frameClass = SDKRegisterPreviewClass(kFrameClass, FrameProc, kWorkspaceBrush);
  int32_t result = 0;
  {
    // Only the image window: over a host control without a window of its own.
    std::unique_ptr<SDKPreviewC> host;
    plat::WindowHandle frame = plat::CreateWindowEx(0, kFrameClass, "", plat::WS_POPUP | plat::WS_VISIBLE, 0, 0,
                                                    lWidth, lHeight, nullptr, 0, plat::ModuleInstance(), nullptr);
    plat::WindowHandle focus = frame;
    if (frame != nullptr && image) {
      host = std::make_unique<SDKPreviewC>(pDriver);
      SDKParsePreviewText(lpszWindowText, &host->m_bRulers, &host->m_bSingleArea);
      host->m_bRulers = 0;  // the frame has no room for rulers
      host->m_hWnd = frame;  // the frame stands in for the host's window: it takes the focus
      host->ReadPageGeometry();
      host->m_pImage = std::make_unique<SDKPrevImgC>();
      host->m_pImage->m_pHost = host.get();
      pDriver->LinkControl(host.get());
      host->m_hImageWnd = plat::CreateWindowEx(0, kImageClass, "", plat::WS_CHILD | plat::WS_VISIBLE, 0, 0, lWidth,
                                               lHeight, frame, 1000, plat::ModuleInstance(), host->m_pImage.get());
    } else if (frame != nullptr) {
      // The host control at the frame's origin with its client size; the frame is its dialog.
      focus = plat::CreateWindowEx(0, lpszClass, lpszWindowText != nullptr ? lpszWindowText : "",
                                   plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_TABSTOP, 0, 0, lWidth, lHeight, frame,
                                   1000, plat::ModuleInstance(), nullptr);
      if (focus == nullptr) plat::DestroyWindow(frame), frame = nullptr;
    }
    if (frame == nullptr) {
      result = QOX_ERR_PARAM;
    } else {
      plat::SetFocus(focus);
      plat::MSG msg{};
      while (plat::IsWindow(frame) && plat::GetMessage(&msg, nullptr, 0, 0) > 0) {
        plat::TranslateMessage(&msg);
        plat::DispatchMessage(&msg);
      }
      if (plat::IsWindow(frame)) plat::DestroyWindow(frame);
    }
  }
  plat::ClearInputScript();
  if (frameClass) plat::UnregisterClass(kFrameClass, plat::ModuleInstance());
  SDKSetCurrentDriver(oldCurrent);
  return result;
}
