// The host's data requests of an open page (its tags and its image data) and the clearing of a
// scan: cancel and stop requests, discarding what is queued, joining the driver's threads.
#include <algorithm>
#include <cstring>
#include <utility>

#include "core/qoxmsg.h"
#include "core/sdkdrvr.h"
#include "core/sdkprint.h"
#include "core/sdkscan.h"

namespace {

bool IsTagMessage(int iType) {
  return iType == SDK_MSG_TAG_LONG || iType == SDK_MSG_TAG_ASCII || iType == SDK_MSG_TAG_RAT;
}

int32_t ErrorOf(const SDKMsgC& msg) { return static_cast<const SDKMsgErrorC&>(msg).GetError(); }

// Every failing return of PutData tells the driver first.
[[noreturn]] void AbortPut(SDKDriverBaseC& d, int32_t lError) {
  d.PutDataAbort(lError);
  SDKRaise(lError);
}

// An error that ends the window: a job separator lets the scan go on, any other ends it.
[[noreturn]] void EndPutByError(SDKDriverBaseC& d, int32_t lError) {
  if (lError == QOX_ERR_BATCHSEP) {
    d.ScanQueue().FinishedWindow();
    d.ScanState = ScanStart;
  } else {
    d.ScanState = ScanIdle;
  }
  AbortPut(d, lError);
}

}  // namespace

void SDKDriverBaseC::SetScanCancel() {
  SDKDebugPrint(SDK_DBG_SCAN_APP, "SetScanCancel called");
  m_bScanCancel = true;
  // A producer paused on a limit looks at the flag again.
  for (SDKMaxByteQueueC* q : {static_cast<SDKMaxByteQueueC*>(m_pScanQueue.get()), &m_filterOut, &m_customFilterOut,
                              &m_postFilterOut, &m_pipelineQueue})
    q->WakeProducer();
}

void SDKDriverBaseC::SetScanStop() {
  SDKDebugPrint(SDK_DBG_SCAN_APP, "SetScanStop called with current state == %d", static_cast<int>(ScanState.load()));
  m_bScanStop = true;
}

void SDKDriverBaseC::Forward(QoxParam) {
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "Foward\n");
  if (ScanState != ScanTags) {
    SDKDebugPrint(SDK_DBG_SCAN_APP, "BAD: Forward got called when ScanState (%d) != ScanTags",
                  static_cast<int>(ScanState.load()));
    SDKRaise(QOX_ERR_SOFTWARE);
  }
  for (;;) {
    std::unique_ptr<SDKMsgC> msg = TakeAppMessage();
    const int type = msg->GetType();
    if (IsTagMessage(type)) {
      ApplyTagMsg(std::move(msg), true);
      continue;
    }
    switch (type) {
      case SDK_MSG_DATA:
        SDKDebugPrint(SDK_DBG_SCAN_APP, "Forward got SDK_MSG_DATA");
        ScanState = ScanData;
        m_pPending = std::move(msg);
        m_lReadOffset = 0;
        return;
      case SDK_MSG_ERROR:
        ScanCleanup();
        SDKDebugPrint(SDK_DBG_SCAN_APP, "Forward got SDK_MSG_ERROR");
        ScanState = ScanData;
        m_pPending = std::move(msg);  // the next PutData reports it
        m_lReadOffset = 0;
        return;
      case SDK_MSG_WINDOW_DONE:
        SDKDebugPrint(SDK_DBG_SCAN_APP, "Forward got SDK_MSG_WINDOW_DONE");
        msg.reset();
        ScanState = ScanStart;
        ScanQueue().FinishedWindow();
        return;
      default:
        SDKDebugPrint(SDK_DBG_SCAN_APP, "BAD: Forward got unknown message %d", type);
        ScanState = ScanIdle;
        msg.reset();
        SDKRaise(QOX_ERR_SOFTWARE);
    }
  }
}

int32_t SDKDriverBaseC::PutData(void* pBuffer, uint16_t wSize, uint16_t) {
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "PutData\n");
  if (ScanState == ScanTags) {
    try {
      Forward(0);
    } catch (const SDKErrorC& e) {
      AbortPut(*this, e.Error());
    }
  }
  if (ScanState == ScanStart) {
    SDKDebugPrint(SDK_DBG_SCAN_APP, "PutData returning QOX_ERR_ENDZONE");
    AbortPut(*this, QOX_ERR_ENDZONE);
  }
  if (ScanState != ScanData) {
    SDKDebugPrint(SDK_DBG_SCAN_APP, "BAD: PutData called when ScanState != ScanData");
    AbortPut(*this, QOX_ERR_SOFTWARE);
  }
  if (wSize == 0) return 0;
  if (pBuffer == nullptr) AbortPut(*this, QOX_ERR_PARAM);

  // A message the next module refused (a tag, the barcode-ready message) after the last call had
  // copied data: the window goes on.
  if (const int32_t failure = std::exchange(m_lPutFailure, 0); failure != 0) {
    SDKDebugPrint(SDK_DBG_SCAN_APP, "PutData reports the refused message = %d", static_cast<int>(failure));
    AbortPut(*this, failure);
  }
  // An error that waited for this call: one deferred by Forward, or one met after data.
  if (m_pPending && m_pPending->GetType() == SDK_MSG_ERROR) {
    const int32_t error = ErrorOf(*m_pPending);
    SDKDebugPrint(SDK_DBG_SCAN_APP, "PutData got deferred SDK_MSG_ERROR = %d", static_cast<int>(error));
    m_pPending.reset();
    ScanCleanup();
    EndPutByError(*this, error);
  }

  auto* out = static_cast<uint8_t*>(pBuffer);
  int32_t count = 0;
  bool windowEnded = false;
  while (count < wSize && !windowEnded) {
    if (!m_pPending) {
      std::unique_ptr<SDKMsgC> msg;
      try {
        msg = TakeAppMessage();
      } catch (const SDKErrorC&) {
        PutDataAbort(0);
        throw;
      }
      const int type = msg->GetType();
      if (IsTagMessage(type)) {
        try {
          ApplyTagMsg(std::move(msg), true);
        } catch (const SDKErrorC& e) {
          if (count == 0) AbortPut(*this, e.Error());
          // The bytes copied so far are delivered first; the next call reports the failure.
          m_lPutFailure = e.Error();
          windowEnded = true;
        }
        continue;
      }
      switch (type) {
        case SDK_MSG_DATA:
          SDKDebugPrint(SDK_DBG_SCAN_APP, "PutData got SDK_MSG_DATA with %d bytes\n",
                        static_cast<int>(static_cast<SDKMsgDataBaseC&>(*msg).GetMsgSize()));
          m_pPending = std::move(msg);
          m_lReadOffset = 0;
          break;
        case SDK_MSG_WINDOW_DONE:
          SDKDebugPrint(SDK_DBG_SCAN_APP, "PutData got SDK_MSG_WINDOW_DONE");
          msg.reset();
          ScanState = ScanStart;
          ScanQueue().FinishedWindow();
          windowEnded = true;
          continue;
        case SDK_MSG_ERROR: {
          if (count > 0) {
            // The bytes copied so far are delivered first; the next call reports the error.
            m_pPending = std::move(msg);
            windowEnded = true;
            continue;
          }
          ScanCleanup();
          const int32_t error = ErrorOf(*msg);
          SDKDebugPrint(SDK_DBG_SCAN_APP, "PutData got SDK_MSG_ERROR = %d", static_cast<int>(error));
          msg.reset();
          EndPutByError(*this, error);
        }
        case SDK_MSG_BARDATAREADY: {
          SDKDebugPrint(SDK_DBG_SCAN_APP, "PutData got SDK_MSG_BARDATAREADY");
          QoxResult r = SendToNext(QOX_DRV_BARDATAREADY, 0, 0);
          msg.reset();
          if (r >= 0) continue;  // only a negative answer is a failure
          if (count == 0) AbortPut(*this, r);
          // The bytes copied so far are delivered first; the next call reports the refusal.
          m_lPutFailure = r;
          windowEnded = true;
          continue;
        }
        default:
          SDKDebugPrint(SDK_DBG_SCAN_APP, "BAD: PutData got bad message");
          ScanState = ScanIdle;
          msg.reset();
          AbortPut(*this, QOX_ERR_SOFTWARE);
      }
    }
    auto& data = static_cast<SDKMsgDataBaseC&>(*m_pPending);
    const int32_t n = std::min(data.GetMsgSize() - m_lReadOffset, static_cast<int32_t>(wSize) - count);
    if (n > 0) std::memcpy(out + count, data.GetMsgData() + m_lReadOffset, static_cast<size_t>(n));
    count += std::max(n, 0);
    m_lReadOffset += std::max(n, 0);
    if (m_lReadOffset >= data.GetMsgSize()) {
      m_pPending.reset();
      m_lReadOffset = 0;
    }
  }

  if (count == 0) {
    SDKDebugPrint(SDK_DBG_SCAN_APP, "PutData got no data, will throw QOX_ERR_ENDZONE");
    AbortPut(*this, QOX_ERR_ENDZONE);
  }
  SDKDebugPrint(SDK_DBG_UNKNOWN, "Putdata - before send");
  QoxResult r = SendToNext(QOX_DRV_DATA, count, reinterpret_cast<QoxParam>(pBuffer));
  SDKDebugPrint(SDK_DBG_UNKNOWN, "Putdata - after send");
  if (r < 0) {
    SDKDebugPrint(SDK_DBG_SCAN_APP, "PutData ScanDrvSend got error %d from pipe", static_cast<int>(r));
    PutDataAbort(r);
    return r;
  }
  SDKDebugPrint(SDK_DBG_SCAN_APP, "PutData returning %d bytes", static_cast<int>(count));
  return count;
}

int32_t SDKDriverBaseC::ScanAheadClear() {
  const int32_t discarded = m_lDiscardedPages.exchange(0);
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "ScanAheadClear returning %d", static_cast<int>(discarded));
  ScanAheadClearInternal();
  ScanQueue().ResetPagesAhead();
  return discarded;
}

void SDKDriverBaseC::DiscardToScanEnd(SDKQueueC& queue, bool bHost) {
  for (;;) {
    std::unique_ptr<SDKMsgC> msg = queue.GetBuffer(0, {}, SDK_DBG_SCAN_APP);
    switch (msg->GetType()) {
      case SDK_MSG_ERROR: {
        // Cleaning up writes the host's tags: only the host's thread does it.
        if (bHost) ScanCleanup();
        const int32_t error = ErrorOf(*msg);
        SDKDebugPrint(SDK_DBG_SCAN_APP, "ScanAheadClearInternal got SDK_MSG_ERROR(%d)", static_cast<int>(error));
        if (error == QOX_ERR_BATCHSEP) continue;
        if (bHost) m_bScanEndSeen = true;
        return;
      }
      case SDK_MSG_SCAN_DONE:
        if (bHost) ScanCleanup();
        SDKDebugPrint(SDK_DBG_SCAN_APP, "ScanAheadClearInternal got SDK_MSG_SCAN_DONE");
        if (bHost) m_bScanEndSeen = true;
        return;
      case SDK_MSG_WINDOW_DONE:
        SDKDebugPrint(SDK_DBG_SCAN_APP, "ScanAheadClearInternal got SDK_MSG_WINDOW_DONE");
        if (bHost) {
          ScanQueue().FinishedWindow();
          ++m_lDiscardedPages;
        }
        continue;
      default:
        SDKDebugPrint(SDK_DBG_SCAN_APP, "ScanAheadClearInternal got message=%d", msg->GetType());
        continue;
    }
  }
}

void SDKDriverBaseC::JoinScanThreads() {
  // A scan whose last message the host has not taken yet is cancelled and emptied first, so that
  // none of its threads waits for the host.
  if (!m_bScanEndSeen) {
    SetScanCancel();
    DiscardToScanEnd(*AppQueue, true);
  }
  for (plat::Thread* t : {&m_scanThread, &m_filterThread, &m_customFilterThread, &m_postFilterThread}) t->Join();
  m_pScanThreadReady.reset();
  m_pFilterDone.reset();
}

void SDKDriverBaseC::ScanAheadClearInternal() {
  SDKDebugPrint(SDK_DBG_SCAN_APP, "Called ScanAheadClearInternal");
  const SDKYieldProc kept = lpfnYield;
  lpfnYield = nullptr;
  SDKOnExitC restore([this, kept] { lpfnYield = kept; });
  m_lDiscardedPages = 0;
  if (ScanState != ScanIdle) SetScanCancel();
  JoinScanThreads();
  ScanState = ScanIdle;
  m_pPending.reset();  // nothing of an abandoned page reaches the next one
  m_lReadOffset = 0;
  m_lPutFailure = 0;
  ++m_dwClearCount;
}

void SDKDriverBaseC::ScanAheadClearInternal(SDKQueueC* pQueue) {
  SDKDebugPrint(SDK_DBG_SCAN_APP, "Called ScanAheadClearInternal for a particular queue");
  m_lDiscardedPages = 0;
  if (ScanState != ScanIdle) SetScanCancel();
  if (pQueue != nullptr) DiscardToScanEnd(*pQueue, false);
}

void SDKDriverBaseC::ScanShutdown() noexcept {
  try {
    ScanAheadClearInternal();
  } catch (...) {
    SDKDebugPrint(SDK_DBG_SCAN_APP, "ScanShutdown: clearing failed; joining the threads");
    m_bScanEndSeen = true;
    SetScanCancel();
    for (plat::Thread* t : {&m_scanThread, &m_filterThread, &m_customFilterThread, &m_postFilterThread}) t->Join();
  }
}
