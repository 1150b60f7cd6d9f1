// The interface of every tag object.
#pragma once

#include <cstdint>

class SDKDriverBaseC;

class SDKTagBaseC {
 public:
  SDKTagBaseC() = default;
  SDKTagBaseC(const SDKTagBaseC&) = delete;
  SDKTagBaseC& operator=(const SDKTagBaseC&) = delete;
  virtual ~SDKTagBaseC() = default;

  virtual void Initialize() {}
  virtual SDKDriverBaseC* GetDriver() { return nullptr; }
  virtual void BeginScanCopy() {}
  virtual void EndScanCopy() {}
  virtual uint16_t GetType() { return 4; }
  virtual uint16_t GetTagID() { return 0; }
  virtual bool IsSaved() { return GetTagID() != 0; }
  virtual void SetDefault() {}
  virtual const char* GetName() { return ""; }
};
