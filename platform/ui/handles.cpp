// The handle table: a handle is a slot index in the low 16 bits and the slot's generation in the
// high 16 bits, so every handle is below 2^32 and one whose object is gone no longer matches.
// Freed slots are reused oldest first, which keeps a stale handle stale for as long as possible.
#include <deque>
#include <vector>

#include "uicore.h"

namespace plat::ui {

namespace {

struct Slot {
  Object* obj = nullptr;
  uint16_t generation = 1;
};

struct Table {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is never used
  std::deque<uint16_t> free;
  size_t live = 0;
};

Table& TheTable() {
  static auto* t = new Table;  // outlives every window that static destructors might still touch
  return *t;
}

}  // namespace

uint32_t AddHandle(Object* obj) {
  std::lock_guard g(TheDesktop().lock);
  Table& t = TheTable();
  uint16_t index;
  if (!t.free.empty() && (t.slots.size() > 0xFFFF || t.free.size() > 256)) {
    index = t.free.front();
    t.free.pop_front();
  } else if (t.slots.size() <= 0xFFFF) {
    index = static_cast<uint16_t>(t.slots.size());
    t.slots.emplace_back();
  } else {
    return 0;
  }
  Slot& s = t.slots[index];
  s.obj = obj;
  ++t.live;
  obj->handle = (static_cast<uint32_t>(s.generation) << 16) | index;
  return obj->handle;
}

void RemoveHandle(uint32_t handle) {
  std::lock_guard g(TheDesktop().lock);
  Table& t = TheTable();
  uint16_t index = static_cast<uint16_t>(handle & 0xFFFF);
  if (index == 0 || index >= t.slots.size()) return;
  Slot& s = t.slots[index];
  if (s.obj == nullptr || s.generation != (handle >> 16)) return;
  s.obj = nullptr;
  s.generation = static_cast<uint16_t>(s.generation == 0xFFFF ? 1 : s.generation + 1);
  t.free.push_back(index);
  --t.live;
}

Object* FindHandle(uint32_t handle, Kind kind) {
  std::lock_guard g(TheDesktop().lock);
  Table& t = TheTable();
  uint16_t index = static_cast<uint16_t>(handle & 0xFFFF);
  if (index == 0 || index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[index];
  if (s.obj == nullptr || s.generation != (handle >> 16) || s.obj->kind != kind) return nullptr;
  return s.obj;
}

size_t LiveHandles() {
  std::lock_guard g(TheDesktop().lock);
  return TheTable().live;
}

}  // namespace plat::ui
