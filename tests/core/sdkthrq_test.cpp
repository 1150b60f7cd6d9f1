// The thresholding stage of the scan queue with a recording fake thresholder.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/sdkfixq.h"
#include "core/sdkmsgtxt.h"

namespace {

// The fake: records every call; ThrRead hands out lOutput bytes (value 0xA5) in pieces of at
// most the buffer, or what a test sets.
struct FakeC {
  std::vector<std::string> calls;
  std::vector<ThrPageInfo> writes;
  std::vector<uint32_t> openFlags;
  ThrParams params{};
  uint32_t lOutput = 10;
  uint32_t given = 0;
  std::string failing;    // the call that answers 1
  size_t failingWrite = 0;  // when not 0: the write of this number (from 1) answers 1
  uint32_t overCount = 0;  // a read reports this count instead
  uint32_t width = 20, length = 4;
};
FakeC* g_fake = nullptr;

int32_t Fails(const char* what) {
  g_fake->calls.push_back(what);
  return g_fake->failing == what ? 1 : 0;
}
int32_t FakeSetGeneric(ThrOpenRec*, const ThrParams* p) {
  g_fake->params = *p;
  return Fails("setgeneric");
}
int32_t FakeWrite(ThrOpenRec*, ThrPageInfo* info) {
  g_fake->writes.push_back(*info);
  return Fails("write") | (g_fake->writes.size() == g_fake->failingWrite ? 1 : 0);
}
int32_t FakeRead(ThrOpenRec*, ThrPageInfo* info) {
  FakeC& f = *g_fake;
  uint32_t n = std::min(info->dwDestSize, f.lOutput - f.given);
  std::memset(info->pDest, 0xA5, n);
  f.given += n;
  info->dwDestCount = f.overCount ? f.overCount : n;
  info->dwDestWidth = f.width;
  info->dwDestLength = f.length;
  info->dwDestXRes = 200;
  info->dwDestYRes = 100;
  return Fails("read");
}
int32_t FakeOpen(ThrOpenRec* rec, uint32_t flags) {
  g_fake->openFlags.push_back(flags);
  rec->pfnSetGeneric = FakeSetGeneric;
  rec->pfnWrite = FakeWrite;
  rec->pfnRead = FakeRead;
  return Fails("open");
}
int32_t FakeClose(ThrOpenRec*) { return Fails("close"); }

class ThresholdStage : public ::testing::Test {
 protected:
  ThresholdStage() {
    g_fake = &fake;
    static int handle;
    state.hLibrary = &handle;  // looks loaded; never unloaded by these tests
    state.pfnOpen = FakeOpen;
    state.pfnClose = FakeClose;
    chain.SetPagesAheadLimit(0);
    chain.SetByteLimit(0xFFFFFFFFu);
  }
  ~ThresholdStage() override {
    state.hLibrary = nullptr;
    g_fake = nullptr;
  }
  std::string Run(const std::string& in) { return SDKRunMessages(chain, in); }

  FakeC fake;
  SDKThrStateC state;
  SDKFixPaletteQueueC chain{state};
};

// A gray window of width 20 and length 4 whose forward-tags ask for thresholding in a mode.
std::string GrayPage(const std::string& mode, const std::string& extra = "") {
  return "ws 1\nlong 30775 1\nlong 259 1\nlong 256 20\nlong 257 4\nrat 282 600 2\n" + extra + "long 4165 " + mode +
         "\ndata 0102\ndata 03\nwd\n";
}
const std::string kGrayTags = "ws 1\nlong 259 1\nlong 256 20\nlong 257 4\nrat 282 600 2\n";

// The output header after the first read, with the fake's sizes.
std::string OutputHeader() {
  return "long 277 1\nlong 258 1\nlong 262 0\nrat 282 200 1\nrat 283 100 1\nlong 256 20\nlong 257 4\nlong 259 1\n"
         "long 284 1\n";
}

TEST_F(ThresholdStage, AGrayWindowBecomesTheThresholdersOutputUnderItsOwnStart) {
  EXPECT_EQ(Run(GrayPage("3")), kGrayTags + OutputHeader() + "data a5a5a5a5a5a5a5a5a5a5\nwd\nsd\n");
  EXPECT_EQ(fake.openFlags, (std::vector<uint32_t>{THR_OPEN_MEAN_DEVIATION}));
  EXPECT_EQ(fake.calls, (std::vector<std::string>{"close", "open", "setgeneric", "write", "write", "read"}));
  ASSERT_EQ(fake.writes.size(), 2u);
  const ThrPageInfo& w = fake.writes[0];
  EXPECT_EQ(w.dwRecord, 24u);
  EXPECT_EQ(w.dwSourceBytes, 2u);
  EXPECT_EQ(fake.writes[1].dwSourceBytes, 1u);
  EXPECT_EQ(w.dwSourceWidth, 20u);
  EXPECT_EQ(w.dwSourceLength, 4u);
  EXPECT_EQ(w.dwSourceFormat, 0u);
  EXPECT_EQ((std::vector<uint32_t>{w.dwSourceBits, w.dwSourceWord7, w.dwSourceWord8, w.dwSourceWord9}),
            (std::vector<uint32_t>{8, 3, 2, 0}));
  EXPECT_EQ(w.dwSourceXRes, 300u);
  EXPECT_EQ(w.dwSourceYRes, 300u);
  EXPECT_EQ((std::vector<int32_t>(fake.params.alWords, fake.params.alWords + 3)), (std::vector<int32_t>{50, 50, 2}));
}

TEST_F(ThresholdStage, TheThresholderReopensOnlyWhenTheModeChanges) {
  Run(GrayPage("5") + GrayPage("5") + GrayPage("3"));
  EXPECT_EQ(fake.openFlags, (std::vector<uint32_t>{THR_OPEN_LOCAL_MEAN, THR_OPEN_MEAN_DEVIATION}));
}

TEST_F(ThresholdStage, ModeOffOrNoLibraryOrNoStateLeavesTheDataAlone) {
  const std::string data = "data 0102\ndata 03\nwd\nsd\n";
  EXPECT_EQ(Run(GrayPage("0")), kGrayTags + data);
  EXPECT_EQ(Run(GrayPage("-1")), kGrayTags + data);
  EXPECT_TRUE(fake.calls.empty());

  SDKThrStateC none;  // no library: the request goes on to the host
  SDKFixPaletteQueueC chain2(none);
  chain2.SetPagesAheadLimit(0);
  EXPECT_EQ(SDKRunMessages(chain2, GrayPage("5")), kGrayTags + "long 4165 5\n" + data);

  SDKFixPaletteQueueC chain3(state);  // no state tag came first
  chain3.SetPagesAheadLimit(0);
  EXPECT_EQ(SDKRunMessages(chain3, "ws 1\nlong 4165 5\nlong 30775 1\ndata 01\nwd\n"), "ws 1\nlong 4165 5\ndata 01\nwd\nsd\n");
  EXPECT_TRUE(fake.calls.empty());
}

TEST_F(ThresholdStage, AFullLastReadIsFollowedByOneMore) {
  fake.lOutput = 8192;
  fake.width = 8192 * 8 / 4;
  std::string out = Run(GrayPage("5"));
  EXPECT_EQ(fake.calls.back(), "read");
  EXPECT_EQ(std::count(fake.calls.begin(), fake.calls.end(), "read"), 2);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 5 + 9 + 3) << "one data message of 8192 bytes";
}

TEST_F(ThresholdStage, AJpegSourceSaysJpegAndNothingOfItsFormat) {
  Run("ws 1\nlong 30775 1\nlong 259 6\nlong 256 20\nlong 257 4\nlong 4165 5\ndata ffd8\nwd\n");
  ASSERT_EQ(fake.writes.size(), 1u);
  const ThrPageInfo& w = fake.writes[0];
  EXPECT_EQ(std::memcmp(&w.dwSourceFormat, "JPEG", 4), 0);
  EXPECT_EQ((std::vector<uint32_t>{w.dwSourceWidth, w.dwSourceLength, w.dwSourceBits, w.dwSourceWord7, w.dwSourceWord8,
                                   w.dwSourceXRes, w.dwSourceYRes}),
            std::vector<uint32_t>(7, 0));
}

TEST_F(ThresholdStage, ALaterLengthAndAZeroDenominator) {
  Run("ws 1\nlong 30775 1\nlong 259 1\nlong 256 20\nrat 282 400 1\nrat 282 5 0\nlong 4165 5\ndata 01\nlong 257 9\ndata 02\nwd\n");
  ASSERT_EQ(fake.writes.size(), 2u);
  EXPECT_EQ(fake.writes[0].dwSourceXRes, 400u) << "a zero denominator keeps the resolution";
  EXPECT_EQ(fake.writes[1].dwSourceLength, 9u) << "a length that arrives during the window";
}

// The resolution is the integer quotient of tag 282; one that no 32-bit number holds keeps the
// resolution as it was.
TEST_F(ThresholdStage, ResolutionsOfEveryQuotient) {
  struct Case {
    const char* rational;
    uint32_t resolution;
  } cases[] = {{"600 2", 300}, {"-600 -2", 300}, {"7 2", 3}, {"-2147483648 -1", 400}, {"-2147483648 1", 0x80000000u}};
  for (const Case& c : cases) {
    fake = FakeC{};
    Run("ws 1\nlong 30775 1\nlong 259 1\nrat 282 400 1\nrat 282 " + std::string(c.rational) + "\nlong 4165 5\ndata 01\nwd\n");
    ASSERT_EQ(fake.writes.size(), 1u) << c.rational;
    EXPECT_EQ(fake.writes[0].dwSourceXRes, c.resolution) << c.rational;
  }
}

TEST_F(ThresholdStage, DualOutputPassesTheScannedWindowThenASecondOne) {
  const std::string out = Run(GrayPage("5", "long 30776 1\nlong 30777 -1\nlong 30778 1\nlong 1281 70\nlong 1282 20\n"));
  // Output tagged BlackIsZero (30778 = 1) is then turned to WhiteIsZero by the photometric stage.
  std::string header = OutputHeader();
  header.replace(header.find("long 262 0"), 10, "long 262 1");
  EXPECT_EQ(out, kGrayTags + "data 0102\ndata 03\nwd\nlong 1690 -2\nnp\nws 1\n" + header +
                     "long 262 0\ndata 5a5a5a5a5a5a5a5a5a5a\nwd\nsd\n");
  EXPECT_EQ((std::vector<int32_t>(fake.params.alWords, fake.params.alWords + 2)), (std::vector<int32_t>{20, 70}));
  EXPECT_EQ(chain.GetPagesAhead(), 2) << "one window put, two windows ahead for the host";
}

// The second window's number follows the scanned one's side: 2 for the front or both sides, -2
// for the back, none for any other source window.
TEST_F(ThresholdStage, TheDualOutputsWindowFollowsTheSourceWindow) {
  struct Case {
    const char* source;
    const char* window;
  } cases[] = {{"0", "long 1690 2\n"}, {"1", "long 1690 2\n"}, {"-1", "long 1690 -2\n"}, {"2", ""}, {"-2", ""}};
  for (const Case& c : cases) {
    fake = FakeC{};
    const std::string out = Run(GrayPage("5", "long 30776 1\nlong 30777 " + std::string(c.source) + "\n"));
    EXPECT_EQ(out.substr(0, out.find("np\n")), kGrayTags + "data 0102\ndata 03\nwd\n" + c.window) << c.source;
  }
}

TEST_F(ThresholdStage, EveryFailureOfTheThresholderRaisesTheSoftwareError) {
  struct Case {
    const char* failing;
    uint32_t overCount;
    uint32_t output;
  } cases[] = {{"open", 0, 10}, {"setgeneric", 0, 10}, {"write", 0, 10}, {"read", 0, 10},
               {"", 8193, 10},  // a count above the buffer
               {"", 0, 3 * 4 + 8193}};  // more than the page's rows and one buffer
  for (const Case& c : cases) {
    fake = FakeC{};
    fake.failing = c.failing;
    fake.overCount = c.overCount;
    fake.lOutput = c.output;
    const std::string out = Run(GrayPage("5"));
    EXPECT_NE(out.find("raise -4433\n"), std::string::npos) << c.failing << " " << c.overCount << " " << c.output;
    EXPECT_EQ(out.find("data a5"), std::string::npos) << c.failing;
    EXPECT_EQ(out.substr(out.size() - 3), "sd\n");
  }
}

TEST_F(ThresholdStage, ALaterWriteThatFailsEndsTheWindow) {
  fake.failing = "write";
  // The first write fails: the rest of the window's data passes as the scan gave it.
  EXPECT_EQ(Run(GrayPage("5")), kGrayTags + "raise -4433\ndata 03\nwd\nsd\n");
  // The second one fails: the window's end passes as it is, with nothing read for it.
  fake = FakeC{};
  fake.failingWrite = 2;
  EXPECT_EQ(Run(GrayPage("5")), kGrayTags + "raise -4433\nwd\nsd\n");
  EXPECT_EQ(std::count(fake.calls.begin(), fake.calls.end(), "read"), 0);
}

}  // namespace
