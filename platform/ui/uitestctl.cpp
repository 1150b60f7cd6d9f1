// The desktop's settable parts and the reset between tests.
#include <mutex>

#include "shell.h"
#include "testkit.h"
#include "uicore.h"
#include "uidrive.h"

namespace plat::ui {
// Gives tests control of the simulated desktop: they set its metrics and common-controls version,
// read back what programs did to it, and return it to its starting state. The setters and getters
// go through the one desktop object under its lock, while input, timers, hooks and focus belong to
// the calling thread's queue. ResetWindowSystem covers both, and destroys the thread's windows
// before it empties the queue.
std::vector<std::string> TakeOpenedUrls(bool clear);  // shell.cpp
}

namespace plat {

using namespace ui;

void SetSystemMetric(int nIndex, int value) {
  if (nIndex < 0 || nIndex >= SM_CMETRICS) return;
  Desktop& d = TheDesktop();
  std::lock_guard g(d.lock);
  d.metrics[nIndex] = value;
}

void SetCommonControlsVersion(uint16_t wMajor, uint16_t wMinor) {
  Desktop& d = TheDesktop();
  std::lock_guard g(d.lock);
  // The major version fills the high 16 bits, so versions compare as plain integers: 4.71 becomes
  // 0x00040047.
  d.commonControlsVersion = (static_cast<uint32_t>(wMajor) << 16) | wMinor;
}

std::vector<uint32_t> Beeps() {
  Desktop& d = TheDesktop();
  std::lock_guard g(d.lock);
  return d.beeps;
}

void ClearBeeps() {
  Desktop& d = TheDesktop();
  std::lock_guard g(d.lock);
  d.beeps.clear();
}

std::vector<std::string> OpenedUrls() { return TakeOpenedUrls(false); }

size_t LiveUiHandles() { return LiveHandles(); }

bool PresenterShown() { return PresenterActive(); }

void ResetWindowSystem() {
  ClearInputScript();
  Queue& q = ThisQueue();
  // The list is copied under the lock, but DestroyWindow runs outside it. One call can take
  // further windows with it, so the list is read afresh for each round.
  for (;;) {
    std::vector<Window*> tops;
    {
      std::lock_guard g(TheDesktop().lock);
      tops = TheDesktop().topLevels;
    }
    Window* mine = nullptr;
    // Other threads' windows stay. Skipping those already being destroyed keeps the loop from
    // picking one for ever.
    for (Window* t : tops)
      if (t->threadId == q.threadId && !t->destroyed && !t->destroying) mine = t;
    if (mine == nullptr) break;
    DestroyWindow(H(mine));
  }
  {
    std::lock_guard g(q.wait.m_mutex);
    q.posted.clear();
    q.quit = false;
    q.wake = false;
  }
  q.input.clear();
  q.timers.clear();
  for (Hook* h : q.hooks) {
    // The handle goes first, so it never leads to a deleted hook.
    RemoveHandle(h->handle);
    delete h;
  }
  q.hooks.clear();
  q.focus = q.active = q.capture = nullptr;
  Desktop& d = TheDesktop();
  {
    std::lock_guard g(d.lock);
    std::fill(std::begin(d.keys), std::end(d.keys), 0);
    std::fill(std::begin(d.buttons), std::end(d.buttons), false);
    d.lastClick = {};
    d.cursorPos = {0, 0};
    d.beeps.clear();
  }
  d.cursor = nullptr;
  ResetDesktopDefaults(d);
  TakeOpenedUrls(true);
}

}  // namespace plat
