// Barcode detection over a 300 dpi Letter page in black and white with one Code 128: the
// manager's detection processor and report, beside zxing-cpp's own one-symbol decode of the
// same image. And the chain's filters over a noisy page of the same size ("IpFilters"), beside
// a copy of that page ("PageCopy").
#include <ZXing/ReadBarcode.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "core/sdkdrvr.h"
#include "emulator/emucodes.h"
#include "imageproc/ipmgr.h"
#include "qoxip/ipclasses.h"
#include "qoxip/ipimage.h"
#include "qoxip/ipresults.h"
#include "qoxip/ipstep.h"

namespace {

constexpr int32_t kWidth = 2550, kHeight = 3300, kDpi = 300;

// The page as the emulator draws it (1 bit, 0 is white), in the page library.
uint32_t LetterPage() {
  static uint32_t page = [] {
    uint32_t stride = QoxmStride(kWidth, 1, 1);
    std::vector<uint8_t> data(size_t(stride) * kHeight, 0);
    emu::EmuRaster r{data.data(), stride, kWidth, kHeight, 1, kDpi, kDpi, true};
    emu::EmuCode code;
    code.format = "Code128";
    code.text = "K773X-BENCH-0001";
    code.x = 1200;
    code.y = 6000;
    code.width = 3600;
    code.height = 1200;
    emu::DrawEmuCode(code, r);
    uint32_t h = 0;
    QoxmPageNew(&h);
    QoxmPageSet(h, QOXM_ITEM_WIDTH, kWidth);
    QoxmPageSet(h, QOXM_ITEM_LENGTH, kHeight);
    QoxmPageSet(h, QOXM_ITEM_BITS, 1);
    QoxmPageWrite(h, data.data(), uint32_t(data.size()));
    return h;
  }();
  return page;
}

QoxResult QOXAPI CountingEntry(void* h, uint16_t wMsg, QoxParam, QoxParam) {
  if (wMsg == 1585) ++*static_cast<int*>(h);
  return 0;
}

void BM_DetectionProcessorReportPatchcodes(benchmark::State& state) {
  SDKDriverBaseC driver;
  CIPManager mgr(&driver);
  mgr.SetBarcodeParameters("TypeMask=0x4");
  mgr.SetPatchcodeParameters(true, nullptr);
  auto processor = mgr.BuildDetectionProcessor();
  auto page = plat::ComPtr<qoxip::IIPPage>::Attach(new qoxip::IPPageC);
  page->SetPage(LetterPage());
  int found = 0;
  ModuleLink link{CountingEntry, 0, &found, 0};
  for (auto _ : state) {
    plat::ComPtr<qoxip::IIPPageResults> results;
    processor->Process(page.Get(), results.Out());
    mgr.ReportPatchcodes(results.Get(), link);
  }
  if (found != int(state.iterations())) state.SkipWithError("the code was not found on every page");
}
BENCHMARK(BM_DetectionProcessorReportPatchcodes)->Unit(benchmark::kMillisecond);

// The baseline: the same image unpacked to grey once, one zxing-cpp read of one symbol.
void BM_ZxingOneSymbolDecode(benchmark::State& state) {
  qoxip::IPImageC image(LetterPage());
  image.Load();
  std::vector<uint8_t> grey = image.Grey();
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::Code128);
  hints.setMaxNumberOfSymbols(1);
  hints.setTryHarder(true);
  hints.setTryRotate(false);
  int found = 0;
  for (auto _ : state) {
    auto results = ZXing::ReadBarcodes(ZXing::ImageView(grey.data(), kWidth, kHeight, ZXing::ImageFormat::Lum), hints);
    found += !results.empty();
  }
  if (found != int(state.iterations())) state.SkipWithError("the code was not found on every page");
}
BENCHMARK(BM_ZxingOneSymbolDecode)->Unit(benchmark::kMillisecond);

// The code's page with specks every 40 pixels, ruled lines every 300 rows and a frame line
// down its left: work for the noise and line filters.
const std::vector<uint8_t>& NoisyLetterRows() {
  static std::vector<uint8_t> rows = [] {
    qoxip::IPImageC image(LetterPage());
    image.Load();
    const QoxmRaster& r = image.Raster();
    std::vector<uint8_t> data(r.pData, r.pData + r.dwSize);
    auto set = [&](int x, int y) { data[size_t(y) * r.dwStride + size_t(x) / 8] |= uint8_t(0x80 >> (x % 8)); };
    for (int y = 20; y < kHeight; y += 40)
      for (int x = 20 + (y % 80); x < kWidth; x += 40) set(x, y), set(x + 1, y), set(x, y + 1);
    for (int y = 150; y < kHeight; y += 300)
      for (int x = 100; x < kWidth - 100; ++x) set(x, y), set(x, y + 1);
    for (int y = 100; y < kHeight - 100; ++y) set(60, y), set(61, y);
    return data;
  }();
  return rows;
}

// A new page holding the noisy rows: what every filter run starts from.
uint32_t NoisyPageCopy() {
  uint32_t h = 0;
  QoxmPageNew(&h);
  QoxmPageSet(h, QOXM_ITEM_WIDTH, kWidth);
  QoxmPageSet(h, QOXM_ITEM_LENGTH, kHeight);
  QoxmPageSet(h, QOXM_ITEM_BITS, 1);
  QoxmPageWrite(h, NoisyLetterRows().data(), uint32_t(NoisyLetterRows().size()));
  return h;
}

void BM_PageCopy(benchmark::State& state) {
  for (auto _ : state) {
    uint32_t h = NoisyPageCopy();
    qoxip::IPImageC image(h);
    benchmark::DoNotOptimize(image.Load());
    QoxmPageFree(h);
  }
}
BENCHMARK(BM_PageCopy)->Unit(benchmark::kMillisecond);

// One step of the chain over a fresh copy of the page (the copy is not timed).
void RunStep(benchmark::State& state, const char* lpszStep, const char* lpszSettings) {
  qoxip::RegisterComponents();
  auto element = plat::ComPtr<qoxip::IIPElement>::Attach(qoxip::CreateStepByName(lpszStep));
  qoxip::IPStepC* step = element ? qoxip::StepOf(element.Get()) : nullptr;
  if (step == nullptr || step->SetSettingsText(lpszSettings) != 0) {
    state.SkipWithError("no such step");
    return;
  }
  std::vector<qoxip::IPFindingC> findings;
  for (auto _ : state) {
    state.PauseTiming();
    uint32_t h = NoisyPageCopy();
    qoxip::IPImageC image(h);
    image.Load();
    state.ResumeTiming();
    if (step->Run(image, findings) < 0) state.SkipWithError("the step failed");
    state.PauseTiming();
    QoxmPageFree(h);
    state.ResumeTiming();
  }
}

void BM_IpFiltersNoiseRemoval(benchmark::State& state) { RunStep(state, "NoiseRemoval", "MaxSize=3"); }
void BM_IpFiltersLineRemoval(benchmark::State& state) { RunStep(state, "LineRemoval", "MinLength=200"); }
void BM_IpFiltersDeskew(benchmark::State& state) { RunStep(state, "Deskew", "Enabled=1;FillColor=0xFFFFFF;Direction=2"); }
BENCHMARK(BM_IpFiltersNoiseRemoval)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IpFiltersLineRemoval)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IpFiltersDeskew)->Unit(benchmark::kMillisecond);

}  // namespace
