// The chain of modules through QoxMain: the next module per level, the new and end messages,
// new data, and start messages that come back into the module.
#include <cinttypes>
#include <cstdio>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/testdrv.h"

namespace {

using e2e::EntryTest;
using e2e::RealModule;
using e2e::Shifted;
using e2e::TestModule;
using qoxhost::ChainModuleC;
using qoxhost::DriverC;

class ChainTest : public EntryTest {
 protected:
  void SetUp() override { ASSERT_EQ(drv.Open(), 0); }
  QoxResult Level() { return drv.Send(testdrv::kMsgQuery, testdrv::kQueryLevel); }
  QoxResult New(uint16_t wMsg, ModuleLink* pSlot, QoxParam lParam1 = 0) {
    return drv.Send(wMsg, lParam1, reinterpret_cast<QoxParam>(pSlot));
  }
  void LinkNext() {
    ModuleLink link = next.Link();
    ASSERT_EQ(drv.SetNext(&link), 0);
  }
  DriverC drv{TestModule()};
  ChainModuleC next;
};

TEST_F(ChainTest, NewStackWithoutANextModuleOnlyTellsTheOpener) {
  ASSERT_EQ(drv.SetNext(nullptr), 0);
  ModuleLink slot{};
  EXPECT_EQ(New(QOX_DRV_NSTACK, &slot, 5), 0);
  EXPECT_EQ(slot.pfnEntry, drv.OpenBlock().pfnEntry);  // the record's own link
  EXPECT_EQ(slot.hHandle, drv.Record());
  EXPECT_EQ(slot.lReserved1, 0x1111);
  auto up = drv.Received();
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].hHandle, drv.Record());
  EXPECT_EQ(up[0].wMsg, QOX_DRV_SSTACK);
  EXPECT_EQ(up[0].lParam1, 0);
  EXPECT_EQ(up[0].lParam2, 0);
  EXPECT_EQ(Level(), 0);
}

TEST_F(ChainTest, LevelsRiseToZoneAndFallBackClearingTheirLinks) {
  LinkNext();
  ModuleLink slots[4] = {};
  const uint16_t news[] = {QOX_DRV_NSTACK, QOX_DRV_NPAGE, QOX_DRV_NZONE};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(New(news[i], &slots[i], 10 + i), 0);
    EXPECT_EQ(Level(), i + 1);
  }
  EXPECT_EQ(drv.Messages(), (std::vector<uint16_t>{QOX_DRV_SSTACK, QOX_DRV_SPAGE, QOX_DRV_SZONE}));
  auto got = next.Received();
  ASSERT_EQ(got.size(), 3u);
  std::vector<ModuleLink*> levelSlots;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(got[i].wMsg, news[i]);
    EXPECT_EQ(got[i].lParam1, 10 + i);
    levelSlots.push_back(reinterpret_cast<ModuleLink*>(got[i].lParam2));
  }
  // The link slots of levels 1, 2 and 3, one after the other.
  EXPECT_EQ(levelSlots[1], levelSlots[0] + 1);
  EXPECT_EQ(levelSlots[2], levelSlots[1] + 1);

  // No fourth level: refused, the level stays.
  EXPECT_EQ(New(QOX_DRV_NZONE, &slots[3]), Shifted(QOX_ERR_PARAM));
  EXPECT_EQ(Level(), 3);
  EXPECT_EQ(next.Received().size(), 3u);

  const uint16_t ends[] = {QOX_DRV_EZONE, QOX_DRV_EPAGE, QOX_DRV_ESTACK};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(drv.Send(ends[i], 20 + i, 30 + i), 0);
    EXPECT_EQ(Level(), 2 - i);
    EXPECT_EQ(levelSlots[2 - i]->hHandle, nullptr);
  }
  got = next.Received();
  ASSERT_EQ(got.size(), 6u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(got[3 + i].wMsg, ends[i]);
    EXPECT_EQ(got[3 + i].lParam1, 20 + i);
    EXPECT_EQ(got[3 + i].lParam2, 30 + i);
  }
  // Back at the driver level, whose link stays.
  ModuleLink cur{};
  drv.GetNext(&cur);
  EXPECT_EQ(cur.hHandle, &next);
  // An end message at level 0 goes to the driver level's module and the level stays 0.
  EXPECT_EQ(drv.Send(QOX_DRV_EZONE), 0);
  EXPECT_EQ(Level(), 0);
  drv.GetNext(&cur);
  EXPECT_EQ(cur.hHandle, &next);
}

TEST_F(ChainTest, RefusedNewMessagesLeaveTheLevel) {
  LinkNext();
  ModuleLink slot{};
  ASSERT_EQ(New(QOX_DRV_NSTACK, &slot), 0);
  next.Answer(QOX_DRV_NPAGE, -7);
  EXPECT_EQ(New(QOX_DRV_NPAGE, &slot), -7);
  EXPECT_EQ(Level(), 1);
  // The opener refusing the start message: the next module hears nothing of the new level.
  drv.Answer(QOX_DRV_SPAGE, QOX_ERR_CANCEL);
  next.Clear();
  EXPECT_EQ(New(QOX_DRV_NPAGE, &slot), QOX_ERR_CANCEL);
  EXPECT_TRUE(next.Received().empty());
  EXPECT_EQ(Level(), 1);
}

TEST_F(ChainTest, StartMessagesMayComeBackIntoTheModule) {
  LinkNext();
  drv.SetLoopBack(true);
  ModuleLink slot{};
  EXPECT_EQ(New(QOX_DRV_NSTACK, &slot), 0);
  EXPECT_EQ(Level(), 1);
  EXPECT_EQ(next.Messages(), std::vector<uint16_t>{QOX_DRV_NSTACK});
  // The start message is served inside the new stack message.
  auto at = [&](const std::string& text) {
    auto log = e2e::LogMessages(settings);
    for (size_t i = 0; i < log.size(); ++i)
      if (log[i].rfind(text, 0) == 0) return static_cast<long>(i);
    return -1L;
  };
  char rec[32];
  std::snprintf(rec, sizeof rec, "%08" PRIxPTR, reinterpret_cast<uintptr_t>(drv.Record()));
  long outer = at(std::string("in handlemessage ") + rec + ", 0511");
  long inner = at(std::string("in handlemessage ") + rec + ", 0521");
  long innerEnd = at(std::string("out of handlemessage ") + rec + ", 0521");
  long outerEnd = at(std::string("out of handlemessage ") + rec + ", 0511");
  EXPECT_GE(outer, 0);
  EXPECT_LT(outer, inner);
  EXPECT_LT(inner, innerEnd);
  EXPECT_LT(innerEnd, outerEnd);
}

TEST_F(ChainTest, SetNextWithoutALinkKeepsTheReservedWords) {
  ModuleLink link{next.Link().pfnEntry, 3, &next, 4};
  ASSERT_EQ(drv.SetNext(&link), 0);
  ASSERT_EQ(drv.SetNext(nullptr), 0);
  ModuleLink cur{};
  ASSERT_EQ(drv.GetNext(&cur), 0);
  EXPECT_EQ(cur.pfnEntry, nullptr);
  EXPECT_EQ(cur.hHandle, nullptr);
  EXPECT_EQ(cur.lReserved1, 3);
  EXPECT_EQ(cur.lReserved2, 4);
}

TEST_F(ChainTest, NewDataPassesOnTheFollowUpOnlyAfterAPositiveAnswer) {
  LinkNext();
  struct Case {
    QoxResult first;
    QoxResult expected;
    std::vector<uint16_t> sent;
  } cases[] = {
      {0, 0, {QOX_DRV_NDATA}},
      {-3, -3, {QOX_DRV_NDATA}},
      {5, 11, {QOX_DRV_NDATA, QOX_DRV_NDATA_NEXT}},
  };
  next.Answer(QOX_DRV_NDATA_NEXT, 11);
  for (const Case& c : cases) {
    next.Clear();
    next.Answer(QOX_DRV_NDATA, c.first);
    EXPECT_EQ(drv.Send(QOX_DRV_NDATA, 8, 9), c.expected) << c.first;
    EXPECT_EQ(next.Messages(), c.sent);
    for (const qoxhost::ReceivedC& r : next.Received()) EXPECT_EQ(r.lParam1 * 10 + r.lParam2, 89);
  }
}

TEST_F(ChainTest, EndMessageWhileAPageIsReadCancelsTheScanFirst) {
  LinkNext();
  ModuleLink slot{};
  ASSERT_EQ(New(QOX_DRV_NSTACK, &slot), 0);
  drv.Send(testdrv::kMsgSetState, 2);  // a page's tags are being read
  drv.Send(QOX_DRV_EZONE);
  EXPECT_TRUE(e2e::Logged(settings, "End Stack/Page/Zone called prematurely; cancelling scan"));
  EXPECT_TRUE(e2e::Logged(settings, "Called ScanAheadClearInternal"));
}

TEST_F(ChainTest, EndStackWithoutAScanDrainsNothing) {
  EXPECT_EQ(drv.Send(QOX_DRV_ESTACK), 0);
  EXPECT_TRUE(e2e::Logged(settings, "ESTACK called"));
}

}  // namespace
