// The driver's message dispatcher: stamps and logs every message, applies the handle's access
// mode, runs the operation the message table names, passes the rest down the chain of modules
// and answers failures in the host's error form.
#include <cinttypes>
#include <cstring>
#include <new>

#include "core/qoxmsg.h"
#include "core/sdkdrvr.h"
#include "core/sdkerror.h"
#include "core/sdkhelp.h"
#include "core/sdkloc.h"
#include "core/sdkprint.h"
#include "core/sdktagio.h"
#include "platform/clock.h"
#include "platform/dfltsvc.h"
#include "platform/locsvc.h"
#include "platform/resources.h"
#include "tags/sdktags.h"

namespace {

constexpr size_t kErrorText = 256;
constexpr size_t kStringSize = 128;  // GetString's text, terminator included

struct MsgArgsC {
  DriverHandleRec* pRec;
  uint16_t wMsg;
  QoxParam lParam1;
  QoxParam lParam2;

  uint16_t TagID() const { return static_cast<uint16_t>(static_cast<uintptr_t>(lParam1) & 0xFFFFu); }
  uint16_t High() const { return static_cast<uint16_t>((static_cast<uintptr_t>(lParam1) >> 16) & 0xFFFFu); }
  int32_t Value() const { return static_cast<int32_t>(lParam2); }
  plat::WindowHandle Window() const { return reinterpret_cast<plat::WindowHandle>(lParam1); }
  uint32_t Flags() const { return static_cast<uint32_t>(lParam2); }
  // A host pointer the message needs: -4501 when the host sent none.
  template <class T>
  T* Out() const {
    auto* p = reinterpret_cast<T*>(lParam2);
    if (p == nullptr) SDKRaise(QOX_ERR_PARAM);
    return p;
  }
};

using Handler = QoxResult (*)(SDKDriverBaseC& d, const MsgArgsC& a);

// One row of the message table: a message range, the line logged before the handler, the handler.
struct MsgRowC {
  uint16_t wFirst;
  uint16_t wLast;
  const char* lpszLog;
  Handler pfn;
};

const char* Text(const char* p) { return p ? p : "null"; }

// A rational result: numerator and denominator at lParam2.
int32_t* RationalOut(const MsgArgsC& a) { return a.Out<int32_t>(); }

// The set messages end in the driver for the local tag ids and go on to the next module otherwise.
QoxResult PassOnSet(SDKDriverBaseC& d, const MsgArgsC& a) {
  uint16_t id = a.TagID();
  if (id >= QOX_TAG_LOCAL_FIRST && id <= QOX_TAG_LOCAL_LAST) return 0;
  return d.PassOnMessage(a.wMsg, a.lParam1, a.lParam2);
}

// Runs a dialog with UseOldAffects at 0, so that a resolution change made in it keeps the scan
// area; the old value comes back whatever the dialog's outcome.
template <class Fn>
int32_t DialogBracket(SDKDriverBaseC& d, Fn run) {
  d.TagSaveValue(QOX_TAG_USE_OLD_AFFECTS);
  int32_t r;
  try {
    d.TagSetLong(QOX_TAG_USE_OLD_AFFECTS, 0, 0);
    r = run();
  } catch (...) {
    try {
      d.TagRestoreValue(QOX_TAG_USE_OLD_AFFECTS);
    } catch (...) {
    }
    throw;
  }
  d.TagRestoreValue(QOX_TAG_USE_OLD_AFFECTS);
  return r;
}

void ExchangePaintCallback(SDKDriverBaseC& d, SDKPaintProc pfnNew, QoxParam lUser) {
  SDKPaintProc old = d.m_pfnPaint;
  if (old != nullptr && old != pfnNew) old(QOX_PAINT_DETACH, 0, d.m_lPaintUser);
  d.m_pfnPaint = pfnNew;
  d.m_lPaintUser = lUser;
  if (pfnNew != nullptr && pfnNew != old && pfnNew(QOX_PAINT_ATTACH, 0, lUser) < 0) d.m_pfnPaint = nullptr;
}

void FixUpTagIds(SDKDriverBaseC& d) {
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "SDriver fixing up tag IDs");
  for (SDKTagEntryC& e : d.TagTable()) {
    uint16_t id = e.pTag->GetTagID();
    if (id != e.wTagID) SDKDebugPrint(SDK_DBG_ZENA_MSG, "SDriver fixing up tag ID: %x", static_cast<unsigned>(id));
    e.wTagID = id;
  }
}

// Handlers, in message order.
QoxResult OnDriverPerms(SDKDriverBaseC& d, const MsgArgsC& a) {
  d.DriverPerms(reinterpret_cast<const char*>(a.lParam1), static_cast<uint32_t>(a.lParam2));
  return 0;
}
QoxResult OnSetNext(SDKDriverBaseC& d, const MsgArgsC& a) {
  d.SetNext(reinterpret_cast<const ModuleLink*>(a.lParam1));
  return 0;
}
QoxResult OnGetNext(SDKDriverBaseC& d, const MsgArgsC& a) {
  d.GetNext(reinterpret_cast<ModuleLink*>(a.lParam2));
  return 0;
}
QoxResult OnSetDialog(SDKDriverBaseC& d, const MsgArgsC& a) {
  int32_t r;
  try {
    r = DialogBracket(d, [&] { return d.SetDialog(a.Window(), a.Flags()); });
  } catch (...) {
    d.m_pfnPaint = nullptr;
    d.m_lPaintUser = 0;
    throw;
  }
  d.m_pfnPaint = nullptr;
  d.m_lPaintUser = 0;
  if (r < 0) SDKRaise(r);  // a cancel the host asked to hear of, or no dialog: in the error form
  return 0;
}
QoxResult OnAboutDialog(SDKDriverBaseC& d, const MsgArgsC& a) {
  d.AboutDialog(a.Window());
  return 0;
}
// The device walk and the reconnect would pull the device from under a running scan.
QoxResult OnConfigureDialog(SDKDriverBaseC& d, const MsgArgsC& a) {
  d.RequireNoScan();
  d.ConfigureDialog(a.Window());
  if (d.m_bStarted) d.ReopenDevice();  // on the connection now configured
  return 0;
}
QoxResult OnMoreDialog(SDKDriverBaseC& d, const MsgArgsC& a) {
  DialogBracket(d, [&] { return d.MoreDialog(a.Window()); });
  return 0;
}
QoxResult OnAreaDialog(SDKDriverBaseC& d, const MsgArgsC& a) {
  d.AreaDialog(a.Window(), a.Flags());
  return 0;
}
// The modeless runner keeps UseOldAffects at 0 while it makes the dialog itself: the dialog
// outlives the message, so a bracket around it would interleave with the dialog's own saves.
QoxResult OnExtendedDialog(SDKDriverBaseC& d, const MsgArgsC& a) {
  return d.ExtendedDialog(a.Window(), reinterpret_cast<SDKModelessDlgRecord*>(a.lParam2));
}
QoxResult OnSetPaintCallback(SDKDriverBaseC& d, const MsgArgsC& a) {
  ExchangePaintCallback(d, reinterpret_cast<SDKPaintProc>(a.lParam1), a.lParam2);
  return 0;
}
QoxResult OnWiaDialog(SDKDriverBaseC& d, const MsgArgsC& a) {
  return d.WiaDialog(a.Window(), reinterpret_cast<SDKModelessDlgRecord*>(a.lParam2));
}
QoxResult OnSetError(SDKDriverBaseC& d, const MsgArgsC& a) {
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "QOX_DRV_SET_ERROR (Err=%d (0x%x)\n", static_cast<int>(a.lParam1),
                static_cast<unsigned>(a.lParam1));
  d.m_wErrorContext = a.TagID();
  return 0;
}
QoxResult OnGetString(SDKDriverBaseC& d, const MsgArgsC& a) {
  d.GetString(static_cast<int32_t>(a.lParam1), a.Out<char>());
  return 0;
}

// Tag messages.
QoxResult OnGetLong(SDKDriverBaseC& d, const MsgArgsC& a) {
  int32_t* out = a.Out<int32_t>();
  *out = d.TagGetLong(a.TagID(), a.High());
  return 0;
}
QoxResult OnGetRational(SDKDriverBaseC& d, const MsgArgsC& a) {
  int32_t* out = RationalOut(a);
  d.TagGetRational(a.TagID(), a.High(), &out[0], &out[1]);
  return 0;
}
QoxResult OnGetAscii(SDKDriverBaseC& d, const MsgArgsC& a) {
  d.TagGetAscii(a.TagID(), a.High(), a.Out<char>());
  return 0;
}
QoxResult OnGetLength(SDKDriverBaseC& d, const MsgArgsC& a) {
  int32_t* out = a.Out<int32_t>();
  *out = d.TagGetLength(a.TagID());
  return 0;
}
QoxResult OnGetTwainInfo(SDKDriverBaseC& d, const MsgArgsC& a) {
  int32_t* out = a.Out<int32_t>();
  *out = d.TagGetTwainInfo(a.TagID());
  return 0;
}
QoxResult OnSetAscii(SDKDriverBaseC& d, const MsgArgsC& a) {
  d.TagSetAscii(a.TagID(), reinterpret_cast<const char*>(a.lParam2));
  return PassOnSet(d, a);
}
QoxResult OnSetLong(SDKDriverBaseC& d, const MsgArgsC& a) {
  SDKTagBaseC* tag = d.FindTagNE(a.TagID());
  if (tag != nullptr && tag->HoldsAddress())
    d.TagSetAddress(a.TagID(), a.High(), a.lParam2);  // the whole parameter, not its low 32 bits
  else
    d.TagSetLong(a.TagID(), a.High(), a.Value());
  return PassOnSet(d, a);
}
QoxResult OnSetRational(SDKDriverBaseC& d, const MsgArgsC& a) {
  const int32_t* v = RationalOut(a);
  d.TagSetRational(a.TagID(), a.High(), v[0], v[1]);
  return PassOnSet(d, a);
}
QoxResult OnSetLength(SDKDriverBaseC& d, const MsgArgsC& a) {
  d.TagSetLength(a.TagID(), a.Value());
  return PassOnSet(d, a);
}
QoxResult OnGetLongDefault(SDKDriverBaseC& d, const MsgArgsC& a) {
  int32_t* out = a.Out<int32_t>();
  *out = d.TagGetLongDefault(a.TagID(), a.High());
  return 0;
}
QoxResult OnGetRationalDefault(SDKDriverBaseC& d, const MsgArgsC& a) {
  int32_t* out = RationalOut(a);
  d.TagGetRationalDefault(a.TagID(), a.High(), &out[0], &out[1]);
  return 0;
}
QoxResult OnGetAsciiDefault(SDKDriverBaseC& d, const MsgArgsC& a) {
  d.TagGetAsciiDefault(a.TagID(), a.High(), a.Out<char>());
  return 0;
}
QoxResult OnGetLengthDefault(SDKDriverBaseC& d, const MsgArgsC& a) {
  int32_t* out = a.Out<int32_t>();
  *out = d.TagGetLengthDefault(a.TagID());
  return 0;
}
QoxResult OnSetDefault(SDKDriverBaseC& d, const MsgArgsC& a) {
  d.TagSetDefault(a.TagID());
  return 0;
}
QoxResult OnGetType(SDKDriverBaseC& d, const MsgArgsC& a) {
  uint16_t* out = a.Out<uint16_t>();
  *out = d.GetType(a.TagID());
  return 0;
}
QoxResult OnSaveValue(SDKDriverBaseC& d, const MsgArgsC& a) {
  d.TagSaveValue(a.TagID());
  return 0;
}
QoxResult OnFlushValue(SDKDriverBaseC& d, const MsgArgsC& a) {
  d.TagFlushValue(a.TagID());
  return 0;
}
QoxResult OnRestoreValue(SDKDriverBaseC& d, const MsgArgsC& a) {
  d.TagRestoreValue(a.TagID());
  return 0;
}
// The settings-file messages answer -4587 while a scan works on the tags' scan copies.
QoxResult OnSaveFile(SDKDriverBaseC& d, const MsgArgsC& a) {
  d.TagSaveFile(reinterpret_cast<const char*>(a.lParam1), reinterpret_cast<const char*>(a.lParam2));
  return 0;
}
QoxResult OnRestoreFile(SDKDriverBaseC& d, const MsgArgsC& a) {
  d.TagRestoreFile(reinterpret_cast<const char*>(a.lParam1), reinterpret_cast<const char*>(a.lParam2));
  return 0;
}
QoxResult OnSaveFileEx(SDKDriverBaseC& d, const MsgArgsC& a) {
  d.TagSaveFileEx(reinterpret_cast<SDKTagWriterProc>(a.lParam1), reinterpret_cast<void*>(a.lParam2));
  return 0;
}
QoxResult OnRestoreFileEx(SDKDriverBaseC& d, const MsgArgsC& a) {
  d.TagRestoreFileEx(reinterpret_cast<SDKTagReaderProc>(a.lParam1), reinterpret_cast<void*>(a.lParam2));
  return 0;
}
QoxResult OnGetAffectCount(SDKDriverBaseC& d, const MsgArgsC& a) {
  uint16_t* out = a.Out<uint16_t>();
  *out = d.TagGetAffectCount(a.TagID());
  return 0;
}
QoxResult OnGetAffect(SDKDriverBaseC& d, const MsgArgsC& a) {
  uint16_t* out = a.Out<uint16_t>();
  *out = d.TagGetAffect(a.TagID(), a.High());
  return 0;
}
QoxResult OnChoiceCount(SDKDriverBaseC& d, const MsgArgsC& a) {
  uint16_t* out = a.Out<uint16_t>();
  *out = d.GetChoiceCount(a.TagID());
  return 0;
}
QoxResult OnChoiceLong(SDKDriverBaseC& d, const MsgArgsC& a) {
  int32_t* out = a.Out<int32_t>();
  *out = d.GetChoiceLong(a.TagID(), a.High());
  return 0;
}
QoxResult OnChoiceRational(SDKDriverBaseC& d, const MsgArgsC& a) {
  int32_t* out = RationalOut(a);
  d.GetChoiceRational(a.TagID(), a.High(), &out[0], &out[1]);
  return 0;
}
QoxResult OnChoiceAscii(SDKDriverBaseC& d, const MsgArgsC& a) {
  char* out = a.Out<char>();
  // The message carries no buffer size: at most what the length message 1044 gives is copied.
  const char* text = d.GetChoiceAscii(a.TagID(), a.High());
  SafeStrCopy(out, text, SDKDriverBaseC::ChoiceAsciiSize(text));
  return 0;
}
QoxResult OnChoiceAsciiLen(SDKDriverBaseC& d, const MsgArgsC& a) {
  uint16_t* out = a.Out<uint16_t>();
  *out = d.GetChoiceAsciiLen(a.TagID(), a.High());
  return 0;
}
QoxResult OnChoiceFlags(SDKDriverBaseC& d, const MsgArgsC& a) {
  uint32_t* out = a.Out<uint32_t>();
  *out = d.GetChoiceFlags(a.TagID());
  return 0;
}

// Life cycle and scan.
QoxResult OnNewDriver(SDKDriverBaseC& d, const MsgArgsC&) {
  d.NewDriver();
  return 0;
}
QoxResult OnNewLevel(SDKDriverBaseC& d, const MsgArgsC& a) {
  static constexpr const char* kLevels[] = {"Stack", "Page", "Zone"};
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "New %s (lParam1=%ld)\n", kLevels[a.wMsg - QOX_DRV_NSTACK],
                static_cast<long>(a.lParam1));
  return d.NewStackPageZone(a.pRec, a.wMsg, a.lParam1, a.lParam2);
}
// A start rebuilds the capability set, the tags and the image-processing manager a scan reads.
QoxResult OnStartDriver(SDKDriverBaseC& d, const MsgArgsC&) {
  d.RequireNoScan();
  d.StartDriver();
  FixUpTagIds(d);
  return 0;
}
QoxResult OnLogOnly(SDKDriverBaseC&, const MsgArgsC&) { return 0; }
QoxResult OnStartPage(SDKDriverBaseC& d, const MsgArgsC&) {
  if (d.ScanState != ScanTags && d.m_pJobSepDetected != nullptr) SDKTagSetLong(d.m_pJobSepDetected, 0, 0);
  d.StartPage(true);
  return 0;
}
QoxResult OnEndDriver(SDKDriverBaseC& d, const MsgArgsC&) {
  d.CloseModelessDialog(false);  // an open modeless dialog ends with the driver, keeping its values
  d.EndDriver();
  return 0;
}
QoxResult OnEndLevel(SDKDriverBaseC& d, const MsgArgsC& a) {
  static constexpr const char* kLines[] = {"End Stack\n", "End Page\n", "End Zone\n"};
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "%s", kLines[a.wMsg - QOX_DRV_ESTACK]);
  return d.EndStackPageZone(a.pRec, a.wMsg, a.lParam1, a.lParam2);
}
QoxResult OnNewData(SDKDriverBaseC& d, const MsgArgsC& a) { return d.NewData(a.pRec, a.wMsg, a.lParam1, a.lParam2); }
QoxResult OnData(SDKDriverBaseC& d, const MsgArgsC& a) {
  return d.PutData(reinterpret_cast<void*>(a.lParam2), a.TagID(), a.High());
}
QoxResult OnForward(SDKDriverBaseC& d, const MsgArgsC& a) {
  d.Forward(a.lParam1);
  return d.PassToNext(a.wMsg, a.lParam1, a.lParam2);
}
QoxResult OnStack(SDKDriverBaseC& d, const MsgArgsC& a) {
  DfltDefaultProc(a.pRec, a.wMsg, a.lParam1, a.lParam2);
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "QOX_DRV_STACK\n");
  int32_t* out = a.Out<int32_t>();
  if (d.m_pJobSepDetected != nullptr) SDKTagSetLong(d.m_pJobSepDetected, 0, 0);
  *out = d.PageLoaded(a.lParam1);
  return 0;
}
QoxResult OnScanAheadClear(SDKDriverBaseC& d, const MsgArgsC& a) {
  DfltDefaultProc(a.pRec, a.wMsg, a.lParam1, a.lParam2);
  return d.ScanAheadClear();
}
QoxResult OnSendGamma(SDKDriverBaseC& d, const MsgArgsC& a) { return d.SendGamma(a.TagID()); }
QoxResult OnSendDither(SDKDriverBaseC& d, const MsgArgsC& a) { return d.SendDither(a.TagID()); }
QoxResult OnReadGammaFile(SDKDriverBaseC& d, const MsgArgsC& a) {
  return d.ReadGammaFile(a.TagID(), reinterpret_cast<plat::WindowHandle>(a.lParam2));
}
QoxResult OnReadDitherFile(SDKDriverBaseC& d, const MsgArgsC& a) {
  return d.ReadDitherFile(a.TagID(), reinterpret_cast<plat::WindowHandle>(a.lParam2));
}
bool CountersOn(SDKDriverBaseC& d) { return d.m_pCounterSwitch != nullptr && SDKTagLong(d.m_pCounterSwitch, 0) != 0; }
QoxResult OnGetCounters(SDKDriverBaseC& d, const MsgArgsC& a) {
  if (CountersOn(d)) {
    char* text = a.Out<char>();
    d.GetCounterTags(static_cast<int16_t>(a.TagID()), text);
    SDKDebugPrint(SDK_DBG_ZENA_MSG, "Get Counter Tags returns [%.*s]\n", static_cast<int>(a.TagID()), text);
  }
  return 0;
}
QoxResult OnSetCounters(SDKDriverBaseC& d, const MsgArgsC& a) {
  const char* text = reinterpret_cast<const char*>(a.lParam2);
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "Set Counter Tags gets [%s]\n", Text(text));
  if (CountersOn(d)) d.SetCounterTags(a.Out<const char>());
  return 0;
}

constexpr MsgRowC kMessages[] = {
    {QOX_DRV_PERMISSIONS, QOX_DRV_PERMISSIONS, nullptr, OnDriverPerms},
    {QOX_DRV_SET_NEXT, QOX_DRV_SET_NEXT, nullptr, OnSetNext},
    {QOX_DRV_GET_NEXT, QOX_DRV_GET_NEXT, nullptr, OnGetNext},
    {QOX_DRV_SET_DIALOG, QOX_DRV_SET_DIALOG, "QOX_DRV_SET_DIALOG\n", OnSetDialog},
    {QOX_DRV_ABOUT_DIALOG, QOX_DRV_ABOUT_DIALOG, "About Dialog\n", OnAboutDialog},
    {QOX_DRV_CONFIGURE_DIALOG, QOX_DRV_CONFIGURE_DIALOG, nullptr, OnConfigureDialog},
    {QOX_DRV_SET_MORE, QOX_DRV_SET_MORE, "QOX_DRV_SET_MORE\n", OnMoreDialog},
    {QOX_DRV_AREA_DIALOG, QOX_DRV_AREA_DIALOG, "Area Dialog\n", OnAreaDialog},
    {QOX_DRV_EXTENDED_DIALOG, QOX_DRV_EXTENDED_DIALOG, "QOX_DRV_EXTENDED_DIALOG\n", OnExtendedDialog},
    {QOX_DRV_SET_PAINT_CALLBACK, QOX_DRV_SET_PAINT_CALLBACK, "QOX_DRV_SET_PAINT_CALLBACK\n", OnSetPaintCallback},
    {QOX_DRV_WIA_DIALOG, QOX_DRV_WIA_DIALOG, "QOX_DRV_WIA_DIALOG\n", OnWiaDialog},
    {QOX_DRV_SET_ERROR, QOX_DRV_SET_ERROR, nullptr, OnSetError},
    {QOX_DRV_GET_STRING, QOX_DRV_GET_STRING, nullptr, OnGetString},
    {QOX_DRV_GET_LONG, QOX_DRV_GET_LONG, nullptr, OnGetLong},
    {QOX_DRV_GET_RATIONAL, QOX_DRV_GET_RATIONAL, nullptr, OnGetRational},
    {QOX_DRV_GET_ASCII, QOX_DRV_GET_ASCII, nullptr, OnGetAscii},
    {QOX_DRV_GET_LENGTH, QOX_DRV_GET_LENGTH, nullptr, OnGetLength},
    {QOX_DRV_GET_TWAIN_INFO, QOX_DRV_GET_TWAIN_INFO, nullptr, OnGetTwainInfo},
    {QOX_DRV_SET_ASCII, QOX_DRV_SET_ASCII, nullptr, OnSetAscii},
    {QOX_DRV_SET_LONG, QOX_DRV_SET_LONG, nullptr, OnSetLong},
    {QOX_DRV_SET_RATIONAL, QOX_DRV_SET_RATIONAL, nullptr, OnSetRational},
    {QOX_DRV_SET_LENGTH, QOX_DRV_SET_LENGTH, nullptr, OnSetLength},
    {QOX_DRV_GET_LONG_DEFAULT, QOX_DRV_GET_LONG_DEFAULT, nullptr, OnGetLongDefault},
    {QOX_DRV_GET_RATIONAL_DEFAULT, QOX_DRV_GET_RATIONAL_DEFAULT, nullptr, OnGetRationalDefault},
    {QOX_DRV_GET_ASCII_DEFAULT, QOX_DRV_GET_ASCII_DEFAULT, nullptr, OnGetAsciiDefault},
    {QOX_DRV_GET_LENGTH_DEFAULT, QOX_DRV_GET_LENGTH_DEFAULT, nullptr, OnGetLengthDefault},
    {QOX_DRV_SET_DEFAULT, QOX_DRV_SET_DEFAULT, nullptr, OnSetDefault},
    {QOX_DRV_GET_TYPE, QOX_DRV_GET_TYPE, nullptr, OnGetType},
    {QOX_DRV_SAVE_VALUE, QOX_DRV_SAVE_VALUE, nullptr, OnSaveValue},
    {QOX_DRV_FLUSH_VALUE, QOX_DRV_FLUSH_VALUE, nullptr, OnFlushValue},
    {QOX_DRV_RESTORE_VALUE, QOX_DRV_RESTORE_VALUE, nullptr, OnRestoreValue},
    {QOX_DRV_SAVE_FILE, QOX_DRV_SAVE_FILE, nullptr, OnSaveFile},
    {QOX_DRV_RESTORE_FILE, QOX_DRV_RESTORE_FILE, nullptr, OnRestoreFile},
    {QOX_DRV_SAVE_FILE_EX, QOX_DRV_SAVE_FILE_EX, nullptr, OnSaveFileEx},
    {QOX_DRV_RESTORE_FILE_EX, QOX_DRV_RESTORE_FILE_EX, nullptr, OnRestoreFileEx},
    {QOX_DRV_GET_AFFECT_COUNT, QOX_DRV_GET_AFFECT_COUNT, nullptr, OnGetAffectCount},
    {QOX_DRV_GET_AFFECT, QOX_DRV_GET_AFFECT, nullptr, OnGetAffect},
    {QOX_DRV_CHOICE_COUNT, QOX_DRV_CHOICE_COUNT, nullptr, OnChoiceCount},
    {QOX_DRV_CHOICE_LONG, QOX_DRV_CHOICE_LONG, nullptr, OnChoiceLong},
    {QOX_DRV_CHOICE_RATIONAL, QOX_DRV_CHOICE_RATIONAL, nullptr, OnChoiceRational},
    {QOX_DRV_CHOICE_ASCII, QOX_DRV_CHOICE_ASCII, nullptr, OnChoiceAscii},
    {QOX_DRV_CHOICE_ASCII_LEN, QOX_DRV_CHOICE_ASCII_LEN, nullptr, OnChoiceAsciiLen},
    {QOX_DRV_CHOICE_FLAGS, QOX_DRV_CHOICE_FLAGS, nullptr, OnChoiceFlags},
    {QOX_DRV_NDRIVER, QOX_DRV_NDRIVER, nullptr, OnNewDriver},
    {QOX_DRV_NSTACK, QOX_DRV_NZONE, nullptr, OnNewLevel},
    {QOX_DRV_SDRIVER, QOX_DRV_SDRIVER, nullptr, OnStartDriver},
    {QOX_DRV_SSTACK, QOX_DRV_SSTACK, "QOX_DRV_SSTACK\n", OnLogOnly},
    {QOX_DRV_SPAGE, QOX_DRV_SPAGE, nullptr, OnStartPage},
    {QOX_DRV_SZONE, QOX_DRV_SZONE, "QOX_DRV_SZONE\n", OnLogOnly},
    {QOX_DRV_EDRIVER, QOX_DRV_EDRIVER, nullptr, OnEndDriver},
    {QOX_DRV_ESTACK, QOX_DRV_EZONE, nullptr, OnEndLevel},
    {QOX_DRV_NDATA, QOX_DRV_NDATA, nullptr, OnNewData},
    {QOX_DRV_DATA, QOX_DRV_DATA, nullptr, OnData},
    {QOX_DRV_FORWARD, QOX_DRV_FORWARD, nullptr, OnForward},
    {QOX_DRV_STACK, QOX_DRV_STACK, nullptr, OnStack},
    {QOX_DRV_SCAN_AHEAD_CLEAR, QOX_DRV_SCAN_AHEAD_CLEAR, nullptr, OnScanAheadClear},
    {QOX_DRV_SEND_GAMMA, QOX_DRV_SEND_GAMMA, "SendGamma\n", OnSendGamma},
    {QOX_DRV_SEND_DITHER, QOX_DRV_SEND_DITHER, "SendDither\n", OnSendDither},
    {QOX_DRV_READ_GAMMA_FILE, QOX_DRV_READ_GAMMA_FILE, "ReadGammaFile\n", OnReadGammaFile},
    {QOX_DRV_READ_DITHER_FILE, QOX_DRV_READ_DITHER_FILE, "ReadDitherFile\n", OnReadDitherFile},
    {QOX_DRV_GET_COUNTERS, QOX_DRV_GET_COUNTERS, "Get Counter Tags\n", OnGetCounters},
    {QOX_DRV_SET_COUNTERS, QOX_DRV_SET_COUNTERS, nullptr, OnSetCounters},
};

const MsgRowC* FindRow(uint16_t wMsg) {
  for (const MsgRowC& r : kMessages)
    if (wMsg >= r.wFirst && wMsg <= r.wLast) return &r;
  return nullptr;
}

// The messages a handle opened in restricted access mode may send.
constexpr uint16_t kRestrictedMessages[] = {QOX_DRV_GET_STRING, QOX_DRV_GET_INSTANCE, QOX_DRV_HOST_1177,
                                            QOX_DRV_HOST_1280,  QOX_DRV_HOST_1281,    QOX_DRV_HOST_1282,
                                            QOX_DRV_EDRIVER};

// The messages a driver refuses while one of its modal dialogs runs (a nested one too): a host
// window served inside the dialog's loop could otherwise nest a runner, end the driver under it,
// or start it again (which may run the configure dialog and sets every tag anew, saved values gone).
bool RefusedInModalDialog(uint16_t wMsg) {
  return (wMsg >= QOX_DRV_SET_DIALOG && wMsg <= QOX_DRV_EXTENDED_DIALOG) || wMsg == QOX_DRV_WIA_DIALOG ||
         wMsg == QOX_DRV_EDRIVER || wMsg == QOX_DRV_SDRIVER;
}

// The messages a driver refuses while an image-processing configuration run is open: a host
// window served inside the run's dialog could otherwise end the driver, start a scan level, or
// start the driver again (which makes a new manager), under the run's manager.
bool RefusedInConfiguration(uint16_t wMsg) {
  return wMsg == QOX_DRV_EDRIVER || (wMsg >= QOX_DRV_NSTACK && wMsg <= QOX_DRV_NZONE) || wMsg == QOX_DRV_SPAGE ||
         wMsg == QOX_DRV_SDRIVER;
}

// The messages a driver refuses while its configure dialog runs: they would start a scan or ask
// the feeder on the device that the dialog's walk has moved off the scanner.
bool RefusedInConfigureDialog(uint16_t wMsg) {
  return (wMsg >= QOX_DRV_NSTACK && wMsg <= QOX_DRV_NZONE) || wMsg == QOX_DRV_SPAGE || wMsg == QOX_DRV_STACK;
}

bool AllowedRestricted(uint16_t wMsg) {
  for (uint16_t m : kRestrictedMessages)
    if (m == wMsg) return true;
  return false;
}

uintptr_t Hex(QoxParam l) { return static_cast<uintptr_t>(l); }

}  // namespace

QoxResult SDKDriverBaseC::HandleMessage(void* hRec, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2) {
  m_dwRequestTick = plat::TickCount();
  auto* pRec = static_cast<DriverHandleRec*>(hRec);
  SDKDebugPrintGeneral("in handlemessage %08" PRIxPTR ", %04x, %08" PRIxPTR ", %08" PRIxPTR,
                       reinterpret_cast<uintptr_t>(hRec), static_cast<unsigned>(wMsg), Hex(lParam1), Hex(lParam2));
  if (wMsg == QOX_DRV_SDRIVER && pRec != nullptr && pRec->lAccessMode == QOX_ACCESS_DEFAULT)
    DfltDefaultProc(pRec, QOX_DRV_SCAN_AHEAD_CLEAR, 0, 0);

  QoxResult result;
  try {
    if (pRec != nullptr && pRec->lAccessMode == QOX_ACCESS_RESTRICTED && !AllowedRestricted(wMsg))
      SDKRaise(QOX_ERR_NOTALLOWED);
    if (RefusedInYield(wMsg)) SDKRaise(QOX_ERR_NOTALLOWED);  // the driver is waiting for the scan
    if (InModalDialog() && RefusedInModalDialog(wMsg)) SDKRaise(QOX_ERR_NOTALLOWED);
    if (InConfigureDialog() && RefusedInConfigureDialog(wMsg)) SDKRaise(QOX_ERR_NOTALLOWED);
    if (m_bIPConfiguring && RefusedInConfiguration(wMsg)) SDKRaise(QOX_ERR_NOTALLOWED);
    const MsgRowC* row = FindRow(wMsg);
    if (row == nullptr) {
      result = PassOnMessage(wMsg, lParam1, lParam2);
    } else {
      if (row->lpszLog != nullptr) SDKDebugPrint(SDK_DBG_ZENA_MSG, "%s", row->lpszLog);
      result = row->pfn(*this, MsgArgsC{pRec, wMsg, lParam1, lParam2});
    }
  } catch (const SDKErrorC& e) {
    result = SDKErrorForm(e.Error(), m_wErrorContext);
  } catch (const std::bad_alloc& e) {
    SDKOutOfMemory(SDKAllocationSize(e));
    result = SDKErrorForm(QOX_ERR_MEMORY, m_wErrorContext);
  } catch (...) {
    result = SDKErrorForm(QOX_ERR_SOFTWARE, m_wErrorContext);
  }

  if (result < 0) {
    char text[kErrorText];
    SDKFormatError(this, result, text, sizeof text);
    SDKDebugPrint(SDK_DBG_ZENA_MSG, "Returning Error 0x%x (%d): \"%s\"\n", static_cast<unsigned>(result),
                  static_cast<int>(SDKErrorNumber(result)), text);
  } else {
    SDKDebugPrintGeneral("Returning SUCCESS\n");
  }
  SDKDebugPrintGeneral("out of handlemessage %08" PRIxPTR ", %04x, %08" PRIxPTR ", %08" PRIxPTR,
                       reinterpret_cast<uintptr_t>(hRec), static_cast<unsigned>(wMsg), Hex(lParam1), Hex(lParam2));
  return result;
}

bool SDKDriverBaseC::GetString(int32_t lCode, char* lpszBuffer) {
  if (lpszBuffer == nullptr) SDKRaise(QOX_ERR_PARAM);
  uint32_t code = static_cast<uint32_t>(lCode);
  if ((code & 0xFFFF0000u) == 0xFFFF0000u) code = (code & 0xFFFFu) << 16;  // shifted, context 0
  bool done = false;
  uint16_t context = static_cast<uint16_t>(code & 0xFFFFu);
  if (context != 0 && context != m_wErrorContext) {
    // The error came from another module: ask it first.
    const ModuleLink& cur = CurrentLink();
    if (cur.hHandle != nullptr)
      done = SendToNext(QOX_DRV_GET_STRING, static_cast<QoxParam>(static_cast<int32_t>(code)),
                        reinterpret_cast<QoxParam>(lpszBuffer)) >= 0;
    if (!done) code &= 0xFFFF0000u;
  }
  if (!done) {
    uint32_t id = static_cast<uint32_t>(-static_cast<int32_t>(static_cast<int16_t>(code >> 16)));
    char text[kStringSize];
    if (plat::LoadString(id, text, sizeof text) > 0) {
      SDKLocScopeC scope(this);
      SafeStrCopy(lpszBuffer, plat::LocText(text).c_str(), kStringSize);
    } else {
      DfltGetErrorText(0, nullptr, static_cast<int32_t>(code & 0xFFFF0000u), lpszBuffer, kStringSize - 1);
    }
  }
  // The buffer is the host's: another module or the service may have left it unterminated.
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "GetString (0x%x string=\"%.*s\")\n", code, static_cast<int>(kStringSize - 1),
                lpszBuffer);
  return true;
}
