// A localisation scope: while one is open the driver's localisation context is selected. And the
// text the user sees for an English text.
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

// The driver's translation of an English text, else the text itself, in one of the calling
// thread's rotating temporary buffers (cut to its size).
const char* SDKLocalisedText(SDKDriverBaseC* pDriver, const char* lpszEnglish);
