// The fix-up chain: the driver's scan queue repairs the image stream between the scan thread and
// its taker, so that the host receives what the image-description tags promise. Each repair is
// one stage that pulls from the one below it; the lowest pulls from the raw queue. A stage that
// is not triggered passes every message through unchanged; the tags flowing through decide, per
// window, which stages act.
//
// The common protocol of a stage's GetBuffer: what the stage holds goes first; otherwise a
// message is taken from below and passed up, held or deleted. A job separator error passes up
// unchanged; any other error and the scan's end drop what the stage holds and pass up.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/sdkpack.h"
#include "core/sdkqueue.h"
#include "core/sdkthr.h"

// The first message of a stage's own queue (which is not empty).
std::unique_ptr<SDKMsgC> SDKTakeHeld(SDKQueueC& queue);
// Deletes what a stage's own queue holds.
void SDKDropQueue(SDKQueueC& queue);
// True for the messages that end the scan for a stage: scan done, and errors other than -4464.
bool SDKIsScanEnd(const SDKMsgC& msg);
// The id of a long tag message, or 0 for any other message.
uint16_t SDKLongTagOf(const SDKMsgC& msg);
int32_t SDKLongValueOf(const SDKMsgC& msg);

class SDKFixStageC : public SDKMsgSourceC {
 protected:
  explicit SDKFixStageC(SDKMsgSourceC& below) : m_below(below) {}

  std::unique_ptr<SDKMsgC> Below(int32_t lTimeout, const SDKYieldFn& lpfnYield, int32_t lCategory) {
    return m_below.GetBuffer(lTimeout, lpfnYield, lCategory);
  }
  bool HasHeld() { return !m_held.IsEmpty(); }
  std::unique_ptr<SDKMsgC> TakeHeld() { return SDKTakeHeld(m_held); }
  void Hold(std::unique_ptr<SDKMsgC> pMsg) { m_held.PutBuffer(std::move(pMsg)); }

  SDKQueueC m_held;  // the stage's holding (output) queue

 private:
  SDKMsgSourceC& m_below;
};

// Holds a window's start and tags back until its data or end is known, so that a job separator
// raised at a page's start reaches the host in order and a page can be discarded whole (tag
// 30781). A window end it discards gives its pages-ahead place back.
class SDKDeferErrorQueueC : public SDKFixStageC {
 public:
  SDKDeferErrorQueueC(SDKMsgSourceC& below, SDKScanQueueC& scanQueue) : SDKFixStageC(below), m_scanQueue(scanQueue) {}
  std::unique_ptr<SDKMsgC> GetBuffer(int32_t lTimeout, const SDKYieldFn& lpfnYield, int32_t lCategory) override;

 private:
  void DropHeldWindows();
  void Discard(std::unique_ptr<SDKMsgC> pMsg);

  SDKScanQueueC& m_scanQueue;
  bool m_bHold = false;
  bool m_bDiscard = false;
};

// Feeds a window's gray or JPEG data to the software thresholder and replaces it with the 1-bit
// result and its tags (tag 4165 turns it on; tag 30776 keeps the scanned window as well).
class SDKThresholdQueueC : public SDKFixStageC {
 public:
  SDKThresholdQueueC(SDKMsgSourceC& below, SDKThrStateC& state, SDKScanQueueC& scanQueue)
      : SDKFixStageC(below), m_state(state), m_scanQueue(scanQueue) {}
  std::unique_ptr<SDKMsgC> GetBuffer(int32_t lTimeout, const SDKYieldFn& lpfnYield, int32_t lCategory) override;

 private:
  std::unique_ptr<SDKMsgC> OnTag(std::unique_ptr<SDKMsgC> pMsg);
  std::unique_ptr<SDKMsgC> OnData(std::unique_ptr<SDKMsgC> pMsg);
  void StartWindow(SDKMsgDataBaseC& data);
  void Write(SDKMsgDataBaseC& data, const char* lpszWhich);
  void FinishWindow(std::unique_ptr<SDKMsgC> pDone);
  void ReadHeader(const ThrPageInfo& info, std::vector<std::unique_ptr<SDKMsgC>>& out);
  // Ends the window's thresholding and raises -4433.
  [[noreturn]] void Fail();
  void EndWindow();

  SDKThrStateC& m_state;
  SDKScanQueueC& m_scanQueue;
  bool m_bActive = false;
  bool m_bNewWindow = false;
  bool m_bHeaderPending = false;
  bool m_bEnabled = false;
  bool m_bDualOutput = false;
  bool m_bStateKnown = false;  // tag 30775 said the page has a thresholder state
  int32_t m_lMode = 0;
  int32_t m_lImageWidth = 2544;
  int32_t m_lImageLength = 3300;
  int32_t m_lResolution = 300;
  int32_t m_lOutputPhotometric = 0;
  std::unique_ptr<ThrPageInfo> m_pPageInfo;
  uint64_t m_qwOutputBytes = 0;  // what ThrRead produced for the window so far
  int32_t m_lSourceWindow = 9999;
  int32_t m_lContrast = 50;
  int32_t m_lBrightness = 50;
  int32_t m_lCompression = 6;
};

// Hands line-sequential colour on as complete rows of three lines, in plane order 1, 2, 3.
class SDKFixLineOrderQueueC : public SDKFixStageC {
 public:
  explicit SDKFixLineOrderQueueC(SDKMsgSourceC& below) : SDKFixStageC(below) {}
  std::unique_ptr<SDKMsgC> GetBuffer(int32_t lTimeout, const SDKYieldFn& lpfnYield, int32_t lCategory) override;

 private:
  using RowC = std::array<std::unique_ptr<SDKMsgC>, 3>;

  std::unique_ptr<SDKMsgC> Next(int32_t lTimeout, const SDKYieldFn& lpfnYield, int32_t lCategory);
  // A window end waits while plane data it must follow is still held; true when it was held.
  bool HoldWindowEnd(std::unique_ptr<SDKMsgC>& pMsg);
  void ClearRows();
  void StoreLine(std::unique_ptr<SDKMsgC> pMsg, int32_t lPlane);

  bool m_bWindowOpen = false;
  int32_t m_lCapacity = 0;
  int32_t m_lBase = 0;
  int32_t m_alCounts[3] = {};
  std::vector<RowC> m_anRGBMsgs;
  SDKQueueC m_negative;
  std::unique_ptr<SDKMsgC> m_pHeldNegative;
  SDKQueueC m_side[2];
  std::unique_ptr<SDKMsgC> m_pHeldSide;
  int m_iHeldSide = 0;
};

// Makes the photometric interpretation match the data: uncompressed one-sample data tagged
// BlackIsZero is complemented and tagged WhiteIsZero, three-sample data is tagged RGB.
class SDKFixPhotometricQueueC : public SDKFixStageC {
 public:
  explicit SDKFixPhotometricQueueC(SDKMsgSourceC& below) : SDKFixStageC(below) {}
  std::unique_ptr<SDKMsgC> GetBuffer(int32_t lTimeout, const SDKYieldFn& lpfnYield, int32_t lCategory) override;

 private:
  bool m_bNewPage = false;
  bool m_bInvert = false;
  int32_t m_lPhotometric = 0;  // as the scanner tagged it
  int32_t m_lCompression = 1;
  int32_t m_lSamples = 1;
};

// Removes row padding, and turns line-interleaved colour into pixel-interleaved colour.
class SDKFixPackQueueC : public SDKFixStageC {
 public:
  explicit SDKFixPackQueueC(SDKMsgSourceC& below) : SDKFixStageC(below) {}
  std::unique_ptr<SDKMsgC> GetBuffer(int32_t lTimeout, const SDKYieldFn& lpfnYield, int32_t lCategory) override;

 private:
  enum : int32_t { kPass = 0, kRepack = 1, kStrip = 2 };

  void StartWindow();
  void Strip(SDKMsgDataBaseC& data);
  // Repacks what the message holds; false when the rest of the row is still to come.
  void Repack(SDKMsgDataBaseC& data);
  void FlushOutput();

  bool m_bNewPage = false;
  int32_t m_lMode = kPass;
  bool m_bResume = false;
  bool m_bSkipping = false;
  int32_t m_lColour = 0;
  int32_t m_lOutputRowBytes = 0;
  std::unique_ptr<SDKMsgDataC<65536>> m_pOutput;
  uint8_t* m_pOutputPtr = nullptr;
  SDKPackC m_pack;
  int32_t m_lSourceRowBytes = 0;
  int32_t m_lPadding = 0;
  int32_t m_lBytesLeft = 0;
  int32_t m_lSamples = 1;
  int32_t m_lBits = 1;
  int32_t m_lCompression = 1;
  int32_t m_lPlanar = 1;
  int32_t m_lAlignment = 1;
  int32_t m_lWidth = 1728;
};

// Turns 8-bit gray into 4-bit gray when tag 30779 asks for it.
class SDKConvert8to4C : public SDKFixStageC {
 public:
  explicit SDKConvert8to4C(SDKMsgSourceC& below) : SDKFixStageC(below) {}
  std::unique_ptr<SDKMsgC> GetBuffer(int32_t lTimeout, const SDKYieldFn& lpfnYield, int32_t lCategory) override;

 private:
  void Convert(const SDKMsgDataBaseC& data);
  void PutByte(uint8_t b);
  void FlushOutput();

  bool m_bNewPage = false;
  bool m_bActive = false;
  bool m_bPending = false;
  uint8_t m_bPendingNibble = 0;
  int32_t m_lRowWidth = 0;
  int32_t m_lPixel = 0;  // pixels of the current row so far
  std::unique_ptr<SDKMsgDataC<65536>> m_pOutput;
  uint8_t* m_pOutputData = nullptr;
  int32_t m_lOutputCount = 0;
  int32_t m_lSamples = 1;
  int32_t m_lBits = 1;
  int32_t m_lPlanar = 1;
  int32_t m_lCompression = 1;
  int32_t m_lWidth = 1728;
  bool m_bEnable = false;
};

// The driver's scan queue and the top stage of the chain: the raw queue with the other stages on
// top in their order, the last of which reduces colour to palette indices when tag 4159 asks.
class SDKFixPaletteQueueC : public SDKScanQueueC {
 public:
  explicit SDKFixPaletteQueueC(SDKThrStateC& thresholder);

  // The taker's get pulls through every stage.
  std::unique_ptr<SDKMsgC> GetBuffer(int32_t lTimeout, const SDKYieldFn& lpfnYield, int32_t lCategory) override;
  // Logs the message, then queues it as the raw queue does.
  void PutBuffer(std::unique_ptr<SDKMsgC> pMsg) override;

 private:
  void StartWindow();
  void Convert(const SDKMsgDataBaseC& data);
  void PutIndex(uint8_t b);
  void PutNibble(uint8_t n);
  void EndRow();
  void BuildTable(int iCodeBits);
  void FlushOutput();

  SDKDeferErrorQueueC m_defer;
  SDKThresholdQueueC m_threshold;
  SDKFixLineOrderQueueC m_lineOrder;
  SDKFixPhotometricQueueC m_photometric;
  SDKFixPackQueueC m_pack;
  SDKConvert8to4C m_convert8to4;

  SDKQueueC m_held;
  bool m_bNewPage = false;
  bool m_bActive = false;
  std::unique_ptr<SDKMsgDataC<8192>> m_pOutput;
  int32_t m_lOutputSize = 0;
  int32_t m_lSamples = 1;
  int32_t m_lBits = 1;
  int32_t m_lWidth = 1728;
  int32_t m_lColorReduction = 0;
  uint32_t m_dwAccumulator = 0;  // source bits not yet used
  int32_t m_lAccBits = 0;
  int32_t m_lNibbleMultiplier = 16;
  uint8_t m_bNibbleByte = 0;
  int32_t m_lPixel = 0;
  uint32_t m_dwCodeMask = 0;
  std::vector<uint8_t> m_table;  // code to palette index
  int m_iTableBits = 0;
};
