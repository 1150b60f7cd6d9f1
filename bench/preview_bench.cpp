// Repainting the preview image window over a 300 dpi Letter page (the host's callback draws its
// 2550 x 3300 image at screen scale, 816 x 1056, and the window draws three scan windows over it)
// beside a plain scaled blit of that image into a window of that size.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/nlvpr.h"
#include "core/sdkdrvr.h"
#include "platform/resources.h"
#include "platform/ui/ui.h"
#include "platform/ui/uihost.h"
#include "preview/preview.h"
#include "preview/previmg.h"
#include "tags/sdktags.h"
#include "tests/e2e/kitdrv.h"

namespace {

using namespace plat;

// Times two ways of putting one synthetic page on a window: the preview's own painting and a
// single StretchDIBits call. Both use the one Preview that ThePreview makes on first use, so
// driver, window and page are built outside the timed loops. A repaint runs from InvalidateRect
// through the message pump to the image window, and the driver's m_pfnPaint leads to PaintPage,
// which finds the page through its user value.
constexpr int kPageW = 2550, kPageH = 3300, kScreenW = 816, kScreenH = 1056;

struct Page {
  Page() : rgb(static_cast<size_t>(kPageW) * kPageH * 3) {
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 7);
  }
  std::vector<uint8_t> rgb;
};

int32_t QOXAPI PaintPage(int32_t lCode, QoxParam lParam, QoxParam lUser) {
  const Page& page = *reinterpret_cast<const Page*>(lUser);
  // A query has its kind in the low word and a tag in the high word: (282 << 16) + 3 = 18,481,155
  // asks for the resolution, answered as the ratio 300/1. The call then returns 0 at the next
  // test, as lCode is not 5.
  if ((lCode & 0xFFFF) == 3 && (lCode >> 16) == 282) {
    auto* out = reinterpret_cast<int32_t*>(lParam);
    out[0] = 300, out[1] = 1;
  }
  if (lCode != 5) return 0;
  const auto* rec = reinterpret_cast<const SDKPaintRecC*>(lParam);
  return QoxUiDrawRgb(rec->hDC, 0, 0, rec->rcClient.right, rec->rcClient.bottom, page.rgb.data(), kPageW, kPageH,
                      kPageW * 3);
}

struct Preview {
  Preview() {
    driver.reset(CreateDriverObject());
    driver->HandleMessage(nullptr, kitdrv::kMsgAreaFixture, kitdrv::kAreaWindows, 0);
    driver->StartDriver();
    driver->m_pfnPaint = PaintPage;
    driver->m_lPaintUser = reinterpret_cast<QoxParam>(&page);
    SDKTagBaseC* front = driver->FindTagByName("WindowCountFront");
    front->SetLong(0, 3);
    classes = std::make_unique<SDKPreviewWndClassC>();
    host = std::make_unique<SDKPreviewC>(driver.get());
    host->ReadPageGeometry();
    host->m_pImage = std::make_unique<SDKPrevImgC>();
    host->m_pImage->m_pHost = host.get();
    // The window gets the raw image object as its creation parameter, and a class of this name
    // must be registered by now, so classes and m_pImage are made first.
    img = CreateWindowEx(0, "SDKPrevImg", "", WS_POPUP | WS_VISIBLE, 0, 0, kScreenW, kScreenH, nullptr, 0,
                         ModuleInstance(), host->m_pImage.get());
    // Handles the first paint here, so that it does not count in the first timed pass.
    PumpMessages();
  }
  // The window goes first because it was given the image object that host owns; the driver goes
  // last because host was built on it.
  ~Preview() {
    DestroyWindow(img);
    host.reset();
    classes.reset();
    driver.reset();
  }
  Page page;
  std::unique_ptr<SDKDriverBaseC> driver;
  std::unique_ptr<SDKPreviewWndClassC> classes;
  std::unique_ptr<SDKPreviewC> host;
  WindowHandle img = nullptr;
};

Preview& ThePreview() {
  static Preview p;
  return p;
}

void BM_PreviewRepaint(benchmark::State& state) {
  Preview& p = ThePreview();
  for (auto _ : state) {
    // This only marks the window as stale; the drawing happens when the pump delivers the paint
    // message.
    InvalidateRect(p.img, nullptr, false);
    PumpMessages();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PreviewRepaint)->Unit(benchmark::kMillisecond);

// The baseline: the page as a packed 24-bit bitmap scaled into a window of the same size.
void BM_ScaledBlit(benchmark::State& state) {
  Preview& p = ThePreview();
  std::vector<uint8_t> bgr(p.page.rgb.size());
  // A 24-bit bitmap stores blue first, so the RGB triples are swapped here, outside the timed
  // loop.
  for (size_t i = 0; i + 2 < bgr.size(); i += 3) bgr[i] = p.page.rgb[i + 2], bgr[i + 1] = p.page.rgb[i + 1], bgr[i + 2] = p.page.rgb[i];
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
  bmi.bmiHeader.biWidth = kPageW;
  bmi.bmiHeader.biHeight = -kPageH;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 24;
  DCHandle dc = GetDC(p.img);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        StretchDIBits(dc, 0, 0, kScreenW, kScreenH, 0, 0, kPageW, kPageH, bgr.data(), &bmi, 0, SRCCOPY));
  ReleaseDC(p.img, dc);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScaledBlit)->Unit(benchmark::kMillisecond);

}  // namespace
