// The kit's abstract device: how the driver finds, opens, identifies and talks to its scanner.
// The defaults describe a driver without hardware ("None"); the SCSI device implements them.
#pragma once

#include <cstdint>
#include <string>

class SDKDriverBaseC;
struct AspiExecRequest;

class SDKDevC {
 public:
  SDKDevC() = default;
  virtual ~SDKDevC() = default;

  virtual void Init(uint32_t dwFlags);
  virtual void Uninit();
  virtual void RescanBus();
  virtual void Open(const char* lpszDevice);
  virtual void Close();
  // Stores the command time-out; answers the previous one (the base answers its argument).
  virtual int32_t SetTimeout(int32_t lMilliseconds);
  virtual void IterateBegin();
  // The next device of the walk; false at its end.
  virtual bool IterateNext(std::string& name, std::string& description);
  virtual bool Match(const char* lpszData, const char* lpszMask, int32_t lCount);
  virtual bool DeviceQuery();
  virtual int32_t Read(void* pBuffer, int32_t lSize);
  virtual void Write(const void* pData, int32_t lSize);
  // Raises the driver's error number for a finished command (lCode: an error already known,
  // pRequest: the finished request, or null).
  virtual void CheckStatus(int32_t lCode, const AspiExecRequest* pRequest);
  virtual void SetDriver(SDKDriverBaseC* pDriver);
  // The transport's version, major in the high 16 bits; the base answers 0.
  virtual int32_t GetVersion();

  // A SCSI device name as the device walk forms it: "SCSI t", "SCSI t:l", "SCSI a-t" or
  // "SCSI a-t:l", decimal, adapter below 8, target below 16, LUN below 8. False for any other text.
  static bool ParseScsiName(const char* lpszName, uint8_t& ucAdapter, uint8_t& ucTarget, uint8_t& ucLun);
  static constexpr int kMaxAdapters = 8;
  static constexpr int kMaxTargets = 16;
  static constexpr int kMaxLuns = 8;

  bool GetDevFlag() const { return m_bDevFlag; }
  SDKDriverBaseC* GetDevDriver() const { return m_pDevDriver; }

 protected:
  SDKDriverBaseC* m_pDevDriver = nullptr;
  bool m_bDevFlag = false;   // accept any matching device without asking the model
  bool m_bIterated = false;  // the walk has handed out its one entry
};
