// zena-scan's names of the driver's tags and its check of a value against a tag's choice.
#include <gtest/gtest.h>

#include "host/zscantags.h"

namespace {

using zscan::ChoiceC;

TEST(ZScanTags, AnIdIsNamedByTheRowThatCarriesItInTableOrder) {
  // The row is passed on from call to call and decides which of two rows with one id is named:
  // starting again from 0 before the second 1417 would give PixelPatch once more.
  size_t row = 0;
  EXPECT_EQ(zscan::TagName(282, row), "XResolution");
  EXPECT_EQ(zscan::TagName(1417, row), "PixelPatch");
  EXPECT_EQ(zscan::TagName(1417, row), "PixelPatchRadio") << "the second appearance of one id";
  // An id that no row carries still gets a name, made from its hexadecimal value.
  EXPECT_EQ(zscan::TagName(0x1234, row), "Tag0x1234");
}

TEST(ZScanTags, AValueIsCheckedAgainstTheChoice) {
  // After the entries come the lower limit, the upper limit and the step, and last the
  // translations; a step of 0 means none, as in the rational range, whose message shows only
  // 0..8.5.
  ChoiceC sizes{ChoiceC::List, 2, {"A4 - 210 x 297 mm", "A5 - 148 x 210 mm", "Letter - 8.5 x 11 in"}, 0, 0, 0, {}};
  ChoiceC range{ChoiceC::Range, 4, {}, 0, 300, 50, {}};
  ChoiceC rational{ChoiceC::Range, 5, {}, 0, 8.5, 0, {}};
  ChoiceC any{ChoiceC::Any, 4, {}, 0, 0, 0, {}};
  // The last list runs parallel to the entries, so Feeder stands for Einzug; Duplex, the same in
  // both, is shown once in the message.
  ChoiceC sources{ChoiceC::List, 2, {"Automatisch", "Einzug", "Duplex"}, 0, 0, 0, {"Automatic", "Feeder", "Duplex"}};
  struct Case {
    const ChoiceC* choice;
    const char* value;
    bool prefix;
    const char* text;  // null: refused with the message part
    const char* message;
  } cases[] = {
      {&sizes, "A4 - 210 x 297 mm", false, "A4 - 210 x 297 mm", nullptr},
      {&sizes, "letter - 8.5 x 11 IN", false, "Letter - 8.5 x 11 in", nullptr},
      {&sizes, "let", true, "Letter - 8.5 x 11 in", nullptr},
      {&sizes, "let", false, nullptr, "not offered (allowed: A4 - 210 x 297 mm|A5 - 148 x 210 mm|Letter"},
      {&sizes, "A", true, nullptr, "ambiguous"},
      {&range, "150", false, "150", nullptr},
      {&range, "300", false, "300", nullptr},
      {&range, "175", false, nullptr, "not on the step (allowed: 0..300 (50))"},
      {&range, "350", false, nullptr, "out of range"},
      {&range, "-50", false, nullptr, "out of range"},
      {&range, "1.5", false, nullptr, "not a whole number"},
      {&range, "abc", false, nullptr, "not a number"},
      {&rational, "8.5", false, "8.5", nullptr},
      {&rational, "17/2", false, "17/2", nullptr},
      {&rational, "8.6", false, nullptr, "out of range (allowed: 0..8.5)"},
      {&any, "12", false, "12", nullptr},
      {&any, "12x", false, nullptr, "not a number"},
      {&any, "1\n2", false, nullptr, "one line"},
      // A translated list takes an entry by either text and gives the driver the translation.
      {&sources, "Feeder", false, "Einzug", nullptr},
      {&sources, "einzug", false, "Einzug", nullptr},
      {&sources, "FEED", true, "Einzug", nullptr},
      {&sources, "Auto", true, "Automatisch", nullptr},
      {&sources, "Feed", false, nullptr, "not offered (allowed: Automatisch (Automatic)|Einzug (Feeder)|Duplex)"},
  };
  // An accepted list value comes back in the listed spelling, whatever its case or prefix, while a
  // number comes back as typed: 17/2 equals the limit 8.5 and stays 17/2. A prefix must fit one
  // entry; A fits both A4 and A5 and is refused.
  for (const Case& c : cases) {
    if (c.text) {
      EXPECT_EQ(zscan::CheckValue(*c.choice, "--o", c.value, c.prefix), c.text) << c.value;
      continue;
    }
    // The exception is caught by hand because its text is checked too: it must name the option and
    // the value, such as "--o 175: ", and hold the reason.
    try {
      zscan::CheckValue(*c.choice, "--o", c.value, c.prefix);
      ADD_FAILURE() << c.value << " was taken";
    } catch (const zscan::UsageErrorC& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("--o ") + c.value + ": "), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
