/*
 * Checks command objects that are built from constexpr field tables. Small SDKCmdT subclasses wrap
 * the tables, and the tests compare the bytes laid out, the values that accessors read and write,
 * and the text that Dump logs. Some tables are faulty on purpose, to show that a bad field leaves
 * its neighbours in place. Dump output goes through LogCapture, which closes its log before
 * reading it back, so the dump has to come before the call to Messages.
 */
#include "device/sdkcmd.h"

#include <gtest/gtest.h>

#include "device/sdkcmds.h"
#include "tests/device/logcapture.h"

namespace {

// The sizes add up to 1 + 2 + 3 + 4 + 1 + 6 + 16 = 33 bytes. Low and High take no bytes of their
// own: they lie in the one byte that SDKBitfield opens, at offset 10.
constexpr SDKCmdFieldDefC kGolden[] = {
    SDKByte("OpCode", 0x12),  SDKWord("Length", 258), SDK24("Three", 0x010203), SDKDword("Big", 0xFFFFFFFE),
    SDKBitfield(),            SDKBit("Low", 0x01, 1), SDKBit("High", 0xE0, 5),  SDKBytes("Text", 6, "AB\x01"),
    SDKString("reserved_9", 16),
};

class GoldenCmd : public SDKCmdT<kGolden> {
 public:
  GoldenCmd() : SDKCmdT("Golden") {}
  SDKCmdFieldC& Length() { return F<"Length">(); }
  SDKCmdFieldC& Three() { return F<"Three">(); }
  SDKCmdFieldC& Big() { return F<"Big">(); }
  SDKCmdFieldC& Low() { return F<"Low">(); }
  SDKCmdFieldC& High() { return F<"High">(); }
  uint8_t* Text() { return F<"Text">().Bytes(); }
};

std::vector<uint8_t> BytesOf(const SDKCmdC& c) { return {c.GetBuffer(), c.GetBuffer() + c.GetSize()}; }

// A mask of adjacent bits maps to the position of its lowest bit, so 0xE0 gives 5. The value 99
// marks masks that cannot be used: 0, and those with a gap such as 0x05 or 0x81.
TEST(CommandFields, ShiftTableMarksContiguousMasks) {
  struct Case {
    uint8_t mask, shift;
  } cases[] = {{0x01, 0}, {0x0E, 1}, {0xE0, 5}, {0x05, 99}, {0x00, 99}, {0x80, 7}, {0xFF, 0}, {0x81, 99}, {0x3C, 2}};
  for (const Case& k : cases) EXPECT_EQ(SDKCmdShift[k.mask], k.shift) << int(k.mask);
}

TEST(CommandFields, BuildLaysOutFieldsBigEndianWithDefaults) {
  GoldenCmd c;
  EXPECT_EQ(c.GetSize(), 33u);
  EXPECT_STREQ(c.GetName(), "Golden");
  // Byte 10 joins both sub-fields: 5 << 5 = 0xA0 and Low's 0x01 give 0xA1. Text supplies three of
  // its six bytes, and the rest stay 0.
  std::vector<uint8_t> expect = {0x12, 0x01, 0x02, 0x01, 0x02, 0x03, 0xFF, 0xFF, 0xFF, 0xFE, 0xA1, 'A', 'B', 0x01};
  expect.resize(33, 0);
  EXPECT_EQ(BytesOf(c), expect);
  EXPECT_EQ(c.Length().GetWord(), 258);
  EXPECT_EQ(c.Three().Get24(), 0x010203u);
  EXPECT_EQ(c.Big().Get(), 0xFFFFFFFEu);
  EXPECT_EQ(c.High().GetBits(), 5);
}

TEST(CommandFields, SettersStoreOnlyTheBitsThatFit) {
  GoldenCmd c;
  // A word keeps the low 16 bits: 0x12345 becomes 0x2345, with no error raised.
  c.Length().SetWord(0x12345);
  EXPECT_EQ(c.GetBuffer()[1], 0x23);
  EXPECT_EQ(c.GetBuffer()[2], 0x45);
  // Likewise the 24-bit field drops the top byte, 0xAA.
  c.Three().Set(0xAABBCCDD);
  EXPECT_EQ(c.Three().Get24(), 0xBBCCDDu);
  c.Big().SetDword(1u << 26);
  EXPECT_EQ(c.GetBuffer()[6], 0x04);
  EXPECT_EQ(c.GetBuffer()[9], 0x00);
  c.High().SetBits(9);  // 0b1001 under 0xE0: 001
  // The surviving 001 becomes 1 << 5 = 0x20, and Low's untouched 0x01 makes it 0x21.
  EXPECT_EQ(c.GetBuffer()[10], 0x21);
  EXPECT_EQ(c.Low().GetBits(), 1);
}

// Each SDKBitfield opens a new byte, and the bits after it belong to that byte: a, b and c to byte
// 0, m to byte 1.
constexpr SDKCmdFieldDefC kBits[] = {
    SDKBitfield(), SDKBit("a", 0x01), SDKBit("b", 0x10, 1), SDKBit("c", 0xE0), SDKBitfield(), SDKBit("m", 0x06, 0x0F),
};

class BitsCmd : public SDKCmdT<kBits> {
 public:
  BitsCmd() : SDKCmdT("Bits") {}
  SDKCmdFieldC& m() { return F<"m">(); }
};

TEST(CommandFields, SubFieldsShareTheirContainer) {
  BitsCmd c;
  EXPECT_EQ(c.GetBuffer()[0], 0x10);
  // The default 0x0F moved up by one is 0x1E, and the mask 0x06 leaves 0x06.
  EXPECT_EQ(c.GetBuffer()[1], 0x06) << "the default keeps only the bits under the mask";
  c.GetBuffer()[1] = 0xF9;
  // 9 << 1 is 0x12, of which the mask keeps 0x02. 0xF9 with bits 2 and 1 cleared is still 0xF9, so
  // the byte becomes 0xFB.
  c.m().SetBits(9);
  EXPECT_EQ(c.GetBuffer()[1], 0xFB) << "bits 2..1 become 01, the others stay";
}

constexpr SDKCmdFieldDefC kBadMask[] = {SDKBitfield(), SDKBit("gap", 0x05, 5), SDKByte("after", 7)};
constexpr SDKCmdFieldDefC kLoneBit[] = {SDKBit("first", 0x01, 1), SDKByte("after", 7)};

// Wraps a table without named accessors, so the tests reach its fields by index through Field.
template <const auto& kTable>
class Plain : public SDKCmdT<kTable> {
 public:
  Plain() : SDKCmdT<kTable>("Plain") {}
};

TEST(CommandFields, InvalidMaskMakesTheSubFieldInert) {
  Plain<kBadMask> c;
  // The constructor returns nothing, so Build is called once more to see its result code.
  EXPECT_EQ(c.Build("Plain"), SDK_CMD_BAD_MASK);
  SDKCmdFieldC& gap = c.Field(1);
  // The unusable mask is replaced by 0, which is what makes reads give 0 and writes change
  // nothing.
  EXPECT_EQ(gap.Mask(), 0);
  c.GetBuffer()[0] = 0xFF;
  EXPECT_EQ(gap.GetBits(), 0);
  // Writing 0 over 0xFF is the telling case: a write through the original mask 0x05 would clear
  // two bits.
  gap.SetBits(0);
  EXPECT_EQ(c.GetBuffer()[0], 0xFF);
  EXPECT_EQ(c.GetBuffer()[1], 7);

  // A sub-field with no byte before it has nowhere to live.
  Plain<kLoneBit> lone;
  EXPECT_EQ(lone.Build("Plain"), SDK_CMD_BAD_MASK);
  // The lone sub-field adds no byte, so the field after it starts at offset 0.
  EXPECT_EQ(lone.GetSize(), 1u);
  EXPECT_EQ(lone.GetBuffer()[0], 7);
}

constexpr SDKCmdFieldDefC kUnknownType[] = {{"odd", 9, 2, 0, 0x1234, {}}, SDKByte("after", 7)};

TEST(CommandFields, UnknownTypeTakesItsBytesAndWritesNothing) {
  Plain<kUnknownType> c;
  EXPECT_EQ(c.GetSize(), 3u);
  // The two bytes of the unknown field are reserved but its default 0x1234 is not written. The
  // next field therefore still lands at offset 2.
  EXPECT_EQ(BytesOf(c), (std::vector<uint8_t>{0, 0, 7}));
  EXPECT_EQ(c.Field(0).Get(), 0u);
  LogCapture capture;
  c.Dump(SDK_DBG_SCSI_CMD, capture.Log());
  auto m = capture.Messages();
  // Six messages: the title, two heading lines, the warning in place of the unknown field's row,
  // the row of the next field and the closing rule. ASSERT guards the indexing below.
  ASSERT_EQ(m.size(), 6u);
  EXPECT_EQ(m[3], "Warning: CMDType not recognized");
  EXPECT_EQ(m[4].substr(0, 10), "2   byte  ");
}

// Fixes the dump text to the last space. The dword 0xFFFFFFFE is printed as signed, hence -2.
// Sub-fields repeat the offset of their container and show no bytes, bytes without a printable
// character appear as a dot, and longer fields go on in rows of four bytes.
TEST(CommandFields, DumpGolden) {
  GoldenCmd c;
  LogCapture capture;
  c.Dump(SDK_DBG_SCSI_CMD, capture.Log());
  std::vector<std::string> expect = {
      "Dump of \"Golden\" (33 bytes):",
      "Off Size  Name                      Decimal    Bytes       Ascii",
      "--- ----- ------------------------- ---------- ----------- -----",
      "0   byte  OpCode                    18         12          .",
      "1   word  Length                    258        01 02       ..",
      "3   3     Three                     66051      01 02 03    ...",
      "6   dword Big                       -2         ff ff ff fe ....",
      "10  btfld                                      a1          .",
      "10  bit   Low                       1          ",
      "10  bit   High                      5          ",
      "11  6     Text                                 41 42 01 00 AB..",
      "                                               00 00       ..",
      "17  16    reserved_9                           00 00 00 00 ....",
      "                                               00 00 00 00 ....",
      "                                               00 00 00 00 ....",
      "                                               00 00 00 00 ....",
      "--- ----- ------------------------- ---------- ----------- -----",
  };
  EXPECT_EQ(capture.Messages(), expect);
}

TEST(CommandFields, DumpWritesNothingWhenTheCategoryIsOff) {
  TempSettingsDir dir;
  dir.Write("setscan.ini", "[Scanner]\nSDKDebug=4\nSDKDebugFile=" + dir.File("log.txt") + "\n");
  {
    SDKDebugLogC log;
    GoldenCmd().Dump(SDK_DBG_SCSI_CMD, log);
    log.Close();
  }
  // Looks for the title and not for an empty file, since the log writes opening and closing lines
  // of its own.
  EXPECT_EQ(dir.Read("log.txt").find("Dump of"), std::string::npos);
}

TEST(KitCommands, LayoutsAndDefaults) {
  struct Case {
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> expect;
  } cases[] = {
      {BytesOf(sdk::InquiryCDB()), {0x12, 0, 0, 0, 36, 0}},
      {BytesOf(sdk::ReadCDB()), {0x08, 0, 0, 0, 0, 0}},
      {BytesOf(sdk::SendCDB()), {0x0A, 0, 0, 0, 0, 0}},
  };
  for (const Case& k : cases) EXPECT_EQ(k.bytes, k.expect);
  sdk::InquiryData data;
  EXPECT_EQ(data.GetSize(), sdk::InquiryData::kSize);
  EXPECT_EQ(data.szVendorId() - data.GetBuffer(), 8);
  EXPECT_EQ(data.szProductId() - data.GetBuffer(), 16);
  EXPECT_EQ(data.szProductRevision() - data.GetBuffer(), 32);
  sdk::ReadCDB read;
  read.LUN().SetBits(2);
  // LUN 2 goes to the top three bits of byte 1, 2 << 5 = 0x40, and the length fills bytes 2 to 4,
  // high byte first.
  read.TransferLength().Set24(0x012345);
  EXPECT_EQ(BytesOf(read), (std::vector<uint8_t>{0x08, 0x40, 0x01, 0x23, 0x45, 0}));
}

}  // namespace
