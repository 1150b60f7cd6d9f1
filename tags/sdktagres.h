// The kit's resolution tags, in dots per inch: their choices are the model's resolutions of the
// current mode class, YResolution follows XResolution, and with UseOldAffects set a change puts
// every window back to the full area.
#pragma once

#include <cstdint>

#include "tags/sdktyped.h"

class SDKTagXResolutionC : public SDKTagRatC {
 public:
  uint16_t GetTagID() override { return 282; }
  // -4433 when the model's capability is neither a range nor a list.
  SDKChoicePtrC GetChoice() override;
  // Stores the value and gives YResolution the same; one pass, however the two call each other.
  void SetRational(int iIndex, SDKRatC value) override;

 private:
  bool m_bBusy = false;
};

class SDKTagYResolutionC : public SDKTagRatC {
 public:
  uint16_t GetTagID() override { return 283; }
  SDKChoicePtrC GetChoice() override;
  // XResolution's value while the model's Y capability follows X.
  SDKRatC GetRational(int iIndex) override;
  void SetRational(int iIndex, SDKRatC value) override;
};

// The choice of resolution capability r (0 to 2 X, 3 to 5 Y of mode classes 0 to 2): a range, a
// list, or none (an empty holder) for any other kind.
SDKChoicePtrC SDKResolutionChoice(SDKDriverBaseC& d, int r);
