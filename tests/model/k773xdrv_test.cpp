// The K773x driver's own operations in-process: its steps around four host messages, the end,
// the page's image tags, the landscape rule, the scan-area limits and the test seams.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/qoxmsg.h"
#include "core/sdkmsg.h"
#include "core/sdkseam.h"
#include "model/k773xdrv.h"
#include "tests/support/settings_dir.h"

namespace {

// A driver whose device-layer steps the test watches.
class WatchedDriverC : public K773xDriverC {
 public:
  void SendBufferedReadMode() override {
    calls.push_back("buffered");
    if (bFailSend) SDKRaise(-4430);
  }
  void UpdateScanLimits(int32_t lBits) override { calls.push_back("limits " + std::to_string(lBits)); }
  void Uninit() override {
    calls.push_back("uninit");
    K773xDriverC::Uninit();
  }
  std::vector<std::string> calls;
  bool bFailSend = false;
};

// A driver set up as the start leaves it on a K7739D, without its device.
class K773xDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    d.NewDriver();
    d.m_iModelCode = 150;
    d.SetUpModel();
    d.ScanOrientation.SetLong(0, 1);
    d.DataOrientation.SetLong(0, 1);
  }
  QoxResult Send(uint16_t wMsg, QoxParam l1 = 0, QoxParam l2 = 0) { return d.HandleMessage(nullptr, wMsg, l1, l2); }

  TempSettingsDir m_settings;
  WatchedDriverC d;
};

TEST_F(K773xDriver, ARestoreUpdatesTheScanLimitsForTheRestoredBitDepth) {
  d.BitsPerSample.SetLong(0, 8);
  ASSERT_EQ(Send(QOX_DRV_SAVE_FILE), 0);
  d.BitsPerSample.SetLong(0, 1);
  ASSERT_EQ(Send(QOX_DRV_RESTORE_FILE), 0);
  EXPECT_EQ(d.calls, (std::vector<std::string>{"limits 8"}));
  EXPECT_EQ(d.BitsPerSample.GetLong(0), 8);
}

TEST_F(K773xDriver, AScanAheadClearSendsTheBufferedReadModeAfterTheKitsClear) {
  EXPECT_EQ(Send(QOX_DRV_SCAN_AHEAD_CLEAR), 0);
  EXPECT_EQ(d.calls, (std::vector<std::string>{"buffered"}));
  d.bFailSend = true;
  EXPECT_EQ(Send(QOX_DRV_SCAN_AHEAD_CLEAR), static_cast<QoxResult>(static_cast<uint32_t>(-4430) << 16))
      << "in the host's form";
}

TEST_F(K773xDriver, EndDriverRunsTheKitsEndWhenTheBufferedReadSendFails) {
  d.m_bDeviceInit = true;
  d.bFailSend = true;
  d.EndDriver();
  EXPECT_EQ(d.calls, (std::vector<std::string>{"buffered", "uninit"}));
  EXPECT_FALSE(d.m_bDeviceInit);
  EXPECT_EQ(d.m_pPageSizeItems, nullptr);
}

TEST_F(K773xDriver, LandscapeIsAlwaysAllowedWhileCropping) {
  d.PageSize.SetAscii("Legal - 8.5 x 14 in");
  EXPECT_FALSE(d.IsLandscapeAllowed()) << "14 in is longer than 12.16 in and 5%";
  d.Cropping.SetLong(0, 1);
  EXPECT_TRUE(d.IsLandscapeAllowed());
}

TEST_F(K773xDriver, OverscanWidensThePageUpToWhatTheScannerTakes) {
  struct Case {
    const char* page;
    bool overscan;
    int axis;
    SDKRatC max;
  } cases[] = {
      {"Letter - 8.5 x 11 in", false, 1, SDKRatC(17, 2)},
      {"Letter - 8.5 x 11 in", true, 1, SDKRatC(914, 100)},
      {"Letter - 8.5 x 11 in", true, 0, SDKRatC(1164, 100)},
      {"Scanner's Maximum", true, 1, SDKRatC(1216, 100)},  // 12.16 plus the margin is capped
      {"Scanner's Maximum", false, 0, SDKRatC(1728, 100)},
  };
  for (const Case& c : cases) {
    d.PageSize.SetAscii(c.page);
    d.OverscanEnable.SetLong(0, c.overscan ? 1 : 0);
    SDKRatC min, max;
    d.GetAreaLimits(c.axis, &min, &max);
    EXPECT_EQ(min, SDKRatC(1));
    EXPECT_EQ(max, c.max) << c.page << " overscan " << c.overscan << " axis " << c.axis;
  }
}

TEST_F(K773xDriver, PixelLimitsRoundTheMinimumDownAndKeepBelowTheScannersWholeInches) {
  d.PageSize.SetAscii("Scanner's Maximum");
  d.BitsPerSample.SetLong(0, 1);
  struct Case {
    int32_t dpi;
    int axis;
    int32_t min, max, step;
  } cases[] = {
      // Across the feed in steps of 2 bytes: 16 pixels at 1 bit. 12.16 in at 100 dpi is 1216,
      // above 12 whole inches, so one step comes off.
      {100, 1, 96, 1200, 16},
      {300, 1, 288, 3632, 16},
      {300, 0, 300, 5184, 1},
  };
  for (const Case& c : cases) {
    d.XResolution.SetRational(0, SDKRatC(c.dpi));
    d.YResolution.SetRational(0, SDKRatC(c.dpi));
    int32_t min = 0, max = 0, step = 0;
    d.GetPixelLimits(c.axis, &min, &max, &step, nullptr);
    EXPECT_EQ(min, c.min) << c.dpi << " axis " << c.axis;
    EXPECT_EQ(max, c.max) << c.dpi << " axis " << c.axis;
    EXPECT_EQ(step, c.step);
  }
}

// The tag messages the page's image tags put into the scan queue, in the order queued.
std::vector<std::pair<uint16_t, int32_t>> Forwarded(K773xDriverC& d) {
  d.PutScanMessage(std::make_unique<SDKMsgScanDoneC>());
  std::vector<std::pair<uint16_t, int32_t>> out;
  for (;;) {
    std::unique_ptr<SDKMsgC> m = d.ScanQueue().RawSource().GetBuffer(0, {}, 0);  // as queued, before the chain
    if (!m || m->GetType() == SDK_MSG_SCAN_DONE) return out;
    if (m->GetType() == SDK_MSG_TAG_LONG) {
      auto& t = static_cast<SDKMsgTagLongC&>(*m);
      out.emplace_back(t.GetTagID(), t.GetValue());
    } else if (m->GetType() == SDK_MSG_TAG_RAT) {
      auto& t = static_cast<SDKMsgTagRatC&>(*m);
      out.emplace_back(t.GetTagID(), t.GetNumerator() / t.GetDenominator());
    }
  }
}

TEST_F(K773xDriver, PageLengthDetectionAddsTheDetectedLengthAfterTheKitsImageTags) {
  d.BitsPerSample.SetLong(0, 8);  // grey at 200 dpi: the longest page is 17 in (MaxLengthDots 20400)
  d.ScanForwardTags(0);
  std::vector<std::pair<uint16_t, int32_t>> plain = Forwarded(d);
  ASSERT_FALSE(plain.empty());
  std::vector<uint16_t> ids;
  for (auto& [id, v] : plain) ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<uint16_t>{30775, 277, 258, 259, 292, 262, 266, 41055, 256, 257, 282, 283, 4159, 30779}));

  d.DetectPageLength.SetLong(0, 1);
  d.ScanForwardTags(0);
  std::vector<std::pair<uint16_t, int32_t>> detected = Forwarded(d);
  ASSERT_EQ(detected.size(), plain.size() + 1);
  EXPECT_EQ(detected.back(), std::make_pair(uint16_t{257}, 17 * 200));
  d.BitsPerSample.SetLong(0, 1);  // black and white below 400 dpi: 34.56 in, whole inches only
  d.ScanForwardTags(0);
  EXPECT_EQ(Forwarded(d).back(), std::make_pair(uint16_t{257}, 34 * 300));
}

class K773xSeams : public ::testing::Test {
 protected:
  ~K773xSeams() override {
    SDKResetModelProperties();
  }
  TempSettingsDir m_settings;
};

TEST_F(K773xSeams, ChangedPropertiesReachTheDriversOpenedAfterwards) {
  K773xDriverC before;
  SDKSetModelProperty(11100, 0x11004, nullptr);
  SDKSetModelProperty(3001 | SDK_DEF_TEXT, 0, "Postcard,4in,6in");
  K773xDriverC after;
  for (K773xDriverC* d : {&before, &after}) {
    d->m_iModelCode = 150;
    d->SetCapabilities();
  }
  EXPECT_EQ(before.m_dwSourceCaps, 1268u);
  EXPECT_EQ(after.m_dwSourceCaps, 0x11064u);
  EXPECT_EQ(after.ManualFeed.GetTagID(), 4193) << "manual feed offered";
  EXPECT_EQ(after.ManualTimeout.GetTagID(), 1702);
  EXPECT_STREQ(after.m_pPageSizes[0].text.GetString(), "Postcard");
  EXPECT_STREQ(before.m_pPageSizes[0].text.GetString(), "A3 - 297 x 420 mm");
}

}  // namespace
