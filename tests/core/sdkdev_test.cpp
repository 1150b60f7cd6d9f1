/*
 * Pins down what a plain SDKDevC answers with no hardware behind it: a single placeholder entry
 * when iterated, errors for negative status codes, and harmless results for the device operations.
 */
#include "core/sdkdev.h"

#include <gtest/gtest.h>

#include "platform/qoxdefs.h"

namespace {

TEST(DeviceBase, IterationGivesOneNoneEntryAndStartsOver) {
  SDKDevC dev;
  std::string name, desc;
  // The position is kept in the device, so IterateNext goes on answering false after the last
  // entry until IterateBegin resets it.
  dev.IterateBegin();
  ASSERT_TRUE(dev.IterateNext(name, desc));
  EXPECT_EQ(name, "None");
  EXPECT_EQ(desc, "n/a");
  EXPECT_FALSE(dev.IterateNext(name, desc));
  dev.IterateBegin();
  EXPECT_TRUE(dev.IterateNext(name, desc));
}

TEST(DeviceBase, CheckStatusRaisesOnlyNegativeCodes) {
  SDKDevC dev;
  try {
    dev.CheckStatus(-4561, nullptr);
    FAIL() << "no error raised";
  } catch (const SDKErrorC& e) {
    EXPECT_EQ(e.Error(), -4561);
  }
  EXPECT_NO_THROW(dev.CheckStatus(0, nullptr));
  EXPECT_NO_THROW(dev.CheckStatus(5, nullptr));
}

TEST(DeviceBase, DefaultsDescribeNoHardware) {
  SDKDevC dev;
  EXPECT_EQ(dev.SetTimeout(25000), 25000);
  EXPECT_TRUE(dev.Match("00", "1", 1));
  EXPECT_FALSE(dev.DeviceQuery());
  EXPECT_EQ(dev.GetVersion(), 0);
  EXPECT_FALSE(dev.GetDevFlag());
  // The bytes start non-zero to show that Read clears the buffer even though it reports 0 bytes
  // read.
  unsigned char buf[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(dev.Read(buf, 8), 0);
  for (unsigned char b : buf) EXPECT_EQ(b, 0);
  EXPECT_NO_THROW(dev.Open("SCSI 0-2"));
  EXPECT_NO_THROW(dev.Write(buf, 8));
  EXPECT_EQ(dev.GetDevDriver(), nullptr);
}

}  // namespace
