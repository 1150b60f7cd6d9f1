// The presenter over SDL2: a borderless desktop window for every top-level window of the layer
// (which draws its own frames), the desktop's mouse and keys fed back as the layer's input, and a
// script's input pushed as SDL events, so that it comes back the way the desktop's does.
#include <SDL2/SDL.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "presenter.h"
#include "uimsg.h"
#include "uistyle.h"

namespace {

using plat::presenter::Event;
using plat::presenter::HostC;

struct KeyPair {
  SDL_Keycode sdl;
  uint32_t vk;
};
constexpr KeyPair kKeys[] = {
    {SDLK_RETURN, plat::VK_RETURN}, {SDLK_ESCAPE, plat::VK_ESCAPE}, {SDLK_TAB, plat::VK_TAB},
    {SDLK_BACKSPACE, plat::VK_BACK}, {SDLK_SPACE, plat::VK_SPACE},  {SDLK_DELETE, plat::VK_DELETE},
    {SDLK_INSERT, plat::VK_INSERT}, {SDLK_HOME, plat::VK_HOME},     {SDLK_END, plat::VK_END},
    {SDLK_PAGEUP, plat::VK_PRIOR},  {SDLK_PAGEDOWN, plat::VK_NEXT}, {SDLK_UP, plat::VK_UP},
    {SDLK_DOWN, plat::VK_DOWN},     {SDLK_LEFT, plat::VK_LEFT},     {SDLK_RIGHT, plat::VK_RIGHT},
    {SDLK_LSHIFT, plat::VK_SHIFT},  {SDLK_RSHIFT, plat::VK_SHIFT},  {SDLK_LCTRL, plat::VK_CONTROL},
    {SDLK_RCTRL, plat::VK_CONTROL}, {SDLK_LALT, plat::VK_MENU},     {SDLK_RALT, plat::VK_MENU},
    {SDLK_SEMICOLON, plat::VK_OEM_1}, {SDLK_EQUALS, plat::VK_OEM_PLUS}, {SDLK_COMMA, plat::VK_OEM_COMMA},
    {SDLK_MINUS, plat::VK_OEM_MINUS}, {SDLK_PERIOD, plat::VK_OEM_PERIOD}, {SDLK_SLASH, plat::VK_OEM_2},
};

uint32_t VkOf(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<uint32_t>('A' + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<uint32_t>('0' + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return plat::VK_F1 + static_cast<uint32_t>(k - SDLK_F1);
  for (const KeyPair& p : kKeys)
    if (p.sdl == k) return p.vk;
  return 0;
}

SDL_Keycode SdlOf(uint32_t vk) {
  if (vk >= 'A' && vk <= 'Z') return SDLK_a + static_cast<SDL_Keycode>(vk - 'A');
  if (vk >= '0' && vk <= '9') return SDLK_0 + static_cast<SDL_Keycode>(vk - '0');
  if (vk >= plat::VK_F1 && vk <= plat::VK_F12) return SDLK_F1 + static_cast<SDL_Keycode>(vk - plat::VK_F1);
  for (const KeyPair& p : kKeys)
    if (p.vk == vk) return p.sdl;
  return SDLK_UNKNOWN;
}

std::string Utf8(uint32_t ch) {
  std::string s;
  if (ch < 0x80) {
    s.push_back(static_cast<char>(ch));
  } else if (ch < 0x800) {
    s.push_back(static_cast<char>(0xC0 | (ch >> 6)));
    s.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else {
    s.push_back(static_cast<char>(0xE0 | (ch >> 12)));
    s.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  }
  return s;
}

// The code points of a UTF-8 text (SDL's text input).
std::vector<uint32_t> CodePoints(const char* s) {
  std::vector<uint32_t> out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(s); *p;) {
    uint32_t c = *p++;
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    c &= more == 3 ? 0x07 : more == 2 ? 0x0F : more == 1 ? 0x1F : 0x7F;
    for (; more > 0 && (*p & 0xC0) == 0x80; --more) c = (c << 6) | (*p++ & 0x3F);
    out.push_back(c);
  }
  return out;
}

// Another thread's Wake ends the main thread's wait by an X event that SDL sends, on a connection
// of its own, to one of the windows: when the main thread's wait ended for other input and it
// destroys that window (a list's popup closing), the server may take the destroy first. That event
// was no longer needed, so its BadWindow is dropped; every other error goes to the handler that
// was there (Xlib's would end the process for this one).
XErrorHandler g_xPrevious = nullptr;

int OnXError(Display* d, XErrorEvent* e) {
  if (e->error_code == BadWindow && e->request_code == X_SendEvent) return 0;
  return g_xPrevious ? g_xPrevious(d, e) : 0;
}

class SdlPresenter : public plat::presenter::PresenterC {
 public:
  explicit SdlPresenter(const HostC& host) : m_host(host) { m_wake = SDL_RegisterEvents(1); }
  ~SdlPresenter() override {
    for (auto& [id, w] : m_windows) SDL_DestroyWindow(w.win);
    for (auto& [id, c] : m_systemCursors) SDL_FreeCursor(c);
    if (m_ownCursor) SDL_FreeCursor(m_ownCursor);
    if (g_xPrevious) XSetErrorHandler(g_xPrevious);
    g_xPrevious = nullptr;
    SDL_Quit();
  }

  void Show(uint32_t window, int x, int y, int w, int h, const char* title, bool popup) override {
    auto it = m_windows.find(window);
    if (it == m_windows.end()) {
      uint32_t flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN;
      if (popup) flags |= SDL_WINDOW_SKIP_TASKBAR;
      SDL_Window* win = SDL_CreateWindow(title, x, y, std::max(1, w), std::max(1, h), flags);
      if (win == nullptr) return;
      m_windows[window] = {win, x, y};
      m_byId[SDL_GetWindowID(win)] = window;
      return;
    }
    Win& d = it->second;
    SDL_SetWindowTitle(d.win, title);
    SDL_SetWindowPosition(d.win, x, y);
    SDL_SetWindowSize(d.win, std::max(1, w), std::max(1, h));
    SDL_ShowWindow(d.win);
    d.x = x;
    d.y = y;
  }

  void Hide(uint32_t window) override {
    auto it = m_windows.find(window);
    if (it == m_windows.end()) return;
    m_byId.erase(SDL_GetWindowID(it->second.win));
    SDL_DestroyWindow(it->second.win);
    m_windows.erase(it);
  }

  void KeysTo(uint32_t window) override {
    auto it = m_windows.find(window);
    if (it != m_windows.end()) SDL_SetWindowInputFocus(it->second.win);
  }

  void Update(uint32_t window, const uint32_t* px, int w, int h, int left, int top, int right, int bottom) override {
    auto it = m_windows.find(window);
    if (it == m_windows.end()) return;
    SDL_Surface* s = SDL_GetWindowSurface(it->second.win);
    if (s == nullptr) return;
    SDL_LockSurface(s);
    int rw = std::min(w, s->w), rh = std::min(h, s->h);
    for (int y = std::max(0, top); y < std::min(bottom, rh); ++y) {
      auto* row = reinterpret_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
      for (int x = std::max(0, left); x < std::min(right, rw); ++x) {
        uint32_t p = px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
        uint32_t v = SDL_MapRGB(s->format, static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p));
        std::memcpy(row + static_cast<ptrdiff_t>(x) * s->format->BytesPerPixel, &v, s->format->BytesPerPixel);
      }
    }
    SDL_UnlockSurface(s);
    SDL_UpdateWindowSurface(it->second.win);
  }

  // A system cursor is made once; a cursor from masks lives until the next one replaces it.
  void SetCursor(uint32_t id, const uint8_t* andMask, const uint8_t* xorMask, int w, int h, int hotX, int hotY) override {
    SDL_Cursor* c = nullptr;
    if (id != 0) {
      auto known = m_systemCursors.find(id);
      if (known != m_systemCursors.end()) {
        SDL_SetCursor(known->second);
        SetOwn(nullptr);
        return;
      }
      SDL_SystemCursor sc = SDL_SYSTEM_CURSOR_ARROW;
      switch (id) {
        case plat::IDC_IBEAM: sc = SDL_SYSTEM_CURSOR_IBEAM; break;
        case plat::IDC_WAIT: sc = SDL_SYSTEM_CURSOR_WAIT; break;
        case plat::IDC_CROSS: sc = SDL_SYSTEM_CURSOR_CROSSHAIR; break;
        case plat::IDC_SIZENWSE: sc = SDL_SYSTEM_CURSOR_SIZENWSE; break;
        case plat::IDC_SIZENESW: sc = SDL_SYSTEM_CURSOR_SIZENESW; break;
        case plat::IDC_SIZEWE: sc = SDL_SYSTEM_CURSOR_SIZEWE; break;
        case plat::IDC_SIZENS: sc = SDL_SYSTEM_CURSOR_SIZENS; break;
        case plat::IDC_SIZEALL: sc = SDL_SYSTEM_CURSOR_SIZEALL; break;
        case plat::IDC_NO: sc = SDL_SYSTEM_CURSOR_NO; break;
        case plat::IDC_HAND: sc = SDL_SYSTEM_CURSOR_HAND; break;
        case plat::IDC_APPSTARTING: sc = SDL_SYSTEM_CURSOR_WAITARROW; break;
      }
      c = SDL_CreateSystemCursor(sc);
      if (c == nullptr) return;
      m_systemCursors[id] = c;
      SDL_SetCursor(c);
      SetOwn(nullptr);
      return;
    }
    if (andMask && xorMask && w % 8 == 0) {
      // The platform's masks (AND, XOR) become SDL's (data, mask): opaque where AND is 0.
      int stride = (w + 15) / 16 * 2, out = w / 8;
      std::vector<uint8_t> data(static_cast<size_t>(out * h)), mask(static_cast<size_t>(out * h));
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < out; ++x) {
          uint8_t a = andMask[y * stride + x], b = xorMask[y * stride + x];
          data[static_cast<size_t>(y * out + x)] = static_cast<uint8_t>(~(a ^ b));
          mask[static_cast<size_t>(y * out + x)] = static_cast<uint8_t>(~a);
        }
      c = SDL_CreateCursor(data.data(), mask.data(), w, h, hotX, hotY);
    }
    if (c == nullptr) return;
    SDL_SetCursor(c);
    SetOwn(c);
  }

  bool Poll() override {
    bool any = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) any |= Take(e);
    return any;
  }

  void Wait(uint32_t ms) override {
    SDL_Event e;
    int got = ms == 0xFFFFFFFFu ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, static_cast<int>(std::min<uint32_t>(ms, 0x7FFFFFFF)));
    if (got) Take(e);
    Poll();
  }

  void Wake() override {
    SDL_Event e{};
    e.type = m_wake;
    SDL_PushEvent(&e);
  }

  void Feed(const Event& in) override {
    SDL_Event e{};
    if (in.type == Event::Key) {
      if (in.vk == plat::VK_PACKET) {
        if (!in.down) return;
        e.type = SDL_TEXTINPUT;
        e.text.windowID = Focused();
        std::string s = Utf8(in.ch);
        std::strncpy(e.text.text, s.c_str(), sizeof e.text.text - 1);
        ++m_fedText;
      } else {
        e.type = in.down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = Focused();
        e.key.state = in.down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = SdlOf(in.vk);
        e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
        m_fedVk[e.key.keysym.sym] = in.vk;
      }
      SDL_PushEvent(&e);
      return;
    }
    uint32_t window = m_host.windowAt(in.x, in.y);
    auto it = m_windows.find(window);
    uint32_t id = it == m_windows.end() ? 0 : SDL_GetWindowID(it->second.win);
    int lx = it == m_windows.end() ? in.x : in.x - it->second.x;
    int ly = it == m_windows.end() ? in.y : in.y - it->second.y;
    if (in.type == Event::Move) {
      e.type = SDL_MOUSEMOTION;
      e.motion.windowID = id;
      e.motion.x = lx;
      e.motion.y = ly;
    } else {
      e.type = in.down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.windowID = id;
      e.button.button = static_cast<uint8_t>(in.button == 0 ? SDL_BUTTON_LEFT : in.button == 1 ? SDL_BUTTON_RIGHT : SDL_BUTTON_MIDDLE);
      e.button.state = in.down ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = lx;
      e.button.y = ly;
    }
    m_lastWindow = id;
    SDL_PushEvent(&e);
  }

 private:
  struct Win {
    SDL_Window* win;
    int x, y;
  };

  // Frees the cursor from masks that was shown before (SDL shows the new one first).
  void SetOwn(SDL_Cursor* c) {
    if (m_ownCursor && m_ownCursor != c) SDL_FreeCursor(m_ownCursor);
    m_ownCursor = c;
  }

  uint32_t Focused() const {
    if (SDL_Window* w = SDL_GetKeyboardFocus()) return SDL_GetWindowID(w);
    return m_lastWindow;
  }

  // The screen position of a point of a desktop window.
  bool ToScreen(uint32_t sdlId, int x, int y, int& sx, int& sy) {
    auto it = m_byId.find(sdlId);
    if (it == m_byId.end()) return false;
    const Win& w = m_windows[it->second];
    sx = w.x + x;
    sy = w.y + y;
    return true;
  }

  bool Take(const SDL_Event& e) {
    Event in;
    switch (e.type) {
      case SDL_MOUSEMOTION:
        in.type = Event::Move;
        if (!ToScreen(e.motion.windowID, e.motion.x, e.motion.y, in.x, in.y)) return false;
        m_host.input(in);
        return true;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        in.type = Event::Button;
        if (!ToScreen(e.button.windowID, e.button.x, e.button.y, in.x, in.y)) return false;
        in.button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        in.down = e.type == SDL_MOUSEBUTTONDOWN;
        m_host.input(in);
        return true;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        in.type = Event::Key;
        auto fed = m_fedVk.find(e.key.keysym.sym);
        in.vk = fed != m_fedVk.end() ? fed->second : VkOf(e.key.keysym.sym);
        if (in.vk == 0) return false;
        in.down = e.type == SDL_KEYDOWN;
        m_host.input(in);
        return true;
      }
      case SDL_TEXTINPUT: {
        // The desktop's keys already give the plain characters, its text input the others; a
        // script's text comes whole.
        bool fed = m_fedText > 0;
        if (fed) --m_fedText;
        for (uint32_t ch : CodePoints(e.text.text)) {
          if (ch < 0x80 && !fed) continue;
          in.type = Event::Key;
          in.vk = plat::VK_PACKET;
          in.ch = ch > 0xFFFF ? '?' : ch;
          in.down = true;
          m_host.input(in);
          in.down = false;
          m_host.input(in);
        }
        return true;
      }
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          auto it = m_byId.find(e.window.windowID);
          if (it != m_byId.end()) m_host.close(it->second);
          return true;
        }
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
          auto it = m_byId.find(e.window.windowID);
          if (it != m_byId.end()) SDL_UpdateWindowSurface(m_windows[it->second].win);
        }
        return false;
    }
    return false;
  }

  HostC m_host;
  uint32_t m_wake = 0;
  uint32_t m_lastWindow = 0;
  int m_fedText = 0;  // text inputs a script pushed that are still to come
  std::map<uint32_t, Win> m_windows;     // by the layer's handle
  std::map<uint32_t, uint32_t> m_byId;   // SDL window id to the layer's handle
  std::map<SDL_Keycode, uint32_t> m_fedVk;
  std::map<uint32_t, SDL_Cursor*> m_systemCursors;
  SDL_Cursor* m_ownCursor = nullptr;
};

// Whether the desktop has a session bus: its address is set, or the user's run-time folder has one.
bool HasSessionBus() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return true;
  const char* run = std::getenv("XDG_RUNTIME_DIR");
  struct stat st;
  return run && ::stat((std::string(run) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) plat::presenter::PresenterC* QoxCreatePresenter(const HostC* host) {
  if (host == nullptr || host->size < sizeof(HostC)) return nullptr;
  // The window surfaces are drawn by the layer: no GL renderer behind them, no signal handlers (the
  // host's own interrupt handling stays), the screen saver is the desktop's business, and a click
  // that activates a window is a click too (the layer decides what activation eats).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Without a session bus SDL's start would have libdbus launch one; the presenter needs none, so
  // SDL is given an address that fails at once, for its start only.
  bool noBus = !HasSessionBus();
  if (noBus) ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
  int rc = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (noBus) ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  if (rc != 0) return nullptr;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "x11") == 0) g_xPrevious = XSetErrorHandler(OnXError);
  SDL_StartTextInput();
  return new SdlPresenter(*host);
}
