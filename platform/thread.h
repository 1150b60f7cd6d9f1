// Threads with a best-effort priority, and the calling thread's id.
#pragma once

#include <cstdint>
#include <atomic>
#include <functional>
#include <thread>

namespace plat {

enum class ThreadPriority { Normal, AboveNormal, Highest, TimeCritical };

// The calling thread's id as a 32-bit number (the kernel's thread id).
uint32_t CurrentThreadId();

class Thread {
 public:
  Thread() = default;
  ~Thread();  // joins a thread that still runs
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // Starts fn on a new thread; false when the thread cannot be created.
  bool Start(std::function<void()> fn, ThreadPriority priority = ThreadPriority::Normal);
  void Join();
  bool Joinable() const { return m_thread.joinable(); }
  // The started thread's id (0 before it has run its first instruction or when none runs).
  uint32_t Id() const { return m_dwId.load(); }

  // Test seam: the next n starts fail.
  static void FailNextStarts(int n);

 private:
  std::thread m_thread;
  std::atomic<uint32_t> m_dwId{0};
};

}  // namespace plat
