#include "thread.h"

#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <system_error>

#include "sync.h"

namespace plat {

namespace {
std::atomic<int> g_failStarts{0};

void ApplyPriority(ThreadPriority p) {
  // Raising a priority needs rights the process rarely has; a refusal is not an error.
  int nice = 0;
  switch (p) {
    case ThreadPriority::Normal: return;
    case ThreadPriority::AboveNormal: nice = -2; break;
    case ThreadPriority::Highest: nice = -5; break;
    case ThreadPriority::TimeCritical: nice = -10; break;
  }
  (void)setpriority(PRIO_PROCESS, static_cast<id_t>(CurrentThreadId()), nice);
}
}  // namespace

// The id is asked for on every block of a scan: each thread keeps its own after the first call.
// A forked child's thread has a new id, so the fork handler drops the copy it inherited.
namespace {
thread_local uint32_t t_threadId = 0;
void ForgetThreadId() { t_threadId = 0; }
}  // namespace

uint32_t CurrentThreadId() {
  if (t_threadId == 0) {
    static const bool registered = ::pthread_atfork(nullptr, nullptr, ForgetThreadId) == 0;
    (void)registered;
    t_threadId = static_cast<uint32_t>(::syscall(SYS_gettid));
  }
  return t_threadId;
}

void Thread::FailNextStarts(int n) { g_failStarts = n; }

Thread::~Thread() { Join(); }

bool Thread::Start(std::function<void()> fn, ThreadPriority priority) {
  if (m_thread.joinable()) return false;
  for (int n = g_failStarts.load(); n > 0;) {
    if (g_failStarts.compare_exchange_weak(n, n - 1)) return false;
  }
  m_dwId = 0;
  Event started(true, false);
  try {
    m_thread = std::thread([this, &started, fn = std::move(fn), priority]() mutable {
      m_dwId = CurrentThreadId();
      started.Set();
      ApplyPriority(priority);
      fn();
    });
  } catch (const std::system_error&) {
    return false;
  }
  started.Wait(kInfinite);  // the id is known when Start returns
  return true;
}

void Thread::Join() {
  if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id()) m_thread.join();
}

}  // namespace plat

