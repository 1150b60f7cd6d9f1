/*
 * Picks a plain sleep or an abortable event wait, then tests the cancel flag once for both ways it
 * can be set.
 */
#include "device/sdkwait.h"

#include "platform/qoxdefs.h"

void SDKDevWaitC::Wait(uint32_t dwMilliseconds, const std::atomic<bool>* pCancel) {
  if (pCancel == nullptr) {
    plat::Sleep(dwMilliseconds);
    return;
  }
  if (!*pCancel) m_event.WaitOrAbort(dwMilliseconds, *pCancel);
  if (*pCancel) SDKRaise(QOX_ERR_CANCEL);
}
