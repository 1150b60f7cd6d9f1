/*
 * Carries page pixels from the page library's raster into Leptonica images and back. RunOnPix
 * joins the two directions: ToPix, then the step's function, then FromPix, which replaces the
 * stored page. Load must have succeeded before Grey or ToPix, since both take sizes and the data
 * pointer from m_raster. Because that pointer belongs to the stored page, FromPix loads again
 * after each replacement.
 */
#include "qoxip/ipimage.h"

#include <leptonica/allheaders.h>

#include <cstring>

namespace qoxip {

namespace {

// Scales one sample to 0..255 without regard to the photometric, which Grey applies later. 16-bit
// samples are represented by their first byte in memory; below 8 bits s is ignored.
uint8_t Sample(const QoxmRaster& r, const uint8_t* row, int x, int s) {
  switch (r.lBits) {
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0;
    case 8: return row[x * r.lSamples + s];
    case 16: return row[(x * r.lSamples + s) * 2];
    default: {
      // Pixels are packed from the high bits down. With 4 bits and x = 1, perByte is 2 and shift
      // is 0, so the low half of the byte is read; a value of 10 becomes 10 * 255 / 15 = 170.
      int perByte = 8 / r.lBits;
      int shift = 8 - r.lBits * (1 + x % perByte);
      int v = (row[x / perByte] >> shift) & ((1 << r.lBits) - 1);
      return static_cast<uint8_t>(v * 255 / ((1 << r.lBits) - 1));
    }
  }
}

}  // namespace

bool IPImageC::Load() {
  if (QoxmPageRaster(m_hPage, &m_raster) != QOXM_OK) return false;
  // Multiplying in 64 bits keeps a large stride times a large length from wrapping round to a
  // small number that would pass.
  return uint64_t(m_raster.dwStride) * uint64_t(m_raster.lLength) <= m_raster.dwSize && m_raster.lWidth > 0 &&
         m_raster.lLength > 0;
}

std::vector<uint8_t> IPImageC::Grey() const {
  const QoxmRaster& r = m_raster;
  std::vector<uint8_t> g(size_t(r.lWidth) * size_t(r.lLength));
  // 0 is white for photometric 0; colour averages its three samples.
  bool whiteIsZero = r.lPhotometric == 0;
  for (int y = 0; y < r.lLength; ++y) {
    const uint8_t* row = r.pData + size_t(y) * r.dwStride;
    uint8_t* out = g.data() + size_t(y) * r.lWidth;
    for (int x = 0; x < r.lWidth; ++x) {
      // The colour weights add up to 1024, so the shift by 10 divides them out and 512 rounds.
      // Pure red gives (255 * 306 + 512) >> 10 = 76.
      int v;
      if (r.lSamples >= 3)
        v = (Sample(r, row, x, 0) * 306 + Sample(r, row, x, 1) * 601 + Sample(r, row, x, 2) * 117 + 512) >> 10;
      else
        v = Sample(r, row, x, 0);
      // With photometric 0 a set bit arrives as 255 and leaves as 0, which is black.
      out[x] = static_cast<uint8_t>(whiteIsZero ? 255 - v : v);
    }
  }
  return g;
}

Pix* IPImageC::ToPix() const {
  const QoxmRaster& r = m_raster;
  if (r.lBits == 1 && r.lSamples == 1) {
    PIX* p = pixCreate(r.lWidth, r.lLength, 1);
    if (p == nullptr) return nullptr;
    auto* data = reinterpret_cast<uint8_t*>(pixGetData(p));
    size_t wpl = size_t(pixGetWpl(p)) * 4;
    for (int y = 0; y < r.lLength; ++y) std::memcpy(data + y * wpl, r.pData + size_t(y) * r.dwStride, r.dwStride);
    // Leptonica counts pixels from the high end of 32-bit words, while the raster is in plain byte
    // order. On a little-endian machine the bytes of each word must therefore be reversed after
    // the copy.
    pixEndianByteSwap(p);
    // Leptonica's 1 is black; so is ours unless 0 is black.
    if (r.lPhotometric == 1) pixInvert(p, p);
    return p;
  }
  std::vector<uint8_t> grey;
  if (r.lSamples == 1) {
    // Grey has already turned photometric 0 round, so this branch needs no inversion.
    grey = Grey();
    PIX* p = pixCreate(r.lWidth, r.lLength, 8);
    if (p == nullptr) return nullptr;
    for (int y = 0; y < r.lLength; ++y) {
      l_uint32* line = pixGetData(p) + y * pixGetWpl(p);
      // The macro finds the right byte within the word itself, so no swap follows.
      for (int x = 0; x < r.lWidth; ++x) SET_DATA_BYTE(line, x, grey[size_t(y) * r.lWidth + x]);
    }
    return p;
  }
  if (r.lSamples == 3 && r.lBits == 8) {
    PIX* p = pixCreate(r.lWidth, r.lLength, 32);
    if (p == nullptr) return nullptr;
    for (int y = 0; y < r.lLength; ++y) {
      const uint8_t* row = r.pData + size_t(y) * r.dwStride;
      l_uint32* line = pixGetData(p) + y * pixGetWpl(p);
      for (int x = 0; x < r.lWidth; ++x) composeRGBPixel(row[3 * x], row[3 * x + 1], row[3 * x + 2], line + x);
    }
    return p;
  }
  return nullptr;
}

bool IPImageC::FromPix(Pix* p) {
  // Starting from the old raster carries over the fields not set below, the resolution among them.
  QoxmRaster out = m_raster;
  out.lWidth = pixGetWidth(p);
  out.lLength = pixGetHeight(p);
  int depth = pixGetDepth(p);
  std::vector<uint8_t> data;
  if (depth == 1) {
    out.lBits = 1;
    out.lSamples = 1;
    out.dwStride = QoxmStride(out.lWidth, 1, 1);
    // Inversion and swap work in place and p belongs to the caller, so they are done on a copy.
    PIX* c = pixCopy(nullptr, p);
    if (c == nullptr) return false;
    // Mirrors ToPix: the photometric is kept for 1 bpp, so the bits go back to the page's own
    // sense of black.
    if (m_raster.lPhotometric == 1) pixInvert(c, c);
    pixEndianByteSwap(c);
    data.resize(size_t(out.dwStride) * out.lLength);
    auto* src = reinterpret_cast<const uint8_t*>(pixGetData(c));
    size_t wpl = size_t(pixGetWpl(c)) * 4;
    for (int y = 0; y < out.lLength; ++y) std::memcpy(data.data() + size_t(y) * out.dwStride, src + y * wpl, out.dwStride);
    pixDestroy(&c);
  } else if (depth == 8) {
    out.lBits = 8;
    out.lSamples = 1;
    // The 8 bpp form has 0 for black, so the page becomes photometric 1 even if it came in as 0.
    out.lPhotometric = 1;
    out.dwStride = QoxmStride(out.lWidth, 8, 1);
    data.resize(size_t(out.dwStride) * out.lLength);
    for (int y = 0; y < out.lLength; ++y) {
      const l_uint32* line = pixGetData(p) + y * pixGetWpl(p);
      for (int x = 0; x < out.lWidth; ++x) data[size_t(y) * out.dwStride + x] = uint8_t(GET_DATA_BYTE(line, x));
    }
  } else if (depth == 32) {
    out.lBits = 8;
    out.lSamples = 3;
    out.lPhotometric = 2;
    out.dwStride = QoxmStride(out.lWidth, 8, 3);
    data.resize(size_t(out.dwStride) * out.lLength);
    for (int y = 0; y < out.lLength; ++y) {
      const l_uint32* line = pixGetData(p) + y * pixGetWpl(p);
      for (int x = 0; x < out.lWidth; ++x) {
        l_int32 rv, gv, bv;
        extractRGBValues(line[x], &rv, &gv, &bv);
        uint8_t* o = data.data() + size_t(y) * out.dwStride + 3 * x;
        o[0] = uint8_t(rv);
        o[1] = uint8_t(gv);
        o[2] = uint8_t(bv);
      }
    }
  } else {
    return false;
  }
  // data lives only until this method returns. That is why m_raster is refreshed by Load and never
  // set from out.
  out.pData = data.data();
  out.dwSize = uint32_t(data.size());
  if (QoxmPageReplace(m_hPage, &out) != QOXM_OK) return false;
  return Load();
}

// Answers 0 when the page was replaced, 1 when the step does not apply to it, and a negative word
// on failure. The 1 is not an error: a chain goes on to its next step.
int32_t RunOnPix(IPImageC& page, bool bBitonalOnly, Pix* (*pfn)(Pix*, const int32_t*), const int32_t* plSettings) {
  constexpr int32_t kFail = int32_t(0x80004005u), kNoMemory = int32_t(0x8007000Eu);
  if (bBitonalOnly && !page.IsBitonal()) return 1;
  PIX* in = page.ToPix();
  // On a bitonal page null can only mean that pixCreate failed; on others it is taken as a layout
  // without a Leptonica form.
  if (in == nullptr) return page.IsBitonal() ? kNoMemory : 1;
  PIX* out = pfn(in, plSettings);
  // Fine even if pfn returned a clone of in, because out holds its own reference.
  pixDestroy(&in);
  if (out == nullptr) return kFail;
  bool ok = page.FromPix(out);
  pixDestroy(&out);
  return ok ? 0 : kFail;
}

}  // namespace qoxip
