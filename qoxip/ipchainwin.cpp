// The chain's own window: its steps in order and Properties for the selected one. It works on
// copies of the steps; OK puts the copies into the chain, Cancel drops them.
#include <string>
#include <vector>

#include "platform/locsvc.h"
#include "platform/resources.h"
#include "platform/ui/ui.h"
#include "qoxip/ipdialogs.h"
#include "qoxip/ipsetform.h"

using namespace plat;

namespace qoxip {

namespace {

constexpr int kSteps = 100, kProperties = 101;

// The label comes just before the list box, so its mnemonic, Alt+S, moves the focus to the list.
// The list box has no LBS_SORT: sorting would break the match between its rows and the copies.
constexpr DialogItem kChainItems[] = {
    {IDC_STATIC, "STATIC", "Processing &steps:", SS_LEFT | WS_VISIBLE, {7, 7, 120, 8}},
    {kSteps, "LISTBOX", "", LBS_NOTIFY | WS_VSCROLL | WS_VISIBLE | WS_TABSTOP | WS_GROUP, {7, 17, 120, 90},
     WS_EX_CLIENTEDGE},
    {kProperties, "BUTTON", "&Properties...", BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP | WS_GROUP, {133, 17, 56, 14}},
    {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP | WS_GROUP, {84, 114, 50, 14}},
    {IDCANCEL, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP, {139, 114, 50, 14}},
};
constexpr DialogTemplate kChainTemplate{"IPCHAIN",      LANG_ENGLISH_US,  "Image Processing",
                                        WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                        196,            135,              "MS Sans Serif",
                                        8,              kChainItems};

// What the dialog procedure works on. It lives on the stack of ShowChainWindow, which is enough
// because the modal dialog ends before that function returns. Row i of the list box stands for
// copies[i].
struct ChainRunC {
  IIPChain* chain;
  std::vector<ComPtr<IIPChainElement>> copies;
  HResult result = S_OK;
};

// With no selection LB_GETCURSEL gives LB_ERR, which is negative, so the result is null. Callers
// do not release the pointer; the copy held in run keeps the step alive.
IPStepC* Selected(WindowHandle hDlg, ChainRunC& run) {
  auto i = static_cast<int>(SendDlgItemMessage(hDlg, kSteps, LB_GETCURSEL, 0, 0));
  if (i < 0 || static_cast<size_t>(i) >= run.copies.size()) return nullptr;
  return StepOf(run.copies[static_cast<size_t>(i)].Get());
}

void UpdateButtons(WindowHandle hDlg, ChainRunC& run) {
  IPStepC* step = Selected(hDlg, run);
  EnableWindow(GetDlgItem(hDlg, kProperties), step != nullptr && step->HasSettingsWindow());
}

// Tests the step again because a double click on the list gets here even while the button is
// disabled. The window works on the copy, not on the chain's own step.
void Properties(WindowHandle hDlg, ChainRunC& run) {
  IPStepC* step = Selected(hDlg, run);
  if (step != nullptr && step->HasSettingsWindow()) ShowStepSettingsWindow(*step, hDlg);
}

// The copies go into the chain in order; the first failing call ends the rebuild.
void WriteBack(ChainRunC& run) {
  // Positions count from 1, so three copies go to 1, 2 and 3. With no copies the chain just ends
  // up empty.
  run.result = run.chain->Clear();
  int32_t pos = 1;
  for (auto& c : run.copies) {
    if (Failed(run.result)) return;
    run.result = run.chain->Insert(c.Get(), pos++);
  }
}

intptr_t QOXAPI ChainProc(WindowHandle hDlg, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  // Stored before it is read back, so WM_INITDIALOG already finds its run. Messages that come
  // earlier find null and are left unhandled.
  if (uMsg == WM_INITDIALOG) SetWindowLongPtr(hDlg, DWLP_USER, lParam);
  auto* run = reinterpret_cast<ChainRunC*>(GetWindowLongPtr(hDlg, DWLP_USER));
  if (run == nullptr) return 0;
  switch (uMsg) {
    case WM_INITDIALOG:
      LocDialog(hDlg);
      for (auto& c : run->copies) {
        std::string name;
        c->Name(&name);
        SendDlgItemMessage(hDlg, kSteps, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(IPStepCaption(name).c_str()));
      }
      UpdateButtons(hDlg, *run);
      return 1;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kSteps:
          if (HIWORD(wParam) == LBN_SELCHANGE) UpdateButtons(hDlg, *run);
          if (HIWORD(wParam) == LBN_DBLCLK) Properties(hDlg, *run);
          return 1;
        case kProperties: Properties(hDlg, *run); return 1;
        case IDOK:
          // EndDialog only marks the dialog as finished; DialogBoxIndirectParam returns after this
          // handler does, so run.result is set by the time ShowChainWindow reads it.
          EndDialog(hDlg, IDOK);
          WriteBack(*run);
          return 1;
        case IDCANCEL: EndDialog(hDlg, IDCANCEL); return 1;
      }
      return 0;
  }
  return 0;
}

}  // namespace

HResult ShowChainWindow(IIPChain* pChain, uintptr_t hParent) {
  if (pChain == nullptr) return E_POINTER;
  ChainRunC run{pChain, {}};
  int32_t n = 0;
  HResult h = pChain->Count(&n);
  for (int32_t i = 1; Succeeded(h) && i <= n; ++i) {
    Variant v;
    h = pChain->Item(i, &v);
    ComPtr<IIPChainElement> e, copy;
    if (Succeeded(h)) h = v.Type() == VT_UNKNOWN ? QueryAs(v.Object(), e.Out()) : DISP_E_TYPEMISMATCH;
    if (Succeeded(h)) h = e->Clone(copy.Out());
    if (Succeeded(h)) run.copies.push_back(std::move(copy));
  }
  // A failure while copying returns before the window opens, so the chain has not been changed.
  if (Failed(h)) return h;
  intptr_t r = DialogBoxIndirectParam(ModuleInstance(), &kChainTemplate, reinterpret_cast<WindowHandle>(hParent),
                                      ChainProc, reinterpret_cast<LPARAM>(&run));
  if (r != IDOK) return S_FALSE;
  // Any success code from the rebuild becomes S_OK, since S_FALSE would tell the caller that the
  // user cancelled.
  return Failed(run.result) ? run.result : S_OK;
}

}  // namespace qoxip
