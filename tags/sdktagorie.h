// The kit's orientation tags: how the page lies on the scanner (ScanOrientation) and how the
// delivered image is turned (DataOrientation), both 1 upright to 4 three quarter turns, and the
// views the settings dialogs show: PageOrientation (portrait or landscape), FeedOrientation
// (which edge enters first, 1 top to 4 right) and TotalOrientation (both in one number).
#pragma once

#include <cstdint>

#include "tags/sdktagkit.h"
#include "tags/sdktyped.h"

class SDKTagScanOrientationC : public SDKTagLongC {
 public:
  uint16_t GetTagID() override { return 275; }
  SDKChoicePtrC GetChoice() override;
  // Stores the orientation and resets every window's area.
  void SetLong(int iIndex, int32_t lValue) override;
  const char* GetChoiceText(int iEntry, int32_t lMask) override;
};

class SDKTagDataOrientationC : public SDKTagLongC {
 public:
  uint16_t GetTagID() override { return 276; }
  SDKChoicePtrC GetChoice() override;
  // Without data rotation the image leaves the scanner as it was scanned.
  int32_t GetLong(int iIndex) override;
  void SetLong(int iIndex, int32_t lValue) override;
  const char* GetChoiceText(int iEntry, int32_t lMask) override;
};

// A view of DataOrientation; reached by name.
class SDKTagPageOrientationC : public SDKTagViewC {
 public:
  bool IsSaved() override { return false; }
  SDKChoicePtrC GetChoice() override;
  int32_t GetLong(int iIndex) override;
  // Sets the data orientation, and the scan orientation to match (the top edge first).
  void SetLong(int iIndex, int32_t lValue) override;
  const char* GetChoiceText(int iEntry, int32_t lMask) override;

 protected:
  void ForStores(void (SDKTagBaseC::*pfnOp)()) override;
};

// The turn between the two orientations; setting it moves the scan orientation. Reached by name.
class SDKTagFeedOrientationC : public SDKTagViewC {
 public:
  bool IsEnabled() override;
  SDKLongC GetDisabledValue() override { return 1; }
  SDKChoicePtrC GetChoice() override;
  int32_t GetLong(int iIndex) override;
  void SetLong(int iIndex, int32_t lValue) override;
  const char* GetChoiceText(int iEntry, int32_t lMask) override;

 protected:
  void ForStores(void (SDKTagBaseC::*pfnOp)()) override;
};

// FeedOrientation + 4 x (PageOrientation - 1), 1 to 8, as the feed-direction pictures number
// them. Reached by name.
class SDKTagTotalOrientationC : public SDKTagViewC {
 public:
  SDKChoicePtrC GetChoice() override;
  int32_t GetLong(int iIndex) override;
  void SetLong(int iIndex, int32_t lValue) override;

 protected:
  // DataOrientation, then ScanOrientation.
  void ForStores(void (SDKTagBaseC::*pfnOp)()) override;
};
