/*
 * Checks the small helpers that the driver core shares: the settings section taken from the
 * module's file name, the rotating temporary strings, the bounded string copy and the nested
 * localisation scopes. The module name and the localisation service are process-wide, so the tests
 * that set them set them again before they end. The scope test needs both in place before its
 * driver is built.
 */
#include "core/sdkhelp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sdkdrvr.h"
#include "core/sdkloc.h"
#include "platform/locsvc.h"
#include "platform/resources.h"

namespace {

// Folders end at a slash, a backslash or a drive colon, and the name is cut at its first dot, not
// its last: K773X.V2.KMN gives K773X. Letter case is kept.
TEST(IniSection, ModuleNameTable) {
  struct Case {
    const char* file;
    const char* section;
  } cases[] = {{"/usr/lib/zena/k773x.kmn", "k773x"},
               {"/x/K773X.V2.KMN", "K773X"},
               {"/x/a.b.c", "a"},
               {"noext", "noext"},
               {"/dir.with.dots/mod.kmn", "mod"},
               {"C:\\zena\\k773x.kmn", "k773x"},
               {"C:k773x.kmn", "k773x"}};
  for (const Case& c : cases) {
    plat::SetModuleFileNameForTest(c.file);
    EXPECT_EQ(GetIniSection(), c.section) << c.file;
  }
  plat::SetModuleFileNameForTest("/x/K773X.V2.KMN");
  SDKDriverBaseC driver;
  EXPECT_STREQ(driver.m_szDriverName, "K773X");
  plat::SetModuleFileNameForTest("");
}

TEST(TempString, FourBuffersInTurn) {
  std::vector<char*> got;
  for (int i = 0; i < 5; ++i) got.push_back(GetTempString());
  EXPECT_EQ(got[0], got[4]);
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) EXPECT_NE(got[i], got[j]);
  // got[4] is the same buffer as got[0]. The three calls after it hand out the other three
  // buffers, and a fourth would return this one again.
  snprintf(got[4], SDK_TEMP_STRING_SIZE, "kept");
  GetTempString();
  GetTempString();
  GetTempString();
  EXPECT_STREQ(got[4], "kept") << "valid until four more calls";
}

TEST(SafeStrCopy, SizesTable) {
  struct Case {
    size_t size;
    const char* expected;
  } cases[] = {{4, "abc"}, {1, ""}, {2, "a"}, {6, "abcde"}, {7, "abcdef"}, {100, "abcdef"}};
  for (const Case& c : cases) {
    char buf[128];
    // The filler makes a write past the given size visible at buf[c.size].
    memset(buf, 'z', sizeof buf);
    SafeStrCopy(buf, "abcdef", c.size);
    EXPECT_STREQ(buf, c.expected) << c.size;
    EXPECT_EQ(buf[c.size], 'z') << "nothing written past the size";
  }
  char one = 'q';
  SafeStrCopy(&one, "abc", 0);
  EXPECT_EQ(one, 'q') << "size 0 writes nothing";
}

struct ContextRecorder : plat::LocalisationService {
  std::vector<std::string> contexts;
  void SetContext(const char* c) override { contexts.push_back(c ? c : "<none>"); }
};

TEST(LocScope, NestedScopesSelectOnceAndClearOnce) {
  ContextRecorder rec;
  plat::SetLocalisationService(&rec);
  plat::SetModuleFileNameForTest("/x/k773x.kmn");
  {
    SDKDriverBaseC driver;
    {
      SDKLocScopeC outer(&driver);
      {
        SDKLocScopeC inner(&driver);
        EXPECT_EQ(driver.m_iLocNesting, 2);
      }
      // The inner scope has closed but the outer one is still open, so nothing has been cleared
      // yet.
      EXPECT_EQ(rec.contexts.size(), 1u);
    }
    EXPECT_EQ(driver.m_iLocNesting, 0);
    // A scope without a driver must add no entry to the recorded contexts.
    SDKLocScopeC none(nullptr);
  }
  plat::SetModuleFileNameForTest("");
  plat::SetLocalisationService(nullptr);
  // The context is the section name in capitals, although the module file is in lower case.
  EXPECT_EQ(rec.contexts, (std::vector<std::string>{"K773X", "<none>"}));
}

}  // namespace
