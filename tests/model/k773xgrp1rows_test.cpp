// The fifty-four tags of the first group, every tag at its default, over model codes 150 and -1,
// the three image kinds and every set of the scanner's options (backing, deskew, CSA, JPEG,
// image processing): the full choice, availability, what the tag offers and reads while it is not
// available, and whether its control is shown.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "tests/model/k773xgrp1.h"
#include "tests/support/settings_dir.h"

namespace {

using grp1::Describe;

// One combination under test, handed to the row functions so that a row can state its expectation
// as a rule instead of one entry per combination.
struct CaseC {
  int32_t model;
  grp1::OptionsC o;
  int kind;
  bool Minus1() const { return model == -1; }
};

using Pred = bool (*)(const CaseC&);
using Text = std::string (*)(const CaseC&);

// Expectations for one tag. Under the bulk flag the tag must show its full choice even when it is
// unavailable; outside it, the full choice if enabled and the disabled one if not. Visibility is
// stated separately because the two differ: Cropping stays visible on model code -1 while it is
// unavailable.
struct RowC {
  const char* name;
  const char* full;      // the choice under the bulk flag; null: fullOf gives it
  Pred enabled;          // null: always
  // Left empty in rows that are always enabled, where it is not used.
  const char* disabled;  // what the tag offers while not available
  Pred visible = nullptr;  // null: always
  // Used where the choice itself depends on the case, as with QTableSelection, whose minimum is 1
  // on model code -1 without CSA and 0 otherwise.
  Text fullOf = nullptr;
};

// Unavailable at the defaults in each combination here, not for good: DeskewFillColor opens once
// deskew is on, for instance. Lambdas without captures convert to the plain function pointers the
// rows hold.
constexpr auto kNever = [](const CaseC&) { return false; };
constexpr auto kMinus1 = [](const CaseC& c) { return c.Minus1(); };

// clang-format off
const RowC kRows[] = {
    {"RegisterNow", "A", nullptr, ""},
    {"KOLT", "A", nullptr, ""},
    {"ONLINE", "A", nullptr, ""},
    {"SCANNERINFO", "A", nullptr, ""},
    {"SOFTWAREUPDATES", "A", nullptr, ""},
    {"CERTIFIEDSERVICE", "A", nullptr, ""},
    {"ACCESSORIES", "A", nullptr, ""},
    // No reminder object in-process: no reminder.
    {"ISPOPUPENABLED", "L{1}=1", kNever, "L{0}=0", kNever},
    {"DontShowAgain", "L{0,1}=0", nullptr, ""},
    {"Velmora", "L{1}=1", nullptr, ""},
    {"CareDesk", "A", nullptr, ""},
    {"Deskew", "L{0,1}=0", [](const CaseC& c) { return c.o.bDeskew; }, "L{0}=0"},
    {"DeskewFillColor", "L{0,1,2,3}=0", kNever, "L{0}=0"},
    {"DeskewDarkenSides", "L{0,1}=0", kNever, "L{0}=0"},
    {"DeskewDarkenTopAndBottom", "L{0,1}=0", kNever, "L{0}=0"},
    {"IsColorScanner", "L{0,1}=0", kMinus1, "L{0}=0", kMinus1},
    {"HuffmanSelection", "L{0}=0", [](const CaseC& c) { return c.o.bJpeg && !c.Minus1(); }, "L{0}=0"},
    {"EnableHuffmanDownload", "A=0", kNever, "L{0}=0"},
    {"QTableSelection", nullptr, [](const CaseC& c) { return c.o.bJpeg; }, "L{1}=1", nullptr,
     [](const CaseC& c) { return std::string(c.Minus1() && !c.o.bCSA ? "R1..7=4" : "R0..7=4"); }},
    {"JpegCustom", "R0..255=0 x128", nullptr, ""},
    {"JpegCustomLength", "L{128}=128", nullptr, ""},
    {"EnableQualityDownload", "A=0", kNever, "L{0}=0"},
    {"EnableColorComp", "L{0,1}=0", [](const CaseC& c) { return c.Minus1() && c.o.bJpeg; }, "L{0}=0"},
    {"EnableCameraBrightness", "L{0,1}=0", nullptr, ""},
    {"RedBrightness", "R0..100=50", kNever, "L{0}=0"},
    {"GreenBrightness", "R0..100=50", kNever, "L{0}=0"},
    {"BlueBrightness", "R0..100=50", kNever, "L{0}=0"},
    {"Overscan", "L{768}=768", kNever, "L{0}=0"},
    {"OverscanEnable", "L{0,1}=0", kMinus1, "L{0}=0"},
    {"SleepTimerEnable", "L{0,1}=0", kMinus1, "L{0}=0"},
    {"SleepTimer", "R0..254=0", kNever, "L{0}=0"},
    {"LampTimer", "R0..255=0", [](const CaseC& c) { return !c.Minus1() || c.o.bCSA; }, "L{0}=0"},
    {"ColorDropout", nullptr, [](const CaseC& c) { return c.kind != 2; }, "L{0}=0", nullptr,
     [](const CaseC& c) { return std::string(c.Minus1() ? "L{0,1,2,3,4}=0" : "L{0,1,2,3}=0"); }},
    {"ADBlankBlack", "R1/500..4/125 by 1/1000=1/500", kNever, "L{0}=0"},
    {"ADBlankBlackEnable", "L{0,1}=0", [](const CaseC& c) { return !c.Minus1() && c.kind == 0; }, "L{0}=0"},
    {"ADBlankWhite", "R1/500..4/125 by 1/1000=1/500", kNever, "L{0}=0"},
    {"ADBlankWhiteEnable", "L{0,1}=0", [](const CaseC& c) { return !c.Minus1() && c.kind == 0; }, "L{0}=0"},
    {"ADBlankWhiteStr", "A=0", kNever, "L{0}=0"},
    {"ADBlankBlackStr", "A=0", kNever, "L{0}=0"},
    {"DFDetectPaperLength", "R-1..2=0", kNever, "L{0}=0"},
    {"DFDetectThicknessEnable", "L{0,1}=1", kNever, "L{0}=0"},
    {"DFDetectLengthEnable", "L{0,1}=1", kNever, "L{0}=0"},
    {"DFDetectNoStop", "L{0,1}=0", kNever, "L{0}=0"},
    {"DFDetectEnable", "L{0,1}=0", nullptr, ""},
    {"DetectSkew", "L{0,1}=0", nullptr, ""},
    {"Backing", "L{0,3}=3", [](const CaseC& c) { return c.o.bBacking; }, "L{0}=0"},
    {"Cropping", "L{0,1}=0", [](const CaseC& c) { return c.Minus1() && c.o.bBacking && c.kind != 2; }, "L{0}=0",
     kMinus1},
    {"GammaDataLength", nullptr, nullptr, "", nullptr,
     [](const CaseC& c) { return std::string(c.Minus1() ? "L{256,1024}=256" : "L{256}=256"); }},
    {"GammaData", "R0..255=0 x256", nullptr, ""},
    // Emphasis-style selection 0 at the defaults: neither background switch can be set.
    {"BgFgEnhance", "L{0,1}=0", kNever, "L{0}=0", [](const CaseC& c) { return !c.Minus1(); }},
    {"BgRemoval", "L{0,1}=0", kNever, "L{0}=0"},
    {"DitherDataWidth", nullptr, nullptr, "", nullptr,
     [](const CaseC& c) { return std::string(c.Minus1() ? "L{8}=8" : "R1..32=1"); }},
    {"DitherDataLength", nullptr, nullptr, "", nullptr,
     [](const CaseC& c) { return std::string(c.Minus1() ? "L{8}=8" : "R1..32=1"); }},
    {"DitherData", "R0..255=0 x1024", nullptr, ""},
};
// clang-format on
static_assert(std::size(kRows) == 54);

// The value a default reads: a choice's default, "" for any text.
std::string DefaultRead(const std::string& choice) {
  // Only the bare "A" stands for text; "A=0" is a number with a default and goes on to the lines
  // below.
  if (choice == "A") return "";
  // Takes what follows the last '=' and drops a length suffix: "R0..255=0 x128" gives "0 x128" and
  // then "0". "R1/500..4/125 by 1/1000=1/500" gives "1/500", where there is no space to cut at and
  // the text is kept whole.
  std::string d = choice.substr(choice.rfind('=') + 1);
  return d.substr(0, d.find(' '));
}

using Param = std::tuple<int32_t, int>;  // model code, image kind

// One settings object serves all option sets of a parameter, because the loop over them runs
// inside a single test.
class Group1Rows : public ::testing::TestWithParam<Param> {
 protected:
  TempSettingsDir settings;
};

// Each of the 32 option sets in turn.
TEST_P(Group1Rows, ChoicesAvailabilityDisabledValuesAndVisibility) {
  auto [model, kind] = GetParam();
  for (int bits = 0; bits < 32; ++bits) {
    std::string options = "options ";
    SCOPED_TRACE(options += std::to_string(bits));
    // The bits follow the order in which OptionsC declares its members: backing, deskew, CSA,
    // JPEG, image processing. For example, 10 is binary 01010 and switches on deskew and JPEG.
    // Reordering those members would silently change what each set means.
    CaseC c{model, {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0, (bits & 16) != 0}, kind};
    // A new driver for each set, so that nothing carries over from the one before.
    std::unique_ptr<K773xDriverC> d = grp1::StartDriver(model, c.o, kind);
    for (size_t i = 0; i < std::size(kRows); ++i) {
      const RowC& row = kRows[i];
      SCOPED_TRACE(row.name);
      // Rows and tags are paired by position, so the rows must stand in the order of the driver's
      // tag table.
      SDKTagBaseC& tag = *d->TagTable()[i].pTag;
      // An assertion and not an expectation: once a name is out of step, the remaining rows would
      // be compared with the wrong tags.
      ASSERT_STREQ(tag.GetName(), row.name);
      const std::string full = row.fullOf ? row.fullOf(c) : row.full;
      const bool enabled = row.enabled ? row.enabled(c) : true;
      {
        // The scope closes before the checks below. Left open, it would make unavailable tags show
        // their full choice there too.
        SDKBulkScopeC bulk(d.get());
        EXPECT_EQ(Describe(tag), full);
      }
      EXPECT_EQ(tag.IsEnabled(), enabled);
      EXPECT_EQ(tag.IsVisible(), row.visible ? row.visible(c) : true);
      const std::string offered = enabled ? full : std::string(row.disabled);
      EXPECT_EQ(Describe(tag), offered);
      // The read follows the choice on offer and not the full one. QTableSelection without JPEG
      // offers "L{1}=1" and must read 1, although its full choice defaults to 4.
      EXPECT_EQ(grp1::Read(tag), DefaultRead(offered));
    }
  }
}

// Two model codes by three image kinds make six tests; the end of Range is exclusive, so the kinds
// are 0 to 2.
INSTANTIATE_TEST_SUITE_P(ModelsAndKinds, Group1Rows,
                         ::testing::Combine(::testing::Values(150, -1), ::testing::Range(0, 3)),
                         [](const ::testing::TestParamInfo<Param>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so the minus sign of -1 is spelled out.
                           std::string name = std::get<0>(info.param) < 0 ? "Minus1_Kind" : "M150_Kind";
                           return name += std::to_string(std::get<1>(info.param));
                         });

}  // namespace
