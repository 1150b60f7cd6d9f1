// The message trace and the window-tree dump.
#include <cstdio>

#include "testkit.h"
#include "uicore.h"

namespace plat::ui {

namespace {

struct Name {
  uint32_t msg;
  const char* name;
};
// Searched from the top by number alone. A control's private message with the same number as
// DM_GETDEFID is therefore printed under that name.
constexpr Name kNames[] = {
    {WM_CREATE, "WM_CREATE"},
    {WM_DESTROY, "WM_DESTROY"},
    {WM_MOVE, "WM_MOVE"},
    {WM_SIZE, "WM_SIZE"},
    {WM_ACTIVATE, "WM_ACTIVATE"},
    {WM_SETFOCUS, "WM_SETFOCUS"},
    {WM_KILLFOCUS, "WM_KILLFOCUS"},
    {WM_ENABLE, "WM_ENABLE"},
    {WM_SETTEXT, "WM_SETTEXT"},
    {WM_GETTEXT, "WM_GETTEXT"},
    {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"},
    {WM_PAINT, "WM_PAINT"},
    {WM_CLOSE, "WM_CLOSE"},
    {WM_QUIT, "WM_QUIT"},
    {WM_ERASEBKGND, "WM_ERASEBKGND"},
    {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
    {WM_CANCELMODE, "WM_CANCELMODE"},
    {WM_SETCURSOR, "WM_SETCURSOR"},
    {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"},
    {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"},
    {WM_NEXTDLGCTL, "WM_NEXTDLGCTL"},
    {WM_VKEYTOITEM, "WM_VKEYTOITEM"},
    {WM_SETFONT, "WM_SETFONT"},
    {WM_GETFONT, "WM_GETFONT"},
    {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
    {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
    {WM_NOTIFY, "WM_NOTIFY"},
    {WM_NCCREATE, "WM_NCCREATE"},
    {WM_NCDESTROY, "WM_NCDESTROY"},
    {WM_NCHITTEST, "WM_NCHITTEST"},
    {WM_GETDLGCODE, "WM_GETDLGCODE"},
    {WM_NCMOUSEMOVE, "WM_NCMOUSEMOVE"},
    {WM_NCLBUTTONDOWN, "WM_NCLBUTTONDOWN"},
    {WM_NCLBUTTONUP, "WM_NCLBUTTONUP"},
    {WM_KEYDOWN, "WM_KEYDOWN"},
    {WM_KEYUP, "WM_KEYUP"},
    {WM_CHAR, "WM_CHAR"},
    {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
    {WM_SYSKEYUP, "WM_SYSKEYUP"},
    {WM_SYSCHAR, "WM_SYSCHAR"},
    {WM_INITDIALOG, "WM_INITDIALOG"},
    {WM_COMMAND, "WM_COMMAND"},
    {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
    {WM_TIMER, "WM_TIMER"},
    {WM_HSCROLL, "WM_HSCROLL"},
    {WM_VSCROLL, "WM_VSCROLL"},
    {WM_CTLCOLOREDIT, "WM_CTLCOLOREDIT"},
    {WM_CTLCOLORLISTBOX, "WM_CTLCOLORLISTBOX"},
    {WM_CTLCOLORBTN, "WM_CTLCOLORBTN"},
    {WM_CTLCOLORDLG, "WM_CTLCOLORDLG"},
    {WM_CTLCOLORSCROLLBAR, "WM_CTLCOLORSCROLLBAR"},
    {WM_CTLCOLORSTATIC, "WM_CTLCOLORSTATIC"},
    {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
    {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
    {WM_LBUTTONUP, "WM_LBUTTONUP"},
    {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
    {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
    {WM_RBUTTONUP, "WM_RBUTTONUP"},
    {WM_RBUTTONDBLCLK, "WM_RBUTTONDBLCLK"},
    {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"},
    {DM_GETDEFID, "DM_GETDEFID"},
};

// Null while this thread is not tracing. Being per thread, it needs no lock and records only
// messages handled on the thread that started the trace.
thread_local std::vector<std::string>* t_trace = nullptr;
// Set while a line is being built, so a message sent meanwhile is not recorded inside it.
thread_local bool t_inTrace = false;

// Gives the class name and id, such as "msctls_trackbar32#12". A window without a class is shown
// under the desktop's class name.
std::string Describe(const Window* w) {
  std::string cls = w->cls ? w->cls->name : "#32769";
  return cls + "#" + std::to_string(static_cast<long long>(w->id));
}

// Writes one line for the window, then its children one level deeper, in their stored order,
// topmost first. Position is on the screen, not relative to the parent.
void Dump(const Window* w, int depth, std::string& out) {
  RECT r = ScreenRect(w);
  char line[512];
  // "%*s" with an empty string indents two spaces a level. A visible, enabled window at depth 1
  // reads, after its indent: Button#1 "OK" (10,20 75x23).
  std::snprintf(line, sizeof line, "%*s%s \"%s\" (%d,%d %dx%d)%s%s%s\n", depth * 2, "", Describe(w).c_str(),
                w->text.c_str(), r.left, r.top, r.right - r.left, r.bottom - r.top,
                (w->style & WS_VISIBLE) ? "" : " hidden", (w->style & WS_DISABLED) ? " disabled" : "",
                ThisQueue().focus == w ? " focus" : "");
  out += line;
  for (const Window* c : w->children)
    if (!c->destroyed) Dump(c, depth + 1, out);
}

}  // namespace

// Appends class#id, message name, wParam unsigned and lParam signed, as in "msctls_trackbar32#12
// WM_KEYDOWN 37 0". Costs one test when no trace runs.
void TraceMessage(const Window* w, uint32_t msg, WPARAM wParam, LPARAM lParam) {
  if (t_trace == nullptr || t_inTrace) return;
  t_inTrace = true;
  char buf[64];
  std::snprintf(buf, sizeof buf, " %llu %lld", static_cast<unsigned long long>(wParam), static_cast<long long>(lParam));
  t_trace->push_back(Describe(w) + " " + MessageName(msg) + buf);
  t_inTrace = false;
}

}  // namespace plat::ui

namespace plat {

using namespace ui;

std::string MessageName(uint32_t msg) {
  for (const Name& n : kNames)
    if (n.msg == msg) return n.name;
  // Unlisted numbers appear in hex, padded to four digits: 0x0401 for 1025. The buffer has room
  // for all eight digits a 32-bit value can need.
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%04X", msg);
  return buf;
}

// There is one buffer per thread, so a new trace discards the lines of one still running there.
MessageTrace::MessageTrace() {
  delete t_trace;
  t_trace = new std::vector<std::string>;
}

// Must run on the thread that began the trace, as it frees that thread's buffer. The null pointer
// turns recording off.
MessageTrace::~MessageTrace() {
  delete t_trace;
  t_trace = nullptr;
}

// Answers a copy, which later messages do not change; empty when no trace runs.
std::vector<std::string> MessageTrace::Lines() const { return t_trace ? *t_trace : std::vector<std::string>{}; }

void MessageTrace::Clear() {
  if (t_trace) t_trace->clear();
}

// With a handle, dumps that window and what it holds, or nothing if the handle is not found. With
// null, dumps the calling thread's top-level windows.
std::string DumpWindowTree(WindowHandle hRoot) {
  std::string out;
  if (hRoot) {
    Window* w = FindWindow(hRoot);
    if (w) Dump(w, 0, out);
    return out;
  }
  std::vector<Window*> tops;
  {
    // The list is copied under the desktop lock, so the lock is not held during the dump itself.
    std::lock_guard g(TheDesktop().lock);
    tops = TheDesktop().topLevels;
  }
  for (Window* t : tops)
    if (!t->destroyed && t->threadId == ThisQueue().threadId) Dump(t, 0, out);
  return out;
}

}  // namespace plat
