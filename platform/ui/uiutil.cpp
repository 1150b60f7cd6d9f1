// Small calls without state: rectangles, MulDiv, UTF-8, last errors and their texts.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/platlog.h"
#include "uicore.h"

namespace plat {

namespace {
// Supplies the window layer's rectangle arithmetic, scaled division, text conversion, error texts
// and logging. Apart from the last error code, which is kept per thread so that one thread's
// failure doesn't overwrite another's, the results depend on the arguments alone. Rectangles
// include their left and top edges but not right and bottom, and IsRectEmpty settles what counts
// as empty for both intersection and union. Bad input gets a plain answer, such as false, -1 or
// U+FFFD.
thread_local uint32_t t_lastError = 0;

struct ErrorText {
  uint32_t code;
  const char* text;
};
constexpr ErrorText kErrorTexts[] = {
    {ERROR_SUCCESS, "The operation completed."},
    {ERROR_FILE_NOT_FOUND, "The file cannot be found."},
    {ERROR_ACCESS_DENIED, "Access is denied."},
    {ERROR_INVALID_HANDLE, "The handle is not valid."},
    {ERROR_NOT_ENOUGH_MEMORY, "There is not enough memory for this operation."},
    {ERROR_INVALID_PARAMETER, "A parameter is not valid."},
    {ERROR_INSUFFICIENT_BUFFER, "The buffer is too small."},
    {ERROR_CANCELLED, "The operation was cancelled."},
    {ERROR_INVALID_WINDOW_HANDLE, "The window handle is not valid."},
    {ERROR_INVALID_CURSOR_HANDLE, "The cursor handle is not valid."},
    {ERROR_INVALID_HOOK_HANDLE, "The hook handle is not valid."},
    {ERROR_TLW_WITH_WSCHILD, "A child window needs a parent."},
    {ERROR_CANNOT_FIND_WND_CLASS, "The window class cannot be found."},
    {ERROR_WINDOW_OF_OTHER_THREAD, "The window belongs to another thread."},
    {ERROR_CLASS_ALREADY_EXISTS, "The window class already exists."},
    {ERROR_CLASS_DOES_NOT_EXIST, "The window class does not exist."},
    {ERROR_CLASS_HAS_WINDOWS, "The window class still has windows."},
    {ERROR_INVALID_INDEX, "The index is not valid."},
    {ERROR_RESOURCE_TYPE_NOT_FOUND, "The module has no resources of that type."},
    {ERROR_RESOURCE_NAME_NOT_FOUND, "The module has no resource of that name."},
    {ERROR_WINDOW_REFUSED, "The window refused to be created."},
    {ERROR_TOO_MANY_HANDLES, "There are too many windows and drawing objects."},
};
}  // namespace

uint32_t GetLastError() { return t_lastError; }
void SetLastError(uint32_t dwErrCode) { t_lastError = dwErrCode; }

// A code without an entry in the table falls back to its decimal number, so the result is never
// blank.
std::string SystemMessageText(uint32_t dwErrCode) {
  for (const ErrorText& e : kErrorTexts)
    if (e.code == dwErrCode) return e.text;
  char buf[48];
  std::snprintf(buf, sizeof buf, "Error %u.", static_cast<unsigned>(dwErrCode));
  return buf;
}

// The product is formed in 64 bits, where two ints cannot overflow. A zero denominator or a
// quotient outside int gives -1, which is also the ordinary answer of MulDiv(-1, 1, 1).
int MulDiv(int nNumber, int nNumerator, int nDenominator) {
  if (nDenominator == 0) return -1;
  int64_t p = static_cast<int64_t>(nNumber) * nNumerator;
  int64_t d = nDenominator;
  // Round half away from zero.
  bool neg = (p < 0) != (d < 0);
  // Adding half the divisor rounds correctly only for magnitudes, so the sign is put back
  // afterwards. MulDiv(-5, 1, 2) computes (5 + 1) / 2 = 3 and returns -3.
  int64_t q = ((p < 0 ? -p : p) + (d < 0 ? -d : d) / 2) / (d < 0 ? -d : d);
  if (neg) q = -q;
  if (q > INT32_MAX || q < INT32_MIN) return -1;
  return static_cast<int>(q);
}

bool SetRect(RECT* r, int left, int top, int right, int bottom) {
  if (!r) return false;
  *r = {left, top, right, bottom};
  return true;
}
bool SetRectEmpty(RECT* r) { return SetRect(r, 0, 0, 0, 0); }
// Null and inverted rectangles count as empty too.
bool IsRectEmpty(const RECT* r) { return !r || r->right <= r->left || r->bottom <= r->top; }
// With {0, 0, 10, 10}, the point (9, 9) is inside and (10, 10) is not, so adjoining rectangles
// never share a point.
bool PtInRect(const RECT* r, POINT pt) {
  return r && pt.x >= r->left && pt.x < r->right && pt.y >= r->top && pt.y < r->bottom;
}
bool OffsetRect(RECT* r, int dx, int dy) {
  if (!r) return false;
  r->left += dx;
  r->right += dx;
  r->top += dy;
  r->bottom += dy;
  return true;
}
// Each side moves, so the width changes by twice dx. Negative amounts shrink the rectangle, and
// edges that cross make it empty for IsRectEmpty.
bool InflateRect(RECT* r, int dx, int dy) {
  if (!r) return false;
  r->left -= dx;
  r->right += dx;
  r->top -= dy;
  r->bottom += dy;
  return true;
}
bool IntersectRect(RECT* d, const RECT* a, const RECT* b) {
  if (!d || !a || !b) return false;
  // Built in a local, so d may be the same rectangle as a or b.
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  // Rectangles that merely touch don't intersect: spans 0 to 10 and 10 to 20 give left 10 and
  // right 10, which is empty.
  if (IsRectEmpty(&r)) {
    *d = {0, 0, 0, 0};
    return false;
  }
  *d = r;
  return true;
}
// An empty rectangle adds nothing, wherever it lies: {0, 0, 0, 0} with {5, 5, 10, 10} gives {5, 5,
// 10, 10} and isn't stretched to the origin. If both are empty, d receives b and the answer is
// false.
bool UnionRect(RECT* d, const RECT* a, const RECT* b) {
  if (!d || !a || !b) return false;
  if (IsRectEmpty(a)) {
    *d = *b;
  } else if (IsRectEmpty(b)) {
    *d = *a;
  } else {
    *d = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
          std::max(a->bottom, b->bottom)};
  }
  return !IsRectEmpty(d);
}
bool EqualRect(const RECT* a, const RECT* b) { return a && b && *a == *b; }
bool CopyRect(RECT* d, const RECT* s) {
  if (!d || !s) return false;
  *d = *s;
  return true;
}

}  // namespace plat

namespace plat::ui {

void Log(const char* fmt, ...) {
  char buf[512];
  va_list ap;
  va_start(ap, fmt);
  // Text beyond 511 characters is cut off.
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  PlatformLog(std::string("Window layer: ") + buf);
}

// The lead byte's high bits give the sequence length, and each continuation byte adds six bits. E2
// 82 AC starts as 0x2, grows to 0x82 and ends as U+20AC.
std::u32string Utf8ToU32(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp;
    int n;
    if (c < 0x80) {
      cp = c;
      n = 1;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      n = 2;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      n = 3;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      n = 4;
    } else {
      out.push_back(0xFFFD);  // a stray byte
      ++i;
      continue;
    }
    // A sequence cut short by the end of the text becomes a single U+FFFD, whatever bytes of it
    // are left.
    if (i + n > s.size()) {
      out.push_back(0xFFFD);
      break;
    }
    bool ok = true;
    for (int k = 1; k < n; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Only the lead byte is skipped, so the byte that broke the sequence is decoded in its own
      // right: C3 41 gives U+FFFD and then "A".
      ++i;
      continue;
    }
    out.push_back(cp);
    i += n;
  }
  return out;
}

// The size of the code point picks one to four bytes; U+00E9 takes two, C3 A9.
std::string U32ToUtf8(std::u32string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char32_t cp : s) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

// Copies at most size - 1 bytes, ends them with NUL and returns the count without it. For the
// bytes 61 C3 A9 and size 3, n starts at 2, finds the continuation byte A9 there and drops to 1,
// so only "a" is copied.
int CopyOut(const std::string& s, char* buf, int size) {
  if (buf == nullptr || size <= 0) return 0;
  size_t n = std::min(s.size(), static_cast<size_t>(size - 1));
  // Never end inside a multi-byte character.
  while (n > 0 && n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  std::memcpy(buf, s.data(), n);
  buf[n] = '\0';
  return static_cast<int>(n);
}

}  // namespace plat::ui
