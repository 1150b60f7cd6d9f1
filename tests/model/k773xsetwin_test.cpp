// The window data of SET WINDOW, as the emulated scanner receives it, for settings of the tags;
// and the errors of the window passes, which leave SET WINDOW unsent.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/sdkseam.h"
#include "tests/model/k773xdev.h"

namespace {

constexpr int32_t kText = static_cast<int32_t>(0x80000000u);

class K773xSetWindow : public K773xDeviceTest {
 public:
  void SetUp() override { Begin(); }
  void TearDown() override { SDKResetModelProperties(); }
  void Begin() {
    Open();
    driver->StartModel();
    driver->Window.SetLong(0, 1);  // as a host selects the front window
    Raw(driver->MaxLengthDots, 20400);
    bus->ClearLog();
  }
  // A stored value, past the checks of the tags whose rules are not built yet; w selects the
  // window of a per-window tag (0: the front one the host selected).
  void Raw(SDKTagBaseC& tag, int32_t v, int32_t w = 0) {
    if (w) driver->Window.UserSetLong(0, w);
    tag.UserSetLong(0, v);
    driver->Window.UserSetLong(0, 1);
  }
  void RawBoth(SDKTagBaseC& tag, int32_t v) {
    Raw(tag, v, -1);
    Raw(tag, v, 1);
  }
  // The SET WINDOW block and data of the last page start, as the log spells them.
  std::string SentCdb() const { return Find(0).first; }
  std::vector<uint8_t> SentData() const { return Find(0).second; }
  std::pair<std::string, std::vector<uint8_t>> Find(int) const {
    for (const emu::EmuLogEntry& e : bus->Log())
      if (e.opcode == 0x24) {
        std::string line = emu::EmuLogLine(e);
        return {line.substr(6, 20), e.dataOut};
      }
    return {};
  }
  bool WindowSent() const { return !SentCdb().empty(); }
};

void Put(std::vector<uint8_t>& b, size_t at, size_t n, uint32_t v) {
  for (size_t i = n; i-- > 0; v >>= 8) b[at + i] = static_cast<uint8_t>(v);
}

// The block with the driver's defaults: 300 dpi black and white, the default area (2544 x 3300
// pixels), threshold 150 (brightness 106), a Letter page; the back window has no paper size.
std::vector<uint8_t> Baseline(bool bDuplex) {
  std::vector<uint8_t> b(bDuplex ? 136 : 72, 0);
  Put(b, 6, 2, 64);
  for (size_t d = 8; d < b.size(); d += 64) {
    b[d] = d == 8 ? 0x00 : 0x80;
    Put(b, d + 2, 2, 300);
    Put(b, d + 4, 2, 300);
    Put(b, d + 14, 4, 10176);
    Put(b, d + 18, 4, 13200);
    b[d + 23] = 128;  // automatic brightness: the middle threshold
    b[d + 24] = 128;  // the contrast's default
    b[d + 26] = 1;
    if (d == 8) {
      b[d + 53] = 0xC0;
      Put(b, d + 54, 4, 10200);
      Put(b, d + 58, 4, 13200);
    }
  }
  return b;
}

// The offsets where two blocks differ, with both bytes, for a readable failure.
std::string Differences(const std::vector<uint8_t>& got, const std::vector<uint8_t>& want) {
  std::string out;
  if (got.size() != want.size()) out += "size " + std::to_string(got.size()) + " not " + std::to_string(want.size()) + "; ";
  for (size_t i = 0; i < std::min(got.size(), want.size()); ++i)
    if (got[i] != want[i])
      out += std::to_string(i) + ": " + std::to_string(got[i]) + " not " + std::to_string(want[i]) + "; ";
  return out;
}

struct PatchC {
  size_t at;  // offset in the block
  size_t n;
  uint32_t value;
};

TEST_F(K773xSetWindow, BlocksForSettings) {
  struct Case {
    const char* what;
    std::function<void(K773xSetWindow&, K773xDriverC&)> set;
    std::vector<PatchC> patches;
    bool duplex = false;
    std::vector<std::pair<int32_t, int32_t>> props = {};  // model properties of the case
  } cases[] = {
      {"defaults", [](auto&, auto&) {}, {}},
      {"black and white, brightness 100", [](auto&, auto& d) { d.Brightness.SetLong(0, 100); }, {{31, 1, 156}}},
      {"automatic brightness", [](auto&, auto& d) { d.Brightness.SetLong(0, -3); },
       // automatic brightness selects the threshold curve, with the variance's default 3
       {{31, 1, 0}, {54, 1, 128}, {70, 1, 0x80}}},
      {"grey, brightness 255, automatic contrast",
       [](auto&, auto& d) {
         d.Mode.SetLong(0, 0x108);
         d.Brightness.SetLong(0, 255);
         d.Contrast.SetLong(0, 0);
       },
       // The K7739D offers no automatic contrast: the contrast keeps its value.
       {{10, 2, 200}, {12, 2, 200}, {22, 4, 10200}, {30, 1, 1}, {31, 1, 0}, {33, 1, 2}, {34, 1, 8}},
       false,
       {{1101, 1}}},
      {"grey, contrast 200",
       [](auto&, auto& d) {
         d.Mode.SetLong(0, 0x108);
         d.Brightness.SetLong(0, 128);
         d.Contrast.SetLong(0, 200);
       },
       {{10, 2, 200}, {12, 2, 200}, {22, 4, 10200}, {30, 1, 128}, {31, 1, 0}, {32, 1, 200}, {33, 1, 2}, {34, 1, 8}},
       false,
       {{1101, 1}}},
      {"Pattern 3", [](auto&, auto& d) { d.Dither.SetAscii("Pattern 3"); },
       {{31, 1, 0}, {33, 1, 1}, {36, 1, 2}}},
      {"error diffusion", [](auto&, auto& d) { d.Dither.SetAscii("Error Diffusion"); },
       {{31, 1, 0}, {33, 1, 1}, {35, 1, 2}}},
      {"user download", [](auto&, auto& d) {
         d.m_bDitherLoaded = true;
         d.Dither.SetAscii("User Download");
       },
       {{31, 1, 0}, {33, 1, 1}, {36, 1, 0x80}}},
      {"group 4", [](auto&, auto& d) { d.Compression.SetLong(0, 4); }, {{40, 1, 3}}},
      {"JPEG with selection 0",
       [](auto& t, auto& d) {
         d.m_bHasJpeg = true;  // the quality is chosen only with the JPEG option
         d.Mode.SetLong(0, 0x108);
         d.Compression.SetLong(0, 6);
         t.Raw(d.QTableSelection, 0);
       },
       {{10, 2, 200}, {12, 2, 200}, {22, 4, 10200}, {31, 1, 0}, {33, 1, 2}, {34, 1, 8}, {40, 1, 0x81}, {41, 1, 8}},
       false,
       {{1104, 0x41}}},
      {"JPEG with selection 3",
       [](auto& t, auto& d) {
         d.m_bHasJpeg = true;
         d.Mode.SetLong(0, 0x108);
         d.Compression.SetLong(0, 6);
         t.Raw(d.QTableSelection, 3);
       },
       {{10, 2, 200}, {12, 2, 200}, {22, 4, 10200}, {31, 1, 0}, {33, 1, 2}, {34, 1, 8}, {40, 1, 0x81}, {41, 1, 3}},
       false,
       {{1104, 0x41}}},
      {"reversed, outline, mirror",
       [](auto& t, auto& d) {
         t.Raw(d.ReverseImageFormat, 1);
         t.Raw(d.Outline, 1);
         t.Raw(d.MirrorImage, 1);
       },
       {{37, 1, 0x80}, {50, 1, 0x80}, {53, 1, 0x80}}},
      {"mixed", [](auto& t, auto& d) { t.Raw(d.MixedScan, 1); }, {{52, 1, 0x80}}},  // not with the outline
      {"emphasis 4, white follow 2",
       [](auto& t, auto& d) {
         t.Raw(d.Emphasis, 4);
         t.Raw(d.WhiteFollow, 2);
       },
       {{51, 1, 0xBF}, {58, 1, 0xC0}}},
      {"emphasis 4, then RQM 2: the emphasis is off",
       [](auto&, auto& d) {
         d.Emphasis.SetTagLong(4);
         d.RQMSelection.SetTagLong(2);
       },
       {{31, 1, 0}, {55, 1, 0x80 | 0x20}, {70, 1, 0x40}}},  // byte 51 stays 0
      {"RQM 3 with variance 2",
       [](auto& t, auto& d) {
         t.Raw(d.RQMSelection, 3);
         t.Raw(d.RQMVariance, 2);
       },
       {{31, 1, 0}, {54, 1, 96}, {70, 1, 0x80}}},
      {"RQM 3 with variance 0",
       [](auto& t, auto& d) {
         t.Raw(d.RQMSelection, 3);
         t.Raw(d.RQMVariance, 0);
       },
       {{31, 1, 0}, {54, 1, 1}, {70, 1, 0x80}}},
      {"RQM 2 with its curve",
       [](auto& t, auto& d) {
         t.Raw(d.RQMSelection, 2);
         t.Raw(d.ThresholdTracking, 5);
         t.Raw(d.RQMGradation, 2);
         t.Raw(d.RQMSmoothing, 1);
         t.Raw(d.RQMFilter, 1);
         t.Raw(d.PixelPatch, 7);
       },
       {{31, 1, 0}, {55, 1, 0x80 | 0x20 | 0x10 | 5}, {56, 1, 7}, {70, 1, 0x40}}},
      {"a page wider than 14034 units",
       [](auto&, auto& d) {
         d.PageSize.SetAscii("Scanner's Maximum");
         d.ImageWidth.SetLong(0, 2544);  // the area as it was
         d.ImageLength.SetLong(0, 3300);
       },
       {{62, 4, 14034}, {66, 4, 20736}}},
      {"a page wider than 14034 units with overscan",
       [](auto& t, auto& d) {
         d.m_iModelCode = -1;  // overscan is offered only without a model
         t.Raw(d.OverscanEnable, 1);  // the overscan itself is fixed: 768
         d.PageSize.SetAscii("Scanner's Maximum");
         d.ImageWidth.SetLong(0, 2544);
         d.ImageLength.SetLong(0, 3300);
       },
       {{62, 4, 10176}, {66, 4, 20736}}},
      {"cropping",
       [](auto& t, auto& d) {
         d.m_iModelCode = -1;  // cropping is offered only without a model, with the backing
         d.m_bHasBacking = true;
         t.Raw(d.Cropping, 1);
       },
       {{22, 4, 14592}, {26, 4, 41472}, {62, 4, 14034}, {66, 4, 41472}}},  // MaxLengthDots's default
      {"duplex",
       [](auto&, auto& d) {
         d.ScanType.SetLong(0, 4);
         d.Brightness.SetLong(0, 100);  // both sides
         d.Window.SetLong(0, -1);
         d.Brightness.SetLong(0, 50);
         d.Window.SetLong(0, 1);
       },
       {{31, 1, 156}, {72 + 23, 1, 206}},
       true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    SDKResetModelProperties();
    for (auto [key, value] : k.props) SDKSetModelProperty(key, value, nullptr);
    Begin();
    k.set(*this, *driver);
    EXPECT_FALSE(driver->SendSetWindow()) << "no tone table";
    std::vector<uint8_t> expect = Baseline(k.duplex);
    for (const PatchC& p : k.patches) Put(expect, p.at, p.n, p.value);
    EXPECT_EQ(SentCdb(), k.duplex ? "24000000000000008800" : "24000000000000004800");
    EXPECT_EQ(Differences(SentData(), expect), "");
  }
}

TEST_F(K773xSetWindow, AColourWindowCarriesTheFeedRotationInItsVendorLayout) {
  SDKSetModelProperty(1200, 1, nullptr);   // colour offered
  SDKSetModelProperty(13001, 0, nullptr);  // no software rotation
  Begin();
  driver->Mode.SetLong(0, 0x308);
  driver->Brightness.SetLong(0, 128);
  driver->Contrast.SetLong(0, 128);
  // A portrait Letter page cannot be fed sideways (its length passes the feed's width): the
  // quarter turn is offered for a landscape page, fed top edge first turned into left edge first.
  EXPECT_EQ(driver->FeedOrientation.GetChoice()->GetCount(), 2) << "top and bottom edge first only";
  driver->PageOrientation.SetLong(0, 2);
  driver->FeedOrientation.SetLong(0, 2);
  ASSERT_EQ(driver->FeedOrientation.GetLong(0), 2);
  Raw(driver->Emphasis, 2);
  Raw(driver->MirrorImage, 1);
  EXPECT_FALSE(driver->SendSetWindow());
  std::vector<uint8_t> expect = Baseline(false);
  // The area is the landscape page (11 x 8.5 inches, its width to the 4-pixel step: 3296 pixels
  // at 300 dpi); the paper is the sheet as fed (8.5 x 11), widened to the window.
  for (const PatchC& p : std::vector<PatchC>{{22, 4, 13184}, {26, 4, 10200}, {30, 1, 128}, {31, 1, 0}, {32, 1, 128},
                                             {33, 1, 5}, {34, 1, 8}, {48, 1, 0xC1}, {55, 1, 1}, {62, 4, 13184},
                                             {66, 4, 13200}})
    Put(expect, p.at, p.n, p.value);
  EXPECT_EQ(Differences(SentData(), expect), "") << "byte 61 (rotation) 0, emphasis and mirror cleared";
}

TEST_F(K773xSetWindow, ModelMinus1ColourWithGamma0AsksForTheToneTableAfterTheFrontPass) {
  SDKSetModelProperty(1200, 1, nullptr);
  Begin();
  driver->m_iModelCode = -1;
  driver->Mode.SetLong(0, 0x308);
  EXPECT_TRUE(driver->SendSetWindow());
  std::vector<uint8_t> data = SentData();
  EXPECT_EQ(data[8 + 41], 0x80) << "the downloaded table";
}

TEST_F(K773xSetWindow, PassErrorsComeBackPassFirstAndSendNothing) {
  struct Case {
    const char* what;
    std::function<void(K773xSetWindow&, K773xDriverC&)> set;
    int32_t error;
  } cases[] = {
      {"page-length detection below the top",
       [](auto& t, auto& d) {
         t.Raw(d.DetectPageLength, 1);
         d.YPosition.SetLong(0, 10);
         d.Dither.SetAscii("User Download");
         t.Raw(d.Gamma, 4, -1);
       },
       -4915},
      {"back gamma before the front dither",
       [](auto& t, auto& d) {
         d.Dither.SetAscii("User Download");
         t.Raw(d.Gamma, 4, -1);
       },
       -4909},
      {"the dither before the gamma in one pass",
       [](auto& t, auto& d) {
         d.Dither.SetAscii("User Download");
         d.Window.SetLong(0, -1);
         d.Dither.SetAscii("User Download");
         d.Window.SetLong(0, 1);
         t.RawBoth(d.Gamma, 4);
       },
       -4908},
      {"front gamma", [](auto& t, auto& d) { t.Raw(d.Gamma, 4, 1); }, -4909},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Begin();
    k.set(*this, *driver);
    EXPECT_EQ(ErrorOf([&] { driver->SendSetWindow(); }), k.error);
    EXPECT_FALSE(WindowSent());
  }
  Begin();
  driver->Dither.SetAscii("User Download");
  RawBoth(driver->Gamma, 4);
  driver->m_bDitherLoaded = driver->m_bGammaLoaded = true;
  EXPECT_EQ(ErrorOf([&] { driver->SendSetWindow(); }), 0);
  EXPECT_EQ(SentData()[8 + 41], 0x80);
}

TEST_F(K773xSetWindow, TooWideAreasEndPast11Inches) {
  struct Case {
    int32_t x, width;
    bool wide;
  } cases[] = {{0, 3296, false}, {16, 3296, true}, {48, 3248, false}, {48, 3264, true}};
  driver->PageSize.SetAscii("Scanner's Maximum");  // 3648 pixels wide
  for (const Case& k : cases) {
    driver->ImageWidth.SetLong(0, k.width);
    driver->XPosition.SetLong(0, k.x);
    EXPECT_EQ(driver->IsScanAreaTooWide(1), k.wide) << k.x << "+" << k.width;
  }
}

}  // namespace
