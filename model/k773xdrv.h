// The K773x model driver.
#pragma once

#include "core/sdkdrvr.h"

class K773xDriverC : public SDKDriverBaseC {
 public:
  K773xDriverC();
  ~K773xDriverC() override;
};
