// The K773x command objects: sizes, field positions and defaults on the wire.
#include <gtest/gtest.h>

#include <vector>

#include "device/k773xident.h"
#include "device/k773xmode.h"
#include "device/k773xsense.h"
#include "device/k773xunit.h"

namespace {

std::vector<uint8_t> BytesOf(const SDKCmdC& c) { return {c.GetBuffer(), c.GetBuffer() + c.GetSize()}; }

std::vector<uint8_t> Zeros(size_t n) { return std::vector<uint8_t>(n, 0); }

TEST(K773xCommands, BlocksWithTheirDefaults) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> expect;
  } cases[] = {
      {"InquiryCDB", BytesOf(k773x::InquiryCDB()), {0x12, 0, 0, 0, 36, 0}},
      {"SendDiagCDB", BytesOf(k773x::SendDiagCDB()), {0x1D, 0, 0, 0, 16, 0}},
      {"GetFWCDB", BytesOf(k773x::GetFWCDB()), {0x1C, 0, 0, 0, 16, 0}},
      {"TestUnitReadyCDB", BytesOf(k773x::TestUnitReadyCDB()), Zeros(6)},
      {"PageTestUnitReadyCDB", BytesOf(k773x::PageTestUnitReadyCDB()), Zeros(6)},
      {"ReserveUnitCDB", BytesOf(k773x::ReserveUnitCDB()), {0x16, 0, 0, 0, 0, 0}},
      {"ReleaseUnitCDB", BytesOf(k773x::ReleaseUnitCDB()), {0x17, 0, 0, 0, 0, 0}},
      {"ModeSelectCDB", BytesOf(k773x::ModeSelectCDB()), {0x15, 0x10, 0, 0, 0x0C, 0}},
      {"StartModeSelectCDB", BytesOf(k773x::StartModeSelectCDB()), {0x15, 0x10, 0, 0, 0x0C, 0}},
      {"ModeSelectBufferedRead", BytesOf(k773x::ModeSelectBufferedRead()), {0, 0, 0, 0, 0x3A, 6, 0xC0, 0, 0, 0, 0, 0}},
      {"StartModeSelectBufferedRead",
       BytesOf(k773x::StartModeSelectBufferedRead()),
       {0, 0, 0, 0, 0x3A, 6, 0, 0, 0, 0, 0, 0}},
      {"ModeSelectPageLengthPage", BytesOf(k773x::ModeSelectPageLengthPage()), {0, 0, 0, 0, 0x3C, 6, 0, 0, 0, 0, 0, 0}},
      {"HardwareStatusCDB", BytesOf(k773x::HardwareStatusCDB()), {0xC2, 0, 0, 0, 0, 0, 0, 0, 8, 0}},
      {"HardwareStatusData", BytesOf(k773x::HardwareStatusData()), Zeros(8)},
      {"HardwareStatusLongData", BytesOf(k773x::HardwareStatusLongData()), Zeros(10)},
      {"SenseData", BytesOf(k773x::SenseData()), {0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0}},
      {"InquiryStandardData", BytesOf(k773x::InquiryStandardData()), Zeros(46)},
  };
  for (const Case& k : cases) EXPECT_EQ(k.bytes, k.expect) << k.name;

  std::vector<uint8_t> vendor = Zeros(100);
  vendor[34] = 0x04;  // BufferingCapability 2^26
  EXPECT_EQ(BytesOf(k773x::VendorUniqueData()), vendor);
}

TEST(K773xCommands, BufferedReadPageAsSendBufferedReadModeSendsIt) {
  k773x::ModeSelectBufferedRead page;
  page.ClearMode().SetBits(3);
  EXPECT_EQ(BytesOf(page), (std::vector<uint8_t>{0, 0, 0, 0, 0x3A, 6, 0xC0, 0xC0, 0, 0, 0, 0}));
  page.ReadMode().SetBits(0);
  EXPECT_EQ(BytesOf(page), (std::vector<uint8_t>{0, 0, 0, 0, 0x3A, 6, 0x00, 0xC0, 0, 0, 0, 0}));

  k773x::StartModeSelectBufferedRead start;
  start.ClearMode().SetBits(2);
  start.MaxPagesToScan().SetWord(10);
  EXPECT_EQ(BytesOf(start), (std::vector<uint8_t>{0, 0, 0, 0, 0x3A, 6, 0x00, 0x80, 0, 10, 0, 0}));
}

TEST(K773xCommands, FieldsSitAtTheirOffsets) {
  k773x::InquiryStandardData standard;
  EXPECT_EQ(standard.Product() - standard.GetBuffer(), 16);
  standard.GetBuffer()[45] = 0x10;
  EXPECT_EQ(standard.CanDeskew().Get(), 1u);

  k773x::VendorUniqueData vendor;
  uint8_t* v = vendor.GetBuffer();
  v[32] = 0x10;
  v[92] = 0x23;
  v[93] = 0x02;
  v[10] = 0x01, v[11] = 0x90;
  v[14] = 0x00, v[15] = 0x32;
  EXPECT_EQ(vendor.Duplex().Get(), 1u);
  EXPECT_EQ(vendor.MaxImprinterID().Get(), 3u);
  EXPECT_EQ(vendor.ImprinterStyle().Get(), 2u);
  EXPECT_EQ(vendor.MaxXRes().Get(), 400u);
  EXPECT_EQ(vendor.MinXRes().Get(), 50u);
  EXPECT_EQ(vendor.BufferingCapability().Get(), 1u << 26);

  k773x::SenseData sense;
  uint8_t* s = sense.GetBuffer();
  s[2] = 0x25;
  s[3] = 0x00, s[4] = 0x01, s[5] = 0x02, s[6] = 0x03;
  s[12] = 0x80, s[13] = 0x11;
  EXPECT_EQ(sense.SenseKey().Get(), 5u);
  EXPECT_EQ(sense.ILI().Get(), 1u);
  EXPECT_EQ(sense.dwInformationBytes().Get(), 0x010203u);
  EXPECT_EQ(sense.ExtendedKey().Get(), 0x80u);
  EXPECT_EQ(sense.ExtendedQualifier().Get(), 0x11u);

  k773x::HardwareStatusLongData hw;
  hw.GetBuffer()[3] = 0x80;
  hw.GetBuffer()[7] = 0x57;
  EXPECT_EQ(hw.HE().Get(), 1u);
  EXPECT_EQ(hw.ErrorCode().Get(), 0x57u);

  k773x::ModeSelectPageLengthPage length;
  length.ALD().SetBits(1);
  length.AWD().SetBits(1);
  length.DSK().SetBits(1);
  length.OVS().SetBits(3);
  EXPECT_EQ(BytesOf(length), (std::vector<uint8_t>{0, 0, 0, 0, 0x3C, 6, 0x80, 0x80, 0x80, 0xC0, 0, 0}));
}

}  // namespace
