// Input scripts: parsing, and the steps an idle loop takes.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "platform/clock.h"
#include "testkit.h"
#include "uidialog.h"
#include "uidrive.h"

namespace plat::ui {

namespace {

// The word "expect" yields two of these: Parse starts with ExpectEnabled and switches to
// ExpectDialog when the next word is "dialog".
enum class Verb { Click, DblClick, RClick, Down, Up, Move, Key, Hold, Release, Type, Wait, Snap, ExpectEnabled, ExpectDialog };

// The place a step names. "#12" is the middle of control 12, "#12@3,4" is 3 right and 4 down from
// that control's top left corner, and "30,40" is a point in the front window's client area.
struct Target {
  bool byId = false;
  int id = 0;
  bool hasPoint = false;
  int x = 0, y = 0;
};

struct Step {
  Verb verb;
  // Counted from 1 over all lines of the text, blank lines and remarks included, so that an error
  // names the line an editor shows.
  int line = 0;
  Target target;
  std::vector<uint32_t> keys;  // modifiers first, the key last
  // Depending on the verb: the characters to type, the picture's file name, or the expected
  // template name.
  std::string text;
  uint32_t ms = 0;
};

// The running script and how far it has got. Its error outlives the stop, until the script is
// replaced or cleared.
struct Script {
  std::vector<Step> steps;
  // Index of the step to take next; equal to steps.size() when none is left, which is also where a
  // failing step puts it.
  size_t next = 0;
  bool active = false;
  bool waiting = false;
  // A tick count, meaningful only while waiting is set. It may wrap past zero, so it must be
  // compared by signed difference.
  uint32_t waitUntil = 0;
  std::string error;
};

// Each thread has its own script; setting one here leaves other threads without steps to take.
thread_local Script t_script;

struct NamedKey {
  const char* name;
  uint32_t vk;
};
constexpr NamedKey kKeys[] = {
    {"Enter", VK_RETURN}, {"Return", VK_RETURN}, {"Esc", VK_ESCAPE},    {"Escape", VK_ESCAPE}, {"Tab", VK_TAB},
    {"Space", VK_SPACE},  {"Backspace", VK_BACK}, {"Delete", VK_DELETE}, {"Del", VK_DELETE},   {"Insert", VK_INSERT},
    {"Ins", VK_INSERT},   {"Home", VK_HOME},      {"End", VK_END},       {"PgUp", VK_PRIOR},   {"PageUp", VK_PRIOR},
    {"PgDn", VK_NEXT},    {"PageDown", VK_NEXT},  {"Up", VK_UP},         {"Down", VK_DOWN},    {"Left", VK_LEFT},
    {"Right", VK_RIGHT},  {"Shift", VK_SHIFT},    {"Ctrl", VK_CONTROL},  {"Control", VK_CONTROL}, {"Alt", VK_MENU},
};
constexpr struct {
  char ch;
  uint32_t vk;
} kPunct[] = {{';', VK_OEM_1}, {'=', VK_OEM_PLUS}, {',', VK_OEM_COMMA}, {'-', VK_OEM_MINUS}, {'.', VK_OEM_PERIOD}, {'/', VK_OEM_2}};

// Tries the table, then F1 to F12, then single characters. The name must not be empty, because its
// first character is read unchecked; Parse tests for that first.
bool KeyByName(std::string_view name, uint32_t& vk) {
  // Lengths are compared first since a string_view has no terminator, and so that "Es" does not
  // pass for "Esc". Case is ignored.
  for (const NamedKey& k : kKeys)
    if (name.size() == std::strlen(k.name) && strncasecmp(name.data(), k.name, name.size()) == 0) {
      vk = k.vk;
      return true;
    }
  // A lone "F" is too short for this branch and goes on to be the letter. "F5" gives n = 5 and so
  // VK_F1 + 4; "F13" fails the range test and ends up unknown.
  if ((name[0] == 'F' || name[0] == 'f') && name.size() >= 2 && name.size() <= 3) {
    int n = 0;
    auto r = std::from_chars(name.data() + 1, name.data() + name.size(), n);
    if (r.ec == std::errc() && r.ptr == name.data() + name.size() && n >= 1 && n <= 12) {
      vk = VK_F1 + static_cast<uint32_t>(n - 1);
      return true;
    }
  }
  if (name.size() == 1) {
    char c = name[0];
    if (std::isalpha(static_cast<unsigned char>(c))) {
      // Virtual key codes of letters are their capitals, so "s" and "S" name the same key and
      // neither implies Shift.
      vk = static_cast<uint32_t>(std::toupper(static_cast<unsigned char>(c)));
      return true;
    }
    if (std::isdigit(static_cast<unsigned char>(c))) {
      vk = static_cast<uint32_t>(c);
      return true;
    }
    for (const auto& p : kPunct)
      if (p.ch == c) {
        vk = p.vk;
        return true;
      }
  }
  return false;
}

// The whole string must be the number: "12px", an empty string and " 5" all fail, as from_chars
// neither skips blanks nor accepts a leading plus. A minus sign is allowed.
bool ParseInt(std::string_view s, int& v) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// No blanks are allowed around the comma: "10,20" is a point, "10, 20" is not.
bool ParsePoint(std::string_view s, int& x, int& y) {
  size_t comma = s.find(',');
  return comma != std::string_view::npos && ParseInt(s.substr(0, comma), x) && ParseInt(s.substr(comma + 1), y);
}

bool ParseTarget(std::string_view s, Target& t) {
  if (s.empty()) return false;
  if (s[0] == '#') {
    t.byId = true;
    size_t at = s.find('@');
    // The id lies between "#" and "@". For "#12@3,4" the "@" is at index 3, so 3 - 1 = 2
    // characters are taken from index 1, giving "12".
    if (!ParseInt(s.substr(1, at == std::string_view::npos ? std::string_view::npos : at - 1), t.id)) return false;
    if (at != std::string_view::npos) {
      t.hasPoint = true;
      return ParsePoint(s.substr(at + 1), t.x, t.y);
    }
    return true;
  }
  t.hasPoint = true;
  return ParsePoint(s, t.x, t.y);
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Turns the text into steps, one per line, and stops at the first bad line. On failure the steps
// before that line are already in the list, so the caller must discard it.
bool Parse(std::string_view text, std::vector<Step>& steps, std::string& error) {
  static constexpr struct {
    const char* name;
    Verb verb;
  } kVerbs[] = {{"click", Verb::Click}, {"dblclick", Verb::DblClick}, {"rclick", Verb::RClick}, {"down", Verb::Down},
                {"up", Verb::Up},       {"move", Verb::Move},         {"key", Verb::Key},       {"hold", Verb::Hold},
                {"release", Verb::Release}, {"type", Verb::Type},     {"wait", Verb::Wait},     {"snap", Verb::Snap},
                {"expect", Verb::ExpectEnabled}};
  int lineNo = 0;
  size_t pos = 0;
  // The test is <= so that empty text still makes one pass over an empty line. The loop leaves
  // through the checks for eol == text.size(), once the last line has been handled.
  while (pos <= text.size()) {
    size_t eol = text.find('\n', pos);
    if (eol == std::string_view::npos) eol = text.size();
    std::string_view raw = text.substr(pos, eol - pos);
    pos = eol + 1;
    ++lineNo;
    std::string_view line = Trim(raw);
    // A leading "#" marks a remark. This does not clash with control ids, since those come after a
    // verb.
    if (line.empty() || line[0] == '#') {
      if (eol == text.size()) break;
      continue;
    }
    size_t sp = line.find_first_of(" \t");
    std::string_view word = line.substr(0, sp);
    // Just one separator is dropped, so "type" keeps any further leading blanks: "type  a" with
    // two spaces types a space and then "a". Blanks at the end of the line went with Trim.
    std::string_view rest = sp == std::string_view::npos ? std::string_view() : line.substr(sp + 1);
    Step st;
    st.line = lineNo;
    bool known = false;
    for (const auto& v : kVerbs)
      if (word == v.name) {
        st.verb = v.verb;
        known = true;
      }
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(lineNo) + ": " + why;
      return false;
    };
    if (!known) return fail("unknown step \"" + std::string(word) + "\"");
    switch (st.verb) {
      case Verb::Click:
      case Verb::DblClick:
      case Verb::RClick:
      case Verb::Down:
      case Verb::Up:
      case Verb::Move:
        if (!ParseTarget(Trim(rest), st.target)) return fail("bad place \"" + std::string(Trim(rest)) + "\"");
        break;
      case Verb::Key:
      case Verb::Hold:
      case Verb::Release: {
        std::string_view spec = Trim(rest);
        if (spec.empty()) return fail("no key");
        size_t start = 0;
        while (true) {
          // Searching from start + 1 means each part has at least one character when a "+"
          // follows. "Ctrl+S" splits at index 4 into "Ctrl" and "S".
          size_t plus = spec.find('+', start + 1);  // "+" itself may be a key only at the end
          std::string_view part = spec.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start);
          uint32_t vk;
          if (part.empty() || !KeyByName(part, vk)) return fail("unknown key \"" + std::string(part) + "\"");
          st.keys.push_back(vk);
          if (plus == std::string_view::npos) break;
          start = plus + 1;
        }
        // Run reads just keys[0] for hold and release, so a combination is refused here.
        if (st.verb != Verb::Key && st.keys.size() != 1) return fail("one key only");
        break;
      }
      case Verb::Type:
        st.text = std::string(rest);
        while (!st.text.empty() && st.text.back() == '\r') st.text.pop_back();
        break;
      case Verb::Wait: {
        int ms;
        // Reading into an int caps a wait at the largest positive int, which keeps the signed
        // difference in WaitTurn positive when the wait begins.
        if (!ParseInt(Trim(rest), ms) || ms < 0) return fail("bad time \"" + std::string(Trim(rest)) + "\"");
        st.ms = static_cast<uint32_t>(ms);
        break;
      }
      case Verb::Snap:
        st.text = std::string(Trim(rest));
        if (st.text.empty()) return fail("no file");
        break;
      case Verb::ExpectEnabled:
      case Verb::ExpectDialog: {
        std::string_view what = Trim(rest);
        size_t gap = what.find_first_of(" \t");
        std::string_view kind = what.substr(0, gap);
        std::string_view arg = gap == std::string_view::npos ? std::string_view() : Trim(what.substr(gap + 1));
        // Only a bare "#id" will do: the check concerns a control, and a point inside it would
        // mean nothing.
        if (kind == "enabled" && ParseTarget(arg, st.target) && st.target.byId && !st.target.hasPoint) break;
        // The name must be one word; a second word makes the line an error instead of being
        // ignored.
        if (kind == "dialog" && !arg.empty() && arg.find_first_of(" \t") == std::string_view::npos) {
          st.verb = Verb::ExpectDialog;
          st.text = std::string(arg);
          break;
        }
        return fail("bad expectation \"" + std::string(what) + "\"");
      }
    }
    steps.push_back(std::move(st));
    if (eol == text.size()) break;
  }
  return true;
}

// The first top-level window, in the desktop's order, that belongs to this thread and can take
// input. Disabled windows are passed over, so an owner disabled behind a modal dialog is not
// chosen; tool windows are skipped too.
Window* FrontWindow() {
  std::vector<Window*> tops;
  {
    // The list is copied so that the lock is held only for the copy and not while the windows are
    // examined.
    std::lock_guard g(TheDesktop().lock);
    tops = TheDesktop().topLevels;
  }
  uint32_t me = ThisQueue().threadId;
  for (Window* t : tops)
    if (t->threadId == me && !t->destroyed && !t->destroying && (t->style & WS_VISIBLE) && !(t->style & WS_DISABLED) &&
        !(t->exStyle & WS_EX_TOOLWINDOW))
      return t;
  return nullptr;
}

// Searches level by level, so a direct child wins over a deeper window with the same id. The root
// itself is not tested, and a destroyed window is skipped together with everything below it.
Window* FindById(Window* root, int id) {
  std::vector<Window*> level = root->children;
  while (!level.empty()) {
    std::vector<Window*> next;
    for (Window* w : level) {
      if (w->destroyed) continue;
      if (static_cast<int>(w->id) == id) return w;
      next.insert(next.end(), w->children.begin(), w->children.end());
    }
    level = std::move(next);
  }
  return nullptr;
}

// The front dialog and its control of the step's id; false with the reason when either is missing.
bool FrontControl(const Step& st, Window*& dlg, Window*& c, std::string& error) {
  dlg = FrontDialog();
  if (dlg == nullptr) {
    error = "no dialog is open";
    return false;
  }
  c = FindById(dlg, st.target.id);
  if (c == nullptr) {
    error = "the front dialog has no control #" + std::to_string(st.target.id);
    return false;
  }
  return true;
}

// Works out the screen point of a mouse step when the step runs, so it follows windows that have
// moved since the script was set. A control from 100 to 160 across is hit at x = 130.
bool Resolve(const Step& st, POINT& pt, std::string& error) {
  if (st.target.byId) {
    Window *dlg = nullptr, *c = nullptr;
    if (!FrontControl(st, dlg, c, error)) return false;
    RECT r = ScreenRect(c);
    pt = st.target.hasPoint ? POINT{r.left + st.target.x, r.top + st.target.y}
                            : POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    return true;
  }
  Window* f = FrontWindow();
  if (f == nullptr) {
    error = "no window is open";
    return false;
  }
  POINT o = ClientOrigin(f);
  pt = {o.x + st.target.x, o.y + st.target.y};
  return true;
}

void Mouse(POINT pt, int button, bool down) {
  RawInput in{RawInput::Button, pt, button, down};
  FeedInput(in);
}

// Keys carry the present cursor position. The character is given only for typed text; for named
// keys it stays 0.
void Key(uint32_t vk, bool down, uint32_t ch = 0) {
  RawInput in{RawInput::Key, TheDesktop().cursorPos, 0, down, vk, ch};
  FeedInput(in);
}

// Lets time pass until the wait's end, stopping at each timer that falls due on the way.
void WaitTurn(Script& s) {
  Queue& q = ThisQueue();
  // The signed difference survives the tick counter's wrap: an end at 5 seen from 0xFFFFFFFB
  // leaves 10 ms, not a huge number.
  int32_t remaining = static_cast<int32_t>(s.waitUntil - TickCount());
  if (remaining <= 0) {
    s.waiting = false;
    return;
  }
  // A 500 ms wait with a timer due in 200 ms goes 200 ms and returns. The loop can then fire the
  // timer, and the next turn goes on with the 300 ms left, less whatever time the handler took.
  uint32_t delay = std::min<uint32_t>(static_cast<uint32_t>(remaining), NextTimerDelay(q));
  if (delay == 0) return;  // a timer is due: the loop fires it first
  // With a virtual clock nothing sleeps; the time is simply moved on by the same delay.
  if (VirtualClock* vc = detail::CurrentVirtual()) {
    vc->Advance(delay);
  } else if (PresenterActive()) {
    PresenterWait(delay);
  } else {
    q.wait.WaitFor(delay, [&q] { return q.wake; });
    std::lock_guard g(q.wait.m_mutex);
    // The wake flag is taken back under its mutex, otherwise the next turn's wait would end at
    // once.
    q.wake = false;
  }
}

// Whether a dialog made from a template of this name is the one asked for: the name itself, or
// the name of one of its variants ("NAME_150").
bool IsTemplateOf(const std::string& made, const std::string& name) {
  if (made.size() < name.size() || strncasecmp(made.c_str(), name.c_str(), name.size()) != 0) return false;
  if (made.size() == name.size()) return true;
  if (made[name.size()] != '_' || made.size() == name.size() + 1) return false;
  return std::all_of(made.begin() + static_cast<std::ptrdiff_t>(name.size() + 1), made.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

bool ExpectEnabled(const Step& st, std::string& error) {
  Window *dlg = nullptr, *c = nullptr;
  if (!FrontControl(st, dlg, c, error)) return false;
  bool disabled = false, hidden = false;
  // Walks up from the control to just below the dialog, because a control inside a hidden or
  // disabled parent cannot be used whatever its own style says. If both apply, the message says
  // disabled.
  for (Window* w = c; w != nullptr && w != dlg; w = w->parent) {
    disabled = disabled || (w->style & WS_DISABLED);
    hidden = hidden || !(w->style & WS_VISIBLE);
  }
  if (disabled || hidden) {
    error = "control #" + std::to_string(st.target.id) + (disabled ? " is disabled" : " is hidden");
    return false;
  }
  return true;
}

bool ExpectDialog(const Step& st, std::string& error) {
  Window* dlg = FrontDialog();
  if (dlg == nullptr) {
    error = "no dialog is open";
    return false;
  }
  if (!IsTemplateOf(dlg->dialog->name, st.text)) {
    error = "the front dialog is " + (dlg->dialog->name.empty() ? "" : dlg->dialog->name + ", ") + "not " + st.text;
    return false;
  }
  return true;
}

// Carries out one step; false with the reason stops the script. Mouse and key steps only feed raw
// input, so what they set off is dealt with through the message loop.
bool Run(const Step& st, std::string& error) {
  switch (st.verb) {
    case Verb::ExpectEnabled: return ExpectEnabled(st, error);
    case Verb::ExpectDialog: return ExpectDialog(st, error);
    case Verb::Click:
    case Verb::DblClick:
    case Verb::RClick:
    case Verb::Down:
    case Verb::Up:
    case Verb::Move: {
      POINT pt;
      if (!Resolve(st, pt, error)) return false;
      // The pointer is moved first, so the button events that follow come from the place it has
      // already reached. For a "move" step this is all there is.
      FeedInput(RawInput{RawInput::Move, pt});
      int button = st.verb == Verb::RClick ? 1 : 0;
      if (st.verb == Verb::Down) Mouse(pt, 0, true);
      if (st.verb == Verb::Up) Mouse(pt, 0, false);
      int clicks = st.verb == Verb::DblClick ? 2 : (st.verb == Verb::Click || st.verb == Verb::RClick) ? 1 : 0;
      for (int i = 0; i < clicks; ++i) {
        Mouse(pt, button, true);
        Mouse(pt, button, false);
      }
      return true;
    }
    case Verb::Key:
      for (uint32_t vk : st.keys) Key(vk, true);
      // Released in reverse order: "Ctrl+S" goes Ctrl down, S down, S up, Ctrl up, so the modifier
      // is held for as long as the key is.
      for (auto it = st.keys.rbegin(); it != st.keys.rend(); ++it) Key(*it, false);
      return true;
    case Verb::Hold: Key(st.keys[0], true); return true;
    case Verb::Release: Key(st.keys[0], false); return true;
    case Verb::Type:
      for (char32_t ch : Utf8ToU32(st.text)) {
        // The character must fit in 16 bits; one beyond that, such as an emoji, is typed as a
        // single "?".
        uint32_t c = ch > 0xFFFF ? '?' : static_cast<uint32_t>(ch);
        Key(VK_PACKET, true, c);
        Key(VK_PACKET, false, c);
      }
      return true;
    case Verb::Wait:
      // Only starts the wait. Later calls of ScriptTakeStep spend the time in WaitTurn, which
      // keeps messages and timers running between turns.
      t_script.waiting = true;
      t_script.waitUntil = TickCount() + st.ms;
      return true;
    case Verb::Snap: {
      Window* f = FrontWindow();
      if (f == nullptr) {
        error = "no window to picture";
        return false;
      }
      if (!SaveWindowPng(H(f), st.text)) {
        error = "cannot write " + st.text;
        return false;
      }
      return true;
    }
  }
  return true;
}

}  // namespace

// A wait under way counts as a step, so a script ending in "wait 500" is not over until the time
// has passed, though next already equals the number of steps.
bool ScriptHasSteps() {
  const Script& s = t_script;
  return s.active && (s.waiting || s.next < s.steps.size());
}

// Not the opposite of ScriptHasSteps: with no script active, both are false.
bool ScriptUsedUp() {
  const Script& s = t_script;
  return s.active && !s.waiting && s.next >= s.steps.size();
}

// Takes at most one step, or one turn of a wait, and returns so the caller can handle messages
// before the next.
void ScriptTakeStep() {
  Script& s = t_script;
  if (!s.active) return;
  if (s.waiting) {
    WaitTurn(s);
    return;
  }
  if (s.next >= s.steps.size()) return;
  // next moves on before the step runs, so a step is not taken twice.
  const Step& st = s.steps[s.next++];
  std::string error;
  if (!Run(st, error)) {
    s.error = "line " + std::to_string(st.line) + ": " + error;
    Log("input script stopped at %s", s.error.c_str());
    // Skipping to the end makes the script count as used up; no later step runs after a failure.
    s.next = s.steps.size();
    s.waiting = false;
  }
}

}  // namespace plat::ui

namespace plat {

using namespace ui;

// Parses into local variables first, so bad text leaves the present script as it was. On success
// the old script, its error included, is replaced; nothing runs yet.
bool SetInputScript(std::string_view text, std::string* error) {
  std::vector<Step> steps;
  std::string why;
  if (!Parse(text, steps, why)) {
    if (error) *error = why;
    return false;
  }
  Script& s = t_script;
  s = Script{};
  s.steps = std::move(steps);
  s.active = true;
  return true;
}

void ClearInputScript() { t_script = Script{}; }

std::string InputScriptError() { return t_script.error; }

// Handles whatever is queued and returns when the queue is empty, without blocking.
void PumpMessages() {
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) {
      // The quit message has been removed from the queue, so it is posted again for the outer loop
      // to see.
      PostQuitMessage(static_cast<int>(m.wParam));
      return;
    }
    Window* target = m.hwnd ? FindWindowAnyThread(m.hwnd) : nullptr;
    Window* root = target ? RootOf(target) : nullptr;
    // The dialog containing the target gets the message first, so that keys such as Tab and Enter
    // move or press there. A message it has used must not be dispatched again.
    if (root && IsDialogWindow(root) && IsDialogMessage(H(root), &m)) continue;
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
}

bool InputScriptArmed() { return ScriptHasSteps(); }

// Messages are emptied before each step, so a step meets the windows as the one before left them.
// The thread needs no other loop meanwhile.
bool RunArmedInputScript(std::string* error) {
  for (;;) {
    PumpMessages();
    if (!ScriptHasSteps()) break;
    ScriptTakeStep();
  }
  // Handles what the last step set off before the result is reported.
  PumpMessages();
  // Copied before the script is cleared, which wipes the error.
  std::string why = t_script.error;
  ClearInputScript();
  if (!why.empty()) {
    if (error) *error = why;
    return false;
  }
  return true;
}

bool RunInputScript(std::string_view text, std::string* error) {
  if (!SetInputScript(text, error)) return false;
  return RunArmedInputScript(error);
}


}  // namespace plat
