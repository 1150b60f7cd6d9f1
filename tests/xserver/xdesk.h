// The desktop suite's machinery: an X server of the test's own (Xvfb on a free display), the
// programs under test running on it, real X input through xdotool, and the pictures of their
// windows as the X server holds them. Every wait ends at a deadline; nothing sleeps a fixed time.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/resource.h"
#include "platform/ui/testkit.h"

namespace xdesk {

// How long any one wait lasts before the test gives up.
constexpr int kDeadlineMs = 20000;

struct Geometry {
  unsigned long window = 0;
  int x = 0, y = 0, w = 0, h = 0;
};

// Why the suite cannot run here ("" when it can): no Xvfb or no xdotool on the path.
std::string MissingTools();

// Xvfb on a display it picks itself, ended with the object.
class XServerC {
 public:
  XServerC() = default;
  ~XServerC();
  XServerC(const XServerC&) = delete;
  XServerC& operator=(const XServerC&) = delete;

  bool Start();
  const std::string& Display() const { return m_display; }

  // The shown top-level window of that title, once it is there; window 0 at the deadline.
  Geometry WaitWindow(const std::string& title, int ms = kDeadlineMs);
  // Whether no shown top-level window has that title by the deadline.
  bool WaitNoWindow(const std::string& title, int ms = kDeadlineMs);
  // The shown top-level windows that have no title (the layer's popups), once there is one.
  std::vector<Geometry> WaitUntitled(int ms = kDeadlineMs);
  // Whether the window has the server's keyboard focus by the deadline.
  bool WaitFocus(const Geometry& g, int ms = kDeadlineMs);
  // The window's picture as the server has it.
  bool Grab(const Geometry& g, plat::Picture* out);
  // Grabs until the picture equals want (true) or the deadline passes (false, got the last).
  bool WaitPicture(const Geometry& g, const plat::Picture& want, plat::Picture* got, int ms = kDeadlineMs);
  // Asks until the answer is true or the deadline passes, waiting for the server between (drawing
  // into a window tells other clients nothing, so pictures are asked again after a short while).
  bool Until(const std::function<bool()>& done, int ms = kDeadlineMs);

  // xdotool with these arguments on this display; true when it ended 0.
  bool Xdo(const std::vector<std::string>& args);
  // The pointer: moved to a screen point, pressed, released, or clicked there.
  bool Click(int x, int y) { return Xdo({"mousemove", std::to_string(x), std::to_string(y), "click", "1"}); }
  bool Key(const std::string& keys) { return Xdo({"key", keys}); }
  // A click at a template's item on the dialog shown at g: (fx, fy) from the item's top-left corner,
  // or its middle where they are negative.
  bool ClickItem(const Geometry& g, const plat::DialogTemplate& t, int id, int fx = -1, int fy = -1);

  // The changes for a program on this display as a user without a session bus has it: no bus
  // address, the video driver SDL picks, and with runtimeDir a run-time folder without a bus.
  std::vector<std::string> DesktopEnv(const std::string& runtimeDir = "") const;

 private:
  void* Connection();

  pid_t m_pid = -1;
  std::string m_display;
  void* m_conn = nullptr;
};

// A test with an X server of its own, started before the test runs; skipped where the tools are
// missing.
class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override;

  XServerC x;
};

// A program started on a display, its output taken as it comes; killed with the object when it
// still runs.
class ProgramC {
 public:
  ProgramC() = default;
  ~ProgramC();
  ProgramC(const ProgramC&) = delete;
  ProgramC& operator=(const ProgramC&) = delete;

  // path with args; env ("NAME=value") replaces inherited settings of the same name, and a bare
  // "NAME" removes one.
  bool Start(const std::string& path, const std::vector<std::string>& args, const std::vector<std::string>& env);
  // Whether the output has held a line with that text by the deadline.
  bool WaitOutput(const std::string& part, int ms = kDeadlineMs);
  // The exit status once the program ended, -1 for a signal, -2 at the deadline (then killed).
  int Wait(int ms = kDeadlineMs);
  // Asks the program to end (SIGTERM).
  void Terminate();
  const std::string& Out() const { return m_out; }

 private:
  // Takes what the program printed, waiting at most ms for some; false once it closed its output.
  bool Read(int ms);

  pid_t m_pid = -1;
  int m_fd = -1;
  std::string m_out;
};

// An item's rectangle from the dialog window's top-left corner, as the layer lays the template out
// (its font's dialog units, under its frame and caption), whatever the item's class.
plat::RECT ItemRect(const plat::DialogTemplate& t, int id);

}  // namespace xdesk
