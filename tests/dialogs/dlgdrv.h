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
constexpr int kIdNested = 1047;    // DownloadQTable in MOREDIALOG, SDKDefaultFunc in INNER

}  // namespace dlgdrv
