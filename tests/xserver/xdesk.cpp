/*
 * Runs programs on a private X server and watches them from outside. Start launches Xvfb, learns
 * its display number through a pipe and opens this process's own connection, which the window,
 * focus and picture waits share; it has to succeed before they are used. DesktopEnv passes the
 * display on to a ProgramC, whose standard output is collected through another pipe. Input goes
 * through a fresh xdotool process per action. Until repeats a question to the server between short
 * pauses, and Reap collects the children, killing one that outlasts its deadline.
 */
#include "tests/xserver/xdesk.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "platform/resources.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"
#include "tests/support/program_env.h"

namespace xdesk {

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point After(int ms) { return Clock::now() + std::chrono::milliseconds(ms); }

// Never negative, because poll takes a negative time as no limit. Less than a full millisecond
// also counts as 0, which callers treat as the end.
int Left(Clock::time_point end) {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
  return ms < 0 ? 0 : static_cast<int>(ms);
}

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (size_t start = 0; start <= dirs.size();) {
    size_t colon = dirs.find(':', start);
    std::string dir = dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return false;
}

// Starts path; the child's standard output goes to outFd (none: /dev/null), its error output to
// /dev/null unless keepErr, and the extra descriptor to fd 3 when given.
pid_t Spawn(const std::string& path, const std::vector<std::string>& args, const std::vector<std::string>& env,
            int outFd, bool keepErr, int fd3 = -1) {
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  if (outFd >= 0)
    posix_spawn_file_actions_adddup2(&fa, outFd, 1);
  else
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  if (!keepErr) posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  if (fd3 >= 0) posix_spawn_file_actions_adddup2(&fa, fd3, 3);
  // posix_spawnp takes writable strings, so the arguments are copied. This copy and envs have to
  // outlive the call, since argv and envp only point into them.
  std::vector<std::string> all = args;
  std::vector<char*> argv{const_cast<char*>(path.c_str())};
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envs = ProgramEnvironment(env);
  std::vector<char*> envp;
  for (std::string& e : envs) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = -1;
  int rc = ::posix_spawnp(&pid, path.c_str(), &fa, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  return rc == 0 ? pid : -1;
}

// Waits for the child until the deadline; its status, -1 for a signal, -2 at the deadline (then
// it is killed).
int Reap(pid_t pid, Clock::time_point end) {
  int status = 0;
  while (true) {
    // The child is asked about before the clock, so one that has already ended gives its status
    // even when the deadline has passed.
    pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (r < 0) return -1;
    if (Left(end) == 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -2;
    }
    ::poll(nullptr, 0, 5);  // a child's end has no descriptor to wait on
  }
}

Display* D(void* conn) { return static_cast<Display*>(conn); }

std::string Title(Display* d, Window w) {
  char* name = nullptr;
  std::string s;
  if (XFetchName(d, w, &name) && name) s = name;
  if (name) XFree(name);
  return s;
}

// The mapped children of the root window with their titles.
std::vector<std::pair<Geometry, std::string>> Shown(Display* d) {
  std::vector<std::pair<Geometry, std::string>> out;
  Window root = DefaultRootWindow(d), parent = 0, *kids = nullptr;
  unsigned n = 0;
  if (!XQueryTree(d, root, &root, &parent, &kids, &n)) return out;
  for (unsigned i = 0; i < n; ++i) {
    XWindowAttributes a;
    // A window can vanish between the list and this question. The call then returns 0 because
    // Start installed IgnoreErrors; Xlib's own handler would end the test program.
    if (!XGetWindowAttributes(d, kids[i], &a) || a.map_state != IsViewable) continue;
    out.push_back({Geometry{kids[i], a.x, a.y, a.width, a.height}, Title(d, kids[i])});
  }
  if (kids) XFree(kids);
  return out;
}

// Waits for the server's events (a window mapped or gone) for at most ms, and drops them.
void Pause(Display* d, int ms) {
  pollfd p{ConnectionNumber(d), POLLIN, 0};
  // Events Xlib has already read no longer make the socket readable, so polling is right only with
  // an empty queue. Draining afterwards matters too: leftover events would make the next pause
  // return at once.
  if (XPending(d) == 0) ::poll(&p, 1, ms);
  while (XPending(d) > 0) {
    XEvent e;
    XNextEvent(d, &e);
  }
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }  // a window may go while it is looked at

intptr_t QOXAPI NoProc(plat::WindowHandle, uint32_t, plat::WPARAM, plat::LPARAM) { return 0; }

}  // namespace

std::string MissingTools() {
  for (const char* tool : {"Xvfb", "xdotool"})
    if (!OnPath(tool)) return std::string("no X server for the desktop suite: ") + tool + " is not installed";
  return "";
}

XServerC::~XServerC() {
  // The connection goes before the server: closing it on a dead server is an I/O error, on which
  // Xlib ends the whole process.
  if (m_conn) XCloseDisplay(D(m_conn));
  if (m_pid > 0) {
    ::kill(m_pid, SIGTERM);
    Reap(m_pid, After(kDeadlineMs));
  }
}

bool XServerC::Start() {
  int fds[2];
  if (::pipe(fds) != 0) return false;
  // -displayfd: the server takes a free display and writes its number.
  m_pid = Spawn("Xvfb", {"-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"}, {}, -1,
                false, fds[1]);
  ::close(fds[1]);
  if (m_pid < 0) {
    ::close(fds[0]);
    return false;
  }
  std::string number;
  Clock::time_point end = After(kDeadlineMs);
  pollfd p{fds[0], POLLIN, 0};
  // The number may arrive in pieces, "1" then "05\n", and is complete only at the newline, giving
  // ":105". The parent has closed its write end, so an Xvfb that dies early shows as end of file,
  // not as a wait to the deadline.
  while (number.find('\n') == std::string::npos && ::poll(&p, 1, Left(end)) > 0) {
    char buf[32];
    ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    number.append(buf, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  if (number.find('\n') == std::string::npos) return false;
  number.resize(number.find('\n'));
  m_display = std::string(":").append(number);
  XSetErrorHandler(IgnoreErrors);
  return Connection() != nullptr;
}

void* XServerC::Connection() {
  if (m_conn == nullptr && !m_display.empty()) {  // the windows' maps and unmaps wake the waits
    m_conn = XOpenDisplay(m_display.c_str());
    if (m_conn) XSelectInput(D(m_conn), DefaultRootWindow(D(m_conn)), SubstructureNotifyMask);
  }
  return m_conn;
}

bool XServerC::Until(const std::function<bool()>& done, int ms) {
  ::Display* d = D(Connection());
  if (d == nullptr) return false;
  Clock::time_point end = After(ms);
  // The question comes before the clock, so it is asked at least once, even for ms = 0, and once
  // more after the last pause.
  while (!done()) {
    if (Left(end) == 0) return false;
    Pause(d, std::min(Left(end), 20));
  }
  return true;
}

Geometry XServerC::WaitWindow(const std::string& title, int ms) {
  Geometry found;
  Until(
      [&] {
        // The server lists windows from the bottom up and the search does not stop at a match, so
        // of several with this title the topmost wins.
        for (auto& [g, t] : Shown(D(Connection())))
          if (t == title) found = g;
        return found.window != 0;
      },
      ms);
  return found;
}

bool XServerC::WaitNoWindow(const std::string& title, int ms) {
  return Until(
      [&] {
        for (auto& [g, t] : Shown(D(Connection())))
          if (t == title) return false;
        return true;
      },
      ms);
}

std::vector<Geometry> XServerC::WaitUntitled(int ms) {
  std::vector<Geometry> out;
  Until(
      [&] {
        // The first pass that finds a window ends the wait, so the list holds none twice.
        for (auto& [g, t] : Shown(D(Connection())))
          if (t.empty()) out.push_back(g);
        return !out.empty();
      },
      ms);
  return out;
}

bool XServerC::WaitFocus(const Geometry& g, int ms) {
  return Until(
      [&] {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(D(Connection()), &focus, &revert);
        // g must be a window that was found: 0 is also what the server reports when nothing has
        // the focus.
        return focus == g.window;
      },
      ms);
}

bool XServerC::Grab(const Geometry& g, plat::Picture* out) {
  ::Display* d = D(Connection());
  if (d == nullptr || g.window == 0) return false;
  XImage* img = XGetImage(d, g.window, 0, 0, static_cast<unsigned>(g.w), static_cast<unsigned>(g.h), AllPlanes, ZPixmap);
  if (img == nullptr) return false;
  // out changes only after a successful request, so WaitPicture keeps the last picture it got even
  // if the window goes.
  out->width = g.w;
  out->height = g.h;
  out->px.assign(static_cast<size_t>(g.w) * static_cast<size_t>(g.h), 0);
  for (int y = 0; y < g.h; ++y)
    for (int x = 0; x < g.w; ++x) {
      unsigned long p = XGetPixel(img, x, y);
      // Scaling by the mask works wherever the channel lies: with red_mask 0xff0000, a red of 0x80
      // gives 0x800000 * 255 / 0xff0000 = 128.
      uint32_t r = static_cast<uint32_t>((p & img->red_mask) * 255 / img->red_mask);
      uint32_t gr = static_cast<uint32_t>((p & img->green_mask) * 255 / img->green_mask);
      uint32_t b = static_cast<uint32_t>((p & img->blue_mask) * 255 / img->blue_mask);
      out->px[static_cast<size_t>(y) * static_cast<size_t>(g.w) + static_cast<size_t>(x)] = (r << 16) | (gr << 8) | b;
    }
  XDestroyImage(img);
  return true;
}

bool XServerC::WaitPicture(const Geometry& g, const plat::Picture& want, plat::Picture* got, int ms) {
  // Sizes are compared as well because a 2 by 8 and a 4 by 4 picture both have 16 pixels. Grab
  // leaves the top byte of a pixel zero, so want must too.
  return Until([&] { return Grab(g, got) && got->width == want.width && got->height == want.height && got->px == want.px; },
               ms);
}

bool XServerC::Xdo(const std::vector<std::string>& args) {
  pid_t pid = Spawn("xdotool", args, {"DISPLAY=" + m_display}, -1, true);
  // A failed start must not reach Reap: waitpid takes -1 as any child and could collect the
  // server.
  return pid > 0 && Reap(pid, After(kDeadlineMs)) == 0;
}

ProgramC::~ProgramC() {
  if (m_pid > 0) {
    ::kill(m_pid, SIGKILL);
    Reap(m_pid, After(kDeadlineMs));
  }
  if (m_fd >= 0) ::close(m_fd);
}

bool ProgramC::Start(const std::string& path, const std::vector<std::string>& args, const std::vector<std::string>& env) {
  int fds[2];
  if (::pipe(fds) != 0) return false;
  ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  m_pid = Spawn(path, args, env, fds[1], true);
  ::close(fds[1]);
  // Only the child's side holds the write end now, so its exit gives Read an end of file. The
  // descriptor is kept even when the start failed, for Read or the destructor to close.
  m_fd = fds[0];
  return m_pid > 0;
}

bool ProgramC::Read(int ms) {
  if (m_fd < 0) return false;
  pollfd p{m_fd, POLLIN, 0};
  // Nothing within ms also answers true; false means the output is closed, so callers have to
  // watch the clock themselves.
  if (::poll(&p, 1, ms) <= 0) return true;
  char buf[4096];
  ssize_t n = ::read(m_fd, buf, sizeof buf);
  if (n <= 0) {
    ::close(m_fd);
    m_fd = -1;
    return false;
  }
  m_out.append(buf, static_cast<size_t>(n));
  return true;
}

bool ProgramC::WaitOutput(const std::string& part, int ms) {
  Clock::time_point end = After(ms);
  // The search covers everything printed since the start, so waiting twice for the same text
  // returns at once the second time.
  while (m_out.find(part) == std::string::npos) {
    if (Left(end) == 0 || !Read(Left(end))) return m_out.find(part) != std::string::npos;
  }
  return true;
}

int ProgramC::Wait(int ms) {
  Clock::time_point end = After(ms);
  // Output is drained before the child is reaped: with the pipe full it would block in a write and
  // never end.
  while (Left(end) > 0 && Read(Left(end))) {
  }
  int rc = Reap(m_pid, end);
  // The system may reuse the number once the child is reaped; clearing it keeps the destructor and
  // Terminate from signalling another process.
  m_pid = -1;
  return rc;
}

plat::RECT ItemRect(const plat::DialogTemplate& t, int id) {
  plat::DialogTemplate bare = t;  // no items: their classes need not exist here
  bare.items = {};
  bare.style &= ~plat::WS_VISIBLE;
  plat::WindowHandle dlg = plat::CreateDialogIndirectParam(plat::ModuleInstance(plat::ThisModule()), &bare, nullptr, NoProc, 0);
  plat::RECT r{};
  for (const plat::DialogItem& item : t.items)
    if (item.id == id) r = {item.rect.x, item.rect.y, item.rect.x + item.rect.cx, item.rect.y + item.rect.cy};
  // Dialog units become pixels by this dialog's own font, so the dialog must still exist, and the
  // pixel offset below has to come after. An id that no item has leaves the rectangle empty.
  plat::MapDialogRect(dlg, &r);
  plat::RECT w{};
  plat::GetWindowRect(dlg, &w);
  plat::POINT o{0, 0};
  plat::ClientToScreen(dlg, &o);
  // Moves the origin from the client area to the window's corner: with the window at (100, 100)
  // and its client area at (103, 130), this adds 3 and 30.
  plat::OffsetRect(&r, o.x - w.left, o.y - w.top);
  plat::DestroyWindow(dlg);
  return r;
}

bool XServerC::ClickItem(const Geometry& g, const plat::DialogTemplate& t, int id, int fx, int fy) {
  plat::RECT r = ItemRect(t, id);
  // Each axis decides for itself: for an item from 40 to 100, fx = -1 gives 70 and fx = 20 gives
  // 60.
  int px = fx < 0 ? (r.left + r.right) / 2 : r.left + fx, py = fy < 0 ? (r.top + r.bottom) / 2 : r.top + fy;
  return Click(g.x + px, g.y + py);
}

std::vector<std::string> XServerC::DesktopEnv(const std::string& runtimeDir) const {
  std::vector<std::string> env{"DISPLAY=" + m_display, "SDL_VIDEODRIVER", "DBUS_SESSION_BUS_ADDRESS"};
  if (!runtimeDir.empty()) env.push_back("XDG_RUNTIME_DIR=" + runtimeDir);
  return env;
}

void DesktopTest::SetUp() {
  std::string why = MissingTools();
  if (!why.empty()) GTEST_SKIP() << why;
  ASSERT_TRUE(x.Start());
}

void ProgramC::Terminate() {
  // The child is not collected here; Wait does that, and gives -1 when this signal ended it.
  if (m_pid > 0) ::kill(m_pid, SIGTERM);
}

}  // namespace xdesk
