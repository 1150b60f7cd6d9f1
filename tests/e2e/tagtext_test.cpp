// Tag values as text through the exported entry point: labels, bit fields, ranges, rationals,
// localised defaults and list labels, and area values in inches, centimetres, points and pixels.
#include <cstdio>
#include <map>
#include <string>

#include "platform/locsvc.h"
#include "tests/e2e/tagcall.h"
#include "tests/support/table_localisation.h"

namespace {

using namespace tagdrv;
using e2e::Shifted;

class TagText : public e2e::TagTest {};

TEST_F(TagText, LabelsBitFieldsRangesAndRationals) {
  ASSERT_EQ(SetLong(kTagDither, 2), 0);
  EXPECT_EQ(Ascii(kTagDither), "Pattern 2");
  ASSERT_EQ(SetAscii(kTagDither, "Pattern 3"), 0);
  EXPECT_EQ(Long(kTagDither), 3);
  ASSERT_EQ(SetAscii(kTagDither, "7"), 0);  // no label: 7 is stored, and reads as the list's default
  EXPECT_EQ(Long(kTagDither), 1);

  // The text stands for the bits from 8 up, so 0x340 shows as 3. Writing 5 must change that field
  // alone, 0x340 to 0x540, and keep the low byte 0x40.
  ASSERT_EQ(SetLong(kTagField, 0x340), 0);
  EXPECT_EQ(Ascii(kTagField), "3");
  ASSERT_EQ(SetAscii(kTagField, "5"), 0);
  EXPECT_EQ(Long(kTagField), 0x540);

  ASSERT_EQ(SetLong(kTagBrightness, 150), 0);
  EXPECT_EQ(Ascii(kTagBrightness), "150");
  ASSERT_EQ(SetAscii(kTagBrightness, "200"), 0);
  EXPECT_EQ(Long(kTagBrightness), 200);

  struct Case {
    const char* typed;
    std::pair<int32_t, int32_t> stored;
    const char* shown;
  } cases[] = {{"3/4", {3, 4}, "3/4"}, {"5", {5, 1}, "5"}, {"8/4", {2, 1}, "2"}, {"6/4", {3, 2}, "3/2"}};
  // Fractions are stored in lowest terms, 8/4 as 2/1 and 6/4 as 3/2, and a denominator of 1 is
  // left out of the text.
  for (const Case& c : cases) {
    ASSERT_EQ(SetAscii(kTagArea, c.typed), 0);
    EXPECT_EQ(Rational(kTagArea), c.stored) << c.typed;
    EXPECT_EQ(Ascii(kTagArea), c.shown) << c.typed;
  }
}

TEST_F(TagText, InchValuesInEveryUnit) {
  ASSERT_EQ(SetRational(kTagInch, 17, 2), 0);
  // A change of unit alters the text and not the stored 17/2 inches: 8.5 * 2.54 = 21.59 cm, and
  // 8.5 * 72 = 612 points.
  struct Shown {
    int32_t unit;
    const char* text;
  } shown[] = {{1, "8 1/2\""}, {2, "21.59cm"}, {3, "612pt"}};
  for (const Shown& s : shown) {
    ASSERT_EQ(SetLong(kTagUnits, s.unit), 0);
    EXPECT_EQ(Ascii(kTagInch), s.text);
  }
  ASSERT_EQ(SetLong(kTagUnits, 0), 0);
  Ascii(kTagInch);
  EXPECT_EQ(last, Shifted(QOX_ERR_PARAM));  // pixels are typed, not shown

  ASSERT_EQ(SetLong(kTagUnits, 1), 0);
  // With inches as the unit a bare number counts as inches, and a known suffix overrides that:
  // 36pt is 36/72 = 1/2. 300pi comes out as 1 inch here, before the test sets a resolution.
  // 999999999 is cut to 200000000, and the unknown suffix x is ignored.
  struct Typed {
    const char* text;
    std::pair<int32_t, int32_t> inches;
  } typed[] = {{"8.5", {17, 2}},  {"8 1/2 in", {17, 2}}, {"2.54cm", {1, 1}},
               {"36pt", {1, 2}},  {"300pi", {1, 1}},     {"999999999", {200000000, 1}},
               {"2 x", {2, 1}}};
  for (const Typed& t : typed) {
    ASSERT_EQ(SetAscii(kTagInch, t.text), 0) << t.text;
    EXPECT_EQ(Rational(kTagInch), t.inches) << t.text;
  }
  EXPECT_EQ(SetAscii(kTagInch, "2 1"), Shifted(QOX_ERR_PARAM));
  // A refused text leaves the old value in place, here 2/1 from the last row of typed, so this
  // line depends on the order of that table.
  EXPECT_EQ(Rational(kTagInch), std::make_pair(2, 1));
  ASSERT_EQ(SetRational(kTagXResolution, 600, 1), 0);
  ASSERT_EQ(SetLong(kTagUnits, 0), 0);
  // Unit 0 makes a bare number pixels, converted with the resolution set above: 300 / 600 = 1/2
  // inch.
  ASSERT_EQ(SetAscii(kTagInch, "300"), 0);
  EXPECT_EQ(Rational(kTagInch), std::make_pair(1, 2));
}


TEST_F(TagText, DefaultsAndListLabelsAreShownLocalisedAndStoredInEnglish) {
  TableLocalisation de({{"Automatic", "Automatisch"}, {"Fine", "Fein"}});
  {
    qoxhost::InjectC<plat::LocalisationService> inject(e2e::TagModule().Hooks()->pfnSetLocalisationService, &de);
    EXPECT_EQ(Ascii(kTagComment), "Automatisch");
    int32_t length = 0;
    ASSERT_EQ(drv.Send(QOX_DRV_GET_LENGTH, kTagComment, reinterpret_cast<QoxParam>(&length)), 0);
    // The length is that of the localised text and its terminator: 11 letters + 1.
    EXPECT_EQ(length, 12);
    ASSERT_EQ(SetAscii(kTagComment, "Manual"), 0);
    EXPECT_EQ(Ascii(kTagComment), "Manual");
    ASSERT_EQ(SetAscii(kTagComment, "Automatisch"), 0);
    EXPECT_EQ(ChoiceAscii(kTagHalftone, 1), "Fein");
    ASSERT_EQ(SetAscii(kTagHalftone, "Fein"), 0);
    EXPECT_EQ(Ascii(kTagHalftone), "Fein");
  }
  // With the injection ended, the same stored values read in English, so typing Automatisch and
  // Fein did not store the German words.
  EXPECT_EQ(Ascii(kTagComment), "Automatic");
  EXPECT_EQ(Ascii(kTagHalftone), "Fine");
}

}  // namespace
