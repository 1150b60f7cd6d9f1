// The fix-up chain: each stage's throughput on a window of data beside a memcpy of the same
// bytes, and the software thresholder on a 300 dpi Letter gray page, uncompressed and JPEG.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "core/sdkfixq.h"

namespace {

constexpr int32_t kBlock = 65528;
constexpr int kBlocks = 32;  // 2 MB a window

// One tag message to be; RunWindow sends them in the order they are listed, ahead of the data.
struct TagC {
  uint16_t wTag;
  int32_t lValue;
};

// One window through a chain: the tags, kBlocks data messages (plane codes cycling when
// bPlanes), the window's end; every message taken.
void RunWindow(SDKFixPaletteQueueC& chain, const std::vector<TagC>& tags, bool bPlanes) {
  chain.PutBuffer(std::make_unique<SDKMsgWindowStartC>(1));
  for (const TagC& t : tags) chain.PutBuffer(std::make_unique<SDKMsgTagLongC>(t.wTag, t.lValue));
  for (int i = 0; i < kBlocks; ++i) {
    // With planes the codes run 1, 2, 3, 1 and so on; 32 blocks do not divide by three, so codes 1
    // and 2 come 11 times and code 3 comes 10 times. The allocation and the fill below are inside
    // the timed loop and count in every stage's figure.
    auto d = std::make_unique<SDKMsgDataC<kBlock>>(bPlanes ? i % 3 + 1 : 0);
    // memset keeps the low byte only: block 7 gets 259, which is stored as 3. The 32 blocks still
    // all differ, as 37 is odd.
    std::memset(d->GetMsgData(), i * 37, kBlock);
    chain.PutBuffer(std::move(d));
  }
  chain.PutBuffer(std::make_unique<SDKMsgWindowDoneC>());
  for (;;) {
    std::unique_ptr<SDKMsgC> m = chain.GetBuffer(0, {}, 0);
    if (m->GetType() == SDK_MSG_WINDOW_DONE) break;
    benchmark::DoNotOptimize(m.get());
  }
}

// One chain serves all iterations, so each window sends its tags again and begins on what the
// window before left in the chain.
void Stage(benchmark::State& state, std::vector<TagC> tags, bool bPlanes) {
  SDKThrStateC thr;
  SDKFixPaletteQueueC chain(thr);
  chain.SetPagesAheadLimit(0);
  // RunWindow puts the whole window, 2,096,896 data bytes, before it takes the first message, and
  // does both on one thread. A limit that made the putter wait would leave nobody to empty the
  // queue.
  chain.SetByteLimit(0xFFFFFFFFu);
  for (auto _ : state) RunWindow(chain, tags, bPlanes);
  state.SetBytesProcessed(state.iterations() * int64_t{kBlock} * kBlocks);
}

void BM_Memcpy(benchmark::State& state) {
  std::vector<uint8_t> src(kBlock, 1), dst(kBlock);
  for (auto _ : state)
    for (int i = 0; i < kBlocks; ++i) {
      std::memcpy(dst.data(), src.data(), kBlock);
      benchmark::ClobberMemory();
    }
  state.SetBytesProcessed(state.iterations() * int64_t{kBlock} * kBlocks);
}
BENCHMARK(BM_Memcpy);

const std::vector<TagC> kGray = {{277, 1}, {258, 8}, {259, 1}, {262, 0}, {256, 2544}};

BENCHMARK_CAPTURE(Stage, PassThrough, kGray, false);
BENCHMARK_CAPTURE(Stage, HoldBackAndThresholdOff, std::vector<TagC>{{30775, 1}, {277, 1}, {258, 8}, {259, 1}}, false);
// Same tags as PassThrough, so the cycling plane codes are all that sets the two timings apart.
BENCHMARK_CAPTURE(Stage, LineOrder, kGray, true);
// Differs from kGray only in tag 262, which is 1 here and 0 there.
BENCHMARK_CAPTURE(Stage, Photometric, std::vector<TagC>{{277, 1}, {258, 8}, {259, 1}, {262, 1}, {256, 2544}}, false);
BENCHMARK_CAPTURE(Stage, PackStripPadding, std::vector<TagC>{{277, 1}, {258, 8}, {259, 1}, {256, 2550}, {41055, 4}}, false);
BENCHMARK_CAPTURE(Stage, PackLineInterleaved8,
                  std::vector<TagC>{{277, 3}, {258, 8}, {259, 1}, {262, 2}, {284, 5000}, {256, 2552}, {41055, 4}}, false);
BENCHMARK_CAPTURE(Stage, PackLineInterleaved1,
                  std::vector<TagC>{{277, 3}, {258, 1}, {259, 1}, {262, 2}, {284, 5000}, {256, 2552}, {41055, 4}}, false);
BENCHMARK_CAPTURE(Stage, EightToFour, std::vector<TagC>{{277, 1}, {258, 8}, {259, 1}, {256, 2545}, {30779, 1}}, false);
BENCHMARK_CAPTURE(Stage, Palette24, std::vector<TagC>{{277, 3}, {258, 8}, {259, 1}, {262, 2}, {256, 2550}, {4159, 2}}, false);
BENCHMARK_CAPTURE(Stage, Palette3x4, std::vector<TagC>{{277, 3}, {258, 4}, {259, 1}, {262, 2}, {256, 2550}, {4159, 2}}, false);

// A Letter page at 300 dpi: 2550 x 3300 gray pixels with light falling across it and text-like
// strokes.
constexpr uint32_t kWidth = 2550, kLength = 3300;

const std::vector<uint8_t>& LetterPage() {
  static const std::vector<uint8_t> page = [] {
    std::vector<uint8_t> p(size_t{kWidth} * kLength);
    for (uint32_t y = 0; y < kLength; ++y)
      for (uint32_t x = 0; x < kWidth; ++x) {
        // Paper falls from 235 at the left edge to 136 at the right, and ink is 90 darker: 145
        // down to 46. Ink at the left is thus lighter than paper at the right, so no single
        // threshold for the whole page separates them, and no value leaves the range of a byte.
        const int light = 235 - static_cast<int>(100 * x / kWidth);
        // Ink lies in the first 30 of every 50 rows; the y term shifts the pattern from row to
        // row, which slants the strokes.
        const bool ink = (y % 50 < 30) && ((x * 7 + y * 3) % 23 < 4);
        p[size_t{y} * kWidth + x] = static_cast<uint8_t>(ink ? light - 90 : light);
      }
    return p;
  }();
  return page;
}

const std::vector<uint8_t>& LetterJpeg() {
  static const std::vector<uint8_t> jpeg = [] {
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = kWidth;
    c.image_height = kLength;
    c.input_components = 1;
    c.in_color_space = JCS_GRAYSCALE;
    // Picks its defaults from in_color_space, so that field must be set before; it also resets the
    // quality, so jpeg_set_quality has to follow.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 80, TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
      JSAMPROW row = const_cast<uint8_t*>(LetterPage().data()) + size_t{c.next_scanline} * kWidth;
      jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    // out and size are final only after jpeg_finish_compress. The library allocated the buffer and
    // jpeg_destroy_compress does not release it, hence the copy here and the free below.
    std::vector<uint8_t> bytes(out, out + size);
    jpeg_destroy_compress(&c);
    free(out);
    return bytes;
  }();
  return jpeg;
}

// thr.so lies in the build folder, one above the benchmarks.
std::string BuildFolder() {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  // readlink writes no terminating zero, so the string is built from the length it answers.
  if (n <= 0) return {};
  return SDKFolderOf(SDKFolderOf(std::string(path, static_cast<size_t>(n))));
}

void Threshold(benchmark::State& state, bool bJpeg, uint32_t dwFlags) {
  SDKThrStateC thr;
  SDKThrLoad(thr, BuildFolder());
  if (!thr.IsLoaded()) {
    state.SkipWithError("thr.so not found");
    return;
  }
  thr.pfnClose(&thr.openRec);
  thr.openRec.dwVersion = THR_OPEN_VERSION;
  thr.pfnOpen(&thr.openRec, dwFlags);
  // Fetched ahead of the loop: the first call draws the page, and for JPEG compresses it too,
  // which must not be timed.
  const std::vector<uint8_t>& src = bJpeg ? LetterJpeg() : LetterPage();
  std::vector<uint8_t> out(8192);
  for (auto _ : state) {
    ThrPageInfo info{};
    info.dwRecord = THR_PAGE_RECORD;
    if (bJpeg) {
      std::memcpy(&info.dwSourceFormat, "JPEG", 4);
    } else {
      info.dwSourceWidth = kWidth;
      info.dwSourceLength = kLength;
      info.dwSourceBits = 8;
      info.dwSourceXRes = info.dwSourceYRes = 300;
    }
    for (size_t i = 0; i < src.size(); i += kBlock) {
      info.pSource = src.data() + i;
      // The last piece is shorter: the gray page's 8,415,000 bytes go in 129 writes, 128 full ones
      // and one of 27,416 bytes.
      info.dwSourceBytes = static_cast<uint32_t>(std::min<size_t>(kBlock, src.size() - i));
      thr.openRec.pfnWrite(&thr.openRec, &info);
    }
    // A completely filled buffer means more may follow, a shorter count ends the page: 20,000
    // bytes would come as 8192, 8192 and 3616. A result that is an exact multiple of 8192 takes
    // one more read.
    do {
      info.pDest = out.data();
      info.dwDestSize = 8192;
      if (thr.openRec.pfnRead(&thr.openRec, &info) != 0) {
        state.SkipWithError("ThrRead failed");
        break;
      }
    } while (info.dwDestCount == info.dwDestSize);
  }
  SDKThrUnload(thr);
}

BENCHMARK_CAPTURE(Threshold, LetterGrayLocalMean, false, THR_OPEN_LOCAL_MEAN)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Threshold, LetterGrayMeanDeviation, false, THR_OPEN_MEAN_DEVIATION)->Unit(benchmark::kMillisecond);
// Same mode as the run above, so the difference between the two is the price of JPEG input.
BENCHMARK_CAPTURE(Threshold, LetterJpegMeanDeviation, true, THR_OPEN_MEAN_DEVIATION)->Unit(benchmark::kMillisecond);

// The baseline of a page: copying its gray bytes once.
void BM_LetterMemcpy(benchmark::State& state) {
  // Sizing the copy also draws the page, if no earlier benchmark has, before timing starts.
  std::vector<uint8_t> dst(LetterPage().size());
  for (auto _ : state) {
    std::memcpy(dst.data(), LetterPage().data(), dst.size());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_LetterMemcpy)->Unit(benchmark::kMillisecond);

}  // namespace
