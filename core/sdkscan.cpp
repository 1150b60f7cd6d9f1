// The host side of a scan: starting the scan with its queue wiring and threads, waiting for a
// page's window start, the page-loaded question and the drain at the end of a stack. All of it
// runs on the host's thread.
#include "core/sdkscan.h"

#include "core/qoxmsg.h"
#include "core/sdkdrvr.h"
#include "core/sdkprint.h"
#include "platform/clock.h"

namespace {

// Must list the same types as the switch in ApplyTagMsg: a type accepted here but not handled
// there would be dropped without a trace.
bool IsTagMessage(int iType) {
  return iType == SDK_MSG_TAG_LONG || iType == SDK_MSG_TAG_ASCII || iType == SDK_MSG_TAG_RAT;
}

// The cast is unchecked, so call it only after GetType has shown the message to be a T. Ownership
// moves along and the argument is left empty.
template <class T>
std::unique_ptr<T> As(std::unique_ptr<SDKMsgC> pMsg) {
  return std::unique_ptr<T>(static_cast<T*>(pMsg.release()));
}

// The messages that start, advance or end a scan.
constexpr uint16_t kScanFlowMessages[] = {
    QOX_DRV_NSTACK, QOX_DRV_NPAGE, QOX_DRV_NZONE, QOX_DRV_SPAGE,    QOX_DRV_ESTACK, QOX_DRV_EPAGE,
    QOX_DRV_EZONE,  QOX_DRV_NDATA, QOX_DRV_DATA,  QOX_DRV_FORWARD, QOX_DRV_STACK,
};

constexpr uint32_t kOneHour = 3600000;

}  // namespace

// Outside the host's yield callback nothing is refused. Inside it, only the listed messages are,
// since they would change the scan whose wait is still on the stack.
bool SDKDriverBaseC::RefusedInYield(uint16_t wMsg) const {
  if (!InHostYield()) return false;
  for (uint16_t m : kScanFlowMessages)
    if (m == wMsg) return true;
  return false;
}

// The idle state alone is not enough. When StartPage meets an unknown message it sets ScanIdle
// although no end message was taken, and m_bScanEndSeen stays false until NoteScanEnd sees one.
void SDKDriverBaseC::RequireNoScan() {
  if (ScanState != ScanIdle || !m_bScanEndSeen) SDKRaise(QOX_ERR_NOTALLOWED);
  TakeTagsFromScan();
}

// The tests come before the join, so a scan whose end message has not been taken yet gives false
// at once instead of blocking here.
bool SDKDriverBaseC::NoScanRuns() {
  if (IsCallerThread() || ScanState != ScanIdle || !m_bScanEndSeen) return false;
  JoinScanThreads();  // the ended scan's: then the scan-copy flag is exact
  return !m_bScanCopy.load();
}

// Puts the last no-page time an hour back, so PageLoaded does not answer from it while the limit
// is under an hour. Unsigned wrap does no harm: at tick 1000 the stored value is 4291368296, and
// at tick 1500 the elapsed time still comes out as 3600500 ms.
void SDKDriverBaseC::ResetNopageTime() { m_dwLastNopageTick = plat::TickCount() - kOneHour; }

// Wraps the host's callback for one wait. The callback pointer is captured by value, so a callback
// set during the wait counts only from the next wait on. Without a callback the result is an empty
// function and the queue calls nothing.
SDKYieldFn SDKDriverBaseC::HostYield() {
  SDKYieldProc proc = lpfnYield;
  if (proc == nullptr) return {};
  return [this, proc]() -> int32_t {
    // Taken before the callback runs. A different count afterwards means that the scan was cleared
    // from inside it, even when the callback itself answered with success.
    const uint32_t clears = m_dwClearCount;
    int32_t r;
    {
      // A message the host sends from its callback takes its own start time; the waiting
      // request keeps its own (the stale no-page rule measures from it).
      const uint32_t requestTick = m_dwRequestTick;
      ++m_iYieldNesting;
      SDKOnExitC leave([this, requestTick] {
        --m_iYieldNesting;
        m_dwRequestTick = requestTick;
      });
      r = proc();
    }
    // The host cleared the scan from inside its callback: the wait has nothing left to wait for.
    if (r >= 0 && m_dwClearCount != clears) return QOX_ERR_CANCEL;
    // A negative answer of the host's own comes through unchanged, even if the scan was cleared as
    // well.
    return r;
  };
}

// QOX_ERR_BATCHSEP travels as an error message but does not end the scan; EndStackDrain goes back
// to ScanStart on it. Every other error counts as the end, just like SDK_MSG_SCAN_DONE.
void SDKDriverBaseC::NoteScanEnd(const SDKMsgC& msg) {
  const int type = msg.GetType();
  if (type == SDK_MSG_SCAN_DONE ||
      (type == SDK_MSG_ERROR && static_cast<const SDKMsgErrorC&>(msg).GetError() != QOX_ERR_BATCHSEP))
    m_bScanEndSeen = true;
}

std::unique_ptr<SDKMsgC> SDKDriverBaseC::TakeAppMessage() {
  if (AppQueue == nullptr) SDKRaise(QOX_ERR_SOFTWARE);  // no scan was ever wired
  std::unique_ptr<SDKMsgC> msg;
  try {
    // A time-out of 0 means waiting without limit, so the result is not null and is used below
    // without a test.
    msg = AppQueue->GetBuffer(0, HostYield(), SDK_DBG_SCAN_APP);
  } catch (const SDKErrorC&) {
    // A failed wait, such as a negative answer from the yield callback, gives up the whole scan
    // before the error goes on, so callers need no clearing of their own.
    ScanAheadClearInternal();
    throw;
  }
  // Noted before the caller sees the message, because callers raise on errors and would leave the
  // flag stale.
  NoteScanEnd(*msg);
  SDKLogMsgGot("AppQueue", *msg);
  return msg;
}

// Takes ownership and passes it to the handler of the concrete type. StartPage and PageLoaded call
// it with bForward true, the drain in EndStackDrain with false. Other types are freed without
// effect.
void SDKDriverBaseC::ApplyTagMsg(std::unique_ptr<SDKMsgC> pMsg, bool bForward) {
  switch (pMsg->GetType()) {
    case SDK_MSG_TAG_LONG:
      ApplyTagLongMsg(As<SDKMsgTagLongC>(std::move(pMsg)), bForward);
      break;
    case SDK_MSG_TAG_ASCII:
      ApplyTagAsciiMsg(As<SDKMsgTagAsciiC>(std::move(pMsg)), bForward);
      break;
    case SDK_MSG_TAG_RAT:
      ApplyTagRatMsg(As<SDKMsgTagRatC>(std::move(pMsg)), bForward);
      break;
    default:
      break;
  }
}

// In milliseconds. The same limit decides how old a no-page report may be in StartPage and how
// long PageLoaded repeats its last no-page answer.
int32_t SDKDriverBaseC::NopageLimit() {
  return TagGetLongNE(QOX_TAG_NOPAGE_TIMEOUT, 0, SDK_DEFAULT_NOPAGE_LIMIT);
}

// Builds the chain from the producer to the host. q is the output of the chain so far: each
// enabled stage reads from it, then puts its own output in its place. With only the filter and the
// post filter on, the scan queue feeds the filter, m_filterOut feeds the post filter, and AppQueue
// is m_postFilterOut. The input of a stage that is off stays null.
void SDKDriverBaseC::WireQueues(bool bFilter) {
  m_pFilterIn = m_pCustomFilterIn = m_pPostFilterIn = nullptr;
  m_pFilterOut = &m_filterOut;
  m_pCustomFilterOut = &m_customFilterOut;
  m_pPostFilterOut = &m_postFilterOut;
  // In direct-read mode the host takes from the scan queue itself and no filter stage is wired,
  // whatever the filter flags say.
  if (m_bDirectRead) {
    AppQueue = m_pScanQueue.get();
    return;
  }
  SDKQueueC* q = m_bPipelineElement ? static_cast<SDKQueueC*>(&m_pipelineQueue) : m_pScanQueue.get();
  if (m_bCustomFilter) {
    m_pCustomFilterIn = q;
    q = &m_customFilterOut;
  }
  if (bFilter) {
    m_pFilterIn = q;
    q = &m_filterOut;
  }
  if (m_bPostFilter) {
    m_pPostFilterIn = q;
    q = &m_postFilterOut;
  }
  AppQueue = q;
}

// Body of each filter thread. Nothing may be thrown out of it, since an exception leaving a thread
// function would end the process. The done event is set after a failure too, otherwise the scan
// thread could wait for it in vain.
void SDKDriverBaseC::RunWorker(void (SDKDriverBaseC::*pfnRun)(), const char* lpszWhat, bool bFilter) {
  try {
    (this->*pfnRun)();
  } catch (const SDKErrorC& e) {
    SDKDebugPrint(SDK_DBG_FILT_THRD, "%s ended with error %d", lpszWhat, static_cast<int>(e.Error()));
  } catch (...) {
    SDKDebugPrint(SDK_DBG_FILT_THRD, "%s ended with a failure", lpszWhat);
  }
  // The scan thread waits for this event before it drops the tag copies.
  if (bFilter && m_pFilterDone) m_pFilterDone->Set();
}

// The caller has already set bRunning, so it is taken back when the thread does not start.
// lpszWhat is kept as a bare pointer and must outlive the thread; the callers pass literals.
void SDKDriverBaseC::StartWorker(plat::Thread& thread, void (SDKDriverBaseC::*pfnRun)(), const char* lpszWhat,
                                 bool bFilter, std::atomic<bool>& bRunning) {
  if (!thread.Start([this, pfnRun, lpszWhat, bFilter] { RunWorker(pfnRun, lpszWhat, bFilter); })) {
    bRunning = false;
    SDKRaise(QOX_ERR_MEMORY);
  }
}

void SDKDriverBaseC::StartScan(bool bStart) {
  JoinScanThreads();  // the last scan's threads have ended; nothing of theirs is reused before
  BeginScanCopyAll();
  m_bScanCopy = true;
  dwFlags = bStart ? SDK_SCAN_BY_STARTPAGE : SDK_SCAN_BY_PAGELOADED;
  // Undoes the two steps above. Both failure paths below need it, as no scan is left to release
  // the copies.
  auto dropCopies = [this] {
    m_bScanCopy = false;
    EndScanCopyAll();
  };

  // The poll runs on the host's thread, which is entered as the scan thread for just that long.
  // The id is cleared on success and on failure alike.
  m_dwScanThreadId = plat::CurrentThreadId();
  try {
    PollDeviceStatus();
  } catch (...) {
    m_dwScanThreadId = 0;
    dropCopies();
    throw;
  }
  m_dwScanThreadId = 0;

  // The cast turns a limit of -1 into 0xFFFFFFFF, which the byte count takes as no limit.
  const uint32_t byteLimit = static_cast<uint32_t>(m_lQueueByteLimit);
  // Allowed only while no producer runs, which the join at the top ensures. With a limit of 3 the
  // scan thread may finish two windows ahead of the host and waits at the end of the third.
  ScanQueue().SetPagesAheadLimit(m_lPagesAheadLimit);
  ScanQueue().SetByteLimit(byteLimit);
  m_filterOut.SetByteLimit(byteLimit);
  m_pipelineQueue.SetByteLimit(0xFFFFFFFFu);

  // One page, unless the scan-ahead tag is 1 and a maximum is set. A maximum of 5 gives 5, and a
  // maximum of 0 is passed on as -1.
  dwPagesToScan = 1;
  if (FindTagNE(QOX_TAG_SCAN_AHEAD) != nullptr && TagGetLongNE(QOX_TAG_SCAN_AHEAD, 0, 0) == 1 &&
      FindTagNE(QOX_TAG_SCAN_AHEAD_MAX_PAGES) != nullptr) {
    dwPagesToScan = TagGetLongNE(QOX_TAG_SCAN_AHEAD_MAX_PAGES, 0, 1);
    if (dwPagesToScan == 0) dwPagesToScan = -1;
  }

  m_lDiscardedPages = 0;
  m_bScanCancel = false;
  m_bScanStop = false;
  // Without a filter both events stay null, and later code tests for that. An event left from the
  // last scan would already be set.
  m_pScanThreadReady.reset();
  m_pFilterDone.reset();

  const char* filter = m_bDirectRead ? nullptr : GetFilterString();
  const bool bFilter = filter != nullptr && filter[0] != '\0';
  // Must come before any thread starts, as the filter threads work on the queue pointers set here.
  WireQueues(bFilter);

  try {
    // Each running flag is set before its thread starts, so the scan thread never misses one.
    if (bFilter) {
      MakeFilterJob(filter);
      // Both events exist before the filter thread starts, since RunWorker looks at m_pFilterDone.
      // They are manual-reset, so a set that comes before the wait is not lost.
      m_pScanThreadReady = std::make_unique<plat::Event>(true, false);
      m_pFilterDone = std::make_unique<plat::Event>(true, false);
      SDKDebugPrint(SDK_DBG_UNKNOWN, "StartPage got filter [%s]; starting filter thread\n", filter);
      m_bFilterRunning = true;
      StartWorker(m_filterThread, &SDKDriverBaseC::FilterPages, "FilterPages", true, m_bFilterRunning);
    }
    if (!m_bDirectRead && m_bCustomFilter) {
      SDKDebugPrint(SDK_DBG_UNKNOWN, "StartPage starting additional filter thread");
      m_bCustomFilterRunning = true;
      StartWorker(m_customFilterThread, &SDKDriverBaseC::CustomFilterPages, "CustomFilterPages", false,
                  m_bCustomFilterRunning);
    }
    if (!m_bDirectRead && m_bPostFilter) {
      SDKDebugPrint(SDK_DBG_UNKNOWN, "StartPage starting post filter thread");
      m_bPostFilterRunning = true;
      StartWorker(m_postFilterThread, &SDKDriverBaseC::PostFilterPages, "PostFilterPages", false,
                  m_bPostFilterRunning);
    }
    SDKDebugPrint(SDK_DBG_SCAN_APP, "StartPage starting scan thread with dwPagesToScan = %d", dwPagesToScan);
    if (!m_bPipelineElement) {
      m_bNoFinalMessage = false;
      if (!m_scanThread.Start([this] { ScanPagesThread(this); }, plat::ThreadPriority::TimeCritical))
        SDKRaise(QOX_ERR_MEMORY);
    } else {
      // A pipeline element starts no scan thread, so the copy flag is dropped and the ready event
      // set right here.
      m_bScanCopy = false;
      if (m_pScanThreadReady) m_pScanThreadReady->Set();
    }
  } catch (...) {
    // A thread that could not start: filter threads already running see a scan that failed at
    // once, and the scan's copies and state are put back.
    if (m_filterThread.Joinable() || m_customFilterThread.Joinable() || m_postFilterThread.Joinable()) {
      // The order matters: the cancel, the error message and the events release the filter threads
      // from their waits, and only then can the join return. The copies are dropped after it, when
      // no thread can still be using them.
      SetScanCancel();
      PutScanMessage(std::make_unique<SDKMsgErrorC>(QOX_ERR_MEMORY));
      if (m_pScanThreadReady) m_pScanThreadReady->Set();
      if (m_pFilterDone) m_pFilterDone->Set();
      m_bScanEndSeen = false;
      DiscardToScanEnd(*AppQueue, true);
      JoinScanThreads();
    }
    dropCopies();
    throw;
  }
  // Reached only when every thread has started. After a failure ScanState is still ScanIdle and
  // the next call can try again.
  m_bScanEndSeen = false;
  ScanState = ScanStart;
}

// Takes messages until a window starts, applying tags on the way, and then leaves the state at
// ScanTags. In ScanStart it waits on the scan already running instead of starting one. A return
// with ScanIdle means that the scan ended without a page; other outcomes are raised.
void SDKDriverBaseC::StartPage(bool bStart) {
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "StartPage(bStart=%d):\n", bStart ? 1 : 0);
  if (ScanState == ScanTags) {
    SDKDebugPrint(SDK_DBG_SCAN_APP, "StartPage returning because state == ScanTags already\n");
    return;
  }
  for (;;) {
    if (ScanState == ScanIdle) {
      StartScan(bStart);
      bStart = false;  // from here on this call started the scan itself
    }
    bool restart = false;
    while (!restart) {
      if (ScanState != ScanStart) {
        SDKDebugPrint(SDK_DBG_SCAN_APP, "StartPage throwing QOX_ERR_SOFTWARE because state != ScanStart\n");
        SDKRaise(QOX_ERR_SOFTWARE);
      }
      std::unique_ptr<SDKMsgC> msg = TakeAppMessage();
      const int type = msg->GetType();
      if (type == SDK_MSG_WINDOW_START) {
        SDKDebugPrint(SDK_DBG_SCAN_APP, "StartPage got SDK_MSG_WINDOW_START; returning");
        ScanState = ScanTags;
        return;
      }
      if (IsTagMessage(type)) {
        ApplyTagMsg(std::move(msg), true);
      } else if (type == SDK_MSG_ERROR) {
        const auto& e = static_cast<const SDKMsgErrorC&>(*msg);
        // The fields are copied out because the message is freed before they are used.
        const int32_t error = e.GetError();
        const bool simulated = e.GetSimulateNopage() != 0;
        const uint32_t stamp = e.GetTimeStamp();
        ScanState = ScanIdle;
        ScanCleanup();
        SDKDebugPrint(SDK_DBG_SCAN_APP, "StartPage got SDK_MSG_ERROR = %d, bSimulateNopage = %d\n",
                      static_cast<int>(error), simulated ? 1 : 0);
        msg.reset();
        if (error == QOX_ERR_NOPAGE) {
          SDKDebugPrint(SDK_DBG_SCAN_APP, "(it was QOX_ERR_NOPAGE)");
          // A stale report: the device is asked again by a new scan.
          const int32_t diff = static_cast<int32_t>(m_dwRequestTick - stamp);
          const uint32_t age = diff > 0 ? static_cast<uint32_t>(diff) : 0;
          if (bStart != simulated && age > static_cast<uint32_t>(NopageLimit())) {
            SDKDebugPrint(SDK_DBG_SCAN_APP, "StartPage ignoring it because elapsed time = %lu ms\n",
                          static_cast<unsigned long>(age));
            restart = true;
            continue;
          }
          // Lets PageLoaded answer no page for the length of the limit without asking the device
          // again.
          m_dwLastNopageTick = plat::TickCount();
        }
        SDKDebugPrint(SDK_DBG_SCAN_APP, "StartPage throwing error %d\n", static_cast<int>(error));
        SDKRaise(error);
      } else if (type == SDK_MSG_SCAN_DONE) {
        SDKDebugPrint(SDK_DBG_SCAN_APP, "StartPage got SDK_MSG_SCAN_DONE; starting again");
        msg.reset();
        ScanState = ScanIdle;
        ScanCleanup();
        // bStart is still true only if the scan was already running when this call came. In that
        // case one new scan is started, and its end without a page returns here.
        if (!bStart) return;  // the scan this call waited for ended without a page
        restart = true;
      } else {
        SDKDebugPrint(SDK_DBG_SCAN_APP, "BAD: StartPage got unknown message %d", type);
        msg.reset();
        ScanState = ScanIdle;
        SDKRaise(QOX_ERR_SOFTWARE);
      }
    }
  }
}

int32_t SDKDriverBaseC::PageLoaded(QoxParam lParam1) {
  bool scanStartedHere = false;
  for (;;) {
    const int32_t feeder = TagGetLong(QOX_TAG_FEEDER, 0);
    if ((lParam1 & 1) == 0 || (feeder & SDK_FEEDER_FEEDER) == 0) {
      SDKDebugPrint(SDK_DBG_SCAN_APP,
                    "PageLoaded returning 0 (UNKNOWN) because no feeder or not asking about feeder\n");
      return QOX_DRV_STACKUNKNOWN;
    }
    // Unsigned subtraction stays right when the tick count wraps. With the last no-page at 10000
    // and a limit of 5000, a question at 12000 is answered at once, one at 15000 goes on.
    const uint32_t elapsed = plat::TickCount() - m_dwLastNopageTick;
    if (elapsed < static_cast<uint32_t>(NopageLimit())) {
      SDKDebugPrint(SDK_DBG_SCAN_APP, "PageLoaded returning STACKNOPAGE because elapsed time = %lu ms\n",
                    static_cast<unsigned long>(elapsed));
      return QOX_DRV_STACKNOPAGE;
    }

    const int32_t jobSep = TagGetLongNE(QOX_TAG_DETECT_JOBSEP, 0, 1);
    // The device is probed directly only when idle and when none of these settings rules it out.
    // The two separator tests differ in their default: a missing tag, 0 and 1 all pass, while 2
    // fails both.
    const bool ask = ScanState == ScanIdle && (feeder & SDK_FEEDER_TRY_FLATBED) == 0 &&
                     (TagGetLongNE(QOX_TAG_SEPARATOR_PAGE, 0, 1) == 1 ||
                      TagGetLongNE(QOX_TAG_SEPARATOR_PAGE, 0, 0) == 0) &&
                     TagGetLongNE(QOX_TAG_MANUAL_FEED, 0, 0) == 0 && jobSep != TAG_DETECTJOBSEP_NOSTOP_EJECT &&
                     jobSep != TAG_DETECTJOBSEP_STOP_EJECT && jobSep != TAG_DETECTJOBSEP_NOSTOP_EJTSCAN &&
                     jobSep != TAG_DETECTJOBSEP_STOP_EJTSCAN;
    if (ask) {
      JoinScanThreads();  // the probe takes the scan context; no earlier scan thread may hold it
      bool page = false;
      int32_t failure = 0;
      {
        // The probe borrows the scan context on the host's thread. The block gives it back before
        // the queued tags are applied and before anything is raised.
        BeginScanCopyAll();
        m_dwScanThreadId = plat::CurrentThreadId();
        SDKOnExitC restore([this] {
          m_dwScanThreadId = 0;
          EndScanCopyAll();
        });
        try {
          page = IsPageLoaded(0);
        } catch (const SDKErrorC& e) {
          // No page is an answer, not a failure: page stays false and the result is
          // QOX_DRV_STACKNOPAGE. Other errors are kept until the queue has been emptied, so tags
          // sent before the failure still arrive.
          if (e.Error() == QOX_ERR_NOPAGE) {
            SDKDebugPrint(SDK_DBG_SCAN_APP, "PageLoaded caught QOX_ERR_NOPAGE error\n");
          } else {
            failure = e.Error();
            SDKDebugPrint(SDK_DBG_SCAN_APP, "PageLoaded caught error %d, throwing it\n", static_cast<int>(failure));
          }
        }
      }
      // What the probe reported goes to the host before its answer.
      while (!ScanQueue().IsEmpty()) {
        // Read from the scan queue directly, because AppQueue belongs to a wired scan. The IsEmpty
        // test ensures there is a message, so the unlimited wait does not block.
        std::unique_ptr<SDKMsgC> msg = ScanQueue().GetBuffer(0, {}, SDK_DBG_SCAN_APP);
        if (IsTagMessage(msg->GetType())) {
          ApplyTagMsg(std::move(msg), true);
          continue;
        }
        SDKDebugPrint(SDK_DBG_SCAN_APP, "BAD: PageLoaded got unknown message %d", msg->GetType());
        msg.reset();
        ScanState = ScanIdle;
        SDKRaise(QOX_ERR_SOFTWARE);
      }
      if (failure != 0) SDKRaise(failure);
      if (!page) m_dwLastNopageTick = plat::TickCount();
      SDKDebugPrint(SDK_DBG_SCAN_APP, "PageLoaded returning %s because ScanPageLoaded returned %d\n",
                    page ? "QOX_DRV_STACKPAGE" : "QOX_DRV_STACKNOPAGE", page ? 1 : 0);
      return page ? QOX_DRV_STACKPAGE : QOX_DRV_STACKNOPAGE;
    }

    // Otherwise a scan answers: its window start, or its no-page report.
    if (ScanState == ScanIdle || ScanState == ScanStart) {
      // Noted before StartPage, which changes the state.
      scanStartedHere = ScanState == ScanIdle;
      try {
        StartPage(false);
      } catch (const SDKErrorC& e) {
        if (e.Error() == QOX_ERR_NOPAGE) {
          SDKDebugPrint(SDK_DBG_SCAN_APP, "PageLoaded caught QOX_ERR_NOPAGE; returning QOX_DRV_STACKNOPAGE\n");
          return QOX_DRV_STACKNOPAGE;
        }
        SDKDebugPrint(SDK_DBG_SCAN_APP, "PageLoaded caught error %d; throwing", static_cast<int>(e.Error()));
        throw;
      }
      if (ScanState == ScanIdle) {
        // A scan this call started ended without a page: that is the answer. A scan that was
        // already running has ended; the question is asked afresh once.
        if (scanStartedHere) {
          SDKDebugPrint(SDK_DBG_SCAN_APP, "PageLoaded returning STACKNOPAGE because the scan ended without a page\n");
          return QOX_DRV_STACKNOPAGE;
        }
        // The state is now ScanIdle, so the next pass either answers early, probes, or starts its
        // own scan, and cannot come back here.
        continue;
      }
    }
    if (ScanState == ScanTags) {
      SDKDebugPrint(SDK_DBG_SCAN_APP, "PageLoaded returning QOX_DRV_STACKPAGE");
      return QOX_DRV_STACKPAGE;
    }
    SDKRaise(QOX_ERR_SOFTWARE);
  }
}

// Does nothing when already idle. Otherwise it runs until the scan ends, the next page is
// announced or an error is raised; a window start is not expected here and falls to the default
// case.
void SDKDriverBaseC::EndStackDrain() {
  while (ScanState != ScanIdle) {
    std::unique_ptr<SDKMsgC> msg = TakeAppMessage();
    switch (msg->GetType()) {
      case SDK_MSG_TAG_LONG:
        SDKDebugPrint(SDK_DBG_ZENA_MSG, "ESTACK got SDK_MSG_TAG_LONG; setting\n");
        ApplyTagMsg(std::move(msg), false);
        break;
      case SDK_MSG_TAG_RAT:
        SDKDebugPrint(SDK_DBG_ZENA_MSG, "ESTACK got SDK_MSG_TAG_RAT; setting\n");
        ApplyTagMsg(std::move(msg), false);
        break;
      case SDK_MSG_TAG_ASCII:
        SDKDebugPrint(SDK_DBG_ZENA_MSG, "ESTACK got SDK_MSG_TAG_ASCII; setting\n");
        ApplyTagMsg(std::move(msg), false);
        break;
      case SDK_MSG_ERROR: {
        const int32_t error = static_cast<const SDKMsgErrorC&>(*msg).GetError();
        msg.reset();
        // With ScanStart the next StartPage reads on from the running scan instead of starting
        // another.
        ScanState = error == QOX_ERR_BATCHSEP ? ScanStart : ScanIdle;  // a separator: the scan goes on
        SDKDebugPrint(SDK_DBG_ZENA_MSG, "ESTACK got error %d; throwing\n", static_cast<int>(error));
        ScanCleanup();
        SDKRaise(error);
      }
      case SDK_MSG_SCAN_DONE:
        SDKDebugPrint(SDK_DBG_SCAN_APP, "EStack got SDK_MSG_SCAN_DONE; cleaning up");
        msg.reset();
        ScanState = ScanIdle;
        ScanCleanup();
        return;
      case SDK_MSG_NEXTPAGE:
        msg.reset();
        SDKDebugPrint(SDK_DBG_ZENA_MSG, "ESTACK got SDK_MSG_NEXTPAGE; returning\n");
        ScanState = ScanStart;  // more pages follow from the running scan thread
        return;
      default:
        msg.reset();
        // Clears the scan before raising, so the host is not left with a half-drained queue.
        ScanAheadClearInternal();
        SDKRaise(QOX_ERR_SOFTWARE);
    }
  }
}
