// Controls a test host reaches through the module's second export: the process's clock,
// allocation and thread failures, and its prompt, default and localisation services (the one
// platform every module shares), and the module's own file name.
#pragma once

#include <cstddef>
#include <cstdint>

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
};

extern "C" const QoxTestHooksC* QoxTestHooks();
