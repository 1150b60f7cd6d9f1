/*
 * Checks the default services that the platform offers to other modules (error texts, the default
 * message handler, profile settings and memory blocks) and the translation of texts. Replacement
 * services are local objects installed by pointer, and each test that installs one sets the
 * pointer back to null before the object goes out of scope. The profile tests work in a temporary
 * settings directory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dfltsvc.h"
#include "platform/locsvc.h"
#include "platform/memory.h"
#include "tests/support/settings_dir.h"

namespace {

TEST(DefaultServices, ErrorTextsForBareAndShiftedCodes) {
  char buf[132] = "";
  EXPECT_GE(DfltGetErrorText(0, nullptr, -4502, buf, sizeof buf), 0);
  std::string bare = buf;
  EXPECT_FALSE(bare.empty());
  // The high half of a shifted code is the error number as a signed 16-bit value: 0xEE6A is 61034,
  // and 61034 - 65536 = -4502, the bare code used above.
  EXPECT_GE(DfltGetErrorText(0, nullptr, static_cast<int32_t>(0xEE6A0012u), buf, sizeof buf), 0);
  EXPECT_EQ(bare, buf) << "a shifted code has the text of its number";
  // A number without a text of its own still succeeds, with the number put into a general text.
  EXPECT_GE(DfltGetErrorText(0, nullptr, -4999, buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "Error -4999");
  char ctx[16] = "untouched";
  EXPECT_LT(DfltGetErrorText(0, nullptr, static_cast<int32_t>(0xFF800007u), ctx, sizeof ctx), 0);
  EXPECT_STREQ(ctx, "untouched") << "an unknown context leaves the buffer";
  // Six bytes leave room for five characters and the terminator.
  char small[6];
  DfltGetErrorText(0, nullptr, -4500, small, sizeof small);
  EXPECT_STREQ(small, "Out o");
}

// The device, transport and settings-file failures the driver passes on without a text of its own.
TEST(DefaultServices, DeviceAndTransportFailuresHaveWords) {
  struct Case {
    int32_t error;
    const char* text;
  } cases[] = {
      {-4400, "The scanner is not ready"},
      {-4405, "The scanner is not available"},
      {-4410, "The scanner did not answer in time"},
      {-4430, "Scanner hardware error"},
      {-4431, "The scanner needs attention"},
      {-4435, "Scanner hardware error"},
      {-4437, "The scanner is busy"},
      {-4438, "The scanner was reset or powered on"},
      {-4512, "The settings file could not be read or written"},
      {-4557, "The SCSI command was aborted"},
      {-4558, "The SCSI adapter refused the command"},
      {-4559, "No such SCSI adapter"},
      {-4560, "No device at this SCSI address"},
      {-4561, "The SCSI command failed"},
      {-4579, "Reserved by another program"},
  };
  for (const Case& c : cases) {
    // A fresh buffer for each case keeps the text of the case before from passing for this one's.
    char buf[132] = "";
    EXPECT_GE(DfltGetErrorText(0, nullptr, c.error, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, c.text) << c.error;
  }
}

TEST(DefaultServices, DefaultHandlerAnswersZeroAndCanBeReplaced) {
  EXPECT_EQ(DfltDefaultProc(nullptr, 1542, 0, 0), 0);
  struct Recorder : plat::DefaultServices {
    std::vector<uint16_t> seen;
    QoxResult DefaultProc(void*, uint16_t wMsg, QoxParam, QoxParam) override {
      seen.push_back(wMsg);
      return 7;
    }
  } rec;
  plat::SetDefaultServices(&rec);
  EXPECT_EQ(DfltDefaultProc(nullptr, 1540, 0, 0), 7);
  plat::SetDefaultServices(nullptr);
  // Only 1540 is recorded: 1542 was sent before the recorder was installed and got the built-in
  // answer of zero.
  EXPECT_EQ(rec.seen, std::vector<uint16_t>{1540});
}

TEST(DefaultServices, ProfileReadGivesASettingOrLeavesThePresetText) {
  TempSettingsDir dir;
  dir.Write("setscan.ini", "[K773X]\nDeskewEnable = 1 \n");
  char buf[128] = "0";
  // Section and key match without regard to case, and the blanks around "1" are dropped, so the
  // length is 1.
  EXPECT_EQ(DfltProfileRead("k773x", "deskewenable", buf, sizeof buf), 1);
  EXPECT_STREQ(buf, "1");
  char preset[128] = "0";
  // A missing key gives -1 and leaves the buffer alone, so a caller can put its default there
  // before the call.
  EXPECT_EQ(DfltProfileRead("k773x", "Other", preset, sizeof preset), -1);
  EXPECT_STREQ(preset, "0");
  dir.Write("setscan.ini", "[k773x]\nDeskewEnable=10000\n");
  char small[3] = "0";
  // The result is the length copied, not the length stored: "10000" in three bytes becomes "10",
  // which gives 2.
  EXPECT_EQ(DfltProfileRead("k773x", "DeskewEnable", small, sizeof small), 2);
  EXPECT_STREQ(small, "10");
}

TEST(DefaultServices, ProfileWriteStoresWhatProfileReadGivesAndRefusesALineBreak) {
  TempSettingsDir dir;
  EXPECT_EQ(DfltProfileWrite("k773x", "DeskewEnable", "1"), 1);
  char buf[8] = "0";
  EXPECT_EQ(DfltProfileRead("K773X", "deskewenable", buf, sizeof buf), 1);
  EXPECT_STREQ(buf, "1");
  // Written as it stands, this value would add a second line, "X=2", to the file. The last read
  // shows that no such key came into being.
  EXPECT_EQ(DfltProfileWrite("k773x", "DeskewEnable", "1\nX=2"), 0);
  EXPECT_EQ(DfltProfileWrite("k773x", nullptr, "1"), 0);
  EXPECT_EQ(DfltProfileRead("k773x", "X", buf, sizeof buf), -1);
}

TEST(Localisation, EnglishPassesThroughUnlessTranslated) {
  EXPECT_EQ(plat::LocText("NLVPR Error"), "NLVPR Error");
  // TextLength returns zero for a text it has no translation of, and LocText then keeps the
  // English. Otherwise it gives the size to reserve and a value other than zero, and TextCopy
  // fills the buffer.
  struct German : plat::LocalisationService {
    uintptr_t TextLength(const char* e, int32_t* size) override {
      if (std::string(e) != "NLVPR Error") return 0;
      *size = 13;  // the terminator included
      return 1;
    }
    int32_t TextCopy(uintptr_t, char* buf, int32_t size) override {
      snprintf(buf, static_cast<size_t>(size), "NLVPR Fehler");
      return 0;
    }
  } de;
  plat::SetLocalisationService(&de);
  EXPECT_EQ(plat::LocText("NLVPR Error"), "NLVPR Fehler");
  EXPECT_EQ(plat::LocText("Other"), "Other");
  plat::SetLocalisationService(nullptr);
}

}  // namespace

namespace {

TEST(DefaultServices, BlocksForOtherModulesAreZeroFilledAndFreed) {
  // Counted relative to the start, as other blocks may already be live.
  size_t before = plat::MemLiveBlocks();
  auto* p = static_cast<unsigned char*>(DfltMemAllocEx(96, 1));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(plat::MemLiveBlocks(), before + 1);
  for (int i = 0; i < 96; ++i) EXPECT_EQ(p[i], 0) << i;
  DfltMemFreeEx(p);
  EXPECT_EQ(plat::MemLiveBlocks(), before);
  DfltMemFreeEx(nullptr);  // nothing to free
  // The injected failure is used up by the next call, which must report it as null.
  plat::MemFailNextAllocs(1);
  EXPECT_EQ(DfltMemAllocEx(96, 1), nullptr);
}

}  // namespace
