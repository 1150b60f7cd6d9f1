// Movable memory blocks with a handle and a lock count: one heap of handles for the whole process,
// so a block allocated by one module may be freed by another.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat {

struct MemBlock;
using MemHandle = MemBlock*;

enum : uint32_t {
  MemMoveable = 0x0002,
  MemZeroInit = 0x0040,
  MemShare = 0x2000,
};

// Allocates a block; null when the allocation fails.
MemHandle MemAlloc(uint32_t dwFlags, size_t size);
// Locks the block and answers its address; each lock raises the lock count.
void* MemLock(MemHandle h);
// Lowers the lock count; true while the block stays locked.
bool MemUnlock(MemHandle h);
// The block's flags word: the lock count in the low byte.
uint32_t MemFlags(MemHandle h);
size_t MemSize(MemHandle h);
// Frees the block whatever its lock count; answers null on success, the handle otherwise. A handle
// that is not live (never handed out, or freed already) is refused and logged, here and in every
// other call, which then answers null, false or 0.
MemHandle MemFree(MemHandle h);
// The handle of a block from the address MemLock gave; null when the address is not a block's.
MemHandle MemHandleOf(const void* p);
// Number of blocks currently allocated.
size_t MemLiveBlocks();

// Test seam: the next n allocations fail.
void MemFailNextAllocs(int n);

}  // namespace plat
