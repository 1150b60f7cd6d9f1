// Inside the window layer: its objects, the handle table, windows, queues and the desktop state.
// Not for callers of the layer.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "window.h"

namespace plat::ui {

enum class Kind : uint8_t { Window, DC, Pen, Brush, Font, Bitmap, Cursor, Hook };

// Everything a handle names. Stock objects are never freed.
struct Object {
  virtual ~Object() = default;
  Kind kind;
  uint32_t handle = 0;
  bool stock = false;
  explicit Object(Kind k) : kind(k) {}
};

// The handle table: handles are below 2^32 and carry a generation, so a stale one is refused.
// All of it runs under the desktop lock.
uint32_t AddHandle(Object* obj);
void RemoveHandle(uint32_t handle);
Object* FindHandle(uint32_t handle, Kind kind);
size_t LiveHandles();

template <class T, class H>
T* Find(H h, Kind kind) {
  return static_cast<T*>(FindHandle(HandleValue(h), kind));
}

struct Class;
struct Queue;
struct Surface;
struct DialogState;

// A control's own state, owned by its window.
struct ControlState {
  virtual ~ControlState() = default;
};

// The state of one scroll bar (a control's, or a window's own).
struct ScrollState {
  int min = 0, max = 100, page = 0, pos = 0, trackPos = 0;
  uint32_t disabledArrows = 0;  // ESB_DISABLE_*
  int trackPart = 0;            // the part held by the mouse, 0 when none
  int grabOffset = 0;           // pointer offset within the thumb while it is dragged
  bool tracking = false;
};

struct Window : Object {
  Window();            // out of line, where the surface and dialog types are whole
  ~Window() override;
  Class* cls = nullptr;
  WindowProc proc = nullptr;
  InstanceHandle inst = nullptr;
  uint32_t style = 0, exStyle = 0;
  intptr_t id = 0;
  Window* parent = nullptr;  // a child's parent
  Window* owner = nullptr;   // a top-level window's owner
  std::vector<Window*> children;  // topmost first
  RECT rc{};                      // relative to the parent's client area, or the screen
  std::string text;
  intptr_t userData = 0;
  std::vector<uint8_t> extra;
  uint32_t threadId = 0;
  std::shared_ptr<Queue> queue;

  // Life: destroyed windows stay allocated while a call is still on them.
  bool destroying = false;
  bool destroyed = false;
  bool created = false;  // WM_CREATE has answered
  int busy = 0;

  // Painting.
  bool hasUpdate = false;
  RECT update{};  // client coordinates
  bool erase = false;
  bool ncDirty = false;
  bool inPaint = false;

  ScrollState hbar, vbar;
  std::unique_ptr<Surface> surface;  // top-level windows only
  std::unique_ptr<DialogState> dialog;
  std::unique_ptr<ControlState> ctl;
  FontHandle font = nullptr;  // kept by the layer's controls
  bool cancelSent = false;     // an idle turn sent it IDCANCEL
};

// Keeps a window allocated across a call that may destroy it.
class WindowRef {
 public:
  explicit WindowRef(Window* w);
  ~WindowRef();
  WindowRef(const WindowRef&) = delete;
  WindowRef& operator=(const WindowRef&) = delete;
  Window* get() const { return m_w; }
  bool alive() const { return m_w && !m_w->destroyed; }

 private:
  Window* m_w;
};

struct Class {
  std::string name;
  InstanceHandle inst = nullptr;  // null: one of the layer's own
  WNDCLASS wc{};
  std::vector<uint8_t> clsExtra;
  int windows = 0;
};

struct Timer {
  uint32_t hwnd;  // 0: a thread timer
  uintptr_t id;
  uint32_t elapse;
  uint32_t due;
  TimerProc proc;
};

struct Cursor : Object {
  Cursor() : Object(Kind::Cursor) {}
  uint32_t sysId = 0;  // a system cursor's id, else 0
  int hotX = 0, hotY = 0, width = 0, height = 0;
  std::vector<uint8_t> andMask, xorMask;  // one bit per pixel, rows padded to 16 bits
};

struct Hook : Object {
  Hook() : Object(Kind::Hook) {}
  HookProc proc = nullptr;
  uint32_t threadId = 0;
  bool removed = false;
};

// Raw input, turned into window messages when a message loop takes it.
struct RawInput {
  enum Type : uint8_t { Move, Button, Key } type;
  POINT pt{};      // screen
  int button = 0;  // 0 left, 1 right, 2 middle
  bool down = false;
  uint32_t vk = 0;
  uint32_t ch = 0;  // VK_PACKET's character
};

// A thread's queue and its window state.
struct Queue {
  uint32_t threadId = 0;
  WaitCore wait;  // guards posted, quit and wake
  std::deque<MSG> posted;
  bool quit = false;
  int quitCode = 0;
  bool wake = false;
  // The rest belongs to the thread itself.
  std::deque<RawInput> input;
  std::vector<Timer> timers;
  std::vector<Hook*> hooks;
  uintptr_t nextTimerId = 0x7F00;
  Window* focus = nullptr;
  Window* active = nullptr;
  Window* capture = nullptr;
  MSG lastMsg{};
  uint32_t lastMessageTime = 0;
  int hookDepth = 0;
};

// The calling thread's queue (made on first use).
Queue& ThisQueue();
std::shared_ptr<Queue> ThisQueuePtr();
std::shared_ptr<Queue> QueueOfThread(uint32_t threadId);
void WakeQueue(Queue& q);

// The desktop: what the window system has once per process.
struct Desktop {
  std::recursive_mutex lock;  // handle table, classes, top-level list, queue registry
  std::vector<Window*> topLevels;  // topmost first
  std::vector<std::unique_ptr<Class>> classes;
  int metrics[SM_CMETRICS] = {};
  RECT workArea{};
  COLORREF sysColors[COLOR_COUNT] = {};
  // Input devices.
  POINT cursorPos{};
  CursorHandle cursor = nullptr;
  uint8_t keys[256] = {};       // bit 0x80 down, 0x01 pressed since the last asynchronous query
  bool buttons[3] = {};
  struct {
    uint32_t hwnd = 0;
    int button = -1;
    uint32_t time = 0;
    POINT pt{};
  } lastClick;
  std::vector<uint32_t> beeps;
  uint32_t commonControlsVersion = (6u << 16) | 0u;
};
Desktop& TheDesktop();
void ResetDesktopDefaults(Desktop& d);  // metrics, work area, colours, common-controls version

// Windows.
Window* FindWindow(WindowHandle h);            // null for a stale or foreign handle
Window* FindWindowAnyThread(WindowHandle h);   // null for a stale handle
inline WindowHandle H(const Window* w) { return w ? HandleFrom<WindowHandle>(w->handle) : nullptr; }
bool IsTopLevel(const Window* w);
Window* RootOf(Window* w);  // the top-level window that holds w
bool IsVisibleChain(const Window* w);
bool IsEnabledChain(const Window* w);
bool IsDescendant(const Window* ancestor, const Window* w);
// Frame insets (left, top, right, bottom) of the window's non-client area.
RECT NcInsets(const Window* w);
RECT ClientInWindow(const Window* w);  // the client rectangle in window coordinates
RECT ScreenRect(const Window* w);      // the window rectangle on the screen
POINT ClientOrigin(const Window* w);   // the client area's top-left corner on the screen
// Offset of the window's top-left corner in its top-level window's surface.
POINT SurfaceOffset(const Window* w);
// The part of the window's client area that its ancestors let show, in surface coordinates.
RECT VisibleClient(const Window* w);
// Calls the window's procedure; answers 0 when the window is gone.
LRESULT CallProc(Window* w, uint32_t msg, WPARAM wParam, LPARAM lParam);
void ForEachInPaintOrder(Window* root, const std::function<void(Window*)>& fn);

// Painting.
void InvalidateWindow(Window* w, const RECT* rc, bool erase);
void InvalidateFrame(Window* w);
// The first window of the thread that needs painting, its frame drawn; null when none.
Window* NextToPaint(Queue& q);
void PaintPending(Window* root);  // paints the top-level window's tree at once
void SurfaceChanged(Window* root);
void ResizeSurface(Window* root);

// Input and state kept per thread.
void InjectInput(const RawInput& in);
bool NextInputMessage(Queue& q, MSG* msg);
void WindowGone(Window* w);  // clears focus, capture and activation that named it
void ActivateNext(Window* gone);
void SetActive(Window* w, bool bFocus);
uint32_t KeyFlags();  // MK_* of the buttons and keys now down

// Messages and loops.
bool IdleTurn(Window* modalDialog);
void FireDueTimers(Queue& q);
uint32_t NextTimerDelay(Queue& q);  // kInfinite when no timer runs
void RemoveTimersOf(Queue& q, uint32_t hwnd);

// The layer's log (through the platform's).
void Log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Registers the layer's own classes (done once).
void RegisterSystemClasses();
void RegisterSystemClass(const char* name, uint32_t style, WindowProc proc, int cbWndExtra, CursorHandle cursor,
                         BrushHandle background);
Class* FindClass(const char* name, InstanceHandle inst);

// Trace hook: called for each message a window's procedure is about to get.
void TraceMessage(const Window* w, uint32_t msg, WPARAM wParam, LPARAM lParam);

// Text as code points.
std::u32string Utf8ToU32(std::string_view s);
std::string U32ToUtf8(std::u32string_view s);
// Copies text into a caller's buffer, cut to size - 1 bytes (never inside a character).
int CopyOut(const std::string& s, char* buf, int size);

}  // namespace plat::ui
