/*
 * Runs the preview against a driver object in the same process. SetUp builds the driver and then
 * the host on its pointer; Open adds the image window and links the host to the driver, so the
 * helpers that read the image need Open first. Areas go in through the driver's tags and come back
 * through the image. Input scripts, the paint recorder and golden pictures then show what the
 * window made of them.
 */
#include "tests/preview/prevtest.h"

#include <cstdlib>

#ifndef QOX_GOLDEN_DIR
#error QOX_GOLDEN_DIR names the folder of the golden pictures
#endif

#include "core/nlvpr.h"
#include "platform/resources.h"
#include "platform/ui/ui.h"
#include "tests/e2e/kitdrv.h"

namespace prevtest {

// lUser is the recorder's address, as UsePaint stored it. The low 16 bits of the code pick the
// request and the high 16 bits its subject: 18481155 is 282 * 65536 + 3, so it is answered with
// the two numbers of xres.
int32_t QOXAPI RecordPaint(int32_t lCode, QoxParam lParam, QoxParam lUser) {
  auto* r = reinterpret_cast<PaintRecorderC*>(lUser);
  r->codes.push_back(lCode);
  switch (lCode & 0xFFFF) {
    case 1:
      return r->lAttachResult;
    case 3:
      if ((lCode >> 16) == 282) {
        auto* out = reinterpret_cast<int32_t*>(lParam);
        out[0] = r->xres[0], out[1] = r->xres[1];
      }
      if ((lCode >> 16) == 256) *reinterpret_cast<int32_t*>(lParam) = r->width;
      if ((lCode >> 16) == 257) *reinterpret_cast<int32_t*>(lParam) = r->length;
      return 0;
    case 4:
      r->setValues.push_back(static_cast<int32_t>(lParam));
      return 0;
    case 5: {
      auto* rec = reinterpret_cast<const SDKPaintRecC*>(lParam);
      r->recordSize.push_back(rec->dwSize);
      r->lastClient = rec->rcClient;
      if (r->lPaintResult == 0) {
        auto hdc = plat::HandleFrom<plat::DCHandle>(rec->hDC);
        plat::FillRect(hdc, &rec->rcClient, static_cast<plat::BrushHandle>(plat::GetStockObject(plat::WHITE_BRUSH)));
      }
      return r->lPaintResult;
    }
    default:
      return 0;
  }
}

void PreviewTest::SetUp() {
  UiTest::SetUp();
  driver.reset(CreateDriverObject());
  Tenths(false);
  driver->StartDriver();
  SetLong("SnapCoords", 0);  // exact areas unless a test snaps
  prompts = std::make_unique<plat::ScriptedPrompts>();
  classes = std::make_unique<SDKPreviewWndClassC>();
  host = std::make_unique<SDKPreviewC>(driver.get());
}

void PreviewTest::Tenths(bool bOn) {
  // The windows flag goes along in both cases, so switching tenths off leaves the area windows on.
  driver->HandleMessage(nullptr, kitdrv::kMsgAreaFixture, kitdrv::kAreaWindows | (bOn ? kitdrv::kAreaTenths : 0), 0);
}

void PreviewTest::TearDown() {
  // The window was created with the image object's address, so it goes while the host still owns
  // that object. The driver goes after the host, which was built on its raw pointer.
  if (host && host->m_hImageWnd != nullptr) plat::DestroyWindow(host->m_hImageWnd);
  host.reset();
  classes.reset();
  prompts.reset();
  driver.reset();
  UiTest::TearDown();
}

void PreviewTest::Open(int w, int h, bool bSingleArea) {
  host->m_bSingleArea = bSingleArea ? 1 : 0;
  host->ReadPageGeometry();
  host->m_pImage = std::make_unique<SDKPrevImgC>();
  // Window creation is already given the image, so its pointer to the host has to be set by then.
  host->m_pImage->m_pHost = host.get();
  host->m_hImageWnd = plat::CreateWindowEx(0, "SDKPrevImg", "", plat::WS_POPUP | plat::WS_VISIBLE, 0, 0, w, h, nullptr,
                                           0, plat::ModuleInstance(), host->m_pImage.get());
  ASSERT_NE(host->m_hImageWnd, nullptr);
  driver->LinkControl(host.get());
  plat::PumpMessages();
}

void PreviewTest::Counts(int32_t lFront, int32_t lBack) {
  SetLong("WindowCountFront", lFront);
  SetLong("WindowCountBack", lBack);
}

void PreviewTest::Select(int32_t w, int32_t s) {
  SetLong("Window", w);
  SetLong("SubWindow", s);
  // The image keeps its own selection beside the tags; before Open only the tags change.
  if (host->m_pImage) host->m_pImage->m_iWindow = w, host->m_pImage->m_iSubWindow = s;
}

void PreviewTest::SetArea(int32_t w, int32_t s, SDKRatC x, SDKRatC y, SDKRatC width, SDKRatC length) {
  int32_t oldW = Long("Window"), oldS = Long("SubWindow");
  SetLong("Window", w);
  SetLong("SubWindow", s);
  Tag("XPositionInch").SetRational(0, x);
  Tag("YPositionInch").SetRational(0, y);
  Tag("ImageWidthInch").SetRational(0, width);
  Tag("ImageLengthInch").SetRational(0, length);
  SetLong("Window", oldW);
  SetLong("SubWindow", oldS);
}

// Left 300 and right 900 give 300/300 and 600/300: position 1 inch, width 2 inches.
void PreviewTest::SetAreaPx(int32_t w, int32_t s, plat::RECT r) {
  SetArea(w, s, Rat(r.left, 300), Rat(r.top, 300), Rat(r.right - r.left, 300), Rat(r.bottom - r.top, 300));
}

plat::RECT PreviewTest::AreaPx(int32_t w, int32_t s) {
  plat::RECT r{};
  Img().GetWindowRect(&r, w, s);
  return r;
}

plat::RECT PreviewTest::ClientOf(int32_t w) { return Img().WindowClientRect(w); }

void PreviewTest::Run(const std::string& script) {
  std::string error;
  ASSERT_TRUE(plat::RunInputScript(script, &error)) << error;
}

// Pictures against golden PNGs: at most one pixel in fifty differs by more than 64 in a channel.
// QOX_WRITE_GOLDEN=1 writes them instead.
void Compare(plat::WindowHandle w, const std::string& name) {
  plat::Picture got;
  ASSERT_TRUE(plat::CaptureWindow(w, &got));
  std::string path = std::string(QOX_GOLDEN_DIR) + "/" + name;
  if (std::getenv("QOX_WRITE_GOLDEN")) {
    ASSERT_TRUE(plat::WritePng(got, path));
    return;
  }
  plat::Picture want;
  ASSERT_TRUE(plat::ReadPng(path, &want)) << path;
  // The loop indexes both pictures by the size of the first, so equal dimensions must be settled
  // before it.
  ASSERT_EQ(got.width, want.width);
  ASSERT_EQ(got.height, want.height);
  int off = 0;
  // A pixel counts once however many of its three channels are off. A 340 x 440 picture has 149600
  // pixels, so 2992 of them may be off.
  for (size_t i = 0; i < got.px.size(); ++i)
    for (int s = 0; s < 24; s += 8)
      if (std::abs(static_cast<int>((got.px[i] >> s) & 0xFF) - static_cast<int>((want.px[i] >> s) & 0xFF)) > 64) {
        ++off;
        break;
      }
  EXPECT_LE(off, static_cast<int>(got.px.size()) / 50) << name << ": " << off << " pixels differ";
}

}  // namespace prevtest
