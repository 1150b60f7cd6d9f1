// The kit's manual-feed tags, which exist for the host only when the model feeds pages by hand,
// and the ids of two small tags of the same group.
#pragma once

#include <cstdint>

#include "tags/sdktyped.h"

// 0 Off, 1 On, 2 Key, 3 Auto, as the model offers them; reached by name without manual feed.
class SDKTagManualFeedC : public SDKTagLongC {
 public:
  uint16_t GetTagID() override;
  bool IsSaved() override { return true; }
  SDKChoicePtrC GetChoice() override;
  const char* GetChoiceText(int iEntry, int32_t lMask) override;
};

// How long the scanner waits for a page fed by hand; only while manual feed is on.
class SDKTagManualTimeoutC : public SDKTagLongC {
 public:
  uint16_t GetTagID() override;
  bool IsSaved() override { return true; }
  bool IsEnabled() override;
  SDKChoicePtrC GetChoice() override;
  SDKLongC GetDisabledValue() override;
};

class SDKTagBellC : public SDKTagLongC {
 public:
  uint16_t GetTagID() override { return 1288; }
};

class SDKTagMaxTimeC : public SDKTagLongC {
 public:
  uint16_t GetTagID() override { return 1285; }
};
