// The preview's tests: the kit test driver in this process with its area fixture (front windows
// 1..3, back windows -1..-2, sub-windows 1..3; XPositionInch in tenths of an inch where a test asks), a Letter page
// at 300 dpi (2550 x 3300 pixels), and the image window as a 340 x 440 popup of the layer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/sdkdrvr.h"
#include "platform/prompt.h"
#include "preview/preview.h"
#include "preview/previmg.h"
#include "tags/sdktags.h"
#include "tests/platform/ui/uitest.h"

namespace prevtest {

// A paint callback that records every call and answers the gets from its fields.
struct PaintRecorderC {
  std::vector<int32_t> codes;       // every code, in order
  std::vector<int32_t> setValues;   // the values of the set requests, in order
  std::vector<uint32_t> recordSize; // the size word of each paint record
  plat::RECT lastClient{};
  int32_t xres[2] = {100, 1};
  int32_t width = 0, length = 0;  // the answers to 256 and 257
  int32_t lAttachResult = 0;
  int32_t lPaintResult = 0;  // 0: painted (it fills the client area white)
};
int32_t QOXAPI RecordPaint(int32_t lCode, QoxParam lParam, QoxParam lUser);

class PreviewTest : public uitest::UiTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The image window over the host, at the screen's origin (single-area when asked).
  void Open(int w = 340, int h = 440, bool bSingleArea = false);
  SDKPrevImgC& Img() { return *host->m_pImage; }
  plat::WindowHandle Wnd() { return host->m_hImageWnd; }

  // XPositionInch in tenths of an inch (off at first).
  void Tenths(bool bOn);
  SDKTagBaseC& Tag(const char* lpszName) { return *driver->FindTagByName(lpszName); }
  int32_t Long(const char* lpszName) { return Tag(lpszName).GetLong(0); }
  void SetLong(const char* lpszName, int32_t v) { Tag(lpszName).SetLong(0, v); }
  // The counts and the selection, as the tags hold them.
  void Counts(int32_t lFront, int32_t lBack);
  void Select(int32_t w, int32_t s);
  // A window's (sub-window's) area in inches, written and read with Window and SubWindow put back.
  void SetArea(int32_t w, int32_t s, SDKRatC x, SDKRatC y, SDKRatC width, SDKRatC length);
  // ... and in image pixels at 300 dpi (whole inches / 300).
  void SetAreaPx(int32_t w, int32_t s, plat::RECT r);
  plat::RECT AreaPx(int32_t w, int32_t s);
  // The same rectangle as the image window draws it (client pixels).
  plat::RECT ClientOf(int32_t w);
  // Runs a script of input steps on the image window (x,y in its client area).
  void Run(const std::string& script);

  // The recorder becomes the driver's paint callback (it outlives the image window).
  void UsePaint() {
    driver->m_pfnPaint = RecordPaint;
    driver->m_lPaintUser = reinterpret_cast<QoxParam>(&rec);
  }

  PaintRecorderC rec;
  std::unique_ptr<SDKDriverBaseC> driver;
  std::unique_ptr<plat::ScriptedPrompts> prompts;
  std::unique_ptr<SDKPreviewWndClassC> classes;
  std::unique_ptr<SDKPreviewC> host;
};

// A window's picture against a golden PNG (tests/support/golden.h). QOX_WRITE_GOLDEN=1 writes it
// instead.
void Compare(plat::WindowHandle w, const std::string& name);

inline SDKRatC Rat(int32_t n, int32_t d = 1) { return SDKRatC().Set(n, d); }

}  // namespace prevtest
