// Messages: sending, posting, the queue's order (posted, input, paint, timers), hooks, timers and
// the idle turn that keeps a loop from waiting for what can never come.
#include <algorithm>

#include "platform/clock.h"
#include "platform/thread.h"
#include "uicore.h"
#include "uidialog.h"
#include "uidrive.h"

namespace plat::ui {

namespace {

// Tells whether a message passes the caller's window and range; lo and hi both 0 mean no range.
// WM_QUIT passes every filter, so a loop that looks for one window still learns that it must end.
// A thread message has no window and fails any window filter.
bool Matches(const MSG& m, WindowHandle filter, uint32_t lo, uint32_t hi) {
  if (m.message == WM_QUIT) return true;
  if (filter && m.hwnd != filter) return false;
  if (lo == 0 && hi == 0) return true;
  return m.message >= lo && m.message <= hi;
}

bool InputAllowed(WindowHandle filter, uint32_t lo, uint32_t hi) {
  if (filter) return false;  // input is converted for any window; a filtered peek leaves it queued
  if (lo == 0 && hi == 0) return true;
  return (lo <= WM_KEYDOWN && hi >= WM_KEYDOWN) || (lo <= WM_MOUSEMOVE && hi >= WM_MOUSEMOVE);
}

// Runs the newest live hook on a message that is being taken; that hook passes it on through
// CallNextHookEx. While hookDepth is above 0 a nested call returns at once, so a hook that itself
// peeks for messages does not start the chain again.
void CallHooks(Queue& q, MSG* m) {
  if (q.hooks.empty() || q.hookDepth > 0) return;
  ++q.hookDepth;
  Hook* first = nullptr;
  for (Hook* h : q.hooks)
    if (!h->removed) {
      first = h;
      break;
    }
  if (first) first->proc(HC_ACTION, PM_REMOVE, reinterpret_cast<LPARAM>(m));
  --q.hookDepth;
  if (q.hookDepth == 0) {
    // Hooks removed while the chain ran were only marked, because the chain was still using the
    // vector; they are freed now that it has returned.
    auto it = std::remove_if(q.hooks.begin(), q.hooks.end(), [](Hook* h) {
      if (!h->removed) return false;
      delete h;
      return true;
    });
    q.hooks.erase(it, q.hooks.end());
  }
}

// Finds the first posted message that passes the filter and leaves the others in their order.
// Messages to windows that no longer exist are dropped on the way, even when only peeking; those
// without a window are kept. The position given out is the cursor's at the time of taking, not of
// posting.
bool TakePosted(Queue& q, MSG* out, WindowHandle filter, uint32_t lo, uint32_t hi, bool remove) {
  std::lock_guard g(q.wait.m_mutex);
  for (auto it = q.posted.begin(); it != q.posted.end();) {
    if (it->hwnd && !FindWindowAnyThread(it->hwnd)) {
      it = q.posted.erase(it);  // its window is gone
      continue;
    }
    if (Matches(*it, filter, lo, hi)) {
      *out = *it;
      out->pt = TheDesktop().cursorPos;
      if (remove) q.posted.erase(it);
      return true;
    }
    ++it;
  }
  return false;
}

bool TakeTimer(Queue& q, MSG* out, WindowHandle filter, uint32_t lo, uint32_t hi, bool remove) {
  if (q.timers.empty()) return false;
  uint32_t now = TickCount();
  Timer* best = nullptr;
  // The signed differences keep the order right when the 32-bit tick count wraps: due 0xFFFFFFF0
  // and now 0x10 give 32, so the timer is due. The one longest overdue wins.
  for (Timer& t : q.timers)
    if (static_cast<int32_t>(now - t.due) >= 0 && (!best || static_cast<int32_t>(t.due - best->due) < 0)) best = &t;
  if (!best) return false;
  MSG m{HandleFrom<WindowHandle>(best->hwnd), WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->proc), now,
        TheDesktop().cursorPos};
  if (!Matches(m, filter, lo, hi)) return false;
  // The next time counts from now, not from the missed one, so a late timer fires once instead of
  // catching up: every 100, due at 1000 and taken at 1350, it is next due at 1450.
  if (remove) best->due = now + best->elapse;
  *out = m;
  return true;
}

}  // namespace

// Dispatches due timers directly, past the posted messages and the hooks. Taking a timer moves its
// due time on, which lets the loop end.
void FireDueTimers(Queue& q) {
  MSG m;
  while (TakeTimer(q, &m, nullptr, 0, 0, true)) DispatchMessage(&m);
}

// Answers how long a wait may last before a timer is due: 0 when one is overdue, kInfinite when
// there are none.
uint32_t NextTimerDelay(Queue& q) {
  if (q.timers.empty()) return kInfinite;
  uint32_t now = TickCount();
  uint32_t best = kInfinite;
  for (const Timer& t : q.timers) {
    int32_t d = static_cast<int32_t>(t.due - now);
    uint32_t wait = d <= 0 ? 0 : static_cast<uint32_t>(d);
    best = std::min(best, wait);
  }
  return best;
}

void RemoveTimersOf(Queue& q, uint32_t hwnd) {
  // The timers are used without a lock, so only the thread that owns the queue may change them.
  if (q.threadId != CurrentThreadId()) return;
  auto it = std::remove_if(q.timers.begin(), q.timers.end(), [hwnd](const Timer& t) { return t.hwnd == hwnd; });
  q.timers.erase(it, q.timers.end());
}

// Called when the queue gave nothing. True tells the loop to look at the queue again, false that
// nothing is left to wait for. Each turn tries one source in order: the presenter's events, one
// script step, a wait on the presenter, and at last the closing of an open dialog. Taking a single
// step per turn lets its messages be handled before the next step.
bool IdleTurn(Window* modalDialog) {
  Queue& q = ThisQueue();
  PresenterFlush();
  if (PresenterActive() && PresenterPoll()) return true;
  if (ScriptHasSteps()) {
    ScriptTakeStep();
    return true;
  }
  if (PresenterActive() && !ScriptUsedUp()) {
    // Waits no longer than the next timer needs; PostMessage and PostThreadMessage call
    // PresenterWake for messages that come sooner.
    PresenterWait(NextTimerDelay(q));
    return true;
  }
  // Nothing can arrive any more: end what is open rather than wait for ever.
  Window* target = modalDialog ? modalDialog : FrontDialog();
  if (target == nullptr) return false;
  // The first time, the dialog gets an ordinary Cancel click, so its own procedure can close it.
  // Only if a later idle turn finds it still open is it ended by force.
  if (!target->cancelSent) {
    target->cancelSent = true;
    WindowHandle cancel = GetDlgItem(H(target), IDCANCEL);
    PostMessage(H(target), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
    return true;
  }
  Log("dialog \"%s\" still open with no input left: ended with 2", target->text.c_str());
  if (target->dialog && target->dialog->modal)
    ForceEndDialog(target, 2);
  else
    DestroyWindow(H(target));
  return true;
}

}  // namespace plat::ui

namespace plat {

using namespace ui;

// Calls the window procedure directly, without the queue, so the message overtakes everything
// posted. The 0 for an unknown window looks the same as a procedure's answer of 0.
LRESULT SendMessage(WindowHandle hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  Window* w = FindWindow(hWnd);
  if (w == nullptr) return 0;
  return CallProc(w, uMsg, wParam, lParam);
}

bool PostMessage(WindowHandle hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  // Shares ownership of the queue, so it stays alive once the desktop lock is released, even if
  // the window goes away meanwhile. The inner block ends that lock before the queue's own mutex is
  // taken.
  std::shared_ptr<Queue> q;
  if (hWnd == nullptr) {
    q = ThisQueuePtr();
  } else {
    std::lock_guard g(TheDesktop().lock);
    Window* w = FindWindowAnyThread(hWnd);
    if (w == nullptr || w->queue == nullptr) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return false;
    }
    q = w->queue;
  }
  {
    std::lock_guard g(q->wait.m_mutex);
    q->posted.push_back(MSG{hWnd, uMsg, wParam, lParam, TickCount(), {0, 0}});
  }
  // Both wakes are needed, as the receiving thread may be waiting on its queue or in the
  // presenter.
  WakeQueue(*q);
  PresenterWake();
  return true;
}

// The message carries no window, so DispatchMessage delivers it to none; the receiving thread has
// to handle it in its own loop or in a hook.
bool PostThreadMessage(uint32_t idThread, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<Queue> q = QueueOfThread(idThread);
  if (q == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  {
    std::lock_guard g(q->wait.m_mutex);
    q->posted.push_back(MSG{nullptr, uMsg, wParam, lParam, TickCount(), {0, 0}});
  }
  WakeQueue(*q);
  PresenterWake();
  return true;
}

// Sets a flag instead of posting a message. PeekMessage looks at it last, so posted messages,
// input, painting and due timers come before WM_QUIT.
void PostQuitMessage(int nExitCode) {
  Queue& q = ThisQueue();
  {
    std::lock_guard g(q.wait.m_mutex);
    q.quit = true;
    q.quitCode = nExitCode;
  }
  WakeQueue(q);
}

// Tries the sources in a fixed order, each only when the ones before gave nothing: posted
// messages, input, painting, timers, then the quit flag. It never waits; GetMessage adds the
// waiting through IdleTurn.
bool PeekMessage(MSG* lpMsg, WindowHandle hWnd, uint32_t lo, uint32_t hi, uint32_t wRemoveMsg) {
  if (lpMsg == nullptr) return false;
  Queue& q = ThisQueue();
  bool remove = wRemoveMsg & PM_REMOVE;
  MSG m{};
  bool got = TakePosted(q, &m, hWnd, lo, hi, remove);
  if (!got && InputAllowed(hWnd, lo, hi)) {
    // An input entry need not yield a message, so the loop goes on until one does or the input is
    // used up.
    while (!q.input.empty()) {
      if (NextInputMessage(q, &m)) {
        got = true;
        // The input has been converted and cannot be read again, so a mere peek puts the message
        // at the front of the posted ones, where the next call finds it first.
        if (!remove) {
          std::lock_guard g(q.wait.m_mutex);
          q.posted.push_front(m);
        }
        break;
      }
    }
  }
  if (!got) {
    Window* w = NextToPaint(q);
    if (w && (hWnd == nullptr || H(w) == hWnd) && (lo == 0 && hi == 0 ? true : (WM_PAINT >= lo && WM_PAINT <= hi))) {
      // WM_PAINT is made up on the spot and stays pending even with PM_REMOVE: it comes again
      // until BeginPaint or ValidateRect clears the window's update area.
      m = MSG{H(w), WM_PAINT, 0, 0, TickCount(), TheDesktop().cursorPos};
      got = true;
    }
  }
  if (!got) got = TakeTimer(q, &m, hWnd, lo, hi, remove);
  if (!got) {
    std::lock_guard g(q.wait.m_mutex);
    if (q.quit) {
      m = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, TickCount(), {0, 0}};
      if (remove) q.quit = false;
      got = true;
    }
  }
  if (!got) return false;
  q.lastMessageTime = m.time;
  // Hooks see only messages that are really taken, and get m itself, so their changes reach the
  // caller.
  if (remove) CallHooks(q, &m);
  *lpMsg = m;
  return true;
}

// Answers 1 for a message, 0 for WM_QUIT and -1 for a null pointer or an unknown window. A loop
// that tests only for non-zero would go on after -1.
int GetMessage(MSG* lpMsg, WindowHandle hWnd, uint32_t lo, uint32_t hi) {
  if (lpMsg == nullptr) return -1;
  if (hWnd && FindWindow(hWnd) == nullptr) return -1;
  for (;;) {
    if (PeekMessage(lpMsg, hWnd, lo, hi, PM_REMOVE)) return lpMsg->message == WM_QUIT ? 0 : 1;
    if (!IdleTurn(nullptr)) {
      Log("message loop idle with no input left and no dialog open: WM_QUIT");
      *lpMsg = MSG{nullptr, WM_QUIT, 0, 0, TickCount(), {0, 0}};
      return 0;
    }
  }
}

LRESULT DispatchMessage(const MSG* lpMsg) {
  if (lpMsg == nullptr) return 0;
  // A timer with a procedure needs no window; the procedure gets the current tick count, not the
  // message's time.
  if (lpMsg->message == WM_TIMER && lpMsg->lParam != 0) {
    auto proc = reinterpret_cast<TimerProc>(lpMsg->lParam);
    proc(lpMsg->hwnd, WM_TIMER, lpMsg->wParam, TickCount());
    return 0;
  }
  if (lpMsg->hwnd == nullptr) return 0;
  Window* w = FindWindow(lpMsg->hwnd);
  if (w == nullptr) return 0;
  // The procedure may destroy its own window, and w is still read after the call.
  WindowRef ref(w);
  LRESULT r = CallProc(w, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
  // A procedure that ignores WM_PAINT would leave the update area set and be sent the message
  // without end.
  if (lpMsg->message == WM_PAINT && !w->destroyed && w->hasUpdate) ValidateRect(lpMsg->hwnd, nullptr);
  return r;
}

namespace {
// Indexed by the digit: Shift with 2 gives '@'.
constexpr char kShiftDigits[] = ")!@#$%^&*(";
struct OemKey {
  uint32_t vk;
  char plain, shifted;
};
constexpr OemKey kOemKeys[] = {{VK_OEM_1, ';', ':'},      {VK_OEM_PLUS, '=', '+'},  {VK_OEM_COMMA, ',', '<'},
                               {VK_OEM_MINUS, '-', '_'},  {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'}};
}  // namespace

// Turns a key press into a character message for the same window and leaves the key message as it
// is. The character goes to the posted messages, which PeekMessage takes before further input, so
// it arrives ahead of the next key. Keys without a character, such as the arrows, answer false.
bool TranslateMessage(const MSG* lpMsg) {
  if (lpMsg == nullptr || (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN)) return false;
  uint32_t vk = static_cast<uint32_t>(lpMsg->wParam);
  bool shift = GetKeyState(VK_SHIFT) & 0x8000;
  bool ctrl = GetKeyState(VK_CONTROL) & 0x8000;
  uint32_t ch = 0;
  if (vk == VK_PACKET) {
    // VK_PACKET carries its character in the high word of lParam rather than in the key code.
    ch = HIWORD(static_cast<uintptr_t>(lpMsg->lParam));
  } else if (vk >= 'A' && vk <= 'Z') {
    // Ctrl wins over Shift and gives a control code: Ctrl+C becomes 3.
    ch = ctrl ? vk - 'A' + 1 : shift ? vk : vk - 'A' + 'a';
  } else if (vk >= '0' && vk <= '9') {
    ch = shift ? static_cast<uint32_t>(kShiftDigits[vk - '0']) : vk;
  } else if (vk == VK_SPACE) {
    ch = ' ';
  } else if (vk == VK_RETURN) {
    ch = '\r';
  } else if (vk == VK_TAB) {
    ch = '\t';
  } else if (vk == VK_BACK) {
    ch = 8;
  } else if (vk == VK_ESCAPE) {
    ch = 27;
  } else {
    for (const OemKey& k : kOemKeys)
      if (k.vk == vk) ch = static_cast<uint32_t>(shift ? k.shifted : k.plain);
  }
  if (ch == 0) return false;
  uint32_t msg = lpMsg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  Queue& q = ThisQueue();
  {
    std::lock_guard g(q.wait.m_mutex);
    q.posted.push_back(MSG{lpMsg->hwnd, msg, ch, lpMsg->lParam, lpMsg->time, lpMsg->pt});
  }
  return true;
}

uint32_t GetMessageTime() { return ThisQueue().lastMessageTime; }

HookHandle SetWindowsHookEx(int idHook, HookProc lpfn, InstanceHandle, uint32_t dwThreadId) {
  if (idHook != WH_GETMESSAGE || lpfn == nullptr || (dwThreadId != 0 && dwThreadId != CurrentThreadId())) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto* h = new Hook;
  h->proc = lpfn;
  h->threadId = CurrentThreadId();
  if (AddHandle(h) == 0) {
    delete h;
    SetLastError(ERROR_TOO_MANY_HANDLES);
    return nullptr;
  }
  Queue& q = ThisQueue();
  // The newest hook goes to the front and is the first to run.
  q.hooks.insert(q.hooks.begin(), h);
  return HandleFrom<HookHandle>(h->handle);
}

bool UnhookWindowsHookEx(HookHandle hhk) {
  auto* h = Find<Hook>(hhk, Kind::Hook);
  if (h == nullptr || h->threadId != CurrentThreadId()) {
    SetLastError(ERROR_INVALID_HOOK_HANDLE);
    return false;
  }
  RemoveHandle(h->handle);
  h->removed = true;
  Queue& q = ThisQueue();
  // While the chain runs the hook stays in the vector, marked as removed, and CallHooks frees it
  // afterwards.
  if (q.hookDepth == 0) {
    q.hooks.erase(std::remove(q.hooks.begin(), q.hooks.end(), h), q.hooks.end());
    delete h;
  }
  return true;
}

// Finds the calling hook by its handle and runs the next live one behind it; at the end of the
// chain the answer is 0.
LRESULT CallNextHookEx(HookHandle hhk, int nCode, WPARAM wParam, LPARAM lParam) {
  Queue& q = ThisQueue();
  auto it = std::find_if(q.hooks.begin(), q.hooks.end(), [hhk](Hook* h) { return h->handle == HandleValue(hhk); });
  if (it == q.hooks.end()) return 0;
  for (++it; it != q.hooks.end(); ++it)
    if (!(*it)->removed) return (*it)->proc(nCode, wParam, lParam);
  return 0;
}

uintptr_t SetTimer(WindowHandle hWnd, uintptr_t nIDEvent, uint32_t uElapse, TimerProc lpTimerFunc) {
  Queue& q = ThisQueue();
  uint32_t hwnd = 0;
  if (hWnd) {
    Window* w = FindWindow(hWnd);
    if (w == nullptr) return 0;
    hwnd = w->handle;
  } else {
    // Without a window the caller's id is ignored and a new one made; the caller needs the answer
    // to stop the timer.
    nIDEvent = ++q.nextTimerId;
  }
  uElapse = std::max<uint32_t>(uElapse, 10);  // the platform's shortest interval
  uint32_t due = TickCount() + uElapse;
  // Setting a timer again with the same window and id restarts it with the new interval and
  // procedure.
  for (Timer& t : q.timers)
    if (t.hwnd == hwnd && t.id == nIDEvent) {
      t.elapse = uElapse;
      t.due = due;
      t.proc = lpTimerFunc;
      // 0 means failure to the caller, so a window's timer with id 0 is answered as 1, though it
      // is stored as 0.
      return hWnd ? (nIDEvent ? nIDEvent : 1) : nIDEvent;
    }
  q.timers.push_back(Timer{hwnd, nIDEvent, uElapse, due, lpTimerFunc});
  return hWnd ? (nIDEvent ? nIDEvent : 1) : nIDEvent;
}

// Timer messages are made only when the queue is read, so a timer stopped here leaves none behind.
bool KillTimer(WindowHandle hWnd, uintptr_t uIDEvent) {
  Queue& q = ThisQueue();
  uint32_t hwnd = HandleValue(hWnd);
  auto it = std::find_if(q.timers.begin(), q.timers.end(),
                         [&](const Timer& t) { return t.hwnd == hwnd && t.id == uIDEvent; });
  if (it == q.timers.end()) return false;
  q.timers.erase(it);
  return true;
}

}  // namespace plat
