// The K773x's dialog callbacks: the check of the endorser page on OK, the Shift shortcuts that
// close a nested dialog together with the one that opened it, the about dialog's deskew switch and
// the model's defaults button. The kit finds them by their export names.
#include <cstdint>
#include <string>

#include "core/sdkexport.h"
#include "core/sdkloc.h"
#include "model/k773xdrv.h"
#include "platform/dfltsvc.h"
#include "platform/locsvc.h"
#include "platform/prompt.h"
#include "platform/ui/window.h"
#include "tags/sdkchoic.h"
#include "tags/sdktagpage.h"

using namespace plat;

SDK_EXPORT(K773xAboutStart, "ABOUTDIALOG_start");
SDK_EXPORT(K773xEndorserExit, "ENDORSERDIALOG_exit");
SDK_EXPORT(K773xDefaultFunc, "MyDefaultFunc");
SDK_EXPORT(K773xAreaExit, "_AREADIALOG_exit");
SDK_EXPORT(K773xColorExit, "_COLORSETTINGS_exit");
SDK_EXPORT(K773xDropoutExit, "_DROPOUT_exit");
SDK_EXPORT(K773xIpExit, "_IPSETTINGS_exit");
SDK_EXPORT(K773xFeedExit, "_PAPERFEEDSETTINGS_exit");
SDK_EXPORT(K773xAreaExitCancel, "_AREADIALOG_exitcancel");
SDK_EXPORT(K773xColorExitCancel, "_COLORSETTINGS_exitcancel");
SDK_EXPORT(K773xDropoutExitCancel, "_DROPOUT_exitcancel");
SDK_EXPORT(K773xEndorserExitCancel, "_ENDORSERDIALOG_exitcancel");
SDK_EXPORT(K773xIpExitCancel, "_IPSETTINGS_exitcancel");
SDK_EXPORT(K773xFeedExitCancel, "_PAPERFEEDSETTINGS_exitcancel");

namespace {

K773xDriverC& Model(SDKDriverBaseC* pDriver) {
  auto* d = dynamic_cast<K773xDriverC*>(pDriver);
  if (d == nullptr) SDKRaise(QOX_ERR_PARAM);
  return *d;
}

bool Held(int vKey) { return (static_cast<uint16_t>(GetAsyncKeyState(vKey)) & 0x8000u) != 0; }

// OK with Shift held also confirms the dialog that opened this one, when that is a dialog of the
// driver's (never a host window).
int32_t ConfirmOpener(SDKDriverBaseC& d, QoxParam lDialog) {
  if (!Held(VK_SHIFT)) return 0;
  WindowHandle opener = GetParent(reinterpret_cast<WindowHandle>(lDialog));
  if (d.IsKitDialog(opener)) PostMessage(opener, WM_COMMAND, IDOK, 0);
  return 0;
}

// Cancel with Shift held also cancels the dialog that opened this one: the cancel callback runs
// after the nested dialog has gone, so that dialog is the active window.
int32_t CancelOpener(SDKDriverBaseC& d) {
  if (!Held(VK_SHIFT)) return 0;
  WindowHandle active = GetActiveWindow();
  if (d.IsKitDialog(active)) PostMessage(active, WM_COMMAND, IDCANCEL, 0);
  return 0;
}

int32_t Confirm(SDKDriverBaseC* pDriver, QoxParam lDialog) {
  return SDKExportGuard([&] { return ConfirmOpener(Model(pDriver), lDialog); });
}

int32_t Cancel(SDKDriverBaseC* pDriver) {
  return SDKExportGuard([&] { return CancelOpener(Model(pDriver)); });
}

// A box of the endorser check, owned by the driver's open dialog so that it waits for the box.
int Box(K773xDriverC& d, const std::string& text, uint32_t dwFlags) {
  return MessageBox(d.BoxOwner(), text, LocText("Endorser"), dwFlags);
}

constexpr int32_t kKeepOpen = QOX_ERR_CANCEL;

// Whether the endorsement fits the page (model code -1): EndorserYOffset in 80/281 of a
// character, the line printed from the offset on. Offers to move the offset up when it can.
bool FitsOnPageMinus1(K773xDriverC& d, int32_t lPrinted) {
  SDKChoicePtrC choice = d.EndorserYOffset.GetChoice();
  int64_t min = int32_t{choice->GetLong(SDK_ENTRY_FIRST)};
  int64_t max = int32_t{choice->GetLong(SDK_ENTRY_LAST)};
  int64_t length = int64_t{lPrinted} * 281 / 80;
  if (d.EndorserYOffset.GetLong(0) + length <= max) return true;
  if (max - length < min) {
    Box(d,
        LocText("The endorser string is too long to fit on this page size.\nAdjust the length of the endorsement "
                "or select a longer page size"),
        PromptOk | PromptIconWarning);
    return false;
  }
  int answer = Box(d,
                   LocText("Portions of the endorsement are outside of the printable area of the page.\nDo you "
                           "want to automatically adjust the top margin so that the endorsement fits on the page?"),
                   PromptYesNo | PromptIconQuestion);
  if (answer == AnswerYes) {
    auto top = static_cast<int32_t>(max - length);
    for (int i = 0, n = d.EndorserYOffset.GetLength(); i < n; ++i) d.EndorserYOffset.SetLong(i, top);
  }
  return true;
}

// Whether the offset leaves room for the line on the chosen page (other models): millimetres.
bool FitsOnPage(K773xDriverC& d, int32_t lPrinted) {
  int64_t length = int64_t{lPrinted} * 4 + 5;
  SDKRatC inches;
  GetOrientedPageSize(&d.PageSize, nullptr, &inches, false);
  int64_t page = (inches * SDKRatC(254, 10)).ToLong();
  if (d.EndorserYOffset.GetLong(0) <= page - length) return true;
  int64_t min = int32_t{d.EndorserYOffset.GetChoice()->GetLong(SDK_ENTRY_FIRST)};
  Box(d,
      SDKLocFormat("At this pagesize, the printing offset field should contain a number in the range of %d to %d",
                   {min, page - length}),
      PromptOk | PromptIconWarning);
  return false;
}

}  // namespace

int32_t QOXAPI K773xAboutStart(SDKDriverBaseC* pDriver, QoxParam) {
  return SDKExportGuard([&] {
    K773xDriverC& d = Model(pDriver);
    if (Held(VK_SHIFT) && Held(VK_CONTROL)) {
      DfltProfileWrite("k773x", "DeskewEnable", "1");  // read again by every later start
      d.m_bDeskewEnable = true;
    }
    return 0;
  });
}

int32_t QOXAPI K773xEndorserExit(SDKDriverBaseC* pDriver, QoxParam lDialog) {
  return SDKExportGuard([&] {
    K773xDriverC& d = Model(pDriver);
    if (d.EndorserStringEnable.GetLong(0) == 0) return 0;
    SDKLocScopeC scope(&d);
    std::string text = d.EndorserString.GetAscii();
    int32_t printed = 0;
    if (!d.BuildEndorserString(text, false, &printed)) {
      Box(d,
          printed == 0 || printed <= d.m_iEndorserMaxChars ? LocText("Please enter a valid string")
                       : SDKLocFormat("Printed string is greater than %d characters; please adjust",
                                      {d.m_iEndorserMaxChars}),
          PromptOk | PromptIconWarning);
      return kKeepOpen;
    }
    bool fits = d.m_iModelCode == -1 ? FitsOnPageMinus1(d, printed) : FitsOnPage(d, printed);
    if (!fits) return kKeepOpen;
    return ConfirmOpener(d, lDialog);
  });
}

int32_t QOXAPI K773xDefaultFunc(SDKDriverBaseC* pDriver, QoxParam) {
  return SDKExportGuard([&] {
    K773xDriverC& d = Model(pDriver);
    // Twice: a default can depend on another tag's default set after it.
    d.TagSetDefault(0);
    d.TagSetDefault(0);
    d.UpdateControls(true);
    return 0;
  });
}

int32_t QOXAPI K773xAreaExit(SDKDriverBaseC* d, QoxParam w) { return Confirm(d, w); }
int32_t QOXAPI K773xColorExit(SDKDriverBaseC* d, QoxParam w) { return Confirm(d, w); }
int32_t QOXAPI K773xDropoutExit(SDKDriverBaseC* d, QoxParam w) { return Confirm(d, w); }
int32_t QOXAPI K773xIpExit(SDKDriverBaseC* d, QoxParam w) { return Confirm(d, w); }
int32_t QOXAPI K773xFeedExit(SDKDriverBaseC* d, QoxParam w) { return Confirm(d, w); }
int32_t QOXAPI K773xAreaExitCancel(SDKDriverBaseC* d, QoxParam) { return Cancel(d); }
int32_t QOXAPI K773xColorExitCancel(SDKDriverBaseC* d, QoxParam) { return Cancel(d); }
int32_t QOXAPI K773xDropoutExitCancel(SDKDriverBaseC* d, QoxParam) { return Cancel(d); }
int32_t QOXAPI K773xEndorserExitCancel(SDKDriverBaseC* d, QoxParam) { return Cancel(d); }
int32_t QOXAPI K773xIpExitCancel(SDKDriverBaseC* d, QoxParam) { return Cancel(d); }
int32_t QOXAPI K773xFeedExitCancel(SDKDriverBaseC* d, QoxParam) { return Cancel(d); }
