// The kit's SCSI device: the device interface over the ASPI-shaped transport. It loads the
// transport, inquires the adapters, names and enumerates the devices on the buses, opens the
// scanner by its connection name, recognises it by its inquiry data and executes commands with
// time-outs and status mapping. The device "None" is simulated: every command succeeds without a
// bus and reads give zeros.
//
// One lock serialises the device's commands: the host's thread and the scan thread may both use
// it, one command at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "aspi/aspi.h"
#include "core/sdkdev.h"
#include "core/sdkprint.h"
#include "device/sdkcmd.h"
#include "platform/qoxdefs.h"
#include "platform/sync.h"

class SDKMsgDataBaseC;

class SDKScsiC : public virtual SDKDevC {
 public:
  static constexpr uint32_t kNoLimit = 0xFFFFFFFFu;
  static constexpr int32_t kDefaultTimeout = 5000;
  static constexpr int32_t kSenseLength = 14;
  static constexpr int32_t kInquirySize = 111;  // the largest inquiry the scratch area holds
  static constexpr uint32_t kHungGrace = 10000;  // waited beyond the command time-out
  static constexpr uint32_t kRetryWait = 5000;

  SDKScsiC();
  ~SDKScsiC() override;
  SDKScsiC(const SDKScsiC&) = delete;
  SDKScsiC& operator=(const SDKScsiC&) = delete;

  // The device interface.
  void Init(uint32_t dwOptions) override;
  void Uninit() override { Term(); }
  void RescanBus() override;
  void Open(const char* lpszDevice) override;
  void Close() override;
  int32_t SetTimeout(int32_t lMilliseconds) override;
  void IterateBegin() override;
  bool IterateNext(std::string& name, std::string& description) override;
  bool Match(const char* lpszHex, const char* lpszMask, int32_t lCount) override;
  int32_t Read(void* pBuffer, int32_t lSize) override;
  void Write(const void* pData, int32_t lSize) override;
  void CheckStatus(int32_t lCode, const AspiExecRequest* pRequest) override;
  int32_t GetVersion() override { return static_cast<int32_t>(m_dwAspiVersion); }

  // Closes the event, returns the transfer buffer and unloads the transport.
  void Term();
  // Asks the transport for a transfer buffer (0 or 512 KiB and more: 512 KiB).
  virtual bool AllocAspiBuffer(uint32_t dwSize);
  // INQUIRY of the current device into the scratch area.
  void Inquire(int32_t lLength);

  // Command execution. Each returns when the command succeeded and throws its error otherwise.
  void Execute(SDKCmdC& cmd);
  // Reads into a data object (length 0: the object's size).
  void ExecReadCmd(SDKCmdC& cmd, SDKCmdC& data, uint32_t dwLength = 0);
  void ExecRead(SDKCmdC& cmd, void* pBuffer, uint32_t dwLength);
  // Reads into a data message's buffer (length 0: the message's length); a length beyond what
  // the message can carry is refused. Answers the bytes the transfer filled.
  uint32_t ExecReadMsg(SDKCmdC& cmd, SDKMsgDataBaseC& msg, uint32_t dwLength = 0);
  void ExecWrite(SDKCmdC& cmd, SDKCmdC& data, uint32_t dwLength = 0);
  void ExecWriteBuf(SDKCmdC& cmd, const void* pBuffer, uint32_t dwLength);
  void ExecReadRaw(const uint8_t* pCdb, void* pBuffer, uint32_t dwLength);
  void ExecWriteRaw(const uint8_t* pCdb, const void* pBuffer, uint32_t dwLength);
  // The one road to the transport. CDB length 0: by the operation code's group. Answers the bytes
  // of the length the transfer moved, as far as the transport tells.
  uint32_t ExecSrb(const uint8_t* pCdb, uint32_t dwCdbLength, void* pBuffer, uint32_t dwLength, uint8_t ucDirection);
  // Copies the sense bytes that came back with the last command into a sense object.
  void GetSense(SDKCmdC& sense);
  // The kit's mapping of a finished request to an error number (thrown; success returns).
  void StatusToError(int32_t lError, const AspiExecRequest* pRequest);

  // The length of a transfer whose size the caller chooses: dwWanted, or where the maximum
  // transfer is smaller, the maximum rounded down to a multiple of dwStep, but never below one
  // step (which a maximum smaller than that then refuses).
  uint32_t TransferLength(uint32_t dwWanted, uint32_t dwStep) const;
  // The CDB length of an operation code's group; 0 for the groups without one.
  static uint32_t CdbLength(uint8_t ucOpcode);
  // True when the target answered CHECK CONDITION and the transport returned sense with it.
  static bool HasSense(const AspiExecRequest* pRequest);
  // Whether the simulated connection is offered ("SimulatedConnection" of section "Scanner").
  static bool SimulatedConnectionOn();

  // State, for the driver and for tests.
  bool IsAspiLoaded() const { return m_pAspi != nullptr; }
  uint8_t AdapterCount() const { return m_ucAdapterCount; }
  bool AdapterPresent(int i) const { return i >= 0 && i < kAspiMaxAdapters && m_bAdapterPresent[i]; }
  uint8_t Adapter() const { return m_ucAdapter; }
  uint8_t Target() const { return m_ucTarget; }
  uint8_t Lun() const { return m_ucLun; }
  uint16_t BufferAlignment() const { return m_wAlignment; }
  uint32_t MaxTransfer() const { return m_dwMaxTransfer; }
  bool IsNewAspi() const { return m_bNewAspi; }
  int32_t CommandTimeout() const { return m_lTimeout; }
  int32_t AspiTimeout() const { return m_lAspiTimeout; }
  const uint8_t* InquiryScratch() const { return Scratch(); }
  int32_t ValidInquiryLength() const { return m_lValidInquiry; }
  const AspiBufferDesc& AspiBuffer() const { return m_aspiBuffer; }
  const AspiExecRequest& Request() const { return m_srb; }

 protected:
  uint8_t* Scratch();
  const uint8_t* Scratch() const { return const_cast<SDKScsiC*>(this)->Scratch(); }
  // The driver's status check, or the kit's own while discovery runs.
  void RunStatusCheck(int32_t lError);
  // Waits for a command that did not end in time: aborts it, asks the user, and never lets it
  // go while the transport still owns it.
  void HandleHung(uint32_t dwRetryWait);
  void SyncTimeout();
  void ApplyAlignment(uint16_t wMask);
  bool InquireAdapter(uint8_t ucAdapter, AspiHaInquiry& inquiry);
  // The next address of the enumeration; false when no adapter is left.
  bool StepAddress();
  std::string DeviceName() const;

  plat::CriticalSection m_csCommands;
  uint32_t m_dwOptions = 0;
  int32_t m_lTimeout = kDefaultTimeout;
  int32_t m_lAspiTimeout = 0;
  int32_t m_lSenseLength = kSenseLength;
  uint16_t m_wAlignment = 1;
  bool m_bDiscovery = false;
  bool m_bAdapterPresent[kAspiMaxAdapters] = {};
  uint8_t m_ucAdapterCount = 0;
  uint8_t m_ucAdapter = 0;
  uint8_t m_ucTarget = 0;
  uint8_t m_ucLun = 0;
  uint8_t m_scratchSpace[kInquirySize + 257] = {};
  int32_t m_lValidInquiry = 0;
  AspiExecRequest m_srb;
  std::unique_ptr<AspiLibraryC> m_pAspi;
  AspiBufferDesc m_aspiBuffer;
  std::unique_ptr<plat::Event> m_pEvent;
  bool m_bNewAspi = false;
  uint32_t m_dwMaxTransfer = kNoLimit;
  bool m_bOfferSimulated = false;
  uint32_t m_dwAspiVersion = 0;
};
