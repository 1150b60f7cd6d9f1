#include "dialogs/sdkwndcl.h"

#include "dialogs/animate.h"
#include "dialogs/checkbox.h"
#include "dialogs/combobox.h"
#include "dialogs/edit.h"
#include "dialogs/hotlink.h"
#include "dialogs/hscroll.h"
#include "dialogs/hslider.h"
#include "dialogs/icon.h"
#include "dialogs/listbox.h"
#include "dialogs/pushbut.h"
#include "dialogs/pushdlg.h"
#include "dialogs/pushfunc.h"
#include "dialogs/pushprev.h"
#include "dialogs/radio.h"
#include "dialogs/static.h"
#include "dialogs/timer.h"
#include "dialogs/vscroll.h"
#include "preview/prevhost.h"
#include "platform/resources.h"
#include "platform/ui/window.h"

namespace {

// The kit's classes in the order the set makes them: "SDKCheckBox", "SDKComboBox", "SDKEdit",
// "SDKHScroll", "SDKPreview", "SDKUpdate", "SDKPushButton", "SDKPushDlg", "SDKPushFunc",
// "SDKRadio", "SDKStatic", "SDKVScroll", "SDKTimer", "SDKPreviewButton", "SDKIcon",
// "SDKCertified", "SDKAnimate", "SDKHSlider", "SDKListBox", "SDKHotLink". A control unit adds
// its row at its place.
constexpr SDKWndClassRowC kClasses[] = {
    {"SDKCheckBox", SDKCheckBoxWndProc},
    {"SDKComboBox", SDKComboBoxWndProc},
    {"SDKEdit", SDKEditWndProc},
    {"SDKHScroll", SDKHScrollWndProc},
    {"SDKPreview", nullptr, SDKMakePreviewClasses},
    {"SDKUpdate", nullptr, SDKMakeUpdateClasses},
    {"SDKPushButton", SDKPushButtonWndProc},
    {"SDKPushDlg", SDKPushDlgWndProc},
    {"SDKPushFunc", SDKPushFuncWndProc},
    {"SDKRadio", SDKRadioWndProc},
    {"SDKStatic", SDKStaticWndProc},
    {"SDKVScroll", SDKVScrollWndProc},
    {"SDKTimer", nullptr, SDKMakeTimerClass},
    {"SDKPreviewButton", SDKPreviewButtonWndProc},
    {"SDKIcon", SDKIconWndProc},
    {"SDKCertified", SDKCertifiedWndProc},
    {"SDKAnimate", SDKAnimateWndProc},
    {"SDKHSlider", SDKHSliderWndProc},
    {"SDKListBox", SDKListBoxWndProc},
    {"SDKHotLink", SDKHotLinkWndProc},
};

constexpr uintptr_t kWindowColourBrush = 5;  // the window colour's index plus 1

}  // namespace

SDKWndClassC::SDKWndClassC(const char* lpszName, plat::WindowProc pfnProc, plat::BrushHandle hBackground)
    : m_lpszName(lpszName) {
  plat::WNDCLASS wc{};
  wc.lpfnWndProc = pfnProc;
  wc.hInstance = plat::ModuleInstance();
  wc.hbrBackground = hBackground != nullptr ? hBackground : plat::HandleFrom<plat::BrushHandle>(kWindowColourBrush);
  wc.lpszClassName = lpszName;
  m_bRegistered = plat::RegisterClass(&wc) != 0;
}

SDKWndClassC::~SDKWndClassC() {
  if (m_bRegistered) plat::UnregisterClass(m_lpszName, plat::ModuleInstance());
}

SDKWndClassesC::SDKWndClassesC() {
  for (const SDKWndClassRowC& row : kClasses)
    m_classes.push_back(row.pfnMake != nullptr ? row.pfnMake()
                                               : std::make_unique<SDKWndClassC>(row.lpszName, row.pfnProc));
}

SDKWndClassesC::~SDKWndClassesC() {
  while (!m_classes.empty()) m_classes.pop_back();
}
