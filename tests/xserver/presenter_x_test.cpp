// The SDL2 presenter on an X server of the test's own: an event sent to a window that has just gone
// (what another thread's wake-up meets when the main thread destroys a popup first) leaves the
// program running, while any other X error still ends it the way Xlib ends it.
#include <gtest/gtest.h>

#include "tests/support/program_env.h"
#include "tests/xserver/xdesk.h"

namespace {

class PresenterOnX : public xdesk::DesktopTest {};

TEST_F(PresenterOnX, OnlyAnEventSentToAGoneWindowIsForgiven) {
  struct Case {
    const char* request;
    int exit;
  };
  for (const Case& c : {Case{"send", 0}, Case{"map", 1}}) {
    SCOPED_TRACE(c.request);
    xdesk::ProgramC probe;
    std::vector<std::string> env = x.DesktopEnv();
    env.push_back("ASAN_OPTIONS=detect_leaks=0");
    ASSERT_TRUE(probe.Start(BuildDir() + "/presenter_xerror", {BuildDir() + "/qoxpresent.so", c.request}, env));
    EXPECT_EQ(probe.Wait(), c.exit) << probe.Out();
    EXPECT_EQ(probe.Out().find("survived") != std::string::npos, c.exit == 0) << probe.Out();
  }
}

}  // namespace
