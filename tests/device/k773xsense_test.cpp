// The sense table: every row's key, ASC, ASCQ and condition, and the questions it asks.
#include "device/k773xsense.h"

#include <gtest/gtest.h>

#include "platform/qoxdefs.h"

namespace {

// Answers from plain fields and counts the two kinds of status read, so a test can check which
// questions a sense triple led to as well as the error that came out.
struct FakeAsk final : k773x::SenseAskC {
  int32_t model = 150;
  int32_t hardware = 0;  // the short status's error code; -1: none may be read
  int32_t hardwareError = 0;  // the read throws this when not 0
  int32_t skew = 0, doubleFeed = 0, jobSep = 0;
  int hardwareReads = 0, longReads = 0;

  int32_t ModelCode() override { return model; }
  int32_t HardwareErrorCode() override {
    ++hardwareReads;
    // The count goes up before the throw, so a failed read is counted too. SDKRaise leaves by
    // exception and the return below is then not reached.
    if (hardwareError) SDKRaise(hardwareError);
    return hardware;
  }
  int32_t TagLong(k773x::SenseTagE tag) override {
    switch (tag) {
      case k773x::SenseTagE::DetectSkew: return skew;
      case k773x::SenseTagE::DFDetectEnable: return doubleFeed;
      case k773x::SenseTagE::DetectJobSep: return jobSep;
    }
    // A tag outside the three cases reads as 0.
    return 0;
  }
  void ReadLongStatus() override { ++longReads; }
};

struct Row {
  uint8_t key, asc, ascq;
  int32_t model;
  int32_t error;
};

// Each row of the table once (a few twice, where a model code or a value decides), with model
// code 150 unless the row names another.
constexpr Row kRows[] = {
    {0, 0x00, 0x00, 150, 0},        {0, 0x80, 0x13, 150, 0},        {1, 0x00, 0x00, 150, -4523},
    {2, 0x80, 0x01, 150, -4429},    {2, 0x80, 0xFF, 150, -4735},    {2, 0x04, 0x01, 150, -4400},
    {2, 0x80, 0x02, 150, -4400},    {3, 0x80, 0x02, 150, -4429},    {3, 0x00, 0x03, 150, -4401},
    {3, 0x80, 0x04, 150, -4464},    {3, 0x80, 0x06, 150, -4522},    {3, 0x80, 0x07, 150, -4902},
    {3, 0x80, 0x10, 150, -4910},    {3, 0x80, 0x13, 150, -4906},    {3, 0x80, 0x14, 150, -4914},
    {3, 0x80, 0x05, 150, -4523},    {4, 0x04, 0x00, 150, -4405},    {4, 0x04, 0x01, 150, -4400},
    {4, 0x04, 0x02, 150, -4400},    {4, 0x04, 0x03, 150, -4431},    {4, 0x04, 0x04, 150, -4523},
    {4, 0x44, 0x00, -1, -4916},     {4, 0x44, 0x07, 150, -4719},    {4, 0x44, 0x07, 151, -4719},
    {4, 0x47, 0x00, 150, -4720},    {4, 0x80, 0x01, 150, -4715},    {4, 0x80, 0x02, 150, -4716},
    {4, 0x80, 0x03, 150, -4430},    {4, 0x80, 0x04, 150, -4717},    {4, 0x80, 0x05, 150, -4435},
    {4, 0x80, 0x06, 150, -4718},    {4, 0x80, 0x08, 150, -4903},    {4, 0x80, 0x10, 150, -4911},
    {4, 0x80, 0x11, 150, -4912},    {4, 0x80, 0x11, -1, -4912},     {4, 0x80, 0x11, 151, -4718},
    {4, 0x80, 0x51, 150, -4891},    {4, 0x80, 0x00, 150, -4719},    {4, 0x80, 0x00, -1, -4916},
    {4, 0x45, 0x00, 150, -4523},    {5, 0x00, 0x17, 150, -4851},    {5, 0x20, 0x00, 150, -4721},
    {5, 0x24, 0x00, 150, -4722},    {5, 0x25, 0x00, 150, -4723},    {5, 0x26, 0x00, 150, -4501},
    {5, 0x2C, 0x00, 150, -4738},    {5, 0x2C, 0x02, 150, -4724},    {5, 0x2C, 0x01, 150, -4725},
    {5, 0x43, 0x00, 150, -4725},    {5, 0x80, 0x00, 150, -4736},    {5, 0x3D, 0x00, 150, -4523},
    {6, 0x29, 0x00, 150, -4438},    {7, 0x00, 0x00, 150, -4523},    {10, 0x00, 0x00, 150, -4523},
    {11, 0x43, 0x00, 150, -4725},   {11, 0x45, 0x00, 150, -4892},   {11, 0x47, 0x00, 150, -4893},
    {11, 0x48, 0x00, 150, -4894},   {11, 0x4E, 0x00, 150, -4895},   {11, 0x80, 0x00, 150, -4726},
    {11, 0x00, 0x00, 150, -4523},   {12, 0x00, 0x00, 150, -4523},   {15, 0x80, 0x01, 150, -4523},
};

// Covers the rows that can be decided from the triple and the model code alone, which is why both
// read counts must stay 0. Each row has a FakeAsk of its own, so no count carries over.
TEST(K773xSense, EveryRowGivesItsError) {
  for (const Row& r : kRows) {
    FakeAsk ask;
    // The model can change the result for one and the same triple: 4/80/11 gives -4912 for 150 and
    // for -1, but -4718 for 151.
    ask.model = r.model;
    // The casts to int make the stream print numbers, where uint8_t would come out as characters.
    // Hex stays on until std::dec, so the model is printed in decimal again.
    EXPECT_EQ(k773x::SenseError(r.key, r.asc, r.ascq, ask), r.error)
        << int(r.key) << "/" << std::hex << int(r.asc) << "/" << int(r.ascq) << " model " << std::dec << r.model;
    EXPECT_EQ(ask.hardwareReads, 0);
    EXPECT_EQ(ask.longReads, 0);
  }
}

// The model picks the source. For 150 the hardware status decides: 0x55 and 0x56 give -4902, 0x57
// gives -4907, and the other values tried give -4426 even with both tags set. For -1 the tags
// decide, with skew ahead of double feed, so both set give -4918. For 151 neither counts.
TEST(K773xSense, MediumErrorAscq1AsksTheHardwareStatusOrTheTags) {
  struct Case {
    int32_t model, hardware, skew, doubleFeed;
    int32_t error;
    bool read;
  } cases[] = {
      {150, 0x55, 0, 0, -4902, true}, {150, 0x56, 0, 0, -4902, true}, {150, 0x57, 0, 0, -4907, true},
      {150, 0x58, 0, 0, -4426, true}, {150, 0x00, 1, 1, -4426, true}, {150, -1, 0, 0, -4426, true},
      {-1, 0x55, 1, 0, -4918, false}, {-1, 0x55, 1, 1, -4918, false}, {-1, 0x55, 0, 1, -4917, false},
      {-1, 0x55, 0, 0, -4426, false}, {151, 0x55, 1, 1, -4426, false},
  };
  for (const Case& k : cases) {
    FakeAsk ask;
    ask.model = k.model;
    ask.hardware = k.hardware;
    ask.skew = k.skew;
    ask.doubleFeed = k.doubleFeed;
    EXPECT_EQ(k773x::SenseError(3, 0x80, 0x01, ask), k.error) << k.model << " " << k.hardware;
    // Tests whether a read took place, not how many there were.
    EXPECT_EQ(ask.hardwareReads > 0, k.read) << k.model << " " << k.hardware;
  }
}

// A status that comes back as -1 ends in the general -4426 in the test above, but an exception
// from the read must pass through SenseError with its own code.
TEST(K773xSense, AFailingHardwareStatusReadIsThrown) {
  FakeAsk ask;
  ask.hardwareError = -4437;
  try {
    k773x::SenseError(3, 0x00, 0x01, ask);
    // Without this line the test would pass if SenseError simply returned.
    FAIL() << "no error";
  } catch (const SDKErrorC& e) {
    EXPECT_EQ(e.Error(), -4437);
  }
}

// One FakeAsk serves the whole test, so longReads adds up. It is 1 after the first call and must
// still be 1 at the end, which shows that the 11/80/00 calls did not read the long status.
TEST(K773xSense, SeparatorRowsReadTheLongStatusOrTheTagForModelMinus1) {
  FakeAsk ask;
  ask.model = -1;
  EXPECT_EQ(k773x::SenseError(3, 0x80, 0x04, ask), -4464);
  EXPECT_EQ(ask.longReads, 1);

  EXPECT_EQ(k773x::SenseError(11, 0x80, 0x00, ask), -4726);
  // With model -1 a job separator tag of 2 turns -4726 into -4464. Back on model 150 the same tag
  // makes no difference.
  ask.jobSep = 2;
  EXPECT_EQ(k773x::SenseError(11, 0x80, 0x00, ask), -4464);
  ask.model = 150;
  EXPECT_EQ(k773x::SenseError(11, 0x80, 0x00, ask), -4726);
  EXPECT_EQ(ask.longReads, 1);
}

}  // namespace
