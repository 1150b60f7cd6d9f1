// Controls a test host reaches through the module's second export: the process's clock,
// allocation and thread failures, and its prompt, default and localisation services (the one
// platform every module shares), and the module's own file name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>

namespace emu {
class EmuBusC;
}

namespace plat {
class PromptService;
class DefaultServices;
class LocalisationService;
}  // namespace plat

struct QoxTestHooksC {
  uint32_t dwSize;
  // Puts a virtual clock in place (on) starting at the tick given, or the real one back.
  void (*pfnUseVirtualClock)(bool bOn, uint32_t dwStartTick);
  void (*pfnAdvanceClock)(uint32_t dwMilliseconds);
  void (*pfnSetAutoAdvance)(bool bOn);
  int (*pfnClockWaiters)();
  void (*pfnFailNextAllocs)(int n);
  void (*pfnFailNextThreadStarts)(int n);
  plat::PromptService* (*pfnSetPromptService)(plat::PromptService* p);
  plat::DefaultServices* (*pfnSetDefaultServices)(plat::DefaultServices* p);
  plat::LocalisationService* (*pfnSetLocalisationService)(plat::LocalisationService* p);
  void (*pfnSetModuleFileName)(const char* lpszName);
  size_t (*pfnLiveMemBlocks)();
  // Rows of the model's property table for the drivers opened afterwards: the key (bit 31 set
  // for a text) with its value or text (copied); and the built-in table back.
  void (*pfnSetModelProperty)(int32_t lKey, int32_t lValue, const char* lpszText);
  void (*pfnResetModelProperties)();
  // A model code the start takes once it has identified the model (bOn false: none); set before
  // the driver opens, the model reads the first model's properties with the changed rows.
  void (*pfnForceModelCode)(bool bOn, int32_t lCode);
  // Model options forced on and off after the model's own identification (the model's bits).
  void (*pfnForceOptions)(uint32_t dwSet, uint32_t dwClear);
  // The module's emulated bus (its scanner, faults and command log), built from the settings on
  // first use; null in a module without one. After the reset the next use builds it anew.
  emu::EmuBusC* (*pfnEmulatorBus)();
  void (*pfnResetEmulator)();
  // A preview frame of the driver of a handle record, on the calling thread: a window of the class
  // (lpszClass: "SDKPrevImg", or the host controls "SDKPreview" and "SDKUpdate", which lay out the
  // frame as their dialog) fills a borderless frame at the screen's origin with that client
  // size, its flags from the window text "R[,S]"; the script plays in the frame's loop ("snap
  // NAME" writes into lpszSnapFolder) and a used-up script closes the frame. 0, or -4501 for an
  // unknown record or class, a bad size or a bad script (nothing opened).
  int32_t (*pfnRunPreview)(void* hRec, const char* lpszClass, const char* lpszWindowText, int32_t lWidth,
                           int32_t lHeight, const char* lpszScript, const char* lpszSnapFolder);
  // A script of input steps for the module's next dialogs, nested ones too, until used up;
  // "snap NAME" writes NAME into lpszSnapFolder. It replaces an earlier script's rest; null
  // clears. 0 when taken, -4501 for a bad script (nothing taken).
  int32_t (*pfnRunDialogScript)(const char* lpszScript, const char* lpszSnapFolder);
  // The local date and time of the virtual clock (nothing without one).
  void (*pfnSetLocalTime)(const std::tm* pTime);
  // The modal runner of a handle record's driver on one of the module's templates by name, with
  // the desktop as parent, on the calling thread, as a push-dialog button opens it (the flags as
  // message 288 takes them): the runner's answer (0 on OK; a cancel 0, or -4526 with flag 0x04;
  // -1 when no template could be created), -4501 for an unknown record or an empty name.
  int32_t (*pfnRunDialog)(void* hRec, const char* lpszName, uint32_t dwFlags);
  // Whether the module's drivers keep a tag's choice for the rest of a message (on by default);
  // every answer is the same either way.
  void (*pfnUseChoiceCache)(bool bOn);
};

// The emulated bus of the module, for the hooks: set by a module that has one.
using QoxEmulatorBusFn = emu::EmuBusC* (*)();
using QoxEmulatorResetFn = void (*)();
void QoxSetEmulatorHooks(QoxEmulatorBusFn pfnBus, QoxEmulatorResetFn pfnReset);

// The preview frame of the hooks, for a module that has the preview: set by that module.
class SDKDriverBaseC;
using QoxPreviewRunFn = int32_t (*)(SDKDriverBaseC* pDriver, const char* lpszClass, const char* lpszWindowText,
                                    int32_t lWidth, int32_t lHeight, const char* lpszScript,
                                    const char* lpszSnapFolder);
void QoxSetPreviewRunner(QoxPreviewRunFn pfnRun);

extern "C" const QoxTestHooksC* QoxTestHooks();
