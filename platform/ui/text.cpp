/*
 * Turns a font description into a cached face and size, then measures and draws runs of code
 * points with it. FaceFor picks the em size and hands back a FaceSize that is not freed while the
 * process runs; the other calls take that pointer. A glyph is rendered the first time it is
 * measured or drawn and then kept in its FaceSize. One engine lock guards the FreeType objects and
 * both caches; the public calls take it, and the helpers that touch them rely on it being held.
 */
#include "text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_SIZES_H

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unordered_map>
#include <vector>

#include "uicore.h"

namespace plat::ui {

namespace {

// mask holds w * h coverage bytes with no padding between rows. left is counted from the pen, top
// upwards from the baseline.
struct Glyph {
  int left = 0, top = 0, w = 0, h = 0, pitch = 0, advance = 0;
  std::vector<uint8_t> mask;
};

}  // namespace

struct FaceSize {
  FT_Face face = nullptr;  // null: no font file, fixed metrics
  // Sizes of one face share its FT_Face, so this one must be activated before a glyph is loaded,
  // or the glyph comes out at the size used last.
  FT_Size size = nullptr;
  int em = 0;
  int ascent = 0, descent = 0, extLeading = 0, avgWidth = 0, maxWidth = 0;
  bool bold = false;
  std::unordered_map<char32_t, Glyph> glyphs;
};

namespace {

constexpr const char* kFontDirs[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                                     "/usr/share/fonts/TTF"};

struct Engine {
  std::mutex lock;
  FT_Library lib = nullptr;
  FT_Face faces[2] = {nullptr, nullptr};  // regular, bold
  // Set before the attempt, so missing fonts are searched for and logged once rather than on each
  // call.
  bool tried = false;
  std::map<std::pair<int, bool>, std::unique_ptr<FaceSize>> sizes;
};

Engine& TheEngine() {
  static auto* e = new Engine;  // fonts stay loaded for the process's life
  return *e;
}

bool Exists(const std::string& p) {
  struct stat st{};
  return ::stat(p.c_str(), &st) == 0;
}

void Load(Engine& e) {
  if (e.tried) return;
  e.tried = true;
  if (FT_Init_FreeType(&e.lib) != 0) {
    e.lib = nullptr;
    Log("FreeType cannot start: text is measured but not drawn");
    return;
  }
  const char* files[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
  for (int k = 0; k < 2; ++k)
    for (const char* dir : kFontDirs) {
      if (e.faces[k]) break;
      std::string path = std::string(dir) + "/" + files[k];
      if (!Exists(path)) continue;
      // After a failure the entry is null again, so the next directory gets its turn.
      if (FT_New_Face(e.lib, path.c_str(), 0, &e.faces[k]) != 0) e.faces[k] = nullptr;
    }
  // Without a bold file, bold text uses the regular face, though it still gets cache entries of
  // its own.
  if (!e.faces[1]) e.faces[1] = e.faces[0];
  if (!e.faces[0]) Log("DejaVu Sans not found: text is measured but not drawn");
}

// Rounds to the nearest for a non-negative a and a positive b: RoundDiv(7, 2) is (7 + 1) / 2 = 4.
int RoundDiv(long a, long b) { return static_cast<int>((a + b / 2) / b); }

FaceSize* SizeFor(Engine& e, int em, bool bold) {
  auto key = std::make_pair(em, bold);
  auto it = e.sizes.find(key);
  if (it != e.sizes.end()) return it->second.get();
  auto fs = std::make_unique<FaceSize>();
  fs->em = em;
  fs->bold = bold;
  FT_Face face = e.faces[bold ? 1 : 0];
  if (face && FT_New_Size(face, &fs->size) == 0) {
    fs->face = face;
    // FT_Set_Pixel_Sizes changes whichever size is active, so the new one must be active first;
    // otherwise another entry's scale would be overwritten.
    FT_Activate_Size(fs->size);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em));
    long upm = face->units_per_EM;
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    long asc = os2 ? os2->usWinAscent : face->ascender;
    // The OS/2 descent is a positive distance, while the face's own descender is negative below
    // the baseline, hence the sign change.
    long desc = os2 ? os2->usWinDescent : -face->descender;
    fs->ascent = RoundDiv(asc * em, upm);
    // Rounded up, so that a descent of 2.1 pixels gets 3 and tails are not cut off.
    fs->descent = static_cast<int>(std::ceil(static_cast<double>(desc) * em / static_cast<double>(upm)));
    long lineGap = face->height - (face->ascender - face->descender);
    fs->extLeading = std::max(0, RoundDiv(std::max(0L, lineGap) * em, upm));
    fs->avgWidth = os2 ? std::max(1, RoundDiv(os2->xAvgCharWidth * em, upm)) : std::max(1, em / 2);
    fs->maxWidth = std::max(1, RoundDiv(face->max_advance_width * em, upm));
  } else {
    // Fixed metrics: em 11 gives ascent 10, descent 3, a line of 13 pixels and an advance of 5 per
    // character.
    fs->ascent = em * 9 / 10 + 1;
    fs->descent = em / 4 + 1;
    fs->avgWidth = std::max(1, em / 2);
    fs->maxWidth = em;
  }
  FaceSize* p = fs.get();
  e.sizes[key] = std::move(fs);
  return p;
}

// The reference stays good while more glyphs are added, since unordered_map does not move its
// elements. A glyph that fails to load is cached too, with no mask and no advance.
const Glyph& GlyphOf(FaceSize* f, char32_t ch) {
  auto it = f->glyphs.find(ch);
  if (it != f->glyphs.end()) return it->second;
  Glyph g;
  if (f->face) {
    FT_Activate_Size(f->size);
    FT_UInt index = FT_Get_Char_Index(f->face, ch);
    if (index == 0 && ch != ' ') index = FT_Get_Char_Index(f->face, '?');
    if (FT_Load_Glyph(f->face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) == 0) {
      FT_GlyphSlot slot = f->face->glyph;
      g.left = slot->bitmap_left;
      g.top = slot->bitmap_top;
      g.w = static_cast<int>(slot->bitmap.width);
      g.h = static_cast<int>(slot->bitmap.rows);
      g.pitch = g.w;
      // FreeType advances are in 1/64 pixel; adding 32 rounds to the nearest: 416 (6.5 pixels)
      // becomes 448 >> 6 = 7.
      g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
      g.mask.resize(static_cast<size_t>(g.w) * static_cast<size_t>(g.h));
      // The glyph slot is reused by the next load, so the pixels are copied out now, row by row
      // because the bitmap's rows may be padded.
      for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x)
          g.mask[static_cast<size_t>(y * g.w + x)] = slot->bitmap.buffer[y * slot->bitmap.pitch + x];
    }
  } else {
    g.advance = f->avgWidth;
  }
  return f->glyphs.emplace(ch, std::move(g)).first->second;
}

}  // namespace

FaceSize* FaceFor(const LOGFONT& lf) {
  Engine& e = TheEngine();
  std::lock_guard g(e.lock);
  Load(e);
  bool bold = lf.lfWeight >= FW_SEMIBOLD;
  int em;
  if (lf.lfHeight < 0) {
    em = -lf.lfHeight;
  } else if (lf.lfHeight > 0) {
    // A cell height: ascent plus descent.
    FT_Face face = e.faces[bold ? 1 : 0];
    if (face) {
      const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
      long cell = os2 ? os2->usWinAscent + os2->usWinDescent : face->ascender - face->descender;
      // With 2000 units per em and a cell of 2400, height 24 gives (48000 + 1200) / 2400 = 20.
      em = std::max(1, RoundDiv(static_cast<long>(lf.lfHeight) * face->units_per_EM, cell));
    } else {
      em = std::max(1, lf.lfHeight * 4 / 5);
    }
  } else {
    em = 11;
  }
  // The limits also bound the cache, whose entries stay for good.
  em = std::clamp(em, 1, 400);
  return SizeFor(e, em, bold);
}

void Metrics(FaceSize* f, TEXTMETRIC* tm) {
  *tm = TEXTMETRIC{};
  tm->tmAscent = f->ascent;
  tm->tmDescent = f->descent;
  tm->tmHeight = f->ascent + f->descent;
  tm->tmInternalLeading = std::max(0, tm->tmHeight - f->em);
  tm->tmExternalLeading = f->extLeading;
  tm->tmAveCharWidth = f->avgWidth;
  tm->tmMaxCharWidth = f->maxWidth;
  tm->tmWeight = f->bold ? FW_BOLD : FW_NORMAL;
  tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = 96;
  tm->tmFirstChar = 32;
  tm->tmLastChar = 126;
  tm->tmDefaultChar = '?';
  tm->tmBreakChar = ' ';
  tm->tmPitchAndFamily = 0x26;  // variable pitch, TrueType, Swiss
  tm->tmCharSet = ANSI_CHARSET;
}

int LineHeight(FaceSize* f) { return f->ascent + f->descent; }
int Ascent(FaceSize* f) { return f->ascent; }

int Advance(FaceSize* f, char32_t ch) {
  std::lock_guard g(TheEngine().lock);
  return GlyphOf(f, ch).advance;
}

// The lock is not recursive, so code that already holds it must call GlyphOf, not Advance or this.
int MeasureRun(FaceSize* f, std::u32string_view run) {
  std::lock_guard g(TheEngine().lock);
  int w = 0;
  for (char32_t ch : run) w += GlyphOf(f, ch).advance;
  return w;
}

int DrawRun(Surface& s, const RECT& clip, int x, int y, FaceSize* f, std::u32string_view run, uint32_t px,
            bool underline, bool strike) {
  std::lock_guard g(TheEngine().lock);
  int pen = x;
  int base = y + f->ascent;
  for (char32_t ch : run) {
    const Glyph& gl = GlyphOf(f, ch);
    // Spaces and glyphs without a face have an empty mask; they draw nothing but still move the
    // pen.
    if (!gl.mask.empty()) BlendMask(s, clip, pen + gl.left, base - gl.top, gl.mask.data(), gl.w, gl.h, gl.pitch, px);
    pen += gl.advance;
  }
  // One pixel up to em 27, two from em 28.
  int thick = std::max(1, f->em / 14);
  if (underline) FillPixels(s, clip, {x, base + 1, pen, base + 1 + thick}, px, 13);
  if (strike) {
    int sy = base - f->ascent / 3;
    FillPixels(s, clip, {x, sy, pen, sy + thick}, px, 13);
  }
  return pen - x;
}

}  // namespace plat::ui
