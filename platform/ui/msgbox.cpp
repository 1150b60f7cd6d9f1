// Message boxes as dialogs, for the presenter: the text, then a row of the box's buttons.
#include <algorithm>
#include <vector>

#include "dialog.h"
#include "gdi.h"
#include "platform/prompt.h"
#include "uicore.h"

namespace plat::ui {

namespace {

// Lies outside the ids of the buttons, which GetDlgItem looks up in the same dialog.
constexpr int kTextId = 100;

// What one message box shows. It lives on the stack of MessageBox, which does not return before
// the dialog has ended.
struct Box {
  std::string text;
  std::vector<int> buttons;
  int def = 0;  // index of the default button
};

const char* Label(int id) {
  switch (id) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "&Abort";
    case IDRETRY: return "&Retry";
    case IDIGNORE: return "&Ignore";
    case IDYES: return "&Yes";
    case IDNO: return "&No";
  }
  return "?";
}

// Lays the box out once its windows exist: the text's size decides the rest.
void Layout(WindowHandle dlg, const Box& box) {
  WindowHandle text = GetDlgItem(dlg, kTextId);
  DCHandle dc = GetDC(text);
  // The text must be measured in the dialog's font, or the size would not fit what the control
  // draws.
  SelectObject(dc, reinterpret_cast<GdiHandle>(SendMessage(dlg, WM_GETFONT, 0, 0)));
  // Lines wrap at 320; DT_CALCRECT draws nothing and sets the rectangle to the size the text
  // needs.
  RECT r{0, 0, 320, 0};
  DrawText(dc, box.text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
  ReleaseDC(text, dc);
  const int margin = 12, bw = 75, bh = 23, gap = 6;
  int n = static_cast<int>(box.buttons.size());
  // Three buttons give 3 * 75 + 2 * 6 = 237, so the client area is at least 261 wide, however
  // short the text.
  int row = n * bw + (n - 1) * gap;
  int cw = std::max(static_cast<int>(r.right) + 2 * margin, row + 2 * margin);
  int ch = margin + r.bottom + margin + bh + margin;
  SetWindowPos(text, nullptr, margin, margin, r.right + 2, r.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
  int x = (cw - row) / 2;
  for (int id : box.buttons) {
    SetWindowPos(GetDlgItem(dlg, id), nullptr, x, margin + r.bottom + margin, bw, bh, SWP_NOZORDER | SWP_NOACTIVATE);
    x += bw + gap;
  }
  RECT wr{0, 0, cw, ch};
  // cw and ch are the client size; the caption and frame are added here because SetWindowPos takes
  // the outer size.
  AdjustWindowRectEx(&wr, static_cast<uint32_t>(GetWindowLong(dlg, GWL_STYLE)), false,
                     static_cast<uint32_t>(GetWindowLong(dlg, GWL_EXSTYLE)));
  RECT work;
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  int w = wr.right - wr.left, h = wr.bottom - wr.top;
  SetWindowPos(dlg, nullptr, work.left + ((work.right - work.left) - w) / 2, work.top + ((work.bottom - work.top) - h) / 2, w, h,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// Sets the box up and turns a button click into the dialog's result, which is the button's id.
intptr_t QOXAPI BoxProc(WindowHandle dlg, uint32_t msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    const auto* box = reinterpret_cast<const Box*>(lp);
    Layout(dlg, *box);
    int def = box->buttons[static_cast<size_t>(box->def)];
    SendMessage(dlg, DM_SETDEFID, static_cast<WPARAM>(def), 0);
    SetFocus(GetDlgItem(dlg, def));
    // 0 tells the dialog manager that the focus has been set here, so it does not move it.
    return 0;
  }
  if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED) {
    int id = LOWORD(wp);
    // Cancel and the close box answer the box's way out: Cancel, or its only button.
    if (id == IDCANCEL && GetDlgItem(dlg, IDCANCEL) == nullptr) {
      WindowHandle only = GetNextDlgTabItem(dlg, nullptr, false);
      // With OK alone the next tab stop is OK again, so closing answers IDOK. Yes and No are two
      // stops, so the box stays open. The Cancel that IdleTurn posts goes the same way.
      if (GetNextDlgTabItem(dlg, only, false) != only) return 1;  // no single way out: stays
      id = GetDlgCtrlID(only);
    }
    EndDialog(dlg, id);
    return 1;
  }
  return 0;
}

class DialogBoxes : public PromptService {
 public:
  int MessageBox(WindowHandle owner, const std::string& text, const std::string& caption, uint32_t dwFlags) override {
    // One row for each value of the flags' low four bits from 0 to 5, in the order the buttons are
    // shown; zeros fill the short rows.
    static constexpr int kSets[][3] = {{IDOK, 0, 0},          {IDOK, IDCANCEL, 0},    {IDABORT, IDRETRY, IDIGNORE},
                                       {IDYES, IDNO, IDCANCEL}, {IDYES, IDNO, 0},        {IDRETRY, IDCANCEL, 0}};
    uint32_t type = dwFlags & 0xF;
    if (type > 5) type = 0;
    Box box;
    box.text = text;
    for (int id : kSets[type])
      if (id) box.buttons.push_back(id);
    // Takes the default's index from bits 8 to 11 and keeps it within the row: 0x200 asks for the
    // third button, which in OK and Cancel becomes index 1.
    box.def = std::min(static_cast<int>((dwFlags >> 8) & 0xF), static_cast<int>(box.buttons.size()) - 1);
    std::vector<DialogItem> items;
    // The sizes are placeholders until Layout runs. The items hold pointers into box and caption,
    // which must outlive the dialog call.
    items.push_back({kTextId, "STATIC", text.c_str(), SS_LEFT | SS_NOPREFIX | WS_VISIBLE, {0, 0, 10, 10}});
    for (size_t i = 0; i < box.buttons.size(); ++i)
      items.push_back({box.buttons[i], "BUTTON", Label(box.buttons[i]),
                       (i == static_cast<size_t>(box.def) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_VISIBLE | WS_TABSTOP |
                           (i == 0 ? WS_GROUP : 0u),
                       {0, 0, 10, 10}});
    DialogTemplate t{"MESSAGEBOX",   LANG_NEUTRAL, caption.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                     100,            40,           "MS Sans Serif", 8,
                     items};
    intptr_t r = DialogBoxIndirectParam(nullptr, &t, owner, BoxProc, reinterpret_cast<LPARAM>(&box));
    // A result of 0 or less is no button's id: the dialog could not be shown or ended without a
    // choice, so the default answer stands in.
    if (r <= 0) return DefaultAnswer(dwFlags);
    return static_cast<int>(r);
  }
};

}  // namespace

// The one object is made at the first call and lives until the program ends; the caller must not
// delete it.
PromptService* DialogPrompts() {
  static DialogBoxes boxes;
  return &boxes;
}

}  // namespace plat::ui
