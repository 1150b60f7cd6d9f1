// The K773x start on the emulated scanner, after the kit's start: what it asks the scanner, in
// which order, and the model state it leaves.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/sdkhelp.h"
#include "core/sdkseam.h"
#include "tests/model/k773xdev.h"

namespace {

// Runs the driver's model-specific start against an emulated SCSI scanner and checks three
// outcomes: the commands logged, the state left in the driver, and the error codes raised. A test
// shapes the device first, through a configuration, settings text, model properties, or queued
// sense answers and faults, then opens it and calls StartModel. Sense and Fault are queued after
// Open and before StartModel, so they meet the start's own commands. Model properties outlive a
// single driver, which is why the fixture resets them after each test.
class K773xStart : public K773xDeviceTest {
 public:
  void TearDown() override { SDKResetModelProperties(); }
};

TEST_F(K773xStart, AsksTheScannerInOrderAndRecordsWhatItIs) {
  Open();
  driver->StartModel();
  // The comparison is exact, so an added, dropped or reordered command fails it. Reserve (16) and
  // release (17) must enclose the diagnostic pair 1d and 1c that fetches the firmware text. The
  // page-length probe (page 3c) comes before them, and the three buffered-read selects (page 3a)
  // come last, after a TEST UNIT READY.
  EXPECT_EQ(Log(), (std::vector<std::string>{
                       "0:2:0 120000002400 - 00 0/00/00 36 ok",
                       "0:2:0 151000000c00 000000003c06008000000000 00 0/00/00 0 ok",
                       "0:2:0 1201f0006400 - 00 0/00/00 100 ok",
                       "0:2:0 160000000000 - 00 0/00/00 0 ok",
                       "0:2:0 1d0000001000 4745542c46575f49442c535441525420 00 0/00/00 0 ok",
                       "0:2:0 1c0000001000 - 00 0/00/00 16 ok",
                       "0:2:0 170000000000 - 00 0/00/00 0 ok",
                       "0:2:0 000000000000 - 00 0/00/00 0 ok",
                       "0:2:0 151000000c00 000000003a060080000a0000 00 0/00/00 0 ok",
                       "0:2:0 151000000c00 000000003a06c0c000000000 00 0/00/00 0 ok",
                       "0:2:0 151000000c00 000000003a0600c000000000 00 0/00/00 0 ok",
                   }));
  // "K7739Ddim": the image option ('i' at 7); no endorser in the vendor page.
  EXPECT_TRUE(driver->m_bHasImageOption);
  EXPECT_EQ(driver->m_iImageOptionLevel, 3);
  EXPECT_FALSE(driver->m_bHasBacking);
  EXPECT_FALSE(driver->m_bHasJpeg);
  EXPECT_FALSE(driver->m_bHasEndorser);
  EXPECT_EQ(driver->m_iEndorserKind, 0);
  EXPECT_EQ(driver->m_iEndorserMaxChars, 30);
  EXPECT_TRUE(driver->m_bPageLengthDetect);
  EXPECT_TRUE(driver->m_bHasDuplex);
  EXPECT_EQ(driver->m_dwImageMemory, 67108864u);
  EXPECT_STREQ(driver->m_szFirmware, "4.10");
  EXPECT_STREQ(driver->ScannerFirmware.GetAscii(), "4.10");
  EXPECT_TRUE(driver->m_bBufferedRead);
  EXPECT_TRUE(driver->m_bFirstReadDateDone);
  // The driver's own mark and the emulated unit are checked separately, since either could be left
  // reserved without the other.
  EXPECT_FALSE(driver->m_bReserved);
  EXPECT_FALSE(bus->Scanner()->Reserved());
  // An assertion that stops the test, because the lines below dereference the pointer.
  ASSERT_TRUE(driver->m_pPopup);
  EXPECT_EQ(driver->m_pPopup->Name(), GetIniSection());
  EXPECT_EQ(driver->m_pPopup->Number(), 150);
  EXPECT_EQ(driver->m_pPopup->ScheduleDay(3), 90);
  EXPECT_FALSE(driver->m_pPopup->PopupIsEnabled());
  // The settling waits of the buffered-read pages: 1000 ms each.
  EXPECT_EQ(plat::TickCount(), 102000u);
}

// Letters are matched by case and by index from 0. The 'i' counts at 7 ("K7739Dbi") and at 9
// ("K773     i") but not at 0 ("ibK7739D"), whereas the 'b' counts even at 1. The 'j' at 6 gives
// JPEG only for model -1; model 150 ignores it.
TEST_F(K773xStart, OptionLettersCountAtTheirPositionsOnly) {
  struct Case {
    const char* product;
    int32_t model;
    bool backing, image, jpeg;
  } cases[] = {
      {"K7739Dbi", 150, true, true, false},   {"K7739Dj", 150, false, false, false},
      {"ibK7739D", 150, true, false, false},  {"K7739Dj", -1, true, false, true},
      {"jK7739D", -1, true, false, false},    {"K7739DBI", 150, false, false, false},
      {"K773     i", 150, false, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.product);
    emu::EmuConfig c;
    c.scanner.product = k.product;
    Open(c, "SCSI 2", k.model);
    driver->StartModel();
    EXPECT_EQ(driver->m_bHasBacking, k.backing);  // model -1 always has the backing
    EXPECT_EQ(driver->m_bHasImageOption, k.image);
    EXPECT_EQ(driver->m_iImageOptionLevel, k.image ? 3 : 0);
    EXPECT_EQ(driver->m_bHasJpeg, k.jpeg);
  }
}

// The identifier and style bytes decide, not the product text: "K7739De" with identifier 0 has no
// endorser. Kind and length vary separately: identifier 1 with style 1 gives kind 24 and 30
// characters, identifier 2 with style 2 gives kind 24 and 40. Without an endorser the kind is 0,
// but the length still reads 30.
TEST_F(K773xStart, TheVendorPageDecidesTheEndorser) {
  struct Case {
    uint8_t id, style;
    const char* product;
    bool has;
    int32_t kind, chars;
  } cases[] = {
      {0, 2, "K7739De", false, 0, 30}, {1, 0, "K7739D", true, 16, 30}, {1, 1, "K7739D", true, 24, 30},
      {2, 2, "K7739D", true, 24, 40},  {3, 3, "K7739D", true, 16, 30},
  };
  for (const Case& k : cases) {
    emu::EmuConfig c;
    c.scanner.imprinterId = k.id;
    c.scanner.imprinterStyle = k.style;
    c.scanner.product = k.product;
    Open(c);
    driver->StartModel();
    EXPECT_EQ(driver->m_bHasEndorser, k.has) << int(k.id) << "/" << int(k.style);
    EXPECT_EQ(driver->m_iEndorserKind, k.kind) << int(k.id) << "/" << int(k.style);
    EXPECT_EQ(driver->m_iEndorserMaxChars, k.chars) << int(k.id) << "/" << int(k.style);
  }
}

TEST_F(K773xStart, ModelMinus1TakesDeskewFromTheInquiryAndCsaTurnsSoftwareRotationOff) {
  settings.Write("setscan.ini", "[K773x]\nCSA=1\n[k773x]\nDeskewEnable=1\n");
  emu::EmuConfig c;
  c.scanner.capabilities = 0x10;  // CanDeskew, in byte 45: past the 36 bytes the inquiry asks for
  Open(c, "SCSI 2", -1);
  // Must run before StartModel: for model -1 the start then overwrites the deskew switch with the
  // inquiry's bit, so the 1 in the settings does not survive.
  driver->ReadStartSwitches();
  driver->StartModel();
  EXPECT_TRUE(driver->m_bCSA);
  EXPECT_FALSE(driver->m_bDeskewEnable) << "the inquiry's bit, which stays 0";
  EXPECT_TRUE(driver->m_bHasBacking);
  EXPECT_EQ(driver->m_lOrientationMode, 0);
}

// A switch goes by how its text begins, not by its numeric value: "1x" turns it on, while "01"
// leaves it off although it would parse as 1.
TEST_F(K773xStart, ConfigurationSwitchesAreReadBeforeTheKitsStart) {
  settings.Write("setscan.ini", "[k773x]\nDeskewEnable=1x\n[Scanner]\nJPEGRaw=1\n");
  Open();
  driver->ReadStartSwitches();
  EXPECT_TRUE(driver->m_bDeskewEnable);
  EXPECT_FALSE(driver->m_bCSA);
  EXPECT_TRUE(driver->m_bJpegRaw);
  settings.Write("setscan.ini", "[k773x]\nDeskewEnable=01\n");
  // Reading again replaces the earlier values rather than adding to them: JPEGRaw is gone from the
  // new text, so its mark falls back to false.
  driver->ReadStartSwitches();
  EXPECT_FALSE(driver->m_bDeskewEnable);
  EXPECT_FALSE(driver->m_bJpegRaw);
}

TEST_F(K773xStart, TheSimulatedDeviceSetsEveryOption) {
  for (bool large : {false, true}) {
    // Written on both passes, so that each one starts from its own settings. The switch doubles
    // the image memory from 64 MiB to 128 MiB.
    settings.Write("setscan.ini", large ? "[Scanner]\nSimulatedLargeMemory=1\n" : "");
    Open(emu::EmuConfig(), "None");
    driver->StartModel();
    EXPECT_TRUE(driver->m_bHasEndorser && driver->m_bHasBacking && driver->m_bHasImageOption);
    EXPECT_FALSE(driver->m_bHasJpeg);
    EXPECT_TRUE(driver->m_bPageLengthDetect);
    EXPECT_EQ(driver->m_iEndorserKind, 24);
    EXPECT_EQ(driver->m_iEndorserMaxChars, 30);
    EXPECT_EQ(driver->m_dwImageMemory, large ? 134217728u : 67108864u);
    EXPECT_FALSE(driver->m_bHasDuplex);
    EXPECT_STREQ(driver->m_szFirmware, "");
    EXPECT_TRUE(driver->m_bBufferedRead);
    // With the interface "None" the options are filled in without a single command reaching the
    // bus.
    EXPECT_TRUE(bus->Log().empty());
  }
}

TEST_F(K773xStart, APageLengthProbeRefusedThirtyTimesTakesThirtySecondsAndNoError) {
  Open();
  // Exactly as many refusals as the driver has tries. A thirty-first probe would be answered
  // normally and would turn detection on, so the count guards the limit; the later buffered-read
  // selects also succeed because the queue is used up.
  Sense(0x15, 30, 2, 0x04, 0x01);  // not ready
  uint32_t before = plat::TickCount();
  driver->StartModel();
  EXPECT_FALSE(driver->m_bPageLengthDetect);
  // Thirty probes with a second after each, then the two buffered-read settles.
  EXPECT_EQ(plat::TickCount() - before, 32000u);
  int probes = 0;
  // The leading space ties the match to the start of the data field, so the page 3a selects, which
  // share the opcode, are not counted.
  for (const std::string& line : Log()) probes += line.find(" 000000003c06") != std::string::npos;
  EXPECT_EQ(probes, 30);
}

// A unit attention (key 6) is retried: two refusals and then a good third probe make 3 probes with
// detection on. An illegal request (key 5) is final, so one probe settles it as unsupported,
// without an error from the start.
TEST_F(K773xStart, APageLengthProbeEndsAtTheFirstOtherAnswer) {
  struct Case {
    uint8_t key, asc;
    int refusals;
    bool detect;
    int probes;
  } cases[] = {{6, 0x29, 2, true, 3}, {5, 0x26, 1, false, 1}, {5, 0x20, 1, false, 1}};
  for (const Case& k : cases) {
    Open();
    Sense(0x15, k.refusals, k.key, k.asc, 0);
    driver->StartModel();
    EXPECT_EQ(driver->m_bPageLengthDetect, k.detect) << int(k.key);
    int probes = 0;
    for (const std::string& line : Log()) probes += line.find(" 000000003c06") != std::string::npos;
    EXPECT_EQ(probes, k.probes) << int(k.key);
  }
}

// Trimming works from the end and never removes the first character: an all-blank answer leaves "
// " and "-" stays "-". A byte above ASCII is cut at the end but kept in front, where the 't' has
// already stopped the trimming.
TEST_F(K773xStart, FirmwareTextLosesItsTrailingBlanksAndMarks) {
  struct Case {
    const char* answer;
    const char* text;
  } cases[] = {{"4.10", "4.10"}, {"", " "}, {"V2.1b-..", "V2.1b"}, {"A1B2C3D4E5F6G7H8", "A1B2C3D4E5F6G7H8"},
               {"-", "-"}, {"\xE9t\xE9", "\xE9t"}};
  for (const Case& k : cases) {
    emu::EmuConfig c;
    c.scanner.firmware = k.answer;
    Open(c);
    driver->StartModel();
    EXPECT_STREQ(driver->m_szFirmware, k.text) << k.answer;
  }
}

TEST_F(K773xStart, AFailedFirmwareExchangeStillReleasesTheUnit) {
  Open();
  // The refusal hits the receive half of the exchange, when the unit is already reserved; without
  // the release on this error path the scanner would stay locked to this host.
  Sense(0x1C, 1, 5, 0x24, 0);
  EXPECT_EQ(ErrorOf([&] { driver->StartModel(); }), -4722);
  std::vector<std::string> cdbs = Cdbs();
  ASSERT_GE(cdbs.size(), 2u);
  EXPECT_EQ(cdbs.back(), kRelease);
  EXPECT_FALSE(bus->Scanner()->Reserved());
  EXPECT_FALSE(driver->m_bReserved);
}

TEST_F(K773xStart, ReleaseFailuresAndARefusedReservation) {
  // A release that fails after a failed exchange is only logged: the exchange's error stands.
  Open();
  Sense(0x1D, 1, 5, 0x26, 0);
  Fault(emu::EmuFault::Busy, 0x17, 1);
  // The code belongs to the refused diagnostic command; the busy release gives -4437 when it is
  // the only failure, as the next part shows.
  EXPECT_EQ(ErrorOf([&] { driver->StartModel(); }), -4501);
  EXPECT_TRUE(driver->m_bReserved) << "the failed release leaves the mark";

  // After a good exchange a failing release fails the start.
  Open();
  Fault(emu::EmuFault::Busy, 0x17, 1);
  EXPECT_EQ(ErrorOf([&] { driver->StartModel(); }), -4437);
  EXPECT_EQ(Cdbs().back(), kRelease);

  // A refused reservation sends no release.
  Open();
  // The reservation was never granted, so there is nothing to give back: the reserve itself must
  // be the last command sent.
  Fault(emu::EmuFault::Conflict, 0x16, 1);
  EXPECT_EQ(ErrorOf([&] { driver->StartModel(); }), -4579);
  EXPECT_EQ(Cdbs().back(), kReserve);
  EXPECT_FALSE(driver->m_bReserved);
}

TEST_F(K773xStart, TheBufferedReadPageThatTheScannerRefusesLeavesBufferedReadingOff) {
  emu::EmuConfig c;
  c.scanner.refusePages = {0x3A};
  Open(c);
  driver->StartModel();
  EXPECT_FALSE(driver->m_bBufferedRead);
  EXPECT_EQ(Cdbs().back(), kModeSelect12) << "one refused page, and no buffered-read mode after it";
  // A full start logs 11 commands; stopping at the first of the three buffered-read selects leaves
  // 11 - 2 = 9.
  EXPECT_EQ(Log().size(), 9u);
}

TEST_F(K773xStart, ThePageListKeepsPagesUpTo1024InchesAndEndsWithTheScannersMaximum) {
  Open();
  driver->StartModel();
  std::vector<std::string> texts;
  for (int i = 0; i < driver->m_nPageSizeItems; ++i) texts.push_back(driver->m_pPageSizeItems[i].text.GetString());
  // A3 and Double Letter are wider than 10.24 inches.
  EXPECT_EQ(texts, (std::vector<std::string>{"A4 - 210 x 297 mm", "A5 - 148 x 210 mm", "A6 - 105 x 148 mm",
                                             "B4 (ISO) - 250 x 353 mm", "B4 (JIS) - 257 x 364 mm",
                                             "B5 (ISO) - 176 x 250 mm", "B5 (JIS) - 182 x 257 mm",
                                             "B6 (ISO) - 125 x 176 mm", "B6 (JIS) - 128 x 182 mm",
                                             "Legal - 8.5 x 14 in", "Letter - 8.5 x 11 in", "Scanner's Maximum"}));
  const SDKAsciiChoiceItemC& max = driver->m_pPageSizeItems[driver->m_nPageSizeItems - 1];
  // Each value packs a resolution in the upper 16 bits and a pixel count in the lower: 2048 / 200
  // = 10.24 inches wide, and 3400 / 200 = 17 inches long.
  EXPECT_EQ(max.lFirst, (200 << 16) | 2048);
  EXPECT_EQ(max.lSecond, (200 << 16) | 3400);
}

TEST_F(K773xStart, APageExactly1024InchesWideStaysAndWiderOnesGo) {
  // The high bit is joined to the key for properties that hold text; numeric ones, such as 12004,
  // use the plain key.
  constexpr int32_t kText = static_cast<int32_t>(0x80000000u);
  // The width limit is inclusive: 10.24 inches stays and 10.25 goes. The properties have to be in
  // place before the start, which builds the list.
  SDKSetModelProperty(kText | 3001, 0, "Exact - 10.24 in,10.24in,11in");
  SDKSetModelProperty(kText | 3002, 0, "Wider - 10.25 in,10.25in,11in");
  SDKSetModelProperty(kText | 3003, 0, "");
  Open();
  driver->StartModel();
  ASSERT_EQ(driver->m_nPageSizeItems, 2);
  EXPECT_STREQ(driver->m_pPageSizeItems[0].text.GetString(), "Exact - 10.24 in");
  EXPECT_STREQ(driver->m_pPageSizeItems[1].text.GetString(), "Scanner's Maximum");

  // Replaces only the first entry. The 10.25 inch page under 3002 is still set, so both pages are
  // now too wide and just the scanner's maximum remains.
  SDKSetModelProperty(kText | 3001, 0, "Wider - 10.25 in,10.25in,11in");
  Open();
  driver->StartModel();
  ASSERT_EQ(driver->m_nPageSizeItems, 1);
  EXPECT_STREQ(driver->m_pPageSizeItems[0].text.GetString(), "Scanner's Maximum");
}

// Once the model is identified its commands get the operating time-out of property 12004 (25
// seconds by default) in place of the probing one.
TEST_F(K773xStart, TheStartGivesTheCommandsTheOperatingTimeOut) {
  Open();
  EXPECT_EQ(driver->CommandTimeout(), 25000);
  SDKSetModelProperty(12004, 7000, nullptr);
  // The time-out is taken from the property while opening, so a changed value needs a new Open;
  // StartModel plays no part here.
  Open();
  EXPECT_EQ(driver->CommandTimeout(), 7000);
}

}  // namespace
