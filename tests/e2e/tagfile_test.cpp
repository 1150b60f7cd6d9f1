// Saving and restoring tag values through the exported entry point: "setscan.ini" (or a file
// and section the host names) and the host's own writer and reader.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "platform/profile.h"
#include "tests/e2e/tagcall.h"
#include "tests/support/unprivileged.h"

namespace {

using namespace tagdrv;
using e2e::Shifted;
using e2e::TagParam;

constexpr const char* kOtherSections =
    "[Other]\n"
    "Brightness(1)=7\n"
    "[qoxtagdrv]\n"
    "Model=K7739D\n";

class TagFile : public e2e::TagTest {
 protected:
  TagFile() { e2e::WriteSettings(settings, kOtherSections); }
  void SetUp() override {
    TagTest::SetUp();
    ASSERT_EQ(SetAscii(kTagScannerId, "SN1"), 0);
  }
  std::string Entry(const std::string& section, const std::string& key) {
    return plat::ProfileGetString("setscan.ini", section, key, "<none>");
  }
  // Changes a value of every kind.
  void Edit() {
    ASSERT_EQ(SetLong(kTagWindow, -1), 0);
    ASSERT_EQ(SetLong(kTagBrightness, 30), 0);
    ASSERT_EQ(SetLong(kTagSubWindow, 2), 0);
    ASSERT_EQ(SetRational(kTagArea, 5, 4), 0);
    ASSERT_EQ(SetLong(kTagWindow, 1), 0);
    ASSERT_EQ(SetLong(kTagGamma, 3, 2), 0);
    ASSERT_EQ(SetAscii(kTagHalftone, "Fine"), 0);
    ASSERT_EQ(SetAscii(kTagComment, kLongText), 0);
    ASSERT_EQ(SetLong(kTagCallback, 1234), 0);
  }
  void ExpectEdited() {
    EXPECT_EQ(LongAt(kTagBrightness, -1), 30);
    EXPECT_EQ(LongAt(kTagBrightness, 1), 120);
    ASSERT_EQ(SetLong(kTagWindow, -1), 0);
    ASSERT_EQ(SetLong(kTagSubWindow, 2), 0);
    EXPECT_EQ(Rational(kTagArea), std::make_pair(5, 4));
    ASSERT_EQ(SetLong(kTagWindow, 1), 0);
    EXPECT_EQ(Long(kTagGamma, 2), 3);
    EXPECT_EQ(Ascii(kTagHalftone), "Fine");
    EXPECT_EQ(Ascii(kTagComment), kLongText);
  }
  void Reset() {
    ASSERT_EQ(drv.Send(QOX_DRV_SET_DEFAULT, 0), 0);
    ASSERT_EQ(SetLong(kTagGamma, 0), 0);
    ASSERT_EQ(drv.Send(QOX_DRV_SET_LENGTH, TagParam(kTagGamma), 1), 0);
    ASSERT_EQ(SetAscii(kTagScannerId, "SN1"), 0);
    ASSERT_EQ(SetLong(kTagCallback, 0), 0);
  }

  const char* kLongText = "a comment much longer than thirty-one characters";
};

TEST_F(TagFile, SaveEditAndRestoreThroughSetscanIniLeavingOtherSectionsAlone) {
  Edit();
  ASSERT_EQ(drv.Send(QOX_DRV_SAVE_FILE, 0, 0), 0);
  const std::string section = "qoxtagdrv-SN1";  // the device key
  EXPECT_EQ(Entry(section, "Brightness(-1)"), "30");
  EXPECT_EQ(Entry(section, "Brightness(2)"), "120");
  EXPECT_EQ(Entry(section, "Area(-1)(2)"), "5/4");
  EXPECT_EQ(Entry(section, "Area(1)(0)"), "17/2");
  EXPECT_EQ(Entry(section, "Gamma.Length"), "4");
  EXPECT_EQ(Entry(section, "Gamma"), "0 0 3 0");
  EXPECT_EQ(Entry(section, "Halftone"), "Fine");
  EXPECT_EQ(Entry(section, "Comment"), kLongText);
  EXPECT_EQ(Entry(section, "Callback"), "<none>");   // holds an address
  EXPECT_EQ(Entry(section, "ScannerID"), "<none>");  // not saved
  EXPECT_EQ(Entry(section, "ByName"), "<none>");     // reached by name only
  EXPECT_EQ(Entry("Other", "Brightness(1)"), "7");
  EXPECT_EQ(Entry("qoxtagdrv", "Model"), "K7739D");
  EXPECT_EQ(plat::ProfileKeys("setscan.ini", "Other").size(), 1u);
  EXPECT_TRUE(e2e::Logged(settings, "TagSaveFileEx: (null) section=[qoxtagdrv-SN1]"));

  Reset();
  ASSERT_TRUE(plat::ProfileWriteString("setscan.ini", section, "Brightness(2)", "40"));
  ASSERT_EQ(drv.Send(QOX_DRV_RESTORE_FILE, 0, 0), 0);
  ExpectEdited();
  EXPECT_EQ(LongAt(kTagBrightness, 2), 40);  // the edited entry
  EXPECT_EQ(Long(kTagCallback), 0);          // not restored
  EXPECT_EQ(Entry("Other", "Brightness(1)"), "7");
}

TEST_F(TagFile, ANamedSectionAndFile) {
  Edit();
  const std::string file = settings.File("mine.ini");
  ASSERT_EQ(drv.Send(QOX_DRV_SAVE_FILE, reinterpret_cast<QoxParam>("Job 1"), reinterpret_cast<QoxParam>(file.c_str())),
            0);
  EXPECT_EQ(plat::ProfileGetString(file, "Job 1", "Halftone", ""), "Fine");
  EXPECT_TRUE(plat::ProfileKeys("setscan.ini", "qoxtagdrv-SN1").empty());
  Reset();
  ASSERT_EQ(
      drv.Send(QOX_DRV_RESTORE_FILE, reinterpret_cast<QoxParam>("Job 1"), reinterpret_cast<QoxParam>(file.c_str())), 0);
  ExpectEdited();
}

// The host's own store: entries in memory, with the section each call named.
struct HostStoreC {
  std::map<std::string, std::string> entries;
  std::string section;

  static int32_t QOXAPI Write(const char* s, const char* key, const char* value, void* ctx) {
    auto* store = static_cast<HostStoreC*>(ctx);
    store->section = s;
    store->entries[key] = value;
    return 0;
  }
  static int32_t QOXAPI Read(const char* s, const char* key, const char* def, char* buf, int32_t size, void* ctx) {
    auto* store = static_cast<HostStoreC*>(ctx);
    store->section = s;
    auto it = store->entries.find(key);
    std::string text = it == store->entries.end() ? def : it->second;
    size_t n = text.copy(buf, static_cast<size_t>(size - 1));
    buf[n] = '\0';
    return static_cast<int32_t>(n);
  }
};

TEST_F(TagFile, SaveEditAndRestoreThroughTheHostsWriterAndReader) {
  HostStoreC store;
  Edit();
  ASSERT_EQ(drv.Send(QOX_DRV_SAVE_FILE_EX, reinterpret_cast<QoxParam>(&HostStoreC::Write),
                     reinterpret_cast<QoxParam>(&store)),
            0);
  EXPECT_EQ(store.section, "qoxtagdrv-SN1");
  EXPECT_EQ(store.entries["Area(-1)(2)"], "5/4");
  EXPECT_EQ(store.entries.count("Callback"), 0u);
  EXPECT_TRUE(plat::ProfileKeys("setscan.ini", "qoxtagdrv-SN1").empty());
  Reset();
  ASSERT_EQ(drv.Send(QOX_DRV_RESTORE_FILE_EX, reinterpret_cast<QoxParam>(&HostStoreC::Read),
                     reinterpret_cast<QoxParam>(&store)),
            0);
  ExpectEdited();
  EXPECT_EQ(drv.Send(QOX_DRV_SAVE_FILE_EX, 0, reinterpret_cast<QoxParam>(&store)), Shifted(QOX_ERR_PARAM));
}

TEST_F(TagFile, ALineBreakNeverReachesTheFile) {
  ASSERT_EQ(SetAscii(kTagComment, "two\nlines"), 0);
  EXPECT_EQ(drv.Send(QOX_DRV_SAVE_FILE, 0, 0), Shifted(-4512));
  EXPECT_EQ(Entry("qoxtagdrv-SN1", "Halftone"), "<none>");  // a failed save leaves the file as it was
  EXPECT_EQ(Entry("qoxtagdrv-SN1", "Comment"), "<none>");
  EXPECT_EQ(settings.Read("setscan.ini").find("lines"), std::string::npos);
  ASSERT_EQ(SetAscii(kTagComment, "one line"), 0);
  ASSERT_EQ(SetAscii(kTagScannerId, "SN\r\n[Other]"), 0);  // a device key from outside text
  EXPECT_EQ(drv.Send(QOX_DRV_SAVE_FILE, 0, 0), Shifted(-4512));
  EXPECT_EQ(Entry("Other", "Brightness(1)"), "7");
  EXPECT_EQ(settings.Read("setscan.ini").find("SN\r"), std::string::npos);
}

TEST_F(TagFile, WhileAScanHoldsTheTagCopiesSavingAndRestoringAreRefused) {
  HostStoreC store;
  ASSERT_EQ(drv.Send(kMsgScanCopy, 1), 0);
  EXPECT_EQ(drv.Send(QOX_DRV_SAVE_FILE, 0, 0), Shifted(QOX_ERR_NOTALLOWED));
  EXPECT_EQ(drv.Send(QOX_DRV_RESTORE_FILE, 0, 0), Shifted(QOX_ERR_NOTALLOWED));
  EXPECT_EQ(drv.Send(QOX_DRV_SAVE_FILE_EX, reinterpret_cast<QoxParam>(&HostStoreC::Write),
                     reinterpret_cast<QoxParam>(&store)),
            Shifted(QOX_ERR_NOTALLOWED));
  EXPECT_EQ(drv.Send(QOX_DRV_RESTORE_FILE_EX, reinterpret_cast<QoxParam>(&HostStoreC::Read),
                     reinterpret_cast<QoxParam>(&store)),
            Shifted(QOX_ERR_NOTALLOWED));
  ASSERT_EQ(drv.Send(kMsgScanCopy, 0), 0);
  EXPECT_TRUE(store.entries.empty());
  EXPECT_TRUE(plat::ProfileKeys("setscan.ini", "qoxtagdrv-SN1").empty());
}

// A save writes no length entry for one value, so a length the tag cannot hold would stay in
// the file; it is ignored, and the driver's own file restores.
TEST_F(TagFile, ALengthAbove65536InTheFileIsIgnoredAndTheLengthStays) {
  ASSERT_TRUE(plat::ProfileWriteString("setscan.ini", "qoxtagdrv-SN1", "Gamma.Length", "65537"));
  ASSERT_TRUE(plat::ProfileWriteString("setscan.ini", "qoxtagdrv-SN1", "Gamma", "1 2 3"));
  ASSERT_EQ(SetLong(kTagGamma, 9, 1), 0);
  EXPECT_EQ(drv.Send(QOX_DRV_RESTORE_FILE, 0, 0), 0);
  int32_t length = 0;
  ASSERT_EQ(drv.Send(QOX_DRV_GET_LENGTH, kTagGamma, reinterpret_cast<QoxParam>(&length)), 0);
  EXPECT_EQ(length, 4);
  EXPECT_EQ(Long(kTagGamma, 1), 2);
  ASSERT_EQ(drv.Send(QOX_DRV_SAVE_FILE, 0, 0), 0);
  EXPECT_EQ(drv.Send(QOX_DRV_RESTORE_FILE, 0, 0), 0);
}

// Settings files that are damaged, of another kind or in no folder yet: what restoring (839)
// and saving (838) answer, what the tags hold afterwards, and that a file the driver may not
// replace is left as it was.
TEST_F(TagFile, OddSettingsFiles) {
  enum Kind { kDamaged, kUnreadable, kReadOnly, kPipe, kFolder, kNoFolder };
  const std::string entries = "[qoxtagdrv-SN1]\nBrightness(1)=70\n";
  struct Case {
    const char* what;
    Kind kind;
    std::string content;
    QoxResult restore, save;
    const char* length = "";  // the damaged length the file holds
  } cases[] = {
      {"a junk length", kDamaged, entries + "XResolution.Length=junk\nXResolution=200\n", 0, 0, "junk"},
      {"a zero length", kDamaged, entries + "XResolution.Length=0\nXResolution=200\n", 0, 0, "0"},
      {"a file this user may not read", kUnreadable, entries, Shifted(-4512), Shifted(-4512)},
      {"a read-only file", kReadOnly, entries, 0, Shifted(-4512)},
      {"a pipe", kPipe, "", Shifted(-4512), Shifted(-4512)},
      {"a folder", kFolder, "", Shifted(-4512), Shifted(-4512)},
      {"a folder not made yet", kNoFolder, "", 0, 0},
  };
  const std::string path = settings.File("setscan.ini");
  const std::string newFolder = settings.File("not/made/yet");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    std::filesystem::remove_all(path);
    switch (c.kind) {
      case kPipe:
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        break;
      case kFolder:
        ASSERT_TRUE(std::filesystem::create_directory(path));
        break;
      case kNoFolder:
        ::setenv("QOX_SETTINGS_DIR", newFolder.c_str(), 1);
        break;
      default:
        settings.Write("setscan.ini", c.content);
        ::chmod(path.c_str(), c.kind == kReadOnly ? 0444 : c.kind == kUnreadable ? (::geteuid() == 0 ? 0600 : 0200) : 0644);
    }
    struct stat before {};
    ::stat(path.c_str(), &before);
    if (c.kind == kUnreadable) {
      ::chmod(settings.Path().c_str(), 0777);  // the unprivileged user reaches the file, not its content
      UnprivilegedE r = RunUnprivileged(
          [&] { return drv.Send(QOX_DRV_RESTORE_FILE, 0, 0) == c.restore && drv.Send(QOX_DRV_SAVE_FILE, 0, 0) == c.save; });
      ::chmod(settings.Path().c_str(), 0700);
      if (r == UnprivilegedE::kCannotDrop) {
        std::fprintf(stderr, "skipped \"%s\": root could not drop its privileges\n", c.what);
        continue;
      }
      EXPECT_EQ(r, UnprivilegedE::kTrue) << "restore and save answer -4512";
    } else {
      EXPECT_EQ(drv.Send(QOX_DRV_RESTORE_FILE, 0, 0), c.restore);
      if (c.kind == kNoFolder) {
        EXPECT_FALSE(std::filesystem::exists(newFolder)) << "a restore makes no folder";
      }
      EXPECT_EQ(LongAt(kTagBrightness, 1), c.kind == kDamaged || c.kind == kReadOnly ? 70 : 120);
      EXPECT_EQ(drv.Send(QOX_DRV_SAVE_FILE, 0, 0), c.save);
    }
    struct stat after {};
    ::stat(path.c_str(), &after);
    switch (c.kind) {
      case kDamaged: {
        int32_t length = 0;
        ASSERT_EQ(drv.Send(QOX_DRV_GET_LENGTH, kTagXResolution, reinterpret_cast<QoxParam>(&length)), 0);
        EXPECT_EQ(length, 1) << "the length as it was";
        EXPECT_EQ(Rational(kTagXResolution), std::make_pair(200, 1)) << "the value still restored";
        EXPECT_EQ(Entry("qoxtagdrv-SN1", "XResolution"), "200") << "the save wrote the value";
        EXPECT_EQ(Entry("qoxtagdrv-SN1", "XResolution.Length"), c.length)
            << "the save wrote no length over the damaged one";
        ASSERT_EQ(drv.Send(QOX_DRV_RESTORE_FILE, 0, 0), 0);
        EXPECT_EQ(Rational(kTagXResolution), std::make_pair(200, 1)) << "the saved file restores";
        break;
      }
      case kUnreadable:
      case kReadOnly:
        EXPECT_EQ(after.st_ino, before.st_ino) << "the same file";
        EXPECT_EQ(after.st_mode, before.st_mode);
        ::chmod(path.c_str(), 0644);
        EXPECT_EQ(settings.Read("setscan.ini"), c.content);
        break;
      case kPipe:
        EXPECT_TRUE(S_ISFIFO(after.st_mode)) << "still a pipe";
        break;
      case kFolder:
        EXPECT_TRUE(S_ISDIR(after.st_mode)) << "still a folder";
        EXPECT_TRUE(std::filesystem::is_empty(path));
        break;
      case kNoFolder:
        EXPECT_EQ(plat::ProfileGetString(newFolder + "/setscan.ini", "qoxtagdrv-SN1", "Brightness(1)", ""), "120");
        ::setenv("QOX_SETTINGS_DIR", settings.Path().c_str(), 1);
        break;
    }
  }
  std::filesystem::remove_all(path);
}

}  // namespace
