// What the two host controls share: one class procedure and one key procedure (each host class
// with its own set of modifier flags), and the registration of their classes.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/uitypes.h"

// The modifier keys as key messages last reported them (not the keyboard's state).
struct SDKKeyFlagsC {
  bool bShift = false;
  bool bControl = false;
  bool bAlt = false;
};

plat::LRESULT SDKHostWndProc(bool bUpdate, plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam,
                             plat::LPARAM lParam);
plat::LRESULT SDKHostKeyProc(SDKKeyFlagsC& flags, plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam,
                             plat::LPARAM lParam);
class SDKWndRegistrarC;

// The two registrars ("SDKPreview", "SDKUpdate") as rows of the kit's class set make them.
std::unique_ptr<SDKWndRegistrarC> SDKMakePreviewClasses();
std::unique_ptr<SDKWndRegistrarC> SDKMakeUpdateClasses();

// Registers a class of the preview (false when it was registered already) with a background
// brush: a stock brush (kSDKStockBrush | index) or a system colour's brush (its index plus 1).
bool SDKRegisterPreviewClass(const char* lpszName, plat::WindowProc pfnProc, uintptr_t brush);
constexpr uintptr_t kSDKStockBrush = 0x10000;
constexpr uintptr_t kSDKLightGreyBrush = kSDKStockBrush | 1;  // LTGRAY_BRUSH
constexpr uintptr_t kSDKImageBrush = 12;                       // system colour 11 plus 1
