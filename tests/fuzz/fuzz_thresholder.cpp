// The thresholder's page input as outside bytes: the page's description (kind, size, bits,
// resolution, brightness and contrast) and its source data, raw samples or a JPEG stream, written
// in blocks and read back in blocks. A bad page is refused with an error; every read ends.
#include <algorithm>
#include <cstring>
#include <vector>

#include "tests/fuzz/fuzzsupport.h"
#include "thresholder/thr.h"

namespace {

constexpr int kMaxReads = 1 << 16;
// The thresholder takes pages up to 400 million pixels, in time that grows with the page; the
// fuzzer keeps to small pages, so that each input takes milliseconds.
constexpr uint32_t kMaxSide = 1024;
constexpr uint64_t kMaxJpegPixels = 1u << 20;

// The largest frame a JPEG stream's start-of-frame markers claim.
uint64_t JpegPixels(const std::vector<uint8_t>& b) {
  uint64_t most = 0;
  for (size_t i = 0; i + 9 <= b.size(); ++i)
    if (b[i] == 0xFF && b[i + 1] >= 0xC0 && b[i + 1] <= 0xCF && b[i + 1] != 0xC4 && b[i + 1] != 0xC8 &&
        b[i + 1] != 0xCC) {
      const uint64_t h = (b[i + 5] << 8) | b[i + 6], w = (b[i + 7] << 8) | b[i + 8];
      most = std::max(most, h * w);
    }
  return most;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Require(ThrInit() == 0, "the thresholder initialised");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ReaderC in(data, size);
  const uint8_t how = in.U8();
  const uint32_t flags = how % 4 == 0 ? THR_OPEN_LOCAL_MEAN : how % 4 == 1 ? THR_OPEN_MEAN_DEVIATION : in.U32();
  const bool jpeg = how & 4;
  ThrPageInfo info{};
  info.dwRecord = THR_PAGE_RECORD;
  if (jpeg) {
    std::memcpy(&info.dwSourceFormat, THR_SOURCE_JPEG_TEXT, 4);
  } else {
    info.dwSourceWidth = in.U16() % (kMaxSide + 1);
    info.dwSourceLength = in.U16() % (kMaxSide + 1);
    info.dwSourceBits = how & 8 ? in.U8() : 8;
  }
  info.dwSourceXRes = in.U16();
  info.dwSourceYRes = in.U16();
  ThrParams params{};
  for (int i = 0; i < 3; ++i) params.alWords[i] = static_cast<int8_t>(in.U8()) + 50;
  const size_t block = std::max<size_t>(1, in.U16());
  const uint32_t destSize = std::max<uint32_t>(1, in.U16());
  const std::vector<uint8_t> source = in.Rest();
  if (jpeg && JpegPixels(source) > kMaxJpegPixels) return 0;

  ThrOpenRec rec{};
  rec.dwVersion = THR_OPEN_VERSION;
  if (ThrOpen(&rec, flags) != 0) return 0;
  bool ok = rec.pfnSetGeneric(&rec, &params) == 0;
  for (size_t i = 0; ok && i < source.size(); i += block) {
    const size_t n = std::min(block, source.size() - i);
    std::vector<uint8_t> piece(source.begin() + static_cast<std::ptrdiff_t>(i),
                               source.begin() + static_cast<std::ptrdiff_t>(i + n));  // exactly the block
    info.pSource = piece.data();
    info.dwSourceBytes = static_cast<uint32_t>(n);
    ok = rec.pfnWrite(&rec, &info) == 0;
  }
  for (int reads = 0; ok; ++reads) {
    fuzz::Require(reads < kMaxReads, "the page's result to end");
    std::vector<uint8_t> dest(destSize);
    info.pDest = dest.data();
    info.dwDestSize = destSize;
    ok = rec.pfnRead(&rec, &info) == 0;
    fuzz::Require(!ok || info.dwDestCount <= destSize, "a read inside its buffer");
    if (info.dwDestCount < destSize) break;
  }
  ThrClose(&rec);
  return 0;
}
