/*
 * Turns a step's setting declaration into dialog controls and moves values between the two. The
 * constructor lays out the items and records which settings are shown; Fill and Read walk that
 * record and derive each control id from the same declaration index. The form must therefore be
 * used with steps that share the declaration it was built from. The modal window at the end builds
 * a form with buttons, fills it when the dialog starts and reads it on OK.
 */
#include "qoxip/ipsetform.h"

#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "platform/comole.h"
#include "platform/locsvc.h"
#include "platform/resources.h"

using namespace plat;

namespace qoxip {

// The order here is the order of the check boxes on the form. Each lType is added to kTypeBoxBase
// to make a control id, so it must stay unique: Code 25 gets 1004.
const IPReaderTypeC kIPReaderTypes[11] = {
    {4, 0x1, "Code 25"},    {3, 0x2, "Code 39"},   {15, 0x4, "Code 128"}, {12, 0x8, "Codabar"},
    {18, 0x10, "UPC A"},    {1, 0x20, "EAN 8"},    {14, 0x40, "Code 93"}, {13, 0x80, "UPC E"},
    {2, 0x100, "EAN 13"},   {21, 0x200, "Addon 2"}, {22, 0x400, "Addon 5"},
};

namespace {

constexpr int16_t kMargin = 7, kFormWidth = 190, kLabelW = 100, kFieldX = 110, kRowH = 16;
constexpr int16_t kBoxW = 84, kBoxH = 10, kBoxRowH = 12, kButtonW = 50, kButtonH = 14;

struct CaptionC {
  std::string_view step;
  const char* lpszCaption;
};
constexpr CaptionC kCaptions[] = {
    {"BorderRemoval", "Border Removal"},
    {"HalftoneRemoval", "Halftone Removal"},
    {"HoleRemoval", "Hole Removal"},
    {"InvertImage", "Invert Image"},
    {"LineRemoval", "Line Removal"},
    {"NoiseRemoval", "Noise Removal"},
    {"BinaryBarcodeDetection", "Barcode Detection"},
    {"BinaryBarcodeDetectionV2", "Barcode Detection"},
    {"BarcodeDetection", "Barcode Detection"},
    {"BinaryPatchcodeDetection", "Patchcode Detection"},
    {"PatchcodeDetection", "Patchcode Detection"},
    {"BlackOverscanRemoval", "Black Overscan Removal"},
};

int16_t I16(int v) { return static_cast<int16_t>(v); }

}  // namespace

// Names are matched exactly, and a step without an entry shows its component name.
std::string IPStepCaption(const std::string& stepName) {
  for (const CaptionC& c : kCaptions)
    if (c.step == stepName) return c.lpszCaption;
  return stepName;
}

IPSettingsFormC::IPSettingsFormC(const IPStepC& step, bool bButtons) : m_cx(kFormWidth) {
  const auto decl = step.Declaration();
  int16_t y = kMargin;
  for (size_t i = 0; i < decl.size(); ++i) {
    const IPSettingDeclC& d = decl[i];
    // The id follows the declaration index, not the place on the form, so hidden settings leave
    // gaps. A declaration can have at most 50 entries: index 50 would take id 150, which is the
    // up-down of setting 0.
    const int id = kSettingControlBase + static_cast<int>(i);
    const char* label = d.lpszLabel ? d.lpszLabel : d.lpszKey;
    switch (d.kind) {
      case IPSettingKind::Hidden:
        // Goes on with the next setting and so skips the push to m_shown below, which the other
        // cases reach through break.
        continue;
      case IPSettingKind::Number:
        m_items.push_back({IDC_STATIC, "STATIC", label, SS_LEFT | WS_VISIBLE, {kMargin, I16(y + 2), kLabelW, 8}});
        m_items.push_back({id, "EDIT", "", ES_NUMBER | ES_AUTOHSCROLL | WS_VISIBLE | WS_TABSTOP | WS_GROUP,
                           {kFieldX, y, 50, 12}, WS_EX_CLIENTEDGE});
        // UDS_AUTOBUDDY attaches the up-down to the control created just before it, so this item
        // must directly follow its edit.
        m_items.push_back({kSettingUpDownBase + static_cast<int>(i), "msctls_updown32", "",
                           UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_NOTHOUSANDS | WS_VISIBLE,
                           {I16(kFieldX + 50), y, 10, 12}});
        y = I16(y + kRowH);
        break;
      case IPSettingKind::Switch:
        m_items.push_back({id, "BUTTON", label, BS_AUTOCHECKBOX | WS_VISIBLE | WS_TABSTOP | WS_GROUP,
                           {kMargin, y, I16(kFormWidth - 2 * kMargin), kBoxH}});
        y = I16(y + kRowH - 2);
        break;
      case IPSettingKind::Choice:
        m_items.push_back({IDC_STATIC, "STATIC", label, SS_LEFT | WS_VISIBLE, {kMargin, I16(y + 2), kLabelW, 8}});
        m_items.push_back({id, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_VISIBLE | WS_TABSTOP | WS_GROUP,
                           {kFieldX, y, 72, 60}});
        y = I16(y + kRowH);
        break;
      case IPSettingKind::TypeMask: {
        // Rounds up, so 11 types give 6 rows: indexes 0 to 5 fill the first column, and index 6,
        // Code 93, starts the second.
        constexpr int kRows = (std::size(kIPReaderTypes) + 1) / 2;
        for (size_t t = 0; t < std::size(kIPReaderTypes); ++t) {
          const int col = static_cast<int>(t) / kRows, row = static_cast<int>(t) % kRows;
          m_items.push_back({kTypeBoxBase + kIPReaderTypes[t].lType, "BUTTON", kIPReaderTypes[t].lpszLabel,
                             BS_AUTOCHECKBOX | WS_VISIBLE | WS_TABSTOP | (t == 0 ? WS_GROUP : 0u),
                             {I16(kMargin + col * (kBoxW + 4)), I16(y + row * kBoxRowH), kBoxW, kBoxH}});
        }
        y = I16(y + kRows * kBoxRowH + 2);
        break;
      }
    }
    m_shown.push_back(i);
  }
  if (bButtons) {
    y = I16(y + 4);
    // Right-aligned pair: OK starts at 190 - 7 - 100 - 5 = 78 and ends at 128, and Cancel starts 5
    // units later at 133.
    m_items.push_back({IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP | WS_GROUP,
                       {I16(kFormWidth - kMargin - 2 * kButtonW - 5), y, kButtonW, kButtonH}});
    m_items.push_back({IDCANCEL, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP,
                       {I16(kFormWidth - kMargin - kButtonW), y, kButtonW, kButtonH}});
    y = I16(y + kButtonH + kMargin);
  }
  m_cy = y;
}

void IPSettingsFormC::Fill(WindowHandle hDlg, const IPStepC& step) const {
  const auto decl = step.Declaration();
  for (size_t i : m_shown) {
    const IPSettingDeclC& d = decl[i];
    const int id = kSettingControlBase + static_cast<int>(i);
    const int32_t v = step.SettingValue(i);
    switch (d.kind) {
      case IPSettingKind::Number:
        SendDlgItemMessage(hDlg, kSettingUpDownBase + static_cast<int>(i), UDM_SETRANGE32,
                           static_cast<WPARAM>(d.lMin), static_cast<LPARAM>(d.lMax));
        // Ten characters hold the largest unsigned 32-bit number, 4294967295, and fit the 16-byte
        // buffer in Read.
        SendDlgItemMessage(hDlg, id, EM_LIMITTEXT, 10, 0);
        SetDlgItemInt(hDlg, id, static_cast<uint32_t>(v), true);
        break;
      case IPSettingKind::Switch:
        CheckDlgButton(hDlg, id, v != 0 ? BST_CHECKED : BST_UNCHECKED);
        break;
      case IPSettingKind::Choice: {
        WindowHandle box = GetDlgItem(hDlg, id);
        // Emptied first so that filling again does not double the entries. They are added in
        // declaration order, which lets a list position serve as an index into choices here and in
        // Read. A value that matches no choice leaves the list without a selection.
        SendMessage(box, CB_RESETCONTENT, 0, 0);
        for (size_t c = 0; c < d.choices.size(); ++c) {
          SendMessage(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(d.choices[c].lpszLabel));
          if (d.choices[c].lValue == v) SendMessage(box, CB_SETCURSEL, c, 0);
        }
        break;
      }
      case IPSettingKind::TypeMask:
        for (const IPReaderTypeC& t : kIPReaderTypes)
          CheckDlgButton(hDlg, kTypeBoxBase + t.lType, (static_cast<uint32_t>(v) & t.dwBit) ? BST_CHECKED : BST_UNCHECKED);
        break;
      case IPSettingKind::Hidden:
        break;
    }
  }
}

bool IPSettingsFormC::Read(WindowHandle hDlg, IPStepC& step) const {
  const auto decl = step.Declaration();
  // Values are gathered here first, so a number refused in the loop returns before the step is
  // touched.
  std::vector<std::pair<size_t, int64_t>> values;
  for (size_t i : m_shown) {
    const IPSettingDeclC& d = decl[i];
    const int id = kSettingControlBase + static_cast<int>(i);
    int64_t v = step.SettingValue(i);
    switch (d.kind) {
      case IPSettingKind::Number: {
        char text[16] = {};
        GetDlgItemText(hDlg, id, text, sizeof text);
        // strtoll sets errno on overflow but does not clear it, so an old error would make a good
        // number fail. The test below also needs the end pointer: for 12x it stops at the x, and
        // the text is refused. Empty text has its own test because it would otherwise pass as 0.
        errno = 0;
        char* end = nullptr;
        v = std::strtoll(text, &end, 10);
        if (text[0] == '\0' || *end != '\0' || errno != 0 || v < d.lMin || v > d.lMax) {
          // Selects the whole refused text, so that typing replaces it.
          SetFocus(GetDlgItem(hDlg, id));
          SendDlgItemMessage(hDlg, id, EM_SETSEL, 0, -1);
          return false;
        }
        break;
      }
      case IPSettingKind::Switch:
        v = IsDlgButtonChecked(hDlg, id) == BST_CHECKED ? 1 : 0;
        break;
      case IPSettingKind::Choice: {
        auto c = static_cast<int>(SendDlgItemMessage(hDlg, id, CB_GETCURSEL, 0, 0));
        // With nothing selected the index is -1, and v keeps the step's current value.
        if (c >= 0 && static_cast<size_t>(c) < d.choices.size()) v = d.choices[static_cast<size_t>(c)].lValue;
        break;
      }
      case IPSettingKind::TypeMask: {
        // The unnamed types' bits pass unchanged.
        auto mask = static_cast<uint32_t>(v);
        // For a stored mask of 0x803 with only Code 39 checked, 0x1 is cleared, 0x2 is set and
        // 0x800, which has no box, stays: the result is 0x802.
        for (const IPReaderTypeC& t : kIPReaderTypes)
          mask = IsDlgButtonChecked(hDlg, kTypeBoxBase + t.lType) == BST_CHECKED ? mask | t.dwBit : mask & ~t.dwBit;
        // The mask is widened as unsigned, so a set top bit gives a large positive number, to be
        // compared with lMax as such.
        v = mask;
        break;
      }
      case IPSettingKind::Hidden:
        break;
    }
    values.emplace_back(i, v);
  }
  for (auto [i, v] : values)
    if (!step.SetSettingValue(i, v)) return false;
  return true;
}

// The low word is the control id and the high word the notification code. Up-downs need no case of
// their own, since their steps reach the edit and arrive as its EN_CHANGE. Setting an edit's text
// in Fill raises EN_CHANGE too.
bool IPSettingsFormC::IsChange(WPARAM wParam) const {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (id >= kTypeBoxBase) return code == BN_CLICKED;
  for (size_t i : m_shown)
    if (id == kSettingControlBase + static_cast<int>(i)) return code == EN_CHANGE || code == BN_CLICKED || code == CBN_SELCHANGE;
  return false;
}

namespace {

struct WindowRunC {
  IPStepC* step;
  const IPSettingsFormC* form;
};

intptr_t QOXAPI SettingsWindowProc(WindowHandle hDlg, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  // The run pointer arrives only with WM_INITDIALOG and is kept in the window for later messages.
  // Messages sent before it find null and get the default handling.
  if (uMsg == WM_INITDIALOG) SetWindowLongPtr(hDlg, DWLP_USER, lParam);
  auto* run = reinterpret_cast<WindowRunC*>(GetWindowLongPtr(hDlg, DWLP_USER));
  if (run == nullptr) return 0;
  switch (uMsg) {
    case WM_INITDIALOG:
      LocDialog(hDlg);
      run->form->Fill(hDlg, *run->step);
      return 1;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        if (run->form->Read(hDlg, *run->step))
          EndDialog(hDlg, IDOK);
        else
          MessageBeep(MB_OK);
        return 1;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        // The Escape key and the caption's close button arrive as this command too.
        EndDialog(hDlg, IDCANCEL);
        return 1;
      }
      return 0;
  }
  return 0;
}

}  // namespace

bool ShowStepSettingsWindow(IPStepC& step, WindowHandle hOwner) {
  IPSettingsFormC form(step, true);
  // The template keeps only a pointer to this text, so the string must live until the dialog ends.
  const std::string caption = IPStepCaption(step.StepName());
  const DialogTemplate tmpl{"IPSTEPSETTINGS",
                            LANG_ENGLISH_US,
                            caption.c_str(),
                            WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                            form.Width(),
                            form.Height(),
                            kPropertyFrameFont,
                            kPropertyFramePointSize,
                            form.Items()};
  WindowRunC run{&step, &form};
  // The call returns only once the dialog has ended, so the run and form can live on the stack. A
  // dialog that fails to open does not return IDOK and counts as cancelled.
  return DialogBoxIndirectParam(ModuleInstance(), &tmpl, hOwner, SettingsWindowProc, reinterpret_cast<LPARAM>(&run)) ==
         IDOK;
}

}  // namespace qoxip
