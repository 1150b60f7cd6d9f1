/*
 * Drives the kit test module by messages to an opened driver. Set-up lets the test change
 * capabilities before the start message, then gives the name-only tags their ids, which must
 * happen after the start because starting resets the ids in the tag table. The helpers flatten
 * their arguments into the two message parameters and expect a zero answer, while Op passes the
 * module's answer back.
 */
#include "tests/e2e/kitcall.h"

namespace e2e {

qoxhost::ModuleC& KitModule() {
  static qoxhost::ModuleC module(qoxhost::ModuleC::BuildPath("qoxkitdrv.kmn"));
  return module;
}

void KitTest::SetUp() {
  ASSERT_EQ(drv.Open(), 0);
  Configure();
  ASSERT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
  AliasNames();
}

void KitTest::AliasNames() {
  struct Alias {
    uint16_t wTagID;
    const char* lpszName;
  } static constexpr kAliases[] = {
      {kit::kMode, "Mode"},
      {kit::kSnapCoords, "SnapCoords"},
      {kit::kPageOrientation, "PageOrientation"},
      {kit::kFeedOrientation, "FeedOrientation"},
      {kit::kTotalOrientation, "TotalOrientation"},
      {kit::kXPositionInch, "XPositionInch"},
      {kit::kYPositionInch, "YPositionInch"},
      {kit::kImageWidthInch, "ImageWidthInch"},
      {kit::kImageLengthInch, "ImageLengthInch"},
      {kit::kBrightnessAuto, "BrightnessAuto"},
      {kit::kBrightnessManual, "BrightnessManual"},
      {kit::kContrastAuto, "ContrastAuto"},
      {kit::kContrastManual, "ContrastManual"},
      {kit::kPreviewSpeed, "PreviewSpeed"},
      {kit::kBarcodeEnabled, "BarcodeEnabled"},
  };
  for (const Alias& a : kAliases)
    ASSERT_EQ(drv.Send(kitdrv::kMsgAlias, a.wTagID, reinterpret_cast<QoxParam>(a.lpszName)), 0) << a.lpszName;
}

void KitTest::Cap(int32_t lCap, std::initializer_list<int32_t> values) {
  std::vector<int32_t> v{static_cast<int32_t>(values.size())};
  v.insert(v.end(), values);
  ASSERT_EQ(drv.Send(kitdrv::kMsgCap, lCap, reinterpret_cast<QoxParam>(v.data())), 0) << lCap;
  // The module resets the table's ids to the tags' own after a capability, which drops the
  // aliases, so they are given again here.
  if (drv.Record() != nullptr) AliasNames();
}

void KitTest::Pages(std::initializer_list<const char*> texts, int iDefault) {
  std::string list;
  // Every text ends in a zero and one more zero closes the list. An empty text would end the list
  // early for the reader.
  for (const char* t : texts) list.append(t).push_back('\0');
  list.push_back('\0');
  ASSERT_EQ(drv.Send(kitdrv::kMsgPages, iDefault, reinterpret_cast<QoxParam>(list.data())), 0);
}

void KitTest::Dialog(bool bRunning, uint32_t dwOptions) {
  ASSERT_EQ(drv.Send(kitdrv::kMsgDialog, bRunning ? 1 : 0, static_cast<QoxParam>(dwOptions)), 0);
}

int32_t KitTest::Op(uint16_t wTagID, int32_t lOp) {
  return drv.Send(kitdrv::kMsgTagOp, static_cast<QoxParam>(wTagID | (static_cast<uint32_t>(lOp) << 16)));
}

}  // namespace e2e
