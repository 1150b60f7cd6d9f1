// The kit's image-processing tags: the switch of the filters and its configuration button, the
// barcode switches over the BarType list of codes, that list, and the barcode configuration
// button. The manager keeps its own copy of the texts and of the selected codes; the buttons hand
// the tags' values to it, run its configuration and take back what it leaves.
//
// While the driver sets tags in bulk (start-up, defaults, saving and restoring all tags) every
// switch only stores what it is given and opens nothing.
#pragma once

#include <cstdint>

#include "tags/sdktyped.h"

// Filters on or off: 1 with a short filter text (54 characters at most) runs the filter
// configuration instead of storing, unless a configuration is under way already.
class SDKTagFilterEnabledC : public SDKTagLongC {
 public:
  uint16_t GetTagID() override { return 5409; }
  void SetLong(int iIndex, int32_t lValue) override;
};

// A button: 1 runs a configuration of the manager; no value is ever stored, so it reads 0. It
// answers -4587 without a manager and while a configuration or a scan runs.
class SDKTagConfigureButtonC : public SDKTagLongC {
 public:
  SDKChoicePtrC GetChoice() override;
  void SetLong(int iIndex, int32_t lValue) override;

 protected:
  virtual void RunConfiguration() = 0;
};

class SDKTagFilterConfigureDlgC : public SDKTagConfigureButtonC {
 public:
  uint16_t GetTagID() override { return 5410; }

 protected:
  // Filters, barcodes and patch codes in one run of the manager's configuration (type 1).
  void RunConfiguration() override;
};

class SDKTagBarcodeConfigureDlgC : public SDKTagConfigureButtonC {
 protected:
  // The barcode reader's run (type 2).
  void RunConfiguration() override;
};

// The interface's barcode switch: reads 1 while barcodes or patch codes are read; 0 turns both
// off, a non-zero value turns barcode reading on when it was stored 0 or reads 0.
class SDKTagBarcodeZENAC : public SDKTagLongC {
 public:
  uint16_t GetTagID() override { return 1691; }
  int32_t GetLong(int iIndex) override;
  void SetLong(int iIndex, int32_t lValue) override;
};

// All of the manager's codes at once: reads 1 while BarType holds one of them; 0 removes them,
// a non-zero value when it was stored 0 or reads 0 adds them in the manager's order.
class SDKTagBarcodeEnabledC : public SDKTagLongC {
 public:
  int32_t GetLong(int iIndex) override;
  void SetLong(int iIndex, int32_t lValue) override;
};

// One code's membership of BarType (the symbology switches; 8 is the patch code).
class SDKTagBarCodeC : public SDKTagLongC {
 public:
  explicit SDKTagBarCodeC(int32_t lCode) : m_lCode(lCode) {}
  int32_t GetLong(int iIndex) override;
  void SetLong(int iIndex, int32_t lValue) override;

 private:
  int32_t m_lCode;
};

template <int32_t kCode>
class SDKTagBarCodeOfC : public SDKTagBarCodeC {
 public:
  SDKTagBarCodeOfC() : SDKTagBarCodeC(kCode) {}
};

// The selected codes, one per element, 0 for a free element. Its choice is 0, the codes this
// driver's manager offers, then 8; its default is that many zeros as the manager offers codes,
// plus one.
class SDKTagBarTypeC : public SDKTagLongC {
 public:
  uint16_t GetTagID() override { return 1692; }
  bool IsSticky() override { return false; }
  SDKChoicePtrC GetChoice() override;
  int GetDefaultLength() override;
  void SetDefaultOne() override;
};
