// The private messages of the scripted scanner module (qoxscandrv.kmn): a driver whose device
// operations follow a script the test gives it. The hopper holds the page sides the device will
// scan; steps change what one call of an operation does; every call is recorded.
#pragma once

#include <cstdint>

namespace scandrv {

enum : uint16_t {
  kMsgSetTag = 0x7F21,     // lParam1: tag id, lParam2: value of element 0 (the host's values)
  kMsgGetTag = 0x7F22,     // lParam1: tag id; answers element 0 of the host's values
  kMsgLoad = 0x7F23,       // lParam1: count, lParam2: const SideC*; appended to the hopper
  kMsgStep = 0x7F24,       // lParam2: const StepC*
  kMsgCalls = 0x7F25,      // lParam1: capacity, lParam2: CallC*; answers the number of calls
  kMsgConfigure = 0x7F26,  // lParam2: const ConfigC*
  kMsgQuery = 0x7F27,      // lParam1: question; the answer is the result
  kMsgRelease = 0x7F28,    // opens the gate where a held operation waits
  kMsgCancel = 0x7F29,     // the driver's cancel request
  kMsgStop = 0x7F2A,       // the driver's stop request
  kMsgYield = 0x7F2B,      // lParam2: the host's yield callback, or 0
  kMsgFilter = 0x7F2C,     // lParam2: the pipeline text of the coming scans' filter thread, or 0
};

// The device operations, as recorded.
enum : int32_t {
  kOpBatchStart = 1,
  kOpPageStart,
  kOpForwardTags,
  kOpReadFirst,
  kOpRead,
  kOpPageFinish,
  kOpBatchFinish,
  kOpCancel,
  kOpStop,
  kOpPageLoaded,
  kOpDeviceStatus,
  kOpPutDataAbort,  // recorded with the code in dwFlags
  kOpScanEnd,       // the scan thread's last message is queued and its tag copies not let go yet
};

// What a step does before its call goes on as usual (or raises lError).
enum : int32_t {
  kActNone = 0,
  kActHold,            // waits until released (or until the scan is cancelled)
  kActPutBardata,      // puts a barcode-ready message into the scan queue
  kActPutNextPage,     // puts a next-page mark, which no host reader expects there
  kActPutTag,          // puts a long tag message: lArg tag, lArg2 value
  kActAnswer,          // IsPageLoaded answers lArg
  kActJobSepMode,      // runs JobSepMode
  kActSimulateNoPage,  // runs SimulateNoPage
  kActLastBlock,       // a read hands out its block and ends the window in the same call
  kActPutError,        // puts an error message with the number lArg into the scan queue
};

// Changes call number lCall (from 1, counted per operation over the driver's life) of lOp.
struct StepC {
  int32_t lOp;
  int32_t lCall;
  int32_t lError;  // raised after the action; 0: the call goes on as usual
  int32_t lAction;
  int32_t lArg;
  int32_t lArg2;
};

// Where a side is reported as a job separator.
enum : int32_t { kSepNone = 0, kSepAtStart, kSepInRead };

// One page side in the hopper: ScanPageStart takes the next, ScanReadData hands out its bytes.
struct SideC {
  int32_t lBytes;
  int32_t lSeed;  // the side's bytes are DataByte(lSeed, offset)
  int32_t lSeparator;
};

struct ConfigC {
  int32_t lPagesAhead = 5;
  int32_t lByteLimit = 2048 * 1024;
  int32_t lBlock = 65528;  // bytes per data message, at most 65528
  int32_t bWindowSelectable = 0;
  // Non-zero: start-up loads the software thresholder and every page's forward-tags describe it
  // as 8-bit gray of kThresholdWidth pixels a row and ask for thresholding in this mode.
  int32_t lThresholdMode = 0;
};

constexpr int32_t kThresholdWidth = 100;

struct CallC {
  int32_t lOp;
  uint32_t dwFlags;
  int32_t lWindow;  // the driver's current window
  int32_t lPages;   // m_iNumberOfPages
  int32_t bFront;
  int32_t bDuplex;
  int32_t lScanType;  // the ScanType the calling thread sees
};

// The driver's scan state, as kQueryState answers it.
enum : int32_t { kStateIdle = 0, kStateStart, kStateTags, kStateData };

enum : int32_t {
  kQueryState = 1,
  kQueryScanCopy,
  kQueryHeld,
  kQueryPagesAhead,
};

// The test driver's tags beside those the scan engine reads.
constexpr uint16_t kTagXResolution = 282;
constexpr uint16_t kTagPageName = 0x1100;  // text: "side <seed>"
constexpr uint16_t kTagSeparatorPage = 4192;  // what JobSepMode reads

inline uint8_t DataByte(int32_t lSeed, int32_t lOffset) {
  return static_cast<uint8_t>(lSeed * 131 + lOffset * 7 + (lOffset >> 8));
}

}  // namespace scandrv
