#include "core/sdkloc.h"

#include "core/sdkdrvr.h"
#include "platform/locsvc.h"

SDKLocScopeC::SDKLocScopeC(SDKDriverBaseC* pDriver) : m_pDriver(pDriver) {
  if (m_pDriver == nullptr) return;
  if (m_pDriver->m_iLocNesting++ == 0) LocSetContext(m_pDriver->m_szDriverName);
}

SDKLocScopeC::~SDKLocScopeC() {
  if (m_pDriver == nullptr) return;
  if (--m_pDriver->m_iLocNesting == 0) LocSetContext(nullptr);
}
