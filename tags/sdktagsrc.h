// The kit's tags of the paper source: the scan type, batch or page mode and the page count.
#pragma once

#include <cstdint>

#include "tags/sdktyped.h"

class SDKTagScanTypeC : public SDKTagLongC {
 public:
  uint16_t GetTagID() override { return 1300; }
  bool IsSaved() override { return true; }
  // The model's scan types, Automatic first.
  SDKChoicePtrC GetChoice() override;
  const char* GetChoiceText(int iEntry, int32_t lMask) override;
};

class SDKTagTwainScanModeC : public SDKTagLongC {
 public:
  uint16_t GetTagID() override { return 5363; }
  // Batch or page with a document feeder, else page only.
  SDKChoicePtrC GetChoice() override;
  const char* GetChoiceText(int iEntry, int32_t lMask) override;
};

class SDKTagMaxPagesC : public SDKTagLongC {
 public:
  uint16_t GetTagID() override { return 1284; }
  bool IsSaved() override { return false; }
  // This driver's page count, at every query.
  SDKChoicePtrC GetChoice() override;
};
