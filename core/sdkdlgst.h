// The state of the driver's dialogs: the contexts the runners hand to the dialog procedures, the
// kit dialogs open now, the window-class set and the modeless dialog.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/qoxabi.h"
#include "platform/ui/uitypes.h"

class SDKDriverBaseC;
class SDKLocScopeC;
class SDKWndClassesC;

// Dialog flags of a run.
enum : uint32_t {
  SDK_DLGF_ONE_MODE = 0x01,
  SDK_DLGF_SHOW_OPTIONAL = 0x02,
  SDK_DLGF_REPORT_CANCEL = 0x04,
  SDK_DLGF_ALT_MODES = 0x10,
  SDK_DLGF_NO_SAVE = 0x20,
  SDK_DLGF_FULL_MODES = 0x40,
};

// A modal run's context, the dialog's creation parameter.
struct SDKDialogCtxC {
  SDKDriverBaseC* pDriver = nullptr;
  std::string name;  // the dialog's plain name (the template name without its model suffix)
  int32_t lWidth = 0;
  int32_t lHeight = 0;
  int32_t bWindowSelect = 0;  // the dialog edits scan window 0 while it is open
  // What the dialog's initialisation took and still holds.
  bool bTipsPushed = false;
  bool bWindowSaved = false;
};

// The driver's one modeless context, reused by every modeless open.
struct SDKModelessDlgCtxC : SDKDialogCtxC {
  SDKModelessDlgRecord* pRecord = nullptr;
  plat::DialogProc pfnProc = nullptr;
  int32_t iPendingSaves = 0;        // whole-set saves still to settle
  int32_t iPendingWindowSaves = 0;  // Window and SubWindow saves still to settle
  plat::WindowHandle hWnd = nullptr;  // the dialog window, null before its initialisation
  bool bOpen = false;  // from the runner's saves to the one close that settles them
};

// A kit dialog of the driver that is open now.
struct SDKKitDialogC {
  plat::WindowHandle hWnd;
  bool bClosing;  // being ended: its controls no longer write their tags
};

class SDKDialogStateC {
 public:
  SDKDialogStateC();
  ~SDKDialogStateC();
  SDKDialogStateC(const SDKDialogStateC&) = delete;
  SDKDialogStateC& operator=(const SDKDialogStateC&) = delete;

  std::vector<SDKKitDialogC> dialogs;  // oldest first
  std::unique_ptr<SDKWndClassesC> pClasses;
  std::unique_ptr<SDKModelessDlgCtxC> pModeless;
  std::unique_ptr<SDKLocScopeC> pModelessScope;
  int32_t iModalRuns = 0;  // modal runs of this driver now on the stack
  int32_t iConfigureRuns = 0;  // configure dialogs of this driver now on the stack
};

// Keeps a count up while a scope runs (the modal runs of a driver, its settings dialogs).
class SDKCountScopeC {
 public:
  explicit SDKCountScopeC(int32_t& count) : m_count(count) { ++m_count; }
  ~SDKCountScopeC() { --m_count; }
  SDKCountScopeC(const SDKCountScopeC&) = delete;
  SDKCountScopeC& operator=(const SDKCountScopeC&) = delete;

 private:
  int32_t& m_count;
};

// The module's current driver: the one whose runner ran last; the kit controls bind to it.
SDKDriverBaseC* SDKCurrentDriver();
void SDKSetCurrentDriver(SDKDriverBaseC* pDriver);
