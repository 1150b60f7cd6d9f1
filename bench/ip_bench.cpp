// Barcode and patch-code detection per 300 dpi Letter page in black and white holding a real
// test page with one Code 128: the manager's detection processor and report, beside zxing-cpp's
// own one-symbol read of the same image. And the chain's filters over a noisy page of the same
// size ("IpFilters"), beside a copy of that page ("PageCopy").
#include <ZXing/ReadBarcode.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/sdkdrvr.h"
#include "emulator/emucodes.h"
#include "emulator/emufile.h"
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

// The real pages: a 300 dpi Letter page in black and white holding one of the test pages that no
// one here drew (a creased Code 128 from zint: across the page for the first reader, down it for
// the second) with a thousandth of its pixels flipped, as a dusty scanner leaves them.
constexpr const char* kRealPages[] = {"code128-0-crease2.png", "code128-90-crease2.png"};

uint32_t RealLetterPage(int64_t which) {
  static uint32_t pages[2] = {};
  uint32_t& page = pages[which];
  if (page != 0) return page;
  auto file = emu::LoadEmuImageFile(std::string(QOX_PAGES_DIR) + "/" + kRealPages[which]);
  if (!file) return 0;
  const uint32_t stride = QoxmStride(kWidth, 1, 1);
  std::vector<uint8_t> data(size_t(stride) * kHeight, 0);
  auto flip = [&](int x, int y) { data[size_t(y) * stride + size_t(x) / 8] ^= uint8_t(0x80 >> (x % 8)); };
  for (int32_t y = 0; y < file->length; ++y)
    for (int32_t x = 0; x < file->width; ++x)
      if (file->ink[size_t(y) * size_t(file->width) + size_t(x)] >= 128) flip(600 + x, 900 + y);
  uint32_t seed = 12345;
  auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return int((seed >> 8) % uint32_t(n));
  };
  for (int i = 0; i < kWidth * kHeight / 1000; ++i) {
    const int x = next(kWidth);
    flip(x, next(kHeight));
  }
  QoxmPageNew(&page);
  QoxmPageSet(page, QOXM_ITEM_WIDTH, kWidth);
  QoxmPageSet(page, QOXM_ITEM_LENGTH, kHeight);
  QoxmPageSet(page, QOXM_ITEM_BITS, 1);
  QoxmPageSet(page, QOXM_ITEM_XRES, kDpi);
  QoxmPageSet(page, QOXM_ITEM_YRES, kDpi);
  QoxmPageWrite(page, data.data(), uint32_t(data.size()));
  return page;
}

// Detection per page as the filter thread runs it: the manager's detection processor with the
// reader (1, or 2 that also turns the page) and the patch-code reader, and its report.
void BM_DetectionPerLetterPage(benchmark::State& state) {
  const uint32_t hPage = RealLetterPage(state.range(0));
  if (hPage == 0) return state.SkipWithError("the test page cannot be read");
  SDKDriverBaseC driver;
  CIPManager mgr(&driver);
  mgr.SetBarcodeReaderVersion(int32_t(state.range(0)) + 1);
  mgr.SetBarcodeParameters("TypeMask=0x1FF");
  mgr.SetPatchcodeParameters(true, nullptr);
  auto processor = mgr.BuildDetectionProcessor();
  auto page = plat::ComPtr<qoxip::IIPPage>::Attach(new qoxip::IPPageC);
  page->SetPage(hPage);
  int found = 0;
  ModuleLink link{CountingEntry, 0, &found, 0};
  for (auto _ : state) {
    plat::ComPtr<qoxip::IIPPageResults> results;
    processor->Process(page.Get(), results.Out());
    mgr.ReportPatchcodes(results.Get(), link);
  }
  if (found != int(state.iterations())) state.SkipWithError("the code was not reported once on every page");
}
BENCHMARK(BM_DetectionPerLetterPage)->ArgName("reader2")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The baseline: the same page unpacked to grey once, one zxing-cpp read of one symbol of the
// nine types, turning the page as the second reader does.
void BM_ZxingReadOfTheSamePage(benchmark::State& state) {
  const uint32_t hPage = RealLetterPage(state.range(0));
  if (hPage == 0) return state.SkipWithError("the test page cannot be read");
  qoxip::IPImageC image(hPage);
  image.Load();
  std::vector<uint8_t> grey = image.Grey();
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::ITF | ZXing::BarcodeFormat::Code39 | ZXing::BarcodeFormat::Code128 |
                   ZXing::BarcodeFormat::Codabar | ZXing::BarcodeFormat::UPCA | ZXing::BarcodeFormat::EAN8 |
                   ZXing::BarcodeFormat::Code93 | ZXing::BarcodeFormat::UPCE | ZXing::BarcodeFormat::EAN13);
  hints.setMaxNumberOfSymbols(1);
  hints.setTryHarder(true);
  hints.setTryRotate(state.range(0) == 1);
  int found = 0;
  for (auto _ : state) {
    auto results = ZXing::ReadBarcodes(ZXing::ImageView(grey.data(), kWidth, kHeight, ZXing::ImageFormat::Lum), hints);
    found += !results.empty();
  }
  if (found != int(state.iterations())) state.SkipWithError("the code was not found on every page");
}
BENCHMARK(BM_ZxingReadOfTheSamePage)->ArgName("reader2")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
