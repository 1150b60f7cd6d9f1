// The K773x model driver: one object per open driver. It is the kit's driver made concrete for
// the scanner family: the SCSI device as a virtual base, the 186 tags as members in the order of
// the declaration table, the model state the start fills in and the tags and device operations
// read, and the model's overrides of the kit's driver operations.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "core/sdkdrvr.h"
#include "core/sdkmsg.h"
#include "core/sdkqueue.h"
#include "device/k773xmode.h"
#include "device/k773xread.h"
#include "device/k773xsend.h"
#include "device/k773xwin.h"
#include "device/sdkscsi.h"
#include "device/sdkwait.h"
#include "dialogs/sdkpopup.h"
#include "model/k773xcfg.h"
#include "model/k773xtags1.h"
#include "model/k773xtags2.h"
#include "model/k773xtags3.h"

// The model options a test can force on or off (QoxTestHooks, core/sdkseam.h).
enum : uint32_t {
  K773X_OPT_IMAGE = 0x1,        // the image-processing option (image option level 3)
  K773X_OPT_ENDORSER = 0x2,     // the endorser (kind 24, 30 characters)
  K773X_OPT_PAGE_LENGTH = 0x4,  // the page-length page was accepted
  K773X_OPT_JPEG = 0x8,
  K773X_OPT_BACKING = 0x10,
  K773X_OPT_CSA = 0x20,
  K773X_OPT_DESKEW = 0x40,
  K773X_OPT_DUPLEX = 0x80,
};

// The generated driver base: it adds nothing but leaves the model's property table to the model.
class K773xDriverBaseC : public SDKDriverBaseC {
 public:
  K773xDriverBaseC() = default;
  std::span<const SDKDefEntryC> GetModelTable() override = 0;
};

// The model's property table, the one drivers copy when they are opened.
std::span<const SDKDefEntryC> K773xModelTable();

class K773xDriverC : public virtual SDKScsiC, public K773xDriverBaseC {
 public:
  K773xDriverC();
  ~K773xDriverC() override;

  QoxResult HandleMessage(void* hRec, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2) override;
  void NewDriver() override;
  void StartDriver() override;
  void EndDriver() override;
  void CreateIPManager() override;
  void ConfigureIPManager() override;
  // The filter thread runs the manager's steps once the driver has one.
  SDKFilterIPC* FilterIP() override;
  void ScanForwardTags(uint32_t dwFlags) override;
  void BeginScanCopyMembers() override;
  // The gamma and dither readers note a loaded table; a cancelled dialog is no failure.
  int32_t OpenGammaFile(SDKTagBaseC* pData, SDKTagBaseC* pLength, plat::WindowHandle hOwner) override;
  int32_t ReadGammaFile(uint16_t wTagID, plat::WindowHandle hOwner) override;
  int32_t OpenDitherFile(SDKTagBaseC* pData, SDKTagBaseC* pLength, SDKTagBaseC* pWidth,
                         plat::WindowHandle hOwner) override;
  int32_t ReadDitherFile(uint16_t wTagID, plat::WindowHandle hOwner) override;
  std::span<const SDKDefEntryC> GetModelTable() override { return K773xModelTable(); }
  bool IsLandscapeAllowed() override;
  void GetAreaLimits(int iAxis, SDKRatC* pMin, SDKRatC* pMax) override;
  void GetPixelLimits(int iAxis, int32_t* plMin, int32_t* plMax, int32_t* plSizeStep, int32_t* plPosStep) override;

  // Steps of the model start (model/k773xstart.cpp) and of the tags (model/k773xtags2.cpp).
  // The model's own start after the kit's: identification, options, page list, firmware.
  virtual void StartModel();
  // Shows "DATEPOPUP" when the reminder is due and someone can see it.
  void ShowReminder();
  // Sends the buffered-read mode to the scanner.
  virtual void SendBufferedReadMode();
  // BitsPerSample's update of the scan limits for a bit depth.
  virtual void UpdateScanLimits(int32_t lBitsPerSample);

  // Device operations: start, readiness, reservation, the page-length page, the status check.
  // Reads the start's configuration switches (before the kit's start).
  void ReadStartSwitches();
  void BuildModelPageSizes();
  void ReadFirmware();
  void WaitUnitReady();
  void ReserveUnit();
  void ReleaseUnit();
  void SendPageLengthPage(bool bProbe);
  // Every command's check: the kit's status mapping, then the sense data and hardware status.
  void CheckStatus(int32_t lCode, const AspiExecRequest* pRequest) override;
  // The error code of the short hardware status, and a read of the long one.
  int32_t ReadHardwareErrorCode();
  void ReadLongHardwareStatus();
  // Waits on the module clock; on the scan thread a pending cancel ends the wait with -4526.
  void DeviceWait(uint32_t dwMilliseconds);
  void SetScanCancel() override;

  // The endorser's text (model/k773xendo.cpp). Expands the counter mark in place: the first "%"
  // takes the counter's format ("%08ud" when EndorserType is 32, else "%05ud") and the "%"s right
  // after it go; answers the expanded length.
  int32_t FormatEndorserCounter(std::string& text);
  // Whether the expanded text can be printed: its printed length (the counter as its digits) is
  // not 0 nor above EndorserMaxChars(), and it fits the scanner's 128-byte field. The printed
  // length goes to plLength also when not; bCopyBack stores the expanded text when it can.
  bool BuildEndorserString(std::string& text, bool bCopyBack, int32_t* plLength);
  // The most characters the endorser prints, as the caller sees it: the scan's thread the copy its
  // scan started with.
  int32_t EndorserMaxChars() const { return InScanCopy() ? m_iScanEndorserMaxChars : m_iEndorserMaxChars; }
  // Page start, its window data and tone curves, the mode pages and table downloads.
  // A length in pixels at a resolution in 1/1200 inch, rounded up (0 for resolution 0).
  static int32_t Inch1200FromPixels(int32_t lPixels, int32_t lResolution);
  // The tone curve of an input level 0 to 255 for brightness and contrast percentages.
  static uint8_t BrightnessCurve(int32_t x, int32_t lBrightness, int32_t lContrast);
  // Three equal tone tables of 256 bytes from Brightness and Contrast, stride bytes apart.
  void BuildBrightnessTable(uint8_t* pData, uint32_t dwStride);
  void SendBrightnessTable();
  // A value in tenths as text with width places before the point (and a percent sign); the
  // buffer holds at least width + 4 characters.
  static void FormatFixedDecimal(char* lpszBuffer, int32_t iWidth, int32_t iTenths, bool bPercent);
  void ScanPageStart(uint32_t dwFlags) override;
  // The window pass for window w (-1 the back, 1 the front) over the front descriptor; sets
  // bTable when the brightness and contrast table follows SET WINDOW.
  void FillWindow(k773x::SetWindowData& data, int32_t w, bool& bTable);
  // The window data of the page, sent: 136 bytes for a duplex scan, else 72; answers the table flag.
  bool SendSetWindow();
  bool IsScanAreaTooWide(int32_t w);
  // The mode pages whose values come from the tags; batch start sends them.
  void BuildBackingPage(k773x::ModeSelectBacking& page);
  void BuildDFDetectPage(k773x::ModeSelectDFDetect& page);
  // Answers the bytes to send: 14 for model code -1, else 12.
  uint32_t BuildDropoutPage(k773x::ModeSelectDropoutColor& page);
  void BuildPageStatisticsPage(k773x::ModeSelectPageStatistics& page);
  void SendLampTimer();
  void SendSleepTimer();
  // The downloads of batch start: the user's dither pattern (when "User Download" is chosen) and
  // gamma table (Gamma 4), and the JPEG quantisation table.
  void DownloadDither(k773x::SendCDB& cdb);
  void DownloadGamma(k773x::SendCDB& cdb, k773x::LUT& lut);
  void SendQTable();
  // Batch start and finish, the first-read date and the endorser (model/k773xbatch.cpp,
  // model/k773xendo.cpp).
  void ScanBatchStart(uint32_t dwFlags) override;
  void ScanBatchFinish(uint32_t dwFlags) override;
  bool UpdateFirstReadDate();
  // The counter start after lPages sheets: (start + step * pages) modulo (max + 1), in 0..max.
  static int64_t NextEndorserStart(int64_t lStart, int64_t lStep, int64_t lPages, int64_t lMax);
  void SendEndorser();

  // Image data reading (model/k773xread.cpp, the raw JPEG dump in model/k773xjraw.cpp).
  static constexpr int32_t kImageBlock = 65528;
  void ScanReadData(std::unique_ptr<SDKMsgC>& pOut, uint32_t dwFlags) override;
  // The bytes an image READ asks for: a block, or less where the adapter moves less.
  uint32_t ImageReadLength() const;
  // One READ of image data of that length into a block; the block's length and the answer are
  // the bytes it moved (the block keeps the length asked when the READ throws).
  uint32_t ReadImageBlock(k773x::ReadCDB& read, SDKMsgDataBaseC& block, uint32_t dwLength);
  // Reads and drops the rest of the sheet's image data (both sides of a duplex sheet).
  void DrainSheet();
  void QueueLong(uint16_t wTag, int32_t lValue);
  // The scanner applies the feed orientation itself.
  bool ScannerTurnsFeed();
  void CountReadError();
  void CountSideBytes(uint32_t dwBytes);
  // Counts a READ that ended without an error and moved dwMoved bytes.
  void CountRead(uint32_t dwMoved);
  void HandOver(std::unique_ptr<SDKMsgC>& pOut, std::unique_ptr<SDKMsgDataC<kImageBlock>> pBlock);
  void LogJpegHeaders(const uint8_t* pData, int32_t lSize);
  void LogFrameHeader(const uint8_t* pData, int32_t lSize, uint32_t dwWidth, uint32_t dwLength);
  // Appends a block to the side's dump file; bLast ends the side's file.
  void DumpRawJpeg(const uint8_t* pData, int32_t lSize, bool bLast);

  // The paper probe, page finish and cancel (model/k773xfinish.cpp).
  bool IsPageLoaded(uint32_t dwFlags) override;
  void ScanPageFinish(uint32_t dwFlags) override;
  void ScanCancel(uint32_t dwFlags) override;

  // While one lives, the scan thread's waits run whole whatever a cancel says (the waits that
  // carry a cancel out or finish a side).
  class WholeWaitsC {
   public:
    explicit WholeWaitsC(K773xDriverC& d) : m_d(d) { ++m_d.m_iWholeWaits; }
    ~WholeWaitsC() { --m_d.m_iWholeWaits; }
    WholeWaitsC(const WholeWaitsC&) = delete;
    WholeWaitsC& operator=(const WholeWaitsC&) = delete;

   private:
    K773xDriverC& m_d;
  };

  // A per-window value of a tag (its scan area for the area tags).
  int32_t WindowLong(SDKTagBaseC& tag, int32_t w);
  int32_t AreaLong(SDKTagBaseC& tag, int32_t w);

  // The tags, in the order of the declaration table.
  // Online service and reminder.
  RegisterNowTagC RegisterNow{this};
  KOLTTagC KOLT{this};
  ONLINETagC ONLINE{this};
  SCANNERINFOTagC SCANNERINFO{this};
  SOFTWAREUPDATESTagC SOFTWAREUPDATES{this};
  CERTIFIEDSERVICETagC CERTIFIEDSERVICE{this};
  ACCESSORIESTagC ACCESSORIES{this};
  ISPOPUPENABLEDTagC ISPOPUPENABLED{this};
  DontShowAgainTagC DontShowAgain{this};
  VelmoraTagC Velmora{this};
  CareDeskTagC CareDesk{this};
  // Deskew and colour capability.
  DeskewTagC Deskew{this};
  DeskewFillColorTagC DeskewFillColor{this};
  DeskewDarkenSidesTagC DeskewDarkenSides{this};
  DeskewDarkenTopAndBottomTagC DeskewDarkenTopAndBottom{this};
  IsColorScannerTagC IsColorScanner{this};
  // JPEG compression.
  HuffmanSelectionTagC HuffmanSelection{this};
  EnableHuffmanDownloadTagC EnableHuffmanDownload{this};
  QTableSelectionTagC QTableSelection{this};
  JpegCustomTagC JpegCustom{this};
  JpegCustomLengthTagC JpegCustomLength{this};
  EnableQualityDownloadTagC EnableQualityDownload{this};
  // Colour compensation and camera brightness.
  EnableColorCompTagC EnableColorComp{this};
  EnableCameraBrightnessTagC EnableCameraBrightness{this};
  RedBrightnessTagC RedBrightness{this};
  GreenBrightnessTagC GreenBrightness{this};
  BlueBrightnessTagC BlueBrightness{this};
  // Overscan and timers.
  OverscanTagC Overscan{this};
  OverscanEnableTagC OverscanEnable{this};
  SleepTimerEnableTagC SleepTimerEnable{this};
  SleepTimerTagC SleepTimer{this};
  LampTimerTagC LampTimer{this};
  // Dropout, blank page and double feed.
  ColorDropoutTagC ColorDropout{this};
  ADBlankBlackTagC ADBlankBlack{this};
  ADBlankBlackEnableTagC ADBlankBlackEnable{this};
  ADBlankWhiteTagC ADBlankWhite{this};
  ADBlankWhiteEnableTagC ADBlankWhiteEnable{this};
  ADBlankWhiteStrTagC ADBlankWhiteStr{this};
  ADBlankBlackStrTagC ADBlankBlackStr{this};
  DFDetectPaperLengthTagC DFDetectPaperLength{this};
  DFDetectThicknessEnableTagC DFDetectThicknessEnable{this};
  DFDetectLengthEnableTagC DFDetectLengthEnable{this};
  DFDetectNoStopTagC DFDetectNoStop{this};
  DFDetectEnableTagC DFDetectEnable{this};
  DetectSkewTagC DetectSkew{this};
  // Backing, cropping, gamma and dither data.
  BackingTagC Backing{this};
  CroppingTagC Cropping{this};
  GammaDataLengthTagC GammaDataLength{this};
  GammaDataTagC GammaData{this};
  BgFgEnhanceTagC BgFgEnhance{this};
  BgRemovalTagC BgRemoval{this};
  DitherDataWidthTagC DitherDataWidth{this};
  DitherDataLengthTagC DitherDataLength{this};
  DitherDataTagC DitherData{this};
  // Configuration and device selection.
  ConfigurationsTagC Configurations{this};
  Config_1TagC Config_1{this};
  ScannerIDTagC ScannerID{this};
  RescanTagC Rescan{this};
  DefaultPageSizeTagC DefaultPageSize{this};
  FeederTagC Feeder{this};
  // Feeding and scan type.
  ScanTypeTagC ScanType{this};
  TwainScanModeTagC TwainScanMode{this};
  ManualFeedTagC ManualFeed{this};
  ManualTimeoutTagC ManualTimeout{this};
  NopageTimeoutTagC NopageTimeout{this};
  MaxPagesTagC MaxPages{this};
  ScanAheadTagC ScanAhead{this};
  ScanAheadMaxPagesTagC ScanAheadMaxPages{this};
  ScanAheadPagesTagC ScanAheadPages{this};
  // Windows.
  WindowTagC Window{this};
  SubWindowTagC SubWindow{this};
  SubWindowCountTagC SubWindowCount{this};
  WindowCountFrontTagC WindowCountFront{this};
  WindowCountBackTagC WindowCountBack{this};
  // Page size, resolution and orientation.
  PageSizeTagC PageSize{this};
  XResolutionTagC XResolution{this};
  YResolutionTagC YResolution{this};
  ScanOrientationTagC ScanOrientation{this};
  DataOrientationTagC DataOrientation{this};
  PageOrientationTagC PageOrientation{this};
  FeedOrientationTagC FeedOrientation{this};
  TotalOrientationTagC TotalOrientation{this};
  // Scan-area position and size.
  SnapCoordsTagC SnapCoords{this};
  UnitsTagC Units{this};
  XPositionInchTagC XPositionInch{this};
  YPositionInchTagC YPositionInch{this};
  ImageWidthInchTagC ImageWidthInch{this};
  ImageLengthInchTagC ImageLengthInch{this};
  MaxLengthDotsTagC MaxLengthDots{this};
  MaxWidthDotsTagC MaxWidthDots{this};
  XPositionTagC XPosition{this};
  YPositionTagC YPosition{this};
  ImageWidthTagC ImageWidth{this};
  ImageLengthTagC ImageLength{this};
  // Image mode and format.
  ModeTagC Mode{this};
  SamplesPerPixelTagC SamplesPerPixel{this};
  BitsPerSampleTagC BitsPerSample{this};
  PhotoMetricTagC PhotoMetric{this};
  ScanBitsPerPixelTagC ScanBitsPerPixel{this};
  ModeLimitTagC ModeLimit{this};
  CompressionTagC Compression{this};
  Group3OptionsTagC Group3Options{this};
  KFactorTagC KFactor{this};
  PlanarConfigurationTagC PlanarConfiguration{this};
  FillOrderTagC FillOrder{this};
  // Dither, colour reduction and tone.
  DitherTagC Dither{this};
  DitherDownloadSupportedTagC DitherDownloadSupported{this};
  ColorReductMethodTagC ColorReductMethod{this};
  ColorMapTagC ColorMap{this};
  BrightnessAutoTagC BrightnessAuto{this};
  BrightnessManualTagC BrightnessManual{this};
  BrightnessTagC Brightness{this};
  ContrastAutoTagC ContrastAuto{this};
  ContrastManualTagC ContrastManual{this};
  ContrastTagC Contrast{this};
  // Preview and host interface.
  PreviewResolutionTagC PreviewResolution{this};
  PreviewModeTagC PreviewMode{this};
  PreviewSpeedTagC PreviewSpeed{this};
  PreviewCallbackTagC PreviewCallback{this};
  MoreSettingsTagC MoreSettings{this};
  ExtendedDialogTagC ExtendedDialog{this};
  YieldProcTagC YieldProc{this};
  UseOldAffectsTagC UseOldAffects{this};
  BufsizeTagC Bufsize{this};
  MaxTimeTagC MaxTime{this};
  BellTagC Bell{this};
  // Image-processing filters.
  FilterEnabledTagC FilterEnabled{this};
  FilterParametersTagC FilterParameters{this};
  FilterConfigureDlgTagC FilterConfigureDlg{this};
  // Barcodes and patch codes.
  BarcodeZENATagC BarcodeZENA{this};
  BarTypeTagC BarType{this};
  Barcode25TagC Barcode25{this};
  Barcode39TagC Barcode39{this};
  Barcode128TagC Barcode128{this};
  BarcodeCodabarTagC BarcodeCodabar{this};
  BarcodeUpcATagC BarcodeUpcA{this};
  BarcodeEan8TagC BarcodeEan8{this};
  Barcode93TagC Barcode93{this};
  BarcodeUpcETagC BarcodeUpcE{this};
  BarcodeEan13TagC BarcodeEan13{this};
  BarcodeAddon2TagC BarcodeAddon2{this};
  BarcodeAddon5TagC BarcodeAddon5{this};
  BarAutoReadFrontTagC BarAutoReadFront{this};
  BarAutoReadBackTagC BarAutoReadBack{this};
  BarcodeEnabledTagC BarcodeEnabled{this};
  BarcodeParametersTagC BarcodeParameters{this};
  BarcodeConfigureDlgTagC BarcodeConfigureDlg{this};
  PatchcodeEnabledTagC PatchcodeEnabled{this};
  PatchcodeParametersTagC PatchcodeParameters{this};
  SoftwareFeaturesTagC SoftwareFeatures{this};
  BarDataTypeTagC BarDataType{this};
  BarDataXPositionTagC BarDataXPosition{this};
  BarDataYPositionTagC BarDataYPosition{this};
  BarDataTextTagC BarDataText{this};
  // Job separation.
  JobSepDetectedTagC JobSepDetected{this};
  DetectJobSepTagC DetectJobSep{this};
  // Endorser.
  EndorserStringTagTagC EndorserStringTag{this};
  EndorserStringEnableTagC EndorserStringEnable{this};
  EndorserStringTagC EndorserString{this};
  EndorserYOffsetTagC EndorserYOffset{this};
  EndorserTypeTagC EndorserType{this};
  EndorserMaxValueTagC EndorserMaxValue{this};
  EndorserIncStartTagC EndorserIncStart{this};
  EndorserIncStepTagC EndorserIncStep{this};
  EndorserPrintRotatedTagC EndorserPrintRotated{this};
  // Page detection.
  DetectPageLengthTagC DetectPageLength{this};
  DetectPageSizeTagC DetectPageSize{this};
  // Binarisation and image enhancement.
  RQMSelectionTagC RQMSelection{this};
  WhiteFollowTagC WhiteFollow{this};
  GammaTagC Gamma{this};
  GammaDownloadSupportedTagC GammaDownloadSupported{this};
  ReverseImageFormatTagC ReverseImageFormat{this};
  MirrorImageTagC MirrorImage{this};
  OutlineTagC Outline{this};
  EmphasisTagC Emphasis{this};
  MixedScanTagC MixedScan{this};
  MixedScanTypeTagC MixedScanType{this};
  RQMVarianceTagC RQMVariance{this};
  ThresholdTrackingTagC ThresholdTracking{this};
  RQMGradationTagC RQMGradation{this};
  RQMSmoothingTagC RQMSmoothing{this};
  RQMFilterTagC RQMFilter{this};
  PixelPatchTagC PixelPatch{this};
  PixelPatchRadioTagC PixelPatchRadio{this};
  // Presets and firmware.
  ScannerFirmwareTagC ScannerFirmware{this};
  ScanRecipeTagC ScanRecipe{this};

  // The model state, filled by the start and read by the tags and the device operations.
  int32_t m_iReadResidue = 0;       // residue of the last read that ended short
  bool m_bHasBacking = false;       // the switchable document backing
  bool m_bHasEndorser = false;      // the endorser (imprinter)
  bool m_bHasImageOption = false;   // the image-processing option
  bool m_bHasJpeg = false;          // hardware JPEG
  bool m_bPageLengthDetect = false; // the scanner accepted the page-length page
  int32_t m_iImageOptionLevel = 0;  // 3 with the image-processing option
  bool m_bJobSepPage = false;       // the current sheet is a job separator
  bool m_bHasDuplex = false;
  bool m_bPaperSizeDetected = false;
  bool m_bCancelRequested = false;
  bool m_bFirstPage = false;
  int32_t m_nPageSizeItems = 0;
  bool m_bReadFront = false;
  bool m_bFrontDone = false;
  bool m_bBackDone = false;
  bool m_bInterleaved = false;
  bool m_bDeskewEnable = false;     // hardware deskew may be offered
  bool m_bCSA = false;
  char m_szFirmware[17] = {};
  SDKQueueC m_PageQueue;            // page messages held back by the image reading
  std::unique_ptr<SDKAsciiChoiceItemC[]> m_pPageSizeItems;  // the model's page list
  int32_t m_iEndorserKind = 0;      // 16 or 24
  int32_t m_iEndorserMaxChars = 0;  // 30, 40 or 43
  int32_t m_iScanEndorserMaxChars = 0;  // the scan's copy of it (EndorserType moves it)
  int32_t m_iDetectedLength = 0;
  int32_t m_iDetectedWidth = 0;
  bool m_bBufferedRead = false;
  // A table or pattern was loaded: set by the host's loads and the scan's downloads, cleared by a
  // reset of the scanner that any command may report; the scan's window reads them.
  std::atomic<bool> m_bGammaLoaded{false};
  std::atomic<bool> m_bDitherLoaded{false};
  int32_t m_iPagesRead = 0;
  bool m_bFirstBlock = false;
  bool m_bSizeRead = false;
  bool m_bFirstReadDateDone = false;
  bool m_bReserved = false;
  uint32_t m_dwImageMemory = 0;
  std::unique_ptr<SDKPopupC> m_pPopup;  // the dated reminder, made by the start
  bool m_bJpegRaw = false;              // dump raw JPEG data ("JPEGRaw" of section "Scanner")
  int m_iCheckDepth = 0;                // status checks running (a check's own reads run at depth 2)
  SDKDevWaitC m_deviceWait;
  int m_iWholeWaits = 0;           // WholeWaitsC scopes open on the scan thread
  int m_iReadErrors = 0;           // consecutive -4906 of the current read
  int m_iEmptyReads = 0;           // consecutive READs of the current read that moved nothing
  uint64_t m_qwSideBytes = 0;      // image bytes of the current side (or drain) so far
  bool m_bRawStarted = false;      // the side's raw JPEG dump file was started

 private:
  // Applies the options a test forced (after the model's own identification).
  void ApplyForcedOptions();
};
