// What the tag-bound controls share: owned copies of a tag's texts (a tag's own text buffer
// changes with its next call), the index of the tag's value among its choices, showing a state
// on a window, and the error handling of their window procedures.
#pragma once

#include <cstdint>
#include <new>
#include <string>

#include "core/sdkdlgst.h"
#include "core/sdkerror.h"
#include "core/sdkloc.h"
#include "dialogs/custctrl.h"
#include "platform/ui/uitypes.h"
#include "tags/sdkchcache.h"

class SDKTagBaseC;

namespace sdkctl {

std::string ValueText(SDKTagBaseC* pTag, uint32_t dwMask);
std::string ChoiceText(SDKTagBaseC* pTag, int iEntry, uint32_t dwMask);
int ChoiceCount(SDKTagBaseC* pTag);

// The index of the tag's value among its choices: for more than 10 choices first a guess from
// the decimal values of the value and the first two choices (in 64 bits), taken when that choice
// shows the value; else the first choice that shows it; -1 when none does.
int64_t FindValueIndex(SDKTagBaseC* pTag, uint32_t dwMask);

// The whole text of a window.
std::string WindowText(plat::WindowHandle hWnd);
// Sets a window's text when it shows another.
void SetTextIfOther(plat::WindowHandle hWnd, const std::string& text);
void Show(plat::WindowHandle hWnd, bool bShown);
void Enable(plat::WindowHandle hWnd, bool bEnabled);

// A refused write in the host's form (the driver's error context in the lower half).
void ShowWriteError(SDKDriverBaseC* pDriver, int32_t lError);

// Runs one message of a kit control in the driver's localisation scope; a failure that escapes it is shown as raised and the message
// answers 0.
template <class F>
plat::LRESULT Guarded(plat::WindowHandle hWnd, F&& f) {
  int32_t error = 0;
  try {
    // The tags' texts in the driver's language, also for the user's picks.
    SDKCustCtrlC* c = SDKCustCtrlC::FromWindow(hWnd);
    SDKDriverBaseC* driver = c != nullptr && c->m_pDriver != nullptr ? c->m_pDriver : SDKCurrentDriver();
    SDKLocScopeC scope(driver);
    SDKChoiceEntryC entry(driver);
    SDKChoiceScopeC choices(driver);  // the control's reads build each choice once
    return f();
  } catch (const SDKErrorC& e) {
    error = e.Error();
  } catch (const std::bad_alloc&) {
    error = QOX_ERR_MEMORY;
  } catch (...) {
    error = QOX_ERR_SOFTWARE;
  }
  SDKCustCtrlC* c = SDKCustCtrlC::FromWindow(hWnd);
  SDKControlFailure(c != nullptr ? c->m_pDriver : SDKCurrentDriver(), error);
  return 0;
}

// Runs a control's update in the driver's localisation scope; a failure is shown in the error box and ends it.
template <class F>
void GuardedUpdate(SDKDriverBaseC* pDriver, F&& f) {
  try {
    SDKLocScopeC scope(pDriver);
    SDKChoiceScopeC choices(pDriver);
    f();
  } catch (const SDKErrorC& e) {
    SDKErrorBox(pDriver, e.Error());
  }
}

}  // namespace sdkctl
