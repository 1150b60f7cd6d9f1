/*
 * Turns settings text into codes and paints them on raster pages. LoadEmuCodes walks the keys of
 * the section and hands each value to ParseEmuCode, which splits it, checks the ranges and tries
 * the text on the encoder. DrawEmuCodes then picks the codes of one side, and DrawEmuCode scales
 * each box to the page's resolution, lays down white and sets the black parts. All pixels pass
 * through Put, which clips to the page and handles both pixel depths, so the drawing steps above
 * it do no bounds checks.
 */
#include "emulator/emucodes.h"

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <exception>

#include "platform/profile.h"
#include "qoxip/patchtab.h"

namespace emu {

namespace {

constexpr int32_t kMaxUnits = 1200 * 60;  // five feet

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Takes digits only, so a sign is refused. The limit of nine digits keeps the sum at 999999999 or
// less, which fits int32_t. On failure the output is left untouched.
bool Number(std::string_view s, int32_t lo, int32_t hi, int32_t& out) {
  s = Trim(s);
  if (s.empty() || s.size() > 9) return false;
  int32_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v < lo || v > hi) return false;
  out = v;
  return true;
}

bool IsPatch(const std::string& format) { return strcasecmp(format.c_str(), "Patch") == 0; }

// The code's black modules at the size asked, or an empty matrix when the writer refuses it.
ZXing::BitMatrix Encode(const EmuCode& c, int w, int h) {
  try {
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormatFromString(c.format));
    writer.setMargin(0);
    return writer.encode(c.text, w, h);
  } catch (const std::exception&) {
    return ZXing::BitMatrix();
  }
}

void Put(EmuRaster& r, int x, int y, bool black) {
  if (x < 0 || y < 0 || x >= r.lWidth || y >= r.lHeight) return;
  uint8_t* row = r.pData + size_t(y) * r.dwStride;
  if (r.lBits == 1) {
    // Pixels count from the most significant bit: x = 10 lies in byte 1 under mask 0x20. The bit
    // is set for black where white is 0, and for white where white is 1.
    uint8_t bit = uint8_t(0x80 >> (x & 7));
    bool set = black == r.bWhiteIsZero;
    row[x >> 3] = set ? (row[x >> 3] | bit) : (row[x >> 3] & ~bit);
  } else {
    // Black is 0 and white 255 here; bWhiteIsZero swaps the two.
    bool dark = black != r.bWhiteIsZero;
    row[x] = dark ? 0 : 255;
  }
}

void Fill(EmuRaster& r, int x0, int y0, int w, int h, bool black = true) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) Put(r, x, y, black);
}

// Readers need white between the bars and around the code: a code is printed on a white label,
// its box grown by a quiet zone on every side.
void Label(EmuRaster& r, int x0, int y0, int w, int h, int quiet) {
  Fill(r, x0 - quiet, y0 - quiet, w + 2 * quiet, h + 2 * quiet, false);
}

constexpr int kQuietModules = 10;

}  // namespace

bool ParseEmuCode(std::string_view value, EmuCode& code) {
  std::vector<std::string_view> parts;
  for (;;) {
    size_t comma = value.find(',');
    // Every comma separates, so a text cannot contain one: it would make eight parts and fail the
    // count below.
    parts.push_back(Trim(value.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  if (parts.size() != 7) return false;
  EmuCode c;
  // The view has no terminator of its own, so the comparison stops at the part's length. The size
  // test then refuses mere beginnings such as "fro", and an empty part.
  if (strncasecmp(parts[0].data(), "front", parts[0].size()) == 0 && parts[0].size() == 5)
    c.bBack = false;
  else if (strncasecmp(parts[0].data(), "back", parts[0].size()) == 0 && parts[0].size() == 4)
    c.bBack = true;
  else
    return false;
  c.format = std::string(parts[1]);
  c.text = std::string(parts[2]);
  if (c.text.empty()) return false;
  if (!Number(parts[3], 0, kMaxUnits, c.x) || !Number(parts[4], 0, kMaxUnits, c.y) ||
      !Number(parts[5], 1, kMaxUnits, c.width) || !Number(parts[6], 1, kMaxUnits, c.height))
    return false;
  if (IsPatch(c.format)) {
    if (qoxip::FindPatchPattern(c.text) == nullptr) return false;
  } else {
    ZXing::BarcodeFormat f = ZXing::BarcodeFormatFromString(c.format);
    if (f == ZXing::BarcodeFormat::None) return false;
    // The writer must take the text.
    if (Encode(c, 0, 0).width() == 0) return false;
  }
  // The output is written only once every check has passed.
  code = std::move(c);
  return true;
}

std::vector<EmuCode> LoadEmuCodes(std::string_view file, std::vector<std::string>* pRejected) {
  std::vector<EmuCode> codes;
  for (const std::string& key : plat::ProfileKeys(file, "Emulator")) {
    if (strncasecmp(key.c_str(), "Barcode", 7) != 0) continue;
    std::string_view rest = std::string_view(key).substr(7);
    int32_t n;
    // "Barcode" alone or with a number from 2 to 9999 counts. Other keys, such as "Barcode1", are
    // passed over without a message.
    if (!rest.empty() && !Number(rest, 2, 9999, n)) continue;
    std::string value = plat::ProfileGetString(file, "Emulator", key, "");
    EmuCode c;
    if (ParseEmuCode(value, c)) {
      codes.push_back(std::move(c));
      continue;
    }
    std::string line = "Emulator: malformed " + key + " value ignored: " + value;
    std::fprintf(stderr, "%s\n", line.c_str());
    if (pRejected) pRejected->push_back(line);
  }
  return codes;
}

void DrawEmuCode(const EmuCode& c, EmuRaster& r) {
  // Box units are 1/1200 inch: at 300 dots per inch, 600 units become 600 * 300 / 1200 = 150
  // pixels. The products are formed in 64 bits, and a tiny box still gets one pixel each way.
  const int x0 = int(int64_t(c.x) * r.lXRes / 1200), y0 = int(int64_t(c.y) * r.lYRes / 1200);
  const int w = std::max(1, int(int64_t(c.width) * r.lXRes / 1200));
  const int h = std::max(1, int(int64_t(c.height) * r.lYRes / 1200));
  if (IsPatch(c.format)) {
    const qoxip::PatchPatternC* p = qoxip::FindPatchPattern(c.text);
    if (p == nullptr) return;
    // A white label 0.4 inch beyond the bars, more than any space between them, so that nothing
    // beside it reads as a bar. The bars lie where the layout puts them, in 1/1200 inch.
    auto px = [&](int64_t units) { return int(units * r.lXRes / 1200); };
    Label(r, x0, y0, px(c.x + qoxip::PatchPatternWidth(*p)) - x0, h, px(480));
    int64_t at = c.x;
    for (bool wide : p->bWide) {
      const int64_t bar = wide ? qoxip::kPatchWide : qoxip::kPatchNarrow;
      // Both edges are scaled from their absolute positions and the width is their difference, so
      // rounding errors do not add up from bar to bar.
      Fill(r, px(at), y0, px(at + bar) - px(at), h);
      at += bar + qoxip::kPatchNarrow;
    }
    return;
  }
  ZXing::BitMatrix m = Encode(c, w, h);
  if (m.width() == 0) return;
  // Encoded at size 0 the matrix has one pixel per module, so its width is the module count. A
  // matrix 300 pixels wide with 100 modules has 3 pixels per module and gets a quiet zone of 30.
  // The label must be drawn before the modules, since it whitens their area too.
  const int modules = std::max(1, Encode(c, 0, 0).width());
  Label(r, x0, y0, m.width(), m.height(), std::max(1, m.width() / modules) * kQuietModules);
  for (int y = 0; y < m.height(); ++y)
    for (int x = 0; x < m.width(); ++x)
      if (m.get(x, y)) Put(r, x0 + x, y0 + y, true);
}

void DrawEmuCodes(const std::vector<EmuCode>& codes, bool bBack, EmuRaster& r) {
  for (const EmuCode& c : codes)
    if (c.bBack == bBack) DrawEmuCode(c, r);
}

}  // namespace emu
