#include "memory.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_set>

namespace plat {

struct MemBlock {
  uint32_t flags;
  uint32_t lockCount;
  size_t size;
  void* data;
};

namespace {

std::atomic<int> g_failAllocs{0};

struct BlockRegistry {
  std::mutex lock;
  std::unordered_set<MemBlock*> blocks;
};

BlockRegistry& Registry() {
  static BlockRegistry* r = new BlockRegistry;  // outlives every static destructor
  return *r;
}

}  // namespace

void MemFailNextAllocs(int n) { g_failAllocs = n; }

MemHandle MemAlloc(uint32_t dwFlags, size_t size) {
  for (int n = g_failAllocs.load(); n > 0;) {
    if (g_failAllocs.compare_exchange_weak(n, n - 1)) return nullptr;
  }
  auto* b = new (std::nothrow) MemBlock{dwFlags, 0, size, nullptr};
  if (b == nullptr) return nullptr;
  b->data = (dwFlags & MemZeroInit) ? std::calloc(1, size ? size : 1) : std::malloc(size ? size : 1);
  if (b->data == nullptr) {
    delete b;
    return nullptr;
  }
  std::lock_guard g(Registry().lock);
  Registry().blocks.insert(b);
  return b;
}

void* MemLock(MemHandle h) {
  if (h == nullptr) return nullptr;
  ++h->lockCount;
  return h->data;
}

bool MemUnlock(MemHandle h) {
  if (h == nullptr || h->lockCount == 0) return false;
  return --h->lockCount != 0;
}

uint32_t MemFlags(MemHandle h) { return h ? (h->flags & ~0xFFu) | (h->lockCount & 0xFFu) : 0; }

size_t MemSize(MemHandle h) { return h ? h->size : 0; }

MemHandle MemFree(MemHandle h) {
  if (h == nullptr) return nullptr;
  {
    std::lock_guard g(Registry().lock);
    if (Registry().blocks.erase(h) == 0) return h;
  }
  std::free(h->data);
  delete h;
  return nullptr;
}

MemHandle MemHandleOf(const void* p) {
  std::lock_guard g(Registry().lock);
  for (MemBlock* b : Registry().blocks)
    if (b->data == p) return b;
  return nullptr;
}

size_t MemLiveBlocks() {
  std::lock_guard g(Registry().lock);
  return Registry().blocks.size();
}

}  // namespace plat
