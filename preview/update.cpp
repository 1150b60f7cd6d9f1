// The update host control ("SDKUpdate"): the preview host over the zoomable image window, with
// its own classes and its own set of modifier keys.
#include <memory>

#include "platform/resources.h"
#include "platform/ui/window.h"
#include "preview/prevhost.h"
#include "preview/preview.h"
#include "preview/ruler.h"
#include "preview/updateimg.h"

SDKUpdateC::SDKUpdateC() = default;
SDKUpdateC::~SDKUpdateC() = default;

std::unique_ptr<SDKPrevImgC> SDKUpdateC::MakeImage() { return std::make_unique<SDKUpdateImgC>(); }

SDKUpdateWndClassC::SDKUpdateWndClassC() {
  m_bRegistered[0] = SDKRegisterPreviewClass("SDKUpdate", SDKUpdateWndProc, kSDKLightGreyBrush);
  m_bRegistered[1] = SDKRegisterPreviewClass("SDKRuler", SDKRulerWndProc, kSDKLightGreyBrush);
  m_bRegistered[2] = SDKRegisterPreviewClass("SDKUpdateImg", SDKUpdateImgWndProc, kSDKImageBrush);
}

SDKUpdateWndClassC::~SDKUpdateWndClassC() {
  if (m_bRegistered[1]) plat::UnregisterClass("SDKRuler", plat::ModuleInstance());
  if (m_bRegistered[2]) plat::UnregisterClass("SDKUpdateImg", plat::ModuleInstance());
  if (m_bRegistered[0]) plat::UnregisterClass("SDKUpdate", plat::ModuleInstance());
}

std::unique_ptr<SDKWndRegistrarC> SDKMakeUpdateClasses() { return std::make_unique<SDKUpdateWndClassC>(); }
