// Messages: the queue's order, timers on the clock, hooks, idle loops and last errors.
#include "uitest.h"

namespace uitest {
namespace {

using namespace plat;

class Messages : public UiTest {};

TEST_F(Messages, PostedMessagesComeBeforePaintAndPaintBeforeTimers) {
  WindowHandle w = Popup(0, 0, 50, 50);
  PumpMessages();
  // The three messages are made ready in the reverse of the order wanted: the timer is due at 10
  // and the clock stands at 20 before the paint and the post are asked for.
  SetTimer(w, 5, 10, nullptr);
  clock->Advance(20);
  InvalidateRect(w, nullptr, false);
  PostMessage(w, WM_USER + 1, 0, 0);
  std::vector<uint32_t> order;
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE) && order.size() < 3) {
    order.push_back(m.message);
    // Dispatching lets the window paint and so validate itself; an area left invalid would bring
    // WM_PAINT again ahead of the timer.
    DispatchMessage(&m);
  }
  EXPECT_EQ(order, (std::vector<uint32_t>{WM_USER + 1, WM_PAINT, WM_TIMER}));
}

TEST_F(Messages, TimersFireOnThePlatformClockWithoutPilingUp) {
  WindowHandle w = Popup(0, 0, 50, 50);
  PumpMessages();
  int fired = 0;
  handler = [&](WindowHandle, uint32_t m, WPARAM id, LPARAM, LRESULT& r) {
    if (m != WM_TIMER || id != 7) return false;
    ++fired;
    r = 0;
    return true;
  };
  EXPECT_EQ(SetTimer(w, 7, 100, nullptr), 7u);
  clock->Advance(99);
  PumpMessages();
  EXPECT_EQ(fired, 0);
  // The clock is now 350 past the start, so the periods ending at 100, 200 and 300 have gone by
  // and yield one message. A further 100 passes the next period and yields the second.
  clock->Advance(251);  // three periods late: one message, then the next period
  PumpMessages();
  EXPECT_EQ(fired, 1);
  clock->Advance(100);
  PumpMessages();
  EXPECT_EQ(fired, 2);
  EXPECT_TRUE(KillTimer(w, 7));
  EXPECT_FALSE(KillTimer(w, 7));
  clock->Advance(500);
  PumpMessages();
  EXPECT_EQ(fired, 2);
}

int timerCalls;
void QOXAPI OnTimer(WindowHandle, uint32_t, uintptr_t, uint32_t) { ++timerCalls; }

TEST_F(Messages, ATimerWithAProcedureCallsIt) {
  timerCalls = 0;
  // Without a window the id passed in is ignored and a new one returned, which KillTimer needs.
  uintptr_t id = SetTimer(nullptr, 0, 50, OnTimer);
  EXPECT_NE(id, 0u);
  clock->Advance(50);
  PumpMessages();
  EXPECT_EQ(timerCalls, 1);
  KillTimer(nullptr, id);
}

std::vector<uint32_t> hooked;
HookHandle hook;
// A hook procedure is a plain function without a context argument, hence the variables outside it.
// lp points at the message about to be handed out, so writing to it changes what gets dispatched.
LRESULT QOXAPI GetMessageHook(int code, WPARAM wp, LPARAM lp) {
  auto* m = reinterpret_cast<MSG*>(lp);
  hooked.push_back(m->message);
  if (m->message == WM_USER + 2) m->message = WM_USER + 3;  // a hook may change what comes
  return CallNextHookEx(hook, code, wp, lp);
}

TEST_F(Messages, AGetMessageHookSeesAndMayChangeEachMessage) {
  WindowHandle w = Popup(0, 0, 50, 50);
  PumpMessages();
  hooked.clear();
  hook = SetWindowsHookEx(WH_GETMESSAGE, GetMessageHook, nullptr, 0);
  ASSERT_NE(hook, nullptr);
  std::vector<uint32_t> got;
  handler = [&](WindowHandle, uint32_t m, WPARAM, LPARAM, LRESULT& r) {
    if (m < WM_USER) return false;
    got.push_back(m);
    r = 0;
    return true;
  };
  PostMessage(w, WM_USER + 2, 0, 0);
  PumpMessages();
  // The hook notes the number before changing it, the window gets it afterwards: 2 here, 3 below.
  EXPECT_EQ(hooked, (std::vector<uint32_t>{WM_USER + 2}));
  EXPECT_EQ(got, (std::vector<uint32_t>{WM_USER + 3}));
  EXPECT_TRUE(UnhookWindowsHookEx(hook));
  EXPECT_FALSE(UnhookWindowsHookEx(hook));
  PostMessage(w, WM_USER + 4, 0, 0);
  PumpMessages();
  EXPECT_EQ(hooked.size(), 1u);
}

TEST_F(Messages, AnIdleLoopWithNothingLeftToComeEnds) {
  MSG m;
  EXPECT_EQ(GetMessage(&m, nullptr, 0, 0), 0);  // no window, no script: WM_QUIT
  PostQuitMessage(3);
  EXPECT_EQ(GetMessage(&m, nullptr, 0, 0), 0);
  EXPECT_EQ(m.wParam, 3u);
}

TEST_F(Messages, TranslateMessageTypesTheKeysCharacters) {
  WindowHandle w = Popup(0, 0, 50, 50);
  std::u32string typed;
  handler = [&](WindowHandle, uint32_t m, WPARAM ch, LPARAM, LRESULT& r) {
    if (m != WM_CHAR) return false;
    typed.push_back(static_cast<char32_t>(ch));
    r = 0;
    return true;
  };
  SetFocus(w);
  std::string error;
  // Shift+7 gives & and Ctrl+Z the control character 0x1A. The two UTF-8 bytes C3 A9 arrive as one
  // WM_CHAR, and the x after them is no hex digit, so it ends the escape.
  ASSERT_TRUE(RunInputScript("key a\nkey Shift+7\nkey Ctrl+Z\ntype \xC3\xA9x\n", &error)) << error;
  EXPECT_EQ(typed, std::u32string(U"a&\x1A\u00E9x"));
}

TEST_F(Messages, LastErrorsHaveTexts) {
  EXPECT_EQ(SystemMessageText(ERROR_RESOURCE_NAME_NOT_FOUND), "The module has no resource of that name.");
  EXPECT_NE(SystemMessageText(ERROR_WINDOW_REFUSED), SystemMessageText(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_EQ(SystemMessageText(123456), "Error 123456.");
}

// Halves round away from zero: 7*3/2 is 10.5 and gives 11, -10.5 gives -11. A zero divisor gives
// -1, as does a result beyond 32 signed bits, such as 0x7FFFFFFF*4/2.
TEST(MulDiv, RoundsAndRefusesWhatDoesNotFit) {
  struct Case {
    int a, b, c, want;
  } cases[] = {{8, 96, 72, 11}, {-8, 96, 72, -11}, {7, 3, 2, 11}, {-7, 3, 2, -11}, {5, 1, 0, -1},
               {0x7FFFFFFF, 4, 2, -1}, {10, 3, 4, 8}};
  for (const Case& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.want) << c.a << " " << c.b << " " << c.c;
}

}  // namespace
}  // namespace uitest
