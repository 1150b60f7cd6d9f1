// The first group of the K773x tags through the exported entry point, on the emulated K7739D
// with a fresh settings folder: what the tags with ids offer, read and default, double-feed and
// blank-page detection, the dropout colour per window, backing and deskew with their options, the
// length bound of table tags, and a save restored into a second driver.
#include <string>
#include <utility>
#include <vector>

#include "model/k773xdrv.h"
#include "platform/profile.h"
#include "tests/e2e/k773xhost.h"
#include "tests/support/choice_text.h"

namespace {

using e2e::RealModule;
using e2e::Shifted;
using e2e::TagParam;

// Sends tag messages to the driver and compares a tag's offer, printed as one line of text, and
// its value with the expected ones. A test calls Start, which forces options, starts the driver
// and selects black and white; the helpers then send get and choice messages and leave the
// driver's answer in last. Many tags are closed until an option, a switch or the image kind opens
// them, so the order of the sets matters. The window tag decides which side a per-window value
// belongs to, and stays selected until it is changed.
constexpr uint16_t kSamplesPerPixel = 277, kBitsPerSample = 258, kWindow = 1690;
constexpr uint16_t kDeskew = 4176, kDeskewFillColor = 4208, kJpegCustom = 519, kLampTimer = 1400;
constexpr uint16_t kColorDropout = 1410, kADBlankWhite = 5441, kADBlankWhiteEnable = 5440;
constexpr uint16_t kDFDetectPaperLength = 5368, kDFDetectThickness = 5318, kDFDetectLength = 5319;
constexpr uint16_t kDFDetectEnable = 5048, kBacking = 4194, kGammaData = 1387;
constexpr uint32_t kGroupOptions = K773X_OPT_BACKING | K773X_OPT_DESKEW | K773X_OPT_CSA | K773X_OPT_JPEG | K773X_OPT_IMAGE;

// A started driver of the module on the emulator, black and white; the group's options forced off
// unless the test turns some on.
class K773xGroup1 : public e2e::K773xModule {
 protected:
  // Forces the options given on and the group's other options off, unless dwLeave names them.
  void Start(uint32_t dwOptions = 0, uint32_t dwLeave = 0) {
    // The second mask forces options off, so it must leave out those forced on and those to leave
    // alone. Start(0, K773X_OPT_DESKEW) forces off the other four and leaves deskew neither on nor
    // off, for the driver to settle when it starts.
    hooks->pfnForceOptions(dwOptions, kGroupOptions & ~dwOptions & ~dwLeave);
    ASSERT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
    ASSERT_EQ(SetLong(kSamplesPerPixel, 1), 0);
    ASSERT_EQ(SetLong(kBitsPerSample, 1), 0);
  }

  template <class T>
  T Out(uint16_t wMsg, uint16_t wTagID, uint16_t wHigh = 0) {
    // Zeroed first, so a message that stores nothing reads as 0; T has to match the width the
    // message writes.
    T v{};
    last = drv.Send(wMsg, TagParam(wTagID, wHigh), reinterpret_cast<QoxParam>(&v));
    return v;
  }
  std::string Rat(uint16_t wMsg, uint16_t wTagID, uint16_t wHigh = 0) {
    int32_t v[2] = {0, 0};
    last = drv.Send(wMsg, TagParam(wTagID, wHigh), reinterpret_cast<QoxParam>(v));
    return RatioText(v[0], v[1]);
  }
  bool IsRational(uint16_t wTagID) { return Out<uint16_t>(QOX_DRV_GET_TYPE, wTagID) == 5; }
  // The choice as the host sees it (tests/support/choice_text.h).
  std::string Describe(uint16_t wTagID) {
    const bool rational = IsRational(wTagID);
    auto entry = [&](int i) {
      uint16_t e = static_cast<uint16_t>(i);
      return rational ? Rat(QOX_DRV_CHOICE_RATIONAL, wTagID, e) : std::to_string(Out<int32_t>(QOX_DRV_CHOICE_LONG, wTagID, e));
    };
    std::string def = rational ? Rat(QOX_DRV_GET_RATIONAL_DEFAULT, wTagID)
                               : std::to_string(Out<int32_t>(QOX_DRV_GET_LONG_DEFAULT, wTagID));
    // The evaluation order of these arguments is unspecified and entry sends messages too, so last
    // afterwards belongs to no particular one of them.
    return ChoiceText(Out<uint32_t>(QOX_DRV_CHOICE_FLAGS, wTagID), Out<uint16_t>(QOX_DRV_CHOICE_COUNT, wTagID), entry, def,
                      Out<int32_t>(QOX_DRV_GET_LENGTH_DEFAULT, wTagID));
  }
  std::string Read(uint16_t wTagID, uint16_t wIndex = 0) {
    return IsRational(wTagID) ? Rat(QOX_DRV_GET_RATIONAL, wTagID, wIndex) : std::to_string(Long(wTagID, wIndex));
  }
  std::string Saved(const char* lpszKey) {
    // The fallback text marks a key that is absent, which differs from a key saved with an empty
    // value.
    return plat::ProfileGetString("setscan.ini", "k773x-K7739D", lpszKey, "<none>");
  }
};

TEST_F(K773xGroup1, TheTagsWithIdsOfAK7739DWithoutOptions) {
  Start();
  struct Row {
    uint16_t id;
    const char* name;
    const char* offered;
  } rows[] = {
      {4176, "Deskew", "L{0}=0"},
      {4208, "DeskewFillColor", "L{0}=0"},
      {519, "JpegCustom", "R0..255=0 x128"},
      {1491, "RedBrightness", "L{0}=0"},
      {1492, "GreenBrightness", "L{0}=0"},
      {1493, "BlueBrightness", "L{0}=0"},
      {5425, "SleepTimerEnable", "L{0}=0"},
      {5426, "SleepTimer", "L{0}=0"},
      {1400, "LampTimer", "R0..255=0"},
      {1410, "ColorDropout", "L{0,1,2,3}=0"},
      {5457, "ADBlankBlack", "L{0}=0"},
      {5456, "ADBlankBlackEnable", "L{0,1}=0"},
      {5441, "ADBlankWhite", "L{0}=0"},
      {5440, "ADBlankWhiteEnable", "L{0,1}=0"},
      {5368, "DFDetectPaperLength", "L{0}=0"},
      {5318, "DFDetectThicknessEnable", "L{0}=0"},
      {5319, "DFDetectLengthEnable", "L{0}=0"},
      {5048, "DFDetectEnable", "L{0,1}=0"},
      {5472, "DetectSkew", "L{0,1}=0"},
      {4194, "Backing", "L{0}=0"},
      {1371, "GammaDataLength", "L{256}=256"},
      {1387, "GammaData", "R0..255=0 x256"},
      {1336, "DitherDataWidth", "R1..32=1"},
      {1304, "DitherDataLength", "R1..32=1"},
      {1352, "DitherData", "R0..255=0 x1024"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(Describe(r.id), r.offered);
    EXPECT_EQ(last, 0);
    std::string offered = r.offered;
    // The default follows the last equals sign, and a table's length follows a space: "R0..255=0
    // x128" gives "0 x128", then "0", which an untouched tag must read.
    std::string def = offered.substr(offered.rfind('=') + 1);
    EXPECT_EQ(Read(r.id), def.substr(0, def.find(' ')));
  }
  EXPECT_EQ(Out<int32_t>(QOX_DRV_GET_LENGTH, kJpegCustom), 128);
  EXPECT_EQ(Out<int32_t>(QOX_DRV_GET_LENGTH, kGammaData), 256);
  // Overscan and model -1's own background removal have no id on the K7739D.
  for (uint16_t id : {5134, 4187}) {
    Long(id);
    EXPECT_EQ(last, Shifted(QOX_ERR_NOTAG)) << id;
  }
}

TEST_F(K773xGroup1, DoubleFeedDetectionOpensItsSubSwitchesAtTheirDefaults) {
  Start();
  // The driver answers 0 although it does not keep the value, so success here does not prove a
  // change.
  ASSERT_EQ(SetLong(kDFDetectThickness, 0), 0);  // dropped: detection is off
  EXPECT_EQ(Long(kDFDetectThickness), 0);
  ASSERT_EQ(SetLong(kDFDetectEnable, 1), 0);
  EXPECT_EQ(Long(kDFDetectThickness), 1) << "the set made while closed left the default";
  EXPECT_EQ(Long(kDFDetectLength), 1);
  EXPECT_EQ(Describe(kDFDetectPaperLength), "R-1..2=0");
  const char* texts[] = {"Operator Control Panel setting", "+/- 20mm", "+/- 15mm", "+/- 10mm", ""};
  // Entry i stands for the value i - 1, as the range starts at -1: entry 0 is the panel's setting,
  // and the default 0 is entry 1, "+/- 20mm". Entry 4 lies past the end and gives an empty text.
  for (uint16_t i = 0; i < 5; ++i) EXPECT_EQ(ChoiceAscii(kDFDetectPaperLength, i), texts[i]) << i;
  ASSERT_EQ(SetLong(kDFDetectPaperLength, 2), 0);
  EXPECT_EQ(Long(kDFDetectPaperLength), 2);
  ASSERT_EQ(SetLong(kDFDetectLength, 0), 0);
  EXPECT_EQ(Describe(kDFDetectPaperLength), "L{0}=0") << "no length detection, no tolerance";
  EXPECT_EQ(Long(kDFDetectPaperLength), 0);
}

TEST_F(K773xGroup1, BlankPageDeletionOffersThirtyOneRatiosInBlackAndWhiteOnly) {
  Start();
  ASSERT_EQ(SetLong(kADBlankWhiteEnable, 1), 0);
  EXPECT_EQ(Describe(kADBlankWhite), "R1/500..4/125 by 1/1000=1/500");
  // From 2/1000 to 32/1000 in steps of 1/1000 is 30 steps, hence 31 entries, with entry 30 at
  // 32/1000 = 4/125.
  EXPECT_EQ(Out<uint16_t>(QOX_DRV_CHOICE_COUNT, kADBlankWhite), 31);
  EXPECT_EQ(Rat(QOX_DRV_CHOICE_RATIONAL, kADBlankWhite, 30), "4/125");
  struct Set {
    int32_t num, den;
    const char* reads;
  } sets[] = {{5, 1000, "1/200"}, {1, 1000, "1/500"}, {40, 1000, "4/125"}, {-3, 1, "1/500"}, {27, 10000, "3/1000"}};
  for (const Set& s : sets) {
    ASSERT_EQ(SetRational(kADBlankWhite, s.num, s.den), 0);
    EXPECT_EQ(Read(kADBlankWhite), s.reads) << s.num << "/" << s.den;
  }
  ASSERT_EQ(SetLong(kBitsPerSample, 8), 0);  // grey
  EXPECT_EQ(Describe(kADBlankWhiteEnable), "L{0}=0");
  EXPECT_EQ(Long(kADBlankWhiteEnable), 0);
  EXPECT_EQ(Describe(kADBlankWhite), "L{0}=0");
  EXPECT_EQ(Read(kADBlankWhite), "0");
  ASSERT_EQ(SetLong(kBitsPerSample, 1), 0);
  EXPECT_EQ(Read(kADBlankWhite), "3/1000") << "the set value comes back with black and white";
}

TEST_F(K773xGroup1, TheDropoutColourIsKeptPerWindow) {
  Start();
  // The window stays selected after the read. The call at(-1) therefore also aims the next set at
  // the back alone, and at(0) returns to both sides.
  auto at = [&](int32_t window) {
    SetLong(kWindow, window);
    return Long(kColorDropout);
  };
  ASSERT_EQ(SetLong(kColorDropout, 2), 0);  // both sides
  EXPECT_EQ(at(1), 2);
  EXPECT_EQ(at(-1), 2);
  ASSERT_EQ(SetLong(kColorDropout, 3), 0);  // the back window's
  EXPECT_EQ(at(1), 2);
  EXPECT_EQ(at(-1), 3);
  EXPECT_EQ(at(0), 2) << "both sides read as the front";
  ASSERT_EQ(SetLong(kBitsPerSample, 8), 0);
  EXPECT_EQ(Describe(kColorDropout), "L{0,1,2,3}=0") << "grey drops out too";
  // The K7739D has no colour mode, where the dropout is not offered (the rows' test shows it).
}

TEST_F(K773xGroup1, BackingComesWithTheBackingOption) {
  Start(K773X_OPT_BACKING);
  EXPECT_EQ(Describe(kBacking), "L{0,3}=3");
  EXPECT_EQ(Long(kBacking), 3);
  ASSERT_EQ(SetLong(kWindow, -1), 0);
  // Only the back window is selected here, so the front has to keep its default of 3.
  ASSERT_EQ(SetLong(kBacking, 0), 0);
  EXPECT_EQ(Long(kBacking), 0);
  ASSERT_EQ(SetLong(kWindow, 1), 0);
  EXPECT_EQ(Long(kBacking), 3) << "the front keeps black";
}

TEST_F(K773xGroup1, DeskewOpensTheFillColourWhileOn) {
  // A host switches hardware deskew on in the settings file.
  settings.Write("setscan.ini", settings.Read("setscan.ini") + "[k773x]\nDeskewEnable=1\n");
  // Deskew is forced neither way, so that the setting written above decides; forcing it off here
  // would keep the tag closed.
  Start(0, K773X_OPT_DESKEW);
  EXPECT_EQ(Describe(kDeskew), "L{0,1}=0");
  EXPECT_EQ(Describe(kDeskewFillColor), "L{0}=0");
  ASSERT_EQ(SetLong(kDeskew, 1), 0);
  EXPECT_EQ(Describe(kDeskewFillColor), "L{0,1,2,3}=0");
  ASSERT_EQ(SetLong(kDeskewFillColor, 2), 0);
  EXPECT_EQ(Long(kDeskewFillColor), 2);
  ASSERT_EQ(SetLong(kDeskew, 0), 0);
  EXPECT_EQ(Long(kDeskewFillColor), 0);
}

TEST_F(K773xGroup1, ATableLengthAbove65536IsRefusedAndChangesNothing) {
  Start();
  // The first length is just past the bound; the second still fits a 32-bit integer, so it is the
  // bound that refuses it.
  EXPECT_EQ(drv.Send(QOX_DRV_SET_LENGTH, TagParam(kGammaData), 65537), Shifted(QOX_ERR_PARAM));
  EXPECT_EQ(drv.Send(QOX_DRV_SET_LENGTH, TagParam(kGammaData), 2000000000), Shifted(QOX_ERR_PARAM));
  EXPECT_EQ(Out<int32_t>(QOX_DRV_GET_LENGTH, kGammaData), 256);
  EXPECT_EQ(drv.Send(QOX_DRV_SET_LENGTH, TagParam(kGammaData), 1024), 0);
  EXPECT_EQ(Out<int32_t>(QOX_DRV_GET_LENGTH, kGammaData), 1024);
}

TEST_F(K773xGroup1, ASaveKeepsTheSavedTagsByNameAndASecondDriverRestoresThem) {
  Start(K773X_OPT_DESKEW | K773X_OPT_BACKING);
  // Switches come before the tags they open: deskew before its fill colour, double-feed detection
  // before its paper length. Each value differs from the tag's default, backing's 0 from its 3 for
  // example, so a restore that does nothing cannot pass.
  std::vector<std::pair<uint16_t, int32_t>> values = {
      {kDeskew, 1}, {kDeskewFillColor, 3}, {kLampTimer, 45}, {kDFDetectEnable, 1}, {kDFDetectPaperLength, -1},
      {kADBlankWhiteEnable, 1}, {kColorDropout, 1}, {kBacking, 0}};
  for (auto [id, v] : values) ASSERT_EQ(SetLong(id, v), 0) << id;
  ASSERT_EQ(SetLong(kJpegCustom, 77, 5), 0);
  // This works only after the loop above has switched blank-page deletion on; until then the tag
  // offers just 0.
  ASSERT_EQ(SetRational(kADBlankWhite, 9, 1000), 0);
  ASSERT_EQ(drv.Send(QOX_DRV_SAVE_FILE), 0);

  // A number in brackets is the window, so a tag kept per window has one key for each side.
  for (const char* key : {"Deskew", "DeskewFillColor", "QTableSelection", "JpegCustom", "JpegCustomLength", "LampTimer",
                          "ColorDropout(1)", "ColorDropout(-1)", "ADBlankWhite", "ADBlankWhiteEnable", "DFDetectNoStop",
                          "DFDetectPaperLength", "Backing(1)", "Cropping", "BgFgEnhance(1)", "GammaData", "DitherData"})
    EXPECT_NE(Saved(key), "<none>") << key;
  for (const char* key : {"RegisterNow", "ISPOPUPENABLED", "DontShowAgain", "DeskewDarkenSides", "IsColorScanner",
                          "EnableColorComp", "EnableCameraBrightness", "Overscan(1)", "OverscanEnable", "ADBlankWhiteStr"})
    EXPECT_EQ(Saved(key), "<none>") << key;

  qoxhost::DriverC second{RealModule()};
  // Bound to the second driver; the fixture's own Long would ask the first, which stays open and
  // already holds these values.
  e2e::TagCallsC calls(second);
  ASSERT_EQ(second.Open(), 0);
  ASSERT_EQ(second.Send(QOX_DRV_SDRIVER), 0);
  ASSERT_EQ(second.Send(QOX_DRV_RESTORE_FILE), 0);
  for (auto [id, v] : values) EXPECT_EQ(calls.Long(id), v) << id;
  EXPECT_EQ(calls.Long(kJpegCustom, 5), 77);
  // 9/1000 is a step of the range and in lowest terms, so neither rounding nor reducing changes
  // the pair.
  EXPECT_EQ(calls.Rational(kADBlankWhite), std::make_pair(9, 1000));
  ASSERT_EQ(second.Close(), 0);
}

}  // namespace
