// The software thresholder: turns an 8-bit gray or JPEG page into a 1-bit page (1 = black, most
// significant bit first, rows byte-aligned) by comparing every pixel with a threshold computed
// from the pixels around it. Two kinds: the local mean less an offset (highest speed), and the
// local mean corrected by the local deviation, m * (1 + k * (s / R - 1)). Both keep running sums
// over a window that slides down the page, so each pixel costs the same whatever the window.
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "thresholder/thrjpeg.h"
#include "thresholder/thr.h"

namespace {

constexpr const char kVersion[] = "K773x software thresholder 1.0";
constexpr uint32_t kKinds = 3;
// A page larger than this many pixels is refused.
constexpr uint64_t kMaxPixels = 400u * 1000u * 1000u;
constexpr uint32_t kDefaultResolution = 300;

enum : int32_t { kOk = 0, kFail = 1 };

struct PageC {
  uint32_t dwMark = 0;
  bool bJpeg = false;
  uint32_t dwWidth = 0;
  std::vector<uint8_t> source;  // gray rows, or the JPEG stream
  bool bDone = false;           // the output is made
  std::vector<uint8_t> output;
  size_t nRead = 0;
  uint32_t dwOutWidth = 0, dwOutLength = 0, dwXRes = 0, dwYRes = 0;
};

struct ContextC {
  uint32_t dwFlags = 0;
  int32_t lBrightness = 50;
  int32_t lContrast = 50;
  PageC page;
};

uint32_t g_dwNextMark = 0;

ContextC* Context(ThrOpenRec* pRec) { return pRec ? static_cast<ContextC*>(pRec->pContext) : nullptr; }

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// Half the window's side for a resolution: about a twelfth of an inch each way.
uint32_t Radius(uint32_t dwResolution) {
  uint32_t r = (dwResolution ? dwResolution : kDefaultResolution) / 24;
  return r < 1 ? 1 : r > 127 ? 127 : r;
}

// The threshold of every pixel of the rows, written as 1-bit rows.
void Binarise(const ContextC& ctx, const uint8_t* gray, uint32_t width, uint32_t length, uint32_t xres, uint32_t yres,
              std::vector<uint8_t>& out) {
  const size_t rowBytes = (size_t{width} + 7) / 8;
  out.assign(rowBytes * length, 0);
  if (width == 0 || length == 0) return;
  const int64_t rx = Radius(xres), ry = Radius(yres);
  const bool deviation = ctx.dwFlags == THR_OPEN_MEAN_DEVIATION;
  // More brightness lowers the threshold (a lighter page); more contrast raises it.
  const double brightness = (ctx.lBrightness - 50) * 1.5;
  const double offset = 12.0 * (100 - ctx.lContrast) / 50.0;  // local mean: 12 levels at 50
  const double k = 0.5 - 0.0032 * ctx.lContrast;             // deviation: 0.34 at 50
  constexpr double kRange = 128.0;

  std::vector<uint32_t> colSum(width, 0);
  std::vector<uint64_t> colSq(width, 0);
  auto addRow = [&](int64_t y, int sign) {
    const uint8_t* p = gray + static_cast<size_t>(y) * width;
    for (uint32_t x = 0; x < width; ++x) {
      colSum[x] += static_cast<uint32_t>(sign * p[x]);
      colSq[x] += static_cast<uint64_t>(sign * int64_t{p[x]} * p[x]);
    }
  };
  for (int64_t y = 0; y <= ry && y < length; ++y) addRow(y, 1);
  for (int64_t y = 0; y < length; ++y) {
    if (y > 0) {
      if (y + ry < length) addRow(y + ry, 1);
      if (y - ry - 1 >= 0) addRow(y - ry - 1, -1);
    }
    const int64_t rows = std::min<int64_t>(y + ry, length - 1) - std::max<int64_t>(y - ry, 0) + 1;
    uint64_t sum = 0, sq = 0;
    for (int64_t x = 0; x <= rx && x < width; ++x) sum += colSum[x], sq += colSq[x];
    const uint8_t* p = gray + static_cast<size_t>(y) * width;
    uint8_t* o = out.data() + static_cast<size_t>(y) * rowBytes;
    for (int64_t x = 0; x < width; ++x) {
      if (x > 0) {
        if (x + rx < width) sum += colSum[x + rx], sq += colSq[x + rx];
        if (x - rx - 1 >= 0) sum -= colSum[x - rx - 1], sq -= colSq[x - rx - 1];
      }
      const int64_t n = rows * (std::min<int64_t>(x + rx, width - 1) - std::max<int64_t>(x - rx, 0) + 1);
      const double mean = static_cast<double>(sum) / static_cast<double>(n);
      double t;
      if (deviation) {
        const double var = static_cast<double>(sq) / static_cast<double>(n) - mean * mean;
        t = mean * (1.0 + k * (std::sqrt(var > 0 ? var : 0) / kRange - 1.0));
      } else {
        t = mean - offset;
      }
      if (p[x] < t - brightness) o[x >> 3] |= static_cast<uint8_t>(0x80u >> (x & 7));
    }
  }
}

int32_t MakeOutput(ContextC& ctx, const ThrPageInfo& info) {
  PageC& page = ctx.page;
  std::vector<uint8_t> gray;
  const uint8_t* rows = nullptr;
  uint32_t width = 0, length = 0, xres = info.dwSourceXRes, yres = info.dwSourceYRes;
  if (page.bJpeg) {
    ThrJpegImageC img;
    if (!ThrDecodeJpegGray(page.source.data(), page.source.size(), kMaxPixels, img)) return kFail;
    gray = std::move(img.gray);
    rows = gray.data();
    width = img.dwWidth;
    length = img.dwLength;
    if (img.dwXRes != 0 && img.dwYRes != 0) xres = img.dwXRes, yres = img.dwYRes;
  } else {
    width = page.dwWidth;
    if (width == 0) return kFail;
    // The rows received; a length the caller knows cuts them.
    length = static_cast<uint32_t>(page.source.size() / width);
    if (info.dwSourceLength != 0 && info.dwSourceLength < length) length = info.dwSourceLength;
    rows = page.source.data();
  }
  if (xres == 0) xres = kDefaultResolution;
  if (yres == 0) yres = xres;
  Binarise(ctx, rows, width, length, xres, yres, page.output);
  page.source.clear();
  page.source.shrink_to_fit();
  page.dwOutWidth = width;
  page.dwOutLength = length;
  page.dwXRes = xres;
  page.dwYRes = yres;
  page.bDone = true;
  return kOk;
}

int32_t SetGeneric(ThrOpenRec* pRec, const ThrParams* pParams) {
  ContextC* ctx = Context(pRec);
  if (ctx == nullptr || pParams == nullptr) return kFail;
  ctx->lBrightness = Clamp(pParams->alWords[0], 0, 100);
  ctx->lContrast = Clamp(pParams->alWords[1], 0, 100);
  return kOk;
}

int32_t Write(ThrOpenRec* pRec, ThrPageInfo* pInfo) {
  ContextC* ctx = Context(pRec);
  if (ctx == nullptr || pInfo == nullptr || pInfo->dwRecord != THR_PAGE_RECORD) return kFail;
  PageC& page = ctx->page;
  try {
    if (pInfo->dwPageMark == 0 || pInfo->dwPageMark != page.dwMark) {
      // A record not marked yet: a new page, described by this first write.
      page = PageC{};
      uint32_t jpeg;
      std::memcpy(&jpeg, THR_SOURCE_JPEG_TEXT, sizeof jpeg);
      page.bJpeg = pInfo->dwSourceFormat == jpeg;
      if (!page.bJpeg && (pInfo->dwSourceFormat != 0 || pInfo->dwSourceBits != 8 || pInfo->dwSourceWidth == 0))
        return kFail;
      page.dwWidth = pInfo->dwSourceWidth;
      if (++g_dwNextMark == 0) ++g_dwNextMark;
      page.dwMark = pInfo->dwPageMark = g_dwNextMark;
    }
    if (page.bDone) return kFail;  // the page has been read
    if (pInfo->dwSourceBytes == 0) return kOk;
    if (pInfo->pSource == nullptr) return kFail;
    if (page.source.size() + pInfo->dwSourceBytes > kMaxPixels) return kFail;
    page.source.insert(page.source.end(), pInfo->pSource, pInfo->pSource + pInfo->dwSourceBytes);
  } catch (const std::bad_alloc&) {
    return kFail;
  }
  return kOk;
}

int32_t Read(ThrOpenRec* pRec, ThrPageInfo* pInfo) {
  ContextC* ctx = Context(pRec);
  if (ctx == nullptr || pInfo == nullptr || pInfo->dwRecord != THR_PAGE_RECORD) return kFail;
  PageC& page = ctx->page;
  if (pInfo->dwPageMark == 0 || pInfo->dwPageMark != page.dwMark) return kFail;
  try {
    if (!page.bDone && MakeOutput(*ctx, *pInfo) != kOk) return kFail;
  } catch (const std::bad_alloc&) {
    return kFail;
  }
  if (pInfo->pDest == nullptr && pInfo->dwDestSize != 0) return kFail;
  const size_t n = std::min<size_t>(pInfo->dwDestSize, page.output.size() - page.nRead);
  if (n > 0) std::memcpy(pInfo->pDest, page.output.data() + page.nRead, n);
  page.nRead += n;
  pInfo->dwDestCount = static_cast<uint32_t>(n);
  pInfo->dwDestWidth = page.dwOutWidth;
  pInfo->dwDestLength = page.dwOutLength;
  pInfo->dwDestXRes = page.dwXRes;
  pInfo->dwDestYRes = page.dwYRes;
  return kOk;
}

}  // namespace

extern "C" {

int32_t ThrVerLen(uint32_t* pdwLength) {
  if (pdwLength == nullptr) return kFail;
  *pdwLength = sizeof kVersion;
  return kOk;
}

int32_t ThrVerCopy(char* lpszBuffer) {
  if (lpszBuffer == nullptr) return kFail;
  std::memcpy(lpszBuffer, kVersion, sizeof kVersion);
  return kOk;
}

int32_t ThrEnum(uint32_t* pdwCount) {
  if (pdwCount == nullptr) return kFail;
  *pdwCount = kKinds;
  return kOk;
}

int32_t ThrPropNum(uint32_t dwIndex, ThrPropRec* pRec) {
  if (pRec == nullptr || dwIndex >= kKinds) return kFail;
  *pRec = ThrPropRec{};
  pRec->adwWords[3] = dwIndex + 1;
  return kOk;
}

int32_t ThrPropHndl(ThrOpenRec* pRec, ThrPropRec* pProp) {
  ContextC* ctx = Context(pRec);
  if (ctx == nullptr || pProp == nullptr) return kFail;
  *pProp = ThrPropRec{};
  pProp->adwWords[3] = ctx->dwFlags == THR_OPEN_LOCAL_MEAN ? THR_TYPE_2 : THR_TYPE_1;
  return kOk;
}

int32_t ThrOpen(ThrOpenRec* pRec, uint32_t dwFlags) {
  if (pRec == nullptr || pRec->dwVersion != THR_OPEN_VERSION) return kFail;
  if (dwFlags != THR_OPEN_LOCAL_MEAN && dwFlags != THR_OPEN_MEAN_DEVIATION) return kFail;
  auto* ctx = new (std::nothrow) ContextC;
  if (ctx == nullptr) return kFail;
  ctx->dwFlags = dwFlags;
  ThrClose(pRec);
  pRec->pContext = ctx;
  pRec->pfnSetGeneric = SetGeneric;
  pRec->pfnWrite = Write;
  pRec->pfnRead = Read;
  return kOk;
}

int32_t ThrClose(ThrOpenRec* pRec) {
  ContextC* ctx = Context(pRec);
  if (ctx == nullptr) return kFail;
  delete ctx;
  pRec->pContext = nullptr;
  pRec->pfnSetGeneric = nullptr;
  pRec->pfnWrite = nullptr;
  pRec->pfnRead = nullptr;
  return kOk;
}

int32_t ThrInit(void) { return kOk; }
int32_t ThrDeInit(void) { return kOk; }

}  // extern "C"
