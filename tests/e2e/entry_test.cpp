// Opening and closing drivers through QoxMain: the handle record, allocation and construction
// failures, records the module did not hand out.
#include <algorithm>
#include <cstring>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/testdrv.h"

namespace {

using e2e::EntryTest;
using e2e::RealModule;
using e2e::Shifted;
using e2e::TestModule;
using qoxhost::DriverC;

// Copies the value out byte by byte, so the offset needs no alignment for T. The caller keeps
// offset + sizeof(T) inside the record.
template <class T>
T At(const void* rec, size_t offset) {
  T v;
  std::memcpy(&v, static_cast<const char*>(rec) + offset, sizeof v);
  return v;
}

// The last two fields are pointers that end the record, so the offsets check each other: 532 + 4 =
// 536 and 536 + 4 = 540 with 4-byte pointers, 552 + 8 = 560 and 560 + 8 = 568 with 8-byte ones.
// The link is four pointer-sized words, 16 or 32 bytes.
TEST(HandleRecordLayout, IsByteExactOn32BitAndPointerSizedOn64Bit) {
#if defined(__i386__)
  EXPECT_EQ(qoxrec::kSize, 540u);
  EXPECT_EQ(qoxrec::kSizeWord, 16u);
  EXPECT_EQ(qoxrec::kAccessMode, 112u);
  EXPECT_EQ(qoxrec::kDriver, 532u);
  EXPECT_EQ(qoxrec::kMemHandle, 536u);
  EXPECT_EQ(sizeof(ModuleLink), 16u);
#else
  EXPECT_EQ(qoxrec::kSize, 568u);
  EXPECT_EQ(qoxrec::kSizeWord, 32u);
  EXPECT_EQ(qoxrec::kAccessMode, 128u);
  EXPECT_EQ(qoxrec::kDriver, 552u);
  EXPECT_EQ(qoxrec::kMemHandle, 560u);
  EXPECT_EQ(sizeof(ModuleLink), 32u);
#endif
}

TEST_F(EntryTest, OpenFillsTheRecordAndHandsItsAddressBack) {
  DriverC drv(RealModule());
  ASSERT_EQ(drv.Open(), 0);
  const void* rec = drv.Record();
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(drv.OpenBlock().hHandle, rec);  // the block's third word

  ModuleLink link = At<ModuleLink>(rec, qoxrec::kLink);
  EXPECT_EQ(link.pfnEntry, drv.OpenBlock().pfnEntry);
  EXPECT_EQ(link.lReserved1, 0x1111);
  // The link inside the record names the record itself, the same address the open block got back.
  EXPECT_EQ(link.hHandle, rec);
  EXPECT_EQ(link.lReserved2, 0x4444);
  EXPECT_EQ(At<uint16_t>(rec, qoxrec::kSizeWord), qoxrec::kSize);
  EXPECT_NE(At<void*>(rec, qoxrec::kDriver), nullptr);
  EXPECT_NE(At<void*>(rec, qoxrec::kMemHandle), nullptr);

  // Zeros everywhere else.
  const auto* bytes = static_cast<const unsigned char*>(rec);
  auto zero = [&](size_t from, size_t to) { return std::all_of(bytes + from, bytes + to, [](unsigned char b) { return b == 0; }); };
  // The link ends where the size word begins (16 or 32), so this range is empty and passes; it
  // would cover padding if the two ever moved apart.
  EXPECT_TRUE(zero(sizeof(ModuleLink), qoxrec::kSizeWord));
  // Starts after the two bytes of the size word: bytes 18 to 531 on 32-bit, 34 to 551 on 64-bit.
  // The two pointers behind it were checked as non-null above.
  EXPECT_TRUE(zero(qoxrec::kSizeWord + 2, qoxrec::kDriver));
  EXPECT_EQ(drv.Close(), 0);
}

// 0xFFFFEE6C is -4500 as a plain 32-bit number. The shifted form would be 0xEE6C0000, so the
// comparison tells the two forms apart.
TEST_F(EntryTest, FailedRecordAllocationAnswersMinus4500Unshifted) {
  const QoxTestHooksC* hooks = RealModule().Hooks();
  // The count is taken before the driver opens and compared as a difference, so blocks the module
  // already holds do not matter.
  size_t before = hooks->pfnLiveMemBlocks();
  hooks->pfnFailNextAllocs(1);
  DriverC drv(RealModule());
  EXPECT_EQ(static_cast<uint32_t>(drv.Open()), 0xFFFFEE6Cu);
  EXPECT_EQ(drv.Record(), nullptr);
  EXPECT_EQ(hooks->pfnLiveMemBlocks(), before);
}

TEST_F(EntryTest, CloseFreesTheRecordAndLaterMessagesFindNoDriver) {
  const QoxTestHooksC* hooks = RealModule().Hooks();
  size_t before = hooks->pfnLiveMemBlocks();
  DriverC drv(RealModule());
  ASSERT_EQ(drv.Open(), 0);
  // Kept before Close, because the loop below sends messages to this address after the driver is
  // gone.
  void* rec = drv.Record();
  EXPECT_EQ(hooks->pfnLiveMemBlocks(), before + 1);
  EXPECT_EQ(drv.Close(), 0);
  EXPECT_EQ(hooks->pfnLiveMemBlocks(), before);
  EXPECT_TRUE(e2e::Logged(settings, "beginning of edriver, count = 1"));
  EXPECT_TRUE(e2e::Logged(settings, "SDKDriverBaseC destroyed"));

  // The closed record, a null one and one the module never handed out answer 0 and do nothing.
  char stranger[qoxrec::kSize] = {};
  for (void* h : {rec, static_cast<void*>(nullptr), static_cast<void*>(stranger)}) {
    EXPECT_EQ(RealModule().Send(h, QOX_DRV_GET_LONG, 0x100, 0), 0);
    EXPECT_EQ(RealModule().Send(h, QOX_DRV_EDRIVER), 0);
  }
  EXPECT_EQ(hooks->pfnLiveMemBlocks(), before);
}

TEST_F(EntryTest, OpenWithoutAnOpenBlockIsRefused) {
  // Both parameters are 0, so the module gets no open block; the expected error is the plain code,
  // not the shifted one.
  EXPECT_EQ(RealModule().Send(nullptr, QOX_DRV_NDRIVER, 0, 0), QOX_ERR_PARAM);
}

// Factory failures: any of them answers -4500 unshifted and frees the record; an allocation
// failure also shows the out-of-memory box.
TEST_F(EntryTest, FactoryFailureAnswersMinus4500AndFreesTheRecord) {
  const QoxTestHooksC* hooks = TestModule().Hooks();
  struct Case {
    int32_t fail;
    bool box;
  } cases[] = {{QOX_ERR_SOFTWARE, false}, {testdrv::kFailSizedAlloc, true}};
  for (const Case& c : cases) {
    e2e::WriteSettings(settings, "[TestDriver]\nFailCreate=" + std::to_string(c.fail) + "\n");
    plat::ScriptedPrompts prompts;
    // Declared after the prompts and before the driver: destruction runs in reverse, so the driver
    // goes first, then the injection, and the prompts outlive both.
    qoxhost::InjectC<plat::PromptService> inject(hooks->pfnSetPromptService, &prompts);
    size_t before = hooks->pfnLiveMemBlocks();
    DriverC drv(TestModule());
    EXPECT_EQ(drv.Open(), QOX_ERR_MEMORY) << c.fail;
    EXPECT_EQ(drv.Record(), nullptr);
    EXPECT_EQ(hooks->pfnLiveMemBlocks(), before);
    auto boxes = prompts.Boxes();
    // An ASSERT, since boxes[0] is read below and must exist when a box is expected.
    ASSERT_EQ(boxes.size(), c.box ? 1u : 0u);
    if (c.box) {
      EXPECT_EQ(boxes[0].text, "NLVPR: Out of Memory (allocation size 4321)");
      EXPECT_EQ(boxes[0].caption, "NLVPR Error");
      EXPECT_EQ(boxes[0].owner, nullptr);
      EXPECT_EQ(boxes[0].flags, plat::PromptOk | plat::PromptIconInfo);
    }
  }
}

// Unlike a factory failure, an error from the new-driver step comes back shifted and leaves the
// record in place, so the host still has to close it. The -4433 set here is QOX_ERR_SOFTWARE.
TEST_F(EntryTest, FailedNewDriverKeepsTheDriverUntilClosed) {
  e2e::WriteSettings(settings, "[TestDriver]\nFailNewDriver=-4433\n");
  const QoxTestHooksC* hooks = TestModule().Hooks();
  size_t before = hooks->pfnLiveMemBlocks();
  DriverC drv(TestModule());
  EXPECT_EQ(drv.Open(), Shifted(QOX_ERR_SOFTWARE));
  ASSERT_NE(drv.Record(), nullptr);
  EXPECT_EQ(drv.Send(testdrv::kMsgQuery, testdrv::kQueryLevel), 0);  // the driver still answers
  EXPECT_EQ(drv.Close(), 0);
  EXPECT_EQ(hooks->pfnLiveMemBlocks(), before);
}

TEST_F(EntryTest, CloseWhoseEndDriverFailsStillDestroysAndFrees) {
  const QoxTestHooksC* hooks = TestModule().Hooks();
  size_t before = hooks->pfnLiveMemBlocks();
  DriverC drv(TestModule());
  ASSERT_EQ(drv.Open(), 0);
  // Makes the end-driver step fail in advance. Close still answers 0, so the error shows only in
  // the log, in its shifted form: -4433 is 0xEEAF in 16 bits, hence 0xeeaf0000.
  drv.Send(testdrv::kMsgFail, testdrv::kOpEndDriver, QOX_ERR_SOFTWARE);
  EXPECT_EQ(drv.Close(), 0);
  EXPECT_EQ(hooks->pfnLiveMemBlocks(), before);
  EXPECT_TRUE(e2e::Logged(settings, "Returning Error 0xeeaf0000 (-4433)"));
  EXPECT_TRUE(e2e::Logged(settings, "SDKDriverBaseC destroyed"));
}

TEST_F(EntryTest, NewDriverFillsTheIdsOfTheConfigurationTagsOnly) {
  DriverC drv(TestModule());
  ASSERT_EQ(drv.Open(), 0);
  // Must hold before the ids are read: the queries below add a table index to kQueryTableId, and
  // indexes 0 to 2 need a table of at least three entries.
  ASSERT_EQ(drv.Send(testdrv::kMsgQuery, testdrv::kQueryTableCount), 4);
  EXPECT_EQ(drv.Send(testdrv::kMsgQuery, testdrv::kQueryTableId + 0), testdrv::kTagScannerId);
  EXPECT_EQ(drv.Send(testdrv::kMsgQuery, testdrv::kQueryTableId + 1), 0);  // Window: not before start
  EXPECT_EQ(drv.Send(testdrv::kMsgQuery, testdrv::kQueryTableId + 2), testdrv::kTagConfig1);
}

}  // namespace
