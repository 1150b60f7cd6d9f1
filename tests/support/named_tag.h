// A test tag: a tag root with a fixed name and id that registers itself with its driver.
#pragma once

#include <cstdint>

#include "core/sdkdrvr.h"

template <class Root>
class NamedTagC : public Root {
 public:
  NamedTagC(SDKDriverBaseC* pDriver, const char* lpszName, uint16_t wTagID)
      : m_pDriver(pDriver), m_lpszName(lpszName), m_wTagID(wTagID) {
    pDriver->AddTag(this);
  }
  SDKDriverBaseC* GetDriver() override { return m_pDriver; }
  uint16_t GetTagID() override { return m_wTagID; }
  const char* GetName() override { return m_lpszName; }

 private:
  SDKDriverBaseC* m_pDriver;
  const char* m_lpszName;
  uint16_t m_wTagID;
};
