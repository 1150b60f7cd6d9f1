// The K773x status check: every model command ends here. The kit's mapping first; its generic
// failure with sense data is decoded by the sense table, which may ask the scanner's hardware
// status and the driver's detection tags.
#include <algorithm>
#include <cstring>

#include "device/k773xsense.h"
#include "model/k773xdrv.h"

namespace {

constexpr int32_t kOtherFailure = -4561;
constexpr int32_t kEndOfData = -4700;

// The answers for one decode. The hardware status is read at most once, and never by the check
// of a command that the check itself sent.
class DriverAskC final : public k773x::SenseAskC {
 public:
  DriverAskC(K773xDriverC& driver, bool bMayRead) : m_driver(driver), m_bMayRead(bMayRead) {}

  int32_t ModelCode() override { return m_driver.m_iModelCode; }
  int32_t HardwareErrorCode() override {
    if (!m_bMayRead) return -1;
    if (m_lHardware < 0) m_lHardware = m_driver.ReadHardwareErrorCode();
    return m_lHardware;
  }
  int32_t TagLong(k773x::SenseTagE tag) override {
    switch (tag) {
      case k773x::SenseTagE::DetectSkew: return m_driver.DetectSkew.GetLong(0);
      case k773x::SenseTagE::DFDetectEnable: return m_driver.DFDetectEnable.GetLong(0);
      case k773x::SenseTagE::DetectJobSep: return m_driver.DetectJobSep.GetLong(0);
    }
    return 0;
  }
  void ReadLongStatus() override {
    if (!m_bMayRead) return;
    try {
      m_driver.ReadLongHardwareStatus();
    } catch (const SDKErrorC&) {
    }
  }

 private:
  K773xDriverC& m_driver;
  bool m_bMayRead;
  int32_t m_lHardware = -1;
};

class DepthScopeC {
 public:
  explicit DepthScopeC(int& depth) : m_depth(depth) { ++m_depth; }
  ~DepthScopeC() { --m_depth; }
  DepthScopeC(const DepthScopeC&) = delete;
  DepthScopeC& operator=(const DepthScopeC&) = delete;

 private:
  int& m_depth;
};

}  // namespace

void K773xDriverC::CheckStatus(int32_t lCode, const AspiExecRequest* pRequest) {
  m_iReadResidue = 0;
  try {
    StatusToError(lCode, pRequest);
    return;
  } catch (const SDKErrorC& e) {
    if (e.Error() != kOtherFailure) throw;
  }
  // Without sense data (an adapter error, another target status) there is nothing to decode.
  if (!HasSense(pRequest)) SDKRaise(kOtherFailure);

  // A copy: the hardware status read below reuses the request.
  k773x::SenseData sense;
  std::memcpy(sense.GetBuffer(), pRequest->sense, std::min<size_t>(sense.GetSize(), sizeof pRequest->sense));
  SDKDebugPrint(SDK_DBG_SCSI_CMD, "Got Sense Data:\n");
  sense.Dump(SDK_DBG_SCSI_DATA);

  if (sense.ILI().Get()) {
    // The bytes not transferred, which the image reading takes as a length.
    int64_t residue = static_cast<int32_t>(sense.dwInformationBytes().Get());
    m_iReadResidue = static_cast<int32_t>(std::clamp<int64_t>(residue, 0, pRequest->dwDataLength));
    SDKRaise(kEndOfData);
  }
  uint8_t key = static_cast<uint8_t>(sense.SenseKey().Get());
  if (key == 6) m_bGammaLoaded = m_bDitherLoaded = m_bReserved = false;  // the scanner was reset
  if (key == 11) m_bReserved = false;

  DepthScopeC depth(m_iCheckDepth);
  DriverAskC ask(*this, m_iCheckDepth == 1);
  int32_t error = k773x::SenseError(key, static_cast<uint8_t>(sense.ExtendedKey().Get()),
                                    static_cast<uint8_t>(sense.ExtendedQualifier().Get()), ask);
  if (error) SDKRaise(error);
}

int32_t K773xDriverC::ReadHardwareErrorCode() {
  k773x::HardwareStatusCDB cdb;
  k773x::HardwareStatusData data;
  ExecReadCmd(cdb, data);
  return static_cast<int32_t>(data.ErrorCode().Get());
}

void K773xDriverC::ReadLongHardwareStatus() {
  k773x::HardwareStatusCDB cdb;
  k773x::HardwareStatusLongData data;
  cdb.AllocationLength().SetWord(data.GetSize());
  ExecReadCmd(cdb, data);
}
