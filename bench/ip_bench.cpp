// Barcode detection over a 300 dpi Letter page in black and white with one Code 128: the
// manager's detection processor and report, beside zxing-cpp's own one-symbol decode of the
// same image.
#include <ZXing/ReadBarcode.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "core/sdkdrvr.h"
#include "emulator/emucodes.h"
#include "imageproc/ipmgr.h"
#include "qoxip/ipimage.h"
#include "qoxip/ipresults.h"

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

}  // namespace
