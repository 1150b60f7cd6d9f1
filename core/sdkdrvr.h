// The kit's driver class: one object per open driver handle. The model driver derives from it,
// overrides some of its operations and adds one member object per tag.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/qoxabi.h"
#include "core/sdkdefv.h"
#include "core/sdkdev.h"
#include "platform/prompt.h"
#include "platform/qoxdefs.h"

class SDKTagBaseC;
class SDKMsgC;

// The host's paint callback: (code, parameter, user value) -> signed result.
using SDKPaintProc = int32_t(QOXAPI*)(int32_t lCode, QoxParam lParam, QoxParam lUser);

// One entry of the driver's tag table.
struct SDKTagEntryC {
  SDKTagBaseC* pTag;
  uint16_t wTagID;
};

class SDKDriverBaseC : public virtual SDKDevC {
 public:
  SDKDriverBaseC();
  ~SDKDriverBaseC() override;
  SDKDriverBaseC(const SDKDriverBaseC&) = delete;
  SDKDriverBaseC& operator=(const SDKDriverBaseC&) = delete;

  // Operations the model may override, in the kit's order.
  virtual int32_t ModelHookA(int32_t lValue);
  virtual int32_t ModelHookB(int32_t lValue);
  virtual int32_t ModelHookC();
  virtual QoxResult HandleMessage(void* hRec, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2);
  virtual void NewDriver();
  virtual void StartDriver();
  virtual void EndDriver();
  virtual bool IsModelSupported(const char* lpszIdentification);
  virtual void ScanBatchStart(uint32_t dwFlags);
  virtual void ScanBatchFinish(uint32_t dwFlags);
  virtual bool IsPageLoaded(uint32_t dwFlags);
  virtual void ScanPageStart(uint32_t dwFlags);
  virtual void ScanPageFinish(uint32_t dwFlags);
  virtual void PutDataAbort();
  virtual void ScanReadData(std::unique_ptr<SDKMsgC>& pMsg, uint32_t dwFlags);
  virtual void ScanReadDataFirst(std::unique_ptr<SDKMsgC>& pMsg, uint32_t dwFlags);
  virtual void ScanCancel(uint32_t dwFlags);
  virtual void ScanStop(uint32_t dwFlags);
  virtual void ScanForwardTags(uint32_t dwFlags);
  virtual void PollDeviceStatus();
  virtual void ModelHookD(int32_t lValue, int32_t* plValue);
  virtual void ScanThreadInit();
  virtual void ScanThreadExit();
  // The model's property table (SDKDefEntryC rows); a bare driver has none.
  virtual std::span<const SDKDefEntryC> GetModelTable();
  virtual void ScanCleanup();

  // Tag table.
  void AddTag(SDKTagBaseC* pTag);
  SDKTagBaseC* FindTag(uint16_t wTagID);
  SDKTagBaseC* FindTagNE(uint16_t wTagID);
  SDKTagBaseC* FindTagByName(const char* lpszName);
  SDKTagBaseC* FindTagByNameNE(const char* lpszName);
  void BeginScanCopyAll();
  void EndScanCopyAll();
  // The scan thread's tag value cache: on (every tag's cached value made invalid) or off for
  // every tag, and the driver's own switch.
  void EnableTagCache();
  void DisableTagCache();
  std::vector<SDKTagEntryC>& TagTable() { return m_tagTable; }

  // This driver's own copy of its model's property table.
  std::span<SDKDefEntryC> ModelTable();

  // True when the calling thread is the scan-context thread.
  bool IsCallerThread() const;

  // Members shared by several parts of the kit.
  int32_t m_iDialogNesting = 0;
  plat::WindowHandle m_hDialog = nullptr;
  uint32_t m_dwDialogFlags = 0;
  int32_t m_bDialogActive = 0;
  SDKPaintProc m_pfnPaint = nullptr;
  QoxParam m_lPaintUser = 0;
  std::atomic<bool> m_bBulkTagUpdate{false};  // read by the scan thread in every tag check
  int32_t m_iModelCode = -1;
  uint32_t m_dwModeMask = 0;
  bool m_bForceUpdate = false;
  bool m_bStarted = false;
  std::atomic<uint32_t> m_dwScanThreadId{0};  // the scan-context thread, 0 when none
  std::atomic<bool> m_bScanCopy{false};       // the scan thread's tag copies are in use
  uint32_t dwFlags = 0;
  bool m_bDeviceInit = false;
  ModuleLink m_links[4] = {};
  int32_t m_iLevel = 0;
  void* m_pHandleRec = nullptr;
  uint16_t m_wErrorContext = 0;
  uint32_t m_dwRequestTick = 0;
  bool m_bDeveloperView = false;
  SDKTagBaseC* m_pWindow = nullptr;
  SDKTagBaseC* m_pSubWindow = nullptr;
  int32_t m_iLocNesting = 0;
  char m_szDriverName[260] = {};
  std::atomic<bool> m_bTagCacheOn{false};  // switched by the scan thread, read by element references

 private:
  std::vector<SDKTagEntryC> m_tagTable;
  std::atomic<size_t> m_iTagCacheIndex{0};  // position of the last tag FindTag found
  std::unique_ptr<SDKDefCopyC> m_pModelTable;
};
