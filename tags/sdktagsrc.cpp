/*
 * Builds each choice from the driver's current fields at every call, so a change to those fields
 * shows at the next query.
 */
#include "tags/sdktagsrc.h"

#include "core/sdkdrvr.h"
#include "tags/sdktagkit.h"

namespace {

constexpr uint32_t kSourceFeeder = 0x4;

constexpr SDKValueTextC kScanTypeTexts[] = {
    {0, "Automatic"}, {1, "Transparency"},    {2, "Flatbed"},  {3, "Feeder"},
    {4, "Duplex"},    {5, "Back then Front"}, {6, "Back Only"},
};
constexpr SDKValueTextC kScanModeTexts[] = {{0, "Batch"}, {1, "Page"}};

}  // namespace

SDKChoicePtrC SDKTagScanTypeC::GetChoice() { return SDKListLong(GetDriver()->m_ScanTypeList.Items(), 0); }

const char* SDKTagScanTypeC::GetChoiceText(int iEntry, int32_t) {
  return SDKChoiceValueText(*this, iEntry, kScanTypeTexts, "Bad ScanType Choice");
}

SDKChoicePtrC SDKTagTwainScanModeC::GetChoice() {
  if (GetDriver()->m_dwSourceCaps & kSourceFeeder) return SDKListLong({0, 1}, 0);
  // Without the feeder bit a stored 0 (Batch) reads back as 1 (Page): a conformed read replaces a
  // value its choice lacks by the default.
  return SDKOneLong(1);
}

const char* SDKTagTwainScanModeC::GetChoiceText(int iEntry, int32_t) {
  return SDKChoiceValueText(*this, iEntry, kScanModeTexts, "Bad Value");
}

SDKChoicePtrC SDKTagMaxPagesC::GetChoice() {
  int32_t pages = GetDriver()->m_lMaxPages;
  // The sole entry is also the default, so a differing stored count gives way to the driver's.
  return SDKListLong({pages}, pages);
}
