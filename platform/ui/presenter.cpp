// The layer's side of the presenter: loading it when the settings ask for a window display, showing
// the top-level windows through it, and taking its input.
#include "presenter.h"

#include <dlfcn.h>
#include <strings.h>

#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/resources.h"
#include "platform/thread.h"
#include "surface.h"
#include "uicore.h"
#include "uidrive.h"

namespace plat::ui {

// Loads the presenter library at most once, on first need, then carries window positions, pixels
// and cursors to it and its events back into InjectInput. The shown map remembers what the
// presenter was last told about each window; PresenterWindowChanged maintains it, and
// PresenterFlush uses it to notice that the active window has gone. When no presenter could be
// loaded, the forwarding functions do nothing, and FeedInput injects its input directly.
PromptService* DialogPrompts();  // msgbox.cpp

namespace {

struct Shown {
  int x, y, w, h;
  std::string title;
  bool popup;
};

struct State {
  std::once_flag once;
  presenter::PresenterC* p = nullptr;
  uint32_t thread = 0;  // the thread that loaded it shows its windows
  // Keyed by window handle; an entry exists from the first Show until Hide.
  std::map<uint32_t, Shown> shown;
  uint32_t active = 0;  // the layer's active window at the last flush
};

State& TheState() {
  static auto* s = new State;  // the presenter stays for the process's life
  return *s;
}

void Input(const presenter::Event& e) {
  RawInput in;
  in.type = e.type == presenter::Event::Move ? RawInput::Move : e.type == presenter::Event::Button ? RawInput::Button : RawInput::Key;
  in.pt = {e.x, e.y};
  in.button = e.button;
  in.down = e.down;
  in.vk = e.vk;
  in.ch = e.ch;
  // The presenter's key events carry no position, so a key takes the current cursor position.
  if (in.type == RawInput::Key) in.pt = TheDesktop().cursorPos;
  InjectInput(in);
}

// The close request is posted, not carried out here, so the window handles it later from its
// message queue and not inside the presenter's callback.
void Close(uint32_t window) { PostMessage(HandleFrom<WindowHandle>(window), WM_SYSCOMMAND, SC_CLOSE, 0); }

uint32_t WindowAt(int x, int y) {
  std::lock_guard g(TheDesktop().lock);
  // The first hit is the frontmost window. Right and bottom edges are exclusive: a window from 10
  // to 110 contains x = 109 but not 110.
  for (Window* t : TheDesktop().topLevels)
    if (!t->destroyed && (t->style & WS_VISIBLE) && x >= t->rc.left && x < t->rc.right && y >= t->rc.top && y < t->rc.bottom)
      return t->handle;
  return 0;
}

// The size lets the presenter refuse a table shorter than the one it was built for.
const presenter::HostC kHost{sizeof(presenter::HostC), Input, Close, WindowAt};

bool WantsWindow() {
  std::string display;
  // The environment variable overrides the ini file whenever it is set, whatever its value.
  if (const char* env = std::getenv("QOX_DISPLAY"))
    display = env;
  else
    display = ProfileGetString("setscan.ini", "Scanner", "Display", "");
  return strcasecmp(display.c_str(), "window") == 0;
}

// Each failure leaves s.p null, and since P runs this once, the process then stays headless
// without trying again.
void Load(State& s) {
  if (!WantsWindow()) return;
  std::string me = ModuleFileName(ThisModule());
  // The presenter is looked for beside this module: /a/b/lib.so gives /a/b/qoxpresent.so, and a
  // name without a slash gives the current directory.
  size_t slash = me.rfind('/');
  std::string path = (slash == std::string::npos ? std::string(".") : me.substr(0, slash)) + "/qoxpresent.so";
  // RTLD_NOW makes unresolved symbols fail here, where headless operation is still possible,
  // instead of at a later call.
  void* lib = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (lib == nullptr) {
    const char* why = ::dlerror();
    Log("no presenter (%s): the windows stay headless", why ? why : path.c_str());
    return;
  }
  auto create = reinterpret_cast<QoxCreatePresenterFn>(::dlsym(lib, "QoxCreatePresenter"));
  s.p = create ? create(&kHost) : nullptr;
  if (s.p == nullptr) {
    Log("the presenter %s cannot show windows: they stay headless", path.c_str());
    return;  // the library stays loaded: unloading a graphics library mid-process is not safe
  }
  s.thread = CurrentThreadId();
}

presenter::PresenterC* P() {
  State& s = TheState();
  std::call_once(s.once, [&s] { Load(s); });
  return s.p;
}

// The layer's active window, when the presenter shows it.
uint32_t ShownActive(State& s) {
  // The queue belongs to the calling thread, so the answer depends on who asks.
  Window* active = ThisQueue().active;
  return active && !active->destroyed && s.shown.count(active->handle) ? active->handle : 0;
}

}  // namespace

// Asking is enough to load the presenter, so the first caller's thread becomes the one recorded in
// the state.
bool PresenterActive() { return P() != nullptr; }

PromptService* PresenterPrompts() { return PresenterActive() ? DialogPrompts() : nullptr; }

void PresenterFlush() {
  presenter::PresenterC* p = P();
  if (p == nullptr) return;
  std::vector<Window*> tops;
  {
    std::lock_guard g(TheDesktop().lock);
    tops = TheDesktop().topLevels;
  }
  for (Window* t : tops) {
    if (t->destroyed || !(t->style & WS_VISIBLE) || !t->surface) continue;
    Surface& s = *t->surface;
    if (IsRectEmpty(&s.dirty)) continue;
    p->Update(t->handle, s.px.data(), s.w, s.h, s.dirty.left, s.dirty.top, s.dirty.right, s.dirty.bottom);
    // Cleared once the pixels are handed over, so an unchanged window costs nothing at the next
    // flush.
    s.dirty = {0, 0, 0, 0};
  }
  State& st = TheState();
  if (CurrentThreadId() != st.thread) return;
  uint32_t now = ShownActive(st);
  // If dialog 5 closes over window 3, 5 has left the shown map while st.active still holds it, so
  // 3 gets the keyboard. A switch between two windows that are both still shown sends nothing.
  if (now != 0 && now != st.active && !st.shown.count(st.active)) p->KeysTo(now);  // the active one went
  // A moment without an active window keeps the old value, so the loss is still noticed when the
  // next window becomes active.
  if (now != 0) st.active = now;
}

bool PresenterPoll() {
  presenter::PresenterC* p = P();
  return p && p->Poll();
}

// Without a presenter this returns at once; it does not sleep for the timeout.
void PresenterWait(uint32_t timeoutMs) {
  if (presenter::PresenterC* p = P()) p->Wait(timeoutMs);
}

void PresenterWake() {
  State& s = TheState();
  // Only once the presenter is there: waking must not load it from another thread.
  if (s.p) s.p->Wake();
}

void PresenterWindowChanged(Window* root) {
  presenter::PresenterC* p = P();
  // Child windows are ignored, as the presenter knows only top-level ones.
  if (p == nullptr || root == nullptr || root->parent) return;
  State& s = TheState();
  bool visible = !root->destroyed && !root->destroying && (root->style & WS_VISIBLE);
  auto it = s.shown.find(root->handle);
  if (!visible) {
    if (it != s.shown.end()) {
      p->Hide(root->handle);
      s.shown.erase(it);
    }
    return;
  }
  Shown now{root->rc.left, root->rc.top, root->rc.right - root->rc.left, root->rc.bottom - root->rc.top, root->text,
            (root->exStyle & WS_EX_TOOLWINDOW) != 0};
  if (it != s.shown.end() && it->second.x == now.x && it->second.y == now.y && it->second.w == now.w &&
      it->second.h == now.h && it->second.title == now.title)
    return;
  // Must be worked out before the map is written below, which would make every window look already
  // open.
  bool opened = it == s.shown.end();
  p->Show(root->handle, now.x, now.y, now.w, now.h, now.title.c_str(), now.popup);
  // Recorded before ShownActive is asked, because that accepts only windows in the map.
  s.shown[root->handle] = now;
  if (opened && now.popup && CurrentThreadId() == s.thread)
    if (uint32_t keys = ShownActive(s)) p->KeysTo(keys);  // a popup leaves the keyboard where it was
  // A new or resized desktop window may hold none of the old pixels, so the whole surface is
  // marked for the next flush.
  if (root->surface) root->surface->MarkDirty({0, 0, root->surface->w, root->surface->h});
}

void PresenterCursorChanged() {
  presenter::PresenterC* p = P();
  if (p == nullptr) return;
  // An id of 0 tells the presenter to use the masks, so a missing cursor is sent as the arrow, not
  // as 0.
  auto* c = Find<Cursor>(TheDesktop().cursor, Kind::Cursor);
  if (c == nullptr)
    p->SetCursor(IDC_ARROW, nullptr, nullptr, 0, 0, 0, 0);
  else if (c->sysId)
    p->SetCursor(c->sysId, nullptr, nullptr, 0, 0, 0, 0);
  else
    p->SetCursor(0, c->andMask.data(), c->xorMask.data(), c->width, c->height, c->hotX, c->hotY);
}

// With a presenter the input takes a round trip: Feed queues it, and a later poll or wait returns
// it through Input to InjectInput. It may therefore not have arrived when this returns.
void FeedInput(const RawInput& in) {
  presenter::PresenterC* p = P();
  if (p == nullptr) {
    InjectInput(in);
    return;
  }
  presenter::Event e;
  e.type = in.type == RawInput::Move ? presenter::Event::Move : in.type == RawInput::Button ? presenter::Event::Button : presenter::Event::Key;
  e.x = in.pt.x;
  e.y = in.pt.y;
  e.button = in.button;
  e.down = in.down;
  e.vk = in.vk;
  e.ch = in.ch;
  PresenterFlush();  // the desktop knows where the windows are before their input comes
  p->Feed(e);
}

}  // namespace plat::ui
