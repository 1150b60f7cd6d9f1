// The kit's job-separation tag: what the driver does with a separator sheet in the feeder.
#pragma once

#include <cstdint>

#include "tags/sdktyped.h"

class SDKTagDetectJobSepC : public SDKTagLongC {
 public:
  uint16_t GetTagID() override { return 1447; }
  // Off only: a model that separates jobs offers its own list.
  SDKChoicePtrC GetChoice() override;
  const char* GetChoiceText(int iEntry, int32_t lMask) override;
};
