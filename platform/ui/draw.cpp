// The drawing calls: lines, rectangles, edges, pixels and text.
#include <algorithm>
#include <cstring>
#include <string>

#include "gdiobj.h"
#include "look.h"

namespace plat::ui {

namespace {

struct Ctx {
  DC* dc = nullptr;
  Target t;
  bool ok = false;
};

Ctx Get(DCHandle h) {
  Ctx c;
  c.dc = FindDC(h);
  if (c.dc) c.ok = Resolve(c.dc, c.t);
  return c;
}

PenSpec SpecOf(DC* dc, Pen* p) {
  PenSpec s;
  s.width = p->width;
  s.dash = p->style == PS_DASH || p->style == PS_DOT;
  s.px = ToPixel(p->color);
  if (s.dash && dc->bkMode == OPAQUE) s.gapPx = ToPixel(dc->bk);
  return s;
}

// A text after mnemonic processing: the code points and the index of the underlined one.
struct Prefixed {
  std::u32string text;
  int underline = -1;
};

Prefixed StripPrefix(std::u32string_view in, bool noPrefix) {
  Prefixed p;
  for (size_t i = 0; i < in.size(); ++i) {
    if (!noPrefix && in[i] == U'&') {
      if (i + 1 < in.size() && in[i + 1] == U'&') {
        p.text.push_back(U'&');
        ++i;
      } else if (i + 1 < in.size()) {
        p.underline = static_cast<int>(p.text.size());
      }
      continue;
    }
    p.text.push_back(in[i]);
  }
  return p;
}

struct Line {
  size_t begin, end;  // code-point range of the processed text
  int width;
};

// Tab stops stand every eight average character widths of the font.
int TabStop(FaceSize* f) {
  TEXTMETRIC tm{};
  Metrics(f, &tm);
  return 8 * std::max(1, static_cast<int>(tm.tmAveCharWidth));
}

// Width of a range, with tabs advancing to the next stop.
int RangeWidth(FaceSize* f, const std::u32string& s, size_t b, size_t e, bool tabs) {
  int w = 0;
  for (size_t i = b; i < e; ++i) {
    if (s[i] == U'\t' && tabs) {
      int stop = TabStop(f);
      w = (w / stop + 1) * stop;
    } else if (s[i] != U'\r' && s[i] != U'\n') {
      w += Advance(f, s[i]);
    }
  }
  return w;
}

std::vector<Line> Layout(FaceSize* f, const std::u32string& s, uint32_t fmt, int maxWidth) {
  std::vector<Line> lines;
  bool tabs = fmt & DT_EXPANDTABS;
  size_t start = 0;
  auto paragraph = [&](size_t b, size_t e) {
    if (!(fmt & DT_WORDBREAK) || (fmt & DT_SINGLELINE)) {
      lines.push_back({b, e, RangeWidth(f, s, b, e, tabs)});
      return;
    }
    size_t ls = b;
    for (;;) {
      // Take words while they fit; a word wider than the line stands alone.
      size_t end = ls, i = ls;
      while (i < e) {
        size_t we = i;
        while (we < e && s[we] != U' ') ++we;
        if (end > ls && RangeWidth(f, s, ls, we, tabs) > maxWidth) break;
        end = we;
        i = we;
        while (i < e && s[i] == U' ') ++i;
      }
      lines.push_back({ls, end, RangeWidth(f, s, ls, end, tabs)});
      if (i >= e) break;
      ls = i;
    }
  };
  if (fmt & DT_SINGLELINE) {
    paragraph(0, s.size());
    return lines;
  }
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == U'\n') {
      size_t e = i;
      if (e > start && s[e - 1] == U'\r') --e;
      paragraph(start, e);
      start = i + 1;
    }
  }
  return lines;
}

void DrawLineText(Ctx& c, FaceSize* f, const Font* font, const std::u32string& s, const Line& ln, int x, int y,
                  int underline, const RECT& clip, bool tabs) {
  uint32_t px = ToPixel(c.dc->text);
  int lh = LineHeight(f);
  if (c.dc->bkMode == OPAQUE)
    FillPixels(*c.t.s, clip, {x, y, x + ln.width, y + lh}, ToPixel(c.dc->bk), R2_COPYPEN);
  int pen = x;
  size_t runStart = ln.begin;
  auto flush = [&](size_t e) {
    if (e > runStart)
      pen += DrawRun(*c.t.s, clip, pen, y, f, std::u32string_view(s).substr(runStart, e - runStart), px,
                     font->lf.lfUnderline, font->lf.lfStrikeOut);
  };
  for (size_t i = ln.begin; i < ln.end; ++i) {
    if (static_cast<int>(i) == underline) {
      flush(i);
      int adv = Advance(f, s[i]);
      DrawRun(*c.t.s, clip, pen, y, f, std::u32string_view(s).substr(i, 1), px, true, font->lf.lfStrikeOut);
      pen += adv;
      runStart = i + 1;
    } else if (s[i] == U'\t' && tabs) {
      flush(i);
      int stop = TabStop(f);
      pen = x + ((pen - x) / stop + 1) * stop;
      runStart = i + 1;
    } else if (s[i] == U'\r' || s[i] == U'\n') {
      flush(i);
      runStart = i + 1;
    }
  }
  flush(ln.end);
}

}  // namespace

}  // namespace plat::ui

namespace plat {

using namespace ui;

bool MoveToEx(DCHandle hdc, int x, int y, POINT* lppt) {
  DC* dc = FindDC(hdc);
  if (dc == nullptr) return false;
  if (lppt) *lppt = dc->pos;
  dc->pos = {x, y};
  return true;
}

bool LineTo(DCHandle hdc, int x, int y) {
  Ctx c = Get(hdc);
  if (c.dc == nullptr) return false;
  POINT from = c.dc->pos;
  c.dc->pos = {x, y};
  Pen* p = PenOf(c.dc->pen);
  if (!c.ok || p->style == PS_NULL) return true;
  DrawLinePixels(*c.t.s, c.t.clip, c.t.origin.x + from.x, c.t.origin.y + from.y, c.t.origin.x + x, c.t.origin.y + y,
                 SpecOf(c.dc, p), c.dc->rop);
  return true;
}

bool Rectangle(DCHandle hdc, int l, int t, int r, int b) {
  Ctx c = Get(hdc);
  if (c.dc == nullptr) return false;
  if (!c.ok) return true;
  if (r < l) std::swap(l, r);
  if (b < t) std::swap(t, b);
  int ox = c.t.origin.x, oy = c.t.origin.y;
  l += ox;
  r += ox;
  t += oy;
  b += oy;
  Pen* p = PenOf(c.dc->pen);
  uint32_t bpx;
  bool fill = BrushPixel(c.dc->brush, bpx);
  int rop = c.dc->rop;
  if (p->style == PS_NULL) {
    if (fill) FillPixels(*c.t.s, c.t.clip, {l, t, r - 1, b - 1}, bpx, rop);
    return true;
  }
  int lo = -(p->width - 1) / 2, hi = p->width / 2;
  if (fill) FillPixels(*c.t.s, c.t.clip, {l + hi + 1, t + hi + 1, r - 1 + lo, b - 1 + lo}, bpx, rop);
  if (r - l < 1 || b - t < 1) return true;
  PenSpec spec = SpecOf(c.dc, p);
  if (spec.dash) {
    DrawLinePixels(*c.t.s, c.t.clip, l, t, r - 1, t, spec, rop);
    DrawLinePixels(*c.t.s, c.t.clip, r - 1, t, r - 1, b - 1, spec, rop);
    DrawLinePixels(*c.t.s, c.t.clip, r - 1, b - 1, l, b - 1, spec, rop);
    DrawLinePixels(*c.t.s, c.t.clip, l, b - 1, l, t, spec, rop);
    return true;
  }
  uint32_t px = spec.px;
  FillPixels(*c.t.s, c.t.clip, {l + lo, t + lo, r + hi, t + hi + 1}, px, rop);
  if (b - 1 != t) FillPixels(*c.t.s, c.t.clip, {l + lo, b - 1 + lo, r + hi, b + hi}, px, rop);
  FillPixels(*c.t.s, c.t.clip, {l + lo, t + hi + 1, l + hi + 1, b - 1 + lo}, px, rop);
  if (r - 1 != l) FillPixels(*c.t.s, c.t.clip, {r - 1 + lo, t + hi + 1, r + hi, b - 1 + lo}, px, rop);
  return true;
}

int FillRect(DCHandle hDC, const RECT* lprc, BrushHandle hbr) {
  Ctx c = Get(hDC);
  if (c.dc == nullptr || lprc == nullptr) return 0;
  uint32_t px;
  if (!BrushPixel(hbr, px)) return 1;
  if (!c.ok) return 1;
  RECT r = *lprc;
  OffsetRect(&r, c.t.origin.x, c.t.origin.y);
  FillPixels(*c.t.s, c.t.clip, r, px, R2_COPYPEN);
  return 1;
}

int FrameRect(DCHandle hDC, const RECT* lprc, BrushHandle hbr) {
  Ctx c = Get(hDC);
  if (c.dc == nullptr || lprc == nullptr) return 0;
  uint32_t px;
  if (!BrushPixel(hbr, px) || !c.ok) return 1;
  RECT r = *lprc;
  if (IsRectEmpty(&r)) return 1;
  OffsetRect(&r, c.t.origin.x, c.t.origin.y);
  Surface& s = *c.t.s;
  FillPixels(s, c.t.clip, {r.left, r.top, r.right, r.top + 1}, px, R2_COPYPEN);
  FillPixels(s, c.t.clip, {r.left, r.bottom - 1, r.right, r.bottom}, px, R2_COPYPEN);
  FillPixels(s, c.t.clip, {r.left, r.top + 1, r.left + 1, r.bottom - 1}, px, R2_COPYPEN);
  FillPixels(s, c.t.clip, {r.right - 1, r.top + 1, r.right, r.bottom - 1}, px, R2_COPYPEN);
  return 1;
}

bool InvertRect(DCHandle hDC, const RECT* lprc) {
  Ctx c = Get(hDC);
  if (c.dc == nullptr || lprc == nullptr) return false;
  if (!c.ok) return true;
  RECT r = *lprc;
  OffsetRect(&r, c.t.origin.x, c.t.origin.y);
  FillPixels(*c.t.s, c.t.clip, r, 0xFFFFFF, R2_XORPEN);
  return true;
}

bool DrawFocusRect(DCHandle hDC, const RECT* lprc) {
  Ctx c = Get(hDC);
  if (c.dc == nullptr || lprc == nullptr) return false;
  if (!c.ok) return true;
  RECT r = *lprc;
  OffsetRect(&r, c.t.origin.x, c.t.origin.y);
  LookFocus(*c.t.s, c.t.clip, r);
  return true;
}

COLORREF SetPixel(DCHandle hdc, int x, int y, COLORREF color) {
  Ctx c = Get(hdc);
  if (!c.ok) return CLR_INVALID;
  PutPixel(*c.t.s, c.t.clip, c.t.origin.x + x, c.t.origin.y + y, ToPixel(color), c.dc->rop);
  return color & 0xFFFFFF;
}

COLORREF GetPixel(DCHandle hdc, int x, int y) {
  Ctx c = Get(hdc);
  if (!c.ok) return CLR_INVALID;
  int sx = c.t.origin.x + x, sy = c.t.origin.y + y;
  POINT pt{sx, sy};
  if (!PtInRect(&c.t.clip, pt)) return CLR_INVALID;
  return ToColor(c.t.s->px[static_cast<size_t>(sy) * static_cast<size_t>(c.t.s->w) + static_cast<size_t>(sx)]);
}

bool DrawEdge(DCHandle hdc, RECT* qrc, uint32_t edge, uint32_t grfFlags) {
  Ctx c = Get(hdc);
  if (c.dc == nullptr || qrc == nullptr) return false;
  RECT r = *qrc;
  auto side = [&](RECT rr, uint32_t ltColor, uint32_t rbColor) {
    if (!c.ok) return;
    OffsetRect(&rr, c.t.origin.x, c.t.origin.y);
    uint32_t lt = ToPixel(GetSysColor(static_cast<int>(ltColor))), rb = ToPixel(GetSysColor(static_cast<int>(rbColor)));
    Surface& s = *c.t.s;
    if (grfFlags & BF_TOP) FillPixels(s, c.t.clip, {rr.left, rr.top, rr.right, rr.top + 1}, lt, R2_COPYPEN);
    if (grfFlags & BF_LEFT) FillPixels(s, c.t.clip, {rr.left, rr.top, rr.left + 1, rr.bottom}, lt, R2_COPYPEN);
    if (grfFlags & BF_BOTTOM) FillPixels(s, c.t.clip, {rr.left, rr.bottom - 1, rr.right, rr.bottom}, rb, R2_COPYPEN);
    if (grfFlags & BF_RIGHT) FillPixels(s, c.t.clip, {rr.right - 1, rr.top, rr.right, rr.bottom}, rb, R2_COPYPEN);
  };
  auto shrink = [&](RECT& rr) {
    if (grfFlags & BF_LEFT) ++rr.left;
    if (grfFlags & BF_TOP) ++rr.top;
    if (grfFlags & BF_RIGHT) --rr.right;
    if (grfFlags & BF_BOTTOM) --rr.bottom;
  };
  if (edge & BDR_RAISEDOUTER) {
    side(r, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
    shrink(r);
  } else if (edge & BDR_SUNKENOUTER) {
    side(r, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    shrink(r);
  }
  if (edge & BDR_RAISEDINNER) {
    side(r, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
    shrink(r);
  } else if (edge & BDR_SUNKENINNER) {
    side(r, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
    shrink(r);
  }
  if (grfFlags & BF_ADJUST) *qrc = r;
  return true;
}

bool TextOut(DCHandle hdc, int x, int y, const char* lpString, int cch) {
  Ctx c = Get(hdc);
  if (c.dc == nullptr || lpString == nullptr) return false;
  if (!c.ok || cch <= 0) return true;
  std::u32string s = Utf8ToU32(std::string_view(lpString, static_cast<size_t>(cch)));
  Font* font = FontOf(c.dc->font);
  FaceSize* f = FaceOf(c.dc->font);
  int sx = c.t.origin.x + x, sy = c.t.origin.y + y;
  int w = MeasureRun(f, s);
  if (c.dc->bkMode == OPAQUE)
    FillPixels(*c.t.s, c.t.clip, {sx, sy, sx + w, sy + LineHeight(f)}, ToPixel(c.dc->bk), R2_COPYPEN);
  DrawRun(*c.t.s, c.t.clip, sx, sy, f, s, ToPixel(c.dc->text), font->lf.lfUnderline, font->lf.lfStrikeOut);
  return true;
}

int DrawText(DCHandle hdc, const char* lpchText, int cchText, RECT* lprc, uint32_t format) {
  DC* dc = FindDC(hdc);
  if (dc == nullptr || lpchText == nullptr || lprc == nullptr) return 0;
  size_t n = cchText < 0 ? std::strlen(lpchText) : static_cast<size_t>(cchText);
  Prefixed p = StripPrefix(Utf8ToU32(std::string_view(lpchText, n)), format & DT_NOPREFIX);
  FaceSize* f = FaceOf(dc->font);
  Font* font = FontOf(dc->font);
  int lh = LineHeight(f);
  RECT r = *lprc;
  std::vector<Line> lines = Layout(f, p.text, format, r.right - r.left);
  int height = lh * static_cast<int>(lines.size());
  if (format & DT_CALCRECT) {
    int maxw = 0;
    for (const Line& l : lines) maxw = std::max(maxw, l.width);
    lprc->right = lprc->left + maxw;
    lprc->bottom = lprc->top + height;
    return height;
  }
  Ctx c = Get(hdc);
  if (!c.ok) return height;
  int y = r.top;
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) y = r.top + ((r.bottom - r.top) - lh) / 2;
    if (format & DT_BOTTOM) y = r.bottom - lh;
  }
  RECT clip = c.t.clip;
  if (!(format & DT_NOCLIP)) {
    RECT rr = r;
    OffsetRect(&rr, c.t.origin.x, c.t.origin.y);
    IntersectRect(&clip, &clip, &rr);
  }
  for (const Line& ln : lines) {
    int x = r.left;
    if (format & DT_CENTER) x = r.left + ((r.right - r.left) - ln.width) / 2;
    if (format & DT_RIGHT) x = r.right - ln.width;
    DrawLineText(c, f, font, p.text, ln, c.t.origin.x + x, c.t.origin.y + y, p.underline, clip,
                 format & DT_EXPANDTABS);
    y += lh;
  }
  return height;
}

bool GetTextExtentPoint32(DCHandle hdc, const char* lpString, int c, SIZE* psizl) {
  DC* dc = FindDC(hdc);
  if (dc == nullptr || psizl == nullptr) return false;
  FaceSize* f = FaceOf(dc->font);
  std::u32string s = lpString && c > 0 ? Utf8ToU32(std::string_view(lpString, static_cast<size_t>(c))) : U"";
  psizl->cx = MeasureRun(f, s);
  psizl->cy = LineHeight(f);
  return true;
}

bool GetTextMetrics(DCHandle hdc, TEXTMETRIC* lptm) {
  DC* dc = FindDC(hdc);
  if (dc == nullptr || lptm == nullptr) return false;
  Metrics(FaceOf(dc->font), lptm);
  return true;
}

int GetTextFace(DCHandle hdc, int c, char* lpName) {
  DC* dc = FindDC(hdc);
  if (dc == nullptr) return 0;
  std::string face = FontOf(dc->font)->lf.lfFaceName;
  if (lpName == nullptr) return static_cast<int>(face.size()) + 1;
  return CopyOut(face, lpName, c);
}

}  // namespace plat
