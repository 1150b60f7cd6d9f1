#include "tags/sdktagorie.h"

#include <vector>

#include "core/sdkdrvr.h"
#include "tags/sdktagkit.h"

namespace {

constexpr SDKValueTextC kOrientationTexts[] = {
    {1, "Portrait"}, {2, "Landscape"}, {3, "180-Degrees"}, {4, "270-Degrees"}};
constexpr SDKValueTextC kFeedTexts[] = {
    {1, "Top edge first"}, {2, "Left edge first"}, {3, "Bottom edge first"}, {4, "Right edge first"}};

// The feed value between a data and a scan orientation.
int32_t Feed(int32_t lData, int32_t lScan) {
  return static_cast<int32_t>((static_cast<uint32_t>(lData - lScan) & 3u) + 1);
}

// Two and three bits of gray: the image cannot be turned.
bool IsUnturnableGray(SDKDriverBaseC& d) {
  int32_t bits = SDKLongOf(d.m_pBitsPerSample, 1);
  return SDKLongOf(d.m_pSamplesPerPixel, 1) == 1 && (bits == 2 || bits == 3);
}

SDKTagBaseC& ScanOrientation(SDKDriverBaseC* d) { return SDKRequireTag(d->m_pScanOrientation); }
SDKTagBaseC& DataOrientation(SDKDriverBaseC* d) { return SDKRequireTag(d->m_pDataOrientation); }

}  // namespace

// Scan and data orientation ---------------------------------------------------------------

SDKChoicePtrC SDKTagScanOrientationC::GetChoice() {
  SDKDriverBaseC* d = GetDriver();
  const bool landscape = d->IsLandscapeAllowed();
  if (d->m_bDataRotation) return landscape ? SDKListLong({1, 2, 3, 4}, 1) : SDKListLong({1, 3}, 1);
  return landscape ? SDKListLong({1, 2}, 1) : SDKOneLong(1);
}

void SDKTagScanOrientationC::SetLong(int iIndex, int32_t lValue) {
  SDKTagLongC::SetLong(iIndex, lValue);
  GetDriver()->SetAreaDefault();
}

const char* SDKTagScanOrientationC::GetChoiceText(int iEntry, int32_t) {
  return SDKChoiceValueText(*this, iEntry, kOrientationTexts, "");
}

SDKChoicePtrC SDKTagDataOrientationC::GetChoice() {
  SDKDriverBaseC* d = GetDriver();
  if (!d->m_bDataRotation || IsUnturnableGray(*d)) return SDKOneLong(ScanOrientation(d).GetLong(0));
  return SDKListLong({1, 2}, 1);
}

int32_t SDKTagDataOrientationC::GetLong(int iIndex) {
  SDKDriverBaseC* d = GetDriver();
  if (d->m_bDataRotation) return SDKTagLongC::GetLong(iIndex);
  return ScanOrientation(d).GetLong(0);
}

void SDKTagDataOrientationC::SetLong(int iIndex, int32_t lValue) {
  SDKDriverBaseC* d = GetDriver();
  SDKRequireElement(*this, iIndex);
  if (!d->m_bDataRotation) {
    SDKTagBaseC& scan = ScanOrientation(d);
    if (scan.GetLong(iIndex) != lValue) scan.SetLong(iIndex, lValue);
  }
  SDKTagLongC::SetLong(iIndex, lValue);
  d->SetAreaDefault();
}

const char* SDKTagDataOrientationC::GetChoiceText(int iEntry, int32_t) {
  return SDKChoiceValueText(*this, iEntry, kOrientationTexts, "");
}

// Page orientation ------------------------------------------------------------------------

SDKChoicePtrC SDKTagPageOrientationC::GetChoice() {
  SDKDriverBaseC* d = GetDriver();
  if (d->m_bDataRotation || d->IsLandscapeAllowed()) return SDKListLong({1, 2}, 1);
  return SDKOneLong(1);
}

int32_t SDKTagPageOrientationC::GetLong(int iIndex) { return DataOrientation(GetDriver()).GetLong(iIndex); }

void SDKTagPageOrientationC::SetLong(int iIndex, int32_t lValue) {
  SDKDriverBaseC* d = GetDriver();
  SDKTagBaseC& data = DataOrientation(d);
  SDKRequireElement(data, iIndex);
  data.SetLong(iIndex, lValue);
  ScanOrientation(d).SetLong(0, static_cast<int32_t>((static_cast<uint32_t>(lValue - 1) & 3u) + 1));
}

const char* SDKTagPageOrientationC::GetChoiceText(int iEntry, int32_t) {
  const char* text = iEntry >= 0 && iEntry < 4 ? kOrientationTexts[iEntry].lpszText : "";
  return SDKLocalText(GetDriver(), text);
}

void SDKTagPageOrientationC::ForStores(void (SDKTagBaseC::*pfnOp)()) { (DataOrientation(GetDriver()).*pfnOp)(); }

// Feed orientation ------------------------------------------------------------------------

bool SDKTagFeedOrientationC::IsEnabled() { return GetDriver()->m_bDataRotation; }

SDKChoicePtrC SDKTagFeedOrientationC::GetChoice() {
  SDKDriverBaseC* d = GetDriver();
  if (IsUnturnableGray(*d)) return SDKOneLong(1);
  const int32_t data = DataOrientation(d).GetLong(0);
  bool offered[5] = {};
  {
    SDKChoicePtrC scan = ScanOrientation(d).RequireChoice();
    for (int k = 0, n = scan->GetCount(); k < n; ++k) offered[Feed(data, scan->GetLong(k))] = true;
  }
  std::vector<SDKLongC> feeds;
  for (int32_t f : {1, 2, 4, 3})
    if (offered[f]) feeds.push_back(f);
  return SDKListLong(feeds, 1);
}

int32_t SDKTagFeedOrientationC::GetLong(int) {
  SDKDriverBaseC* d = GetDriver();
  return Feed(DataOrientation(d).GetLong(0), ScanOrientation(d).GetLong(0));
}

void SDKTagFeedOrientationC::SetLong(int iIndex, int32_t lValue) {
  SDKDriverBaseC* d = GetDriver();
  SDKTagBaseC& scan = ScanOrientation(d);
  SDKRequireElement(scan, iIndex);
  scan.SetLong(0, Feed(DataOrientation(d).GetLong(0), lValue));
}

const char* SDKTagFeedOrientationC::GetChoiceText(int iEntry, int32_t) {
  return SDKChoiceValueText(*this, iEntry, kFeedTexts, "");
}

void SDKTagFeedOrientationC::ForStores(void (SDKTagBaseC::*pfnOp)()) { (ScanOrientation(GetDriver()).*pfnOp)(); }

// Total orientation -----------------------------------------------------------------------

SDKChoicePtrC SDKTagTotalOrientationC::GetChoice() {
  SDKDriverBaseC* d = GetDriver();
  const bool landscape = d->IsLandscapeAllowed();
  if (IsUnturnableGray(*d) || !d->m_bDataRotation) return landscape ? SDKListLong({1, 5}, 1) : SDKOneLong(1);
  return landscape ? SDKRangeLong(1, 8, 1, 1) : SDKListLong({1, 3, 6, 8}, 1);
}

int32_t SDKTagTotalOrientationC::GetLong(int) {
  SDKDriverBaseC* d = GetDriver();
  int32_t feed = d->FindTagByName("FeedOrientation")->GetLong(0);
  int32_t page = d->FindTagByName("PageOrientation")->GetLong(0);
  return feed + 4 * (page - 1);
}

void SDKTagTotalOrientationC::SetLong(int iIndex, int32_t lValue) {
  SDKDriverBaseC* d = GetDriver();
  SDKTagBaseC* page = d->FindTagByName("PageOrientation");
  SDKTagBaseC* feed = d->FindTagByName("FeedOrientation");
  SDKRequireElement(DataOrientation(d), iIndex);
  page->SetLong(0, (lValue + 3) / 4);
  feed->SetLong(0, (lValue + 3) % 4 + 1);
}

void SDKTagTotalOrientationC::ForStores(void (SDKTagBaseC::*pfnOp)()) {
  SDKDriverBaseC* d = GetDriver();
  (DataOrientation(d).*pfnOp)();
  (ScanOrientation(d).*pfnOp)();
}

