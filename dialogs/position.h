// What the kit's scroll bars and slider share: a position control whose position is the index of
// the tag's current choice; a step writes the choice at the new index at once.
#pragma once

#include <cstdint>

#include "dialogs/custctrl.h"

class SDKPositionCtrlC : public SDKCustCtrlC {
 public:
  // One WM_HSCROLL or WM_VSCROLL of the child (the SB_ and TB_ codes share their numbers).
  plat::LRESULT Step(uint32_t uCode);

 protected:
  virtual int64_t PageStep(int64_t n) { return n / 10 > 1 ? n / 10 : 1; }
  // The 32-bit position the user moves the thumb to.
  virtual int64_t TrackPosition() = 0;
  virtual int64_t TopIndex() { return 0; }
  virtual int64_t BottomIndex(int64_t n) { return n; }
  virtual void MoveTo(int64_t iIndex) = 0;
  // Whether a refused write is shown here (then the dialog is updated in any case).
  virtual bool CatchesWriteErrors() { return true; }
};
