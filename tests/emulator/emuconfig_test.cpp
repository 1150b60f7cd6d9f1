/*
 * Covers the way from the [Emulator] section of setscan.ini to an EmuConfig, then the value
 * parsers by themselves. LoadEmuConfig takes no path, so the file-based tests create a
 * TempSettingsDir first and keep it alive while the settings are read. A malformed fault or sheet
 * costs only its own entry, and the rest of the section still loads.
 */
#include "emulator/emuconfig.h"

#include <gtest/gtest.h>

#include "tests/support/settings_dir.h"

namespace {

using emu::EmuFault;

TEST(EmulatorConfig, DefaultsWithoutASection) {
  TempSettingsDir dir;
  emu::EmuConfig c = emu::LoadEmuConfig();
  EXPECT_EQ(c.adapters, 1);
  EXPECT_TRUE(c.scanner.present);
  EXPECT_TRUE(c.secondDevice);
  // The major number sits in the upper 16 bits and the minor in the lower, so 4.60 is 0x0004003C.
  EXPECT_EQ(c.aspiVersion, (4u << 16) | 60u);
  EXPECT_EQ(c.scanner.firmware, "4.10");
  EXPECT_TRUE(c.faults.empty());
  EXPECT_TRUE(c.commandLog.empty());
  EXPECT_TRUE(c.scanner.refusePages.empty());
}

TEST(EmulatorConfig, ReadsSectionEmulator) {
  TempSettingsDir dir;
  // The section mixes decimal and hexadecimal numbers, and sense2 in lower case shows that key
  // names ignore case.
  dir.Write("setscan.ini",
            "[Emulator]\n"
            "Adapters=2\nAdapterId=kf650\nAlignmentMask=0x1f\nMaxTransfer=65536\nAspiVersion=4.01\n"
            "Present=0\nSecondDevice=0\nCommandDelay=250\nAbortDelay=7000\n"
            "Product=K7739Dbie\nDuplex=0\nImageMemory=134217728\nImprinterId=2\nImprinterStyle=2\n"
            "Firmware=5.02\nFirstReadDate=0\nNotReady=3\nUnitAttention=1\nPageLengthPage=0\nSheets=0\n"
            "HardwareError=0x57\n"
            "Sense1=0x00,3,2,0x04,0x01\nsense2=*,1,11,0x80,0,600,1\nBusy=0x16,1\nHang=0x1C,1\nSlow=0x28,2,1500\n"
            "SenseBad=0x00,3\nReset1=0x31,2\nRefusePages=0x3A, 60\nCommandLog=logs/cmd.log\n");
  emu::EmuConfig c = emu::LoadEmuConfig();
  EXPECT_EQ(c.adapters, 2);
  EXPECT_EQ(c.adapterId, "kf650");
  EXPECT_EQ(c.alignmentMask, 0x1F);
  EXPECT_EQ(c.maxTransfer, 65536u);
  // The minor part is read as a whole number: "4.01" gives 1.
  EXPECT_EQ(c.aspiVersion, (4u << 16) | 1u);
  EXPECT_FALSE(c.scanner.present);
  EXPECT_FALSE(c.secondDevice);
  EXPECT_EQ(c.commandDelay, 250u);
  EXPECT_EQ(c.abortDelay, 7000u);
  EXPECT_EQ(c.scanner.product, "K7739Dbie");
  EXPECT_FALSE(c.scanner.duplex);
  EXPECT_EQ(c.scanner.imageMemory, 134217728u);
  EXPECT_EQ(c.scanner.imprinterId, 2);
  EXPECT_EQ(c.scanner.imprinterStyle, 2);
  EXPECT_EQ(c.scanner.firmware, "5.02");
  EXPECT_FALSE(c.scanner.acceptReadDate);
  EXPECT_EQ(c.scanner.notReady, 3);
  EXPECT_TRUE(c.scanner.unitAttention);
  EXPECT_FALSE(c.scanner.pageLengthPage);
  EXPECT_EQ(c.scanner.sheets, 0);
  EXPECT_EQ(c.scanner.hardwareError, 0x57);
  // The list mixes bases: decimal 60 is 0x3C.
  EXPECT_EQ(c.scanner.refusePages, (std::vector<uint8_t>{0x3A, 0x3C}));
  // A relative log name is resolved against the settings folder.
  EXPECT_EQ(c.commandLog, dir.File("logs/cmd.log"));
  // Seven fault lines are given. SenseBad stops after opcode and count, without the sense fields,
  // so six remain, in the order of the file.
  ASSERT_EQ(c.faults.size(), 6u) << "the malformed fault is left out";
  EXPECT_EQ(c.faults[0].kind, EmuFault::Sense);
  EXPECT_EQ(c.faults[0].count, 3);
  EXPECT_EQ(c.faults[1].opcode, emu::kAnyOpcode);
  // Sense values run opcode, count, key, ASC, ASCQ, then optionally information and ILI. Here they
  // are any opcode, 1, 11, 0x80, 0, 600 and 1.
  EXPECT_EQ(c.faults[1].information, 600u);
  EXPECT_TRUE(c.faults[1].ili);
  EXPECT_EQ(c.faults[2].kind, EmuFault::Busy);
  EXPECT_EQ(c.faults[3].kind, EmuFault::Hang);
  EXPECT_EQ(c.faults[4].delayMs, 1500u);
  EXPECT_EQ(c.faults[5].kind, EmuFault::Reset);
  EXPECT_EQ(c.faults[5].opcode, 0x31);
  EXPECT_EQ(c.faults[5].count, 2);
}

TEST(EmulatorConfig, SheetsAndTheirFlags) {
  TempSettingsDir dir;
  dir.Write("setscan.ini",
            "[Emulator]\nSheets=4\nSheet2=separator\nsheet3= code=6  separator \nSheet4=code=x\nSheet9=separator\n"
            "Sheet0=separator\nSeparatorBySense=1\n");
  emu::EmuConfig c = emu::LoadEmuConfig();
  EXPECT_EQ(c.scanner.sheets, 4);
  EXPECT_TRUE(c.scanner.separatorBySense);
  ASSERT_EQ(c.scanner.sheetList.size(), 3u) << "sheet 4 is malformed, 9 beyond the hopper, 0 no sheet";
  // Sheet 1 has no line of its own but still gets a default entry, which keeps sheet n at index n
  // - 1.
  EXPECT_FALSE(c.scanner.sheetList[0].separator);
  EXPECT_TRUE(c.scanner.sheetList[1].separator);
  EXPECT_EQ(c.scanner.sheetList[1].paperCode, 0);
  EXPECT_TRUE(c.scanner.sheetList[2].separator);
  EXPECT_EQ(c.scanner.sheetList[2].paperCode, 6);

  // An empty value is a plain sheet. The flag words are case-sensitive, unlike the key names, and
  // a paper code must fit in a byte.
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {{"", true}, {"separator", true}, {"code=0x0F", true}, {"code=256", false},
               {"code=", false}, {"separator crease", false}, {"Separator", false}};
  for (const Case& k : cases) {
    emu::EmuSheet sheet;
    EXPECT_EQ(emu::ParseEmuSheet(k.text, sheet), k.ok) << k.text;
  }
}

TEST(EmulatorConfig, ByteLists) {
  // The old content shows that an empty list succeeds by clearing the vector, not by leaving it
  // alone.
  std::vector<uint8_t> bytes = {9};
  EXPECT_TRUE(emu::ParseEmuBytes("", bytes));
  EXPECT_TRUE(bytes.empty());
  EXPECT_TRUE(emu::ParseEmuBytes(" 0x3a ,58", bytes));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0x3A, 58}));
  EXPECT_FALSE(emu::ParseEmuBytes("0x3A,,1", bytes));
  EXPECT_FALSE(emu::ParseEmuBytes("256", bytes));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0x3A, 58})) << "a malformed list changes nothing";
}

TEST(EmulatorConfig, FaultValues) {
  // The refused Sense rows have a key above 15, an opcode above 0xFF, a count of 0 and an ILI that
  // is neither 0 nor 1. Busy takes two fields exactly, while Slow needs a third for its delay.
  // Blanks around a number are ignored.
  struct Case {
    EmuFault::Kind kind;
    const char* text;
    bool ok;
  } cases[] = {
      {EmuFault::Sense, "0x00,1,6,0x29,0", true},      {EmuFault::Sense, "0x00,1,16,0,0", false},
      {EmuFault::Sense, "0x100,1,2,0,0", false},       {EmuFault::Sense, "0x00,0,2,0,0", false},
      {EmuFault::Sense, "0x00,1,2,0,0,1,2", false},    {EmuFault::Busy, "*,5", true},
      {EmuFault::Busy, "*,5,1", false},                {EmuFault::Slow, "0x28,1", false},
      {EmuFault::AdapterError, " 18 , 2 ", true},      {EmuFault::Hang, "x,1", false},
  };
  for (const Case& k : cases) {
    EmuFault f;
    EXPECT_EQ(emu::ParseEmuFault(k.kind, k.text, f), k.ok) << k.text;
  }
}

TEST(EmulatorConfig, Versions) {
  EXPECT_EQ(emu::ParseEmuVersion("4.60"), (4u << 16) | 60u);
  // The minor part is not scaled to two digits: "4.5" is 5, not 50.
  EXPECT_EQ(emu::ParseEmuVersion("4.5"), (4u << 16) | 5u);
  // Zero is the parser's answer for text it cannot read, here a missing or non-numeric minor part.
  EXPECT_EQ(emu::ParseEmuVersion("5"), 0u);
  EXPECT_EQ(emu::ParseEmuVersion("4.x"), 0u);
}

}  // namespace
