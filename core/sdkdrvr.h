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
#include "core/sdkcaps.h"
#include "core/sdkctrl.h"
#include "core/sdkdefv.h"
#include "core/sdkdev.h"
#include "core/sdkdlgst.h"
#include "core/sdkfixq.h"
#include "core/sdkqueue.h"
#include "core/sdkthr.h"
#include "platform/prompt.h"
#include "platform/qoxdefs.h"
#include "platform/sync.h"
#include "platform/thread.h"
#include "tags/sdkchcache.h"
#include "tags/sdkelem.h"  // the settings writer and reader

class SDKTagBaseC;
class SDKRatC;
class CIPManager;
class SDKCustCtrlC;
class SDKFilterIPC;

// What a scan's filter thread uses, copied by StartPage on the host's thread as the scan copies
// are made: the thread reads no tag while it runs.
struct SDKFilterJobC {
  std::string pipe;           // the filter string
  bool bControl = false;      // a control tag is set: the manager is loaded
  bool bComVariant = false;   // the page-buffer variant
  bool bFilter = false, bBarcode = false, bPatch = false;
  std::string filterParameters, barcodeParameters, patchParameters;
  std::vector<int32_t> barTypes;
  int32_t lDeskew = 0, lFillColor = 0, lDirection = 0, lBlackBorder = 0;
};


// One entry of the driver's tag table.
struct SDKTagEntryC {
  SDKTagBaseC* pTag;
  uint16_t wTagID;
};

// The host side of a scan.
enum SDKScanStateE : int32_t {
  ScanIdle = 0,   // no scan
  ScanStart = 1,  // a scan thread runs, no page open on the host side
  ScanTags = 2,   // a page's window start was taken
  ScanData = 3,   // the page's data is being read
};

// The mode class of a sample layout: 0 black and white, 1 gray, 2 colour.
int SDKModeClassOf(int32_t lSamples, int32_t lBits, int32_t lPhotometric, bool bPaletteCapable);
bool SDKIsModeClassOf(int iClass, int32_t lSamples, int32_t lBits, int32_t lPhotometric, bool bPaletteCapable);
// The quarter turns (1 to 4) between the scan orientation and the data orientation.
int SDKDataRotationOf(int32_t lScanOrientation, bool bHasDataOrientation, int32_t lDataOrientation);

class SDKDriverBaseC : public virtual SDKDevC {
 public:
  SDKDriverBaseC();
  ~SDKDriverBaseC() override;
  SDKDriverBaseC(const SDKDriverBaseC&) = delete;
  SDKDriverBaseC& operator=(const SDKDriverBaseC&) = delete;

  // Operations the model may override, in the kit's order.
  virtual void GetToolTipText(void* pNotification);
  virtual int32_t ModelHookA(int32_t lValue);
  virtual int32_t ModelHookB(int32_t lValue);
  virtual int32_t ModelHookC();
  virtual int32_t PipelineElementRun();
  virtual QoxResult HandleMessage(void* hRec, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2);
  virtual void NewDriver();
  virtual void StartDriver();
  virtual void EndDriver();
  virtual bool IsModelSupported(const char* lpszIdentification);
  virtual bool IsFeederInstalled(uint32_t dwSourceCaps);
  virtual void SetScanCancel();
  virtual void SetScanStop();
  virtual void ScanPages(int32_t iPages, uint32_t dwFlags);
  virtual void ScanBatchStart(uint32_t dwFlags);
  virtual void ScanBatchFinish(uint32_t dwFlags);
  virtual bool IsPageLoaded(uint32_t dwFlags);
  virtual void ScanPageStart(uint32_t dwFlags);
  virtual void ScanPageFinish(uint32_t dwFlags);
  virtual void PutDataAbort(int32_t lCode);
  virtual void ScanReadData(std::unique_ptr<SDKMsgC>& pMsg, uint32_t dwFlags);
  virtual void ScanReadDataFirst(std::unique_ptr<SDKMsgC>& pMsg, uint32_t dwFlags);
  virtual void ScanCancel(uint32_t dwFlags);
  virtual void ScanStop(uint32_t dwFlags);
  virtual void ScanForwardTags(uint32_t dwFlags);
  virtual void HandleBatchSep();
  virtual int32_t JobSepMode();
  virtual void SimulateNoPage();
  virtual void PollDeviceStatus();
  virtual void FilterPages();
  virtual void CustomFilterPages();
  virtual void PostFilterPages();
  virtual const char* GetFilterString();
  // The image-processing manager as the filter threads use it; the kit has none.
  virtual SDKFilterIPC* FilterIP() { return nullptr; }
  // Whether FilterEnabled, BarcodeEnabled, PatchcodeEnabled, BlackBorderRemoval or Deskew reads
  // non-zero.
  bool AnyControlTagSet();
  // Copies what the filter thread of the coming scan uses (on the host's thread).
  void MakeFilterJob(const char* lpszPipe);
  virtual void ModelHookD(int32_t lValue, int32_t* plValue);
  virtual void ScanThreadInit();
  virtual void ScanThreadExit();
  // Test seam: runs on the scan thread once its last message is queued, before it lets the tag
  // copies go. The kit's does nothing.
  virtual void ScanEndSeam();
  virtual int32_t OpenGammaFile(SDKTagBaseC* pData, SDKTagBaseC* pLength, plat::WindowHandle hOwner);
  virtual int32_t ReadGammaFile(uint16_t wTagID, plat::WindowHandle hOwner);
  virtual int32_t SendGammaTag(SDKTagBaseC* pTag);
  virtual int32_t SendGamma(uint16_t wTagID);
  virtual int32_t OpenDitherFile(SDKTagBaseC* pData, SDKTagBaseC* pLength, SDKTagBaseC* pWidth,
                                 plat::WindowHandle hOwner);
  virtual int32_t ReadDitherFile(uint16_t wTagID, plat::WindowHandle hOwner);
  virtual int32_t SendDitherTag(SDKTagBaseC* pTag);
  virtual int32_t SendDither(uint16_t wTagID);
  virtual void TagSaveFileEx(SDKTagWriterProc pfnWriter, void* pContext);
  virtual void TagRestoreFileEx(SDKTagReaderProc pfnReader, void* pContext);
  virtual void GetCounterTags(int16_t iSize, char* lpszText);
  virtual void SetCounterTags(const char* lpszText);
  // The model's property table (SDKDefEntryC rows); a bare driver has none.
  virtual std::span<const SDKDefEntryC> GetModelTable();
  virtual void SetCapabilities();
  virtual bool IsLandscapeAllowed();
  virtual void GetAreaLimits(int iAxis, SDKRatC* pMin, SDKRatC* pMax);
  virtual void GetPixelLimits(int iAxis, int32_t* plMin, int32_t* plMax, int32_t* plSizeStep, int32_t* plPosStep);
  virtual int32_t GetWindowPixels(int iAxis, bool bSize);
  virtual int32_t GetDeviceWindowPixels(int iAxis, bool bSize);
  virtual void ScanCleanup();
  // Gives the driver members that follow tag values their scan copy, with the tags' own copies
  // and before the scan's thread starts (the kit's: the depth limits, m_scanLimits).
  virtual void BeginScanCopyMembers();

  // The capability set's helpers.
  // Rebuilds the page-size table and the window limits from the model's properties; the default
  // page is the one the settings file names, when it is a page of the table. Only where no scan
  // runs (start-up): the scan reads the table.
  void BuildPageSizes();
  // The page-size table of a model's properties, read without touching the driver's own.
  SDKPageTableC ReadPageSizes(int32_t lModelCode);
  // The "DefaultPageSize" of the driver's section of the settings file ("" when none).
  std::string SavedDefaultPageName();
  // The page of the driver's table with that name, or null.
  const SDKAsciiChoiceItemC* FindPageSize(const char* lpszName) const;
  // Makes the driver's page of that name its default page; false (nothing changed) when the
  // table has no such page. Only where no scan runs.
  bool UseDefaultPage(const char* lpszName);
  // BitsPerSample rounded up to 1, 2, 4, 8 or 16.
  int32_t GetStorageBits();
  // Steps in pixels (dir 0 the width direction, 1 the length direction); a step given in bytes
  // is turned into pixels at the current storage bits.
  int32_t GetPositionStep(int iDir);
  int32_t GetSizeStep(int iDir);
  // The size step as stored (before GetSizeStep turns it into pixels) and the largest width and
  // length, as the caller sees them: the scan's thread reads the copy made when its scan started,
  // everyone else the driver's own (m_lSizeStep, m_MaxWidth, m_MaxLength), so that a depth the
  // host sets while a scan runs moves only the host's limits.
  int32_t StoredSizeStep(int iDir) const;
  SDKRatC MaxWidth() const;
  SDKRatC MaxLength() const;
  static bool IsStandardMode(int32_t lCode);
  // The packed width and length of the current page size: PageSize's text (as its read conforms
  // it) looked up in its choice; a text that names no item there gives the choice's default item.
  void CurrentPageSize(int32_t& lWidth, int32_t& lLength);
  bool IsFilterAvailable();
  bool IsBarcodeAvailable();

  // Tag table and control list.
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
  size_t TagCacheIndex() const { return m_iTagCacheIndex.load(std::memory_order_relaxed); }
  // A new control comes first: the list runs from the newest control to the oldest.
  void LinkControl(SDKCtrlNodeC* pControl) { pControl->LinkAfter(&m_controls); }
  SDKCtrlNodeC& ControlList() { return m_controls; }
  void UpdateControls(bool bForce);
  void SetDialogDefaults(plat::WindowHandle hDialog);
  // The ids of the tags that SetDialogDefaults resets for a dialog, in list order.
  std::vector<uint16_t> DialogDefaultTags(plat::WindowHandle hDialog) const;

  // Module chain.
  void SetNext(const ModuleLink* pLink);
  void GetNext(ModuleLink* pLink) const;
  QoxResult NewStackPageZone(DriverHandleRec* pRec, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2);
  QoxResult EndStackPageZone(DriverHandleRec* pRec, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2);
  QoxResult NewData(DriverHandleRec* pRec, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2);
  QoxResult PassToNext(uint16_t wMsg, QoxParam lParam1, QoxParam lParam2);
  QoxResult SendToNext(uint16_t wMsg, QoxParam lParam1, QoxParam lParam2);
  // A message without a handler of its own: logged and passed on, masked to its low 12 bits.
  QoxResult PassOnMessage(uint16_t wMsg, QoxParam lParam1, QoxParam lParam2);
  const ModuleLink& CurrentLink() const { return m_links[m_iLevel]; }

  // The error text message: fills lpszBuffer (128 bytes at most) with the text of lCode.
  bool GetString(int32_t lCode, char* lpszBuffer);
  // Driver permissions: a model text names the scanner.
  void DriverPerms(const char* lpszModel, uint32_t dwPermissions);

  // Start-up steps. Once the model is identified and its device open: the capability set, every
  // tag's id, the kit's cached tags, every tag initialised and defaulted, the thresholder.
  void SetUpModel();
  // The tags the kit itself uses, looked up in the tag table (-4502 for a
  // missing one it cannot do without).
  void CacheKitTags();
  // Initialises every tag but the configuration tags with the bulk flag set, then sets every tag
  // but the configuration tags to its default.
  void InitializeTags();
  // Writes every tag with an id and its value to the debug log (a debugging aid).
  void DumpTags();
  // The start's and the end's steps of the image-processing manager (core/sdkipstep.cpp).
  // The kit makes no manager: a model whose module holds the image-processing manager makes it
  // and tells it the capability set's image-processing features.
  virtual void CreateIPManager() {}
  virtual void ConfigureIPManager() {}
  void DeleteIPManager();
  // BarType into the manager's selection (every code but 0 and 8, in element order), and the
  // manager's selection back into BarType (the offered codes it holds in list order, then 8 when
  // BarType held it, then zeros; the offered codes + 1 elements). Nothing without BarType.
  void SyncBarTypes();
  void PullBarTypes();

  // Tag access (the tag messages). Rationals travel as numerator and denominator.
  int32_t TagGetLong(uint16_t wTagID, uint16_t wIndex);
  int32_t TagGetLongNE(uint16_t wTagID, uint16_t wIndex, int32_t lDefault);
  void TagGetRational(uint16_t wTagID, uint16_t wIndex, int32_t* plNum, int32_t* plDen);
  void TagGetAscii(uint16_t wTagID, uint16_t wLength, char* pBuffer);
  int32_t TagGetLength(uint16_t wTagID);
  int32_t TagGetTwainInfo(uint16_t wTagID);
  int32_t TagGetLongDefault(uint16_t wTagID, uint16_t wIndex);
  void TagGetRationalDefault(uint16_t wTagID, uint16_t wIndex, int32_t* plNum, int32_t* plDen);
  void TagGetAsciiDefault(uint16_t wTagID, uint16_t wLength, char* pBuffer);
  int32_t TagGetLengthDefault(uint16_t wTagID);
  uint16_t GetType(uint16_t wTagID);
  uint16_t GetChoiceCount(uint16_t wTagID);
  uint32_t GetChoiceFlags(uint16_t wTagID);
  int32_t GetChoiceLong(uint16_t wTagID, uint16_t wIndex);
  void GetChoiceRational(uint16_t wTagID, uint16_t wIndex, int32_t* plNum, int32_t* plDen);
  const char* GetChoiceAscii(uint16_t wTagID, uint16_t wIndex);
  uint16_t GetChoiceAsciiLen(uint16_t wTagID, uint16_t wIndex);
  uint16_t TagGetAffectCount(uint16_t wTagID);
  uint16_t TagGetAffect(uint16_t wTagID, uint16_t wIndex);
  void TagSetLong(uint16_t wTagID, uint16_t wIndex, int32_t lValue);
  // The long set of a tag that holds an address: the whole pointer-sized value.
  void TagSetAddress(uint16_t wTagID, uint16_t wIndex, QoxParam lValue);
  void TagSetRational(uint16_t wTagID, uint16_t wIndex, int32_t lNum, int32_t lDen);
  void TagSetAscii(uint16_t wTagID, const char* lpszValue);
  void TagSetLength(uint16_t wTagID, int32_t lLength);
  void TagSetDefault(uint16_t wTagID);
  void TagSaveValue(uint16_t wTagID);
  void TagRestoreValue(uint16_t wTagID);
  void TagFlushValue(uint16_t wTagID);
  // The size message 1044 gives for a choice text, and the most that 1043 copies of it: its
  // length with the terminator, at most 0xFFFF.
  static uint16_t ChoiceAsciiSize(const char* lpszText);
  // The mirror rule: a per-window setting made while the first front window is selected goes to
  // the first back window too.
  bool BeginBackWindowMirror(SDKTagBaseC* pTag);
  void EndBackWindowMirror();
  // Tag values that the scan reported, applied on the host side: forwarded to the next module
  // when asked, stored into the driver's own tag when it is sticky, the message deleted; a
  // failing forward is raised last.
  void ApplyTagLongMsg(std::unique_ptr<SDKMsgTagLongC> pMsg, bool bForward);
  void ApplyTagAsciiMsg(std::unique_ptr<SDKMsgTagAsciiC> pMsg, bool bForward);
  void ApplyTagRatMsg(std::unique_ptr<SDKMsgTagRatC> pMsg, bool bForward);

  // Tag values in a settings file (section or null for the device key, file or null).
  void TagSaveFile(const char* lpszSection, const char* lpszFile);
  void TagRestoreFile(const char* lpszSection, const char* lpszFile);

  // Dialogs run on the host's thread.
  int32_t SetDialog(plat::WindowHandle hParent, uint32_t dwFlags);
  int32_t AboutDialog(plat::WindowHandle hParent);
  int32_t ConfigureDialog(plat::WindowHandle hParent);
  int32_t MoreDialog(plat::WindowHandle hParent);
  int32_t AreaDialog(plat::WindowHandle hParent, uint32_t dwFlags);
  int32_t ExtendedDialog(plat::WindowHandle hParent, SDKModelessDlgRecord* pRecord);
  int32_t WiaDialog(plat::WindowHandle hParent, SDKModelessDlgRecord* pRecord);
  // The runners: a modal dialog (0 for OK, -4526 for a reported cancel, -1 when no template could
  // be created; pbCancelled, when given, tells whether the user cancelled), and a modeless one,
  // which stays open when the runner returns 0.
  int32_t RunDialog(plat::WindowHandle hParent, const char* lpszName, uint32_t dwFlags, bool* pbCancelled = nullptr);
  int32_t RunModelessDialog(plat::WindowHandle hParent, const char* lpszName, SDKModelessDlgRecord* pRecord);
  // The tests with which the mode choices shape themselves while a settings dialog runs.
  bool IsFullModeListAllowed();
  bool IsDialogOption1();
  bool IsDialogOption10();
  // Routes a dialog command to the dialog's kit control whose child has that id; the kit control
  // of the dialog with that child id, and whether it is a push button.
  void DispatchControlCommand(QoxParam lCommand, plat::WindowHandle hDialog);
  bool IsDialogPushButton(int iId, plat::WindowHandle hDialog, SDKCustCtrlC** ppControl);
  // The kit dialogs of this driver that are open: noted by the dialog procedures.
  void NoteDialogOpen(plat::WindowHandle hDialog);
  void NoteDialogClosing(plat::WindowHandle hDialog);
  void NoteDialogGone(plat::WindowHandle hDialog);
  bool IsKitDialog(plat::WindowHandle hDialog) const;
  bool IsDialogClosing(plat::WindowHandle hDialog) const;
  // The owner of a box shown now: the current kit dialog while one of this driver is open.
  plat::WindowHandle BoxOwner() const;
  bool InModalDialog() const { return m_dialogState.iModalRuns > 0; }
  // The configure dialog runs: its walk of the devices has moved the device off the scanner until
  // the device is opened again after the dialog.
  bool InConfigureDialog() const { return m_dialogState.iConfigureRuns > 0; }
  bool IsModelessOpen() const;
  // The one close of the modeless dialog: its saves settled (restored or kept), its window gone
  // (bWindowGoing: it is being destroyed already), the host's record told; nothing when none is open.
  void CloseModelessDialog(bool bRestore, bool bWindowGoing = false);
  // The window-class set lives while a runner's dialog is open.
  void AcquireWndClasses();
  void ReleaseWndClasses();
  // Restores or flushes every tag's saved value, passing over (and logging) a tag with none.
  void SettleAllTags(bool bRestore);

  // The host side of a scan.
  void StartPage(bool bStart);
  int32_t PageLoaded(QoxParam lParam1);
  void Forward(QoxParam lParam1);
  int32_t PutData(void* pBuffer, uint16_t wSize, uint16_t wHigh);
  int32_t ScanAheadClear();
  // Cancels the scan, discards what is queued for the host and joins the scan and filter threads.
  void ScanAheadClearInternal();
  // A filter thread's variant: cancels and empties one queue up to the scan's last message.
  void ScanAheadClearInternal(SDKQueueC* pQueue);
  // The end of a stack: reads what is left of the page from the scan queues.
  void EndStackDrain();
  // Messages that start, advance or end a scan are refused while the host's yield callback runs
  // inside one of the driver's waits.
  bool RefusedInYield(uint16_t wMsg) const;
  bool InHostYield() const { return m_iYieldNesting > 0; }
  // -4587 while a scan runs or the host has not taken its end yet: a start or a device walk would
  // rebuild what the scan's threads read. The threads of a scan whose end was taken are joined.
  void RequireNoScan();
  // No scan runs: none was started, or the host has taken its end and its threads are joined
  // (never on the scan's own thread). What RequireNoScan asks for, without the raise.
  bool NoScanRuns();
  // Opens the device again on the connection the settings name, after a walk of the devices or
  // the configure dialog moved it; a connection that names no device leaves it unconnected.
  void ReopenDevice();
  // Ends whatever scan still runs and joins every thread the driver started; never raises.
  // Runs before the driver object is destroyed.
  void ScanShutdown() noexcept;
  // No no-page report is recent: the last one lies an hour back.
  void ResetNopageTime();

  // The scan thread's steps.
  static void ScanPagesThread(SDKDriverBaseC* pDriver);
  void ChooseScanSource(uint32_t dwFlags, bool& bTryFlatbed);
  void AdvanceWindow(uint32_t dwFlags);
  void ReplayEndOfPage(uint32_t dwFlags);
  // Puts a message into the scan queue (the scan thread and the model's device operations).
  void PutScanMessage(std::unique_ptr<SDKMsgC> pMsg) { m_pScanQueue->PutBuffer(std::move(pMsg)); }
  SDKScanQueueC& ScanQueue() { return *m_pScanQueue; }
  SDKQueueC& EndOfPageStore() { return m_endOfPage; }

  // The software thresholder: loaded from the module's folder by start-up, when the model asks
  // for software thresholding, and unloaded by shut-down.
  void LoadThresholder();
  void UnloadThresholder();

  // This driver's own copy of its model's property table.
  std::span<SDKDefEntryC> ModelTable();
  // The choices kept within one message (tags/sdkchcache.h).
  SDKChoiceCacheC& ChoiceCache() { return m_choiceCache; }

  // True when the calling thread is the scan-context thread.
  bool IsCallerThread() const;
  // True when the calling thread works on the scan's copies now (of the tags' values and of the
  // depth limits): the scan-context thread while the scan-copy flag is set, outside a scope that
  // asks for the host's values.
  bool InScanCopy() const;
  bool IsModeClass(int iClass);
  bool IsPaletteCapable() const;
  // One sample of one bit (the photometric interpretation is not read).
  bool IsBlackAndWhite();
  int GetModeClass();
  int GetDataRotation();
  // Resets every window's scan area to the default area.
  void SetAreaDefault();
  // The supported modes that ModeLimit does not withhold (all of them without the tag).
  uint32_t GetAllowedModes();
  // ModeLimit withholds some supported mode.
  bool IsModeLimited() { return GetAllowedModes() != m_dwModeMask; }
  // A settings dialog runs on the host's side. The scan-context thread never sees one: its choices
  // stay those without a dialog, whatever the host shows meanwhile.
  bool InSettingsDialog() const { return !IsCallerThread() && m_bDialogActive != 0; }
  // Tests of the settings dialog that runs (its option bits as the host opened it).
  bool IsBitonalDialog() const;
  bool IsStandardModeDialog() const;
  bool IsFullModeList();
  // An image-processing switch (filters, barcodes, patch codes, border removal, deskew) is on.
  bool IsImageProcessingOn();
  // The settings section, "-" and the scanner id.
  std::string GetDeviceKey();

  // Members shared by several parts of the kit, in the kit's order.
  int32_t m_iDialogNesting = 0;
  plat::WindowHandle m_hDialog = nullptr;
  uint32_t m_dwDialogFlags = 0;
  int32_t m_bDialogActive = 0;
  SDKPaintProc m_pfnPaint = nullptr;
  QoxParam m_lPaintUser = 0;
  uint8_t m_bPreviewChanged = 0;  // a new preview image (or zoom): the preview host refreshes
  std::atomic<bool> m_bBulkTagUpdate{false};  // read by the scan thread in every tag check
  int32_t m_iModelCode = -1;
  uint32_t m_dwModeMask = 0;
  bool m_bForceUpdate = false;
  bool m_bStarted = false;
  std::atomic<uint32_t> m_dwScanThreadId{0};  // the scan-context thread, 0 when none
  uint32_t dwFlags = 0;
  bool m_bDeviceInit = false;
  ModuleLink m_links[4] = {};  // one link to the next module per level: driver, stack, page, zone
  int32_t m_iLevel = 0;
  DriverHandleRec* m_pHandleRec = nullptr;
  uint16_t m_wErrorContext = 0;
  std::atomic<int32_t> ScanState{ScanIdle};  // written by the host's thread, read by filter threads
  std::atomic<bool> m_bScanCopy{false};  // the scan thread's tag copies are in use
  uint32_t m_dwRequestTick = 0;
  bool m_bDeveloperView = false;
  SDKYieldProc lpfnYield = nullptr;

  // Tags the kit itself uses, cached at start-up (null when the model has no such tag).
  SDKTagBaseC* m_pWindow = nullptr;
  SDKTagBaseC* m_pSubWindow = nullptr;
  SDKTagBaseC* m_pWindowCountFront = nullptr;
  SDKTagBaseC* m_pWindowCountBack = nullptr;
  SDKTagBaseC* m_pScanType = nullptr;
  SDKTagBaseC* m_pScanOrientation = nullptr;
  SDKTagBaseC* m_pDataOrientation = nullptr;
  SDKTagBaseC* m_pFilterEnabled = nullptr;
  SDKTagBaseC* m_pFilterParameters = nullptr;
  SDKTagBaseC* m_pAnyFilterEnabled = nullptr;
  SDKTagBaseC* m_pAnyFilterConfigureDlg = nullptr;
  SDKTagBaseC* m_pBarcodeEnabled = nullptr;
  SDKTagBaseC* m_pBarcodeParameters = nullptr;
  SDKTagBaseC* m_pBarType = nullptr;
  SDKTagBaseC* m_pPatchcodeEnabled = nullptr;
  SDKTagBaseC* m_pPatchcodeParameters = nullptr;
  SDKTagBaseC* m_pPreviewSpeed = nullptr;
  SDKTagBaseC* m_pSamplesPerPixel = nullptr;
  SDKTagBaseC* m_pBitsPerSample = nullptr;
  SDKTagBaseC* m_pMode = nullptr;
  SDKTagBaseC* m_pCompression = nullptr;
  SDKTagBaseC* m_pGroup3Options = nullptr;
  SDKTagBaseC* m_pPhotoMetric = nullptr;
  SDKTagBaseC* m_pColorReductMethod = nullptr;
  SDKTagBaseC* m_pScanBitsPerPixel = nullptr;
  SDKTagBaseC* m_pModeLimit = nullptr;
  SDKTagBaseC* m_pUseOldAffects = nullptr;
  SDKTagBaseC* m_pNopageTimeout = nullptr;
  SDKTagBaseC* m_pJobSepDetected = nullptr;
  SDKTagBaseC* m_pDetectJobSep = nullptr;
  SDKTagBaseC* m_pXResolution = nullptr;
  SDKTagBaseC* m_pYResolution = nullptr;
  SDKTagBaseC* m_pUnits = nullptr;
  SDKTagBaseC* m_pPageSize = nullptr;
  SDKTagBaseC* m_pXPosition = nullptr;
  SDKTagBaseC* m_pYPosition = nullptr;
  SDKTagBaseC* m_pImageWidth = nullptr;
  SDKTagBaseC* m_pImageLength = nullptr;
  SDKTagBaseC* m_pXPositionInch = nullptr;
  SDKTagBaseC* m_pYPositionInch = nullptr;
  SDKTagBaseC* m_pImageWidthInch = nullptr;
  SDKTagBaseC* m_pImageLengthInch = nullptr;
  SDKTagBaseC* m_pBrightness = nullptr;
  SDKTagBaseC* m_pBrightnessAuto = nullptr;
  SDKTagBaseC* m_pBrightnessManual = nullptr;
  SDKTagBaseC* m_pContrast = nullptr;
  SDKTagBaseC* m_pContrastAuto = nullptr;
  SDKTagBaseC* m_pContrastManual = nullptr;
  SDKTagBaseC* m_pTag5632 = nullptr;
  SDKTagBaseC* m_pCounterSwitch = nullptr;  // tag 5777
  SDKTagBaseC* m_pEndorserIncStart = nullptr;
  SDKTagBaseC* m_pCounter1770 = nullptr;
  SDKTagBaseC* m_pCounter1771 = nullptr;
  SDKTagBaseC* m_pCounter1772 = nullptr;
  SDKTagBaseC* m_pBlackBorderRemoval = nullptr;
  SDKTagBaseC* m_pDeskew = nullptr;
  SDKTagBaseC* m_pDeskewFillColor = nullptr;
  SDKTagBaseC* m_pDeskewDirection = nullptr;
  SDKTagBaseC* m_pWiaHandle = nullptr;

  // The dialogs' own state (core/sdkdlgst.h).
  SDKDialogStateC m_dialogState;

  // The capability set: what the selected model can do, filled by SetCapabilities from the
  // model's property table; the kit's standard tags build their choices from it.
  // Pixel modes.
  SDKLongListC<2> m_SamplesList;
  SDKLongListC<12> m_GrayBitsList;
  SDKLongListC<12> m_ColorBitsList;
  SDKLongListC<12> m_StdGrayBitsList;
  SDKLongListC<12> m_StdColorBitsList;
  SDKLongListC<25> m_ModeList;
  int32_t m_iHiddenModeCount = 0;  // trailing palette modes of m_ModeList
  SDKLongListC<25> m_StdModeList;
  bool m_bColor1Bit = false;
  bool m_bColor2or4Bit = false;
  bool m_bColor2Bit = false;
  bool m_bGray4From8 = false;
  uint32_t m_dwPaletteFeatures = 0;
  int32_t m_lDevicePhotometric[3] = {};
  int32_t m_iDitherCount = 0;
  std::unique_ptr<SDKAsciiChoiceItemC[]> m_pDitherItems;
  // Compression, per mode class.
  SDKLongListC<10> m_CompressionLists[3];
  bool m_bG4 = false;
  bool m_bG3OneD = false;
  bool m_bG3TwoD = false;
  bool m_bBitonal34661 = false;
  bool m_bGray34661 = false;
  bool m_bCompression6 = false;
  bool m_bGray6 = false;
  int32_t m_lFillOrder = 1;
  SDKLongListC<2> m_PlanarList;
  bool m_bChunkyNative = false;
  // Resolutions: X of mode classes 0 to 2, then Y of the same classes.
  int32_t m_lResKind[6] = {};
  int32_t m_lResCount[6] = {};
  std::unique_ptr<SDKRatC[]> m_pResValues[6];
  SDKRatC m_PreviewResolution[3];
  int32_t m_lPreviewMode[3] = {};
  // Brightness and contrast, per mode class.
  bool m_bBrightnessSettable[3] = {true, true, true};
  int32_t m_lBrightnessMin = 0;
  int32_t m_lBrightnessMax = 255;
  int32_t m_lBrightnessPresets[3] = {150, 128, 115};
  bool m_bContrastSettable[3] = {false, true, true};
  int32_t m_lContrastMin = 0;
  int32_t m_lContrastMax = 255;
  // Paper source, scan queue and manual feed.
  uint32_t m_dwSourceCaps = 0;
  SDKLongListC<7> m_ScanTypeList;
  int32_t m_lFeederCaps = 0;
  int32_t m_lMaxPages = 500;
  int32_t m_lManualTimeoutMin = 3;
  int32_t m_lManualTimeoutMax = 60;
  int32_t m_lManualTimeoutDefault = 30;
  int32_t m_lPagesAheadLimit = 0;
  int32_t m_lQueueByteLimit = 0;
  // Orientation, image processing and other flags.
  bool m_bDataRotation = true;
  int32_t m_lOrientationMode = 1;
  int32_t m_lDeviceTurnMode = 0;
  bool m_bAltFeedTurn = false;
  int32_t m_lFilterFeatures = 0;
  int32_t m_lBarcodeFeatures = 0;
  int32_t m_lImageProcessingPath = 1;
  int32_t m_lBarcodeReaderVersion = 1;
  bool m_bBarcodeOption = false;
  bool m_bAllSoftwareFeatures = false;
  int32_t m_lTag41055 = 1;
  // Page sizes (the last is "Scanner's Maximum") and window limits; widths and lengths along the
  // scanner's own directions.
  int32_t m_iPageSizeCount = 0;
  std::unique_ptr<SDKAsciiChoiceItemC[]> m_pPageSizes;
  SDKAsciiChoiceItemC m_DefaultPageSize;
  SDKRatC m_MinWidth;
  SDKRatC m_MaxWidth;
  SDKRatC m_MinLength;
  SDKRatC m_MaxLength;
  int32_t m_lMinWidthPx = 0;
  int32_t m_lMaxWidthPx = 0;
  int32_t m_lMinLengthPx = 0;
  int32_t m_lMaxLengthPx = 0;
  int32_t m_lMaxWidthPixels = 0;
  int32_t m_lMaxLengthPixels = 0;
  int32_t m_lPositionStep[2] = {1, 1};  // width direction, length direction
  int32_t m_lSizeStep[2] = {1, 1};
  SDKDepthLimitsC m_scanLimits;  // the scan's copy of the size steps, m_MaxWidth and m_MaxLength

  int32_t m_iLocNesting = 0;
  char m_szDriverName[260] = {};
  std::atomic<bool> m_bTagCacheOn{false};  // switched by the scan thread, read by element references
  // The software thresholder's library, entries, open record, version text and modes; the scan
  // queue's thresholding stage works through it.
  SDKThrStateC m_thrState;
  // The last values the scan reported for the counter tags 1763, 1770, 1771 and 1772.
  int32_t m_lReportedCounters[4] = {};
  // The section of a settings-file save or restore while one runs (null otherwise).
  const char* m_lpszCurrentSection = nullptr;

  // Scan requests and the host side's scan members.
  std::atomic<bool> m_bScanCancel{false};
  std::atomic<bool> m_bScanStop{false};
  int32_t dwPagesToScan = 1;                  // 1, ScanAheadMaxPages, or -1 for no limit
  uint32_t m_dwLastNopageTick = 0;            // when a no-page answer last reached the host
  std::atomic<int32_t> m_lDiscardedPages{0};  // windows thrown away by the last clearing
  SDKQueueC* AppQueue = nullptr;              // what the host side reads: the end of the wiring
  // Input and output of each filter stage; a null input: the stage is not used.
  SDKQueueC* m_pFilterIn = nullptr;
  SDKQueueC* m_pFilterOut = nullptr;
  SDKQueueC* m_pCustomFilterIn = nullptr;
  SDKQueueC* m_pCustomFilterOut = nullptr;
  SDKQueueC* m_pPostFilterIn = nullptr;
  SDKQueueC* m_pPostFilterOut = nullptr;
  bool m_bCustomFilter = false;     // stage options of derived drivers
  bool m_bPostFilter = false;
  bool m_bDirectRead = false;       // the host reads the scan queue itself
  bool m_bPipelineElement = false;  // the driver runs as an element of its own pipeline
  // Made only when the filter thread runs: set once the scan thread has run its init, and by the
  // filter thread once it is done with COM.
  std::unique_ptr<plat::Event> m_pScanThreadReady;
  std::unique_ptr<plat::Event> m_pFilterDone;
  std::atomic<bool> m_bFilterRunning{false};
  std::atomic<bool> m_bCustomFilterRunning{false};
  std::atomic<bool> m_bPostFilterRunning{false};
  SDKFilterJobC m_filterJob;  // written before the filter thread starts, read by it alone

  // The scan thread's members; the model's device operations read them.
  int32_t m_iNumberOfPages = 0;  // page sides still to scan, -1 for no limit
  bool bFront = true;
  bool bDuplex = false;
  bool m_bContinueBatch = false;
  bool m_bReadData = false;
  bool m_bSeparatorHit = false;   // the current page is a job separator sheet
  bool m_bSeparatorPage = false;  // the coming page is a separator page without image
  bool m_bSimulateNopage = false;
  int32_t m_lJobSepMode = 0;      // DetectJobSep as it was when the scan started
  int32_t m_lCurrentWindow = 0;
  bool m_bWindowSelectable = false;  // the Window tag offers more than one choice

  // The image-processing manager, made at start once the model's properties are read (null
  // before), and whether one of its configuration runs is under way.
  std::unique_ptr<CIPManager, void (*)(CIPManager*)> m_pIPManager{nullptr, nullptr};
  bool m_bIPConfiguring = false;

 private:
  int32_t CachedLong(SDKTagBaseC* pTag);

  // The scan engine's own steps.
  void StartScan(bool bStart);
  // Starts a filter thread (-4500 when it cannot start); bFilter: the one that ends by setting
  // the filter-done event, whatever way it ends.
  void StartWorker(plat::Thread& thread, void (SDKDriverBaseC::*pfnRun)(), const char* lpszWhat, bool bFilter,
                   std::atomic<bool>& bRunning);
  void RunWorker(void (SDKDriverBaseC::*pfnRun)(), const char* lpszWhat, bool bFilter);
  void RunScanThread();
  void WireQueues(bool bFilter);
  int32_t NopageLimit();
  SDKYieldFn HostYield();
  // The next message for the host side; a failed wait clears the scan and is raised again.
  std::unique_ptr<SDKMsgC> TakeAppMessage();
  void NoteScanEnd(const SDKMsgC& msg);
  void ApplyTagMsg(std::unique_ptr<SDKMsgC> pMsg, bool bForward);
  // Discards messages of pQueue up to the scan's last one; bHost: releases and counts windows.
  void DiscardToScanEnd(SDKQueueC& queue, bool bHost);
  void JoinScanThreads();
  // Before a save or restore of the tags: the threads of a scan the host has seen end are joined;
  // -4587 while a scan owns the tag copies.
  void TakeTagsFromScan();
  // What a run of ScanPages has done so far.
  struct ScanMarksC {
    bool bBatchStarted = false;
    bool bPageStarted = false;
    bool bCancelSent = false;
    bool bStopSent = false;
    bool bTryFlatbed = false;
    bool bStopSupported = false;
  };
  // A batch and its page loop; false when the source must be chosen again (flatbed fallback).
  bool ScanBatch(uint32_t dwFlags, ScanMarksC& marks);
  bool ScanPage(uint32_t dwFlags, ScanMarksC& marks);
  // Reads the page's data; a separator met while reading ends the page (bEndedBySep).
  void ReadPage(uint32_t dwFlags, ScanMarksC& marks, bool& bEndedBySep);
  void FinishScan(uint32_t dwFlags, ScanMarksC& marks);
  void SendCancelAndStop(uint32_t dwFlags, ScanMarksC& marks, bool bReading);
  // Takes one sheet from the count of a limited scan, never below 0.
  void TakeSheet();
  int32_t OneSheet() const { return bDuplex ? 2 : 1; }
  bool AnyFilterRunning() const { return m_bFilterRunning || m_bCustomFilterRunning || m_bPostFilterRunning; }

  std::vector<SDKTagEntryC> m_tagTable;
  std::atomic<size_t> m_iTagCacheIndex{0};  // position of the last tag FindTag found
  SDKCtrlNodeC m_controls;                  // the ring's sentinel
  std::unique_ptr<SDKDefCopyC> m_pModelTable;

  // The scan queue (the fix-up chain is built on it), the stage outputs and the end-of-page store.
  std::unique_ptr<SDKScanQueueC> m_pScanQueue = std::make_unique<SDKFixPaletteQueueC>(m_thrState);
  SDKMaxByteQueueC m_filterOut;
  SDKMaxByteQueueC m_customFilterOut;
  SDKMaxByteQueueC m_postFilterOut;
  SDKMaxByteQueueC m_pipelineQueue;
  SDKQueueC m_endOfPage;
  // The data message being copied out by PutData, or an error deferred to the next PutData.
  std::unique_ptr<SDKMsgC> m_pPending;
  int32_t m_lReadOffset = 0;
  // What the next module refused after data in one PutData (a tag, the barcode-ready message),
  // answered by the next.
  int32_t m_lPutFailure = 0;
  // Every thread the driver starts; each is joined before it is started again and before the
  // driver ends.
  plat::Thread m_scanThread;
  plat::Thread m_filterThread;
  plat::Thread m_customFilterThread;
  plat::Thread m_postFilterThread;
  bool m_bScanEndSeen = true;    // the host side has taken the running scan's last message
  bool m_bNoFinalMessage = false;  // ScanPages ended with the simulated no-page already queued
  int m_iYieldNesting = 0;
  uint32_t m_dwClearCount = 0;   // clearings so far; a wait notices one made inside its yield
  SDKChoiceCacheC m_choiceCache{*this};
};

// Calls the module's cancel callback of a dialog with (driver, 0); nothing when it has none.
void CallDialogExitCancel(SDKDriverBaseC* pDriver, const char* lpszDialog);
