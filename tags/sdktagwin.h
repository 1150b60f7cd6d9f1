// The kit's tags that select the scan window the area tags address (front windows 1 up, back
// windows -1 down, 0 both sides; sub-window 0 the window's scan area), count the windows, and
// give the unit of area texts.
#pragma once

#include <cstdint>

#include "tags/sdktyped.h"

class SDKTagWindowC : public SDKTagLongC {
 public:
  // 1690 when the model scans a back side, else 0 (reached by name).
  uint16_t GetTagID() override;
  bool IsSaved() override { return false; }
  bool IsReadOnly() override { return false; }
  SDKChoicePtrC GetChoice() override;
  // Stores the window and selects its scan area.
  void SetLong(int iIndex, int32_t lValue) override;
  const char* GetChoiceText(int iEntry, int32_t lMask) override;
};

class SDKTagSubWindowC : public SDKTagLongC {
 public:
  uint16_t GetTagID() override { return 1709; }
  bool IsSaved() override { return false; }
  SDKChoicePtrC GetChoice() override;
  const char* GetChoiceText(int iEntry, int32_t lMask) override;
};

// The number of front windows, up to the Window choice's highest one.
class SDKTagWindowCountFrontC : public SDKTagLongC {
 public:
  uint16_t GetTagID() override { return 1708; }
  bool IsReadOnly() override { return false; }
  SDKChoicePtrC GetChoice() override;
};

class SDKTagWindowCountBackC : public SDKTagLongC {
 public:
  uint16_t GetTagID() override { return 1707; }
  bool IsReadOnly() override { return false; }
  SDKChoicePtrC GetChoice() override;
};

// The number of settings areas of each window.
class SDKTagSubWindowCountC : public SDKTagLongC {
 public:
  uint16_t GetTagID() override { return 1711; }
  const SDKTagDimDeclC* GetDimensions(int& iCount) override;
  SDKChoicePtrC GetChoice() override;
};

// 0 pixels, 1 inches, 2 centimetres, 3 points.
class SDKTagUnitsC : public SDKTagLongC {
 public:
  uint16_t GetTagID() override { return 296; }
  bool IsSaved() override { return true; }
  bool IsReadOnly() override { return false; }
  SDKChoicePtrC GetChoice() override;
};

// Whether the area editor snaps coordinates; not with pixels.
class SDKTagSnapCoordsC : public SDKTagLongC {
 public:
  bool IsSaved() override { return true; }
  bool IsEnabled() override;
  bool IsReadOnly() override { return false; }
  SDKChoicePtrC GetChoice() override;
  SDKLongC GetDisabledValue() override { return 0; }
};
