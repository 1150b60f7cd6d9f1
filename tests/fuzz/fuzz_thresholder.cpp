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
    info.dwSourceWidth = in.U16() % 2049;
    info.dwSourceLength = in.U16() % 2049;
    info.dwSourceBits = how & 8 ? in.U8() : 8;
  }
  info.dwSourceXRes = in.U16();
  info.dwSourceYRes = in.U16();
  ThrParams params{};
  for (int i = 0; i < 3; ++i) params.alWords[i] = static_cast<int8_t>(in.U8()) + 50;
  const size_t block = std::max<size_t>(1, in.U16());
  const uint32_t destSize = std::max<uint32_t>(1, in.U16());
  const std::vector<uint8_t> source = in.Rest();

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
