// Dialogs: templates, the dialog manager's keys, modal and modeless runs, nesting, ending, tooltips.
#include <cstring>

#include "layertest.h"
#include "platform/resources.h"

namespace uitest {
namespace {

using namespace plat;
using uidemo::kCheck, uidemo::kDropDown, uidemo::kDropList, uidemo::kEdit, uidemo::kList, uidemo::kRadioA,
    uidemo::kScrollBar, uidemo::kTrackBar, uidemo::kWrapper;

// Drives dialogs with scripted input and checks focus, commands, results and window state. A
// modeless dialog is opened with Open and then fed by Run; a modal one needs SetInputScript
// beforehand, because DialogBoxParam returns only when the dialog has ended. Tests that need
// special behaviour wrap LayerTestProc or supply a small procedure of their own. Such procedures
// are plain functions without captures, so they share results with their test through statics or
// globals.
class Dialogs : public LayerTest {};

TEST_F(Dialogs, ATemplateIsLaidOutInTheUnitsOfItsFont) {
  Open();
  RECT client;
  GetClientRect(dlg, &client);
  // 232 by 141 is the template's size in dialog units. MapDialogRect turns it into pixels with the
  // dialog's own font, so the test holds whatever the font measures.
  RECT want{0, 0, 232, 141};
  ASSERT_TRUE(MapDialogRect(dlg, &want));
  EXPECT_EQ(client, want);
  RECT check;
  GetWindowRect(Item(kCheck), &check);
  // GetWindowRect answers in screen coordinates, so the client origin is taken to the screen too
  // and subtracted below.
  POINT o{0, 0};
  ClientToScreen(dlg, &o);
  // Position and size are mapped as two rectangles because each value is rounded by itself;
  // mapping the far corner in one step could differ by a pixel.
  RECT place{14, 35, 0, 0}, size{0, 0, 90, 10};
  MapDialogRect(dlg, &place);
  MapDialogRect(dlg, &size);
  EXPECT_EQ(check.left - o.x, place.left);
  EXPECT_EQ(check.top - o.y, place.top);
  EXPECT_EQ(check.right - check.left, size.right);
  EXPECT_EQ(check.bottom - check.top, size.bottom);
  auto font = SendMessage(dlg, WM_GETFONT, 0, 0);
  EXPECT_NE(font, 0);
  EXPECT_EQ(SendMessage(Item(kCheck), WM_GETFONT, 0, 0), font);
  EXPECT_EQ(GetFocus(), Item(kEdit));  // the first tab stop
  EXPECT_EQ(GetWindowTextString(dlg), "Layer Test");
}

// Counts the WM_DESTROY messages that reach RefusingProc; the test sets it to 0 before use.
int refusing;
// Answering -1 to WM_CREATE makes the creation of the window fail. The count in WM_DESTROY shows
// that the half-made window is still taken down in the regular way.
LRESULT QOXAPI RefusingProc(WindowHandle h, uint32_t m, WPARAM w, LPARAM l) {
  if (m == WM_CREATE) return -1;
  if (m == WM_DESTROY) ++refusing;
  return DefWindowProc(h, m, w, l);
}

// The return value of a dialog procedure only says whether it handled the message. The real
// answer, -1, therefore goes into DWLP_MSGRESULT, and the 1 returned afterwards makes it count.
intptr_t QOXAPI RefuseCreate(WindowHandle h, uint32_t m, WPARAM, LPARAM) {
  if (m != WM_CREATE) return 0;
  SetWindowLongPtr(h, DWLP_MSGRESULT, -1);
  return 1;
}

// Returning true for WM_INITDIALOG leaves the first focus to the dialog manager; everything else
// gets the default handling.
intptr_t QOXAPI Plain(WindowHandle, uint32_t m, WPARAM, LPARAM) { return m == WM_INITDIALOG; }

TEST_F(Dialogs, AnItemThatCannotBeMadeIsLeftOutAndTheReasonsForFailureDiffer) {
  WNDCLASS wc{};
  wc.lpfnWndProc = RefusingProc;
  wc.hInstance = inst;
  wc.lpszClassName = "Refusing";
  RegisterClass(&wc);
  refusing = 0;
  static constexpr DialogItem items[] = {
      {10, "NoSuchClass", "", WS_VISIBLE, {0, 0, 10, 10}},
      {11, "Refusing", "", WS_VISIBLE, {0, 0, 10, 10}},
      {12, "BUTTON", "Fine", WS_VISIBLE, {0, 0, 30, 10}},
  };
  static constexpr DialogTemplate t{"BROKEN", LANG_ENGLISH_US, "Broken", WS_POPUP | WS_CAPTION, 100, 50, "MS Sans Serif",
                                    8, items};
  // Items 10 and 11 fail for different reasons, an unknown class and a refused WM_CREATE. Neither
  // stops the dialog or the item after them.
  WindowHandle d = CreateDialogIndirectParam(inst, &t, nullptr, Plain, 0);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(GetDlgItem(d, 10), nullptr);
  EXPECT_EQ(GetDlgItem(d, 11), nullptr);
  EXPECT_NE(GetDlgItem(d, 12), nullptr);
  EXPECT_EQ(refusing, 1);  // the refused window still got WM_DESTROY
  DestroyWindow(d);

  EXPECT_EQ(DialogBoxParam(inst, "NOSUCHDIALOG", nullptr, Plain, 0), -1);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
  // The same template made a dialog above, so here the failure comes from the procedure alone.
  // Both failures return -1, and only the last error tells them apart.
  EXPECT_EQ(DialogBoxIndirectParam(inst, &t, nullptr, RefuseCreate, 0), -1);
  EXPECT_EQ(GetLastError(), ERROR_WINDOW_REFUSED);
  UnregisterClass("Refusing", inst);
}

TEST_F(Dialogs, TabMovesAmongTheTabStopsBothWays) {
  Open();
  auto focusId = [] {
    WindowHandle f = GetFocus();
    // The wrapper's child and the combo box's field stand for their control.
    WindowHandle p = GetParent(f);
    // For a direct control the parent is the dialog, whose id is 0, so the control's own id is
    // used. For an inner window the parent is a control with an id and a parent of its own, and
    // that id is the one reported.
    if (p && GetDlgCtrlID(p) != 0 && GetParent(p)) return GetDlgCtrlID(p);
    return GetDlgCtrlID(f);
  };
  std::vector<int> forward;
  for (int i = 0; i < 12; ++i) {
    // The id is read before the key is sent, so the first entry is the focus on opening. There are
    // eleven stops, and the twelfth entry is the edit field again, which shows the wrap from
    // Cancel to the start.
    forward.push_back(focusId());
    Run("key Tab");
  }
  EXPECT_EQ(forward, (std::vector<int>{kEdit, kCheck, kRadioA, kDropList, kDropDown, kList, kScrollBar, kTrackBar, kWrapper,
                                       IDOK, IDCANCEL, kEdit}));
  // The twelfth Tab of the loop left the focus on the check box. Two steps back go to the edit
  // field and then around to Cancel.
  Run("key Shift+Tab\nkey Shift+Tab");
  EXPECT_EQ(focusId(), IDCANCEL);
  // Tabbing into an edit field selects its text.
  SendMessage(Item(kEdit), EM_SETSEL, 1, 1);
  Run("key Tab");
  EXPECT_EQ(focusId(), kEdit);
  // Both start at 9, a value the selection cannot have, so a message that writes nothing fails the
  // test.
  uint32_t a = 9, b = 9;
  SendMessage(Item(kEdit), EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
  EXPECT_EQ(a, 0u);
  EXPECT_EQ(b, 1u);  // all of "5"
}

TEST_F(Dialogs, EnterAsksForTheDefaultIdAndSendsItAtOnce) {
  Open();
  trace->Clear();
  Run("key Enter");
  std::vector<std::string> toDialog;
  // The prefix "#32770#0 " is the dialog class with id 0 and is nine characters long. The message
  // name therefore starts at position 9 and runs to the next space.
  for (const std::string& l : trace->Lines())
    if (l.rfind("#32770#0 ", 0) == 0 && (l.find("DM_GETDEFID") != std::string::npos || l.find("WM_COMMAND") != std::string::npos))
      toDialog.push_back(l.substr(9, l.find(' ', 9) - 9));
  EXPECT_EQ(toDialog, (std::vector<std::string>{"DM_GETDEFID", "WM_COMMAND"}));
  EXPECT_TRUE(Saw({"WM_COMMAND 1 0"}));

  // A focused push button of the dialog's own is the default; Esc is Cancel.
  ResetWindowSystem();
  Open();
  SetFocus(Item(IDCANCEL));
  // The default style follows the focus: Cancel takes it over and OK drops back to a plain push
  // button. Only the type bits are compared, since the style word holds other flags too.
  EXPECT_EQ(GetWindowLong(Item(IDCANCEL), GWL_STYLE) & BS_TYPEMASK, static_cast<int32_t>(BS_DEFPUSHBUTTON));
  EXPECT_EQ(GetWindowLong(Item(IDOK), GWL_STYLE) & BS_TYPEMASK, static_cast<int32_t>(BS_PUSHBUTTON));
  Run("key Enter");
  EXPECT_TRUE(Saw({"WM_COMMAND 2 0"})) << Report();
  ResetWindowSystem();
  Open();
  Run("key Esc");
  // The whole list is compared, so Esc must give this one command and nothing besides.
  EXPECT_EQ(lines, std::vector<std::string>{"WM_COMMAND 2 0"});
}

// A control whose push button is its child, as the kit's controls hold theirs.
LRESULT QOXAPI PushHolder(WindowHandle h, uint32_t m, WPARAM w, LPARAM l) {
  // The inner button fills the holder and has the id 77, which no item of the template uses. If it
  // became the default, its id would show up in place of IDOK.
  if (m == WM_CREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCT*>(l);
    CreateWindowEx(0, "BUTTON", "Inner", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, cs->cx, cs->cy, h, 77, cs->hInstance, nullptr);
    return 0;
  }
  // Focus given to the holder is handed on to the button inside, which is how the dialog's first
  // tab stop ends at id 77.
  if (m == WM_SETFOCUS) {
    SetFocus(GetWindow(h, GW_CHILD));
    return 0;
  }
  return DefWindowProc(h, m, w, l);
}

TEST_F(Dialogs, AFocusedPushButtonInsideAControlIsNotTheDefault) {
  WNDCLASS wc{};
  wc.lpfnWndProc = PushHolder;
  wc.hInstance = inst;
  wc.lpszClassName = "PushHolder";
  RegisterClass(&wc);
  static constexpr DialogItem items[] = {
      {50, "PushHolder", "", WS_VISIBLE | WS_TABSTOP, {5, 5, 40, 14}},
      {IDOK, "BUTTON", "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, {50, 5, 40, 14}},
  };
  static constexpr DialogTemplate t{"HOLDER", LANG_ENGLISH_US, "Holder", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 30,
                                    "MS Sans Serif", 8, items};
  // Static, because the member functions of a local class cannot use the automatic variables of
  // the test. It is cleared since it outlives a run of the test.
  static std::vector<int> commands;
  commands.clear();
  struct Local {
    static intptr_t QOXAPI Proc(WindowHandle, uint32_t m, WPARAM w, LPARAM) {
      if (m == WM_COMMAND) commands.push_back(LOWORD(w));
      return m == WM_INITDIALOG;
    }
  };
  WindowHandle d = CreateDialogIndirectParam(inst, &t, nullptr, Local::Proc, 0);
  PumpMessages();
  // The rest of the test means something only while the inner button has the focus, so this is an
  // ASSERT.
  ASSERT_EQ(GetDlgCtrlID(GetFocus()), 77);
  Run("key Enter");
  EXPECT_EQ(commands, std::vector<int>{IDOK});
  DestroyWindow(d);
  UnregisterClass("PushHolder", inst);
}

TEST_F(Dialogs, EndDialogTakesEffectOnceTheProcedureHasReturned) {
  static bool aliveAfterEnd;
  static bool ownerDisabled;
  static WindowHandle owner;
  struct Local {
    static intptr_t QOXAPI Proc(WindowHandle h, uint32_t m, WPARAM w, LPARAM l) {
      if (m == WM_COMMAND && LOWORD(w) == IDOK) {
        // Sampled while the dialog is running, because the owner is enabled again by the time
        // DialogBoxParam returns.
        ownerDisabled = !IsWindowEnabled(owner) && GetParent(h) == owner;
        EndDialog(h, 42);
        // IsWindow and IsWindowVisible carry the proof here. The item's answer of 0 alone would
        // not do, as a destroyed dialog answers 0 as well.
        aliveAfterEnd = IsWindow(h) && IsWindowVisible(h) && SendDlgItemMessage(h, uidemo::kCheck, BM_GETCHECK, 0, 0) == 0;
        return 1;
      }
      return uidemo::LayerTestProc(h, m, w, l);
    }
  };
  owner = Popup(0, 0, 300, 300);
  WindowHandle inner = Child(owner, 3, 10, 10, 50, 50);  // a child as parent: its top-level window owns
  ASSERT_TRUE(SetInputScript("key Enter"));
  EXPECT_EQ(DialogBoxParam(inst, "LAYERTEST", inner, Local::Proc, 0), 42);
  EXPECT_TRUE(aliveAfterEnd);
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(Dialogs, NestedModalDialogsTakeTheScriptInTurn) {
  static std::vector<intptr_t> results;
  results.clear();
  struct Local {
    static intptr_t QOXAPI Outer(WindowHandle h, uint32_t m, WPARAM w, LPARAM l) {
      if (m == WM_COMMAND && LOWORD(w) == uidemo::kCheck) {
        // The inner dialog runs inside the outer one's WM_COMMAND, so its result is stored first
        // and the outer result follows when that dialog ends. The click is answered here and not
        // passed on to LayerTestProc.
        results.push_back(DialogBoxParam(ModuleInstance(ThisModule()), "LAYERTEST", GetDlgItem(h, uidemo::kCheck),
                                         uidemo::LayerTestProc, 0));
        return 1;
      }
      return uidemo::LayerTestProc(h, m, w, l);
    }
  };
  ASSERT_TRUE(SetInputScript("click #1001\nclick #1001\nkey Esc\nkey Enter"));
  results.push_back(DialogBoxParam(inst, "LAYERTEST", nullptr, Local::Outer, 0));
  // The inner dialog took the second click and Esc; the outer one took Enter.
  EXPECT_EQ(results, (std::vector<intptr_t>{2, 1}));
  EXPECT_TRUE(Saw({"WM_COMMAND 1001 0", "WM_COMMAND 2 0", "WM_COMMAND 1 0"})) << Report();

  // With the script used up inside, the inner one is cancelled, then the outer one.
  results.clear();
  lines.clear();
  ASSERT_TRUE(SetInputScript("click #1001"));
  results.push_back(DialogBoxParam(inst, "LAYERTEST", nullptr, Local::Outer, 0));
  EXPECT_EQ(results, (std::vector<intptr_t>{2, 2}));
}

TEST_F(Dialogs, NothingHangsWhenNoInputCanCome) {
  struct Local {
    // Claims every WM_COMMAND but never calls EndDialog, so the Cancel command does not close it.
    // A result of 2 must then come from the message loop itself.
    static intptr_t QOXAPI Stubborn(WindowHandle, uint32_t m, WPARAM, LPARAM) { return m == WM_INITDIALOG || m == WM_COMMAND; }
  };
  // No script: the dialog is asked to cancel, then ended with 2 when it stays.
  EXPECT_EQ(DialogBoxParam(inst, "LAYERTEST", nullptr, uidemo::LayerTestProc, 0), 2);
  EXPECT_EQ(DialogBoxParam(inst, "LAYERTEST", nullptr, Local::Stubborn, 0), 2);
  ASSERT_TRUE(SetInputScript(""));
  EXPECT_EQ(DialogBoxParam(inst, "LAYERTEST", nullptr, uidemo::LayerTestProc, 0), 2);
}

TEST_F(Dialogs, AHostLoopPumpsAModelessDialog) {
  Open();
  ASSERT_TRUE(SetInputScript("click #1001\nkey Esc"));
  MSG m;
  int messages = 0;
  // GetMessage gives 0 for WM_QUIT and -1 for an error, and both leave the loop. A message that
  // IsDialogMessage has taken is already dealt with and must not be dispatched a second time.
  while (GetMessage(&m, nullptr, 0, 0) > 0) {
    ++messages;
    if (!IsDialogMessage(dlg, &m)) {
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
  }
  EXPECT_GT(messages, 0);
  EXPECT_TRUE(Saw({"WM_COMMAND 1001 0", "WM_COMMAND 2 0"}));
  EXPECT_FALSE(IsWindowVisible(dlg));  // EndDialog hides a modeless dialog
  DestroyWindow(dlg);
  EXPECT_EQ(SendDlgItemMessage(dlg, kCheck, BM_GETCHECK, 0, 0), 0);  // a gone dialog answers nothing
  EXPECT_FALSE(PostMessage(dlg, WM_USER, 0, 0));
}

// The tooltip set-up that kit dialogs make: tools asking for their text, the mouse relayed by a hook.
WindowHandle g_tip;
// Held for Relay, which passes it to CallNextHookEx, and for the test, which unhooks it at the
// end.
HookHandle g_hook;
// For WH_GETMESSAGE, lp points to the message just fetched. The tooltip gets a copy, so it cannot
// change what the loop is about to dispatch. A negative code must go straight to the next hook,
// and without a tooltip nothing is relayed.
LRESULT QOXAPI Relay(int code, WPARAM wp, LPARAM lp) {
  auto* m = reinterpret_cast<MSG*>(lp);
  if (code >= 0 && g_tip && (m->message == WM_MOUSEMOVE || m->message == WM_LBUTTONDOWN)) {
    MSG copy = *m;
    SendMessage(g_tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&copy));
  }
  return CallNextHookEx(g_hook, code, wp, lp);
}

// Supplies the tooltip text on request. The tools are registered with TTF_IDISHWND, so idFrom
// holds a window handle and has to be turned into a control id. Controls other than the edit field
// get an empty text.
intptr_t QOXAPI TipDialog(WindowHandle h, uint32_t m, WPARAM w, LPARAM l) {
  if (m == WM_NOTIFY && reinterpret_cast<NMHDR*>(l)->code == TTN_GETDISPINFOA) {
    auto* d = reinterpret_cast<NMTTDISPINFO*>(l);
    std::strcpy(d->szText, GetDlgCtrlID(reinterpret_cast<WindowHandle>(d->hdr.idFrom)) == uidemo::kEdit ? "Type a name" : "");
    return 0;
  }
  return uidemo::LayerTestProc(h, m, w, l);
}

TEST_F(Dialogs, ATooltipShowsAfterTheHoverDelayWithTheTextItAskedFor) {
  Open(TipDialog);
  g_tip = CreateWindowEx(0, "tooltips_class32", nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                         CW_USEDEFAULT, dlg, 0, inst, nullptr);
  ASSERT_NE(g_tip, nullptr);
  for (int id : {kEdit, kCheck}) {
    // LPSTR_TEXTCALLBACK stores no text; the tooltip asks the dialog with TTN_GETDISPINFOA when it
    // needs one.
    TOOLINFO ti{sizeof ti, TTF_IDISHWND, dlg, reinterpret_cast<uintptr_t>(Item(id)), {}, nullptr, LPSTR_TEXTCALLBACK, 0};
    EXPECT_TRUE(SendMessage(g_tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti)));
  }
  g_hook = SetWindowsHookEx(WH_GETMESSAGE, Relay, nullptr, 0);
  // The tip is still hidden after 400 ms and is up after 150 more, so the hover delay must lie
  // between 400 and 550 ms.
  Run("move #1004\nwait 400");
  EXPECT_FALSE(IsWindowVisible(g_tip));
  Run("wait 150");
  EXPECT_TRUE(IsWindowVisible(g_tip));
  EXPECT_EQ(GetWindowTextString(g_tip), "Type a name");
  // TTN_SHOW, from the tool, whose id is its window.
  EXPECT_TRUE(Saw({"WM_NOTIFY " + std::to_string(HandleValue(Item(kEdit))) + " -521"})) << Report();
  Run("click #1004");
  EXPECT_FALSE(IsWindowVisible(g_tip));
  // A tool with no text shows nothing; the tip goes by itself after its pop delay.
  Run("move #1001\nwait 700");
  // 700 ms is past the hover delay, so it is the empty text that keeps the tip hidden.
  EXPECT_FALSE(IsWindowVisible(g_tip));
  Run("move #1004\nwait 600");
  EXPECT_TRUE(IsWindowVisible(g_tip));
  Run("wait 5100");
  EXPECT_FALSE(IsWindowVisible(g_tip));
  // The hook would go on seeing the messages of later tests if it were left in place.
  UnhookWindowsHookEx(g_hook);
  g_tip = nullptr;
}

TEST_F(Dialogs, AMnemonicOnALabelMovesToTheControlAfterIt) {
  Open();
  // Open leaves the focus in the edit field. It is moved away first, or the check after Alt+N
  // would pass without the key doing anything.
  SetFocus(Item(kCheck));
  Run("key Alt+N");  // "&Name:" labels the edit field after it
  EXPECT_EQ(GetFocus(), Item(kEdit));
  Run("key Alt+W");  // the wrapper's text carries one too
  EXPECT_EQ(GetParent(GetFocus()), Item(kWrapper));
  // For a check box the mnemonic does more than move the focus; it also clicks the control.
  EXPECT_EQ(SendMessage(Item(kWrapper), BM_GETCHECK, 0, 0), BST_CHECKED);
}

}  // namespace
}  // namespace uitest
