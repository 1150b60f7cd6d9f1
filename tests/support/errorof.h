// The error number a call throws, for tests that check a failure.
#pragma once

#include <cstdint>

#include "platform/qoxdefs.h"

// The error number a call throws, 0 when it returns.
template <class F>
int32_t ErrorOf(F&& f) {
  try {
    f();
  } catch (const SDKErrorC& e) {
    return e.Error();
  }
  return 0;
}
