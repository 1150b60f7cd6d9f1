/*
 * Keeps one process-wide table from handle tokens to heap blocks. MemAlloc builds a block's header
 * and its bytes and enters them in the registry; the other calls look the token up there under one
 * mutex and answer null, false or 0 when it is absent. A handle has pointer type but holds a
 * token, so it must not be dereferenced. The lock count is bookkeeping only: the bytes stay where
 * they were allocated, and MemFree does not look at it.
 */
#include "memory.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>
#include <unordered_map>

#include "platlog.h"

namespace plat {

struct MemBlock {
  uint32_t flags;
  uint32_t lockCount;
  size_t size;
  void* data;
};

namespace {

std::atomic<int> g_failAllocs{0};

// The process's one heap of handles. A handle is a token that is never handed out twice, not the
// block's address, so a stale handle cannot reach a block allocated later at the same address.
class BlockRegistry {
 public:
  MemHandle Add(MemBlock* b) {
    std::lock_guard g(m_lock);
    uintptr_t token;
    do {
      m_next += kStep;
      // 0 is skipped on wrap-around because a null handle means failure. The first tokens are 16,
      // 32 and 48; after a wrap the loop passes over those still live.
      if (m_next == 0) m_next = kStep;
      token = m_next;
    } while (m_blocks.count(token) != 0);
    m_blocks.emplace(token, b);
    return reinterpret_cast<MemHandle>(token);
  }
  MemBlock* Remove(MemHandle h) {
    std::lock_guard g(m_lock);
    auto it = m_blocks.find(reinterpret_cast<uintptr_t>(h));
    if (it == m_blocks.end()) return nullptr;
    MemBlock* b = it->second;
    m_blocks.erase(it);
    return b;
  }
  // Runs fn(block) under the lock when h is live; answers whether it is.
  template <class Fn>
  bool With(MemHandle h, Fn fn) {
    // The mutex is not recursive, so fn must not call back into the registry. Callers log a
    // refusal only after this returns.
    std::lock_guard g(m_lock);
    auto it = m_blocks.find(reinterpret_cast<uintptr_t>(h));
    if (it == m_blocks.end()) return false;
    fn(*it->second);
    return true;
  }
  MemHandle Find(const void* p) {
    std::lock_guard g(m_lock);
    // A linear scan that matches a block's first byte only; an address inside a block finds
    // nothing.
    for (const auto& [token, b] : m_blocks)
      if (b->data == p) return reinterpret_cast<MemHandle>(token);
    return nullptr;
  }
  size_t Size() {
    std::lock_guard g(m_lock);
    return m_blocks.size();
  }

 private:
  static constexpr uintptr_t kStep = 16;  // looks like an aligned address to a caller that prints it
  std::mutex m_lock;
  uintptr_t m_next = 0;
  std::unordered_map<uintptr_t, MemBlock*> m_blocks;
};

BlockRegistry& Registry() {
  static BlockRegistry* r = new BlockRegistry;  // outlives every static destructor
  return *r;
}

void Refused(const char* what, MemHandle h) {
  char line[96];
  std::snprintf(line, sizeof line, "%s refused: %p is not a live memory handle", what, static_cast<void*>(h));
  PlatformLog(line);
}

}  // namespace

void MemFailNextAllocs(int n) { g_failAllocs = n; }

MemHandle MemAlloc(uint32_t dwFlags, size_t size) {
  for (int n = g_failAllocs.load(); n > 0;) {
    // A failed exchange reloads n, so the loop ends once this call has claimed one forced failure
    // or none are left.
    if (g_failAllocs.compare_exchange_weak(n, n - 1)) return nullptr;
  }
  auto* b = new (std::nothrow) MemBlock{dwFlags, 0, size, nullptr};
  if (b == nullptr) return nullptr;
  // A zero size still asks for one byte, so null can only mean failure; MemSize goes on reporting
  // 0.
  b->data = (dwFlags & MemZeroInit) ? std::calloc(1, size ? size : 1) : std::malloc(size ? size : 1);
  if (b->data == nullptr) {
    delete b;
    return nullptr;
  }
  return Registry().Add(b);
}

void* MemLock(MemHandle h) {
  void* p = nullptr;
  if (h != nullptr && !Registry().With(h, [&](MemBlock& b) {
        ++b.lockCount;
        p = b.data;
      }))
    Refused("MemLock", h);
  return p;
}

bool MemUnlock(MemHandle h) {
  bool locked = false;
  if (h != nullptr && !Registry().With(h, [&](MemBlock& b) {
        // An unlock at count 0 changes nothing. From 2 the count falls to 1 and the answer is
        // true; from 1 it falls to 0 and the answer is false.
        if (b.lockCount != 0) locked = --b.lockCount != 0;
      }))
    Refused("MemUnlock", h);
  return locked;
}

uint32_t MemFlags(MemHandle h) {
  uint32_t flags = 0;
  // The count replaces the low byte of the allocation flags: 0x2042 locked once reads 0x2001.
  if (h != nullptr && !Registry().With(h, [&](MemBlock& b) { flags = (b.flags & ~0xFFu) | (b.lockCount & 0xFFu); }))
    Refused("MemFlags", h);
  return flags;
}

size_t MemSize(MemHandle h) {
  size_t size = 0;
  if (h != nullptr && !Registry().With(h, [&](MemBlock& b) { size = b.size; })) Refused("MemSize", h);
  return size;
}

MemHandle MemFree(MemHandle h) {
  if (h == nullptr) return nullptr;
  // The entry leaves the table before the memory is freed, so of two threads freeing one handle
  // only one gets the block.
  MemBlock* b = Registry().Remove(h);
  if (b == nullptr) {
    Refused("MemFree", h);
    return h;
  }
  std::free(b->data);
  delete b;
  return nullptr;
}

MemHandle MemHandleOf(const void* p) { return p ? Registry().Find(p) : nullptr; }

size_t MemLiveBlocks() { return Registry().Size(); }

}  // namespace plat
