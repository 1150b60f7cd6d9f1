// Element references in the settings-file form, through a writer and a reader of the test's own.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tags/sdkelem.h"
#include "tests/tags/tagtest.h"

namespace {

// Entries in memory: what the writer wrote, in order, and what the reader answers.
struct MemoryIni {
  std::vector<std::pair<std::string, std::string>> written;
  std::map<std::string, std::string> entries;
  std::vector<int32_t> readSizes;  // the buffer size of every read of a value entry
  int failWriteAt = -1;            // the writer answers -7 at this entry
  int32_t readAnswer = 0;          // when not 0: what the reader answers, buffer untouched
  bool storesNothingWhenMissing = false;  // a missing entry: 0 characters stored, buffer untouched
  std::string section;

  static int32_t QOXAPI Write(const char* s, const char* key, const char* value, void* ctx) {
    auto* ini = static_cast<MemoryIni*>(ctx);
    ini->section = s ? s : "null";
    if (static_cast<int>(ini->written.size()) == ini->failWriteAt) return -7;
    ini->written.emplace_back(key, value);
    ini->entries[key] = value;
    return 0;
  }
  static int32_t QOXAPI Read(const char* s, const char* key, const char* def, char* buf, int32_t size, void* ctx) {
    auto* ini = static_cast<MemoryIni*>(ctx);
    ini->section = s ? s : "null";
    if (std::strstr(key, ".Length") == nullptr) ini->readSizes.push_back(size);
    if (ini->readAnswer != 0) return ini->readAnswer == -1 ? size - 1 : ini->readAnswer;
    auto it = ini->entries.find(key);
    if (it == ini->entries.end() && ini->storesNothingWhenMissing) return 0;
    std::string text = it == ini->entries.end() ? def : it->second;
    size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buf, text.data(), n);
    buf[n] = '\0';
    return static_cast<int32_t>(n);
  }
};

class FileForm : public ::testing::Test {
 protected:
  FileForm() {
    driver.window.onWrite = nullptr;
    driver.InitAll();
    driver.window.SetLong(0, 1);
    driver.subWindow.SetLong(0, 2);
  }
  void Save(SDKTagBaseC& tag) { SDKTagElementC(&tag, -1).SaveToFile(MemoryIni::Write, "Sect", &ini); }
  void Restore(SDKTagBaseC& tag) { SDKTagElementC(&tag, -1).RestoreFromFile(MemoryIni::Read, "Sect", &ini); }
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const auto& [k, v] : ini.written) keys.push_back(k);
    return keys;
  }

  TestDriver driver;
  TestLongTag area{driver, "Area", 0x1000, {"Window", "SubWindow"}};
  TestLongTag perWindow{driver, "PerWindow", 0x1001, {"Window"}};
  TestLongTag list{driver, "List", 0x1002};
  TestRatTag ratio{driver, "Ratio", 0x1003};
  TestAsciiTag text{driver, "Text", 0x1004};
  MemoryIni ini;
};

TEST_F(FileForm, OneEntryPerCombinationKeyedByNameAndDimensionValuesWindowFirst) {
  area.ElementAt(-1, 2).SetLong(12);
  Save(area);
  std::vector<std::string> expected;
  for (int w : {-1, 0, 1})
    for (int s : {0, 1, 2}) expected.push_back(std::string("Area(").append(std::to_string(w)).append(")(").append(std::to_string(s)).append(")"));
  EXPECT_EQ(Keys(), expected);
  EXPECT_EQ(ini.entries["Area(-1)(2)"], "12");
  EXPECT_EQ(ini.section, "Sect");
  ini.written.clear();
  Save(perWindow);
  EXPECT_EQ(Keys(), (std::vector<std::string>{"PerWindow(-1)", "PerWindow(0)", "PerWindow(1)"}));
  ini.written.clear();
  Save(list);
  EXPECT_EQ(Keys(), (std::vector<std::string>{"List"}));
  EXPECT_EQ(driver.window.Raw(), 1);
  EXPECT_EQ(driver.subWindow.Raw(), 2);
}

TEST_F(FileForm, ListsWriteTheirLengthFirstAndReadItBackFirst) {
  list.SetLength(3);
  for (int i = 0; i < 3; ++i) list.SetLong(i, i - 1);
  Save(list);
  EXPECT_EQ(ini.written,
            (std::vector<std::pair<std::string, std::string>>{{"List.Length", "3"}, {"List", "-1 0 1"}}));
  ini.entries = {{"List.Length", "4"}, {"List", "9 -8 +7 6 5"}};
  Restore(list);
  ASSERT_EQ(list.GetLength(), 4);
  EXPECT_EQ(list.Raw(0), 9);
  EXPECT_EQ(list.Raw(1), -8);
  EXPECT_EQ(list.Raw(2), 7);
  EXPECT_EQ(list.Raw(3), 6);
  // Fewer numbers than elements: the rest keep their values.
  ini.entries = {{"List", "1 2"}};
  Restore(list);
  EXPECT_EQ(list.Raw(1), 2);
  EXPECT_EQ(list.Raw(2), 7);
}

TEST_F(FileForm, RationalAndTextSyntax) {
  ratio.SetRational(0, SDKRatC(5, 1));
  Save(ratio);
  ratio.SetRational(0, SDKRatC(-3, 4));
  Save(ratio);
  ratio.SetLength(2);
  ratio.SetRational(0, SDKRatC(3, 2));
  ratio.SetRational(1, SDKRatC(7));
  Save(ratio);
  EXPECT_EQ(ini.written, (std::vector<std::pair<std::string, std::string>>{
                             {"Ratio", "5"}, {"Ratio", "-3/4"}, {"Ratio.Length", "2"}, {"Ratio", "3/2 7"}}));
  ini.entries = {{"Ratio.Length", "2"}, {"Ratio", "-3/4 6/4"}};
  Restore(ratio);
  EXPECT_TRUE(ratio.Raw(0) == SDKRatC(-3, 4));
  EXPECT_EQ(ratio.Raw(1).num, 3);
  EXPECT_EQ(ratio.Raw(1).den, 2);

  std::string longText(100, 'x');
  text.SetAscii(longText.c_str());
  Save(text);
  EXPECT_EQ(ini.written.back(), std::make_pair(std::string("Text"), longText));  // no length entry
  ini.entries = {{"Text", "a b  c"}};
  Restore(text);
  EXPECT_EQ(text.Raw(), "a b  c");
}

TEST_F(FileForm, ValuesGoStraightFromAndToTheStore) {
  list.choice = [] { return LongRange(0, 10, 1); };
  list.SDKTagLongC::SetLong(0, 50);  // reads conform it to 10; the store keeps 50
  list.enabled = false;              // reads give the disabled value; writes are ignored
  Save(list);
  EXPECT_EQ(ini.entries["List"], "50");
  ini.entries["List"] = "70";
  Restore(list);
  EXPECT_EQ(list.Raw(), 70);
}

TEST_F(FileForm, MissingEntriesLeaveValueAndLengthAsTheyWere) {
  list.SetLength(2);
  list.SetLong(1, 4);
  text.SetAscii("kept");
  Restore(list);
  Restore(text);
  Restore(area);
  EXPECT_EQ(list.GetLength(), 2);
  EXPECT_EQ(list.Raw(1), 4);
  EXPECT_EQ(text.Raw(), "kept");
}

TEST_F(FileForm, OnlyTheCharactersTheReaderSaysItStoredAreTaken) {
  // The length entry is read into the buffer the value entry is read into next.
  ini.storesNothingWhenMissing = true;
  ini.entries = {{"List.Length", "3"}};
  list.SetLong(0, 8);
  Restore(list);
  EXPECT_EQ(list.GetLength(), 3);
  EXPECT_EQ(list.Raw(0), 8);
}

TEST_F(FileForm, ALongValueIsReadWholeAndTheBufferStopsGrowingAt64KiB) {
  std::string longText(1000, 'y');
  ini.entries["Text"] = longText;
  Restore(text);
  EXPECT_EQ(text.Raw(), longText);
  EXPECT_EQ(ini.readSizes, (std::vector<int32_t>{64, 128, 256, 512, 1024}));

  ini.readSizes.clear();
  ini.readAnswer = -1;  // always fills the buffer
  EXPECT_EQ(ErrorOf([&] { Restore(text); }), QOX_ERR_MEMORY);
  EXPECT_EQ(ini.readSizes.back(), 65536);
  EXPECT_EQ(text.Raw(), longText);
}

// The longest list, every value as long as a value's text can be, reads back as it was saved.
TEST_F(FileForm, TheLongestListReadsBackWhole) {
  list.SetLength(65536);
  for (int i = 0; i < 65536; ++i) list.SDKTagLongC::SetLong(i, i % 2 ? INT32_MIN : INT32_MAX);
  Save(list);
  list.SetLength(1);
  Restore(list);
  ASSERT_EQ(list.GetLength(), 65536);
  EXPECT_EQ(list.Raw(65534), INT32_MAX);
  EXPECT_EQ(list.Raw(65535), INT32_MIN);
}

// A length entry that is no count, one outside the limits, or one that would empty a tag whose
// default holds a value, is taken as missing (and logged): the tag keeps its length and still
// takes the value entry.
TEST_F(FileForm, ALengthThatIsNoCountTheTagCanHoldIsTakenAsMissing) {
  struct Case {
    const char* length;
    int expected;  // the list's length afterwards; it starts at 2
    bool logged;
  } cases[] = {{"junk", 2, true}, {"0", 2, true},  {"-0", 2, true}, {"12abc", 2, true}, {"0x10", 2, true},
               {" 3", 2, true},   {"+", 2, true},  {"65537", 2, true}, {"-1", 2, true}, {"99999999999999999999", 2, true},
               {"3", 3, false},   {"+3", 3, false}, {"00004", 4, false}};
  for (const Case& c : cases) {
    list.SetLength(2);
    list.SetLong(1, 5);
    ini.entries = {{"List.Length", c.length}, {"List", "8"}};
    LogCapture log;
    EXPECT_EQ(ErrorOf([&] { Restore(list); }), 0) << c.length;
    EXPECT_EQ(list.GetLength(), c.expected) << c.length;
    EXPECT_EQ(list.Raw(0), 8) << c.length;
    EXPECT_EQ(list.Raw(1), 5) << c.length;
    EXPECT_EQ(log.Has(std::string("RestoreFromFile: List.Length=") + c.length + " is no length the tag can hold; ignored"),
              c.logged)
        << c.length;
  }
  // A text tag needs its text; a tag whose default holds nothing may be emptied.
  text.SetAscii("kept");
  ini.entries = {{"Text.Length", "0"}};
  Restore(text);
  EXPECT_EQ(text.Raw(), "kept");
  list.choice = [] { return LongRange(0, 10, 1, 0, 0); };
  ini.entries = {{"List.Length", "0"}};
  Restore(list);
  EXPECT_EQ(list.GetLength(), 0);
  ini.entries = {{"List.Length", "65536"}, {"List", "1"}};
  Restore(list);
  EXPECT_EQ(list.GetLength(), 65536) << "the longest length is taken";
}

TEST_F(FileForm, WriterAndReaderFailuresEndTheWalkWithTheirNumber) {
  ini.failWriteAt = 2;
  EXPECT_EQ(ErrorOf([&] { Save(area); }), -7);
  EXPECT_EQ(ini.written.size(), 2u);
  EXPECT_EQ(driver.window.Raw(), 1);
  EXPECT_EQ(driver.subWindow.Raw(), 2);
  ini.readAnswer = -9;
  EXPECT_EQ(ErrorOf([&] { Restore(area); }), -9);
  EXPECT_EQ(driver.window.Raw(), 1);
  EXPECT_EQ(ErrorOf([&] { SDKTagElementC(&list, -1).SaveToFile(nullptr, "Sect", &ini); }), QOX_ERR_PARAM);
  EXPECT_EQ(ErrorOf([&] { SDKTagElementC(&list, -1).RestoreFromFile(nullptr, "Sect", &ini); }), QOX_ERR_PARAM);
}

TEST_F(FileForm, ATagThatHoldsAnAddressTakesNoPart) {
  struct AddressTag : TestLongTag {
    using TestLongTag::TestLongTag;
    bool HoldsAddress() override { return true; }
  } callback(driver, "Callback", 0x1005);
  callback.Initialize();
  callback.SetLong(0, 1234);
  Save(callback);
  EXPECT_TRUE(ini.written.empty());
  ini.entries["Callback"] = "99";
  Restore(callback);
  EXPECT_EQ(callback.Raw(), 1234);
}

}  // namespace
