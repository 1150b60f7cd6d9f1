#include "tags/sdktagfeed.h"

#include <vector>

#include "core/sdkdrvr.h"
#include "tags/sdktagkit.h"

namespace {

constexpr uint32_t kManualFeed = 0x1000;
constexpr uint32_t kManualOn = 0x2000;
constexpr uint32_t kManualKey = 0x4000;
constexpr uint32_t kManualAuto = 0x8000;
constexpr uint32_t kManualTimeout = 0x10000;

constexpr SDKValueTextC kManualFeedTexts[] = {{0, "Off"}, {1, "On"}, {2, "Key"}, {3, "Auto"}};

bool HasTimeout(SDKDriverBaseC& d) {
  return (d.m_dwSourceCaps & (kManualFeed | kManualTimeout)) == (kManualFeed | kManualTimeout);
}

}  // namespace

uint16_t SDKTagManualFeedC::GetTagID() { return (GetDriver()->m_dwSourceCaps & kManualFeed) ? 4193 : 0; }

SDKChoicePtrC SDKTagManualFeedC::GetChoice() {
  const uint32_t caps = GetDriver()->m_dwSourceCaps;
  if (!(caps & kManualFeed)) return SDKOneLong(0);
  std::vector<SDKLongC> modes{0};
  if (caps & kManualOn) modes.push_back(1);
  if (caps & kManualKey) modes.push_back(2);
  if (caps & kManualAuto) modes.push_back(3);
  return SDKListLong(modes, 0);
}

const char* SDKTagManualFeedC::GetChoiceText(int iEntry, int32_t) {
  return SDKChoiceValueText(*this, iEntry, kManualFeedTexts, "Bad ManualFeed Choice");
}

uint16_t SDKTagManualTimeoutC::GetTagID() { return HasTimeout(*GetDriver()) ? 1702 : 0; }

bool SDKTagManualTimeoutC::IsEnabled() {
  SDKTagBaseC* feed = GetDriver()->FindTagByNameNE("ManualFeed");
  return feed != nullptr && feed->GetLong(0) != 0;
}

SDKChoicePtrC SDKTagManualTimeoutC::GetChoice() {
  SDKDriverBaseC& d = *GetDriver();
  if (!HasTimeout(d)) return SDKOneLong(0);
  return SDKRangeLong(d.m_lManualTimeoutMin, d.m_lManualTimeoutMax, 1, d.m_lManualTimeoutDefault);
}

SDKLongC SDKTagManualTimeoutC::GetDisabledValue() {
  SDKDriverBaseC& d = *GetDriver();
  return HasTimeout(d) ? d.m_lManualTimeoutDefault : 0;
}
