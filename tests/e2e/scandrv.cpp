// The scripted scanner module: the kit's driver base with the tags the scan engine reads and
// device operations that follow the test's script (see scandrv.h).
#include "tests/e2e/scandrv.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/nlvpr.h"
#include "core/qoxmsg.h"
#include "core/sdkdrvr.h"
#include "core/sdkscan.h"
#include "tags/sdktyped.h"
#include "tests/support/named_tag.h"

namespace {

using namespace scandrv;

using LongTagC = NamedTagC<SDKTagLongC>;

// Host messages fill the hopper and the script and read the record, while the scan engine calls
// the overridden operations, partly on a scan thread. The device operations go through Call first,
// which records them, performs the scripted action and may raise the scripted error. m_lock joins
// the two sides; it is not recursive, so Call must be entered without it.
class ScanDriverC : public SDKDriverBaseC {
 public:
  QoxResult HandleMessage(void* hRec, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2) override {
    switch (wMsg) {
      case kMsgSetTag:
        FindTag(static_cast<uint16_t>(lParam1))->SetLong(0, static_cast<int32_t>(lParam2));
        return 0;
      case kMsgGetTag:
        return FindTag(static_cast<uint16_t>(lParam1))->GetLong(0);
      case kMsgLoad: {
        std::lock_guard g(m_lock);
        const auto* sides = reinterpret_cast<const SideC*>(lParam2);
        // Sides are copied and appended, so a second load queues behind sides not yet scanned.
        for (QoxParam i = 0; i < lParam1; ++i) m_hopper.push_back(sides[i]);
        return 0;
      }
      case kMsgStep: {
        std::lock_guard g(m_lock);
        m_steps.push_back(*reinterpret_cast<const StepC*>(lParam2));
        return 0;
      }
      case kMsgCalls: {
        std::lock_guard g(m_lock);
        auto* out = reinterpret_cast<CallC*>(lParam2);
        for (size_t i = 0; i < m_calls.size() && static_cast<QoxParam>(i) < lParam1; ++i) out[i] = m_calls[i];
        return static_cast<QoxResult>(m_calls.size());
      }
      case kMsgConfigure:
        // The limits and the window flag take effect when StartDriver runs; the block size and
        // threshold mode are read again by later operations.
        m_config = *reinterpret_cast<const ConfigC*>(lParam2);
        return 0;
      case kMsgQuery:
        return Query(static_cast<int32_t>(lParam1));
      case kMsgRelease: {
        std::lock_guard g(m_lock);
        // The flag stays set until a hold consumes it, so a release sent before the hold lets that
        // hold pass at once.
        m_bReleased = true;
        m_gate.notify_all();
        return 0;
      }
      case kMsgCancel:
        SetScanCancel();
        return 0;
      case kMsgStop:
        SetScanStop();
        return 0;
      case kMsgYield:
        lpfnYield = reinterpret_cast<SDKYieldProc>(lParam2);
        return 0;
      case kMsgFilter:
        m_filter = lParam2 != 0 ? reinterpret_cast<const char*>(lParam2) : "";
        return 0;
      default:
        return SDKDriverBaseC::HandleMessage(hRec, wMsg, lParam1, lParam2);
    }
  }

  const char* GetFilterString() override { return m_filter.empty() ? nullptr : m_filter.c_str(); }

  // What the kit's start-up would do for these tags and limits.
  void StartDriver() override {
    for (const SDKTagEntryC& e : TagTable()) e.pTag->Initialize();
    m_feeder.SetLong(0, SDK_FEEDER_FEEDER);
    m_scanType.SetLong(0, SDK_SCANTYPE_FEEDER);
    m_nopageTimeout.SetLong(0, SDK_DEFAULT_NOPAGE_LIMIT);
    m_countFront.SetLong(0, 1);
    m_countBack.SetLong(0, 1);
    m_separatorPage.SetLong(0, 1);
    m_xResolution.SetRational(0, SDKRatC(300));
    m_pWindow = &m_window;
    m_pJobSepDetected = &m_jobSepDetected;
    m_lPagesAheadLimit = m_config.lPagesAhead;
    m_lQueueByteLimit = m_config.lByteLimit;
    m_bWindowSelectable = m_config.bWindowSelectable != 0;
    ResetNopageTime();
    if (m_config.lThresholdMode != 0) LoadThresholder();
  }

  void SetScanCancel() override {
    SDKDriverBaseC::SetScanCancel();
    // The base call above comes first, so the cancel is requested before the wake-up. Taking
    // m_lock then keeps the notification from falling between a holder's check and its sleep,
    // where it would be missed.
    std::lock_guard g(m_lock);
    m_gate.notify_all();  // a held operation looks at the flag
  }

  void ScanBatchStart(uint32_t dwFlags) override { Call(kOpBatchStart, dwFlags); }
  void ScanBatchFinish(uint32_t dwFlags) override { Call(kOpBatchFinish, dwFlags); }
  void ScanPageFinish(uint32_t dwFlags) override { Call(kOpPageFinish, dwFlags); }
  void ScanCancel(uint32_t dwFlags) override { Call(kOpCancel, dwFlags); }
  void PollDeviceStatus() override { Call(kOpDeviceStatus, 0); }
  void PutDataAbort(int32_t lCode) override { Call(kOpPutDataAbort, static_cast<uint32_t>(lCode)); }
  void ScanEndSeam() override { Call(kOpScanEnd, 0); }

  void ScanStop(uint32_t dwFlags) override {
    Call(kOpStop, dwFlags);
    std::lock_guard g(m_lock);
    m_hopper.clear();  // the device feeds no further sheet
  }

  bool IsPageLoaded(uint32_t dwFlags) override {
    const StepC step = Call(kOpPageLoaded, dwFlags);
    // A scripted answer wins over the hopper: with lArg 0 the device reports no page even while
    // sides are waiting.
    if (step.lAction == kActAnswer) return step.lArg != 0;
    std::lock_guard g(m_lock);
    return !m_hopper.empty();
  }

  void ScanPageStart(uint32_t dwFlags) override {
    // A scripted error is raised here, before the hopper is touched, so the side stays there for a
    // later page start.
    Call(kOpPageStart, dwFlags);
    {
      std::lock_guard g(m_lock);
      if (m_hopper.empty()) SDKRaise(QOX_ERR_NOPAGE);
      m_side = m_hopper.front();
      m_hopper.pop_front();
    }
    m_lHanded = 0;
    if (m_side.lSeparator == kSepAtStart) HandleBatchSep();
  }

  void ScanForwardTags(uint32_t dwFlags) override {
    Call(kOpForwardTags, dwFlags);
    // The width carries the seed, so a test can tell which side it got: seed 5 gives 1005.
    PutScanMessage(std::make_unique<SDKMsgTagLongC>(QOX_TAG_IMAGE_WIDTH, 1000 + m_side.lSeed));
    PutScanMessage(std::make_unique<SDKMsgTagRatC>(kTagXResolution, 600, 2));
    char name[32];
    std::snprintf(name, sizeof name, "side %d", static_cast<int>(m_side.lSeed));
    PutScanMessage(std::make_unique<SDKMsgTagAsciiC>(kTagPageName, name));
    if (m_config.lThresholdMode != 0) {
      PutScanMessage(std::make_unique<SDKMsgTagLongC>(30775, m_thrState.TagValue()));
      for (auto [tag, value] : {std::pair{277, 1}, {258, 8}, {259, 1}, {256, kThresholdWidth}, {4165, m_config.lThresholdMode}})
        PutScanMessage(std::make_unique<SDKMsgTagLongC>(tag, value));
    }
  }

  void ScanReadDataFirst(std::unique_ptr<SDKMsgC>&, uint32_t dwFlags) override { Call(kOpReadFirst, dwFlags); }

  void ScanReadData(std::unique_ptr<SDKMsgC>& pMsg, uint32_t dwFlags) override {
    const StepC step = Call(kOpRead, dwFlags);
    // Needs at least one block handed out, so the separator is met amid the data, on the side's
    // second read at the earliest.
    if (m_side.lSeparator == kSepInRead && m_lHanded > 0) HandleBatchSep();
    const int32_t left = m_side.lBytes - m_lHanded;
    if (left <= 0) {
      // The length goes out before the raise, which leaves the function. With 3000 bytes in blocks
      // of 1000, this is the fourth read.
      PutScanMessage(std::make_unique<SDKMsgTagLongC>(QOX_TAG_IMAGE_LENGTH, m_side.lBytes));
      SDKRaise(QOX_ERR_ENDZONE);
    }
    auto data = std::make_unique<SDKMsgDataC<65528>>();
    const int32_t n = std::min(left, std::min(m_config.lBlock, data->GetCapacity()));
    uint8_t* p = data->GetMsgData();
    // The pattern index runs on across blocks, so the joined data can be checked from byte 0
    // whatever the block size.
    for (int32_t i = 0; i < n; ++i) p[i] = DataByte(m_side.lSeed, m_lHanded + i);
    data->SetMsgSize(n);
    m_lHanded += n;
    pMsg = std::move(data);
    // pMsg is already filled, so the last data and the window's end come from one call; the length
    // tag above is not put on this path.
    if (step.lAction == kActLastBlock) SDKRaise(QOX_ERR_ENDZONE);
  }

 private:
  // Records the call, then does what the script says of it; the step is the answer.
  StepC Call(int32_t lOp, uint32_t dwFlags) {
    StepC step{lOp, 0, 0, kActNone, 0, 0};
    {
      std::lock_guard g(m_lock);
      // Counts per operation over the driver's whole life, starting at 1: a step for kOpRead with
      // lCall 3 means the third read since creation, even if it falls in a later page or scan.
      const int32_t n = ++m_counts[lOp];
      // The scan thread's members are read only on the thread that owns them.
      if (IsCallerThread())
        m_calls.push_back({lOp, dwFlags, m_lCurrentWindow, m_iNumberOfPages, bFront ? 1 : 0, bDuplex ? 1 : 0,
                           ScanTypeSeen()});
      else
        m_calls.push_back({lOp, dwFlags, 0, 0, 0, 0, ScanTypeSeen()});
      // The loop runs on after a match, so the step added last wins when two name the same
      // operation and call.
      for (const StepC& s : m_steps)
        if (s.lOp == lOp && s.lCall == n) step = s;
    }
    // The action runs with m_lock free: a hold takes it again, and host messages must still get
    // through meanwhile.
    switch (step.lAction) {
      case kActHold: {
        std::unique_lock lk(m_lock);
        m_bHeld = true;
        // Waiting gives m_lock up, so kMsgRelease and kQueryHeld can be served. A release is used
        // up by one hold, while a cancel ends a hold for as long as its flag is set.
        m_gate.wait(lk, [this] { return m_bReleased || m_bScanCancel.load(); });
        m_bReleased = false;
        m_bHeld = false;
        break;
      }
      case kActPutBardata:
        PutScanMessage(std::make_unique<SDKMsgBardataReadyC>());
        break;
      case kActPutNextPage:
        PutScanMessage(std::make_unique<SDKMsgNextPageC>());
        break;
      case kActPutTag:
        PutScanMessage(std::make_unique<SDKMsgTagLongC>(static_cast<uint32_t>(step.lArg), step.lArg2));
        break;
      case kActJobSepMode:
        JobSepMode();
        break;
      case kActPutError:
        PutScanMessage(std::make_unique<SDKMsgErrorC>(step.lArg));
        break;
      case kActSimulateNoPage:
        SimulateNoPage();
        break;
      default:
        break;
    }
    // The error follows the action, so a scripted tag or barcode message is queued before the
    // failure. For kActLastBlock the error is skipped, as ScanReadData raises the window's end
    // itself after filling pMsg.
    if (step.lError != 0 && step.lAction != kActLastBlock) SDKRaise(step.lError);
    return step;
  }

  int32_t ScanTypeSeen() {
    try {
      return m_scanType.GetLong(0);
    } catch (const SDKErrorC&) {
      return -1;  // not started yet
    }
  }

  int32_t Query(int32_t lWhat) {
    switch (lWhat) {
      case kQueryState:
        return ScanState;
      case kQueryScanCopy:
        return m_bScanCopy ? 1 : 0;
      case kQueryHeld: {
        std::lock_guard g(m_lock);
        return m_bHeld ? 1 : 0;
      }
      case kQueryPagesAhead:
        return ScanQueue().GetPagesAhead();
      default:
        return -1;
    }
  }

  std::mutex m_lock;  // the script, the hopper, the record and the gate
  std::condition_variable m_gate;
  bool m_bHeld = false;
  bool m_bReleased = false;
  std::deque<SideC> m_hopper;
  std::vector<StepC> m_steps;
  std::map<int32_t, int32_t> m_counts;
  std::vector<CallC> m_calls;
  ConfigC m_config;
  std::string m_filter;  // the scans' pipeline (none when empty)
  SideC m_side{};        // the side being scanned (scan thread)
  int32_t m_lHanded = 0;  // its bytes handed out so far

  LongTagC m_feeder{this, "Feeder", QOX_TAG_FEEDER};
  LongTagC m_scanType{this, "ScanType", QOX_TAG_SCAN_TYPE};
  LongTagC m_scanAhead{this, "ScanAhead", QOX_TAG_SCAN_AHEAD};
  LongTagC m_scanAheadMax{this, "ScanAheadMaxPages", QOX_TAG_SCAN_AHEAD_MAX_PAGES};
  LongTagC m_nopageTimeout{this, "NopageTimeout", QOX_TAG_NOPAGE_TIMEOUT};
  LongTagC m_window{this, "Window", QOX_TAG_WINDOW};
  LongTagC m_countFront{this, "WindowCountFront", QOX_TAG_WINDOW_COUNT_FRONT};
  LongTagC m_countBack{this, "WindowCountBack", QOX_TAG_WINDOW_COUNT_BACK};
  LongTagC m_detectJobSep{this, "DetectJobSep", QOX_TAG_DETECT_JOBSEP};
  LongTagC m_jobSepDetected{this, "JobSepDetected", QOX_TAG_JOBSEP_DETECTED};
  LongTagC m_manualFeed{this, "ManualFeed", QOX_TAG_MANUAL_FEED};
  LongTagC m_separatorPage{this, "SeparatorPage", kTagSeparatorPage};
  // The width and length tags receive what ScanForwardTags and ScanReadData put into the scan, so
  // kMsgGetTag can read the values back.
  LongTagC m_imageWidth{this, "ImageWidth", QOX_TAG_IMAGE_WIDTH};
  LongTagC m_imageLength{this, "ImageLength", QOX_TAG_IMAGE_LENGTH};
  NamedTagC<SDKTagRatC> m_xResolution{this, "XResolution", kTagXResolution};
  NamedTagC<SDKTagAsciiC> m_pageName{this, "PageName", kTagPageName};
};

}  // namespace

// Every driver gets its own hopper, script, record and call counts, so scripted call numbers start
// at 1 again for each one.
SDKDriverBaseC* CreateDriverObject() { return new ScanDriverC; }
