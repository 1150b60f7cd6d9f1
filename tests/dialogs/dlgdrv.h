// The dialog test module (qoxdlgdrv.kmn): the kit's driver base with a few tags, small dialog
// templates of kit controls, test controls of its own and callbacks under the module's export
// names that count what they see.
#pragma once

#include <cstdint>

namespace dlgdrv {

enum : uint16_t {
  kMsgRunDialog = 0x7F10,  // lParam1: template name; lParam2: flags -> the modal runner's result
  kMsgQuery = 0x7F11,      // lParam1: question -> the answer
  kMsgModelCode = 0x7F12,  // lParam1: the model code the templates' names take
  kMsgScanActive = 0x7F13, // lParam1: 1 while a scan runs (the driver's scan state), 0 idle; updates
  kMsgBench = 0x7F14,      // lParam1: kBench* below, lParam2: rounds; inside a dialog
  kMsgUpdate = 0x7F15,     // lParam1: 1 forced; updates the controls
};

enum : int32_t {
  kBenchUpdate = 0,      // forced updates of the dialog's controls
  kBenchValueTexts = 1,  // value texts of the tags of the dialog's controls
};

enum : int32_t {
  kQueryDeveloperView = 1,
  kQueryOpenDialogs = 2,     // the runners' open-dialog count
  kQueryClassSet = 3,        // 1 while the window-class set exists
  kQueryModelessOpen = 4,
  kQueryCurrentDialog = 5,   // 1 while the driver has a current dialog window
  kQueryCurrentDriver = 6,   // 1 while the module's current driver is this one
  kQueryControls = 7,        // kit controls in the driver's list
  kQuerySettingsDialog = 8,
  kQueryDialogFlags = 9,
  kQueryPaperEntry = 10,     // the entry of Paper's list its stored text is, or -1
  kQueryScanThread = 11,     // the driver's scan-thread id
  kQueryScanActive = 12,     // 1 while the driver's scan state is not idle
  kQueryPreviewChanged = 13, // the driver's preview-changed mark
};

// Tags.
constexpr uint16_t kTagWindow = 1690;
constexpr uint16_t kTagSubWindow = 1691;
constexpr uint16_t kTagConfig1 = 1537;
constexpr uint16_t kTagUseOldAffects = 5374;
constexpr uint16_t kTagDitherData = 1352;
constexpr uint16_t kTagBrightness = 2001;    // per window, 0 to 250 by 10, default 120
constexpr uint16_t kTagField = 2002;         // a text
constexpr uint16_t kTagExitCount = 2003;     // _AREADIALOG_exit calls
constexpr uint16_t kTagCancelCount = 2004;   // _AREADIALOG_exitcancel calls
constexpr uint16_t kTagKeepOpen = 2005;      // 1: the next _AREADIALOG_exit answers -4526 (then 0)
constexpr uint16_t kTagPushCount = 2006;     // _DownloadQTable calls
constexpr uint16_t kTagPushFail = 2007;      // a failure _DownloadQTable raises
constexpr uint16_t kTagNest = 2008;          // 1: _DownloadQTable runs the nested dialog INNER
constexpr uint16_t kTagPushState = 2009;     // PushEnable: 0 enabled, 1 disabled, 2 hidden
constexpr uint16_t kTagStartCount = 2010;    // ABOUTDIALOG_start calls
constexpr uint16_t kTagDitherCount = 2011;   // dither files the driver was asked to open
constexpr uint16_t kTagSeenAtExit = 2012;    // Field's text as _AREADIALOG_exit saw it
constexpr uint16_t kTagFailing = 2014;       // its value text raises PushFail while that is set
// Tags of the kit controls' templates (ctltmpl.cpp).
constexpr uint16_t kTagPaper = 2020;         // a text list: kLongChoice, Portrait, Landscape
constexpr uint16_t kTagPixelPatch = 2021;    // 0 to 63
constexpr uint16_t kTagSingle = 2022;        // one choice, 5
constexpr uint16_t kTagXResolution = 2023;   // 50 to 600, default 300
constexpr uint16_t kTagLevel = 2024;         // 0 to 100 (101 choices), default 50
constexpr uint16_t kTagFew = 2025;           // 0 to 4, default 2
constexpr uint16_t kTagWide = 2026;          // 0 to 99999
constexpr uint16_t kTagSlide = 2027;         // 0 to 30
constexpr uint16_t kTagCounter = 2028;       // 0 to 999
constexpr uint16_t kTagRatio = 2029;         // a rational 0 to 17/2 by 1/2
constexpr uint16_t kTagEndorser = 2030;      // any text
constexpr uint16_t kTagWrites = 2031;        // writes of Endorser and Paper so far
constexpr uint16_t kTagLocked = 2032;        // read-only, 0 to 9
constexpr uint16_t kTagRefuse = 2033;        // 0 to 9; a write raises PushFail while that is set
constexpr uint16_t kTagNames = 2034;         // a text list, its texts set by SetNames
constexpr uint16_t kTagSetNames = 2035;      // 0: Alpha, Beta; 1: Alpha, Gamma
// The device poll (the timer control's).
constexpr uint16_t kTagPolls = 2036;         // polls so far
constexpr uint16_t kTagPollsAsScan = 2037;   // polls that ran with the scan-thread id their thread's
constexpr uint16_t kTagPollFail = 2038;      // a failure the poll raises
constexpr uint16_t kTagPollWait = 2039;      // milliseconds a poll lets pass in a loop of its own
// The special controls' template (SPECIAL).
constexpr uint16_t kTagPreviewCallback = 1681;  // the host's preview callback
constexpr uint16_t kTagOrientation = 2040;      // 1 to 8, the feed bitmap FEED1 to FEED8
constexpr const char* kLongChoice =
    "A choice text that runs well past sixty-four characters as long texts of a list do";

// Control ids of the templates.
constexpr int kIdDefault = 1001;   // SDKDefaultFunc
constexpr int kIdDither = 1002;    // SDKDitherAReadFunc (decorated)
constexpr int kIdValue = 1003;     // a TestValue on Brightness
constexpr int kIdField = 1004;     // a TestEdit on Field
constexpr int kIdPushDlg = 1060;   // an SDKPushDlg opening AREADIALOG (in PUSHDLG)
constexpr int kIdHuffman = 1005;   // a function the module does not export, enabled by PushEnable
constexpr int kIdTable = 1006;     // DownloadQTable
constexpr int kIdDeep = 1007;      // a TestDeep on Field: its edit lies three levels down
constexpr int kIdFailing = 1008;   // a TestValue on Failing
constexpr int kIdStaticVersion = 1101;  // "#0"
constexpr int kIdStaticString = 1102;   // "#-150": string 150 of the module's table
constexpr int kIdStaticMissing = 1103;  // "#70000": past the table's ids
constexpr int kIdStaticValue = 1104;    // "Brightness"
constexpr int kIdStaticLabel = 1105;    // "PushEnable?&Push:"
constexpr int kIdDependent = 1106;      // a label PushEnable names as its dependent
constexpr int kIdNested = 1047;    // DownloadQTable in MOREDIALOG, SDKDefaultFunc in INNER

// Control ids of the kit controls' templates.
constexpr int kIdCheck = 1201, kIdCheckLong = 1202, kIdCheckMask = 1203, kIdCheckSingle = 1204;
constexpr int kIdRadioA = 1205, kIdRadioB = 1206, kIdRadioC = 1207, kIdPush = 1208, kIdPushRefuse = 1209;
constexpr int kIdCheckHidden = 1210, kIdCheckNoLabel = 1211, kIdCheckInvalid = 1212;
constexpr int kIdCombo = 1221, kIdComboRes = 1222, kIdComboSingle = 1223, kIdList = 1224, kIdListNames = 1225;
constexpr int kIdComboDiv = 1226, kIdComboMult = 1227;
constexpr int kIdEdit = 1231, kIdEditLimit = 1232, kIdEditCounter = 1233, kIdEditRatio = 1234, kIdEditLive = 1235;
constexpr int kIdEditSpin = 1236, kIdEditLocked = 1237, kIdEditWide = 1238;
constexpr int kIdHScroll = 1241, kIdHScrollFew = 1242, kIdVScroll = 1243, kIdHScrollWide = 1244, kIdSlider = 1245;
constexpr int kIdTimerA = 1251, kIdTimerB = 1252, kIdTimerValue = 1253;
constexpr int kIdHScrollSingle = 1246, kIdHScrollRefuse = 1247, kIdVScrollRefuse = 1248;
constexpr int kIdPreview = 1261;  // an SDKPreviewButton "7,&Preview"
constexpr int kIdFeed = 1262;     // an SDKIcon "Orientation,FEED"
constexpr int kIdTipString = 130; // a push button whose tooltip is the module's string 130

}  // namespace dlgdrv
