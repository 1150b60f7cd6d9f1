// The preview host controls ("SDKPreview", "SDKUpdate"): each owns its image window (and the
// preview its rulers), sizes them to the page and the dialog around them, refreshes them when
// something they show changed, and turns keys into editing operations.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/custctrl.h"
#include "dialogs/sdkwndcl.h"
#include "platform/qoxdefs.h"
#include "platform/ui/uitypes.h"
#include "tags/sdkvalue.h"

class SDKDriverBaseC;
class SDKPrevImgC;
class SDKRulerC;

class SDKPreviewC : public SDKCustCtrlC {
 public:
  SDKPreviewC();
  explicit SDKPreviewC(SDKDriverBaseC* pDriver);
  ~SDKPreviewC() override;

  // After tag changes: the layout, then the rulers' and the image's refresh when something they
  // show changed, then a new snapshot. Failures are shown in the error box.
  void Update() override;
  // "R[,S]": rulers, and single-area mode.
  void ParseWindowText(std::string text) override;

  // The page in pixels at the current resolutions, read with every tag written here put back:
  // both sides selected (unless single-area), the position at 0, the page size turned as the data
  // lies. A failure is shown in the error box; the values already read stay.
  void ReadPageGeometry();
  // The page geometry, then (when forced or docked) the dialog fitted around the image at the
  // page's shape and the children placed.
  void Layout(bool bForce);
  // A new size of the host (0, 0, width, height) and the children's rectangles that follow it.
  void PlaceChildren(const plat::RECT& size);
  // Whether anything the image or the rulers show changed since the last snapshot.
  bool HasChanged();
  void TakeSnapshot();

  // WM_CREATE of the class procedure after the common part: the dock test, the cut without a
  // preview, the first fit, the children and the key subclass. -1 when an object cannot be made.
  plat::LRESULT Create();

  // What the update host does in its own way.
  virtual const char* ImageClass() const { return "SDKPrevImg"; }
  virtual std::unique_ptr<SDKPrevImgC> MakeImage();
  virtual bool IsUpdateHost() const { return false; }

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

 private:
  // The dialog's window rectangle (empty without one).
  plat::RECT DialogRect() const;
};

// The host of the zoomable update image: no rulers, no single-area mode, its text ignored.
class SDKUpdateC : public SDKPreviewC {
 public:
  SDKUpdateC();
  ~SDKUpdateC() override;
  void ParseWindowText(std::string) override {}
  const char* ImageClass() const override { return "SDKUpdateImg"; }
  std::unique_ptr<SDKPrevImgC> MakeImage() override;
  bool IsUpdateHost() const override { return true; }
};

// The flags of a host control's window text "R[,S]": rulers, and single-area mode.
void SDKParsePreviewText(const char* lpszText, int32_t* pbRulers, int32_t* pbSingleArea);

// The class procedures of the two hosts, and the key procedures their windows are subclassed with.
plat::LRESULT QOXAPI SDKPreviewWndProc(plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam,
                                       plat::LPARAM lParam);
plat::LRESULT QOXAPI SDKUpdateWndProc(plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam,
                                      plat::LPARAM lParam);
plat::LRESULT QOXAPI SDKPreviewKeyProc(plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam,
                                       plat::LPARAM lParam);
plat::LRESULT QOXAPI SDKUpdateKeyProc(plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam,
                                      plat::LPARAM lParam);

// The preview's window classes ("SDKPreview", "SDKRuler", "SDKPrevImg"), registered with the
// module's instance while the object lives; a class registered already is left as it is.
class SDKPreviewWndClassC : public SDKWndRegistrarC {
 public:
  SDKPreviewWndClassC();
  ~SDKPreviewWndClassC() override;

 private:
  bool m_bRegistered[3] = {};
};

// The update window's classes ("SDKUpdate", "SDKRuler", "SDKUpdateImg").
class SDKUpdateWndClassC : public SDKWndRegistrarC {
 public:
  SDKUpdateWndClassC();
  ~SDKUpdateWndClassC() override;

 private:
  bool m_bRegistered[3] = {};
};

// A preview frame on the calling thread, as a dialog runner would show one: the driver's dialog
// flags offer a preview (0x8) and the driver is the current one meanwhile, the classes are
// registered when missing, and a borderless top-level frame at the screen's origin with that
// client size holds one window of the class. "SDKPrevImg" stands over a host control without a
// window of its own (flags from the window text, no rulers); "SDKPreview" and "SDKUpdate" are the
// host controls with that text at the frame's origin, the frame standing for their dialog, which
// they lay out. The input script plays in the frame's loop ("snap NAME" writes NAME into the
// folder); a used-up script closes the frame. 0, or -4501 (nothing opened) for an unknown class,
// a bad size or a bad script.
int32_t SDKRunPreviewFrame(SDKDriverBaseC* pDriver, const char* lpszClass, const char* lpszWindowText,
                           int32_t lWidth, int32_t lHeight, const char* lpszScript, const char* lpszSnapFolder);
