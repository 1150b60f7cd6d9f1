/*
 * Checks the reader and writer of the settings files by putting exact bytes into a file, calling
 * the profile functions and comparing the bytes that are left. A temporary settings folder stands
 * behind the bare file names, so nothing outside it is touched. Calls act on the file at once
 * unless a ProfileBatchC, a walk, is open on it; they then work on the walk's copy, and Commit
 * writes the result. The later tests fork processes that use one file together to show that no
 * change is lost and no walk is seen half written.
 */
#include "platform/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/settings_dir.h"
#include "tests/support/unprivileged.h"

namespace {

class Profile : public ::testing::Test {
 protected:
  // Bare names such as setscan.ini resolve into this folder. The fixture is built anew for each
  // test, so no file carries over.
  TempSettingsDir dir;
};

TEST_F(Profile, NamesMatchWithoutRegardToCase) {
  dir.Write("SETSCAN.INI", "[Scanner]\nSDKDebug=8\n");
  EXPECT_EQ(plat::ProfileGetInt("setscan.ini", "scanner", "sdkdebug", 0), 8);
  EXPECT_EQ(plat::ProfileGetString("SetScan.Ini", "SCANNER", "SDKDEBUG", "x"), "8");
  // The write has to match the existing section and key without regard to case, or it would add a
  // second entry beside them.
  ASSERT_TRUE(plat::ProfileWriteString("setscan.ini", "SCANNER", "sdkDEBUG", "16"));
  EXPECT_EQ(dir.Read("SETSCAN.INI"), "[Scanner]\nSDKDebug=16\n") << "the existing spellings are kept";
}

TEST_F(Profile, DefaultsWhenFileSectionOrKeyIsMissing) {
  EXPECT_EQ(plat::ProfileGetString("setscan.ini", "k773x", "Model", "none"), "none");
  dir.Write("setscan.ini", "[Other]\nModel=X\n");
  EXPECT_EQ(plat::ProfileGetString("setscan.ini", "k773x", "Model", ""), "");
  // A section that is there without the key gives the default too, sign included.
  EXPECT_EQ(plat::ProfileGetInt("setscan.ini", "Other", "Missing", -7), -7);
}

TEST_F(Profile, ValuesAreTrimmedAndUnquoted) {
  // Blanks around an unquoted value are dropped. Quotes are removed after that, so the blank
  // inside them survives.
  dir.Write("setscan.ini", "[S]\n  Key1 =  spaced value  \nKey2=\"quoted \"\nKey3=\n");
  EXPECT_EQ(plat::ProfileGetString("setscan.ini", "S", "Key1", ""), "spaced value");
  EXPECT_EQ(plat::ProfileGetString("setscan.ini", "S", "Key2", ""), "quoted ");
  EXPECT_EQ(plat::ProfileGetString("setscan.ini", "S", "Key3", "def"), "") << "an empty value is a value";
}

TEST_F(Profile, SectionAndKeyNamesWithBlanksAroundThemFindWhatWasWritten) {
  // A device key ends in a blank when the scanner id does (inquiry texts are blank-padded).
  ASSERT_TRUE(plat::ProfileWriteString("setscan.ini", "k773x-K7739D ", " Brightness", "120"));
  // The second write must find the entry the first one made. Were the blanks kept when matching,
  // each save would add another section or key.
  ASSERT_TRUE(plat::ProfileWriteString("setscan.ini", "k773x-K7739D ", " Brightness", "130"));
  ASSERT_TRUE(plat::ProfileWriteString("setscan.ini", "k773x-K7739D ", "Contrast ", "5"));
  EXPECT_EQ(dir.Read("setscan.ini"), "[k773x-K7739D]\nBrightness=130\nContrast=5\n");
  EXPECT_EQ(plat::ProfileGetString("setscan.ini", "k773x-K7739D ", " Brightness", ""), "130");
  EXPECT_EQ(plat::ProfileGetString("setscan.ini", " k773x-k7739d", "contrast", ""), "5");
  EXPECT_EQ(plat::ProfileKeys("setscan.ini", "k773x-K7739D "), (std::vector<std::string>{"Brightness", "Contrast"}));
  EXPECT_TRUE(plat::ProfileDeleteKey("setscan.ini", "k773x-K7739D ", "Contrast "));
  EXPECT_TRUE(plat::ProfileDeleteSection("setscan.ini", "k773x-K7739D "));
  // The section was the only content, so its removal leaves an empty file and no stray blank line.
  EXPECT_EQ(dir.Read("setscan.ini"), "");
}

TEST_F(Profile, IntegersTable) {
  struct Case {
    const char* text;
    int32_t expected;
  } cases[] = {{"-2", -2}, {"42", 42}, {"0x1F", 31}, {"12abc", 12}, {"abc", 0}, {"+5", 5}, {"4294967295", -1}};
  // The default 99 appears in no expected value, so a key that was not found would show.
  for (const Case& c : cases) {
    ASSERT_TRUE(plat::ProfileWriteString("setscan.ini", "S", "N", c.text));
    EXPECT_EQ(plat::ProfileGetInt("setscan.ini", "S", "N", 99), c.expected) << c.text;
  }
}

TEST_F(Profile, WritingKeepsOtherLinesAndComments) {
  dir.Write("setscan.ini",
            "; top comment\n[A]\nx=1\n; note in A\n\n[B]\ny=2\nnot a key line\n");
  ASSERT_TRUE(plat::ProfileWriteString("setscan.ini", "A", "z", "3"));
  ASSERT_TRUE(plat::ProfileWriteString("setscan.ini", "B", "y", "20"));
  ASSERT_TRUE(plat::ProfileWriteString("setscan.ini", "C", "w", "4"));
  // A new key goes behind the last line of its section that is not blank, so z stands after the
  // comment and before the empty line. A new section goes to the end with an empty line before it,
  // and lines that are no entries stay.
  EXPECT_EQ(dir.Read("setscan.ini"),
            "; top comment\n[A]\nx=1\n; note in A\nz=3\n\n[B]\ny=20\nnot a key line\n\n[C]\nw=4\n");
}

TEST_F(Profile, WritingCreatesFolderAndFile) {
  // The file name brings folders that do not exist yet, and the write has to make them.
  std::string nested = dir.File("deeper/more/settings.ini");
  ASSERT_TRUE(plat::ProfileWriteString(nested, "S", "K", "V"));
  EXPECT_EQ(plat::ProfileGetString(nested, "S", "K", ""), "V");
}

TEST_F(Profile, LineBreaksNeverReachTheFile) {
  dir.Write("setscan.ini", "[S]\nK=old\n");
  // A line break in a value, key or section name would start a line of its own, and "S\r\n[X]"
  // would even open another section. A key K=1 would read back as K with the value 1=v, so it is
  // refused as well.
  const char* bad[][3] = {{"S", "K", "two\nlines"}, {"S", "K", "cr\rhere"}, {"S", "K\n", "v"},
                          {"S\r\n[X]", "K", "v"}, {"S", "K=1", "v"}};
  for (auto& b : bad) EXPECT_FALSE(plat::ProfileWriteString("setscan.ini", b[0], b[1], b[2])) << b[2];
  EXPECT_EQ(dir.Read("setscan.ini"), "[S]\nK=old\n");
}

TEST_F(Profile, DeletingKeysAndSections) {
  dir.Write("setscan.ini", "[S]\nA=1\nB=2\n[T]\nC=3\n");
  EXPECT_TRUE(plat::ProfileDeleteKey("setscan.ini", "s", "a"));
  // Deleting a key that is not there counts as success, since the file is then as the caller wants
  // it.
  EXPECT_TRUE(plat::ProfileDeleteKey("setscan.ini", "S", "missing"));
  EXPECT_EQ(plat::ProfileKeys("setscan.ini", "S"), std::vector<std::string>{"B"});
  EXPECT_TRUE(plat::ProfileDeleteSection("setscan.ini", "t"));
  EXPECT_EQ(plat::ProfileSections("setscan.ini"), std::vector<std::string>{"S"});
  EXPECT_EQ(dir.Read("setscan.ini"), "[S]\nB=2\n");
}

TEST_F(Profile, CrLfFilesStayCrLf) {
  dir.Write("setscan.ini", "[S]\r\nA=1\r\n");
  ASSERT_TRUE(plat::ProfileWriteString("setscan.ini", "S", "B", "2"));
  // The added line takes the line end the file already uses.
  EXPECT_EQ(dir.Read("setscan.ini"), "[S]\r\nA=1\r\nB=2\r\n");
  EXPECT_EQ(plat::ProfileGetString("setscan.ini", "S", "A", ""), "1");
}

// The writer refuses a carriage return as a line break, so the reader takes one alone as the end
// of a line: whatever a file holds, a value read can be written back.
TEST_F(Profile, ALoneCarriageReturnEndsALine) {
  // The carriage return after a ends that line. After b the first one ends the line and the pair
  // behind it ends an empty one, which is why the rewritten file has a blank line before M.
  dir.Write("setscan.ini", "[S]\nK=a\rL=b\r\r\nM=c\r");
  EXPECT_EQ(plat::ProfileGetString("setscan.ini", "S", "K", "none"), "a");
  EXPECT_EQ(plat::ProfileGetString("setscan.ini", "S", "L", "none"), "b");
  EXPECT_EQ(plat::ProfileGetString("setscan.ini", "S", "M", "none"), "c");
  // Writes back exactly what was read, which would be refused if the value still held a carriage
  // return.
  ASSERT_TRUE(plat::ProfileWriteString("setscan.ini", "S", "K", plat::ProfileGetString("setscan.ini", "S", "K", "")));
  EXPECT_EQ(dir.Read("setscan.ini"), "[S]\nK=a\nL=b\n\nM=c\n");
}

// A write of the value a key already holds leaves the file in place when the file would end
// byte for byte as it is; a file that the write brings into the writer's form is written, one by
// one and in a walk alike.
TEST_F(Profile, AWriteOfTheValueAlreadyThere) {
  struct Case {
    const char* what;
    std::string before;
    std::string after;  // empty: the file is left in place
  } cases[] = {
      {"the writer's form", "[S]\nK=1\nL=2\n", ""},
      {"carriage returns and line feeds throughout", "\xEF\xBB\xBF[S]\r\nK=1\r\n", ""},
      {"no line end after the last line", "[S]\nK=1", "[S]\nK=1\n"},
      {"line ends of two kinds", "[S]\r\nK=1\n", "[S]\r\nK=1\r\n"},
      {"a carriage return alone", "[S]\rK=1\n", "[S]\nK=1\n"},
      {"blanks around the key", "[S]\n K = 1\n", "[S]\nK=1\n"},
  };
  for (bool walk : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (walk ? ", in a walk" : ""));
      dir.Write("setscan.ini", c.before);
      // A rewrite puts a new file in the old one's place, so the inode number tells whether one
      // took place even if the bytes agree.
      struct stat before, after;
      ASSERT_EQ(::stat(dir.File("setscan.ini").c_str(), &before), 0);
      {
        // The walk is optional so that one and the same write runs with and without it. It ends
        // with this block, before the file is looked at again.
        std::optional<plat::ProfileBatchC> batch;
        if (walk) batch.emplace("setscan.ini");
        ASSERT_TRUE(plat::ProfileWriteString("setscan.ini", "S", "K", "1"));
        if (walk) {
          EXPECT_TRUE(batch->Commit());
        }
      }
      ASSERT_EQ(::stat(dir.File("setscan.ini").c_str(), &after), 0);
      // With an expected text the inode has to differ, and without one it has to be the same.
      EXPECT_EQ(after.st_ino == before.st_ino, c.after.empty()) << "the file left in place";
      EXPECT_EQ(dir.Read("setscan.ini"), c.after.empty() ? c.before : c.after);
    }
  }
}

TEST_F(Profile, BufferReadsCutToTheBuffer) {
  dir.Write("setscan.ini", "[S]\nK=abcdef\n");
  char buf[4];
  // Four bytes hold three characters and the terminator, and the answer counts only the
  // characters.
  EXPECT_EQ(plat::ProfileGetString("setscan.ini", "S", "K", "", buf, sizeof buf), 3u);
  EXPECT_STREQ(buf, "abc");
}

// What a save writes is what a restore reads, whatever the section name or value holds, and the
// rest of the file stays as it was.
TEST_F(Profile, ValuesAndSectionsRoundTrip) {
  const std::string bom = "\xEF\xBB\xBF";
  // The reader trims blanks and removes one pair of quotes, so the writer adds a pair when a value
  // begins or ends with a blank or a quote. The value "q" becomes ""q"", and reading strips the
  // outer pair again. Blanks inside alone need none.
  struct Case {
    const char* what;
    std::string before;
    const char* section;
    const char* value;
    std::string after;
  } cases[] = {
      {"a ']' in the section name", "[k773x-A]\nK=other\n", "k773x-A]B", "1",
       "[k773x-A]\nK=other\n\n[k773x-A]B]\nK=1\n"},
      {"a byte-order mark before the first section", bom + "[Scanner]\nX=1\n", "Scanner", "2",
       bom + "[Scanner]\nX=1\nK=2\n"},
      {"leading and trailing blanks", "", "S", " padded ", "[S]\nK=\" padded \"\n"},
      {"enclosing quotes", "", "S", "\"q\"", "[S]\nK=\"\"q\"\"\n"},
      {"one quote at the end", "", "S", "x'", "[S]\nK=\"x'\"\n"},
      {"a lone quote", "", "S", "\"", "[S]\nK=\"\"\"\n"},
      {"blanks inside only", "", "S", "a b", "[S]\nK=a b\n"},
      {"nothing", "", "S", "", "[S]\nK=\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("setscan.ini", c.before);
    ASSERT_TRUE(plat::ProfileWriteString("setscan.ini", c.section, "K", c.value));
    EXPECT_EQ(dir.Read("setscan.ini"), c.after);
    // The default differs from each value in the table, so a key that was not found cannot pass
    // for one.
    EXPECT_EQ(plat::ProfileGetString("setscan.ini", c.section, "K", "default"), c.value);
  }
  // The mark sits directly before the bracket and must not hide the first section from the
  // listing.
  dir.Write("setscan.ini", bom + "[Scanner]\nX=1\n");
  EXPECT_EQ(plat::ProfileSections("setscan.ini"), std::vector<std::string>{"Scanner"});
  EXPECT_EQ(plat::ProfileGetString("setscan.ini", "k773x-A", "K", "none"), "none");
}

TEST_F(Profile, AFileThatCannotBeReadIsLeftWhole) {
  std::string text = "[S]\n";
  for (int i = 0; i < 50; ++i) text += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  dir.Write("setscan.ini", text);
  ::chmod(dir.Path().c_str(), 0777);  // the folder stays writable for the unprivileged writer
  ::chmod(dir.File("setscan.ini").c_str(), 0);
  // Root may read a file whatever its mode says, so the calls run without root's rights. A write
  // that took the unreadable file for an empty one would replace all 50 keys with its own.
  UnprivilegedE r = RunUnprivileged([] {
    return !plat::ProfileWriteString("setscan.ini", "S", "New", "1") && !plat::ProfileDeleteKey("setscan.ini", "S", "Key1") &&
           !plat::ProfileDeleteSection("setscan.ini", "S") && plat::ProfileGetString("setscan.ini", "S", "Key1", "d") == "d";
  });
  if (r == UnprivilegedE::kCannotDrop) GTEST_SKIP() << "cannot drop root's privileges to make a file unreadable";
  EXPECT_EQ(r, UnprivilegedE::kTrue) << "every change fails and a read gives the default";
  ::chmod(dir.File("setscan.ini").c_str(), 0600);
  // The mode was given back just before, so that the contents can be compared.
  EXPECT_EQ(dir.Read("setscan.ini"), text);
}

// A pipe or a folder in the file's place is read as an unreadable file (without waiting for a
// writer), and a file without write permission is read but never rewritten, even by root.
TEST_F(Profile, FilesThatAreNotPlainWritableFiles) {
  struct Case {
    const char* what;
    // Puts the case's object at the given path, which has to be free.
    std::function<void(const std::string&)> make;
    bool readable;
  } cases[] = {
      {"a pipe", [](const std::string& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, false},
      {"a folder", [](const std::string& f) { ASSERT_EQ(::mkdir(f.c_str(), 0755), 0); }, false},
      {"a read-only file",
       [&](const std::string& f) {
         dir.Write("setscan.ini", "[S]\nK=1\n");
         ::chmod(f.c_str(), 0444);
       },
       true},
  };
  const std::string file = dir.File("setscan.ini");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case left a pipe or a folder here, and either would make the next creation
    // fail.
    std::filesystem::remove_all(file);
    c.make(file);
    struct stat before;
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    EXPECT_EQ(plat::ProfileGetString("setscan.ini", "S", "K", "none"), c.readable ? "1" : "none");
    EXPECT_FALSE(plat::ProfileWriteString("setscan.ini", "S", "K", "2"));
    // No byte would change, yet success would tell the caller that the file can be saved to.
    EXPECT_FALSE(plat::ProfileWriteString("setscan.ini", "S", "K", "1")) << "not even with the value it holds";
    EXPECT_FALSE(plat::ProfileDeleteKey("setscan.ini", "S", "K"));
    {
      // Inside a walk the same refusals come at the time of the call and not only at the commit.
      plat::ProfileBatchC walk("setscan.ini");
      EXPECT_EQ(walk.CanRead(), c.readable);
      EXPECT_FALSE(plat::ProfileWriteString("setscan.ini", "S", "New", "3"));
      EXPECT_FALSE(plat::ProfileWriteString("setscan.ini", "S", "K", "1"));
      EXPECT_EQ(plat::ProfileGetString("setscan.ini", "S", "New", "none"), "none") << "the walk's copy is unchanged";
      // All changes were refused, so there is nothing to write and the commit succeeds.
      EXPECT_TRUE(walk.Commit());
    }
    struct stat after;
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode) << "the same kind and mode";
    // Mode and inode together show that the object was not replaced by a regular file.
    EXPECT_EQ(after.st_ino, before.st_ino) << "the same file";
    if (c.readable) {
      EXPECT_EQ(dir.Read("setscan.ini"), "[S]\nK=1\n");
    }
  }
}

TEST_F(Profile, ALinkedFileIsWrittenThroughTheLinkAndKeepsItsMode) {
  namespace fs = std::filesystem;
  // The real file lies in a subfolder, and the link of the expected name points to it.
  fs::create_directory(dir.File("real"));
  dir.Write("real/setscan.ini", "[S]\nA=1\n");
  ::chmod(dir.File("real/setscan.ini").c_str(), 0640);
  // A relative target is resolved from the folder that holds the link.
  fs::create_symlink("real/setscan.ini", dir.File("setscan.ini"));
  // A writer that replaces the file has to replace the link's target. Replacing the name itself
  // would turn the link into a plain file and leave the real one with the old values.
  ASSERT_TRUE(plat::ProfileWriteString("setscan.ini", "S", "B", "2"));
  EXPECT_TRUE(fs::is_symlink(dir.File("setscan.ini")));
  EXPECT_EQ(dir.Read("real/setscan.ini"), "[S]\nA=1\nB=2\n");
  struct stat st;
  ASSERT_EQ(::stat(dir.File("real/setscan.ini").c_str(), &st), 0);
  // The mask drops the file type and keeps the permission bits, which a replacement file would not
  // have by itself.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_TRUE(plat::ProfileDeleteKey("setscan.ini", "S", "A"));
  EXPECT_TRUE(fs::is_symlink(dir.File("setscan.ini")));
  EXPECT_EQ(dir.Read("real/setscan.ini"), "[S]\nB=2\n");
}

// Forks n processes that run body(0) .. body(n - 1) once all of them are there, runs the
// parent's own part meanwhile, and answers for each process whether its body held.
std::vector<bool> RunTogether(int n, const std::function<bool(int)>& body, const std::function<void()>& alongside = {}) {
  std::vector<bool> held(size_t(n), false);
  // The pipe is the starting gate: each child blocks reading one byte until the parent has forked
  // them all.
  int go[2];
  if (::pipe(go) != 0) {
    ADD_FAILURE() << "no pipe";
    return held;
  }
  std::vector<pid_t> children;
  for (int i = 0; i < n; ++i) {
    pid_t pid = ::fork();
    if (pid == 0) {
      // The child leaves through _exit, so it runs none of the parent's destructors. A normal
      // return would remove the shared temporary folder and go on with the remaining tests.
      char c;
      ::_exit(::read(go[0], &c, 1) == 1 && body(i) ? 0 : 1);
    }
    children.push_back(pid);
  }
  // One byte for each child, since each takes exactly one.
  const std::string start(children.size(), 'x');
  EXPECT_EQ(::write(go[1], start.data(), start.size()), static_cast<ssize_t>(start.size())) << "all start together";
  ::close(go[0]);
  ::close(go[1]);  // a process the start missed reads the end and fails
  // Runs after the gate has opened, so the parent's part overlaps with the children's.
  if (alongside) alongside();
  for (size_t i = 0; i < children.size(); ++i) {
    int status = 0;
    // A body counts as held only if the fork worked and the process exited normally with 0. A
    // failed fork is left out before waitpid, where -1 would wait for whichever child ends first.
    held[i] = children[i] > 0 && ::waitpid(children[i], &status, 0) == children[i] && WIFEXITED(status) &&
              WEXITSTATUS(status) == 0;
  }
  return held;
}

// Writers in two processes at once: each change is made under the file's lock, so every key
// either writes is there afterwards.
TEST_F(Profile, TwoProcessesWritingAtOnceKeepEveryKey) {
  constexpr int kKeys = 150;
  auto writeKeys = [](const char* prefix) {
    bool ok = true;
    // The write stands before the && ok in the loop, so the remaining keys are written even after
    // one has failed.
    for (int i = 0; i < kKeys; ++i)
      ok = plat::ProfileWriteString("setscan.ini", "S", prefix + std::to_string(i), std::to_string(i)) && ok;
    return ok;
  };
  // One child and the parent write at the same time. They use different prefixes, so a lost update
  // shows as a missing key.
  const std::vector<bool> held = RunTogether(1, [&](int) { return writeKeys("child"); },
                                             [&] { EXPECT_TRUE(writeKeys("parent")); });
  EXPECT_TRUE(held[0]) << "every write of the child succeeded";
  // 150 keys from each writer, 300 in all.
  EXPECT_EQ(plat::ProfileKeys("setscan.ini", "S").size(), 2u * kKeys);
}

// The same writes, deletions and reads, one by one and as one walk, on starts of the shapes a
// walk meets (a key above the sections, a section or a key twice, names in other cases and with
// blanks, comments): the walk reads what the changes one by one read and ends the file as they do.
TEST_F(Profile, AWalkEndsTheFileAsTheWritesOneByOneDo) {
  const std::string starts[] = {
      "; kept\r\n[A]\r\nX=1\r\n\r\n[B]\r\nY=2\r\n",
      "top=0\n[a]\nx=1\n\n[B]\ny=2\n[A]\nx=9\nW=8\n",
      "[B]\ny=1\n  Y = 2\n;Z=3\n[ b ]\nZ=4\n[A]\nW=5\n",
      "",
  };
  // The fixed series of changes and reads. It returns what the reads gave, so two runs can be
  // compared as lists without spelling out the values.
  auto changes = [](const char* file) {
    std::vector<std::string> read;
    auto get = [&](const char* section, const char* key) {
      // A missing key is recorded as a dash, which none of the starts or writes uses as a value.
      read.push_back(plat::ProfileGetString(file, section, key, "-"));
    };
    get("A", "X"), get("a", "w"), get("B", "Y"), get("B", "Z"), get("", "top");
    EXPECT_TRUE(plat::ProfileWriteString(file, "B", "Y", "3"));
    EXPECT_TRUE(plat::ProfileWriteString(file, "A", "Z", "4"));
    // Writes under another spelling of a section and key, which must reach the existing entry and
    // not make a new one.
    EXPECT_TRUE(plat::ProfileWriteString(file, "a", "x", "1"));
    EXPECT_TRUE(plat::ProfileWriteString(file, "New", "K", "5"));
    EXPECT_TRUE(plat::ProfileWriteString(file, "b", "y", "3"));
    get("New", "K"), get("A", "Z"), get("A", "W");
    EXPECT_TRUE(plat::ProfileDeleteKey(file, "A", "X"));
    get("A", "X");
    // Puts back the key that was just deleted, so a walk must not go on treating it as gone.
    EXPECT_TRUE(plat::ProfileWriteString(file, "A", "X", "6"));
    EXPECT_TRUE(plat::ProfileWriteString(file, "B", "Q", "7"));
    EXPECT_TRUE(plat::ProfileWriteString(file, "A", "V", "8"));
    get("A", "X"), get("A", "Z"), get("B", "Q"), get("B", "Y"), get("A", "V"), get("A", "W");
    EXPECT_TRUE(plat::ProfileDeleteSection(file, "B"));
    get("B", "Y"), get("B", "Z");
    // The section was deleted above and is made again here, so the order of sections at the end is
    // compared too.
    EXPECT_TRUE(plat::ProfileWriteString(file, "B", "Y", "9"));
    get("B", "Y"), get("New", "K"), get("A", "V");
    for (const std::string& key : plat::ProfileKeys(file, "A")) read.push_back(key);
    return read;
  };
  for (const std::string& start : starts) {
    SCOPED_TRACE(start);
    dir.Write("setscan.ini", start);
    // The run without a walk sets the standard for both the reads and the final bytes.
    const std::vector<std::string> oneByOneRead = changes("setscan.ini");
    const std::string oneByOne = dir.Read("setscan.ini");
    // The file is put back, so the walk begins from the same bytes.
    dir.Write("setscan.ini", start);
    {
      // The walk is opened under another spelling of the file name, and the calls must still be
      // taken as meant for it.
      plat::ProfileBatchC walk("SETSCAN.ini");
      EXPECT_EQ(changes("SETSCAN.ini"), oneByOneRead) << "a walk reads its own writes";
      // Looks at the file itself while the walk is open, whereas the profile functions would
      // answer from the walk's copy.
      EXPECT_EQ(dir.Read("setscan.ini"), start) << "nothing is written before the end";
      EXPECT_TRUE(walk.Commit());
    }
    EXPECT_EQ(dir.Read("setscan.ini"), oneByOne);
  }
}

TEST_F(Profile, AWalkThatEndsWithoutCommitLeavesTheFileAsItWas) {
  dir.Write("setscan.ini", "[A]\nX=1\n");
  {
    plat::ProfileBatchC walk("setscan.ini");
    // The write reports success because the walk's copy took it. Without a commit that copy is
    // dropped at the end of the block.
    ASSERT_TRUE(plat::ProfileWriteString("setscan.ini", "A", "X", "2"));
    // A walk covers only its own file, so this write is not held back and survives the end of the
    // walk.
    ASSERT_TRUE(plat::ProfileWriteString("other.ini", "A", "X", "3")) << "another file is written at once";
  }
  EXPECT_EQ(dir.Read("setscan.ini"), "[A]\nX=1\n");
  EXPECT_EQ(dir.Read("other.ini"), "[A]\nX=3\n");
}

// Several processes at once, some saving walks of their own keys and some restoring walks that
// read the file, in a folder that is there and in one that the first walk to write makes: every
// key saved is there at the end, and each restoring walk sees every save whole.
TEST_F(Profile, ConcurrentWalksKeepEveryKey) {
  // For each folder, 4 savers times 10 walks times 11 keys make 440 keys.
  constexpr int kSavers = 4, kRestorers = 2, kWalks = 10, kKeys = 11;
  for (const char* folder : {"", "made/by/a/walk/"}) {
    SCOPED_TRACE(*folder ? "the folder is made by a walk" : "the folder is there");
    const std::string file = dir.File(std::string(folder) + "setscan.ini");
    const std::vector<bool> held = RunTogether(kSavers + kRestorers, [&](int p) {
      bool ok = true;
      for (int w = 0; ok && w < kWalks; ++w) {
        // Names the walk by process and round. Process 0 in round 3 writes P0W3K0 to P0W3K10, so
        // no two walks share a key.
        std::string walkName = "P";
        walkName.append(std::to_string(p)).append("W").append(std::to_string(w));
        if (p < kSavers) {
          plat::ProfileBatchC walk(file);
          // All keys of a walk are written before the single commit, so other processes must see
          // all eleven or none.
          for (int k = 0; k < kKeys; ++k)
            ok = plat::ProfileWriteString(file, "S", walkName + "K" + std::to_string(k), std::to_string(k)) && ok;
          ok = walk.Commit() && ok;
        } else {
          // A restoring walk passes false and only reads.
          plat::ProfileBatchC walk(file, false);
          std::map<std::string, int> keysOfWalk;
          // Counts keys by the part before the K, which is the name of the walk that saved them.
          for (const std::string& key : plat::ProfileKeys(file, "S")) ++keysOfWalk[key.substr(0, key.find('K'))];
          // A save seen half done would give a count below 11. A reader that comes before the
          // first save finds no names, and then only CanRead decides.
          for (const auto& [name, n] : keysOfWalk) ok = ok && n == kKeys;
          ok = ok && walk.CanRead();
        }
      }
      return ok;
    });
    for (size_t p = 0; p < held.size(); ++p) EXPECT_TRUE(held[p]) << "every walk of process " << p << " went right";
    // Changes overwritten by another process would leave fewer than 440 keys.
    EXPECT_EQ(plat::ProfileKeys(file, "S").size(), static_cast<size_t>(kSavers * kWalks * kKeys));
  }
}

TEST(SettingsDir, FollowsTheEnvironment) {
  TempSettingsDir dir;
  EXPECT_EQ(plat::SettingsDir(), dir.Path());
  EXPECT_EQ(plat::ProfilePath("setscan.ini"), dir.File("setscan.ini"));
  // An absolute path is used as it stands and is not placed below the settings folder.
  EXPECT_EQ(plat::ProfilePath("/abs/x.ini"), "/abs/x.ini");
}

}  // namespace
