// The filter threads: between the scan queue and the host they run each window through a
// pipeline of image elements (turns, image processing) whose end, FiltMini, puts the result into
// the stage's output queue; the page-buffer variant runs the manager's processors over a page.
// The custom and post filter threads only pass messages on.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/filtmini.h"
#include "core/sdkdrvr.h"
#include "core/sdkerror.h"
#include "core/sdkfiltip.h"
#include "core/sdkmsg.h"
#include "core/sdkprint.h"
#include "core/sdkscan.h"
#include "core/sdktagio.h"
#include "platform/com.h"
#include "platform/pipeline.h"
#include "tags/sdktags.h"

namespace {

// Turns the scan's message stream into finished windows in the output queue. MakeFilterJob copies
// the tag values into m_filterJob, and FilterPages runs a FilterRunC on that job: Open links the
// pipeline to FiltMini, Loop steps through four states as messages arrive, and Run closes what was
// opened and ends the output with a single final message. Failures inside the run are raised as
// exceptions and reach the host as that final message. PassThrough serves the two other stages and
// stops on the same messages that Take counts as the end of the input.
constexpr uint16_t kSetAscii = 800, kSetLong = 801, kSetRational = 802;
constexpr uint16_t kSetNext = 272, kGetNext = 274, kNextPage = 1332, kSetBlock = 30292;
constexpr uint16_t kTagDriverPipeline = 4922, kTagChainObject = 5135;
constexpr uint16_t kPieceMax = 16384;

// The tags the page-buffer variant writes into the page; the others follow the processed image.
bool IsPageTag(const SDKMsgC& msg) {
  static constexpr uint16_t kLongs[] = {256, 257, 258, 259, 262, 266, 274, 277, 284, 286, 287, 292, 4922};
  // The cast comes before the type test, so callers must pass a tag message. The type matters as
  // well as the number: 282 counts as a page tag when it is a rational, while 282 sent as a long
  // is held back.
  const uint16_t tag = static_cast<const SDKMsgTagC&>(msg).GetTagID();
  if (msg.GetType() == SDK_MSG_TAG_RAT) return tag == 282 || tag == 283;
  if (msg.GetType() != SDK_MSG_TAG_LONG) return false;
  for (uint16_t t : kLongs)
    if (t == tag) return true;
  return false;
}

bool IsTag(int type) { return type == SDK_MSG_TAG_LONG || type == SDK_MSG_TAG_RAT || type == SDK_MSG_TAG_ASCII; }

// A tag message to a module, as 801, 802 or 800.
QoxResult SendTag(const ModuleLink& link, const SDKMsgC& msg) {
  const auto& tag = static_cast<const SDKMsgTagC&>(msg);
  const QoxParam id = tag.GetTagID();
  switch (msg.GetType()) {
    case SDK_MSG_TAG_LONG:
      return link.pfnEntry(link.hHandle, kSetLong, id, static_cast<const SDKMsgTagLongC&>(msg).GetValue());
    case SDK_MSG_TAG_RAT: {
      const auto& r = static_cast<const SDKMsgTagRatC&>(msg);
      // The pair lives on this stack frame, so the module can use the pointer during the call
      // only.
      int32_t v[2] = {r.GetNumerator(), r.GetDenominator()};
      return link.pfnEntry(link.hHandle, kSetRational, id, reinterpret_cast<QoxParam>(v));
    }
    case SDK_MSG_TAG_ASCII: {
      const char* text = static_cast<const SDKMsgTagAsciiC&>(msg).GetValue();
      return link.pfnEntry(link.hHandle, kSetAscii, id, reinterpret_cast<QoxParam>(text ? text : ""));
    }
    default:
      return 0;
  }
}

// The error number of a status: a bare number, or one shifted into the high word.
int32_t ErrorOfStatus(int32_t lStatus) {
  // Both forms of -5 give -5: as a bare number it is 0xFFFFFFFB, whose high word is 0xFFFF, and
  // shifted it is 0xFFFB0000, whose high word read as 16 signed bits is -5. Callers pass negative
  // statuses; a small positive one would come out as 0.
  const auto u = static_cast<uint32_t>(lStatus);
  if ((u >> 16) == 0xFFFFu) return lStatus;
  return static_cast<int16_t>(u >> 16);
}

// The last module of a chain, walked with 274 from the head (a chain that loops ends where it
// meets a module again).
ModuleLink LastOf(const ModuleLink& head) {
  ModuleLink cur = head;
  // The limit of 64 steps is what ends the walk on a chain that loops. A head without a successor
  // is its own last module.
  for (int guard = 0; guard < 64; ++guard) {
    ModuleLink next{};
    if (cur.pfnEntry(cur.hHandle, kGetNext, 0, reinterpret_cast<QoxParam>(&next)) < 0 || next.pfnEntry == nullptr)
      break;
    cur = next;
  }
  return cur;
}

// One run of the filter thread: what it opened, closed again at its exit whatever way it ends.
class FilterRunC {
 public:
  // The job is held by reference and the manager by plain pointer, so m_filterJob must not be
  // replaced while a run is alive.
  explicit FilterRunC(SDKDriverBaseC& d) : m_d(d), m_job(d.m_filterJob), m_ip(d.FilterIP()) {}
  ~FilterRunC() { Close(); }

  // The thread's whole life; what it ends with goes into the output queue.
  void Run();

 private:
  // A page is open in kTags and kData and closed in kStart and kNext. kTags lasts until the first
  // data block, and kNext covers the gap between a finished window and its next-page mark.
  enum State { kStart, kTags, kData, kNext };

  void Open();
  void SetUpManager();
  void Loop();
  bool Start(std::unique_ptr<SDKMsgC> msg);  // false: the scan ended
  void OpenPage();
  void ClosePage();
  void Write(const SDKMsgDataBaseC& data);
  void WindowDone();
  void ReadBack();
  void Close();
  void Put(std::unique_ptr<SDKMsgC> msg) { m_d.m_pFilterOut->PutBuffer(std::move(msg)); }
  [[noreturn]] void Unexpected(int type);
  // A page write or close that failed: the scan is cleared and the thread ends with the status.
  [[noreturn]] void PageFailed(int32_t lStatus);
  std::unique_ptr<SDKMsgC> Take();

  SDKDriverBaseC& m_d;
  const SDKFilterJobC& m_job;
  SDKFilterIPC* m_ip;
  // Set once Load(1) has returned, so that Close calls Load(2) only for a manager that was loaded.
  bool m_bLoaded = false;
  // FiltMini is given the address of this context, so it has to live until m_mini is closed; the
  // destructor calls Close before the members go.
  SDKFiltMiniContextC m_ctx;
  ModuleLink m_mini{};
  ModuleLink m_head{};
  plat::PipePageH m_page = nullptr;
  ModuleLink m_pageLink{};
  State m_state = kStart;
  bool m_bInputEnded = false;          // the input's last message was taken
  std::unique_ptr<SDKMsgC> m_final;    // the input's last message, passed on at the end
  SDKQueueC m_held;                    // tags that follow the processed image
};

std::unique_ptr<SDKMsgC> FilterRunC::Take() {
  std::unique_ptr<SDKMsgC> msg = m_d.m_pFilterIn->GetBuffer(plat::kInfinite, {}, SDK_DBG_FILT_THRD);
  // The wait has no time limit, so the scan side must always finish with an end message. A batch
  // separator is an error message too but does not end the input. The flag is set before the
  // message is handled, so a later failure knows that nothing is left to drain.
  const int type = msg->GetType();
  if (type == SDK_MSG_SCAN_DONE || (type == SDK_MSG_ERROR && static_cast<SDKMsgErrorC&>(*msg).GetError() != QOX_ERR_BATCHSEP))
    m_bInputEnded = true;
  return msg;
}

void FilterRunC::Unexpected(int type) {
  SDKDebugPrint(SDK_DBG_FILT_THRD, "FilterPages: message %d; ", type);
  SDKDebugPrint(SDK_DBG_FILT_THRD, "unexpected message; throwing QOX_ERR_SOFTWARE\n");
  SDKRaise(QOX_ERR_SOFTWARE);
}

void FilterRunC::PageFailed(int32_t lStatus) {
  SDKDebugPrint(SDK_DBG_FILT_THRD, "FilterPages: page write or close failed with %d\n", static_cast<int>(lStatus));
  SDKRaise(ErrorOfStatus(lStatus));
}

void FilterRunC::Open() {
  // Without a ready event there is nothing to wait for. A wait that returns false is repeated
  // unless the scan was cancelled; after a cancel the pipeline still opens and Loop reads on to
  // the end message.
  if (m_d.m_pScanThreadReady) {
    SDKDebugPrint(SDK_DBG_FILT_THRD, "Waiting for Scan Thread init function to complete");
    while (!m_d.m_pScanThreadReady->WaitOrAbort(plat::kInfinite, m_d.m_bScanCancel))
      if (m_d.m_bScanCancel) break;
    SDKDebugPrint(SDK_DBG_FILT_THRD, "Done waiting for Scan Thread init function to complete");
  }
  // The queue must be in the context before FiltMini receives its address, because FiltMini
  // delivers its output there.
  m_ctx.pQueue = m_d.m_pFilterOut;
  if (int32_t r = PipeElementOpen(0, reinterpret_cast<const void*>(&FiltMini), &m_mini, 1); r < 0) SDKRaise(ErrorOfStatus(r));
  if (int32_t r = PipeElementSetParam(&m_mini, 0, reinterpret_cast<QoxParam>(&m_ctx)); r < 0) SDKRaise(ErrorOfStatus(r));

  // The page-buffer variant opens its own element here and leaves job.pipe unread.
  const char* pipe = m_job.bComVariant ? "QOXMZENA" : m_job.pipe.c_str();
  if (int32_t r = PipeOpen(0, pipe, &m_head, 0); r < 0) {
    SDKDebugPrint(SDK_DBG_FILT_THRD, "FilterPages: the pipeline [%s] did not open (%d)\n", pipe, static_cast<int>(r));
    SDKRaise(ErrorOfStatus(r));
  }
  if (!m_job.bComVariant) m_head.pfnEntry(m_head.hHandle, kSetLong, kTagDriverPipeline, 1);
  if (m_job.bControl) SetUpManager();
  // The tail is looked up after the setup, so that FiltMini is linked behind the last module of
  // the chain as it then stands. For a pipe of several elements, linking it to the head instead
  // would cut the others off.
  const ModuleLink last = LastOf(m_head);
  last.pfnEntry(last.hHandle, kSetNext, reinterpret_cast<QoxParam>(&m_mini), 0);
}

void FilterRunC::SetUpManager() {
  if (m_ip == nullptr) SDKRaise(QOX_ERR_SOFTWARE);  // control tags without a manager
  // The manager is loaded before it gets any settings. The parameter calls below are made for
  // switched-off features too, with null as the value, because the manager belongs to the driver
  // and could still hold what an earlier run set.
  m_ip->Load(1);
  m_bLoaded = true;
  m_ip->SetFilterParameters(m_job.bFilter ? m_job.filterParameters.c_str() : nullptr);
  m_ip->SetBarcodeParameters(m_job.bBarcode ? m_job.barcodeParameters.c_str() : nullptr);
  // There are three cases: barcodes off passes null, barcodes on with a type tag passes the job's
  // list, which may be empty, and barcodes on without that tag makes no call.
  if (!m_job.bBarcode)
    m_ip->SetBarTypes(nullptr);
  else if (m_d.m_pBarType != nullptr)  // found at start-up; its values are the job's copy
    m_ip->SetBarTypes(&m_job.barTypes);
  m_ip->SetPatchcodeParameters(m_job.bPatch, m_job.bPatch ? m_job.patchParameters.c_str() : nullptr);
  if (!m_job.bComVariant) {
    // The reference taken here is released only after the head has been given the object.
    const QoxParam chain = m_ip->BuildChainObject();
    m_head.pfnEntry(m_head.hHandle, kSetLong, kTagChainObject, chain);
    m_ip->ReleaseChain(chain);
    return;
  }
  m_ip->SetDeskewSettings(m_job.lDeskew, m_job.lFillColor, m_job.lDirection, m_job.lBlackBorder);
  // Deskew and black border removal are done by the filter processor, so either one asks for it
  // even when bFilter is false: lDeskew = 1 alone makes the first argument true. The second
  // argument covers barcodes and patch codes together.
  const bool geometry = m_job.lDeskew != 0 || m_job.lBlackBorder != 0;
  m_ip->BuildProcessors(m_job.bFilter || geometry, m_job.bBarcode || m_job.bPatch);
}

void FilterRunC::OpenPage() {
  if (m_job.bComVariant) {
    if (m_ip == nullptr) SDKRaise(QOX_ERR_SOFTWARE);
    // The new page buffer is handed to the head before the pipeline page is opened, so the data
    // written from then on has a place to go.
    if (int32_t r = m_ip->PageNew(); r < 0) SDKRaise(ErrorOfStatus(r));
    if (int32_t r = PipeElementSetParam(&m_head, 0, static_cast<QoxParam>(m_ip->GetPage())); r < 0)
      SDKRaise(ErrorOfStatus(r));
  }
  if (int32_t r = PipePageOpen(&m_head, &m_page); r < 0) {
    // A status with the end of a zone in its high word means no page is open either.
    SDKDebugPrint(SDK_DBG_FILT_THRD, "FilterPages: PipePageOpen failed with 0x%x\n", static_cast<unsigned>(r));
    // Leaves no handle behind for Close to close after the raise.
    m_page = nullptr;
    SDKRaise(ErrorOfStatus(r));
  }
  m_pageLink = PipePageLink(m_page);
}

void FilterRunC::ClosePage() {
  plat::PipePageH page = m_page;
  // The member is cleared before the close, because PageFailed raises and Close would otherwise
  // close the same page a second time.
  m_page = nullptr;
  m_pageLink = ModuleLink{};
  if (int32_t r = PipePageClose(page); r < 0) PageFailed(r);
}

void FilterRunC::Write(const SDKMsgDataBaseC& data) {
  auto& d = const_cast<SDKMsgDataBaseC&>(data);
  const uint8_t* p = d.GetMsgData();
  int32_t n = d.GetMsgSize();
  // The count goes out as 16 bits, so a block is cut into pieces: 65,528 bytes become three of
  // 16,384 and one of 16,376. An empty block writes nothing. A negative status ends the run
  // through PageFailed.
  while (n > 0) {
    const uint16_t k = static_cast<uint16_t>(n < kPieceMax ? n : kPieceMax);
    if (int32_t r = PipePageWrite(m_page, p, k, 0); r < 0) PageFailed(r);
    p += k;
    n -= k;
  }
}

// Sends the processed page from the manager's buffer through a temporary source element into
// FiltMini, which puts it into the output queue.
void FilterRunC::ReadBack() {
  ModuleLink src{};
  if (int32_t r = PipeElementOpen(0, "FROMQOXM", &src, 0); r < 0) SDKRaise(ErrorOfStatus(r));
  // From here on the status is kept instead of raised, so that the source is closed on failure as
  // well.
  int32_t status = PipeElementSetParam(&src, 0, static_cast<QoxParam>(m_ip->GetPage()));
  if (status >= 0) {
    src.pfnEntry(src.hHandle, kSetNext, reinterpret_cast<QoxParam>(&m_mini), 0);
    src.pfnEntry(src.hHandle, kSetBlock, 12816, 32768);
    std::vector<uint8_t> work(8192);
    status = PipeElementRun(&src, work.data(), static_cast<uint32_t>(work.size()));
    // The source lets go of FiltMini before it is closed, because FiltMini is still needed for the
    // detection results, the held tags and later windows.
    src.pfnEntry(src.hHandle, kSetNext, 0, 0);
  }
  PipeElementClose(&src);
  if (status < 0) SDKRaise(ErrorOfStatus(status));
}

void FilterRunC::WindowDone() {
  // The order matters: closing the page completes the buffer, the processor changes it, ReadBack
  // sends out the result, and detection follows. The held tags come after the image in the order
  // they arrived, and the window's end is queued last, behind what FiltMini put into the same
  // queue.
  ClosePage();
  if (m_job.bComVariant) {
    // One processor per page: a black and white page's filters end with the geometry steps.
    m_ip->RunFilterProcessor(m_ip->PageGet(277) == 1 && m_ip->PageGet(258) == 1);
    ReadBack();
    m_ip->RunDetection(m_mini);
    while (!m_held.IsEmpty()) {
      std::unique_ptr<SDKMsgC> msg = m_held.GetBuffer(0, {}, SDK_DBG_FILT_THRD);
      SendTag(m_mini, *msg);
    }
  }
  Put(std::make_unique<SDKMsgWindowDoneC>());
  m_state = kNext;
}

// Serves kStart, and kNext for messages that belong to the start. It takes over the message, and a
// false return means that m_final is set.
bool FilterRunC::Start(std::unique_ptr<SDKMsgC> msg) {
  const int type = msg->GetType();
  if (type == SDK_MSG_WINDOW_START) {
    OpenPage();
    m_state = kTags;
  } else if (IsTag(type)) {
    // No page is open yet, so a tag cannot go to the pipeline. The page-buffer variant holds it
    // until the image has been read back, and otherwise it goes to the host at once.
    if (m_job.bComVariant)
      m_held.PutBuffer(std::move(msg));
    else
      Put(std::move(msg));
  } else if (type == SDK_MSG_ERROR || type == SDK_MSG_SCAN_DONE) {
    m_final = std::move(msg);
    return false;
  } else if (type == SDK_MSG_BARDATAREADY) {
    Put(std::move(msg));
  } else if (type == SDK_MSG_NEXTPAGE) {
    SDKDebugPrint(SDK_DBG_FILT_THRD, "FilterPages: dropping NEXTPAGE outside the next state\n");
  } else {
    Unexpected(type);
  }
  return true;
}

// Returns only with m_final set; other ways out are exceptions, which Run turns into the final
// message.
void FilterRunC::Loop() {
  for (;;) {
    std::unique_ptr<SDKMsgC> msg;
    switch (m_state) {
      case kStart:
        SDKDebugPrint(SDK_DBG_FILT_THRD, "Waiting in start state for WINDOW_START or SCAN_DONE\n");
        if (!Start(Take())) return;
        break;
      case kTags: {
        SDKDebugPrint(SDK_DBG_FILT_THRD, "Waiting in tags state for TAG_LONG, TAG_RAT, TAG_ASCII\n");
        msg = Take();
        const int type = msg->GetType();
        if (IsTag(type)) {
          // In the page-buffer variant the tags that describe the raster go into the page and the
          // rest wait for the processed image. Without it every tag goes to the open page, ahead
          // of the first data.
          if (m_job.bComVariant && !IsPageTag(*msg))
            m_held.PutBuffer(std::move(msg));
          else
            SendTag(m_pageLink, *msg);
        } else if (type == SDK_MSG_DATA) {
          // The first block changes the state and is itself written, since it is already part of
          // the image.
          m_state = kData;
          Write(static_cast<SDKMsgDataBaseC&>(*msg));
        } else if (type == SDK_MSG_ERROR) {
          // Another error ends the run with the page still open, and Close takes care of that
          // page. A batch separator ends just this page: it is closed, the separator is passed on,
          // and no window end is sent for it.
          if (static_cast<SDKMsgErrorC&>(*msg).GetError() != QOX_ERR_BATCHSEP) {
            m_final = std::move(msg);
            return;
          }
          ClosePage();
          Put(std::move(msg));
          m_state = kNext;
        } else if (type == SDK_MSG_BARDATAREADY) {
          Put(std::move(msg));
        } else if (type == SDK_MSG_NEXTPAGE) {
          SDKDebugPrint(SDK_DBG_FILT_THRD, "FilterPages: dropping NEXTPAGE outside the next state\n");
        } else {
          Unexpected(type);
        }
        break;
      }
      case kData: {
        SDKDebugPrint(SDK_DBG_FILT_THRD, "FilterPages:  waiting in data state for DATA or WINDOW_DONE\n");
        msg = Take();
        const int type = msg->GetType();
        if (type == SDK_MSG_DATA) {
          Write(static_cast<SDKMsgDataBaseC&>(*msg));
        } else if (type == SDK_MSG_WINDOW_DONE) {
          WindowDone();
        } else if (IsTag(type)) {
          const uint16_t tag = static_cast<SDKMsgTagC&>(*msg).GetTagID();
          // A late size from the scanner would contradict a turned image: 2550 x 3300 comes out as
          // 3300 x 2550. The break leaves the switch, and the message is freed unsent.
          if (type == SDK_MSG_TAG_LONG && (tag == 256 || tag == 257)) break;  // the pipeline reports the size
          // Tags that arrive after the first data skip the pipeline, which is already processing
          // the image, and go to the output queue or the held tags.
          if (m_job.bComVariant)
            m_held.PutBuffer(std::move(msg));
          else
            Put(std::move(msg));
        } else if (type == SDK_MSG_ERROR) {
          if (static_cast<SDKMsgErrorC&>(*msg).GetError() != QOX_ERR_BATCHSEP) {
            m_final = std::move(msg);
            return;
          }
          ClosePage();
          Put(std::move(msg));
          m_state = kNext;
        } else if (type == SDK_MSG_BARDATAREADY) {
          Put(std::move(msg));
        } else if (type == SDK_MSG_NEXTPAGE) {
          SDKDebugPrint(SDK_DBG_FILT_THRD, "FilterPages: dropping NEXTPAGE outside the next state\n");
        } else {
          Unexpected(type);
        }
        break;
      }
      case kNext: {
        SDKDebugPrint(SDK_DBG_FILT_THRD, "Waiting in tags state for TAG_LONG, TAG_RAT, TAG_ASCII\n");
        msg = Take();
        const int type = msg->GetType();
        if (IsTag(type)) {
          // Between pages there is no page link, so tags go to the head of the pipeline.
          SendTag(m_head, *msg);
        } else if (type == SDK_MSG_NEXTPAGE) {
          SDKDebugPrint(SDK_DBG_FILT_THRD, "got NEXTPAGE message in ScanNext state (good)\n");
          // The head is told of the next page before the buffer of the finished one is freed.
          m_head.pfnEntry(m_head.hHandle, kNextPage, 0, 0);
          if (m_job.bComVariant && m_ip != nullptr) m_ip->PageFree();
          m_state = kStart;
        } else if (type == SDK_MSG_ERROR || type == SDK_MSG_SCAN_DONE || type == SDK_MSG_WINDOW_START) {
          // The scan's end and a window without its next-page mark are taken as the start state
          // takes them, never dropped.
          m_state = kStart;
          // The state is set before this call because Start moves on to kTags for a window start,
          // and a later assignment would undo that.
          if (!Start(std::move(msg))) return;
        } else if (type == SDK_MSG_BARDATAREADY) {
          Put(std::move(msg));
        } else {
          m_state = kStart;  // dropped
        }
        break;
      }
    }
  }
}

// Runs at the end of Run and again from the destructor, so the members cleared here keep the
// second call from repeating the work. PageFree is called both times, and may also have run at the
// last next-page mark, so it has to accept repeated calls.
void FilterRunC::Close() {
  if (m_bLoaded) {
    m_bLoaded = false;
    // Nothing may escape here, since an exception leaving the destructor would end the process.
    try {
      m_ip->Load(2);
    } catch (...) {
      SDKDebugPrint(SDK_DBG_FILT_THRD, "FilterPages: unloading the manager failed\n");
    }
  }
  // Still open when a scan ends or fails in mid-page. The status is ignored, as the run is already
  // ending.
  if (m_page != nullptr) {
    PipePageClose(m_page);
    m_page = nullptr;
  }
  if (m_head.pfnEntry != nullptr) {
    // FiltMini is closed on its own: cut it off the pipeline's end first.
    ModuleLink cur = m_head;
    // Closing the chain also closes what is linked behind it, so without the cut FiltMini would be
    // closed here and once more below. As in LastOf, the walk stops after 64 steps.
    for (int guard = 0; guard < 64; ++guard) {
      ModuleLink next{};
      if (cur.pfnEntry(cur.hHandle, kGetNext, 0, reinterpret_cast<QoxParam>(&next)) < 0 || next.pfnEntry == nullptr)
        break;
      if (next.hHandle == m_mini.hHandle) {
        cur.pfnEntry(cur.hHandle, kSetNext, 0, 0);
        break;
      }
      cur = next;
    }
    PipeChainClose(&m_head);
  }
  if (m_mini.pfnEntry != nullptr) PipeChainClose(&m_mini);
  if (m_job.bComVariant && m_ip != nullptr) m_ip->PageFree();
}

void FilterRunC::Run() {
  int32_t failure = 0;
  try {
    Open();
    Loop();
  } catch (const SDKErrorC& e) {
    failure = e.Error();
  } catch (const std::bad_alloc&) {
    failure = QOX_ERR_MEMORY;
  } catch (...) {
    failure = QOX_ERR_SOFTWARE;
  }
  // Closing comes before the final message, so that whatever the pipeline still delivers is queued
  // ahead of it and the host sees the end last.
  Close();
  if (failure != 0) {
    // No box from a worker: the log has it and the host gets the error. The scan is cancelled
    // and its remaining messages drained, so nothing waits on this stage.
    SDKDebugPrint(SDK_DBG_FILT_THRD, "FilterPages ends on error %d\n", static_cast<int>(failure));
    // Draining makes sense only while the input's end is still to come; once Take has returned it,
    // the queue has nothing more for this stage.
    if (!m_bInputEnded) m_d.ScanAheadClearInternal(m_d.m_pFilterIn);
    m_final = std::make_unique<SDKMsgErrorC>(failure);
  } else if (!m_final || m_final->GetType() != SDK_MSG_ERROR) {
    m_final = std::make_unique<SDKMsgScanDoneC>();
  }
  Put(std::move(m_final));
}

// The pass-through loop of the custom and post filter threads.
void PassThrough(SDKQueueC* in, SDKQueueC* out) {
  for (;;) {
    std::unique_ptr<SDKMsgC> msg = in->GetBuffer(plat::kInfinite, {}, SDK_DBG_FILT_THRD);
    // The type and the end test are worked out before the message is moved into the output queue,
    // as msg is empty afterwards. The end message itself is passed on before the loop stops.
    const int type = msg->GetType();
    switch (type) {
      case SDK_MSG_TAG_LONG: {
        const auto& t = static_cast<const SDKMsgTagLongC&>(*msg);
        SDKDebugPrint(SDK_DBG_FILT_THRD, "Extra thread got longtag %d set to %d", t.GetTagID(), static_cast<int>(t.GetValue()));
        break;
      }
      case SDK_MSG_TAG_ASCII: {
        const auto& t = static_cast<const SDKMsgTagAsciiC&>(*msg);
        SDKDebugPrint(SDK_DBG_FILT_THRD, "Extra thread got asciitag %d set to [%s]", t.GetTagID(),
                      t.GetValue() ? t.GetValue() : "");
        break;
      }
      case SDK_MSG_TAG_RAT: {
        const auto& t = static_cast<const SDKMsgTagRatC&>(*msg);
        SDKDebugPrint(SDK_DBG_FILT_THRD, "Extra thread got rattag %d set to %d/%d", t.GetTagID(),
                      static_cast<int>(t.GetNumerator()), static_cast<int>(t.GetDenominator()));
        break;
      }
      case SDK_MSG_NEXTPAGE:
        SDKDebugPrint(SDK_DBG_FILT_THRD, "got NEXTPAGE message in ScanNext state (good)\n");
        break;
      default:
        break;
    }
    const bool end = type == SDK_MSG_SCAN_DONE ||
                     (type == SDK_MSG_ERROR && static_cast<SDKMsgErrorC&>(*msg).GetError() != QOX_ERR_BATCHSEP);
    out->PutBuffer(std::move(msg));
    if (end) return;
  }
}

}  // namespace

int32_t SDKDriverBaseC::PipelineElementRun() { SDKRaise(QOX_ERR_SOFTWARE); }

// A tag the driver does not have counts as off. The result decides whether the filter run needs
// the manager at all.
bool SDKDriverBaseC::AnyControlTagSet() {
  for (SDKTagBaseC* t : {m_pFilterEnabled, m_pBarcodeEnabled, m_pPatchcodeEnabled, m_pBlackBorderRemoval, m_pDeskew})
    if (t != nullptr && SDKTagLong(t, 0) != 0) return true;
  return false;
}

const char* SDKDriverBaseC::GetFilterString() {
  // The value 1 stands for no turn, and orientation mode 0 gives it without asking for the data's
  // rotation.
  const int turn = m_lOrientationMode == 0 ? 1 : GetDataRotation();
  if (AnyControlTagSet()) {
    if (m_lImageProcessingPath == 2) return "fake pipe";
    // A turn takes precedence over the compression: with a turn the pipe is "QOXROT,1|QOXIP" even
    // for compression 4, and without one compression 4 puts the two decoding elements in front of
    // QOXIP.
    if (turn != 1) return "QOXROT,1|QOXIP";
    return m_pCompression != nullptr && m_pCompression->DriverGetLong(0) == 4 ? "G42RUN|RUN2RAS|QOXIP" : "QOXIP";
  }
  // Null means that there is nothing to do; MakeFilterJob stores it as an empty pipe.
  if (turn == 1) return nullptr;
  return m_pCompression != nullptr && SDKTagLong(m_pCompression, 0) == 4 ? "QOXROT" : "QOXROT,1";
}

// Collects the values the run needs, so that the filter thread works from a copy while the tags
// may change. The job is built locally and moved in at the end, so a tag read that raises leaves
// the previous job whole. Call it before FilterPages, not during it.
void SDKDriverBaseC::MakeFilterJob(const char* lpszPipe) {
  SDKFilterJobC job;
  job.pipe = lpszPipe != nullptr ? lpszPipe : "";
  job.bControl = AnyControlTagSet();
  // All three conditions are needed: with a control tag on and m_lFilterFeatures = 1, path 2
  // selects the page-buffer variant and path 1 the normal pipeline.
  job.bComVariant = job.bControl && (m_lFilterFeatures != 0 || m_lBarcodeFeatures != 0) && m_lImageProcessingPath == 2;
  auto on = [](SDKTagBaseC* t) { return t != nullptr && SDKTagLong(t, 0) != 0; };
  auto value = [](SDKTagBaseC* t) { return t != nullptr ? SDKTagLong(t, 0) : 0; };
  auto text = [](SDKTagBaseC* t) { return t != nullptr ? SDKTagText(t) : std::string(); };
  job.bFilter = on(m_pFilterEnabled);
  job.bBarcode = on(m_pBarcodeEnabled);
  job.bPatch = on(m_pPatchcodeEnabled);
  if (job.bFilter) job.filterParameters = text(m_pFilterParameters);
  if (job.bBarcode) job.barcodeParameters = text(m_pBarcodeParameters);
  if (job.bPatch) job.patchParameters = text(m_pPatchcodeParameters);
  // Codes 0 and 8 are left out: values 0, 3, 8 give a list with 3 alone.
  if (job.bBarcode && m_pBarType != nullptr)
    for (int i = 0, n = m_pBarType->GetLength(); i < n; ++i)
      if (int32_t code = SDKTagLong(m_pBarType, i); code != 0 && code != 8) job.barTypes.push_back(code);
  job.lDeskew = value(m_pDeskew);
  job.lFillColor = value(m_pDeskewFillColor);
  job.lDirection = value(m_pDeskewDirection);
  job.lBlackBorder = value(m_pBlackBorderRemoval);
  m_filterJob = std::move(job);
}

void SDKDriverBaseC::FilterPages() {
  // Runs at each exit, after the COM cleanup below: the event is set first, then the running flag
  // is cleared.
  SDKOnExitC done([this] {
    if (m_pFilterDone) m_pFilterDone->Set();
    m_bFilterRunning = false;
  });
  SDKDebugPrint(SDK_DBG_FILT_THRD, "FilterPages called.\n");
  // Kept in a local so that the start and the end of COM stay paired.
  const bool com = m_filterJob.bControl;
  if (com) plat::CoInitialize(nullptr);
  {
    // The inner block destroys the run, and with it what it still holds of the manager, before COM
    // is shut down on this thread.
    FilterRunC run(*this);
    run.Run();
  }
  if (com) plat::CoUninitialize();
  SDKDebugPrint(SDK_DBG_FILT_THRD, "Returning from FilterPages.\n");
}

void SDKDriverBaseC::CustomFilterPages() {
  // This stage has no done event here, so the cleared flag is the sign that it has ended.
  SDKOnExitC done([this] { m_bCustomFilterRunning = false; });
  SDKDebugPrint(SDK_DBG_FILT_THRD, "CustomFilterPages called.\n");
  PassThrough(m_pCustomFilterIn, m_pCustomFilterOut);
  SDKDebugPrint(SDK_DBG_FILT_THRD, "Returning from CustomFilterPages.\n");
}

void SDKDriverBaseC::PostFilterPages() {
  SDKOnExitC done([this] { m_bPostFilterRunning = false; });
  SDKDebugPrint(SDK_DBG_FILT_THRD, "PostFilterPages called.\n");
  PassThrough(m_pPostFilterIn, m_pPostFilterOut);
  SDKDebugPrint(SDK_DBG_FILT_THRD, "Returning from PostFilterPages.\n");
}
