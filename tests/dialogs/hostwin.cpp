/*
 * Runs test steps inside whatever message loop is active: each step goes into a file-wide queue
 * and a message is posted for it, and the window procedure runs the oldest step when such a
 * message is dispatched.
 */
#include "tests/dialogs/hostwin.h"

#include <deque>

#include "platform/resources.h"

namespace dlgtest {

using namespace plat;

namespace {

constexpr uint32_t kRunStep = 0x8001;  // a message of the application range
std::deque<std::function<void()>> g_steps;

LRESULT QOXAPI HostProc(WindowHandle hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == kRunStep && !g_steps.empty()) {
    // Taken off the queue before it runs, so a step that posts another or enters a nested loop
    // does not find itself at the front.
    auto step = std::move(g_steps.front());
    g_steps.pop_front();
    step();
    return 0;
  }
  return DefWindowProc(hWnd, uMsg, wParam, lParam);
}

}  // namespace

HostWindowC::HostWindowC() {
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = ModuleInstance();
    wc.lpszClassName = "DialogTestHost";
    return RegisterClass(&wc) != 0;
  }();
  (void)registered;
  m_hWnd = CreateWindowEx(0, "DialogTestHost", "Host", WS_POPUP | WS_VISIBLE, 10, 10, 200, 100, nullptr, 0,
                          ModuleInstance(), nullptr);
}

HostWindowC::~HostWindowC() {
  // The queue belongs to the file, not to one window: steps posted through another host window go
  // too.
  g_steps.clear();
  if (IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
}

void HostWindowC::Post(std::function<void()> step) {
  g_steps.push_back(std::move(step));
  PostMessage(m_hWnd, kRunStep, 0, 0);
}

}  // namespace dlgtest
