// The controls of LAYERTEST: their notifications by mouse and keyboard, and their own rules.
#include <cstdio>

#include "layertest.h"

namespace uitest {
namespace {

using namespace plat;
using uidemo::kBitmap, uidemo::kCheck, uidemo::kDropDown, uidemo::kDropList, uidemo::kEdit, uidemo::kList,
    uidemo::kRadioA, uidemo::kRadioB, uidemo::kScrollBar, uidemo::kTrackBar, uidemo::kUpDown, uidemo::kWrapper;

// Adds to the dialog fixture what the mouse scripts need to aim at a point inside a control.
class Controls : public LayerTest {
 public:
  int Width(int id) const {
    RECT r;
    GetWindowRect(Item(id), &r);
    return r.right - r.left;
  }
  // Builds a script target from a control id and an offset from the control's corner, so At(1005,
  // 4, 2) gives "#1005@4,2".
  std::string At(int id, int x, int y) const {
    char buf[48];
    std::snprintf(buf, sizeof buf, "#%d@%d,%d", id, x, y);
    return buf;
  }
};

TEST_F(Controls, EachControlTellsItsParentWhatTheMouseAndKeysDid) {
  // The script is a function because some targets depend on a control's width, which is known only
  // once the dialog is open. The expected lines hold the message, the control id and the
  // notification code. A null check means that the messages alone decide the case.
  struct Case {
    const char* what;
    std::function<std::string(Controls&)> script;
    std::vector<std::string> want;
    std::function<bool(Controls&)> check;
  } cases[] = {
      {"check box", [](Controls&) { return "click #1001"; }, {"WM_COMMAND 1001 0"},
       [](Controls& t) { return IsDlgButtonChecked(t.dlg, kCheck) == BST_CHECKED; }},
      {"check box by its mnemonic", [](Controls&) { return "key Alt+C"; }, {"WM_COMMAND 1001 0"},
       [](Controls& t) { return IsDlgButtonChecked(t.dlg, kCheck) == BST_CHECKED; }},
      {"radio button", [](Controls&) { return "click #1003"; }, {"WM_COMMAND 1003 0"},
       [](Controls& t) { return IsDlgButtonChecked(t.dlg, kRadioB) && !IsDlgButtonChecked(t.dlg, kRadioA); }},
      {"arrows in a group click its radio buttons", [](Controls&) { return "click #1002\nkey Down"; },
       {"WM_COMMAND 1002 0", "WM_COMMAND 1003 0"}, [](Controls& t) { return IsDlgButtonChecked(t.dlg, kRadioB) == BST_CHECKED; }},
      {"edit", [](Controls&) { return "click #1004\ntype 7"; }, {"WM_COMMAND 1004 1024", "WM_COMMAND 1004 768"},
       [](Controls& t) { return GetWindowTextString(t.Item(kEdit)) == "57"; }},
      {"up-down arrow", [](Controls& t) { return "click " + t.At(kUpDown, 4, 2); },
       {"WM_NOTIFY 1005 -722", "WM_VSCROLL 1005 4", "WM_VSCROLL 1005 8"},
       [](Controls& t) { return GetWindowTextString(t.Item(kEdit)) == "6"; }},
      {"up-down from the buddy's arrow keys", [](Controls&) { return "click #1004\nkey Up\nkey Up"; },
       {"WM_NOTIFY 1005 -722", "WM_VSCROLL 1005 4", "WM_NOTIFY 1005 -722", "WM_VSCROLL 1005 4"},
       [](Controls& t) { return GetWindowTextString(t.Item(kEdit)) == "7"; }},
      {"drop-down list picked by the mouse", [](Controls& t) { return "click #1006\nclick " + t.At(kDropList, 10, 54); },
       {"WM_COMMAND 1006 7", "WM_COMMAND 1006 1", "WM_COMMAND 1006 9", "WM_COMMAND 1006 8"},
       [](Controls& t) { return SendMessage(t.Item(kDropList), CB_GETCURSEL, 0, 0) == 2; }},
      {"closed drop-down list by the arrows", [](Controls&) { return "click #1006\nkey Esc\nkey Down"; },
       {"WM_COMMAND 1006 7", "WM_COMMAND 1006 10", "WM_COMMAND 1006 8", "WM_COMMAND 1006 1", "WM_COMMAND 1006 9"},
       [](Controls& t) { return SendMessage(t.Item(kDropList), CB_GETCURSEL, 0, 0) == 1; }},
      {"editable combo box", [](Controls&) { return "click #1007\ntype L\nkey F4\nkey Down\nkey Enter"; },
       {"WM_COMMAND 1007 3", "WM_COMMAND 1007 6", "WM_COMMAND 1007 5", "WM_COMMAND 1007 7", "WM_COMMAND 1007 1",
        "WM_COMMAND 1007 9", "WM_COMMAND 1007 8"},
       [](Controls& t) { return GetWindowTextString(t.Item(kDropDown)) == "Small"; }},
      {"multiple-selection list", [](Controls&) { return "click #1008@10,4\nclick #1008@10,17\nclick #1008@10,4"; },
       {"WM_COMMAND 1008 4", "WM_COMMAND 1008 1", "WM_COMMAND 1008 1", "WM_COMMAND 1008 1"},
       [](Controls& t) {
         // The first click selects row 0, the second adds row 1 and the third takes row 0 out
         // again. That leaves one selected row, index 1, after three selection messages.
         return SendMessage(t.Item(kList), LB_GETSELCOUNT, 0, 0) == 1 && SendMessage(t.Item(kList), LB_GETSEL, 1, 0) == 1;
       }},
      {"scroll bar arrow", [](Controls& t) { return "click " + t.At(kScrollBar, t.Width(kScrollBar) - 4, 4); },
       {"WM_HSCROLL 1009 1", "WM_HSCROLL 1009 8"}, [](Controls& t) { return GetScrollPos(t.Item(kScrollBar), SB_CTL) == 1; }},
      {"scroll bar page", [](Controls& t) { return "click " + t.At(kScrollBar, t.Width(kScrollBar) - 30, 4); },
       {"WM_HSCROLL 1009 3", "WM_HSCROLL 1009 8"}, [](Controls& t) { return GetScrollPos(t.Item(kScrollBar), SB_CTL) == 5; }},
      {"track bar by its keys", [](Controls& t) {
         // The focus is set directly because this case is about the keys; a click on the bar could
         // move the position first.
         SetFocus(t.Item(kTrackBar));
         return "key Right\nkey End";
       },
       {"WM_HSCROLL 1010 1", "WM_HSCROLL 1010 8", "WM_HSCROLL 1010 7", "WM_HSCROLL 1010 8"},
       [](Controls& t) { return SendMessage(t.Item(kTrackBar), TBM_GETPOS, 0, 0) == 10; }},
      {"notify bitmap", [](Controls&) { return "click #1011"; }, {"WM_COMMAND 1011 0"}, nullptr},
      {"wrapped check box", [](Controls&) { return "click #1012"; }, {"WM_COMMAND 1012 0"},
       [](Controls& t) { return SendMessage(t.Item(kWrapper), BM_GETCHECK, 0, 0) == BST_CHECKED; }},
  };
  for (const Case& c : cases) {
    // Every case needs a new dialog, since the wanted values build on its starting contents: the
    // edit's 5 becomes 57 by typing 7, 6 by one step up and 7 by two.
    ResetWindowSystem();
    clock->Advance(1000);
    Open();
    // The script text is made only now, after Open, because At and Width ask the live controls.
    Run(c.script(*this));
    EXPECT_TRUE(Saw(c.want)) << c.what << ":\n" << Report();
    if (c.check) {
      EXPECT_TRUE(c.check(*this)) << c.what;
    }
  }
}

TEST_F(Controls, TheWrapperHandsOnWhatTheDialogAsksOfIt) {
  Open();
  WindowHandle w = Item(kWrapper);
  // The wrapper is a window of its own around the real check box, its child. The dialog knows only
  // the wrapper, so messages, focus and the enabled state sent to it have to reach the child.
  WindowHandle child = GetWindow(w, GW_CHILD);
  ASSERT_NE(child, nullptr);
  // The dialog decides from this code how to treat keys and the default button, so the wrapper
  // must answer exactly as its child does.
  EXPECT_EQ(SendMessage(w, WM_GETDLGCODE, 0, 0), SendMessage(child, WM_GETDLGCODE, 0, 0));
  SendMessage(w, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(SendMessage(child, BM_GETCHECK, 0, 0), BST_CHECKED);
  SetFocus(w);
  // Focus left on the wrapper would keep the keys from the check box.
  EXPECT_EQ(GetFocus(), child);
  EnableWindow(w, false);
  EXPECT_FALSE(IsWindowEnabled(child));
  // The child's parent is the wrapper and not the dialog, so the dialog's font reaches it only if
  // the wrapper passes it on.
  EXPECT_EQ(SendMessage(child, WM_GETFONT, 0, 0), SendMessage(dlg, WM_GETFONT, 0, 0));
}

TEST_F(Controls, AnEditLimitsItsTextAndTellsEveryChange) {
  Open();
  WindowHandle e = Item(kEdit);
  // The limit holds for typing: of "12345" the first three characters go in, and the rest are
  // refused with a beep and a notification.
  SendMessage(e, EM_LIMITTEXT, 3, 0);
  SetWindowText(e, "");
  ClearBeeps();
  Run("click #1004\ntype 12345");
  EXPECT_EQ(GetWindowTextString(e), "123");
  EXPECT_FALSE(Beeps().empty());
  EXPECT_TRUE(Saw({"WM_COMMAND 1004 1281"}));  // EN_MAXTEXT
  // The fixture gathers messages in lines; clearing it makes the next check see only what follows.
  lines.clear();
  SendMessage(e, WM_KILLFOCUS, 0, 0);  // by hand, as a dialog procedure may
  EXPECT_TRUE(Saw({"WM_COMMAND 1004 512"}));
  lines.clear();
  SetWindowText(e, "abc");
  // Setting the text from code tells the parent the same two things, in the same order, as typing
  // a character does.
  EXPECT_TRUE(Saw({"WM_COMMAND 1004 1024", "WM_COMMAND 1004 768"}));
  // From 0 to -1 selects the whole text, so the typed x replaces "abc". Without the selection the
  // edit would be full at three characters and would refuse it.
  SendMessage(e, EM_SETSEL, 0, -1);
  Run("type x");
  EXPECT_EQ(GetWindowTextString(e), "x");
  SendMessage(e, EM_SETREADONLY, 1, 0);
  ClearBeeps();
  Run("type y");
  EXPECT_EQ(GetWindowTextString(e), "x");
  // One refused key gives one beep, counted from the clearing just before.
  EXPECT_EQ(Beeps().size(), 1u);
}

TEST_F(Controls, ScrollPositionsStayWithinTheRangeLessAPage) {
  Open();
  WindowHandle bar = Item(kScrollBar);
  // The highest position is max - page + 1, or max when the page is 0, and never less than min. So
  // 0..20 with page 5 gives 16, and 10..12 with page 5 would give 8 and is held at 10. A page of
  // 21 fills 0..20 and leaves only 0.
  struct Case {
    int min, max;
    uint32_t page;
    int want;
  } cases[] = {{0, 20, 5, 16}, {0, 20, 0, 20}, {10, 12, 5, 10}, {0, 20, 21, 0}};
  for (const Case& c : cases) {
    // The mask names only range and page, so the position of 0 in the structure is not applied.
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE, c.min, c.max, c.page, 0, 0};
    SetScrollInfo(bar, SB_CTL, &si, false);
    // 30 lies beyond every range in the table, so the result is always the upper bound.
    SetScrollPos(bar, SB_CTL, 30, false);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), c.want) << c.min << ".." << c.max << " page " << c.page;
  }
  // A window's own bar follows the same rule; a window without one has no range to tell.
  WindowHandle list = Item(kList);
  int lo = -1, hi = -1;
  EXPECT_TRUE(GetScrollRange(list, SB_VERT, &lo, &hi));
  EXPECT_FALSE(GetScrollRange(Item(kEdit), SB_VERT, &lo, &hi));
  SCROLLINFO none{sizeof none, SIF_ALL, 0, 0, 0, 0, 0};
  // SB_CTL asks the window as a scroll bar control, which an edit is not.
  EXPECT_FALSE(GetScrollInfo(Item(kEdit), SB_CTL, &none));
}

TEST_F(Controls, DraggingTheThumbTracksAndThenTellsThePosition) {
  Open();
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(Item(kScrollBar), SB_CTL, &si);
  int w = Width(kScrollBar);
  // The thumb starts just after the left arrow.
  int arrow = 0;
  {
    RECT r;
    GetWindowRect(Item(kScrollBar), &r);
    // The arrow is as wide as the bar is high, but two arrows never take more than the whole
    // width, hence the cap at half.
    arrow = std::min(static_cast<int>(r.bottom - r.top), w / 2);
  }
  // The second move and the release lie 40 pixels past the bar's right end. They still count
  // because the bar holds the mouse capture during the drag. Each move sends a tracking line (code
  // 5); the release sends the final position (4) and then the end of scrolling (8).
  Run("down " + At(kScrollBar, arrow + 3, 4) + "\nmove " + At(kScrollBar, w / 2, 4) + "\nmove " + At(kScrollBar, w + 40, 4) +
      "\nup " + At(kScrollBar, w + 40, 4));
  EXPECT_TRUE(Saw({"WM_HSCROLL 1009 5", "WM_HSCROLL 1009 5", "WM_HSCROLL 1009 4", "WM_HSCROLL 1009 8"})) << Report();
  EXPECT_EQ(GetScrollPos(Item(kScrollBar), SB_CTL), 16);  // the dialog moved it: the last position
  // The capture must be given up on release, or later mouse input would keep going to the bar.
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Controls, AComboBoxKeepsItsClosedHeightAndFindsWithoutCase) {
  Open();
  WindowHandle c = Item(kDropList);
  RECT r, dropped;
  GetWindowRect(c, &r);
  ASSERT_TRUE(SendMessage(c, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped)));
  // The height given for a combo box is that of the dropped state. 75 by 60 dialog units are
  // turned into pixels to compare with the dropped rectangle, while the closed control stays under
  // 30 pixels high.
  RECT expect{0, 0, 75, 60};
  MapDialogRect(dlg, &expect);
  EXPECT_LT(r.bottom - r.top, 30);
  EXPECT_EQ(dropped.bottom - dropped.top, expect.bottom);
  // A start of -1 searches from the first item. The exact search wants the whole text and the
  // other only its beginning, so "bl" finds the item at index 2.
  EXPECT_EQ(SendMessage(c, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("GREEN")), 1);
  EXPECT_EQ(SendMessage(c, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("bl")), 2);
  // This type has no free text: setting the text selects the item that matches, and the item's own
  // spelling is read back.
  SetWindowText(c, "blue");
  EXPECT_EQ(SendMessage(c, CB_GETCURSEL, 0, 0), 2);
  char text[4];
  EXPECT_EQ(GetWindowText(c, text, sizeof text), 3);
  EXPECT_STREQ(text, "Blu");  // cut to the buffer
  // Dropped, the list is a window of its own above the dialog.
  Run("click #1006");
  EXPECT_TRUE(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0));
  // Five pixels below the closed control lies inside the dropped list. The point is in screen
  // coordinates, as is the rectangle from GetWindowRect.
  POINT below{r.left + 5, r.bottom + 5};
  WindowHandle list = WindowFromPoint(below);
  EXPECT_NE(list, nullptr);
  // A root other than the dialog shows that the list is not a child of the dialog, so the dialog's
  // edges do not clip it.
  EXPECT_NE(GetAncestor(list, GA_ROOT), dlg);
  Run("key Esc");
  EXPECT_FALSE(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_FALSE(IsWindowVisible(list));
}

TEST_F(Controls, ListsAskTheirOwnerForKeysAndKeepItemData) {
  WindowHandle top = Popup(0, 0, 200, 200);
  int asked = 0;
  // The handler returns true when it has answered a message, with the answer in r. For a key from
  // a list, -2 means that the owner has dealt with it and -1 asks the list to do its usual action.
  handler = [&](WindowHandle, uint32_t m, WPARAM wp, LPARAM, LRESULT& r) {
    if (m != WM_VKEYTOITEM) return false;
    ++asked;
    r = LOWORD(wp) == VK_DELETE ? -2 : -1;  // takes Delete, leaves the rest
    return true;
  };
  // LBS_WANTKEYBOARDINPUT is what makes the list ask its owner about each key.
  WindowHandle list = CreateWindowEx(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_WANTKEYBOARDINPUT | LBS_NOTIFY, 0, 0, 100,
                                     100, top, 5, inst, nullptr);
  for (const char* s : {"a", "b", "c"}) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  SendMessage(list, LB_SETITEMDATA, 1, 77);
  EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 1, 0), 77);
  SendMessage(list, LB_SETCURSEL, 0, 0);
  SetFocus(list);
  Run("key Delete\nkey Down");
  // Both keys were offered to the owner, the one it took and the one it left.
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);  // Delete was taken, Down moved
  EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, 2, 0), 1);
  // Three items have the indexes 0 to 2, so 3 is an error and not an empty text.
  EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, 3, 0), LB_ERR);
}

TEST_F(Controls, TheUpDownsThirtyTwoBitRangeNeedsCommonControls471) {
  Open();
  WindowHandle ud = Item(kUpDown);
  uint32_t ms = 0, ls = 0;
  EXPECT_TRUE(GetFileVersion("C:\\Windows\\System32\\COMCTL32.DLL", &ms, &ls));
  // The major version is in the high half and the minor in the low half, so this is 6.0.
  EXPECT_EQ(ms, 6u << 16);
  EXPECT_FALSE(GetFileVersion("other.dll", &ms, &ls));
  // With 4.70 reported, the up-down control ignores the 32-bit messages. The preset -1 in lo shows
  // that the query wrote nothing.
  SetCommonControlsVersion(4, 70);
  SendMessage(ud, UDM_SETRANGE32, 0, 3);
  int32_t lo = -1, hi = -1;
  SendMessage(ud, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
  EXPECT_EQ(lo, -1);  // not answered
  // The older message packs the upper limit into the low word and the lower limit into the high
  // word, so this is 0 to 3.
  SendMessage(ud, UDM_SETRANGE, 0, MAKELPARAM(3, 0));
  EXPECT_EQ(SendMessage(ud, UDM_GETRANGE, 0, 0), MAKELONG(3, 0));
  SendMessage(ud, UDM_SETPOS, 0, MAKELPARAM(9, 0));
  // Only the low word is the position, and 9 has been held to the upper limit of 3.
  EXPECT_EQ(LOWORD(SendMessage(ud, UDM_GETPOS, 0, 0)), 3);  // held to the range
}

TEST_F(Controls, AParentsColoursPaintTheControl) {
  // Static because the dialog procedure below belongs to a local class, which cannot use the
  // function's automatic variables.
  static BrushHandle red;
  red = CreateSolidBrush(RGB(255, 0, 0));
  struct Local {
    static intptr_t QOXAPI Proc(WindowHandle h, uint32_t m, WPARAM w, LPARAM l) {
      // The message carries the device context in w and the control in l. The returned brush
      // paints the background, and the text colour is set on the context. The remaining messages
      // go to the demo's own procedure.
      if (m == WM_CTLCOLORSTATIC && GetDlgCtrlID(reinterpret_cast<WindowHandle>(l)) == IDC_STATIC) {
        SetTextColor(reinterpret_cast<DCHandle>(w), RGB(0, 0, 255));
        return reinterpret_cast<intptr_t>(red);
      }
      return uidemo::LayerTestProc(h, m, w, l);
    }
  };
  Open(Local::Proc);
  WindowHandle label = GetWindow(dlg, GW_CHILD);  // "&Name:" comes first
  ASSERT_EQ(GetDlgCtrlID(label), IDC_STATIC);
  Picture p;
  ASSERT_TRUE(CaptureWindow(label, &p));
  int redPixels = 0, bluePixels = 0;
  for (uint32_t px : p.px) {
    // The captured pixels are 0xRRGGBB, so pure red is 0xFF0000, while the RGB macro keeps red in
    // the lowest byte.
    redPixels += px == 0xFF0000;
    // Counts text pixels without any red or green and with more than half strength in blue, so
    // darker shades pass as well as full blue.
    bluePixels += (px & 0xFFFF00) == 0 && (px & 0xFF) > 0x80;
  }
  EXPECT_GT(redPixels, static_cast<int>(p.px.size()) / 2);
  EXPECT_GT(bluePixels, 3);
  // The dialog goes first, because its procedure hands out the brush for as long as the dialog can
  // paint.
  DestroyWindow(dlg);
  DeleteObject(reinterpret_cast<GdiHandle>(red));
}

}  // namespace
}  // namespace uitest
