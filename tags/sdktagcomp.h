// The kit's tags of the image coding: compression, Group 3 options, K factor, fill order and
// planar configuration. Their choices follow the mode, the image-processing switches and the
// orientation; their device values tell the scan what to ask of the scanner.
#pragma once

#include <cstdint>

#include "tags/sdktyped.h"

class SDKTagCompressionC : public SDKTagLongC {
 public:
  uint16_t GetTagID() override { return 259; }
  bool IsSaved() override { return false; }
  SDKChoicePtrC GetChoice() override;
  // Images that the driver turns or processes are fetched uncompressed, or in Group 4.
  int32_t DriverGetLong(int iIndex) override;
};

class SDKTagGroup3OptionsC : public SDKTagLongC {
 public:
  // 292 when the model codes Group 3, else 0.
  uint16_t GetTagID() override;
  bool IsSaved() override { return false; }
  SDKChoicePtrC GetChoice() override;
};

class SDKTagKFactorC : public SDKTagLongC {
 public:
  uint16_t GetTagID() override { return 1292; }
  bool IsSaved() override { return false; }
  // Only with Group 3 coding.
  bool IsEnabled() override;
  SDKChoicePtrC GetChoice() override;
  SDKLongC GetDisabledValue() override { return 4; }
};

class SDKTagFillOrderC : public SDKTagLongC {
 public:
  uint16_t GetTagID() override { return 266; }
  bool IsSaved() override { return false; }
  SDKChoicePtrC GetChoice() override;
  // The model's own fill order.
  int32_t DriverGetLong(int iIndex) override;
};

class SDKTagPlanarConfigurationC : public SDKTagLongC {
 public:
  uint16_t GetTagID() override { return 284; }
  bool IsSaved() override { return false; }
  // Only in colour.
  bool IsEnabled() override;
  SDKChoicePtrC GetChoice() override;
  SDKLongC GetDisabledValue() override { return 1; }
  // Chunky data from a model that does not deliver it natively is asked for as 5000.
  int32_t DriverGetLong(int iIndex) override;
};
