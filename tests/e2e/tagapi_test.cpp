// The tag messages through the exported entry point of the tag test module: enumeration, passing
// on of the set messages, missing tags, the back-window mirror, bounded text copies, choices,
// the affects table, defaults, saved values and the appliers of reported values.
#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "tests/e2e/tagcall.h"

namespace {

using namespace tagdrv;
using e2e::Shifted;
using e2e::TagParam;
using qoxhost::ChainModuleC;

// Adds a recording next module to the fixture. The chain is opt-in: until a test calls Chain(),
// the driver has nobody to pass a message on to, and some tests need exactly that state first.
class TagApi : public e2e::TagTest {
 protected:
  // After this call, whatever the driver passes on is recorded in next, and an answer set with
  // next.Answer() comes back as the result of the driver's own message.
  void Chain() {
    link = next.Link();
    ASSERT_EQ(drv.SetNext(&link), 0);
  }
  ChainModuleC next;
  ModuleLink link{};
};

// Tag 0 is the enumeration: reading its element n answers the id of table entry n, for n from 0 to
// count - 1.
TEST_F(TagApi, EnumerationListsEveryIdOnceInTableOrderThenAnswersMinus4501) {
  int32_t count = 0;
  ASSERT_EQ(drv.Send(QOX_DRV_GET_LENGTH, 0, reinterpret_cast<QoxParam>(&count)), 0);
  EXPECT_EQ(count, kTagsWithId);
  std::vector<int32_t> ids;
  for (int32_t n = 0; n < count; ++n) {
    ids.push_back(Long(0, static_cast<uint16_t>(n)));
    EXPECT_EQ(last, 0);
  }
  EXPECT_EQ(ids.front(), kTagSubWindow);
  EXPECT_EQ(ids[1], kTagWindow);
  EXPECT_EQ(ids.back(), kTagAboveLocal);
  // A set drops duplicates, so equal sizes prove that no id is listed twice. The count of zeros
  // below matters because id 0 is the enumeration itself and must not appear as an entry.
  EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()).size(), ids.size());
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 0), 0);
  // The first index past the table: with count entries the last valid index is count - 1.
  Long(0, static_cast<uint16_t>(count));
  EXPECT_EQ(last, Shifted(QOX_ERR_PARAM));
}

TEST_F(TagApi, ALengthAbove65536IsRefusedAndChangesNothing) {
  Chain();
  auto length = [&] {
    // Starts at -1 so that a call which answers 0 without writing a length is noticed.
    int32_t n = -1;
    EXPECT_EQ(drv.Send(QOX_DRV_GET_LENGTH, kTagAboveLocal, reinterpret_cast<QoxParam>(&n)), 0);
    return n;
  };
  ASSERT_EQ(drv.Send(QOX_DRV_SET_LENGTH, TagParam(kTagAboveLocal), 65536), 0);
  EXPECT_EQ(length(), 65536);
  // Drops the accepted length of 65536, which was passed on; the check at the end must see the
  // refused ones only.
  next.Clear();
  // 65537 is the first value past the limit, so an off-by-one in the comparison would show here.
  for (QoxParam refused : {65537, 100000000}) {
    EXPECT_EQ(drv.Send(QOX_DRV_SET_LENGTH, TagParam(kTagAboveLocal), refused), Shifted(QOX_ERR_PARAM)) << refused;
    EXPECT_EQ(length(), 65536);
  }
  EXPECT_TRUE(next.Received().empty()) << "a refused length is not passed on";
}

// The next module answers 77 and 78, values the driver does not produce here, so the result tells
// who answered: a tag inside the range gets the driver's 0, one outside gets the next module's
// number.
TEST_F(TagApi, SetsAreAppliedAndPassedOnOutside0x700To0x76A) {
  Chain();
  next.Answer(QOX_DRV_SET_LONG, 77);
  next.Answer(QOX_DRV_SET_LENGTH, 78);
  struct Case {
    uint16_t tag;
    QoxResult answer;
  } cases[] = {{kTagBelowLocal, 77}, {kTagLocalFirst, 0}, {kTagLocalLast, 0}, {kTagAboveLocal, 77}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    next.Clear();
    EXPECT_EQ(SetLong(c.tag, 5), c.answer);
    EXPECT_EQ(Long(c.tag), 5);  // applied in the driver either way
    EXPECT_EQ(next.Received().size(), c.answer ? 1u : 0u);
    EXPECT_EQ(drv.Send(QOX_DRV_SET_LENGTH, TagParam(c.tag), 2), c.answer ? 78 : 0);
    // The length of 2 took effect in the driver as well: element 1 can now be read and starts as
    // 0.
    EXPECT_EQ(Long(c.tag, 1), 0);
  }
  next.Clear();
  int32_t r[2] = {601, 2};
  EXPECT_EQ(drv.Send(QOX_DRV_SET_RATIONAL, TagParam(kTagXResolution), reinterpret_cast<QoxParam>(r)), 0);
  // A text set on a long tag is converted, so "9" reads back as the number 9. The tag is in the
  // local range, which is why the rational set stays the only recorded message below.
  EXPECT_EQ(SetAscii(kTagLocalFirst, "9"), 0);
  EXPECT_EQ(Long(kTagLocalFirst), 9);
  EXPECT_EQ(next.Messages(), (std::vector<uint16_t>{QOX_DRV_SET_RATIONAL}));
}

TEST_F(TagApi, AMissingTagFailsReadsAndIsPassedOnBySets) {
  Long(0x1234);
  EXPECT_EQ(last, Shifted(QOX_ERR_NOTAG));
  // A set differs from a read: the missing tag is no error in itself, and the result is whatever
  // the next module answers, or 0 without one.
  EXPECT_EQ(SetLong(0x1234, 1), 0);  // no next module
  Chain();
  next.Answer(QOX_DRV_SET_LONG, 77);
  EXPECT_EQ(SetLong(0x1234, 1), 77);
  // 0x750 is missing too but lies within 0x700 to 0x76A, so it is neither passed on nor refused;
  // the log line is the only trace of it.
  EXPECT_EQ(SetLong(0x750, 1), 0);
  ASSERT_EQ(next.Received().size(), 1u);
  EXPECT_EQ(next.Received()[0].lParam1, 0x1234);
  EXPECT_TRUE(e2e::Logged(settings, "TagSetLong(Can't find tag wTagID=0x750)"));
  uint16_t type = 0;
  EXPECT_EQ(drv.Send(QOX_DRV_GET_TYPE, 0x1234, reinterpret_cast<QoxParam>(&type)), Shifted(QOX_ERR_NOTAG));
}

// Windows 1 and -1 are the first front and first back window. A set made with window 1 selected is
// written to both, and the selection must read 1 again afterwards.
TEST_F(TagApi, APerWindowSettingOfTheFirstFrontWindowGoesToTheFirstBackWindowToo) {
  ASSERT_EQ(SetLong(kTagWindow, 1), 0);
  ASSERT_EQ(SetLong(kTagBrightness, 50), 0);
  EXPECT_EQ(Long(kTagWindow), 1);
  EXPECT_EQ(LongAt(kTagBrightness, 1), 50);
  EXPECT_EQ(LongAt(kTagBrightness, -1), 50);
  // Windows 2 and -2 were not addressed and still hold the default, 120.
  EXPECT_EQ(LongAt(kTagBrightness, 2), 120);
  EXPECT_EQ(LongAt(kTagBrightness, -2), 120);
  // Only window 1 is mirrored: 60 set for window 2 leaves -2 at 120, and -1 keeps the 50 it got
  // from window 1.
  ASSERT_EQ(SetLong(kTagWindow, 2), 0);
  ASSERT_EQ(SetLong(kTagBrightness, 60), 0);
  EXPECT_EQ(LongAt(kTagBrightness, 2), 60);
  EXPECT_EQ(LongAt(kTagBrightness, -2), 120);
  EXPECT_EQ(LongAt(kTagBrightness, -1), 50);
  // A sub-window's value: Window -1 selects its scan area; SubWindow comes back as it was.
  ASSERT_EQ(SetLong(kTagWindow, 1), 0);
  ASSERT_EQ(SetLong(kTagSubWindow, 2), 0);
  ASSERT_EQ(SetRational(kTagArea, 3, 1), 0);
  EXPECT_EQ(Long(kTagWindow), 1);
  EXPECT_EQ(Long(kTagSubWindow), 2);
  EXPECT_EQ(Rational(kTagArea), std::make_pair(3, 1));
  ASSERT_EQ(SetLong(kTagWindow, -1), 0);
  EXPECT_EQ(Rational(kTagArea), std::make_pair(3, 1));  // window -1, sub-window 0
  // A text set, and a failing set, put the selection back too.
  ASSERT_EQ(SetLong(kTagWindow, 1), 0);
  // The text path converts "70" to a long and has to mirror it just as the long path does.
  EXPECT_EQ(SetAscii(kTagBrightness, "70"), 0);
  EXPECT_EQ(LongAt(kTagBrightness, -1), 70);
  EXPECT_EQ(Long(kTagWindow), 1);
}

// The caller's buffer size travels in the high word of lParam1 and includes the terminator: size 5
// yields "abcd" and a zero byte.
TEST_F(TagApi, TextCopiesAreBoundedByTheCallersBuffer) {
  ASSERT_EQ(SetAscii(kTagComment, "abcdefgh"), 0);
  struct Case {
    uint16_t length;
    const char* text;
  } cases[] = {{1, ""}, {5, "abcd"}, {8, "abcdefg"}, {9, "abcdefgh"}, {200, "abcdefgh"}};
  for (const Case& c : cases) {
    char buffer[16];
    std::memset(buffer, 'Z', sizeof buffer);
    ASSERT_EQ(drv.Send(QOX_DRV_GET_ASCII, TagParam(kTagComment, c.length), reinterpret_cast<QoxParam>(buffer)), 0);
    EXPECT_STREQ(buffer, c.text) << c.length;
    // The byte after the terminator must be untouched: the copy neither overruns nor pads. That is
    // also why the case with 200 can use a 16-byte buffer, since the text needs only 9 bytes.
    EXPECT_EQ(buffer[std::strlen(c.text) + 1], 'Z') << c.length;
  }
  char untouched[4] = {'Z', 'Z', 'Z', 0};
  // With size 0 there is no room even for a terminator, so nothing may be written, yet the call
  // succeeds.
  EXPECT_EQ(drv.Send(QOX_DRV_GET_ASCII, TagParam(kTagComment, 0), reinterpret_cast<QoxParam>(untouched)), 0);
  EXPECT_STREQ(untouched, "ZZZ");
  char def[6];
  EXPECT_EQ(drv.Send(QOX_DRV_GET_ASCII_DEFAULT, TagParam(kTagComment, sizeof def), reinterpret_cast<QoxParam>(def)),
            0);
  EXPECT_STREQ(def, "Autom");
  // A choice text: the length message sizes the buffer, the copy never goes beyond it.
  EXPECT_EQ(Word(QOX_DRV_CHOICE_ASCII_LEN, kTagHalftone, 2), 7);
  char choice[16];
  std::memset(choice, 'Z', sizeof choice);
  ASSERT_EQ(drv.Send(QOX_DRV_CHOICE_ASCII, TagParam(kTagHalftone, 2), reinterpret_cast<QoxParam>(choice)), 0);
  EXPECT_STREQ(choice, "Coarse");
  EXPECT_EQ(choice[7], 'Z');
  int32_t length = 0;
  ASSERT_EQ(drv.Send(QOX_DRV_GET_LENGTH, kTagComment, reinterpret_cast<QoxParam>(&length)), 0);
  EXPECT_EQ(length, 9);
}

TEST_F(TagApi, ChoicesAnswerCountsFlagsAndTheSpecialEntryNumbersOfARange) {
  // The range runs from 0 to 250 in steps of 10, which gives 250 / 10 + 1 = 26 choices.
  EXPECT_EQ(Word(QOX_DRV_CHOICE_COUNT, kTagBrightness), 26);
  uint32_t flags = 0;
  ASSERT_EQ(drv.Send(QOX_DRV_CHOICE_FLAGS, kTagBrightness, reinterpret_cast<QoxParam>(&flags)), 0);
  EXPECT_EQ(flags, 0x20000u);
  auto choice = [&](uint16_t entry) {
    int32_t v = -1;
    last = drv.Send(QOX_DRV_CHOICE_LONG, TagParam(kTagBrightness, entry), reinterpret_cast<QoxParam>(&v));
    return v;
  };
  // Entry 0xFFFF asks for the minimum, 0xFFFE for the maximum and 0xFFFD for the step. Ordinary
  // entries are computed: entry 3 is 0 + 3 * 10 = 30.
  EXPECT_EQ(choice(0xFFFF), 0);
  EXPECT_EQ(choice(0xFFFE), 250);
  EXPECT_EQ(choice(0xFFFD), 10);
  EXPECT_EQ(choice(3), 30);
  int32_t step[2] = {0, 0};
  ASSERT_EQ(drv.Send(QOX_DRV_CHOICE_RATIONAL, TagParam(kTagBrightness, 0xFFFD), reinterpret_cast<QoxParam>(step)), 0);
  EXPECT_EQ(step[0], 10);
  EXPECT_EQ(step[1], 1);
  int32_t v = 0;
  EXPECT_EQ(drv.Send(QOX_DRV_CHOICE_LONG, TagParam(kTagDither, 0xFFFD), reinterpret_cast<QoxParam>(&v)),
            Shifted(QOX_ERR_PARAM));  // a list has no step
  ASSERT_EQ(drv.Send(QOX_DRV_CHOICE_FLAGS, kTagDither, reinterpret_cast<QoxParam>(&flags)), 0);
  EXPECT_EQ(flags, 0x40000u);
  EXPECT_EQ(ChoiceAscii(kTagDither, 1), "Pattern 2");
}

TEST_F(TagApi, AffectsComeFromTheFixedTable) {
  struct Case {
    uint16_t tag, index, count, affected;
  } cases[] = {{277, 0, 3, 258}, {277, 2, 3, 262}, {258, 1, 2, 262}, {258, 5, 2, 259},
               {259, 0, 1, 262}, {kTagBrightness, 0, 0, 0}};
  // A tag without affects answers 0 to both messages. The entry message does not depend on the
  // count: tag 258 has 2 entries, and index 5 is still answered, with 259.
  for (const Case& c : cases) {
    EXPECT_EQ(Word(QOX_DRV_GET_AFFECT_COUNT, c.tag), c.count) << c.tag;
    EXPECT_EQ(Word(QOX_DRV_GET_AFFECT, c.tag, c.index), c.affected) << c.tag << "/" << c.index;
  }
}

TEST_F(TagApi, DefaultsTypesAndLengths) {
  int32_t v = 0;
  ASSERT_EQ(drv.Send(QOX_DRV_GET_LONG_DEFAULT, kTagBrightness, reinterpret_cast<QoxParam>(&v)), 0);
  EXPECT_EQ(v, 120);
  int32_t r[2] = {0, 0};
  ASSERT_EQ(drv.Send(QOX_DRV_GET_RATIONAL_DEFAULT, kTagArea, reinterpret_cast<QoxParam>(r)), 0);
  EXPECT_EQ(r[0], 17);
  EXPECT_EQ(r[1], 2);
  ASSERT_EQ(drv.Send(QOX_DRV_GET_LENGTH_DEFAULT, kTagGamma, reinterpret_cast<QoxParam>(&v)), 0);
  EXPECT_EQ(v, 4);
  ASSERT_EQ(drv.Send(QOX_DRV_GET_LENGTH_DEFAULT, kTagHalftone, reinterpret_cast<QoxParam>(&v)), 0);
  // The length of a text counts its terminator: "None" takes 5.
  EXPECT_EQ(v, 5);
  char text[16];
  EXPECT_EQ(drv.Send(QOX_DRV_GET_ASCII_DEFAULT, TagParam(kTagHalftone, 16), reinterpret_cast<QoxParam>(text)), 0);
  EXPECT_STREQ(text, "None");
  EXPECT_EQ(drv.Send(QOX_DRV_GET_ASCII_DEFAULT, TagParam(kTagBrightness, 16), reinterpret_cast<QoxParam>(text)),
            Shifted(QOX_ERR_PARAM));  // a long tag has no text default
  // The types are numbered as TIFF field types: 2 is ASCII, 4 is LONG, 5 is RATIONAL.
  EXPECT_EQ(Word(QOX_DRV_GET_TYPE, kTagComment), 2);
  EXPECT_EQ(Word(QOX_DRV_GET_TYPE, kTagGamma), 4);
  EXPECT_EQ(Word(QOX_DRV_GET_TYPE, kTagArea), 5);

  ASSERT_EQ(drv.Send(QOX_DRV_GET_LENGTH, kTagGamma, reinterpret_cast<QoxParam>(&v)), 0);
  EXPECT_EQ(v, 4);
  // Changes element 3 only, so the reset below is seen to reach beyond element 0.
  ASSERT_EQ(SetLong(kTagGamma, 9, 3), 0);
  ASSERT_EQ(SetLong(kTagDither, 3), 0);
  // With a tag id only that tag is reset, so Dither keeps its 3; with 0, further down, all tags
  // are.
  ASSERT_EQ(drv.Send(QOX_DRV_SET_DEFAULT, kTagGamma), 0);
  EXPECT_EQ(Long(kTagGamma, 3), 0);
  EXPECT_EQ(Long(kTagDither), 3);
  ASSERT_EQ(drv.Send(QOX_DRV_SET_DEFAULT, 0), 0);
  EXPECT_EQ(Long(kTagDither), 1);
}

// Dither's stack holds 1 from the save of all tags, then 2 from its own save. The flush drops the
// 2 without applying it, so the restore of all brings back 1. Had the flush left the 2 in place,
// the restore would give 2.
TEST_F(TagApi, SavedValuesComeBackAndAnEmptyStackAnswersMinus4501) {
  ASSERT_EQ(drv.Send(QOX_DRV_SAVE_VALUE, 0), 0);
  ASSERT_EQ(SetLong(kTagDither, 2), 0);
  ASSERT_EQ(SetAscii(kTagHalftone, "Fine"), 0);
  ASSERT_EQ(drv.Send(QOX_DRV_SAVE_VALUE, kTagDither), 0);
  ASSERT_EQ(SetLong(kTagDither, 3), 0);
  ASSERT_EQ(drv.Send(QOX_DRV_FLUSH_VALUE, kTagDither), 0);
  ASSERT_EQ(drv.Send(QOX_DRV_RESTORE_VALUE, 0), 0);
  EXPECT_EQ(Long(kTagDither), 1);
  EXPECT_EQ(Ascii(kTagHalftone), "None");
  // The restore took the last saved entry, so both the stack of a single tag and that of all tags
  // are empty now.
  EXPECT_EQ(drv.Send(QOX_DRV_RESTORE_VALUE, kTagDither), Shifted(QOX_ERR_PARAM));
  EXPECT_EQ(drv.Send(QOX_DRV_FLUSH_VALUE, 0), Shifted(QOX_ERR_PARAM));
  EXPECT_TRUE(e2e::Logged(settings, "TagSaveValue (ALL)"));
  EXPECT_TRUE(e2e::Logged(settings, "TagSaveValue (   Dither)"));
}

// A next module that keeps a copy of every array message 881 hands it.
struct ArrayReceiverC {
  std::vector<qoxhost::ReceivedC> messages;
  std::vector<uint16_t> array;

  // A static function, as the link holds a plain function pointer; the object comes back as
  // hHandle because Link() stores this in the link.
  static QoxResult QOXAPI Entry(void* hHandle, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2) {
    auto* self = static_cast<ArrayReceiverC*>(hHandle);
    self->messages.push_back({hHandle, wMsg, lParam1, lParam2});
    if (wMsg == QOX_DRV_SET_ARRAY) {
      auto* data = reinterpret_cast<const uint16_t*>(lParam2);
      // The high word of lParam1 is the number of 16-bit elements. The cast to unsigned comes
      // before the shift so that no sign bits enter the count. The elements are copied within the
      // call, so the tests need not rely on the driver's pointer later.
      self->array.assign(data, data + (static_cast<uint32_t>(lParam1) >> 16));
    }
    return 0;
  }
  // The link points at this object, which therefore has to outlive its use in the chain and stay
  // at its address.
  ModuleLink Link() { return ModuleLink{Entry, 0, this, 0}; }
};

class ColorMap : public e2e::TagTest {
 protected:
  // A reported ColorMap, with BitsPerSample and ScanBitsPerPixel as given.
  void Report(int32_t lBits, int32_t lScanBits) {
    ASSERT_EQ(SetLong(kTagBitsPerSample, lBits), 0);
    ASSERT_EQ(SetLong(kTagScanBits, lScanBits), 0);
    ModuleLink link = receiver.Link();
    ASSERT_EQ(drv.SetNext(&link), 0);
    // On a second Report() the receiver is already chained and has recorded the two sets above;
    // the reset removes them. Assigning in place keeps the address the link refers to.
    receiver = ArrayReceiverC();
    // The driver builds the palette from the two tags set above; 1234 is only the reported value
    // and appears nowhere in the result. The 1 asks for forwarding.
    ASSERT_EQ(drv.Send(kMsgApplyLong, TagParam(320, 1), 1234), 0);
  }
  // Entry i of a plane as (red, green, blue).
  std::vector<uint16_t> Colour(size_t i) const {
    // The array holds all reds, then all greens, then all blues. With 48 elements a plane has 16,
    // so entry 3 is found at 3, 19 and 35.
    size_t plane = receiver.array.size() / 3;
    return {receiver.array[i], receiver.array[plane + i], receiver.array[2 * plane + i]};
  }
  ArrayReceiverC receiver;
};

TEST_F(ColorMap, ABitonalPaletteHasTheEightCornersOfTheColourCube) {
  Report(1, 0);
  ASSERT_EQ(receiver.messages.size(), 2u);
  EXPECT_EQ(receiver.messages[0].wMsg, QOX_DRV_SET_LENGTH);
  EXPECT_EQ(receiver.messages[0].lParam1, 320);
  // 16 entries in three planes. The length has to arrive before the array, so the order of the two
  // messages is checked.
  EXPECT_EQ(receiver.messages[0].lParam2, 48);
  EXPECT_EQ(receiver.messages[1].wMsg, QOX_DRV_SET_ARRAY);
  EXPECT_EQ(receiver.messages[1].lParam1, TagParam(320, 48));
  ASSERT_EQ(receiver.array.size(), 48u);
  // Bit 2 of the index is red, bit 1 green and bit 0 blue: entry 5 is full red and blue without
  // green.
  for (size_t i = 0; i < 8; ++i) {
    uint16_t r = (i & 4) ? 0xFFFF : 0, g = (i & 2) ? 0xFFFF : 0, b = (i & 1) ? 0xFFFF : 0;
    EXPECT_EQ(Colour(i), (std::vector<uint16_t>{r, g, b})) << i;
  }
  for (size_t i = 8; i < 16; ++i) EXPECT_EQ(Colour(i), (std::vector<uint16_t>{0, 0, 0})) << i;
  EXPECT_EQ(Long(kTagBitsPerSample), 1);  // the value itself is not applied
}

TEST_F(ColorMap, EightBitPalettesHold64Or216Colours) {
  Report(8, 6);
  ASSERT_EQ(receiver.array.size(), 768u);
  EXPECT_EQ(Colour(0), (std::vector<uint16_t>{0, 0, 0}));
  // Four levels per colour, 0x5555 apart, with red counting by 16 and green by 4: levels 1, 2, 3
  // are entry 27. The 64 colours end at entry 63 and the rest of the 256 stays black.
  EXPECT_EQ(Colour(1 * 16 + 2 * 4 + 3), (std::vector<uint16_t>{0x5555, 0xAAAA, 0xFFFF}));
  EXPECT_EQ(Colour(63), (std::vector<uint16_t>{0xFFFF, 0xFFFF, 0xFFFF}));
  EXPECT_EQ(Colour(64), (std::vector<uint16_t>{0, 0, 0}));
  for (int32_t scanBits : {12, 24}) {
    Report(8, scanBits);
    ASSERT_EQ(receiver.array.size(), 768u);
    // Six levels per colour, 0x3333 apart, with red counting by 36 and green by 6: levels 1, 2, 3
    // are entry 51, and the last colour is 6 * 6 * 6 - 1 = 215.
    EXPECT_EQ(Colour(1 * 36 + 2 * 6 + 3), (std::vector<uint16_t>{0x3333, 0x6666, 0x9999})) << scanBits;
    EXPECT_EQ(Colour(215), (std::vector<uint16_t>{0xFFFF, 0xFFFF, 0xFFFF}));
    EXPECT_EQ(Colour(216), (std::vector<uint16_t>{0, 0, 0}));
  }
}

TEST_F(ColorMap, WithoutANextModuleNothingIsSentAndNoBlockStays) {
  size_t before = e2e::TagModule().Hooks()->pfnLiveMemBlocks();
  ASSERT_EQ(drv.Send(kMsgApplyLong, TagParam(320, 1), 0), 0);
  EXPECT_EQ(e2e::TagModule().Hooks()->pfnLiveMemBlocks(), before);
  // The armed failure must hit the palette's allocation, so nothing between here and the report
  // may allocate through the module's hooks.
  e2e::TagModule().Hooks()->pfnFailNextAllocs(1);
  ModuleLink link = receiver.Link();
  ASSERT_EQ(drv.SetNext(&link), 0);
  receiver = ArrayReceiverC();
  // The error comes back unshifted, unlike the parameter errors above, and not even the length
  // message has gone out.
  EXPECT_EQ(drv.Send(kMsgApplyLong, TagParam(320, 1), 0), QOX_ERR_MEMORY);
  EXPECT_TRUE(receiver.messages.empty());
}

TEST_F(TagApi, ReportedValuesAreForwardedAndStoredWhenSticky) {
  Chain();
  ASSERT_EQ(drv.Send(kMsgApplyLong, TagParam(kTagBrightness, 1), 80), 0);
  EXPECT_EQ(Long(kTagBrightness), 80);
  // This tag is forwarded but not stored, so it still reads 0.
  ASSERT_EQ(drv.Send(kMsgApplyLong, TagParam(kTagNotSticky, 1), 5), 0);
  EXPECT_EQ(Long(kTagNotSticky), 0);
  ASSERT_EQ(drv.Send(kMsgApplyLong, TagParam(0x4444, 1), 6), 0);  // forwarded only
  ASSERT_EQ(drv.Send(kMsgApplyLong, TagParam(kTagCounter, 0), 41), 0);
  EXPECT_EQ(drv.Send(kMsgReported, 1), 41);
  EXPECT_EQ(Long(kTagCounter), 41);
  auto received = next.Received();
  // Brightness, the tag that is not sticky and 0x4444, in this order; the log line below shows the
  // last one in decimal, 17476.
  ASSERT_EQ(received.size(), 3u);  // the counter was applied without forwarding
  EXPECT_EQ(received[0].wMsg, QOX_DRV_SET_LONG);
  EXPECT_EQ(received[0].lParam1, kTagBrightness);
  EXPECT_EQ(received[0].lParam2, 80);
  EXPECT_EQ(received[2].lParam1, 0x4444);
  EXPECT_TRUE(e2e::Logged(settings, "In SDK_MSG_TAG_LONG (wTag=17476, lValue=6).  tag forwards only"));

  int32_t r[2] = {6, 4};
  ASSERT_EQ(drv.Send(kMsgApplyRat, TagParam(kTagArea, 1), reinterpret_cast<QoxParam>(r)), 0);
  // The reported 6/4 reads back reduced to 3/2.
  EXPECT_EQ(Rational(kTagArea), std::make_pair(3, 2));
  ASSERT_EQ(drv.Send(kMsgApplyAscii, TagParam(kTagHalftone, 1), reinterpret_cast<QoxParam>("Fine")), 0);
  EXPECT_EQ(Ascii(kTagHalftone), "Fine");
  EXPECT_EQ(next.Messages().back(), QOX_DRV_SET_ASCII);

  // A failing forward is answered after the value has been applied.
  next.Answer(QOX_DRV_SET_LONG, -9);
  EXPECT_EQ(drv.Send(kMsgApplyLong, TagParam(kTagBrightness, 1), 90), -9);
  EXPECT_EQ(Long(kTagBrightness), 90);
}

}  // namespace
