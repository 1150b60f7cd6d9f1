// What the window layer's tests share: a fresh window system on a virtual clock, and a window class
// whose procedure a test can steer.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/ui/ui.h"

namespace uitest {

// A window procedure a test sets per class: answer (true, result) to take a message.
using Handler = std::function<bool(plat::WindowHandle, uint32_t, plat::WPARAM, plat::LPARAM, plat::LRESULT&)>;

class UiTest : public ::testing::Test {
 public:
  static Handler handler;  // the test class's own handling, before DefWindowProc

 protected:
  void SetUp() override;
  void TearDown() override;

  // A top-level popup of the test class (visible) or a child of it.
  plat::WindowHandle Popup(int x, int y, int w, int h, uint32_t style = plat::WS_POPUP | plat::WS_VISIBLE,
                           uint32_t exStyle = 0);
  plat::WindowHandle Child(plat::WindowHandle parent, int id, int x, int y, int w, int h,
                           uint32_t style = plat::WS_CHILD | plat::WS_VISIBLE, uint32_t exStyle = 0,
                           const char* cls = "UiTestWnd");
  // The trace lines with the given message name.
  std::vector<std::string> Lines(const std::string& message) const;

  std::unique_ptr<plat::VirtualClock> clock;
  std::unique_ptr<plat::MessageTrace> trace;
  plat::InstanceHandle inst = nullptr;
};

// A colour as a picture's pixel (0x00RRGGBB).
inline uint32_t Px(plat::COLORREF c) {
  return (static_cast<uint32_t>(plat::GetRValue(c)) << 16) | (static_cast<uint32_t>(plat::GetGValue(c)) << 8) |
         plat::GetBValue(c);
}

// The colour of one pixel of a window (its frame included).
uint32_t PixelOf(plat::WindowHandle h, int x, int y);

}  // namespace uitest
