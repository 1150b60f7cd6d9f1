// The mode pages batch start sends, built from the tags, and the timers sent on their own; the
// emulated scanner takes each of them.
#include <gtest/gtest.h>

#include <vector>

#include "device/k773xmode.h"
#include "device/k773xunit.h"
#include "tags/sdkelem.h"
#include "tags/sdktags.h"
#include "tests/model/k773xdev.h"

namespace {

class K773xPages : public K773xDeviceTest {
 protected:
  void SetUp() override { Open(); }
  // Through the tag's own set, so its couplings to other tags apply; what it reads stays under
  // its rules (availability, choice).
  void Set(SDKTagBaseC& tag, int32_t v) { tag.UserSetLong(0, v); }
  void SetWin(SDKTagBaseC& tag, int32_t w, int32_t v) {
    int32_t selected = driver->Window.GetLong(0);
    driver->Window.UserSetLong(0, w);
    tag.UserSetLong(0, v);
    driver->Window.UserSetLong(0, selected);
  }
  // Sends a page as batch start does, and answers what the scanner stored from its code on.
  std::vector<uint8_t> Sent(SDKCmdC& page, uint32_t bytes = 12) {
    k773x::ModeSelectCDB cdb;
    cdb.AllocationLength().Set(bytes);
    driver->ExecWrite(cdb, page, bytes);
    return bus->Scanner()->ModePage(page.GetBuffer()[4]);
  }
};

TEST_F(K773xPages, BackingIsBlackForABlackBackingOrCropping) {
  struct Case {
    int32_t model, front, back, cropping;
    uint8_t mode;
  } cases[] = {
      {150, 0, 0, 0, 0x80}, {150, 3, 0, 0, 0xA0}, {150, 0, 3, 0, 0x90},
      {-1, 0, 0, 1, 0xB0},  // cropping is offered only without a model
      {151, 3, 3, 0, 0xA0}, {-1, 0, 3, 0, 0x90},
  };
  driver->m_bHasBacking = true;  // the backing (and cropping) are settable only with it
  for (const Case& k : cases) {
    driver->m_iModelCode = k.model;
    SetWin(driver->Backing, 1, k.front);
    SetWin(driver->Backing, -1, k.back);
    Set(driver->Cropping, k.cropping);
    k773x::ModeSelectBacking page;
    driver->BuildBackingPage(page);
    EXPECT_EQ(Sent(page), (std::vector<uint8_t>{0x37, 6, k.mode, 0, 0, 0, 0, 0}))
        << k.model << " " << k.front << " " << k.back << " " << k.cropping;
  }
}

TEST_F(K773xPages, DoubleFeedDetectionMode) {
  struct Case {
    int32_t enable, skew, noStop, thickness, length, tolerance;
    uint8_t mode;
  } cases[] = {
      {0, 0, 1, 1, 1, 0, 0x00}, {0, 1, 1, 1, 1, 0, 0xA0},
      {1, 0, 1, 0, 1, 2, 0x89},  // DFDetectNoStop is never available: it reads 0
      {1, 0, 0, 1, 0, 0, 0x90}, {1, 1, 0, 0, 1, 0, 0xAB}, {1, 0, 0, 0, 1, -1, 0x88},
      {1, 0, 0, 0, 1, 1, 0x8A}, {1, 0, 0, 0, 0, 0, 0x80},
  };
  for (const Case& k : cases) {
    Set(driver->DFDetectEnable, k.enable);
    Set(driver->DetectSkew, k.skew);
    Set(driver->DFDetectNoStop, k.noStop);
    Set(driver->DFDetectThicknessEnable, k.thickness);
    Set(driver->DFDetectLengthEnable, k.length);
    Set(driver->DFDetectPaperLength, k.tolerance);
    k773x::ModeSelectDFDetect page;
    driver->BuildDFDetectPage(page);
    EXPECT_EQ(Sent(page)[2], k.mode) << k.enable << k.skew << k.noStop << k.thickness << k.length << k.tolerance;
  }
  // In a bulk update it reads its value, which asks the scanner to go on after a double feed.
  Set(driver->DFDetectEnable, 1);
  Set(driver->DetectSkew, 0);
  Set(driver->DFDetectNoStop, 1);
  Set(driver->DFDetectThicknessEnable, 0);
  Set(driver->DFDetectLengthEnable, 1);
  Set(driver->DFDetectPaperLength, 2);
  k773x::ModeSelectDFDetect page;
  {
    SDKBulkScopeC bulk(driver.get());
    driver->BuildDFDetectPage(page);
  }
  EXPECT_EQ(Sent(page)[2], 0xC9);
}

TEST_F(K773xPages, DropoutColourOfEachSide) {
  SetWin(driver->ColorDropout, 1, 2);   // green: sent as 0, with its on-bit
  SetWin(driver->ColorDropout, -1, 3);  // blue
  SetWin(driver->RedBrightness, 1, 99);  // the lamps go only with the custom colour
  k773x::ModeSelectDropoutColor page;
  EXPECT_EQ(driver->BuildDropoutPage(page), 12u);
  EXPECT_EQ(Sent(page), (std::vector<uint8_t>{0x39, 6, 0xB8, 0, 0, 0, 0, 0}));

  SetWin(driver->ColorDropout, 1, 0);   // none: value and on-bit 0
  SetWin(driver->ColorDropout, -1, 7);  // outside the list: the tag reads its default, none
  k773x::ModeSelectDropoutColor other;
  driver->BuildDropoutPage(other);
  EXPECT_EQ(Sent(other), (std::vector<uint8_t>{0x39, 6, 0x00, 0, 0, 0, 0, 0}));

  driver->m_iModelCode = -1;
  SetWin(driver->ColorDropout, 1, 4);
  SetWin(driver->ColorDropout, -1, 3);
  SetWin(driver->RedBrightness, 1, 1);
  SetWin(driver->GreenBrightness, 1, 2);
  SetWin(driver->BlueBrightness, 1, 3);
  k773x::ModeSelectDropoutColor whole;
  EXPECT_EQ(driver->BuildDropoutPage(whole), 14u);
  EXPECT_EQ(Sent(whole, 14), (std::vector<uint8_t>{0x39, 8, 0xBC, 0, 1, 2, 3, 0, 0, 0}));

  SetWin(driver->ColorDropout, 1, 2);
  SetWin(driver->ColorDropout, -1, 4);  // custom, with the back's colour values
  SetWin(driver->RedBrightness, -1, 0x11);
  SetWin(driver->GreenBrightness, -1, 22);
  SetWin(driver->BlueBrightness, -1, 33);
  k773x::ModeSelectDropoutColor back;
  driver->BuildDropoutPage(back);
  EXPECT_EQ(Sent(back, 14), (std::vector<uint8_t>{0x39, 8, 0xC8, 0, 0, 0, 0, 0x11, 22, 33}));
}

TEST_F(K773xPages, BlankPageThresholdsFromTheRatios) {
  struct Case {
    int32_t white, black;
    SDKRatC whiteRatio, blackRatio;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {0, 0, SDKRatC(2, 1000), SDKRatC(2, 1000), {0x00, 0, 0, 0, 0, 0}},
      {1, 0, SDKRatC(2, 1000), SDKRatC(2, 1000), {0x20, 0, 0x00, 0x84, 0, 0}},
      {1, 1, SDKRatC(32, 1000), SDKRatC(15, 1000), {0x20, 0, 0x08, 0x31, 0x03, 0xDE}},
      {0, 1, SDKRatC(1, 1000), SDKRatC(1, 1000), {0x20, 0, 0, 0, 0x00, 0x84}},
  };
  for (const Case& k : cases) {
    Set(driver->ADBlankWhiteEnable, k.white);
    Set(driver->ADBlankBlackEnable, k.black);
    driver->ADBlankWhite.SetRational(0, k.whiteRatio);
    driver->ADBlankBlack.SetRational(0, k.blackRatio);
    k773x::ModeSelectPageStatistics page;
    driver->BuildPageStatisticsPage(page);
    std::vector<uint8_t> sent = Sent(page);
    EXPECT_EQ(std::vector<uint8_t>(sent.begin() + 2, sent.end()), k.bytes) << k.white << k.black;
  }
}

TEST_F(K773xPages, TimersGoOutAsSetAndTheSleepTimerOffAs255) {
  Set(driver->LampTimer, 200);
  driver->SendLampTimer();
  EXPECT_EQ(bus->Scanner()->ModePage(0x3D), (std::vector<uint8_t>{0x3D, 6, 200, 0, 0, 0, 0, 0}));
  driver->m_iModelCode = -1;  // the sleep timer is settable only without a model
  Set(driver->SleepTimerEnable, 1);
  Set(driver->SleepTimer, 1);
  driver->SendSleepTimer();
  EXPECT_EQ(bus->Scanner()->ModePage(0x34)[2], 1);
  Set(driver->SleepTimerEnable, 0);
  driver->SendSleepTimer();
  EXPECT_EQ(bus->Scanner()->ModePage(0x34)[2], 0xFF);
  EXPECT_EQ(Cdbs(), std::vector<std::string>(3, kModeSelect12));
}

TEST_F(K773xPages, TheProbeSetsOnlyPageLengthAndOverscanAndModelMinus1AddsWidthAndDeskew) {
  struct Case {
    int32_t model;
    bool probe;
    int32_t overscan, cropping, deskew, detectSize, detectLength, scanType;
    uint8_t b6, b7, b8, b9;
  } cases[] = {
      {150, true, 0, 1, 1, 1, 0, 3, 0, 0x80, 0, 0},
      {-1, true, 1, 0, 0, 0, 0, 3, 0, 0x80, 0, 0xC0},  // overscan is offered only without a model
      {150, false, 0, 0, 0, 1, 1, 3, 0, 0x80, 0, 0},
      {150, false, 0, 0, 0, 1, 0, 3, 0, 0, 0, 0},
      {-1, false, 0, 1, 0, 0, 0, 2, 0x80, 0x80, 0x80, 0},  // cropping on the flatbed still asks the length
      {-1, false, 0, 1, 0, 0, 0, 3, 0x80, 0x80, 0x80, 0},
      {-1, false, 0, 0, 1, 1, 0, 3, 0, 0x80, 0x80, 0},  // DetectPageSize is not offered without a model
      {-1, true, 0, 1, 1, 1, 1, 3, 0, 0x80, 0, 0},
  };
  // What the scanner can do: the backing (for cropping), deskew and length detection.
  driver->m_bHasBacking = driver->m_bDeskewEnable = driver->m_bPageLengthDetect = true;
  for (const Case& k : cases) {
    driver->m_iModelCode = k.model;
    Set(driver->OverscanEnable, k.overscan);
    Set(driver->Cropping, k.cropping);
    Set(driver->Deskew, k.deskew);
    Set(driver->DetectPageSize, k.detectSize);
    Set(driver->DetectPageLength, k.detectLength);
    Set(driver->ScanType, k.scanType);
    driver->SendPageLengthPage(k.probe);
    EXPECT_EQ(bus->Scanner()->ModePage(0x3C), (std::vector<uint8_t>{0x3C, 6, k.b6, k.b7, k.b8, k.b9, 0, 0}))
        << k.model << " probe " << k.probe;
  }
}

}  // namespace
