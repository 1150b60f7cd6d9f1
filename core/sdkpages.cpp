// The scan thread: it runs the model's device operations for a batch of pages in a fixed order
// and puts every result into the scan queue, ending with a scan-done or an error message.
#include <algorithm>
#include <new>

#include "core/qoxmsg.h"
#include "core/sdkdrvr.h"
#include "core/sdkprint.h"
#include "core/sdkscan.h"
#include "tags/sdktags.h"

namespace {

// Job separators reported by the batch start are skipped at most once per page asked for; a
// scan without a page limit skips at most this many.
constexpr int32_t kUnlimitedBatchSepRetries = 1000;

// Hands the message back as a base pointer that can be moved straight into PutScanMessage.
// Arguments are copied, and a failed allocation throws std::bad_alloc to the caller.
template <class T, class... Args>
std::unique_ptr<SDKMsgC> Msg(Args... args) {
  return std::make_unique<T>(args...);
}

}  // namespace

// RunScanThread sets the same event again after this returns and once more after a failure, so a
// waiter is released on either path.
void SDKDriverBaseC::ScanThreadInit() {
  if (m_pScanThreadReady) m_pScanThreadReady->Set();
}

void SDKDriverBaseC::ScanPagesThread(SDKDriverBaseC* pDriver) { pDriver->RunScanThread(); }

// Turns the way ScanPages ended into a closing message and then winds the thread down. The message
// goes out before the wait for the filter and before the exit calls, so the host learns the
// outcome without waiting for them.
void SDKDriverBaseC::RunScanThread() {
  m_dwScanThreadId = plat::CurrentThreadId();
  // The last message must reach the host whatever happens: one is made before anything else.
  std::unique_ptr<SDKMsgC> fallback;
  try {
    fallback = Msg<SDKMsgErrorC>(QOX_ERR_MEMORY);
  } catch (const std::bad_alloc&) {
  }

  int32_t error = 0;
  try {
    ScanThreadInit();
    if (m_pScanThreadReady) m_pScanThreadReady->Set();
    ScanPages(dwPagesToScan, dwFlags);
  } catch (const SDKErrorC& e) {
    error = e.Error();
  } catch (const std::bad_alloc&) {
    error = QOX_ERR_MEMORY;
  } catch (...) {
    error = QOX_ERR_SOFTWARE;
  }
  if (m_pScanThreadReady) m_pScanThreadReady->Set();  // a filter thread never waits for a failed init
  // A job separator never ends a scan: the host would wait for a page that cannot come.
  if (error == QOX_ERR_BATCHSEP) error = QOX_ERR_SOFTWARE;
  // With m_bNoFinalMessage set, ScanPages has already queued its own closing error and no ScanDone
  // may follow it. If building or queueing the message throws, the error made at thread start goes
  // out instead, which needs no allocation at this point.
  try {
    if (error != 0) {
      SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanPagesThread finishing with Error %d\n", static_cast<int>(error));
      PutScanMessage(Msg<SDKMsgErrorC>(error));
    } else if (!m_bNoFinalMessage) {
      SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanPagesThread finishing with ScanDone message\n");
      PutScanMessage(Msg<SDKMsgScanDoneC>());
    }
  } catch (...) {
    if (fallback) PutScanMessage(std::move(fallback));
  }

  // This wait has no time limit, so the thread ends only after the filter side signals
  // m_pFilterDone. It is skipped unless both events exist.
  if (m_pScanThreadReady && m_pFilterDone) {
    SDKDebugPrint(SDK_DBG_SCAN_THRD, "Scan Thread waiting for IP thread to uninitialize COM");
    m_pFilterDone->Wait(plat::kInfinite);
    SDKDebugPrint(SDK_DBG_SCAN_THRD, "Scan Thread done waiting for IP thread to uninitilize COM");
  }
  // Each closing call has its own catch-all, so an exception from one cannot skip the steps after
  // it or leave the thread function.
  try {
    ScanEndSeam();
  } catch (...) {
  }
  m_bScanCopy = false;
  try {
    ScanThreadExit();
  } catch (...) {
  }
  m_dwScanThreadId = 0;
  EndScanCopyAll();
  SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanPagesThread now really returning.\n");
}

// Loops over source choice and batches until the job is done. A pass ends in one of three ways:
// back to the source choice for the flatbed, a new batch on the same source after a separator
// page, or a final outcome. Success returns and other outcomes are thrown for RunScanThread to
// report, except the simulated no-page, which is queued here. An iPages of -1 means no limit.
void SDKDriverBaseC::ScanPages(int32_t iPages, uint32_t dwFlags) {
  SDKDebugPrint(SDK_DBG_SCAN_THRD, "Called ScanPages(%d)\n", static_cast<int>(iPages));
  // The marks outlive a single batch: they tell FinishScan what is still open, and they keep a
  // cancel or stop from being sent again when the flatbed is tried.
  ScanMarksC marks;
  marks.bStopSupported = (TagGetLongNE(QOX_TAG_FEEDER, 0, 0) & SDK_FEEDER_STOP) != 0;
  m_bSimulateNopage = false;
  m_bSeparatorPage = false;
  m_bNoFinalMessage = false;
  while (!m_endOfPage.IsEmpty()) m_endOfPage.GetBuffer(0, {}, SDK_DBG_SCAN_THRD);  // discarded
  // Stored before the source is chosen, because ChooseScanSource may cut the count to 1 or round
  // it up for duplex.
  m_iNumberOfPages = iPages;

  bool chooseSource = true;
  bool morePages = false;
  for (;;) {
    if (chooseSource) {
      DisableTagCache();
      try {
        ChooseScanSource(dwFlags, marks.bTryFlatbed);
      } catch (...) {
        // A refused fallback still ends the batch and page that were started.
        if (marks.bBatchStarted || marks.bPageStarted) FinishScan(dwFlags, marks);
        throw;
      }
      // Judged once per source, before pages are counted down. It later decides whether a
      // separator page earns one more batch.
      morePages = m_iNumberOfPages == -1 || m_iNumberOfPages > OneSheet();
      m_lJobSepMode = TagGetLongNE(QOX_TAG_DETECT_JOBSEP, 0, 0);
      SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanPages set Window=%d, bFront=%d, bDuplex=%d, m_iNumberOfPages=%d",
                    static_cast<int>(TagGetLongNE(QOX_TAG_WINDOW, 0, 0)), bFront ? 1 : 0, bDuplex ? 1 : 0,
                    static_cast<int>(m_iNumberOfPages));
      chooseSource = false;
    }

    int32_t failure = 0;
    bool sourceChosen = true;
    try {
      sourceChosen = ScanBatch(dwFlags, marks);
    } catch (const SDKErrorC& e) {
      failure = e.Error();
    } catch (const std::bad_alloc&) {
      failure = QOX_ERR_MEMORY;
    } catch (...) {
      failure = QOX_ERR_SOFTWARE;
    }
    // A throw out of ScanBatch can leave the tag cache enabled, so it is turned off here for every
    // outcome.
    DisableTagCache();
    // The feeder was empty and the flatbed may still be tried. The batch stays marked as started,
    // so FinishScan closes it even if ChooseScanSource refuses the fallback.
    if (!sourceChosen) {
      chooseSource = true;
      continue;
    }

    // Open pages and batches are closed before the outcome is looked at, since the branches below
    // may throw. Their order sets the priority: cancel, simulated no-page, stop, then the stored
    // failure. An error that a cancelled device reports therefore still reaches the host as a
    // cancel.
    FinishScan(dwFlags, marks);
    if (m_bScanCancel) {
      SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanPages throwing QOX_ERR_CANCEL because m_bScanCancel\n");
      SDKRaise(QOX_ERR_CANCEL);
    }
    if (m_bSimulateNopage) {
      SDKDebugPrint(SDK_DBG_SCAN_THRD,
                    "ScanPages queing QOX_ERR_NOPAGE(bsimulate==1) because m_bSimulateNopage\n");
      PutScanMessage(Msg<SDKMsgErrorC>(QOX_ERR_NOPAGE, 1));
      m_bNoFinalMessage = true;
      return;
    }
    // A stop counts as running out of pages only while a limited count is unfinished. At 0
    // everything asked for was delivered, and at -1 there is no count to miss.
    if (m_bScanStop && m_iNumberOfPages > 0) {
      SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanPages throwing QOX_ERR_NOPAGE because m_bScanStop\n");
      SDKRaise(QOX_ERR_NOPAGE);
    }
    if (failure != 0) SDKRaise(failure);
    // m_bSeparatorPage stays set on purpose: the first ScanPage of the new batch reads it, sends
    // no window start for that page and then clears it.
    if (m_bSeparatorPage && !morePages) {
      m_iNumberOfPages = OneSheet();  // a new batch for one sheet, on the same source
      continue;
    }
    return;
  }
}

// Starts a batch and scans its pages. It returns false only when the feeder had no page and the
// flatbed may still be tried; errors are thrown with the batch still marked as started.
bool SDKDriverBaseC::ScanBatch(uint32_t dwFlags, ScanMarksC& marks) {
  m_bContinueBatch = true;
  // With 3 pages asked for, three separators are skipped and the fourth raises QOX_ERR_NOPAGE, so
  // ScanBatchStart runs at most four times. The bound keeps a device that reports nothing but
  // separators from holding the thread forever.
  const int32_t retries = m_iNumberOfPages > 0 ? m_iNumberOfPages : kUnlimitedBatchSepRetries;
  for (int32_t separators = 0;; ++separators) {
    SDKDebugPrint(SDK_DBG_SCAN_THRD, "Calling ScanBatchStart(m_iNumberOfPages=%d,dwFlags=0x%x)",
                  static_cast<int>(m_iNumberOfPages), dwFlags);
    // Set before the call, so a start that fails halfway is still followed by ScanBatchFinish.
    marks.bBatchStarted = true;
    EnableTagCache();
    try {
      ScanBatchStart(dwFlags);
    } catch (const SDKErrorC& e) {
      DisableTagCache();
      if (e.Error() == QOX_ERR_BATCHSEP) {
        if (separators < retries) continue;
        SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanBatchStart() returned QOX_ERR_BATCHSEP %d times; no page left\n",
                      static_cast<int>(separators + 1));
        SDKRaise(QOX_ERR_NOPAGE);
      }
      if (e.Error() == QOX_ERR_NOPAGE) {
        if (marks.bTryFlatbed) {
          SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanBatchStart() returned QOX_ERR_NOPAGE, trying flatbed\n");
          return false;
        }
        SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanBatchStart() returns QOX_ERR_NOPAGE");
        throw;
      }
      SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanBatchStart() returns %d", static_cast<int>(e.Error()));
      throw;
    }
    DisableTagCache();
    SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanBatchStart() returns QOX_SUCCESS");
    break;
  }

  // The test is against 0 and not "greater than 0", because -1 stands for no limit and must keep
  // the loop going.
  while (m_bContinueBatch && m_iNumberOfPages != 0) {
    if (!ScanPage(dwFlags, marks)) return false;
    SDKDebugPrint(SDK_DBG_SCAN_THRD, "Computed and set Window=%d, bFront=%d, bDuplex=%d, m_iNumberOfPages=%d",
                  static_cast<int>(m_lCurrentWindow), bFront ? 1 : 0, bDuplex ? 1 : 0,
                  static_cast<int>(m_iNumberOfPages));
    // Windows 0 and 1 are where a sheet may be left. In front-first duplex the window runs 1, -1,
    // 1, so a stop that arrives after the front takes effect only after the back. If the device
    // supports stop, cancel and stop do not break the loop here; SendCancelAndStop passes them on
    // to the device.
    const bool sheetBoundary = m_lCurrentWindow == 0 || m_lCurrentWindow == 1;
    if (sheetBoundary && (m_bSimulateNopage || (!marks.bStopSupported && (m_bScanCancel || m_bScanStop)))) break;
  }
  return true;
}

// Passes a pending cancel or stop to the device, normally once per scan. bReading tells the two
// call sites apart: false before a page start, true before each read.
void SDKDriverBaseC::SendCancelAndStop(uint32_t dwFlags, ScanMarksC& marks, bool bReading) {
  // Between pages a failure of either call is ignored; between two reads it ends the scan.
  if (m_bScanCancel && !marks.bCancelSent) {
    SDKDebugPrint(SDK_DBG_SCAN_THRD, "Calling ScanCancel(0x%x)", dwFlags);
    // Marked before the call, so a ScanCancel that fails is not repeated.
    marks.bCancelSent = true;
    // After a cancel or stop between pages, an empty feeder must end the scan instead of starting
    // one on the flatbed.
    if (!bReading) marks.bTryFlatbed = false;
    try {
      ScanCancel(dwFlags);
    } catch (const SDKErrorC& e) {
      if (bReading) {
        SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanCancel() returned %d", static_cast<int>(e.Error()));
        throw;
      }
    }
  }
  if (m_bScanStop && !marks.bStopSent && marks.bStopSupported) {
    SDKDebugPrint(SDK_DBG_SCAN_THRD, "Calling ScanStop(0x%x)", dwFlags);
    if (!bReading) marks.bTryFlatbed = false;
    try {
      ScanStop(dwFlags);
    } catch (const SDKErrorC& e) {
      if (bReading) {
        // The fallback is possible only from a batch or page start. In the middle of a page,
        // no-page is reported as a software error, so that it does not pass for an empty feeder.
        if (e.Error() == QOX_ERR_NOPAGE && marks.bTryFlatbed) {
          SDKDebugPrint(SDK_DBG_SCAN_THRD,
                        "ScanStopTags() returned QOX_ERR_NOPAGE, QOX_ERR_NOPAGE must be detected in ScanBatchStart "
                        "or ScanPageStart\n");
          SDKRaise(QOX_ERR_SOFTWARE);
        }
        SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanStop() returned %d", static_cast<int>(e.Error()));
        throw;
      }
    }
    marks.bStopSent = true;
  }
}

// Takes one window through start, tags, data and finish, then moves the window and page counters
// on. It returns false only if the page start found no page and the flatbed may still be tried; at
// that point nothing of the page has been queued.
bool SDKDriverBaseC::ScanPage(uint32_t dwFlags, ScanMarksC& marks) {
  // Both flags are reset before the device calls, because they are tested after ScanPageStart: a
  // start that clears m_bReadData skips the tags and the data, and one that sets m_bSeparatorHit
  // ends the page early.
  m_bSeparatorHit = false;
  m_bReadData = true;
  SendCancelAndStop(dwFlags, marks, false);

  EnableTagCache();
  SDKDebugPrint(SDK_DBG_SCAN_THRD, "Calling ScanPageStart(0x%x)", dwFlags);
  marks.bPageStarted = true;
  // The old value belongs to the page before. It is saved and cleared ahead of ScanPageStart, so
  // that the tests further down see only what this page sets.
  const bool separatorPage = m_bSeparatorPage;  // this page gets no window start
  m_bSeparatorPage = false;
  try {
    ScanPageStart(dwFlags);
  } catch (const SDKErrorC& e) {
    switch (e.Error()) {
      case QOX_ERR_BATCHSEP:
        SDKDebugPrint(SDK_DBG_SCAN_THRD,
                      "ScanPageStart() returns QOX_ERR_BATCHSEP.  illegal.  throwing QOX_ERR_SOFTWARE");
        SDKRaise(QOX_ERR_SOFTWARE);
      case QOX_ERR_NOPAGE:
        if (marks.bTryFlatbed) {
          SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanPageStart() returned QOX_ERR_NOPAGE, trying flatbed\n");
          return false;
        }
        SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanPageStart() returns QOX_ERR_NOPAGE");
        throw;
      default:
        SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanPageStart() returns %d", static_cast<int>(e.Error()));
        throw;
    }
  }
  SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanPageStart() returns QOX_SUCCESS");
  // Sent only after the start succeeded. Otherwise a switch to the flatbed would leave a window
  // open in the queue that no data follows.
  if (!separatorPage) PutScanMessage(Msg<SDKMsgWindowStartC>(1));

  if (m_bReadData) {
    SDKDebugPrint(SDK_DBG_SCAN_THRD, "Calling ScanForwardTags(0x%x)", dwFlags);
    try {
      ScanForwardTags(dwFlags);
    } catch (const SDKErrorC& e) {
      // By now the window start may be queued, so the flatbed can no longer be tried cleanly and
      // no-page becomes a software error.
      if (e.Error() == QOX_ERR_NOPAGE) {
        if (marks.bTryFlatbed) {
          SDKDebugPrint(SDK_DBG_SCAN_THRD,
                        "ScanForwardTags() returned QOX_ERR_NOPAGE, QOX_ERR_NOPAGE must be detected in "
                        "ScanBatchStart or ScanPageStart\n");
          SDKRaise(QOX_ERR_SOFTWARE);
        }
        SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanForwardTags() returns QOX_ERR_NOPAGE");
        throw;
      }
      SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanForwardTags() returns %d", static_cast<int>(e.Error()));
      throw;
    }
    SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanForwardTags() returns QOX_SUCCESS");
  }

  // A separator found at page start ends the page after its tags.
  bool endedBySep = false;
  if (m_bSeparatorHit) {
    if (!m_bSeparatorPage) {
      TakeSheet();
      PutScanMessage(Msg<SDKMsgErrorC>(QOX_ERR_BATCHSEP));
    }
    // ReadPage then does nothing, but ScanPageFinish below still runs for the page.
    m_bReadData = false;
    endedBySep = true;
  }
  ReadPage(dwFlags, marks, endedBySep);

  SDKDebugPrint(SDK_DBG_SCAN_THRD, "Calling ScanPageFinish(0x%x)", dwFlags);
  // Cleared before the call, so a ScanPageFinish that throws is not called a second time by
  // FinishScan.
  marks.bPageStarted = false;
  try {
    ScanPageFinish(dwFlags);
  } catch (const SDKErrorC& e) {
    SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanPageFinish() returned %d", static_cast<int>(e.Error()));
    throw;
  }
  SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanPageFinish() returned QOX_SUCCESS");
  // Once a page has come through, an empty feeder means the end of the stack and no longer a
  // reason to try the flatbed.
  marks.bTryFlatbed = false;
  DisableTagCache();

  // A page ended by a separator gets no window-done message and leaves the window where it is;
  // only the sheet count goes down.
  if (!endedBySep) {
    PutScanMessage(Msg<SDKMsgWindowDoneC>());
    AdvanceWindow(dwFlags);
  } else {
    TakeSheet();  // so a separator found at page start takes two sheets
  }
  if (m_lCurrentWindow == 0 || m_lCurrentWindow == 1) {
    ReplayEndOfPage(dwFlags);
    bDuplex = TagGetLongNE(QOX_TAG_SCAN_TYPE, 0, 0) == SDK_SCANTYPE_DUPLEX;
  }
  // Announces another page while the batch goes on, with -1 counting as more to come, and also
  // while a filter runs or a no-page is being simulated. After a separator page it is held back.
  if (!m_bSeparatorPage && ((m_bContinueBatch && m_iNumberOfPages != 0) || AnyFilterRunning() || m_bSimulateNopage))
    PutScanMessage(Msg<SDKMsgNextPageC>());
  return true;
}

// Reads blocks until the device reports the end of the zone or a separator, or something clears
// m_bReadData. Errors other than those two are raised again. bEndedBySep is only ever set here,
// never cleared, so a separator found at page start is kept.
void SDKDriverBaseC::ReadPage(uint32_t dwFlags, ScanMarksC& marks, bool& bEndedBySep) {
  bool first = true;
  while (m_bReadData) {
    SendCancelAndStop(dwFlags, marks, true);
    SDKDebugPrint(SDK_DBG_SCAN_THRD, "Calling ScanReadData(...,0x%x)", dwFlags);
    std::unique_ptr<SDKMsgC> msg;
    int32_t outcome = 0;
    try {
      if (first)
        ScanReadDataFirst(msg, dwFlags);
      else
        ScanReadData(msg, dwFlags);
    } catch (const SDKErrorC& e) {
      outcome = e.Error();
    }
    first = false;
    // The size is taken now because the message is gone once it is queued; -1 marks a round
    // without data.
    int32_t bytes = -1;
    if (msg && msg->GetType() == SDK_MSG_DATA) bytes = static_cast<SDKMsgDataBaseC&>(*msg).GetMsgSize();
    if (msg) PutScanMessage(std::move(msg));  // whatever the outcome

    switch (outcome) {
      case 0:
        SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanReadData() returned QOX_SUCCESS");
        if (bytes >= 0) SDKDebugPrint(SDK_DBG_SCAN_THRD, "got %d bytes", static_cast<int>(bytes));
        break;
      case QOX_ERR_ENDZONE:
        SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanReadData() returned QOX_ERR_ENDZONE");
        m_bReadData = false;
        break;
      case QOX_ERR_BATCHSEP:
        SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanReadData() returned QOX_ERR_BATCHSEP");
        PutScanMessage(Msg<SDKMsgErrorC>(QOX_ERR_BATCHSEP));
        bEndedBySep = true;
        m_bReadData = false;
        break;
      default:
        SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanReadData() returned %d", static_cast<int>(outcome));
        SDKRaise(outcome);
    }
  }
}

// Closes whatever the marks show as open, the page before its batch. Each mark is cleared before
// its call, so running this again does nothing, and errors from the two device calls do not get
// out.
void SDKDriverBaseC::FinishScan(uint32_t dwFlags, ScanMarksC& marks) {
  SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanPages about to clean up\n");
  // Their outcomes are only logged: the scan's outcome is already decided.
  auto run = [this, dwFlags](void (SDKDriverBaseC::*pfn)(uint32_t), const char* lpszName) {
    SDKDebugPrint(SDK_DBG_SCAN_THRD, "Calling %s(0x%x)", lpszName, dwFlags);
    int32_t r = 0;
    try {
      (this->*pfn)(dwFlags);
    } catch (const SDKErrorC& e) {
      r = e.Error();
    } catch (...) {
      r = QOX_ERR_SOFTWARE;
    }
    SDKDebugPrint(SDK_DBG_SCAN_THRD, "returned %d", static_cast<int>(r));
  };
  if (marks.bPageStarted) {
    marks.bPageStarted = false;
    run(&SDKDriverBaseC::ScanPageFinish, "ScanPageFinish");
  }
  if (marks.bBatchStarted) {
    marks.bBatchStarted = false;
    run(&SDKDriverBaseC::ScanBatchFinish, "ScanBatchFinish");
  }
}

// The floor of 0 matters: with 1 page left and a sheet of 2, plain subtraction would give -1,
// which means no limit. An unlimited count is left as it is.
void SDKDriverBaseC::TakeSheet() {
  if (m_iNumberOfPages > 0) m_iNumberOfPages = std::max(0, m_iNumberOfPages - OneSheet());
}

// Settles the scan type, the page count and the first window, and writes type and window back to
// the tags. On a second call after an empty feeder, the type tag still holds the FEEDER written by
// the first call, and together with bTryFlatbed that selects the flatbed.
void SDKDriverBaseC::ChooseScanSource(uint32_t dwFlags, bool& bTryFlatbed) {
  int32_t type = TagGetLongNE(QOX_TAG_SCAN_TYPE, 0, SDK_SCANTYPE_AUTOMATIC);
  if (type == SDK_SCANTYPE_FEEDER && bTryFlatbed) {
    SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanPages() trying flatbed\n");
    if ((dwFlags & SDK_SCAN_BY_PAGELOADED) != 0) {
      SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanPages() not trying flatbed because it's only a stack message\n");
      SDKRaise(QOX_ERR_NOPAGE);
    }
    type = SDK_SCANTYPE_FLATBED;
    bTryFlatbed = false;  // the fallback is tried once
  }
  if (type == SDK_SCANTYPE_AUTOMATIC) {
    SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanPages() entered with ScanType == AUTOMATIC\n");
    const int32_t feeder = TagGetLongNE(QOX_TAG_FEEDER, 0, 0);
    const bool hasFeeder = (feeder & SDK_FEEDER_FEEDER) != 0;
    const bool hasFlatbed = (feeder & SDK_FEEDER_FLATBED) != 0;
    if (hasFeeder && hasFlatbed && (feeder & SDK_FEEDER_ASK_PAGE) != 0) {
      // The feeder is tried without asking whether it holds a page; an empty one shows up as
      // no-page at batch or page start. Without this bit the device is asked first.
      if ((feeder & SDK_FEEDER_TRY_FLATBED) != 0) {
        SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanPages() had automatic; going to try feeder\n");
        bTryFlatbed = true;
        type = SDK_SCANTYPE_FEEDER;
      } else {
        bool page = false;
        try {
          page = IsPageLoaded(dwFlags);
        } catch (const SDKErrorC& e) {
          // No-page is a plain "no" to the question; other errors end the scan.
          if (e.Error() != QOX_ERR_NOPAGE) throw;
        }
        if (page) {
          SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanPages() had automatic; but page loaded so switching to FEEDER\n");
          type = SDK_SCANTYPE_FEEDER;
        } else {
          if ((dwFlags & SDK_SCAN_BY_PAGELOADED) != 0) SDKRaise(QOX_ERR_NOPAGE);
          SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanPages() had automatic; no page loaded, so going to FLATBED\n");
          type = SDK_SCANTYPE_FLATBED;
        }
      }
    } else if (hasFeeder && hasFlatbed) {
      // With both sources and no way to ask for a page, the type stays AUTOMATIC and only one page
      // is scanned.
      m_iNumberOfPages = 1;
    } else if (hasFeeder) {
      SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanPages() had automatic; but no flatbed so switching to FEEDER\n");
      type = SDK_SCANTYPE_FEEDER;
    } else if (hasFlatbed) {
      SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanPages() had automatic; but no feeder so switching to FLATBED\n");
      type = SDK_SCANTYPE_FLATBED;
    }
  }
  if (type == SDK_SCANTYPE_FLATBED) {
    SDKDebugPrint(SDK_DBG_SCAN_THRD, "ScanPages() scanning from flatbed, so adjusting m_iNumberOfPages to 1\n");
    m_iNumberOfPages = 1;
  }
  TagSetLong(QOX_TAG_SCAN_TYPE, 0, type);

  bDuplex = type == SDK_SCANTYPE_DUPLEX || type == SDK_SCANTYPE_DUPLEX_BACK_FIRST;
  bFront = type != SDK_SCANTYPE_DUPLEX_BACK_FIRST && type != SDK_SCANTYPE_BACK;
  // 0 means the window cannot be selected, 1 is the first front window and -1 the first back
  // window.
  m_lCurrentWindow = !m_bWindowSelectable ? 0 : (bFront ? 1 : -1);
  TagSetLong(QOX_TAG_WINDOW, 0, m_lCurrentWindow);
  // The count is in sides, so an odd limit is rounded up to whole sheets: 3 becomes 4, and 4 stays
  // 4.
  if (bDuplex && m_iNumberOfPages > 0) m_iNumberOfPages = (m_iNumberOfPages + 1) / 2 * 2;
}

// Steps to the next window after a finished one. Front windows count up from 1 and back windows
// down from -1, and the page count drops only after the last window of a side. In duplex with one
// window per side, a count of 4 goes 1 to -1 (3 left), then -1 to 1 (2 left). With two front
// windows, the step from 1 to 2 leaves the count alone.
void SDKDriverBaseC::AdvanceWindow(uint32_t) {
  int32_t w = TagGetLongNE(QOX_TAG_WINDOW, 0, 0);
  DisableTagCache();
  const int32_t type = TagGetLongNE(QOX_TAG_SCAN_TYPE, 0, 0);
  bDuplex = type == SDK_SCANTYPE_DUPLEX || type == SDK_SCANTYPE_DUPLEX_BACK_FIRST;
  auto sideDone = [this] {
    if (m_iNumberOfPages > 0) --m_iNumberOfPages;  // -1: no limit
  };
  if (w >= 1) {
    if (++w > TagGetLongNE(QOX_TAG_WINDOW_COUNT_FRONT, 0, 1)) {
      sideDone();
      w = bDuplex ? -1 : 1;
    }
  } else if (w <= -1) {
    if (--w < -TagGetLongNE(QOX_TAG_WINDOW_COUNT_BACK, 0, 1)) {
      sideDone();
      w = bDuplex ? 1 : -1;
    }
  } else {
    sideDone();
  }
  // Taken before the window may be forced to 0 below; otherwise a back side would be noted as a
  // front.
  bFront = w >= 0;
  if (!m_bWindowSelectable) w = 0;
  TagSetLong(QOX_TAG_WINDOW, 0, w);
  m_lCurrentWindow = w;
  // The host is told 0 for the first front window; other windows keep their number.
  PutScanMessage(Msg<SDKMsgTagLongC>(QOX_TAG_WINDOW, w == 1 ? 0 : w));
}
