// The preview host control: it owns the preview image window and its rulers, sizes them to the
// page and turns keys into editing operations. Here: its fields and the page geometry that the
// image window maps with; the window class, layout, change test and keys come with the host
// controls.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/sdkctrl.h"
#include "platform/qoxdefs.h"
#include "platform/ui/uitypes.h"
#include "tags/sdkvalue.h"

class SDKDriverBaseC;
class SDKPrevImgC;
class SDKRulerC;

class SDKPreviewC : public SDKCtrlNodeC {
 public:
  explicit SDKPreviewC(SDKDriverBaseC* pDriver);
  ~SDKPreviewC() override;

  // After tag changes: refreshes the rulers and the image window (the host controls add the
  // layout and the change test).
  void Update() override;
  plat::WindowHandle GetWindow() const override { return m_hWnd; }

  // The page in pixels at the current resolutions, read with every tag written here put back:
  // both sides selected (unless single-area), the position at 0, the page size turned as the data
  // lies. A failure is shown in the error box; the values already read stay.
  void ReadPageGeometry();

  // The control's own part: its window (the dialog item) and its driver.
  plat::WindowHandle m_hWnd = nullptr;
  SDKDriverBaseC* m_pDriver = nullptr;

  plat::WindowHandle m_hImageWnd = nullptr;
  plat::WindowHandle m_hRulerTopWnd = nullptr;
  plat::WindowHandle m_hRulerLeftWnd = nullptr;
  std::unique_ptr<SDKPrevImgC> m_pImage;
  std::unique_ptr<SDKRulerC> m_pRulerTop;
  std::unique_ptr<SDKRulerC> m_pRulerLeft;
  plat::RECT m_rcControl{};
  plat::RECT m_rcImage{};
  plat::RECT m_rcRulerLeft{};
  plat::RECT m_rcRulerTop{};
  plat::RECT m_rcDialog{};
  plat::RECT m_rcDialogInit{};
  int32_t m_bAutoSize = 0;
  int32_t m_bRulers = 0;
  int32_t m_bSingleArea = 0;
  int32_t m_iRulerSize = 24;
  SDKRatC m_ratXRes;
  SDKRatC m_ratYRes;
  int32_t m_iPageWidthPx = 0;
  int32_t m_iPageLengthPx = 0;
  plat::WindowProc m_pfnPrevWndProc = nullptr;
  std::vector<plat::RECT> m_pFrontRects;
  std::vector<plat::RECT> m_pBackRects;
  plat::RECT m_rcDialogSeen{};
  int32_t m_iSeenFrontCount = 0;
  int32_t m_iSeenBackCount = 0;
  int32_t m_iSeenWindow = 0;
  int32_t m_iSeenSubWindow = 0;
  int32_t m_iSeenUnits = 0;
  int32_t m_iSeenSnap = 0;
  int32_t m_iSeenXResNum = 0, m_iSeenXResDen = 0;
  int32_t m_iSeenYResNum = 0, m_iSeenYResDen = 0;
  int32_t m_iSeenMaxWidth = 0;
  int32_t m_iSeenMaxLength = 0;
  QoxParam m_dwSeenPaintData = 0;
};

// The flags of a host control's window text "R[,S]": rulers, and single-area mode.
void SDKParsePreviewText(const char* lpszText, int32_t* pbRulers, int32_t* pbSingleArea);

// The preview's own window classes ("SDKPrevImg" here), registered with the module's instance
// while the object lives; a class registered already is left as it is.
class SDKPreviewWndClassC {
 public:
  SDKPreviewWndClassC();
  ~SDKPreviewWndClassC();
  SDKPreviewWndClassC(const SDKPreviewWndClassC&) = delete;
  SDKPreviewWndClassC& operator=(const SDKPreviewWndClassC&) = delete;

 private:
  bool m_bImage = false;
};

// A preview frame on the calling thread, as a dialog runner would show one: the driver's dialog
// flags offer a preview (0x8) meanwhile, the classes are registered when missing, and a
// borderless top-level frame at the screen's origin with that client size holds one window of
// the class ("SDKPrevImg") over a host control without a window of its own, whose flags come from
// the window text. The input script plays in the frame's loop ("snap NAME" writes NAME into the
// folder); a used-up script closes the frame. 0, or -4501 (nothing opened) for an unknown class,
// a bad size or a bad script.
int32_t SDKRunPreviewFrame(SDKDriverBaseC* pDriver, const char* lpszClass, const char* lpszWindowText,
                           int32_t lWidth, int32_t lHeight, const char* lpszScript, const char* lpszSnapFolder);
