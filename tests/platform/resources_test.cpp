/*
 * Checks string lookup, the module file name and the module instance, all of which the platform
 * keeps per calling module. The tests install a table or a name and finish by setting an empty
 * one, so that later tests start from the normal state.
 */
#include "platform/resources.h"

#include "platform/clock.h"

#include <gtest/gtest.h>

namespace {

constexpr plat::StringRes kTable[] = {{150, "K7739D"}, {4401, "No page was found in the feeder."}};

TEST(Resources, StringsComeFromTheInstalledTable) {
  plat::SetStringTable(kTable);
  char buf[8];
  EXPECT_EQ(plat::LoadString(150, buf, sizeof buf), 6);
  EXPECT_STREQ(buf, "K7739D");
  // Eight bytes hold seven characters and the terminator, so the text is cut to "No page" and the
  // result counts the characters without the terminator.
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

// The platform library is shared by every module: it answers for the module that asks.
TEST(Resources, EachModuleHasItsOwnTableNameAndInstance) {
  // An address stands for the module that contains it, here a function inside the platform
  // library.
  const void* inPlatform = reinterpret_cast<const void*>(&plat::TickCount);  // another module
  plat::SetStringTable(kTable);
  plat::SetModuleFileNameForTest("/opt/x/K773X.V2.KMN");
  EXPECT_EQ(plat::FindString(150, inPlatform), nullptr);
  EXPECT_STREQ(plat::FindString(150), "K7739D");
  std::string platName = plat::ModuleFileName(inPlatform);
  // The suffix is 14 characters long, and substr would throw on a shorter name.
  EXPECT_EQ(platName.substr(platName.size() - 14), "/libqoxplat.so");
  EXPECT_EQ(plat::ModuleFileName(), "/opt/x/K773X.V2.KMN");
  EXPECT_NE(plat::ModuleInstance(), nullptr);
  EXPECT_NE(plat::ModuleInstance(), plat::ModuleInstance(inPlatform));
  EXPECT_EQ(plat::ModuleInstance(plat::ModuleInstance()), plat::ModuleInstance()) << "its own load address";
  plat::SetModuleFileNameForTest("");
  plat::SetStringTable({});
}
