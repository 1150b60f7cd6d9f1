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

// Registers a class of the preview (false when it was registered already).
bool SDKRegisterPreviewClass(const char* lpszName, plat::WindowProc pfnProc, uintptr_t brush);
constexpr uintptr_t kSDKLightGreyBrush = 1;  // the stock light-grey brush
constexpr uintptr_t kSDKImageBrush = 12;      // system colour 11 plus 1
