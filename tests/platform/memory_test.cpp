/*
 * Checks the handle-based memory blocks through what the allocator reports about itself: lock
 * counts, sizes, the number of live blocks and the platform log. A block is reached by locking its
 * handle, and freeing answers null on success or the same handle when it is refused. The heap and
 * its log are shared by the whole process, so the tests compare live counts with a starting value
 * and take their log callback out again.
 */
#include "platform/memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/platlog.h"

namespace {

TEST(Memory, ZeroFilledBlockCountsItsLocks) {
  plat::MemHandle h = plat::MemAlloc(plat::MemMoveable | plat::MemZeroInit | plat::MemShare, 540);
  ASSERT_NE(h, nullptr);
  auto* p = static_cast<unsigned char*>(plat::MemLock(h));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 540; ++i) ASSERT_EQ(p[i], 0) << i;
  // The low byte of the flags is the lock count.
  EXPECT_EQ(plat::MemFlags(h) & 0xFF, 1u);
  EXPECT_EQ(plat::MemLock(h), p);
  EXPECT_EQ(plat::MemFlags(h) & 0xFF, 2u);
  EXPECT_TRUE(plat::MemUnlock(h));
  // The answer tells whether the block is still locked. Going from 2 to 1 gives true and from 1 to
  // 0 false, so false is no failure here.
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
  // The two failed requests left no block behind, so only the third one counts.
  EXPECT_EQ(plat::MemLiveBlocks(), live + 1);
  plat::MemFree(h);
  EXPECT_EQ(plat::MemLiveBlocks(), live);
}

TEST(Memory, FreeingAForeignHandleFails) {
  int notABlock = 0;
  auto* fake = reinterpret_cast<plat::MemHandle>(&notABlock);
  EXPECT_EQ(plat::MemFree(fake), fake);
}

// One heap of handles for the process: a handle that is not live is refused and logged, even when
// a later block took the freed block's memory.
TEST(Memory, HandlesThatAreNotLiveAreRefusedAndLogged) {
  std::vector<std::string> lines;
  plat::SetPlatformLog([&](const std::string& line) { lines.push_back(line); });
  plat::MemHandle a = plat::MemAlloc(plat::MemZeroInit, 32);
  ASSERT_EQ(plat::MemFree(a), nullptr);
  // The same size invites the heap to reuse the freed memory, and the handle must differ even
  // then.
  plat::MemHandle b = plat::MemAlloc(plat::MemZeroInit, 32);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b, a) << "a handle is never handed out twice";
  EXPECT_EQ(plat::MemFree(a), a) << "freed twice";
  EXPECT_EQ(plat::MemLock(a), nullptr);
  EXPECT_FALSE(plat::MemUnlock(a));
  EXPECT_EQ(plat::MemSize(a), 0u);
  EXPECT_EQ(plat::MemSize(b), 32u) << "the live block is untouched";
  EXPECT_EQ(plat::MemFree(b), nullptr);
  plat::SetPlatformLog(nullptr);
  // The second free, the lock, the unlock and the size query of the dead handle log one line each.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].rfind("MemFree refused: ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("is not a live memory handle"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1].rfind("MemLock refused: ", 0), 0u) << lines[1];
}

}  // namespace
