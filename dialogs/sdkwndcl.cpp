#include "dialogs/sdkwndcl.h"

#include "dialogs/animate.h"
#include "dialogs/hotlink.h"
#include "dialogs/icon.h"
#include "dialogs/pushdlg.h"
#include "dialogs/pushfunc.h"
#include "dialogs/pushprev.h"
#include "dialogs/static.h"
#include "platform/resources.h"
#include "platform/ui/window.h"

namespace {

// The kit's classes in the order the set makes them: "SDKCheckBox", "SDKComboBox", "SDKEdit",
// "SDKHScroll", "SDKPreview", "SDKUpdate", "SDKPushButton", "SDKPushDlg", "SDKPushFunc",
// "SDKRadio", "SDKStatic", "SDKVScroll", "SDKTimer", "SDKPreviewButton", "SDKIcon",
// "SDKCertified", "SDKAnimate", "SDKHSlider", "SDKListBox", "SDKHotLink". A control unit adds
// its row at its place.
constexpr SDKWndClassRowC kClasses[] = {
    {"SDKPushDlg", SDKPushDlgWndProc},
    {"SDKPushFunc", SDKPushFuncWndProc},
    {"SDKStatic", SDKStaticWndProc},
    {"SDKPreviewButton", SDKPreviewButtonWndProc},
    {"SDKIcon", SDKIconWndProc},
    {"SDKCertified", SDKCertifiedWndProc},
    {"SDKAnimate", SDKAnimateWndProc},
    {"SDKHotLink", SDKHotLinkWndProc},
};

constexpr uintptr_t kWindowColourBrush = 5;  // the window colour's index plus 1

}  // namespace

SDKWndClassC::SDKWndClassC(const char* lpszName, plat::WindowProc pfnProc) : m_lpszName(lpszName) {
  plat::WNDCLASS wc{};
  wc.lpfnWndProc = pfnProc;
  wc.hInstance = plat::ModuleInstance();
  wc.hbrBackground = plat::HandleFrom<plat::BrushHandle>(kWindowColourBrush);
  wc.lpszClassName = lpszName;
  m_bRegistered = plat::RegisterClass(&wc) != 0;
}

SDKWndClassC::~SDKWndClassC() {
  if (m_bRegistered) plat::UnregisterClass(m_lpszName, plat::ModuleInstance());
}

SDKWndClassesC::SDKWndClassesC() {
  for (const SDKWndClassRowC& row : kClasses) m_classes.push_back(std::make_unique<SDKWndClassC>(row.lpszName, row.pfnProc));
}

SDKWndClassesC::~SDKWndClassesC() {
  while (!m_classes.empty()) m_classes.pop_back();
}
