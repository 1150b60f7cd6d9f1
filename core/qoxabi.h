// Records that cross the module boundary: the link between modules of the chain.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/qoxdefs.h"

// The link between modules: the entry to call, a reserved word, the handle passed to that entry
// and another reserved word. 16 bytes on 32-bit x86, four pointer-sized words on x86-64.
struct ModuleLink {
  QoxEntryProc pfnEntry;
  QoxParam lReserved1;
  void* hHandle;
  QoxParam lReserved2;
};

#if defined(__i386__)
static_assert(sizeof(ModuleLink) == 16);
#else
static_assert(sizeof(ModuleLink) == 4 * sizeof(void*));
#endif
