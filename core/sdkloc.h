// A localisation scope: while one is open the driver's localisation context is selected.
#pragma once

class SDKDriverBaseC;

class SDKLocScopeC {
 public:
  explicit SDKLocScopeC(SDKDriverBaseC* pDriver);
  ~SDKLocScopeC();
  SDKLocScopeC(const SDKLocScopeC&) = delete;
  SDKLocScopeC& operator=(const SDKLocScopeC&) = delete;

 private:
  SDKDriverBaseC* m_pDriver;
};
