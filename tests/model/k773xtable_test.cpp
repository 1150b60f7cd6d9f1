// The table downloads of batch start and the quantisation table, as the emulated scanner
// stores them.
#include <gtest/gtest.h>

#include <vector>

#include "core/sdkseam.h"
#include "device/k773xsend.h"
#include "tests/model/k773xdev.h"

namespace {

// Sets the tags of a table, calls the driver's download and compares the block that the emulated
// scanner stored under its type code with one built by Expected. Types 2 and 3 hold the dither
// pattern and the user's gamma, 0x83 the colour tone curves and 0x88 the quantisation table. Where
// nothing may be sent, an empty command log is the proof. The loaded marks are cleared by hand
// before a download, so that they show what that call did.
class K773xTables : public K773xDeviceTest {
 protected:
  void SetUp() override { Open(); }
  // Sets the length before the elements. Values wrap at 256: 256 entries from base 3 run from 3 to
  // 255 and then 0, 1, 2.
  void Fill(SDKTagBaseC& tag, int n, int32_t base) {
    tag.SetLength(n);
    for (int i = 0; i < n; ++i) tag.SetLong(i, (base + i) & 0xFF);
  }
  void ChooseUserDownload() { driver->Dither.SetAscii("User Download"); }
  // Builds a ten-byte header with two 16-bit counts, high byte first, at offsets 4 and 6, then n
  // values. A 3 by 5 pattern gives 0, 3, 0, 5 there and 25 bytes in total. The size includes the
  // header and must be at least 10 + n for the loop to stay inside the block.
  std::vector<uint8_t> Expected(uint32_t first, uint32_t second, int n, int32_t base, size_t size) {
    std::vector<uint8_t> t(size, 0);
    t[4] = static_cast<uint8_t>(first >> 8), t[5] = static_cast<uint8_t>(first);
    t[6] = static_cast<uint8_t>(second >> 8), t[7] = static_cast<uint8_t>(second);
    for (int i = 0; i < n; ++i) t[10 + i] = static_cast<uint8_t>((base + i) & 0xFF);
    return t;
  }
};

TEST_F(K773xTables, ADitherPatternGoesOutUpToItsLastCell) {
  struct Case {
    int32_t width, length;
  } cases[] = {{3, 5}, {32, 32}, {1, 1}};
  ChooseUserDownload();
  for (const Case& k : cases) {
    driver->m_bDitherLoaded = false;
    driver->DitherDataWidth.SetLong(0, k.width);
    driver->DitherDataLength.SetLong(0, k.length);
    Fill(driver->DitherData, k.width * k.length, 1);
    k773x::SendCDB cdb;
    driver->DownloadDither(cdb);
    int cells = k.width * k.length;
    EXPECT_EQ(bus->Scanner()->Table(2), Expected(k.width, k.length, cells, 1, 10 + cells)) << k.width << "x" << k.length;
    EXPECT_TRUE(driver->m_bDitherLoaded);
  }
}

TEST_F(K773xTables, TheDitherGoesOnlyForTheLastItemOfItsList) {
  driver->DitherDataWidth.SetLong(0, 2);
  driver->DitherDataLength.SetLong(0, 2);
  // A complete 2 by 2 pattern is in place, so a missing pattern cannot be the reason that nothing
  // goes out.
  Fill(driver->DitherData, 4, 0);
  for (const char* text : {"None", "Pattern 4", "Error Diffusion", "no such text"}) {
    driver->Dither.SetAscii(text);
    k773x::SendCDB cdb;
    driver->DownloadDither(cdb);
    EXPECT_TRUE(bus->Log().empty()) << text;
  }
  ChooseUserDownload();
  driver->m_iModelCode = -1;
  k773x::SendCDB cdb;
  driver->DownloadDither(cdb);
  EXPECT_TRUE(bus->Log().empty()) << "model code -1 downloads no dither";
}

TEST_F(K773xTables, AnAllZeroPatternLeavesTheLoadedMark) {
  ChooseUserDownload();
  driver->DitherDataWidth.SetLong(0, 2);
  driver->DitherDataLength.SetLong(0, 1);
  driver->DitherData.SetLength(2);
  driver->DitherData.SetLong(0, 0);
  driver->DitherData.SetLong(1, 0);
  k773x::SendCDB cdb;
  driver->DownloadDither(cdb);
  // Ten header bytes and two cells: the zero pattern is still sent, and only the mark stays unset.
  EXPECT_EQ(bus->Scanner()->Table(2).size(), 12u);
  EXPECT_FALSE(driver->m_bDitherLoaded);
}

TEST_F(K773xTables, AGammaTableGoesOutWithItsEntries) {
  struct Case {
    int32_t model, entries;
    uint32_t inputRange;
  } cases[] = {{150, 256, 256}, {151, 256, 256}};
  for (const Case& k : cases) {
    driver->m_iModelCode = k.model;
    driver->Gamma.SetLong(0, 4);
    driver->GammaDataLength.SetLong(0, k.entries);
    Fill(driver->GammaData, k.entries, 3);
    driver->m_bGammaLoaded = false;  // setting the entries marks it: the download must too
    k773x::SendCDB cdb;
    k773x::LUT lut;
    driver->DownloadGamma(cdb, lut);
    EXPECT_EQ(bus->Scanner()->Table(3), Expected(k.inputRange, 256, k.entries, 3, 10 + k.entries)) << k.model;
    EXPECT_TRUE(driver->m_bGammaLoaded);
  }
  // Without a model a grey or black-and-white scan has no user table to choose.
  driver->m_iModelCode = -1;
  driver->Gamma.SetLong(0, 4);
  // Drops the loop's downloads from the log, so that the check sees only the call below.
  bus->ClearLog();
  k773x::SendCDB cdb;
  k773x::LUT lut;
  driver->DownloadGamma(cdb, lut);
  EXPECT_TRUE(bus->Log().empty());
}

TEST_F(K773xTables, AColourScanSendsTheGammaAsThreeToneCurves) {
  // The model properties outlive the driver, so a destructor resets them, even when the ASSERT
  // below leaves the test early.
  struct Restore {
    ~Restore() { SDKResetModelProperties(); }
  } restore;
  SDKSetModelProperty(1200, 1, nullptr);  // colour offered
  // SetUp opened its device before colour was offered, so it is opened again with the property in
  // place.
  Open();
  driver->Mode.SetLong(0, 0x308);
  driver->Gamma.SetLong(0, 4);
  driver->GammaDataLength.SetLong(0, 1024);
  Fill(driver->GammaData, 1024, 7);
  driver->m_bGammaLoaded = false;  // setting the entries marks it; the download must not
  k773x::SendCDB cdb;
  k773x::LUT lut;
  driver->DownloadGamma(cdb, lut);
  std::vector<uint8_t> sent = bus->Scanner()->Table(0x83);
  // Ten header bytes and 3 curves of 256. The 1024 entries repeat a ramp of 256 values, so each
  // curve starts at 7 and wraps after 255.
  ASSERT_EQ(sent.size(), 778u);
  EXPECT_EQ(std::vector<uint8_t>(sent.begin() + 4, sent.begin() + 8), (std::vector<uint8_t>{1, 0, 1, 0}));
  for (int j = 0; j < 3; ++j)
    for (int k = 0; k < 256; ++k) EXPECT_EQ(sent[10 + j * 256 + k], (7 + k) & 0xFF);
  EXPECT_TRUE(bus->Scanner()->Table(3).empty());
  EXPECT_FALSE(driver->m_bGammaLoaded) << "the colour curves do not count as the user's table";
}

TEST_F(K773xTables, NoGammaWithoutUserDownload) {
  driver->Gamma.SetLong(0, 1);
  k773x::SendCDB cdb;
  k773x::LUT lut;
  driver->DownloadGamma(cdb, lut);
  EXPECT_TRUE(bus->Log().empty());
}

TEST_F(K773xTables, TheQuantisationTable) {
  driver->JpegCustomLength.SetLong(0, 128);
  Fill(driver->JpegCustom, 128, 10);
  driver->SendQTable();
  EXPECT_EQ(bus->Scanner()->Table(0x88), Expected(64, 64, 128, 10, 138));
}

// The counts' choices end where the blocks do: a count beyond is read as the choice's largest,
// and the block goes out whole, never past its end.
TEST_F(K773xTables, ACountBeyondItsBlockIsReadAsTheLargestItHolds) {
  ChooseUserDownload();
  driver->DitherDataWidth.SetLong(0, 33);
  driver->DitherDataLength.SetLong(0, 32);
  // 1056 cells are set, but the width of 33 reads as 32, so 32 * 32 = 1024 cells go out, 1034
  // bytes with the header.
  Fill(driver->DitherData, 33 * 32, 1);
  k773x::SendCDB dither;
  driver->DownloadDither(dither);
  EXPECT_EQ(bus->Scanner()->Table(2), Expected(32, 32, 1024, 1, 1034));
  driver->Gamma.SetLong(0, 4);
  driver->GammaDataLength.SetLong(0, 1280);
  Fill(driver->GammaData, 1280, 1);
  k773x::SendCDB gamma;
  k773x::LUT lut;
  driver->DownloadGamma(gamma, lut);
  EXPECT_EQ(bus->Scanner()->Table(3), Expected(256, 256, 256, 1, 266));
  driver->JpegCustomLength.SetLong(0, 129);
  Fill(driver->JpegCustom, 129, 1);
  driver->SendQTable();
  EXPECT_EQ(bus->Scanner()->Table(0x88), Expected(64, 64, 128, 1, 138));
}

}  // namespace
