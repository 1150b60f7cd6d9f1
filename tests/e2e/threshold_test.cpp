// Software thresholding through QoxMain: a driver whose forward-tags ask for it gets its gray
// pages back as 1-bit pages.
#include "tests/e2e/scan_support.h"

namespace {

using namespace scandrv;
using e2e::EntryTest;
using e2e::ScanHostC;
using e2e::Shifted;

std::vector<QoxParam> LongsSent(const qoxhost::ChainModuleC& next, uint16_t wTag) {
  std::vector<QoxParam> out;
  for (const qoxhost::ReceivedC& r : next.Received())
    if (r.wMsg == QOX_DRV_SET_LONG && static_cast<uint16_t>(r.lParam1) == wTag) out.push_back(r.lParam2);
  return out;
}

TEST_F(EntryTest, AGrayPageComesBackAsOneBitDataOfItsSize) {
  ConfigC config;
  config.lThresholdMode = 5;
  ScanHostC host(config);
  host.Load(1, 20 * kThresholdWidth + 37, 3);  // 20 whole rows and a part of one
  ASSERT_EQ(host.StartPage(), 0);
  ScanHostC::WindowC w = host.ReadWindow(4096);
  EXPECT_EQ(w.bytes.size(), size_t{(kThresholdWidth + 7) / 8 * 20});
  EXPECT_EQ(w.results.back(), Shifted(QOX_ERR_ENDZONE));
  EXPECT_EQ(LongsSent(host.next, 258), (std::vector<QoxParam>{8, 1}));
  EXPECT_EQ(LongsSent(host.next, 256).back(), kThresholdWidth);
  EXPECT_EQ(LongsSent(host.next, 257).back(), 20);
  EXPECT_TRUE(LongsSent(host.next, 4165).empty()) << "the request ends in the scan queue";
  EXPECT_EQ(host.EndStack(), 0);
}

}  // namespace
