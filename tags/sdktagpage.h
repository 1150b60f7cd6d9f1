// The kit's page-size tag and the page size it names, turned as the image lies.
#pragma once

#include <cstdint>

#include "core/sdkcaps.h"  // the packed page dimensions
#include "tags/sdktyped.h"

class SDKTagPageSizeC : public SDKTagAsciiC {
 public:
  uint16_t GetTagID() override { return 1294; }
  // Builds the driver's page-size table once the tag has its values.
  void Initialize() override;
  // The table's pages, the driver's default page first chosen.
  SDKChoicePtrC GetChoice() override;
  // Stores the page and puts every window back to its full area.
  void SetAscii(const char* lpszValue) override;
};

// The width and length of the page the page-size tag names (0 by 0 when its text names no page),
// swapped while the orientation (DataOrientation when bUseData, else ScanOrientation) is a
// quarter turn. Null outputs are skipped.
void GetOrientedPageSize(SDKTagBaseC* pPageSize, SDKRatC* pWidth, SDKRatC* pLength, bool bUseData);
