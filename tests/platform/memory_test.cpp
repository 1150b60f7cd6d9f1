#include "platform/memory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Memory, ZeroFilledBlockCountsItsLocks) {
  plat::MemHandle h = plat::MemAlloc(plat::MemMoveable | plat::MemZeroInit | plat::MemShare, 540);
  ASSERT_NE(h, nullptr);
  auto* p = static_cast<unsigned char*>(plat::MemLock(h));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 540; ++i) ASSERT_EQ(p[i], 0) << i;
  EXPECT_EQ(plat::MemFlags(h) & 0xFF, 1u);
  EXPECT_EQ(plat::MemLock(h), p);
  EXPECT_EQ(plat::MemFlags(h) & 0xFF, 2u);
  EXPECT_TRUE(plat::MemUnlock(h));
  EXPECT_FALSE(plat::MemUnlock(h));
  EXPECT_FALSE(plat::MemUnlock(h)) << "unlocking an unlocked block changes nothing";
  EXPECT_EQ(plat::MemSize(h), 540u);
  EXPECT_EQ(plat::MemHandleOf(p), h);
  EXPECT_EQ(plat::MemFree(h), nullptr);
}

TEST(Memory, InjectedFailuresAnswerNullThenRecover) {
  size_t live = plat::MemLiveBlocks();
  plat::MemFailNextAllocs(2);
  EXPECT_EQ(plat::MemAlloc(plat::MemZeroInit, 16), nullptr);
  EXPECT_EQ(plat::MemAlloc(plat::MemZeroInit, 16), nullptr);
  plat::MemHandle h = plat::MemAlloc(plat::MemZeroInit, 16);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(plat::MemLiveBlocks(), live + 1);
  plat::MemFree(h);
  EXPECT_EQ(plat::MemLiveBlocks(), live);
}

TEST(Memory, FreeingAForeignHandleFails) {
  int notABlock = 0;
  auto* fake = reinterpret_cast<plat::MemHandle>(&notABlock);
  EXPECT_EQ(plat::MemFree(fake), fake);
}

}  // namespace
