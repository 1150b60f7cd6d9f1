// The kit's preview tags (speed, resolution, mode, the host's preview callback) and two small
// interface tags, ModeLimit and UseOldAffects.
#pragma once

#include <cstdint>

#include "tags/sdktaghost.h"
#include "tags/sdktyped.h"

// 0 Normal, otherwise Fast; reached by name.
class SDKTagPreviewSpeedC : public SDKTagLongC {
 public:
  const char* GetChoiceText(int iEntry, int32_t lMask) override;
};

// The model's fast-preview resolution of the current mode class while PreviewSpeed is on, else 0.
class SDKTagPreviewResolutionC : public SDKTagRatC {
 public:
  uint16_t GetTagID() override { return 5373; }
  SDKChoicePtrC GetChoice() override;
};

class SDKTagPreviewModeC : public SDKTagLongC {
 public:
  uint16_t GetTagID() override { return 5411; }
  SDKChoicePtrC GetChoice() override;
};

// The host's preview callback: an address, which no reset to defaults changes.
class SDKTagPreviewCallbackC : public SDKTagAddressC {
 public:
  uint16_t GetTagID() override { return 1681; }
};

// Modes withheld from the mode lists, as bits of the supported-mode set.
class SDKTagModeLimitC : public SDKTagLongC {
 public:
  uint16_t GetTagID() override { return 5371; }
  SDKChoicePtrC GetChoice() override;
};

// Non-zero: a resolution change puts every window back to its full area.
class SDKTagUseOldAffectsC : public SDKTagLongC {
 public:
  uint16_t GetTagID() override { return 5374; }
};
