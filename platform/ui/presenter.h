// Between the window layer and a presenter: the shared object (qoxpresent.so, beside the platform
// library) that shows the top-level windows on a desktop and feeds the desktop's input back.
#pragma once

#include <cstdint>

namespace plat::presenter {

// Input as the layer takes it: screen coordinates, virtual keys.
struct Event {
  enum Type : uint32_t { Move, Button, Key } type;
  int x = 0, y = 0;
  int button = 0;  // 0 left, 1 right, 2 middle
  bool down = false;
  uint32_t vk = 0;
  uint32_t ch = 0;  // the character of VK_PACKET
};

// What the layer gives the presenter.
struct HostC {
  uint32_t size;
  void (*input)(const Event& e);
  void (*close)(uint32_t window);        // the desktop asks to close a window
  uint32_t (*windowAt)(int x, int y);    // the window shown under a screen point, 0 when none
};

class PresenterC {
 public:
  virtual ~PresenterC() = default;
  // Shows (or moves, resizes, retitles) a top-level window; a popup has no desktop frame or task.
  virtual void Show(uint32_t window, int x, int y, int w, int h, const char* title, bool popup) = 0;
  virtual void Hide(uint32_t window) = 0;
  // Gives the desktop's keyboard to a shown window: the layer's active one, when the window that
  // was active went (a nested dialog closed) and when a popup (a drop-down list) opened, since
  // without a window manager a new window takes the keyboard and a gone one leaves it nowhere.
  virtual void KeysTo(uint32_t window) = 0;
  // The window's picture (0x00RRGGBB rows of w pixels), of which the part dirty changed.
  virtual void Update(uint32_t window, const uint32_t* px, int w, int h, int left, int top, int right, int bottom) = 0;
  // A system cursor by id, or one from masks (rows padded to 16 bits) when id is 0.
  virtual void SetCursor(uint32_t id, const uint8_t* andMask, const uint8_t* xorMask, int w, int h, int hotX, int hotY) = 0;
  // Takes the desktop's events that are there; true when input came.
  virtual bool Poll() = 0;
  // Waits for the desktop's events for at most ms (0xFFFFFFFF: until one comes) and takes them.
  virtual void Wait(uint32_t ms) = 0;
  // Any thread: ends a wait.
  virtual void Wake() = 0;
  // Input of a script step: it enters as the desktop's own events.
  virtual void Feed(const Event& e) = 0;
};

}  // namespace plat::presenter

// The presenter's one export; null when it cannot show anything.
extern "C" plat::presenter::PresenterC* QoxCreatePresenter(const plat::presenter::HostC* host);
using QoxCreatePresenterFn = plat::presenter::PresenterC* (*)(const plat::presenter::HostC* host);
