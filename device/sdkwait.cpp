#include "device/sdkwait.h"

#include "platform/qoxdefs.h"

void SDKDevWaitC::Wait(uint32_t dwMilliseconds, const std::atomic<bool>* pCancel) {
  static const std::atomic<bool> kNever{false};
  const std::atomic<bool>& cancel = pCancel ? *pCancel : kNever;
  if (!cancel) m_event.WaitOrAbort(dwMilliseconds, cancel);
  if (cancel) SDKRaise(QOX_ERR_CANCEL);
}
