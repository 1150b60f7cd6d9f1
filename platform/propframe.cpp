// The modal property frame: the pages one below the other over the objects, OK, Cancel and Apply.
#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "platform/comole.h"
#include "platform/resources.h"
#include "platform/ui/ui.h"

namespace plat {

namespace {

// Dialog units, like the page areas; WM_INITDIALOG turns those into pixels.
constexpr int16_t kMargin = 7, kGap = 4, kButtonW = 50, kButtonH = 14, kButtonGap = 5;

// The frame as its pages see it: a page that becomes dirty turns Apply on.
class FrameSiteC : public ComObjectC<IPropertyPageSite> {
 public:
  // Null unless the dialog exists, so a page that reports a change while it is being loaded is
  // ignored.
  WindowHandle hFrame = nullptr;
  HResult OnStatusChange(uint32_t dwFlags) override {
    if ((dwFlags & PROPPAGESTATUS_DIRTY) && hFrame != nullptr) EnableWindow(GetDlgItem(hFrame, kFrameApply), true);
    return S_OK;
  }
};

// Everything one showing of the frame needs. It lives on the stack of
// OleCreatePropertyFrameIndirect, and the dialog reaches it through DWLP_USER.
struct FrameRunC {
  std::vector<ComPtr<IPropertyPage>> pages;
  std::vector<RECT> areas;  // in dialog units
  std::vector<DialogItem> items;
  std::string caption;
  ComPtr<FrameSiteC> site;
};

// Every page applies; false when one refused a value (the frame then stays open).
bool ApplyAll(FrameRunC& run) {
  // The loop goes on after a refusal, so later pages still apply their values. Anything but S_OK
  // counts as a refusal, even a success code such as S_FALSE.
  bool ok = true;
  for (auto& p : run.pages)
    if (p->Apply() != S_OK) ok = false;
  return ok;
}

intptr_t QOXAPI FrameProc(WindowHandle hDlg, uint32_t uMsg, WPARAM wParam, LPARAM) {
  auto* run = reinterpret_cast<FrameRunC*>(GetWindowLongPtr(hDlg, DWLP_USER));
  // Messages sent before WM_INITDIALOG find no run yet and get the default handling.
  if (run == nullptr) return 0;
  switch (uMsg) {
    case WM_INITDIALOG:
      // Set before the pages are activated, so that one turning dirty inside Activate can already
      // enable Apply.
      run->site->hFrame = hDlg;
      for (size_t i = 0; i < run->pages.size(); ++i) {
        // A copy is mapped, so the stored areas stay in dialog units.
        RECT r = run->areas[i];
        MapDialogRect(hDlg, &r);
        run->pages[i]->Activate(hDlg, r, true);
      }
      return 1;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          if (ApplyAll(*run))
            EndDialog(hDlg, IDOK);
          else
            MessageBeep(MB_OK);
          return 1;
        case IDCANCEL:
          EndDialog(hDlg, IDCANCEL);
          return 1;
        case kFrameApply:
          if (ApplyAll(*run))
            EnableWindow(GetDlgItem(hDlg, kFrameApply), false);
          else
            MessageBeep(MB_OK);
          return 1;
      }
      return 0;
    case WM_DESTROY:
      // Pages give up their windows while the frame still exists; the handle is cleared
      // afterwards, so a late status change does not reach a destroyed window.
      for (auto& p : run->pages) p->Deactivate();
      run->site->hFrame = nullptr;
      return 0;
  }
  return 0;
}

// The procedure learns its run before WM_INITDIALOG through the init parameter.
intptr_t QOXAPI FrameEntry(WindowHandle hDlg, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  // Must come before the call below, because FrameProc reads its run from this slot.
  if (uMsg == WM_INITDIALOG) SetWindowLongPtr(hDlg, DWLP_USER, lParam);
  return FrameProc(hDlg, uMsg, wParam, lParam);
}

}  // namespace

// Loads and measures every page first, then builds one template around them and runs it modally. A
// page that cannot be loaded ends the call before any window appears. The structure size must
// match exactly, and the object array may be null only when the object count is 0.
HResult OleCreatePropertyFrameIndirect(const OCPFIPARAMS* p) {
  if (p == nullptr) return E_POINTER;
  if (p->cbStructSize != sizeof(OCPFIPARAMS)) return E_INVALIDARG;
  if (p->cPages == 0 || p->lpPages == nullptr || (p->cObjects != 0 && p->lplpUnk == nullptr)) return E_INVALIDARG;

  FrameRunC run;
  run.site = ComPtr<FrameSiteC>::Attach(new (std::nothrow) FrameSiteC());
  if (!run.site) return E_OUTOFMEMORY;
  // Starts at the width of the button row, 3 * 50 + 2 * 5 = 160, so narrow pages cannot squeeze
  // the buttons.
  int16_t width = 3 * kButtonW + 2 * kButtonGap, y = kMargin;
  // Pages and site refer to each other; clearing the objects and the site breaks that ring before
  // the run drops its own references.
  auto release = [&run] {
    for (auto& page : run.pages) {
      page->SetObjects(0, nullptr);
      page->SetPageSite(nullptr);
    }
  };
  for (uint32_t i = 0; i < p->cPages; ++i) {
    ComPtr<IPropertyPage> page;
    HResult h = CoCreateInstance(p->lpPages[i], nullptr, CLSCTX_INPROC_SERVER, IPropertyPage::IID, page.OutVoid());
    PROPPAGEINFO info;
    if (Succeeded(h)) h = page->SetPageSite(run.site.Get());
    if (Succeeded(h)) h = page->SetObjects(p->cObjects, p->lplpUnk);
    if (Succeeded(h)) h = page->GetPageInfo(&info);
    if (Failed(h)) {
      // The failing page is not in run.pages yet, so release would miss it; its site is cleared by
      // hand.
      if (page) page->SetPageSite(nullptr);
      release();
      return h;
    }
    // Clamped before narrowing to 16 bits: a width of 0 becomes 1, and 70000 becomes 2000 instead
    // of wrapping.
    const auto cx = static_cast<int16_t>(std::clamp<int32_t>(info.size.cx, 1, 2000));
    const auto cy = static_cast<int16_t>(std::clamp<int32_t>(info.size.cy, 1, 2000));
    run.areas.push_back(RECT{kMargin, y, kMargin + cx, y + cy});
    run.pages.push_back(std::move(page));
    width = std::max(width, cx);
    y = static_cast<int16_t>(y + cy + kGap);
  }
  // The last page added kGap below itself; this swaps it for a full margin. One page of 200 by 100
  // leaves y at 111, so the buttons sit at 114, right is 207, OK starts at 47, and the frame
  // measures 214 by 135.
  const int16_t buttonsY = static_cast<int16_t>(y + kMargin - kGap);
  const int16_t right = static_cast<int16_t>(kMargin + width);
  const uint32_t button = WS_VISIBLE | WS_TABSTOP;
  run.items = {
      {IDOK, "BUTTON", "OK", button | BS_DEFPUSHBUTTON | WS_GROUP,
       {static_cast<int16_t>(right - 3 * kButtonW - 2 * kButtonGap), buttonsY, kButtonW, kButtonH}},
      {IDCANCEL, "BUTTON", "Cancel", button | BS_PUSHBUTTON,
       {static_cast<int16_t>(right - 2 * kButtonW - kButtonGap), buttonsY, kButtonW, kButtonH}},
      {kFrameApply, "BUTTON", "&Apply", button | BS_PUSHBUTTON | WS_DISABLED,
       {static_cast<int16_t>(right - kButtonW), buttonsY, kButtonW, kButtonH}},
  };
  run.caption = std::string(p->lpszCaption ? p->lpszCaption : "") + " Properties";
  const DialogTemplate tmpl{"PROPERTYFRAME",
                            LANG_ENGLISH_US,
                            run.caption.c_str(),
                            WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                            static_cast<int16_t>(right + kMargin),
                            static_cast<int16_t>(buttonsY + kButtonH + kMargin),
                            kPropertyFrameFont,
                            kPropertyFramePointSize,
                            run.items,
                            WS_EX_CONTROLPARENT};
  // The template points into run.caption and run.items, and the dialog into run; all stay valid
  // because this call returns only after the dialog has ended.
  intptr_t r = DialogBoxIndirectParam(ModuleInstance(), &tmpl, p->hWndOwner, FrameEntry, reinterpret_cast<LPARAM>(&run));
  release();
  // OK and Cancel both give S_OK, so the caller cannot tell them apart here.
  return r == -1 ? E_FAIL : S_OK;
}

}  // namespace plat
