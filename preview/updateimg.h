// The zoomable update image window ("SDKUpdateImg"): the page the host application paints, at a
// scale this window chooses from a zoom step and with the part of the page its scroll bars
// select. A rectangle dragged with the left button and applied with the right one zooms; the
// scan windows are neither drawn nor edited with the mouse.
#pragma once

#include <cstdint>

#include "preview/previmg.h"

class SDKUpdateImgC : public SDKPrevImgC {
 public:
  SDKUpdateImgC() { m_bAttaches = false; }

  // The zoom and scroll set-up (applyZoomRect: with the dragged rectangle's scale).
  void SetupCallbackScale() override { SetupCallbackScale(false); }
  void SetupCallbackScale(bool bApplyZoomRect);
  // The scale of a zoom step at the fit scale F, and the step of a scale (64-bit arithmetic).
  static int64_t ScaleFromZoom(int64_t lZoom, int64_t lFit);
  static int64_t ZoomFromScale(int64_t lScale, int64_t lFit);
  // The zoom step: tag 5780 when the driver has one, else this window's own.
  int32_t ZoomStep() const;
  void SetZoomStep(int32_t lStep);

  // The Insert key adds nothing here.
  void AddWindow() override {}
  bool AddSubWindow() override { return false; }
  // No frames, handles, labels or rubber band: only the zoom rectangle over the image.
  void paintWindow(plat::DCHandle, const plat::RECT&, int32_t) override {}
  void paintNewWindowBand(plat::DCHandle) override {}
  void paintOverlay(plat::DCHandle hdc) override;

  void OnUpdateCreate(plat::WindowHandle hWnd);
  // A scroll request on a bar (SB_HORZ, SB_VERT): the new position, then a refresh.
  void Scroll(int iBar, int iCode, int32_t lThumb);
  // Left and Right a page along the horizontal bar, Up and Down the vertical one.
  void OnKey(uint32_t dwKey);
  void OnZoomPress(plat::POINT p);
  void OnZoomMove(plat::POINT p);
  void OnZoomRelease(plat::POINT p);
  void OnZoomApply();
  // The pointer clamped into the client area (edges included).
  plat::POINT Clamped(plat::POINT p) const;
  // The new-preview flag and a forced control update: the host refreshes this window.
  void RequestRefresh();

  plat::POINT m_ptZoomStart{0, 0};
  plat::POINT m_ptZoomEnd{0, 0};
  uint8_t m_bZoomRectShown = 0;
  uint8_t m_bZoomDragging = 0;
  int32_t m_iScale = 1;
  int32_t m_lZoomStep = 0;  // without tag 5780

 private:
  // The origin along one bar, in the application's pixels at scale s (0 while the page fits).
  static int32_t Origin(int64_t lExtent, int64_t lFit, int64_t lScale, int32_t lPos, int32_t lPage, int64_t lPageWidth);
};

// The window procedure of "SDKUpdateImg"; the creation parameter is the SDKUpdateImgC.
plat::LRESULT QOXAPI SDKUpdateImgWndProc(plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam,
                                         plat::LPARAM lParam);
