#include "platform/resources.h"

#include <gtest/gtest.h>

namespace {

constexpr plat::StringRes kTable[] = {{150, "K7739D"}, {4401, "No page was found in the feeder."}};

TEST(Resources, StringsComeFromTheInstalledTable) {
  plat::SetStringTable(kTable);
  char buf[8];
  EXPECT_EQ(plat::LoadString(150, buf, sizeof buf), 6);
  EXPECT_STREQ(buf, "K7739D");
  EXPECT_EQ(plat::LoadString(4401, buf, sizeof buf), 7);
  EXPECT_STREQ(buf, "No page");
  EXPECT_EQ(plat::LoadString(151, buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(plat::FindString(151), nullptr);
  plat::SetStringTable({});
}

TEST(Resources, ModuleFileNameIsThisProgramUnlessOverridden) {
  std::string name = plat::ModuleFileName();
  EXPECT_NE(name.find("platform_tests"), std::string::npos) << name;
  plat::SetModuleFileNameForTest("/opt/x/K773X.V2.KMN");
  EXPECT_EQ(plat::ModuleFileName(), "/opt/x/K773X.V2.KMN");
  plat::SetModuleFileNameForTest("");
  EXPECT_EQ(plat::ModuleFileName(), name);
}

}  // namespace
