/*
 * Gives the kit's controls their shared behaviour: binding a window to a tag by its text, checking
 * text against the tag's choices, and passing messages to an inner child window. A control's own
 * window procedure stores the object in GWLP_USERDATA before it hands on WM_CREATE. OnCreate then
 * links it to the current driver, parses the text, finds the tag and calls Update, in that order.
 * Later messages recover the object through FromWindow, until WM_DESTROY clears the pointer and
 * deletes it.
 */
#include "dialogs/custctrl.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <numeric>

#include "core/sdkdrvr.h"
#include "core/sdkerror.h"
#include "core/sdkloc.h"
#include "core/sdkprint.h"
#include "platform/locsvc.h"
#include "platform/prompt.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"
#include "tags/sdktags.h"

using namespace plat;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A rational in 64 bits, its denominator positive.
struct Frac {
  int64_t num;
  int64_t den;
};

// Needs a denominator other than zero. The sign moves to the numerator before the common divisor
// is taken out: -6/-4 becomes 6/4 and then 3/2.
Frac Reduced(int64_t num, int64_t den) {
  if (den < 0) {
    num = -num;
    den = -den;
  }
  int64_t g = std::gcd(num, den);
  if (g > 1) {
    num /= g;
    den /= g;
  }
  return {num, den};
}

// A zero denominator is read as 1, so 5/0 counts as 5 and Reduced gets a divisor it can use.
Frac FracOf(SDKRatC r) { return Reduced(r.num, r.den == 0 ? 1 : r.den); }

// a < b, a == b, a > b as -1, 0, 1 (denominators below 2^31 and positive: no overflow).
int Compare(Frac a, Frac b) {
  int64_t l = a.num * b.den, r = b.num * a.den;
  return l < r ? -1 : l > r ? 1 : 0;
}

// Whether x - min is a whole multiple of the step (the rules of a rational range).
bool OnStep(Frac x, Frac min, Frac step) {
  if (step.num <= 0 || step.num == step.den) return true;  // no step, or a step of 1
  Frac diff = Reduced(x.num * min.den - min.num * x.den, x.den * min.den);
  if (step.num < step.den) {
    // A step between 0 and 1: diff / step must be whole, checked exactly on reduced parts.
    int64_t g1 = std::gcd(diff.num, step.num), g2 = std::gcd(step.den, diff.den);
    // With min 0 and step 1/4, x = 3/2 gives g1 = 1 and g2 = 2; both quotients are 1, so it fits
    // (six steps). For x = 1/3, g2 is 1 and 3 / 1 is not 1, so it is refused.
    return diff.den / g2 == 1 && step.num / g1 == 1;
  }
  // The step is above 1 here, so stepWhole is at least 1 and the modulo cannot divide by zero.
  // Both sides are cut to whole parts first: a difference of 21/2 counts as 10.
  int64_t whole = diff.num / diff.den, stepWhole = step.num / step.den;
  return whole % stepWhole == 0;
}

SDKRatC ChoiceRat(SDKChoiceBaseC& c, int i) { return c.GetRational(i); }
// Cut to 32 signed bits before widening, so that a returned 0xFFFFFFFF reads as -1 and not as
// 4294967295.
int64_t ChoiceLong(SDKChoiceBaseC& c, int i) { return static_cast<int32_t>(c.GetLong(i)); }

// The box of a control whose tag is missing; the control's window is then not made.
void MissingTagBox(SDKDriverBaseC* pDriver, const std::string& name) {
  SDKLocScopeC scope(pDriver);
  plat::MessageBox(pDriver->BoxOwner(), SDKLocFormat("Can't find tag (%s)", {name}), LocText("NLVPR Create Control"),
                   PromptOk | PromptIconInfo);
}

LRESULT OnCreate(WindowHandle hWnd, SDKCustCtrlC* c, WPARAM wParam, LPARAM lParam) {
  SDKDriverBaseC* d = SDKCurrentDriver();
  LRESULT r = DefWindowProc(hWnd, WM_CREATE, wParam, lParam);
  if (c == nullptr) return r;
  // A control needs a running driver for its tag lookup and its place in the list; the -1 makes
  // the window's creation fail.
  if (d == nullptr) {
    SDKDebugPrintGeneral("kit control \"%s\" made while no driver runs a dialog: not created",
                         GetWindowTextString(hWnd).c_str());
    return -1;
  }
  c->m_pDriver = d;
  c->m_hWnd = hWnd;
  d->LinkControl(c);
  // The child already exists at this point, so it is given the control's current font here; later
  // changes reach it through WM_SETFONT.
  if (c->m_hChild != nullptr) SendMessage(c->m_hChild, WM_SETFONT, reinterpret_cast<WPARAM>(c->m_hFont), 1);
  int32_t error = 0;
  try {
    c->ParseWindowText(GetWindowTextString(hWnd));
    if (!c->m_tagName.empty()) c->m_pTag = d->FindTagByName(c->m_tagName.c_str());
    c->Update();
  } catch (const SDKErrorC& e) {
    error = e.Error();
  } catch (const std::bad_alloc&) {
    error = QOX_ERR_MEMORY;
  } catch (...) {
    error = QOX_ERR_SOFTWARE;
  }
  if (error == 0) return r;
  // A binding that names no usable tag refuses the window. Other errors are shown, but the window
  // is still made.
  if ((error == QOX_ERR_NOTAG || error == QOX_ERR_PARAM) && !c->m_tagName.empty()) {
    MissingTagBox(d, c->m_tagName);
    return -1;
  }
  SDKControlFailure(d, error);
  return r;
}

// Questions sent to the outer window that the inner control has to answer, such as its check state
// or its dropped-down rectangle.
bool ForwardedToChild(uint32_t uMsg) {
  return uMsg == WM_GETDLGCODE || (uMsg >= BM_GETCHECK && uMsg <= BM_SETIMAGE) || uMsg == CB_GETDROPPEDCONTROLRECT;
}

}  // namespace

// Reads an optional minus and the digits up to the first other character, and reports where it
// stopped: "12/5" gives 12 with end 2. Text without digits gives 0. Values outside 32 bits end at
// the nearest limit.
int32_t SDKParseDecimal(std::string_view text, size_t* pEnd) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  int64_t v = 0;
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    v = v * 10 + (text[i] - '0');
    // Capped at 2^31 after every digit, so a long row of digits cannot overflow v. "-2147483648"
    // still fits exactly, while "2147483648" becomes 2147483647.
    if (v > kLimit) v = kLimit;
  }
  if (pEnd) *pEnd = i;
  if (negative) return static_cast<int32_t>(-v);
  return static_cast<int32_t>(v >= kLimit ? kLimit - 1 : v);
}

// Stops at the first character that is no hex digit and caps at 0xFFFFFFFF. It takes no "0x"
// prefix: the "x" would end the number at 0.
uint32_t SDKParseHex(std::string_view text, size_t* pEnd) {
  size_t i = 0;
  uint64_t v = 0;
  for (int d; i < text.size() && (d = HexDigit(text[i])) >= 0; ++i) {
    v = v * 16 + static_cast<uint64_t>(d);
    if (v > 0xFFFFFFFFu) v = 0xFFFFFFFFu;
  }
  if (pEnd) *pEnd = i;
  return static_cast<uint32_t>(v);
}

void SDKControlFailure(SDKDriverBaseC* pDriver, int32_t lError) { SDKErrorBox(pDriver, lError); }

// The control ---------------------------------------------------------------------------------

SDKCustCtrlC* SDKCustCtrlC::FromWindow(WindowHandle hWnd) {
  return reinterpret_cast<SDKCustCtrlC*>(GetWindowLongPtr(hWnd, GWLP_USERDATA));
}

// Cuts the parts off from the right, so each search sees just what is left. "%2%Res%10|0x0F,1,abc"
// gives third "abc", second "1", mask 15, lead 2, trail 10 and the tag name "Res". Parts that are
// absent leave their members as they were.
void SDKCustCtrlC::ParseWindowText(std::string text) {
  size_t comma = text.find(',');
  if (comma != std::string::npos) {
    size_t second = text.find(',', comma + 1);
    if (second != std::string::npos) {
      m_third = text.substr(second + 1);
      text.resize(second);
    }
    m_second = text.substr(comma + 1);
    text.resize(comma);
  }
  size_t bar = text.find('|');
  if (bar != std::string::npos) {
    // A view into text, so it must be parsed before text is shortened below. The "0" and the "x"
    // are dropped separately: "0x1F", "x1F" and "1F" all give 31.
    std::string_view mask = std::string_view(text).substr(bar + 1);
    if (!mask.empty() && mask[0] == '0') mask.remove_prefix(1);
    if (!mask.empty() && (mask[0] == 'x' || mask[0] == 'X')) mask.remove_prefix(1);
    m_dwMask = SDKParseHex(mask);
    text.resize(bar);
  }
  if (!text.empty() && text[0] == '%') {
    size_t close = text.find('%', 1);
    if (close != std::string::npos) {
      m_lLead = SDKParseDecimal(std::string_view(text).substr(1, close - 1));
      text.erase(0, close + 1);
    }
  }
  size_t percent = text.find('%');
  if (percent != std::string::npos) {
    m_lTrail = SDKParseDecimal(std::string_view(text).substr(percent + 1));
    text.resize(percent);
  }
  m_tagName = text;
}

// Tests text against the tag's choices: a list wants an exact match with an entry's text, a range
// wants a number within its limits and on its step, and a free choice accepts anything. A choice
// flagged as both list and range is judged as a list.
bool SDKCustCtrlC::IsValueValid(const char* lpszText) {
  if (m_pTag == nullptr || lpszText == nullptr) return false;
  SDKChoicePtrC choice = m_pTag->GetChoice();
  if (!choice) return false;
  uint32_t flags = choice->GetFlags();
  if (flags & SDK_CHOICE_LIST) {
    int n = choice->GetCount();
    for (int i = 0; i < n; ++i) {
      const char* t = m_pTag->GetChoiceText(i, static_cast<int32_t>(m_dwMask));
      if (t != nullptr && std::strcmp(t, lpszText) == 0) return true;
    }
    return false;
  }
  if (flags & SDK_CHOICE_RANGE) {
    std::string_view text = lpszText;
    uint16_t type = m_pTag->GetType();
    if (type == 1 || type == 3 || type == SDK_TYPE_LONG) {
      int64_t v = SDKParseDecimal(text);
      int64_t min = ChoiceLong(*choice, SDK_ENTRY_FIRST), max = ChoiceLong(*choice, SDK_ENTRY_LAST);
      int64_t step = std::llabs(ChoiceLong(*choice, SDK_ENTRY_STEP));
      if (v < min || v > max) return false;
      // Steps are counted from the minimum, not from zero: with minimum 3 and step 5, 13 is
      // accepted and 15 is not. A step of 0 or 1 accepts each number within the limits.
      return step <= 1 || (v - min) % step == 0;
    }
    if (type == SDK_TYPE_RATIONAL) {
      size_t end = 0;
      int64_t n = SDKParseDecimal(text, &end), d = 1;
      // A slash counts only directly behind the number; without one the denominator stays 1. Zero
      // is refused before Reduced, which could not divide by it.
      if (end < text.size() && text[end] == '/') d = SDKParseDecimal(text.substr(end + 1));
      if (d == 0) return false;
      Frac x = Reduced(n, d);
      Frac min = FracOf(ChoiceRat(*choice, SDK_ENTRY_FIRST)), max = FracOf(ChoiceRat(*choice, SDK_ENTRY_LAST));
      if (Compare(x, min) < 0 || Compare(x, max) > 0) return false;
      return OnStep(x, min, FracOf(ChoiceRat(*choice, SDK_ENTRY_STEP)));
    }
    return false;
  }
  return (flags & SDK_CHOICE_ANY) != 0;
}

// The upper 16 bits of the first version word are the major number, the lower 16 the minor:
// 0x00050002 is 5.2. Version 0.0 is answered as false, with the outputs still written.
bool SDKCustCtrlC::GetFileVersion(const char* lpszFile, uint32_t* pdwMajor, uint32_t* pdwMinor) {
  uint32_t ms = 0, ls = 0;
  plat::GetFileVersion(lpszFile, &ms, &ls);
  uint32_t major = ms >> 16, minor = ms & 0xFFFFu;
  if (pdwMajor) *pdwMajor = major;
  if (pdwMinor) *pdwMinor = minor;
  return major != 0 || minor != 0;
}

bool SDKCustCtrlC::IsFileVersionAtLeast(const char* lpszFile, uint32_t dwMajor, uint32_t dwMinor) {
  uint32_t major = 0, minor = 0;
  if (!GetFileVersion(lpszFile, &major, &minor)) return false;
  // The minor number counts only when the major ones are equal, so 3.0 satisfies a demand for 2.9.
  return major > dwMajor || (major == dwMajor && minor >= dwMinor);
}

// Skips iCount separators and returns the next '<' as a pointer into the caller's text. For
// "a;b<1>;c" with count 1 and ';' that is "<1>;c". With too few separators the search starts after
// the last one found, and it runs to the end of the text, not just of that part.
const char* SDKCustCtrlC::FindOption(const char* lpszText, int iCount, char cSeparator) {
  if (lpszText == nullptr || lpszText[0] == '\0') return nullptr;
  const char* p = lpszText;
  for (int i = 0; i < iCount; ++i) {
    const char* next = std::strchr(p, cSeparator);
    if (next == nullptr) break;
    p = next + 1;
  }
  return std::strchr(p, '<');
}

// Gives the tag's buddy controls this control's visibility and current enabled state, so it
// belongs after the control's own windows are set. An id of 0 ends the list; an id the dialog
// lacks is skipped.
void SDKCustCtrlC::ShowDependents(bool bShown) {
  if (m_pTag == nullptr) return;
  WindowHandle dialog = Dialog();
  bool enabled = m_hChild != nullptr ? IsWindowEnabled(m_hChild) : IsWindowEnabled(m_hWnd);
  for (int i = 0;; ++i) {
    int id = m_pTag->GetBuddyControl(i);
    if (id == 0) break;
    WindowHandle item = GetDlgItem(dialog, id);
    if (item == nullptr) continue;
    EnableWindow(item, enabled);
    ShowWindow(item, bShown ? SW_SHOW : SW_HIDE);
  }
}

WindowHandle SDKCustCtrlC::GetAncestor(int iGenerations) const {
  WindowHandle w = m_hChild != nullptr ? m_hChild : m_hWnd;
  for (int i = 0; i < iGenerations && w != nullptr; ++i) w = GetParent(w);
  return w;
}

WindowHandle SDKCustCtrlC::Dialog() const { return m_hWnd != nullptr ? GetParent(m_hWnd) : nullptr; }

bool SDKCustCtrlC::BelongsTo(WindowHandle hDialog) const {
  if (hDialog == nullptr) return false;
  // Counting starts at the child when there is one, which puts the dialog two levels up; a control
  // without a child has it one level up.
  return GetAncestor(1) == hDialog || GetAncestor(2) == hDialog;
}

bool SDKCustCtrlC::TagVisible() const { return m_pTag != nullptr && m_pTag->IsVisible(); }

bool SDKCustCtrlC::TagEditable() const {
  return m_pTag != nullptr && m_pTag->IsEnabled() && !ScanActive() && !m_pTag->IsReadOnly();
}

bool SDKCustCtrlC::ScanActive() const { return m_pDriver != nullptr && m_pDriver->ScanState != ScanIdle; }

void SDKCustCtrlC::ApplyState(bool bShown, bool bEnabled) {
  for (WindowHandle w : {m_hWnd, m_hChild}) {
    if (w == nullptr) continue;
    ShowWindow(w, bShown ? SW_SHOW : SW_HIDE);
    // A hidden window is disabled as well, so it cannot keep taking keyboard input.
    EnableWindow(w, bShown && bEnabled);
  }
  ShowDependents(bShown);
}

std::string SDKCustCtrlC::DeveloperText(const char* lpszIdForm, const char* lpszNameForm, const char* lpszValue) const {
  if (m_pTag == nullptr) return {};
  int32_t id = m_pTag->GetTagID();
  std::string value = lpszValue ? lpszValue : "";
  // An id of 0 means the tag has no number to show, so its name is used with the other form.
  if (id != 0) return SDKFormatText(lpszIdForm, {id, value});
  return SDKFormatText(lpszNameForm, {m_pTag->GetName(), value});
}

bool SDKCustCtrlC::DeveloperView() const { return m_pDriver != nullptr && m_pDriver->m_bDeveloperView; }

// False while the dialog is closing, so that a loss of focus during the closing does not write to
// the tag.
bool SDKCustCtrlC::CanWrite() const {
  if (m_pDriver == nullptr || m_hWnd == nullptr) return false;
  return !m_pDriver->IsDialogClosing(plat::GetAncestor(m_hWnd, GA_ROOT));
}

// The common procedure ------------------------------------------------------------------------

LRESULT QOXAPI SDKCustCtrlWndProc(WindowHandle hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  SDKCustCtrlC* c = SDKCustCtrlC::FromWindow(hWnd);
  switch (uMsg) {
    case WM_CREATE:
      return OnCreate(hWnd, c, wParam, lParam);
    case WM_DESTROY:
      if (c != nullptr) {
        // Cleared before the deletion, so a message that arrives during or after it finds no
        // control instead of a dead pointer.
        SetWindowLongPtr(hWnd, GWLP_USERDATA, 0);
        delete c;  // out of the driver's list
      }
      break;
    case WM_SETFOCUS:
      if (c != nullptr && c->m_hChild != nullptr) {
        SetFocus(c->m_hChild);
        return 0;
      }
      break;
    case WM_ENABLE:
      if (c != nullptr && c->m_hChild != nullptr) EnableWindow(c->m_hChild, wParam != 0);
      break;
    case WM_MOUSEACTIVATE:
      return MA_ACTIVATE;
    case WM_SETFONT:
      if (c != nullptr) {
        c->m_hFont = reinterpret_cast<FontHandle>(wParam);
        if (c->m_hChild != nullptr) {
          SendMessage(c->m_hChild, WM_SETFONT, wParam, 1);
          InvalidateRect(c->m_hChild, nullptr, false);
        }
      }
      return 0;
    case WM_GETFONT:
      return c != nullptr ? reinterpret_cast<LRESULT>(c->m_hFont) : 0;
    case WM_WINDOWPOSCHANGED: {
      // DefWindowProc derives WM_SIZE and WM_MOVE from this message; the combo box needs that
      // WM_SIZE for its own sizing.
      DefWindowProc(hWnd, uMsg, wParam, lParam);
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      // The child fills the outer window from 0,0. Reusing the flags means that showing, hiding or
      // a move without a size change applies to it in the same way.
      if (c != nullptr && c->m_hChild != nullptr && pos != nullptr)
        SetWindowPos(c->m_hChild, pos->hwndInsertAfter, 0, 0, pos->cx, pos->cy,
                     pos->flags | SWP_NOOWNERZORDER | SWP_NOZORDER);
      return 0;
    }
    default:
      if (ForwardedToChild(uMsg) && c != nullptr && c->m_hChild != nullptr)
        return SendMessage(c->m_hChild, uMsg, wParam, lParam);
      break;
  }
  return DefWindowProc(hWnd, uMsg, wParam, lParam);
}
