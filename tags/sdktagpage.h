// The kit's page-size tag and the page size it names, turned as the image lies.
#pragma once

#include <cstdint>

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

// A page dimension in inches packed into 32 bits: numerator in the low 16, denominator in the
// high 16 (8 1/2 is 17 | 2 << 16). Unpacking takes a denominator of 0 as 1.
int32_t SDKPackInches(SDKRatC inches);
SDKRatC SDKUnpackInches(int32_t lPacked);

// The width and length of the page the page-size tag names (0 by 0 when its text names no page),
// swapped while the orientation (DataOrientation when bUseData, else ScanOrientation) is a
// quarter turn. Null outputs are skipped.
void GetOrientedPageSize(SDKTagBaseC* pPageSize, SDKRatC* pWidth, SDKRatC* pLength, bool bUseData);
