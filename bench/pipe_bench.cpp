// The filter path with a quarter turn of a 300 dpi Letter page (1 and 8 bits): the page's
// messages through the filter thread's operation, the turning element and FiltMini into the
// output queue, beside a memcpy of the same bytes; and Group 4 encoding and decoding of the
// 1-bit page. Bytes per second count the page's raster.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "core/sdkdrvr.h"
#include "core/sdkmsg.h"
#include "platform/ccittg4.h"
#include "platform/rotate.h"

namespace {

// Times the filter stage, a plain copy and the Group 4 coder on the same synthetic page, which
// Page builds once per bit depth and keeps for the process. FilterQuarterTurn fills the input
// queue completely before it calls FilterPages on the benchmark's own thread, so the stage's
// blocking reads find their messages waiting, and it empties the output queue before the next
// pass. The turn, the encoder and the decoder have their results checked, and a mismatch is
// reported as a benchmark error.
constexpr uint32_t kWidth = 2550, kHeight = 3300;

// A page with runs as scanned text has them (bits: 1 or 8).
const std::vector<uint8_t>& Page(uint32_t bits) {
  static std::vector<uint8_t> pages[2];
  std::vector<uint8_t>& p = pages[bits == 8];
  if (p.empty()) {
    // The fixed seed gives the same page in every run, which keeps timings and the code size
    // comparable.
    std::mt19937 g(7);
    p.assign(plat::RasterStride(kWidth, bits) * kHeight, 0);
    for (uint32_t y = 0; y < kHeight; ++y)
      for (uint32_t x = 0; x < kWidth;) {
        const uint32_t run = 1 + g() % 60;
        const bool ink = g() % 4 == 0;
        for (uint32_t k = 0; k < run && x < kWidth; ++k, ++x)
          if (ink) {
            // At 1 bit the leftmost pixel is the top bit: x = 10 falls in byte 1 with mask 0x80 >>
            // 2 = 0x20. At 8 bits the row step is kWidth itself, which must equal the stride p was
            // sized with.
            if (bits == 1)
              p[y * plat::RasterStride(kWidth, 1) + x / 8] |= uint8_t(0x80 >> (x % 8));
            else
              p[size_t(y) * kWidth + x] = uint8_t(g());
          }
      }
  }
  return p;
}

void FilterQuarterTurn(benchmark::State& state, uint32_t bits) {
  const std::vector<uint8_t>& page = Page(bits);
  SDKDriverBaseC d;
  SDKQueueC in, out;
  d.m_pFilterIn = &in;
  d.m_pFilterOut = &out;
  for (auto _ : state) {
    d.m_filterJob.pipe = "QOXROT,1";
    // The window start must come first, since it opens the page in the pipeline; tags queued ahead
    // of it would go straight to the output queue and miss the turning element.
    in.PutBuffer(std::make_unique<SDKMsgWindowStartC>(1));
    in.PutBuffer(std::make_unique<SDKMsgTagLongC>(256, int32_t(kWidth)));
    in.PutBuffer(std::make_unique<SDKMsgTagLongC>(258, int32_t(bits)));
    in.PutBuffer(std::make_unique<SDKMsgTagLongC>(274, 2));
    // With 2550-byte rows the 8-bit page is 8,415,000 bytes: 128 full blocks and a last one of
    // 27,416, whose real size SetMsgSize records.
    for (size_t at = 0; at < page.size(); at += 65528) {
      auto m = std::make_unique<SDKMsgDataC<65528>>();
      const size_t n = std::min<size_t>(65528, page.size() - at);
      std::memcpy(m->GetMsgData(), page.data() + at, n);
      m->SetMsgSize(int32_t(n));
      in.PutBuffer(std::move(m));
    }
    in.PutBuffer(std::make_unique<SDKMsgWindowDoneC>());
    // The stage reads until an end message arrives; without this one FilterPages would wait
    // forever.
    in.PutBuffer(std::make_unique<SDKMsgScanDoneC>());
    d.m_bFilterRunning = true;
    d.FilterPages();
    size_t bytes = 0;
    while (!out.IsEmpty()) {
      std::unique_ptr<SDKMsgC> m = out.GetBuffer(0, {}, 0);
      if (m->GetType() == SDK_MSG_DATA) bytes += size_t(static_cast<SDKMsgDataBaseC&>(*m).GetMsgSize());
    }
    // A quarter turn swaps the sides, so the result has kWidth rows of kHeight pixels. At 8 bits
    // with unpadded rows that is 3300 * 2550 = 8,415,000 bytes.
    if (bytes != plat::RasterStride(kHeight, bits) * kWidth) state.SkipWithError("the turned page lost bytes");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page.size()));
}

void BM_FilterQuarterTurn1Bit(benchmark::State& state) { FilterQuarterTurn(state, 1); }
void BM_FilterQuarterTurn8Bit(benchmark::State& state) { FilterQuarterTurn(state, 8); }

void Memcpy(benchmark::State& state, uint32_t bits) {
  const std::vector<uint8_t>& page = Page(bits);
  std::vector<uint8_t> copy(page.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), page.data(), page.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page.size()));
}

void BM_Memcpy1BitPage(benchmark::State& state) { Memcpy(state, 1); }
void BM_Memcpy8BitPage(benchmark::State& state) { Memcpy(state, 8); }

void BM_G4Encode(benchmark::State& state) {
  const std::vector<uint8_t>& page = Page(1);
  std::vector<uint8_t> code;
  for (auto _ : state) {
    if (plat::G4Encode(page.data(), kWidth, kHeight, code) != 0) state.SkipWithError("encode failed");
    benchmark::DoNotOptimize(code.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page.size()));
  state.counters["code_bytes"] = double(code.size());
}

void BM_G4Decode(benchmark::State& state) {
  const std::vector<uint8_t>& page = Page(1);
  std::vector<uint8_t> code, raster;
  plat::G4Encode(page.data(), kWidth, kHeight, code);
  for (auto _ : state) {
    raster.clear();
    // The height is passed as 0, so the row count to compare comes from the decoder: 3300 for a
    // whole page.
    if (plat::G4Decode(code, kWidth, 0, raster) != int32_t(kHeight)) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(raster.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page.size()));
}

BENCHMARK(BM_FilterQuarterTurn1Bit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memcpy1BitPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterQuarterTurn8Bit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memcpy8BitPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_G4Encode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_G4Decode)->Unit(benchmark::kMillisecond);

}  // namespace
