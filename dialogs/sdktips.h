// The dialogs' tooltips: one module-wide manager keeps a level per open kit dialog (nested ones
// stack up to 16). A level's tooltip window has every child of its dialog except static texts as
// a tool whose text the driver gives on demand; a get-message hook on the host's thread relays the
// mouse messages of the dialog's windows to it. Tooltips exist only once the common controls
// have been initialised through the manager.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/uitypes.h"

class SDKDriverBaseC;

class SDKToolTipLevelC {
 public:
  SDKToolTipLevelC() = default;
  ~SDKToolTipLevelC();  // destroys the tooltip window
  SDKToolTipLevelC(const SDKToolTipLevelC&) = delete;
  SDKToolTipLevelC& operator=(const SDKToolTipLevelC&) = delete;

  plat::WindowHandle m_hToolTip = nullptr;
  plat::WindowHandle m_hDialog = nullptr;
  bool m_bActive = true;
};

class SDKToolTipsC {
 public:
  static constexpr int32_t kMaxLevels = 16;

  SDKToolTipsC() = default;
  ~SDKToolTipsC();  // pops what is left
  SDKToolTipsC(const SDKToolTipsC&) = delete;
  SDKToolTipsC& operator=(const SDKToolTipsC&) = delete;

  // Initialises the common controls (tooltips among them); true once that succeeded.
  bool LoadCommonControls();
  bool IsAvailable() const { return m_bLoaded; }
  // Adds an empty active level: the new count, 0 when all 16 are in use.
  int32_t PushLevel();
  // Removes the current level and answers the count before (0 without one); the hook goes with
  // the last level.
  int32_t PopLevel();
  // Fills the current level: a tooltip window over the dialog's tools, and the hook with the
  // first level. False without a level or the common controls, or when a part cannot be made.
  bool CreateToolTips(plat::WindowHandle hDialog, SDKDriverBaseC* pDriver, bool bActive);
  // Turns relaying on or off for every level (null dialog) or the first level of the dialog.
  bool Activate(bool bActive, plat::WindowHandle hDialog);
  plat::EnumWindowsProc SetToolCallback(plat::EnumWindowsProc pfnCallback);
  int32_t Count() const { return m_lCount; }
  bool HookInstalled() const { return m_hHook != nullptr; }
  plat::WindowHandle CurrentDialog() const { return m_lCount > 0 ? m_levels[m_lCount - 1]->m_hDialog : nullptr; }
  plat::WindowHandle CurrentToolTip() const { return m_lCount > 0 ? m_levels[m_lCount - 1]->m_hToolTip : nullptr; }
  bool CurrentActive() const { return m_lCount > 0 && m_levels[m_lCount - 1]->m_bActive; }
  plat::HookHandle Hook() const { return m_hHook; }

 private:
  std::unique_ptr<SDKToolTipLevelC> m_levels[kMaxLevels];
  int32_t m_lCount = 0;
  bool m_bLoaded = false;
  plat::HookHandle m_hHook = nullptr;
  plat::EnumWindowsProc m_pfnToolCallback;
};

// The module's manager.
SDKToolTipsC& SDKToolTips();
// The default tool callback: every child but a static text becomes a tool of the current level.
int32_t QOXAPI AddToolCallback(plat::WindowHandle hWnd, plat::LPARAM lDriver);
// The get-message hook: relays moves and single clicks in the current dialog to its tooltip.
plat::LRESULT QOXAPI ToolTipHookProc(int iCode, plat::WPARAM wParam, plat::LPARAM lParam);

// As the kit dialog procedure uses them.
bool SDKToolTipsAvailable();
bool SDKPushToolTipLevel();
void SDKPopToolTipLevel();
bool SDKCreateDialogToolTips(plat::WindowHandle hDialog, SDKDriverBaseC* pDriver);
// Initialises the common controls the first time a kit dialog asks (once for the module).
void SDKLoadCommonControlsOnce();
