// The kit's tags beside a running scan: the host's yield callback, handed over at its full
// address, called from the wait for the scan; and the scan thread's device reads while the host
// sets the same tags.
#include <atomic>

#include "tests/e2e/kitcall.h"

namespace {

using namespace e2e;
using namespace kitdrv;

struct YieldC {
  qoxhost::DriverC* pDriver = nullptr;
  std::atomic<int> calls{0};
  int32_t lAnswer = 0;
  bool bSetTags = false;
  std::vector<QoxResult> answers;
};
YieldC g_yield;

void ScriptYield(qoxhost::DriverC& drv, int32_t lAnswer, bool bSetTags) {
  g_yield.pDriver = &drv;
  g_yield.calls = 0;
  g_yield.lAnswer = lAnswer;
  g_yield.bSetTags = bSetTags;
  g_yield.answers.clear();
}

// On its first call, optionally sets tags the scan thread is reading, many times over, then ends
// the scan thread's reads.
int32_t QOXAPI Yield() {
  if (g_yield.calls++ == 0 && g_yield.bSetTags) {
    qoxhost::DriverC& d = *g_yield.pDriver;
    for (int i = 0; i < 50; ++i) {
      g_yield.answers.push_back(d.Send(QOX_DRV_SET_LONG, TagParam(kit::kMode), i % 2 ? 0x101 : 0x108));
      int32_t r[2] = {i % 2 ? 300 : 150, 1};
      g_yield.answers.push_back(d.Send(QOX_DRV_SET_RATIONAL, TagParam(kit::kXResolution), reinterpret_cast<QoxParam>(r)));
      g_yield.answers.push_back(d.Send(QOX_DRV_SET_LONG, TagParam(kit::kXPosition), 10 * i));
      g_yield.answers.push_back(d.Send(QOX_DRV_SET_LONG, TagParam(kit::kDataOrientation), 1 + i % 2));
      const char* page = i % 2 ? "Legal - 8.5 x 14 in" : "Letter - 8.5 x 11 in";
      g_yield.answers.push_back(d.Send(QOX_DRV_SET_ASCII, TagParam(kit::kPageSize), reinterpret_cast<QoxParam>(page)));
    }
    d.Send(kMsgScanReadsStop);
  }
  return g_yield.lAnswer;
}

class KitScan : public KitTest {
 protected:
  void SetYield(QoxParam lAddress) { ASSERT_EQ(drv.Send(QOX_DRV_SET_LONG, TagParam(kit::kYieldProc), lAddress), 0); }
};

TEST_F(KitScan, TheYieldCallbackKeepsItsFullAddressAndIsCalledFromTheWait) {
  const QoxParam address = reinterpret_cast<QoxParam>(&Yield);
  if (sizeof(QoxParam) == 8) {
    EXPECT_NE(static_cast<uint64_t>(address) >> 32, 0u);  // an address beyond 32 bits
  }
  SetYield(address);
  EXPECT_EQ(Long(kit::kYieldProc), static_cast<int32_t>(static_cast<uintptr_t>(address)));
  ASSERT_EQ(Default(0), 0);  // defaults leave it
  ScriptYield(drv, QOX_ERR_CANCEL, false);
  ASSERT_EQ(drv.Send(kMsgHoldBatch, 1), 0);  // the scan waits until the host's yield ends it
  EXPECT_EQ(drv.Send(QOX_DRV_SPAGE), Shifted(QOX_ERR_CANCEL));
  EXPECT_EQ(g_yield.calls.load(), 1);

  // 0 takes the callback away: the wait calls nothing.
  SetYield(0);
  ASSERT_EQ(drv.Send(kMsgHoldBatch, 0), 0);
  EXPECT_LT(drv.Send(QOX_DRV_SPAGE), 0);
  EXPECT_EQ(g_yield.calls.load(), 1);
}

TEST_F(KitScan, TheScanThreadReadsItsOwnValuesWhileTheHostSetsTags) {
  ScanReadsC reads{};
  const uint16_t ids[] = {kit::kSamplesPerPixel, kit::kBitsPerSample, kit::kPhotoMetric, kit::kCompression,
                          kit::kXPosition,       kit::kImageWidth,    kit::kImageLength, kit::kPlanar,
                          kit::kFillOrder};
  reads.nIds = static_cast<int32_t>(std::size(ids));
  std::vector<int32_t> expected;
  for (int i = 0; i < reads.nIds; ++i) {
    reads.wIds[i] = ids[i];
    expected.push_back(Device(ids[i]));
  }
  ASSERT_EQ(drv.Send(kMsgScanReads, 0, reinterpret_cast<QoxParam>(&reads)), 0);
  ScriptYield(drv, 0, true);
  SetYield(reinterpret_cast<QoxParam>(&Yield));
  EXPECT_EQ(drv.Send(QOX_DRV_SPAGE), Shifted(QOX_ERR_CANCEL));
  EXPECT_GE(g_yield.calls.load(), 1);
  EXPECT_EQ(g_yield.answers, std::vector<QoxResult>(250, 0));
  EXPECT_GE(reads.nRounds, 1);
  EXPECT_EQ(reads.nDiffering, 0);
  EXPECT_EQ(std::vector<int32_t>(reads.lFirst, reads.lFirst + reads.nIds), expected);
}

}  // namespace
