// The kit's configuration tags: the device-selection prompt, the chosen device and model, the
// bus rescan, the default page size and the feeder capabilities. They work before the driver is
// started, so that a host can choose the scanner first.
#pragma once

#include <cstdint>

#include "tags/sdktyped.h"

// The prompt of the device list: one entry, "Select Device".
class SDKTagConfigurationsC : public SDKTagAsciiC {
 public:
  uint16_t GetTagID() override { return 1536; }
  SDKChoicePtrC GetChoice() override;
};

// The chosen device: model name, " on " and the device name. Offers any text until the device
// list is asked for (start-up, the configure dialog, a rescan), then the scanners found.
class SDKTagConfig_1C : public SDKTagAsciiC {
 public:
  static constexpr int kMaxDevices = 25;

  uint16_t GetTagID() override { return 1537; }
  void Initialize() override;
  SDKChoicePtrC GetChoice() override;
  const char* GetChoiceText(int iEntry, int32_t lMask) override;
  // Stores the text and writes its model and connection as "Model" and "Connection" of the
  // driver's section; a connection that is not a device name is refused with -4501.
  void SetAscii(const char* lpszValue) override;
  // The text that "Model" and "Connection" name.
  void SetDefault() override;

  bool m_bListBuilt = false;
  bool m_bFreeText = true;

 private:
  // Walks the devices for every model (or the one filter names) into the list.
  void WalkDevices(const char* lpszFilter);

  SDKAsciiChoiceItemC m_devices[kMaxDevices];
  int m_iDevices = 0;
};

// The model name of the chosen scanner; its default is its current value.
class SDKTagScannerIDC : public SDKTagAsciiC {
 public:
  uint16_t GetTagID() override { return 1290; }
};

// A set of 1 rescans the SCSI buses and has Config_1 list the devices again; it always reads 0.
class SDKTagRescanC : public SDKTagLongC {
 public:
  SDKChoicePtrC GetChoice() override;
  void SetLong(int iIndex, int32_t lValue) override;
  int32_t GetLong(int iIndex) override;
  bool IsEnabled() override { return true; }
  SDKLongC GetDisabledValue() override { return 0; }
};

// The page size a new setup starts with, kept per model as "DefaultPageSize" of the driver's
// section. Its choice is the page table of the driver's model (of the model of the device Config_1
// names, once its device list is built), with the saved page as default when it is one of them.
class SDKTagDefaultPageSizeC : public SDKTagAsciiC {
 public:
  uint16_t GetTagID() override { return 1538; }
  SDKChoicePtrC GetChoice() override;
  // Stores a page the choice offers (-4501 for any other text), writes it to the settings file
  // once a model is known, and makes it the driver's default page while no scan runs.
  void SetAscii(const char* lpszValue) override;
  // At start: the saved page, when it is a page of the started model, becomes the value.
  void TakeSavedPage();
};

// The feeder capabilities of the model, one value.
class SDKTagFeederC : public SDKTagLongC {
 public:
  uint16_t GetTagID() override { return 1283; }
  bool IsSaved() override { return false; }
  SDKChoicePtrC GetChoice() override;
};
