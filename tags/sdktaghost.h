// The kit's tags of the host interface: scan-ahead, the page-wait time-out, the host's yield
// callback, the buffer size, the software features and whether the optional dialogs exist.
#pragma once

#include <cstdint>

#include "tags/sdktyped.h"

class SDKTagScanAheadC : public SDKTagLongC {
 public:
  uint16_t GetTagID() override { return 1293; }
  bool IsSaved() override { return false; }
  SDKChoicePtrC GetChoice() override;
  // Stores and logs the value; 0 also asks the running scan to stop.
  void SetLong(int iIndex, int32_t lValue) override;
};

class SDKTagScanAheadMaxPagesC : public SDKTagLongC {
 public:
  uint16_t GetTagID() override { return 1404; }
  bool IsSaved() override { return false; }
  SDKChoicePtrC GetChoice() override;
};

// How many pages the scan has run ahead of the host.
class SDKTagScanAheadPagesC : public SDKTagLongC {
 public:
  uint16_t GetTagID() override { return 1301; }
  bool IsSaved() override { return false; }
  int32_t GetLong(int iIndex) override;
};

class SDKTagNopageTimeoutC : public SDKTagLongC {
 public:
  uint16_t GetTagID() override { return 5361; }
  bool IsSaved() override { return true; }
  SDKChoicePtrC GetChoice() override;
};

// A tag whose value is an address the host hands over: one pointer-sized value that only the
// host's long set message changes. Reads give its low 32 bits; the 32-bit sets (reported values,
// the driver's own), defaults and settings files leave it; a text set is refused.
class SDKTagAddressC : public SDKTagLongC {
 public:
  bool HoldsAddress() override { return true; }
  bool IsSaved() override { return false; }
  bool IsSticky() override { return false; }
  QoxParam GetAddress() override { return m_lAddress; }
  void SetAddress(QoxParam lAddress) override { m_lAddress = lAddress; }
  int32_t GetLong(int iIndex) override;
  void SetLong(int, int32_t) override {}
  void SetDefault() override {}
  void SetValueTextAt(int iIndex, const char* lpszText, int32_t lMask) override;

 private:
  QoxParam m_lAddress = 0;
};

// The host's yield callback, which the driver's queue waits call.
class SDKTagYieldProcC : public SDKTagAddressC {
 public:
  uint16_t GetTagID() override { return 1299; }
  // Stores the address and makes it the driver's yield callback (0: none).
  void SetAddress(QoxParam lAddress) override;
};

class SDKTagBufsizeC : public SDKTagLongC {
 public:
  uint16_t GetTagID() override { return 1287; }
  bool IsSaved() override { return false; }
  SDKChoicePtrC GetChoice() override;
};

class SDKTagSoftwareFeaturesC : public SDKTagLongC {
 public:
  uint16_t GetTagID() override { return 5375; }
  bool IsSaved() override { return false; }
  SDKChoicePtrC GetChoice() override;
};

// Whether the module holds the dialog a driver message opens: its only choice, fixed when the
// tag is initialised.
class SDKTagDialogPresentC : public SDKTagLongC {
 public:
  explicit SDKTagDialogPresentC(const char* lpszTemplate) : m_lpszTemplate(lpszTemplate) {}
  bool IsSaved() override { return false; }
  void Initialize() override;
  SDKChoicePtrC GetChoice() override;

 protected:
  int32_t m_bDialogPresent = 0;

 private:
  const char* m_lpszTemplate;
};

class SDKTagExtendedDialogC : public SDKTagDialogPresentC {
 public:
  SDKTagExtendedDialogC() : SDKTagDialogPresentC("EXTENDEDDIALOG") {}
  uint16_t GetTagID() override { return 1680; }
};

class SDKTagMoreSettingsC : public SDKTagDialogPresentC {
 public:
  SDKTagMoreSettingsC() : SDKTagDialogPresentC("MOREDIALOG") {}
  uint16_t GetTagID() override { return 1298; }
};

class SDKTagWiaDialogC : public SDKTagDialogPresentC {
 public:
  SDKTagWiaDialogC() : SDKTagDialogPresentC("WIADIALOG") {}
  uint16_t GetTagID() override { return 1682; }
};
