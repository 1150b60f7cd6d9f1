// A host that runs scans through QoxMain on the scripted scanner module, with a recording next
// module, and reads pages the way a host does.
#pragma once

#include <functional>
#include <vector>

#include "core/sdkscan.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/scandrv.h"

namespace e2e {

qoxhost::ModuleC& ScanModule();

// The NopageTimeout a host sets: an hour.
constexpr int32_t kNoStaleReports = 3600000;

class ScanHostC {
 public:
  // Opens and starts a driver of the scripted module with this configuration; the recording
  // next module is linked at the driver level.
  explicit ScanHostC(const scandrv::ConfigC& config = {});

  QoxResult Send(uint16_t wMsg, QoxParam lParam1 = 0, QoxParam lParam2 = 0) { return drv.Send(wMsg, lParam1, lParam2); }
  void SetTag(uint16_t wTagID, int32_t lValue);
  int32_t Tag(uint16_t wTagID);
  // Puts sides into the hopper: each of lBytes bytes, seeds counting up from lSeed.
  void Load(int iCount, int32_t lBytes, int32_t lSeed = 1, int32_t lSeparator = scandrv::kSepNone);
  void Load(const std::vector<scandrv::SideC>& sides);
  void Step(int32_t lOp, int32_t lCall, int32_t lError, int32_t lAction = scandrv::kActNone, int32_t lArg = 0,
            int32_t lArg2 = 0);
  std::vector<scandrv::CallC> Calls();
  // The calls of one operation, in order.
  std::vector<scandrv::CallC> Calls(int32_t lOp);
  int32_t Query(int32_t lWhat) { return Send(scandrv::kMsgQuery, lWhat); }
  // Spins (without sleeping) until the question has the answer.
  void WaitFor(int32_t lWhat, int32_t lAnswer);
  // Spins until the operation has been called n times.
  void WaitForCalls(int32_t lOp, size_t n);
  // Until the scan thread has put its last message (its tag copies are dropped).
  void WaitForScanEnd() { WaitFor(scandrv::kQueryScanCopy, 0); }

  QoxResult StartPage() { return Send(QOX_DRV_SPAGE); }
  QoxResult Forward() { return Send(QOX_DRV_FORWARD); }
  QoxResult PutData(uint8_t* pBuffer, uint16_t wSize) {
    return Send(QOX_DRV_DATA, wSize, reinterpret_cast<QoxParam>(pBuffer));
  }
  QoxResult EndStack() { return Send(QOX_DRV_ESTACK); }
  // The page-loaded question with bit 0 set (asking about the feeder); the answer, or -1.
  int32_t PageLoaded(QoxResult* pResult = nullptr, QoxParam lParam1 = 1);

  struct WindowC {
    std::vector<QoxResult> results;  // every PutData answer, the last one negative
    std::vector<uint8_t> bytes;
  };
  // PutData with buffers of wSize bytes until a negative answer.
  WindowC ReadWindow(uint16_t wSize = 32768);
  // A whole page: start page, the window's data, end stack; the data and the answers.
  struct PageC {
    QoxResult start = 0;
    WindowC window;
    QoxResult end = 0;
  };
  PageC ReadPage(uint16_t wSize = 32768);

  qoxhost::DriverC drv{ScanModule()};
  qoxhost::ChainModuleC next;
};

// Whether bytes are a side's data from its start.
bool IsSideData(const std::vector<uint8_t>& bytes, int32_t lSeed, size_t expectedSize);

}  // namespace e2e
