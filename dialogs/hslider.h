// The kit's slider: a track bar over a tag's choices ("Tag[,PageSize[,TicFreq[,ThumbLen]]]"), its
// position the index of the tag's choice.
#pragma once

#include "dialogs/position.h"

class SDKHSliderC : public SDKPositionCtrlC {
 public:
  void Update() override;
  void ParseWindowText(std::string text) override;

  int32_t m_iPageSize = 0;
  int32_t m_iTicFreq = 0;
  int32_t m_iThumbLength = 0;

 protected:
  int64_t PageStep(int64_t) override { return m_iPageSize; }
  int64_t TrackPosition() override;
  int64_t TopIndex() override;
  int64_t BottomIndex(int64_t) override;
  void MoveTo(int64_t iIndex) override;
};

plat::LRESULT QOXAPI SDKHSliderWndProc(plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam,
                                       plat::LPARAM lParam);
