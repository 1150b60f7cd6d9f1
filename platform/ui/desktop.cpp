// The desktop's state (metrics, work area, colours, input devices) and the threads' queues.
#include <map>

#include "platform/thread.h"
#include "uicore.h"

namespace plat::ui {

namespace {

// Holds the process's one desktop, with its metrics, colours and work area, and a message queue
// for each thread that asks for one. TheDesktop builds the desktop with its defaults on first use,
// and the desktop's lock guards both its fields and the map from thread id to queue. A thread owns
// its queue through a thread-local pointer, while the map holds weak pointers, so a queue goes
// when its thread ends unless someone else still holds it.
struct MetricDefault {
  int index, value;
};
constexpr MetricDefault kMetrics[] = {
    {SM_CXSCREEN, 1024}, {SM_CYSCREEN, 768},  {SM_CXVSCROLL, 17},  {SM_CYHSCROLL, 17},   {SM_CYCAPTION, 19},
    {SM_CXBORDER, 1},    {SM_CYBORDER, 1},    {SM_CXDLGFRAME, 3},  {SM_CYDLGFRAME, 3},   {SM_CYVTHUMB, 17},
    {SM_CXHTHUMB, 17},   {SM_CXICON, 32},     {SM_CYICON, 32},     {SM_CXCURSOR, 32},    {SM_CYCURSOR, 32},
    {SM_CYVSCROLL, 17},  {SM_CXHSCROLL, 17},  {SM_CXMIN, 112},     {SM_CYMIN, 27},       {SM_CXFRAME, 4},
    {SM_CYFRAME, 4},     {SM_CXDOUBLECLK, 4}, {SM_CYDOUBLECLK, 4}, {SM_CXEDGE, 2},       {SM_CYEDGE, 2},
};

constexpr COLORREF kFace = RGB(220, 218, 213);
// The position in the table is the COLOR_ index, so entries must keep their order: entry 15,
// counted from 0, is COLOR_BTNFACE.
constexpr COLORREF kColors[COLOR_COUNT] = {
    RGB(200, 200, 200),  // scroll bar track
    RGB(58, 110, 165),   // desktop
    RGB(10, 36, 106),    // active caption
    RGB(128, 128, 128),  // inactive caption
    kFace,               // menu
    RGB(255, 255, 255),  // window
    RGB(0, 0, 0),        // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(255, 255, 255),  // caption text
    kFace,               // active border
    kFace,               // inactive border
    RGB(128, 128, 128),  // application workspace
    RGB(10, 36, 106),    // highlight
    RGB(255, 255, 255),  // highlight text
    kFace,               // face
    RGB(128, 128, 128),  // shadow
    RGB(128, 128, 128),  // grey text
    RGB(0, 0, 0),        // button text
    kFace,               // inactive caption text
    RGB(255, 255, 255),  // highlight edge
    RGB(64, 64, 64),     // dark shadow
    kFace,               // light edge
    RGB(0, 0, 0),        // tooltip text
    RGB(255, 255, 225),  // tooltip background
    RGB(181, 181, 181),
    RGB(0, 0, 128),      // hot light
    RGB(166, 202, 240),
    RGB(192, 192, 192),
    RGB(10, 36, 106),
    kFace,
};

struct Queues {
  std::map<uint32_t, std::weak_ptr<Queue>> byThread;
};
// Never freed, so the map can still be used while threads and static objects are torn down at
// exit.
Queues& TheQueues() {
  static auto* q = new Queues;
  return *q;
}

}  // namespace

void ResetDesktopDefaults(Desktop& d) {
  std::lock_guard g(d.lock);
  // Indexes missing from kMetrics keep the value they had.
  for (const MetricDefault& m : kMetrics) d.metrics[m.index] = m.value;
  d.workArea = {0, 0, 1024, 728};
  for (int i = 0; i < COLOR_COUNT; ++i) d.sysColors[i] = kColors[i];
  d.commonControlsVersion = 6u << 16;
}

Desktop& TheDesktop() {
  static Desktop* d = [] {
    auto* desk = new Desktop;  // lives as long as the process
    // The new desktop is passed in because a call to TheDesktop from here would enter this
    // initialiser again.
    ResetDesktopDefaults(*desk);
    return desk;
  }();
  return *d;
}

std::shared_ptr<Queue> ThisQueuePtr() {
  thread_local std::shared_ptr<Queue> q = [] {
    auto p = std::make_shared<Queue>();
    p->threadId = CurrentThreadId();
    std::lock_guard g(TheDesktop().lock);
    TheQueues().byThread[p->threadId] = p;
    return p;
  }();
  return q;
}

Queue& ThisQueue() { return *ThisQueuePtr(); }

// Null when the thread never asked for a queue, and also when its queue is already gone.
std::shared_ptr<Queue> QueueOfThread(uint32_t threadId) {
  std::lock_guard g(TheDesktop().lock);
  auto it = TheQueues().byThread.find(threadId);
  if (it == TheQueues().byThread.end()) return nullptr;
  return it->second.lock();
}

void WakeQueue(Queue& q) {
  {
    // The flag is set under the mutex so that a waiter between its test of the flag and its sleep
    // cannot miss the wake-up.
    std::lock_guard g(q.wait.m_mutex);
    q.wake = true;
  }
  q.wait.m_cond.notify_all();
}

}  // namespace plat::ui

namespace plat {

int GetSystemMetrics(int nIndex) {
  // Keeps the index inside the metrics array; an unknown metric reads as 0.
  if (nIndex < 0 || nIndex >= SM_CMETRICS) return 0;
  ui::Desktop& d = ui::TheDesktop();
  std::lock_guard g(d.lock);
  return d.metrics[nIndex];
}

bool SystemParametersInfo(uint32_t uiAction, uint32_t, void* pvParam, uint32_t) {
  ui::Desktop& d = ui::TheDesktop();
  std::lock_guard g(d.lock);
  if (pvParam == nullptr) return false;
  if (uiAction == SPI_GETWORKAREA) {
    *static_cast<RECT*>(pvParam) = d.workArea;
    return true;
  }
  if (uiAction == SPI_SETWORKAREA) {
    d.workArea = *static_cast<const RECT*>(pvParam);
    return true;
  }
  return false;
}

uint32_t GetDoubleClickTime() { return 500; }

}  // namespace plat
