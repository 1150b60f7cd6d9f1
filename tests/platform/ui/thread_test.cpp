// Windows and threads: any thread may post to a window; only its own thread sends to it.
#include <thread>

#include "uitest.h"

namespace uitest {
namespace {

using namespace plat;

class Threads : public UiTest {};

TEST_F(Threads, AnyThreadPostsInOrderAndOnlyTheOwnerSends) {
  WindowHandle w = Popup(0, 0, 20, 20);
  PumpMessages();
  std::vector<WPARAM> got;
  handler = [&](WindowHandle, uint32_t m, WPARAM wp, LPARAM, LRESULT& r) {
    if (m != WM_USER) return false;
    got.push_back(wp);
    r = 0;
    return true;
  };
  bool alive = false, sent = true;
  uint32_t sendError = 0;
  std::thread t([&] {
    alive = IsWindow(w);
    for (WPARAM i = 0; i < 100; ++i) PostMessage(w, WM_USER, i, 0);
    sent = SendMessage(w, WM_USER, 999, 0) != 0 || !got.empty();
    sendError = GetLastError();
  });
  t.join();
  EXPECT_TRUE(alive);
  EXPECT_FALSE(sent);
  EXPECT_EQ(sendError, ERROR_WINDOW_OF_OTHER_THREAD);
  PumpMessages();
  ASSERT_EQ(got.size(), 100u);
  for (WPARAM i = 0; i < 100; ++i) EXPECT_EQ(got[i], i);
}

TEST_F(Threads, AWaitingLoopWakesForAPostFromAnotherThread) {
  WindowHandle w = Popup(0, 0, 20, 20);
  PumpMessages();
  clock.reset();  // a real wait: the script waits up to a minute, the post ends it at once
  std::thread t([&] { PostMessage(w, WM_USER + 9, 0, 0); });
  ASSERT_TRUE(SetInputScript("wait 60000"));
  MSG m{};
  bool got = false;
  auto start = std::chrono::steady_clock::now();
  while (!got && std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
    if (GetMessage(&m, nullptr, 0, 0) <= 0) break;
    got = m.message == WM_USER + 9;
  }
  t.join();
  EXPECT_TRUE(got);
  ClearInputScript();
}

}  // namespace
}  // namespace uitest
