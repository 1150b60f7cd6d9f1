// Unit readiness, reservation and the buffered-read mode of the K773x, and the waits of its
// device operations.
#include "device/k773xsense.h"
#include "device/k773xunit.h"
#include "model/k773xdrv.h"

namespace {

constexpr int32_t kUnitAttention = -4438;
constexpr int32_t kNotReady = -4400;
constexpr int kReadyAttempts = 3;
constexpr uint32_t kReadyWait = 500;
constexpr uint32_t kBufferedReadSettle = 1000;

}  // namespace

void K773xDriverC::DeviceWait(uint32_t dwMilliseconds) {
  m_deviceWait.Wait(dwMilliseconds, IsCallerThread() && m_iWholeWaits == 0 ? &m_bScanCancel : nullptr);
}

void K773xDriverC::SetScanCancel() {
  K773xDriverBaseC::SetScanCancel();
  m_deviceWait.Wake();
}

// A unit still not ready after its three tries counts as settled: the caller's own next command
// tells whether it is.
void K773xDriverC::WaitUnitReady() {
  for (int attempt = 1;; ++attempt) {
    try {
      k773x::TestUnitReadyCDB tur;
      Execute(tur);
      return;
    } catch (const SDKErrorC& e) {
      bool last = attempt == kReadyAttempts;
      if (e.Error() != kUnitAttention && e.Error() != kNotReady) throw;
      if (e.Error() == kUnitAttention && last) throw;
      DeviceWait(kReadyWait);
      if (last) return;
    }
  }
}

void K773xDriverC::ReserveUnit() {
  k773x::ReserveUnitCDB reserve;
  Execute(reserve);
  m_bReserved = true;
}

void K773xDriverC::ReleaseUnit() {
  if (!m_bReserved) return;
  k773x::ReleaseUnitCDB release;
  Execute(release);
  m_bReserved = false;
}

// The page goes out twice, read mode 3 then 0, both with clear mode 3: the scanner drops what
// it read ahead.
void K773xDriverC::SendBufferedReadMode() {
  if (!m_bBufferedRead) return;
  k773x::ModeSelectCDB cdb;
  k773x::ModeSelectBufferedRead page;
  page.ClearMode().SetBits(3);
  try {
    ExecWrite(cdb, page);
  } catch (const SDKErrorC&) {
    if (m_iModelCode != -1) throw;
    k773x::SenseData sense;
    GetSense(sense);
  }
  page.ReadMode().SetBits(0);
  ExecWrite(cdb, page);
  DeviceWait(kBufferedReadSettle);
}
