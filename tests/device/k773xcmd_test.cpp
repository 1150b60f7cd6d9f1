// The K773x command objects: sizes, field positions and defaults on the wire.
#include <gtest/gtest.h>

#include <vector>

#include "device/k773xfeed.h"
#include "device/k773xident.h"
#include "device/k773xmode.h"
#include "device/k773xsend.h"
#include "device/k773xsense.h"
#include "device/k773xunit.h"
#include "device/k773xwin.h"

namespace {

// Copies the bytes out, because the rows below pass temporary commands whose buffers are gone at
// the end of the expression.
std::vector<uint8_t> BytesOf(const SDKCmdC& c) { return {c.GetBuffer(), c.GetBuffer() + c.GetSize()}; }

std::vector<uint8_t> Zeros(size_t n) { return std::vector<uint8_t>(n, 0); }

// Whole blocks are compared, so a wrong size fails just as a wrong byte does. The rows cover
// command blocks as well as the data blocks that travel with them.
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
  // The row's name goes into the failure text, and EXPECT lets the remaining rows run after a
  // mismatch.
  for (const Case& k : cases) EXPECT_EQ(k.bytes, k.expect) << k.name;

  std::vector<uint8_t> vendor = Zeros(100);
  // As a big-endian dword 2^26 is 04 00 00 00, so just the first byte of the field is not zero.
  vendor[34] = 0x04;  // BufferingCapability 2^26
  EXPECT_EQ(BytesOf(k773x::VendorUniqueData()), vendor);
}

TEST(K773xCommands, BufferedReadPageAsSendBufferedReadModeSendsIt) {
  k773x::ModeSelectBufferedRead page;
  // ClearMode lies in the top two bits of byte 7, so 3 is stored as 3 << 6 = 0xC0. The 0xC0 in
  // byte 6 is the default of ReadMode and was there before.
  page.ClearMode().SetBits(3);
  EXPECT_EQ(BytesOf(page), (std::vector<uint8_t>{0, 0, 0, 0, 0x3A, 6, 0xC0, 0xC0, 0, 0, 0, 0}));
  // Clearing ReadMode must empty byte 6 and leave the ClearMode just set in byte 7.
  page.ReadMode().SetBits(0);
  EXPECT_EQ(BytesOf(page), (std::vector<uint8_t>{0, 0, 0, 0, 0x3A, 6, 0x00, 0xC0, 0, 0, 0, 0}));

  // This variant starts with ReadMode 0, so byte 6 stays 0 without being set. ClearMode 2 becomes
  // 2 << 6 = 0x80, and the word 10 fills bytes 8 and 9 as 00 0A.
  k773x::StartModeSelectBufferedRead start;
  start.ClearMode().SetBits(2);
  start.MaxPagesToScan().SetWord(10);
  EXPECT_EQ(BytesOf(start), (std::vector<uint8_t>{0, 0, 0, 0, 0x3A, 6, 0x00, 0x80, 0, 10, 0, 0}));
}

// The answer blocks are tested by writing raw bytes and reading them through the accessors, as
// happens with data from a device. The mode page at the end goes the other way, from setters to
// bytes.
TEST(K773xCommands, FieldsSitAtTheirOffsets) {
  k773x::InquiryStandardData standard;
  EXPECT_EQ(standard.Product() - standard.GetBuffer(), 16);
  // Byte 45 is the last of the 46. The accessor shifts its bit down, so 0x10 reads as 1 and not as
  // 16.
  standard.GetBuffer()[45] = 0x10;
  EXPECT_EQ(standard.CanDeskew().Get(), 1u);

  k773x::VendorUniqueData vendor;
  uint8_t* v = vendor.GetBuffer();
  v[32] = 0x10;
  // MaxImprinterID must take just the low bits: 0x23 read whole would be 35, not 3.
  v[92] = 0x23;
  v[93] = 0x02;
  // Words are big-endian: 0x0190 is 400 and 0x0032 is 50.
  v[10] = 0x01, v[11] = 0x90;
  v[14] = 0x00, v[15] = 0x32;
  EXPECT_EQ(vendor.Duplex().Get(), 1u);
  EXPECT_EQ(vendor.MaxImprinterID().Get(), 3u);
  EXPECT_EQ(vendor.ImprinterStyle().Get(), 2u);
  EXPECT_EQ(vendor.MaxXRes().Get(), 400u);
  EXPECT_EQ(vendor.MinXRes().Get(), 50u);
  // Nothing above wrote to this field, so it still shows the default the block was built with.
  EXPECT_EQ(vendor.BufferingCapability().Get(), 1u << 26);

  k773x::SenseData sense;
  uint8_t* s = sense.GetBuffer();
  // 0x25 is 0010 0101: the low four bits give the key 5, and bit 5 gives ILI.
  s[2] = 0x25;
  // Bytes 3 to 6 form one big-endian dword, 0x00010203. Four different values would show a swapped
  // order.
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
  // ALD, AWD and DSK are each a single bit at the top of a byte of their own, hence three times
  // 0x80. OVS is wider, and its 3 becomes 3 << 6 = 0xC0 in byte 9.
  length.ALD().SetBits(1);
  length.AWD().SetBits(1);
  length.DSK().SetBits(1);
  length.OVS().SetBits(3);
  EXPECT_EQ(BytesOf(length), (std::vector<uint8_t>{0, 0, 0, 0, 0x3C, 6, 0x80, 0x80, 0x80, 0xC0, 0, 0}));
}

// The bytes of a block from an offset on.
std::vector<uint8_t> At(const SDKCmdC& c, size_t from, size_t n) {
  // There is no range check here: from + n must not exceed the block's size.
  return {c.GetBuffer() + from, c.GetBuffer() + from + n};
}

// The length in a command block has to agree with the data block sent or read with it: 136 in
// SetWindowCDB is the size of SetWindowData, 2 in ScanCDB that of ScanData, and 8 in the read
// block that of JobSepData. Change such a pair together.
TEST(K773xCommands, PageStartBlocksWithTheirDefaults) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> expect;
  } cases[] = {
      {"SetWindowCDB", BytesOf(k773x::SetWindowCDB()), {0x24, 0, 0, 0, 0, 0, 0, 0, 136, 0}},
      {"ObjectPositionCDB", BytesOf(k773x::ObjectPositionCDB()), {0x31, 0x01, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"ReadCDB", BytesOf(k773x::JobSepReadCDB()), {0x28, 0, 0x81, 0, 0, 0, 0, 0, 8, 0}},
      {"JobSepData", BytesOf(k773x::JobSepData()), Zeros(8)},
      {"ScanCDB", BytesOf(k773x::ScanCDB()), {0x1B, 0, 0, 0, 2, 0}},
      {"ScanData", BytesOf(k773x::ScanData()), {0x00, 0x80}},
      {"SendCDB", BytesOf(k773x::SendCDB()), {0x2A, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"ToneSendCDB", BytesOf(k773x::ToneSendCDB()), {0x2A, 0, 0x83, 0, 0, 0, 0, 0, 0, 0}},
      {"LUT header", At(k773x::LUT(), 0, 10), {0, 0, 0, 0, 1, 0, 1, 0, 0, 0}},
      {"SendDither header", At(k773x::SendDither(), 0, 10), {0, 0, 0, 0, 0, 1, 0, 1, 0, 0}},
      {"SendGamma header", At(k773x::SendGamma(), 0, 10), {0, 0, 0, 0, 1, 0, 1, 0, 0, 0}},
      {"QTable", BytesOf(k773x::QTable()), Zeros(138)},
      {"ModeSelectSleepTimer", BytesOf(k773x::ModeSelectSleepTimer()), {0, 0, 0, 0, 0x34, 6, 0, 0, 0, 0, 0, 0}},
      {"ModeSelectADFDuplexMethod", BytesOf(k773x::ModeSelectADFDuplexMethod()), {0, 0, 0, 0, 0x35, 6, 1, 0, 0, 0, 0, 0}},
      {"ModeSelectBacking", BytesOf(k773x::ModeSelectBacking()), {0, 0, 0, 0, 0x37, 6, 0, 0, 0, 0, 0, 0}},
      {"ModeSelectDFDetect", BytesOf(k773x::ModeSelectDFDetect()), {0, 0, 0, 0, 0x38, 6, 0, 0, 0, 0, 0, 0}},
      {"ModeSelectDropoutColor",
       BytesOf(k773x::ModeSelectDropoutColor()),
       {0, 0, 0, 0, 0x39, 6, 0x88, 0, 0, 0, 0, 0, 0, 0}},
      {"ModeSelectPageStatistics", BytesOf(k773x::ModeSelectPageStatistics()), {0, 0, 0, 0, 0x3B, 6, 0, 0, 0, 0, 0, 0}},
      {"ModeSelectLampTimer", BytesOf(k773x::ModeSelectLampTimer()), {0, 0, 0, 0, 0x3D, 6, 0, 0, 0, 0, 0, 0}},
      {"ModeSelectSpecialPageDetect",
       BytesOf(k773x::ModeSelectSpecialPageDetect()),
       {0, 0, 0, 0, 0x3E, 6, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& k : cases) EXPECT_EQ(k.bytes, k.expect) << k.name;
  // The three table blocks above are compared by their 10 header bytes alone, so their full sizes
  // are checked here: 778 is 10 + 768, and 1034 is 10 + 1024.
  EXPECT_EQ(k773x::LUT().GetSize(), 778u);
  EXPECT_EQ(k773x::SendDither().GetSize(), 1034u);
  EXPECT_EQ(k773x::SendGamma().GetSize(), 1034u);
}

// The block is an 8-byte header and two descriptors of 64 bytes, 8 + 2 * 64 = 136. The last header
// byte carries the descriptor length, 64.
TEST(K773xCommands, WindowDataHasTwoDescriptorsOfOneLayout) {
  k773x::SetWindowData d;
  // An ASSERT, because the lines below index up to the end of the block and would read outside a
  // shorter one.
  ASSERT_EQ(d.GetSize(), 136u);
  EXPECT_EQ(At(d, 0, 8), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 64}));
  // Each descriptor: resolutions 300, 2544 x 3300, brightness, threshold and contrast 128, 1 bit.
  std::vector<uint8_t> descriptor = Zeros(64);
  // In hex the values are 0x012C = 300, 0x09F0 = 2544 and 0x0CE4 = 3300, high byte first. The
  // bytes not named here must be 0.
  descriptor[2] = 0x01, descriptor[3] = 0x2C, descriptor[4] = 0x01, descriptor[5] = 0x2C;
  descriptor[16] = 0x09, descriptor[17] = 0xF0, descriptor[20] = 0x0C, descriptor[21] = 0xE4;
  descriptor[22] = descriptor[23] = descriptor[24] = 128;
  descriptor[26] = 1;
  EXPECT_EQ(At(d, 8, 64), descriptor);
  EXPECT_EQ(At(d, 72, 64), descriptor);
  // The front fields lie in the front descriptor, the back ones 64 bytes further.
  d.Rotation().SetBits(3);
  d.Mirror().SetBits(1);
  d.ThresholdTracking().SetBits(1);
  d.NormalFilter().SetBits(1);
  d.RIF().SetBits(1);
  d.PaperLength().SetDword(0x01020304);
  d.RQMSelection().SetByte(0x40);
  // Two fields share this byte: Rotation 3 in the low bits and a single bit at the top, 0x80 |
  // 0x03 = 0x83. Setting one must not wipe the other.
  EXPECT_EQ(d.GetBuffer()[8 + 45], 0x83);
  EXPECT_EQ(d.GetBuffer()[8 + 47], 0x81);
  EXPECT_EQ(d.GetBuffer()[8 + 29], 0x80);
  // Offsets are counted from the descriptor, which starts at byte 8: PaperLength at 58 is bytes 66
  // to 69, and RQMSelection follows in byte 70.
  EXPECT_EQ(At(d, 8 + 58, 4), (std::vector<uint8_t>{1, 2, 3, 4}));
  EXPECT_EQ(d.GetBuffer()[70], 0x40);
  d.WindowIdentifierBack().SetByte(0x80);
  d.PaperSizeBack().SetByte(0xC0);
  d.PaperLengthBack().SetDword(7);
  // The back descriptor starts at 8 + 64 = 72. PaperSizeBack is at 72 + 53 = 125, and
  // PaperLengthBack begins at 72 + 58 = 130, so the low byte of its dword, holding 7, is byte 133.
  EXPECT_EQ(d.GetBuffer()[72], 0x80);
  EXPECT_EQ(d.GetBuffer()[125], 0xC0);
  EXPECT_EQ(d.GetBuffer()[133], 7);
}

}  // namespace
