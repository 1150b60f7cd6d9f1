// The dialog test module: a driver with a few tags, templates of kit controls and test controls,
// and callbacks under the module's export names.
#include "tests/dialogs/dlgdrv.h"

#include "tests/dialogs/ctltmpl.h"

#include <string>
#include <vector>

#include "core/nlvpr.h"
#include "core/sdkdrvr.h"
#include "core/sdkexport.h"
#include "dialogs/custctrl.h"
#include "dialogs/sdkdlgfn.h"
#include "platform/resources.h"
#include "platform/thread.h"
#include "platform/ui/ui.h"
#include "resources/bitmaps.h"
#include "tags/sdktagprev.h"
#include "tags/sdktyped.h"

namespace {

using namespace dlgdrv;
using namespace plat;

SDKChoicePtrC Range(int32_t lMin, int32_t lMax, int32_t lStep, int32_t lDefault) {
  return SDKMakeChoice<SDKChoiceRangeC>(SDKRatC(lMin), SDKRatC(lMax), SDKRatC(lStep), SDKRatC(lDefault), 1);
}

template <class Root>
class TagC : public Root {
 public:
  TagC(SDKDriverBaseC& d, const char* lpszName, uint16_t wTagID) : m_driver(d), m_lpszName(lpszName), m_wTagID(wTagID) {
    d.AddTag(this);
  }
  SDKDriverBaseC* GetDriver() override { return &m_driver; }
  const char* GetName() override { return m_lpszName; }
  uint16_t GetTagID() override { return m_wTagID; }

 protected:
  SDKDriverBaseC& m_driver;

 private:
  const char* m_lpszName;
  uint16_t m_wTagID;
};

class LongTagC : public TagC<SDKTagLongC> {
 public:
  LongTagC(SDKDriverBaseC& d, const char* lpszName, uint16_t wTagID, int32_t lMin = 0, int32_t lMax = 1000000,
           int32_t lStep = 1, int32_t lDefault = 0, bool bPerWindow = false)
      : TagC(d, lpszName, wTagID), m_lMin(lMin), m_lMax(lMax), m_lStep(lStep), m_lDefault(lDefault),
        m_bPerWindow(bPerWindow) {}
  SDKChoicePtrC GetChoice() override { return Range(m_lMin, m_lMax, m_lStep, m_lDefault); }
  const SDKTagDimDeclC* GetDimensions(int& iCount) override {
    static const SDKTagDimDeclC kByWindow[] = {{"Window"}};
    iCount = m_bPerWindow ? 1 : 0;
    return m_bPerWindow ? kByWindow : nullptr;
  }
  int32_t GetLong(int i) override { return GetLongCheck(i, false); }
  void SetLong(int i, int32_t v) override { SetLongCheck(i, v); }
  int32_t UserGetLong(int i) override { return SDKTagLongC::GetLong(i); }
  void UserSetLong(int i, int32_t v) override { SDKTagLongC::SetLong(i, v); }

 private:
  int32_t m_lMin, m_lMax, m_lStep, m_lDefault;
  bool m_bPerWindow;
};

class TextTagC : public TagC<SDKTagAsciiC> {
 public:
  using TagC::TagC;
  const char* GetAscii() override { return GetAsciiCheck(false); }
  void SetAscii(const char* t) override { SetAsciiCheck(t); }
  const char* UserGetAscii() override { return SDKTagAsciiC::GetAscii(); }
  void UserSetAscii(const char* t) override { SDKTagAsciiC::SetAscii(t); }
};

// Selecting a window selects its scan area (sub-window 0), as the kit's Window tag does.
class WindowTagC : public LongTagC {
 public:
  WindowTagC(SDKDriverBaseC& d, SDKTagLongC& subWindow) : LongTagC(d, "Window", kTagWindow, -2, 2, 1, 1), m_sub(subWindow) {}
  void UserSetLong(int i, int32_t v) override {
    LongTagC::UserSetLong(i, v);
    m_sub.SDKTagLongC::SetLong(0, 0);
  }

 private:
  SDKTagLongC& m_sub;
};

// Enabled, disabled or hidden as PushState says.
class PushEnableTagC : public LongTagC {
 public:
  PushEnableTagC(SDKDriverBaseC& d, SDKTagLongC& state) : LongTagC(d, "PushEnable", 0), m_state(state) {}
  bool IsEnabled() override { return m_state.SDKTagLongC::GetLong(0) == 0; }
  bool IsVisible() override { return m_state.SDKTagLongC::GetLong(0) != 2; }
  int GetBuddyControl(int i) override { return i == 0 ? kIdDependent : 0; }

 private:
  SDKTagLongC& m_state;
};

// Its text fails while PushFail holds an error number.
class FailingTagC : public LongTagC {
 public:
  FailingTagC(SDKDriverBaseC& d, SDKTagLongC& fail) : LongTagC(d, "Failing", kTagFailing), m_fail(fail) {}
  const char* GetValueText(int i, int32_t lMask) override {
    if (int32_t e = m_fail.SDKTagLongC::GetLong(0)) SDKRaise(e);
    return LongTagC::GetValueText(i, lMask);
  }

 private:
  SDKTagLongC& m_fail;
};

// A text out of a list of texts; its writes are counted.
class TextListTagC : public TextTagC {
 public:
  TextListTagC(SDKDriverBaseC& d, const char* lpszName, uint16_t wTagID, std::vector<const char*> texts, SDKTagLongC& writes)
      : TextTagC(d, lpszName, wTagID), m_texts(std::move(texts)), m_writes(writes) {}
  SDKChoicePtrC GetChoice() override {
    std::vector<SDKAsciiChoiceItemC> items;
    for (const char* t : Texts()) items.emplace_back(t, 0, 0);
    return SDKMakeChoice<SDKChoiceListAsciiC>(static_cast<int>(items.size()), items.data(), items[0]);
  }
  void SetAscii(const char* t) override {
    m_writes.SDKTagLongC::SetLong(0, m_writes.SDKTagLongC::GetLong(0) + 1);
    TextTagC::SetAscii(t);
  }
  virtual std::vector<const char*> Texts() { return m_texts; }
  std::vector<const char*> m_texts;

 private:
  SDKTagLongC& m_writes;
};

// Alpha and Beta, or Alpha and Gamma while SetNames is 1: as many texts, others.
class NamesTagC : public TextListTagC {
 public:
  NamesTagC(SDKDriverBaseC& d, SDKTagLongC& set, SDKTagLongC& writes)
      : TextListTagC(d, "Names", kTagNames, {}, writes), m_set(set) {}
  std::vector<const char*> Texts() override {
    if (m_set.SDKTagLongC::GetLong(0) == 1) return {"Alpha", "Gamma"};
    return {"Alpha", "Beta"};
  }

 private:
  SDKTagLongC& m_set;
};

// Any text; its writes are counted.
class CountedTextTagC : public TextTagC {
 public:
  CountedTextTagC(SDKDriverBaseC& d, const char* lpszName, uint16_t wTagID, SDKTagLongC& writes)
      : TextTagC(d, lpszName, wTagID), m_writes(writes) {}
  void SetAscii(const char* t) override {
    m_writes.SDKTagLongC::SetLong(0, m_writes.SDKTagLongC::GetLong(0) + 1);
    TextTagC::SetAscii(t);
  }

 private:
  SDKTagLongC& m_writes;
};

class RatTagC : public TagC<SDKTagRatC> {
 public:
  using TagC::TagC;
  SDKChoicePtrC GetChoice() override {
    return SDKMakeChoice<SDKChoiceRangeC>(SDKRatC(0), SDKRatC(17, 2), SDKRatC(1, 2), SDKRatC(1), 1);
  }
  SDKRatC GetRational(int i) override { return GetRationalCheck(i, false); }
  void SetRational(int i, SDKRatC v) override { SetRationalCheck(i, v); }
  SDKRatC UserGetRational(int i) override { return SDKTagRatC::GetRational(i); }
  void UserSetRational(int i, SDKRatC v) override { SDKTagRatC::SetRational(i, v); }
};

class LockedTagC : public LongTagC {
 public:
  LockedTagC(SDKDriverBaseC& d) : LongTagC(d, "Locked", kTagLocked, 0, 9, 1, 3) {}
  bool IsReadOnly() override { return true; }
};

// Its writes raise PushFail while that is set.
class RefuseTagC : public LongTagC {
 public:
  RefuseTagC(SDKDriverBaseC& d, SDKTagLongC& fail) : LongTagC(d, "Refuse", kTagRefuse, 0, 9, 1, 0), m_fail(fail) {}
  void SetLong(int i, int32_t v) override {
    if (int32_t e = m_fail.SDKTagLongC::GetLong(0)) SDKRaise(e);
    LongTagC::SetLong(i, v);
  }

 private:
  SDKTagLongC& m_fail;
};

class DialogDriverC : public SDKDriverBaseC {
 public:
  DialogDriverC() {
    m_pWindow = &m_window;
    m_pSubWindow = &m_subWindow;
  }

  QoxResult HandleMessage(void* hRec, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2) override {
    try {
      switch (wMsg) {
        case kMsgRunDialog:
          return RunDialog(nullptr, reinterpret_cast<const char*>(lParam1), static_cast<uint32_t>(lParam2));
        case kMsgQuery:
          return Query(static_cast<int32_t>(lParam1));
        case kMsgModelCode:
          m_iModelCode = static_cast<int32_t>(lParam1);
          return 0;
        case kMsgScanActive:
          ScanState = lParam1 != 0 ? ScanStart : ScanIdle;
          UpdateControls(true);  // an open dialog shows it
          return 0;
        case kMsgUpdate:
          UpdateControls(lParam1 != 0);
          return 0;
        case kMsgBench:
          return Bench(static_cast<int32_t>(lParam1), static_cast<int32_t>(lParam2));
        default:
          return SDKDriverBaseC::HandleMessage(hRec, wMsg, lParam1, lParam2);
      }
    } catch (const SDKErrorC& e) {
      return e.Error();
    }
  }

  // No scanner: starting prepares the tags.
  void StartDriver() override {
    for (const SDKTagEntryC& e : TagTable()) e.pTag->Initialize();
    for (const SDKTagEntryC& e : TagTable()) e.pTag->SetDefault();
  }

  int32_t OpenDitherFile(SDKTagBaseC* pData, SDKTagBaseC*, SDKTagBaseC*, WindowHandle) override {
    if (pData == &m_ditherData) m_ditherCount.SetLong(0, m_ditherCount.GetLong(0) + 1);
    return 0;
  }

  LongTagC m_subWindow{*this, "SubWindow", kTagSubWindow, 0, 2, 1, 0};
  WindowTagC m_window{*this, m_subWindow};
  LongTagC m_useOldAffects{*this, "UseOldAffects", kTagUseOldAffects, 0, 1, 1, 1};
  TextTagC m_config{*this, "Config_1", kTagConfig1};
  LongTagC m_ditherData{*this, "DitherData", kTagDitherData};
  LongTagC m_brightness{*this, "Brightness", kTagBrightness, 0, 250, 10, 120, true};
  TextTagC m_field{*this, "Field", kTagField};
  LongTagC m_exitCount{*this, "ExitCount", kTagExitCount};
  LongTagC m_cancelCount{*this, "CancelCount", kTagCancelCount};
  LongTagC m_keepOpen{*this, "KeepOpen", kTagKeepOpen, 0, 1};
  LongTagC m_pushCount{*this, "PushCount", kTagPushCount};
  LongTagC m_pushFail{*this, "PushFail", kTagPushFail, -32768, 0};
  LongTagC m_nest{*this, "Nest", kTagNest, 0, 1};
  LongTagC m_pushState{*this, "PushState", kTagPushState, 0, 2};
  PushEnableTagC m_pushEnable{*this, m_pushState};
  LongTagC m_startCount{*this, "StartCount", kTagStartCount};
  LongTagC m_ditherCount{*this, "DitherCount", kTagDitherCount};
  TextTagC m_seenAtExit{*this, "SeenAtExit", kTagSeenAtExit};
  FailingTagC m_failing{*this, m_pushFail};
  LongTagC m_byName{*this, "ByName", 0};
  LongTagC m_writes{*this, "Writes", kTagWrites};
  TextListTagC m_paper{*this, "Paper", kTagPaper, {kLongChoice, "Portrait", "Landscape"}, m_writes};
  LongTagC m_pixelPatch{*this, "PixelPatch", kTagPixelPatch, 0, 63, 1, 0};
  LongTagC m_single{*this, "Single", kTagSingle, 5, 5, 1, 5};
  LongTagC m_xResolution{*this, "XResolution", kTagXResolution, 50, 600, 1, 300};
  LongTagC m_level{*this, "Level", kTagLevel, 0, 100, 1, 50};
  LongTagC m_few{*this, "Few", kTagFew, 0, 4, 1, 2};
  LongTagC m_wide{*this, "Wide", kTagWide, 0, 99999, 1, 0};
  LongTagC m_slide{*this, "Slide", kTagSlide, 0, 30, 1, 0};
  LongTagC m_counter{*this, "Counter", kTagCounter, 0, 999, 1, 0};
  RatTagC m_ratio{*this, "Ratio", kTagRatio};
  CountedTextTagC m_endorser{*this, "Endorser", kTagEndorser, m_writes};
  LockedTagC m_locked{*this};

  void PollDeviceStatus() override {
    m_polls.SDKTagLongC::SetLong(0, m_polls.SDKTagLongC::GetLong(0) + 1);
    if (m_dwScanThreadId == CurrentThreadId())
      m_pollsAsScan.SDKTagLongC::SetLong(0, m_pollsAsScan.SDKTagLongC::GetLong(0) + 1);
    if (int32_t ms = m_pollWait.SDKTagLongC::GetLong(0)) RunInputScript("wait " + std::to_string(ms));
    if (int32_t e = m_pollFail.SDKTagLongC::GetLong(0)) SDKRaise(e);
  }
  RefuseTagC m_refuse{*this, m_pushFail};
  LongTagC m_polls{*this, "Polls", kTagPolls};
  LongTagC m_pollsAsScan{*this, "PollsAsScan", kTagPollsAsScan};
  LongTagC m_pollFail{*this, "PollFail", kTagPollFail, -32768, 0};
  LongTagC m_pollWait{*this, "PollWait", kTagPollWait, 0, 100000};
  LongTagC m_setNames{*this, "SetNames", kTagSetNames, 0, 1, 1, 0};
  NamesTagC m_names{*this, m_setNames, m_writes};
  TagC<SDKTagPreviewCallbackC> m_previewCallback{*this, "PreviewCallback", kTagPreviewCallback};
  LongTagC m_orientation{*this, "Orientation", kTagOrientation, 1, 8, 1, 1};

 private:
  // Rounds of forced updates, or of reading the value texts of the controls' tags.
  int32_t Bench(int32_t lWhat, int32_t lRounds) {
    size_t bytes = 0;
    for (int32_t r = 0; r < lRounds; ++r) {
      if (lWhat == kBenchUpdate) {
        UpdateControls(true);
        continue;
      }
      for (SDKCtrlNodeC* c = ControlList().Next(); c != &ControlList(); c = c->Next())
        if (SDKTagBaseC* t = c->GetTag()) bytes += std::string(t->GetValueText(0, 0)).size();
    }
    return static_cast<int32_t>(bytes & 0x7FFFFFFF);
  }

  int32_t Query(int32_t lWhat) {
    switch (lWhat) {
      case kQueryDeveloperView: return m_bDeveloperView ? 1 : 0;
      case kQueryOpenDialogs: return m_iDialogNesting;
      case kQueryClassSet: return m_dialogState.pClasses != nullptr ? 1 : 0;
      case kQueryModelessOpen: return IsModelessOpen() ? 1 : 0;
      case kQueryCurrentDialog: return m_hDialog != nullptr ? 1 : 0;
      case kQueryCurrentDriver: return SDKCurrentDriver() == this ? 1 : 0;
      case kQueryControls: {
        int n = 0;
        for (SDKCtrlNodeC* c = ControlList().Next(); c != &ControlList(); c = c->Next()) ++n;
        return n;
      }
      case kQuerySettingsDialog: return m_bDialogActive;
      case kQueryDialogFlags: return static_cast<int32_t>(m_dwDialogFlags);
      case kQueryScanThread: return static_cast<int32_t>(m_dwScanThreadId.load());
      case kQueryScanActive: return ScanState != ScanIdle ? 1 : 0;
      case kQueryPreviewChanged: return m_bPreviewChanged;
      case kQueryPaperEntry: {
        std::string stored = m_paper.SDKTagAsciiC::GetAscii();
        for (size_t i = 0; i < m_paper.m_texts.size(); ++i)
          if (stored == m_paper.m_texts[i]) return static_cast<int32_t>(i);
        return -1;
      }
      default: return -1;
    }
  }
};

DialogDriverC& Driver(SDKDriverBaseC* p) { return *static_cast<DialogDriverC*>(p); }

void Count(SDKTagBaseC& t) { t.SetLong(0, t.GetLong(0) + 1); }

// Test controls ----------------------------------------------------------------------------------

// Shows its tag's value text, or the tag in the developer view.
class TestValueC : public SDKCustCtrlC {
 public:
  void Update() override {
    if (m_pTag == nullptr) return;
    std::string text = DeveloperView() ? DeveloperText("Tag#%d", "Tag[%s]") : m_pTag->GetValueText(0, static_cast<int32_t>(m_dwMask));
    SetWindowText(m_hChild, text.c_str());
    ApplyState(TagVisible(), TagEditable());
  }
};

// An edit field that writes its text to its tag when it loses the focus; its edit is its child,
// or (deep) the child of a box that is its child.
class TestEditC : public SDKCustCtrlC {
 public:
  void Update() override {
    if (m_pTag == nullptr || GetFocus() == m_hEdit) return;
    SetWindowText(m_hEdit, m_pTag->GetValueText(0, 0));
    ApplyState(TagVisible(), TagEditable());
  }
  void Commit() {
    if (m_pTag == nullptr || !CanWrite()) return;
    m_pTag->SetValueText(GetWindowTextString(m_hEdit).c_str(), 0);
    m_pDriver->UpdateControls(false);
  }
  WindowHandle m_hEdit = nullptr;
};

template <class C>
LRESULT CreateControl(WindowHandle hWnd, WPARAM wParam, LPARAM lParam, const char* lpszChildClass, uint32_t dwChildStyle) {
  const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
  auto* c = new C;
  RECT rc{};
  GetClientRect(hWnd, &rc);
  c->m_hChild = CreateWindowEx(0, lpszChildClass, "", WS_CHILD | WS_VISIBLE | dwChildStyle, 0, 0, rc.right, rc.bottom,
                               hWnd, GetDlgCtrlID(hWnd), cs->hInstance, nullptr);
  SetWindowLongPtr(hWnd, GWLP_USERDATA, reinterpret_cast<intptr_t>(c));
  return SDKCustCtrlWndProc(hWnd, WM_CREATE, wParam, lParam);
}

LRESULT QOXAPI TestValueProc(WindowHandle hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_CREATE) return CreateControl<TestValueC>(hWnd, wParam, lParam, "STATIC", SS_LEFT);
  return SDKCustCtrlWndProc(hWnd, uMsg, wParam, lParam);
}

LRESULT OnEditCommand(WindowHandle hWnd, WPARAM wParam) {
  auto* c = static_cast<TestEditC*>(SDKCustCtrlC::FromWindow(hWnd));
  if (c != nullptr && HIWORD(wParam) == EN_KILLFOCUS) c->Commit();
  return 0;
}

LRESULT QOXAPI TestEditProc(WindowHandle hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_CREATE) {
    LRESULT r = CreateControl<TestEditC>(hWnd, wParam, lParam, "EDIT", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP);
    if (auto* c = static_cast<TestEditC*>(SDKCustCtrlC::FromWindow(hWnd))) c->m_hEdit = c->m_hChild;
    return r;
  }
  if (uMsg == WM_COMMAND) return OnEditCommand(hWnd, wParam);
  return SDKCustCtrlWndProc(hWnd, uMsg, wParam, lParam);
}

// A box that hands its children's commands to its parent, as a combo box does for its edit.
LRESULT QOXAPI TestBoxProc(WindowHandle hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_COMMAND) return SendMessage(GetParent(hWnd), WM_COMMAND, wParam, lParam);
  if (uMsg == WM_SETFOCUS) {
    if (WindowHandle edit = GetWindow(hWnd, GW_CHILD)) SetFocus(edit);
    return 0;
  }
  return DefWindowProc(hWnd, uMsg, wParam, lParam);
}

LRESULT QOXAPI TestDeepProc(WindowHandle hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_CREATE) {
    LRESULT r = CreateControl<TestEditC>(hWnd, wParam, lParam, "TestBox", 0);
    if (auto* c = static_cast<TestEditC*>(SDKCustCtrlC::FromWindow(hWnd))) {
      RECT rc{};
      GetClientRect(hWnd, &rc);
      c->m_hEdit = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 0, 0, rc.right,
                                  rc.bottom, c->m_hChild, 0, ModuleInstance(), nullptr);
      if (c->m_pTag != nullptr) SetWindowText(c->m_hEdit, c->m_pTag->GetValueText(0, 0));
    }
    return r;
  }
  if (uMsg == WM_COMMAND) return OnEditCommand(hWnd, wParam);
  return SDKCustCtrlWndProc(hWnd, uMsg, wParam, lParam);
}

void RegisterTestClasses() {
  static const bool done = [] {
    static constexpr struct {
      const char* name;
      WindowProc proc;
    } kClasses[] = {{"TestValue", TestValueProc}, {"TestEdit", TestEditProc}, {"TestBox", TestBoxProc},
                    {"TestDeep", TestDeepProc}};
    for (const auto& c : kClasses) {
      WNDCLASS wc{};
      wc.lpfnWndProc = c.proc;
      wc.hInstance = ModuleInstance();
      wc.lpszClassName = c.name;
      RegisterClass(&wc);
    }
    return true;
  }();
  (void)done;
}

// Templates ----------------------------------------------------------------------------------------

constexpr uint32_t kFrame = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr uint32_t kTab = WS_VISIBLE | WS_TABSTOP;

constexpr DialogItem kSetItems[] = {
    {IDOK, "BUTTON", "OK", kTab | BS_DEFPUSHBUTTON, {134, 6, 44, 14}},
    {IDCANCEL, "BUTTON", "Cancel", kTab, {134, 24, 44, 14}},
    {kIdDefault, "SDKPushFunc", "SDKDefaultFunc,&Default", kTab, {6, 6, 56, 14}},
    {kIdDither, "SDKPushFunc", "SDKDitherAReadFunc,Dit&her", kTab, {6, 24, 56, 14}},
    {kIdHuffman, "SDKPushFunc", "DownloadHuffman,H&uffman,PushEnable", kTab, {6, 42, 56, 14}},
    {kIdTable, "SDKPushFunc", "DownloadQTable,&Table", kTab, {6, 60, 56, 14}},
    {kIdValue, "TestValue", "Brightness", WS_VISIBLE, {68, 8, 60, 10}},
    {kIdField, "TestEdit", "Field", kTab, {68, 24, 60, 12}},
};
constexpr DialogItem kVariantItems[] = {
    {IDOK, "BUTTON", "OK", kTab | BS_DEFPUSHBUTTON, {6, 6, 44, 14}},
    {IDCANCEL, "BUTTON", "Cancel", kTab, {56, 6, 44, 14}},
};
constexpr DialogItem kAreaItems[] = {
    {IDOK, "BUTTON", "OK", kTab | BS_DEFPUSHBUTTON, {134, 6, 44, 14}},
    {IDCANCEL, "BUTTON", "Cancel", kTab, {134, 24, 44, 14}},
    {kIdValue, "TestValue", "Brightness", WS_VISIBLE, {6, 8, 60, 10}},
    {kIdField, "TestEdit", "Field", kTab, {6, 24, 60, 12}},
    {kIdDeep, "TestDeep", "Field", kTab, {6, 40, 60, 12}},
    {kIdHuffman, "SDKPushFunc", "DownloadHuffman,H&uffman,PushEnable", kTab, {70, 40, 56, 14}},
};
constexpr DialogItem kMoreItems[] = {
    {IDOK, "BUTTON", "OK", kTab | BS_DEFPUSHBUTTON, {134, 6, 44, 14}},
    {IDCANCEL, "BUTTON", "Cancel", kTab, {134, 24, 44, 14}},
    {kIdNested, "SDKPushFunc", "DownloadQTable,&Nested", kTab, {6, 6, 56, 14}},
    {kIdValue, "TestValue", "Brightness", WS_VISIBLE, {68, 8, 60, 10}},
};
constexpr DialogItem kInnerItems[] = {
    {IDOK, "BUTTON", "OK", kTab | BS_DEFPUSHBUTTON, {70, 6, 44, 14}},
    {IDCANCEL, "BUTTON", "Cancel", kTab, {70, 24, 44, 14}},
    {kIdNested, "SDKPushFunc", "SDKDefaultFunc,&Default", kTab, {6, 6, 56, 14}},
};
constexpr DialogItem kPushDlgItems[] = {
    {IDOK, "BUTTON", "OK", kTab | BS_DEFPUSHBUTTON, {134, 6, 44, 14}},
    {IDCANCEL, "BUTTON", "Cancel", kTab, {134, 24, 44, 14}},
    {kIdField, "TestEdit", "Field", kTab, {6, 8, 60, 12}},
    {kIdPushDlg, "SDKPushDlg", "AREADIALOG,&Area...", kTab, {6, 24, 56, 14}},
};
constexpr DialogItem kAboutItems[] = {
    {IDCANCEL, "BUTTON", "Close", kTab | BS_DEFPUSHBUTTON, {100, 6, 44, 14}},
    {kIdValue, "TestValue", "Brightness", WS_VISIBLE, {6, 8, 88, 10}},
    {kIdDeep, "TestValue", "ByName", WS_VISIBLE, {6, 22, 88, 10}},
};
constexpr DialogItem kExtendedItems[] = {
    {IDOK, "BUTTON", "OK", kTab | BS_DEFPUSHBUTTON, {134, 6, 44, 14}},
    {IDCANCEL, "BUTTON", "Cancel", kTab, {134, 24, 44, 14}},
    {kIdValue, "TestValue", "Brightness", WS_VISIBLE, {6, 8, 60, 10}},
    {kIdField, "TestEdit", "Field", kTab, {6, 24, 60, 12}},
    {kIdFailing, "TestValue", "Failing", WS_VISIBLE, {70, 8, 50, 10}},
};
constexpr DialogItem kBadItems[] = {
    {IDCANCEL, "BUTTON", "Cancel", kTab, {70, 6, 44, 14}},
    {kIdValue, "TestValue", "NoSuchTag", WS_VISIBLE, {6, 8, 60, 10}},
    {kIdField, "TestValue", "%5%", WS_VISIBLE, {6, 22, 60, 10}},
    {kIdDeep, "TestValue", "", WS_VISIBLE, {6, 36, 60, 10}},
};
constexpr DialogItem kStaticItems[] = {
    {IDCANCEL, "BUTTON", "Cancel", kTab, {134, 6, 44, 14}},
    {kIdStaticVersion, "SDKStatic", "#0", WS_VISIBLE, {6, 6, 120, 10}},
    {kIdStaticString, "SDKStatic", "#-150", WS_VISIBLE, {6, 18, 60, 10}},
    {kIdStaticMissing, "SDKStatic", "#70000", WS_VISIBLE, {6, 30, 120, 10}},
    {kIdStaticValue, "SDKStatic", "Brightness", WS_VISIBLE, {6, 42, 60, 10}},
    {kIdStaticLabel, "SDKStatic", "PushEnable?&Push:", WS_VISIBLE, {70, 42, 60, 10}},
};
constexpr DialogItem kSpecialItems[] = {
    {IDCANCEL, "BUTTON", "Cancel", kTab, {70, 6, 44, 14}},
    {kIdPreview, "SDKPreviewButton", "7,&Preview", kTab, {70, 24, 44, 14}},
    {kIdTipString, "BUTTON", "&Go", kTab, {70, 42, 44, 14}},
    {kIdFeed, "SDKIcon", "Orientation,FEED", kTab, {6, 6, 22, 20}},  // the bitmap's 32 by 32 pixels
};

constexpr DialogTemplate kTemplates[] = {
    {"SETDIALOG", LANG_ENGLISH_US, "Config_1", kFrame, 184, 80, "MS Sans Serif", 8, kSetItems},
    {"SETDIALOG_150", LANG_ENGLISH_US, "Variant", kFrame, 106, 26, "MS Sans Serif", 8, kVariantItems},
    {"AREADIALOG", LANG_ENGLISH_US, "Area,0", kFrame, 184, 58, "MS Sans Serif", 8, kAreaItems},
    {"MOREDIALOG", LANG_ENGLISH_US, "More", kFrame, 184, 44, "MS Sans Serif", 8, kMoreItems},
    {"INNER", LANG_ENGLISH_US, "Inner,1", kFrame, 120, 44, "MS Sans Serif", 8, kInnerItems},
    {"ABOUTDIALOG", LANG_ENGLISH_US, "About", kFrame, 150, 36, "MS Sans Serif", 8, kAboutItems},
    {"CONFIGUREDIALOG", LANG_ENGLISH_US, "Config_1", kFrame, 106, 26, "MS Sans Serif", 8, kVariantItems},
    {"EXTENDEDDIALOG", LANG_ENGLISH_US, "Extended", kFrame, 184, 44, "MS Sans Serif", 8, kExtendedItems},
    {"BADTAG", LANG_ENGLISH_US, "Bad", kFrame, 120, 50, "MS Sans Serif", 8, kBadItems},
    {"PUSHDLG", LANG_ENGLISH_US, "Push", kFrame, 184, 44, "MS Sans Serif", 8, kPushDlgItems},
    {"STATICS", LANG_ENGLISH_US, "Statics", kFrame, 184, 58, "MS Sans Serif", 8, kStaticItems},
    {"SPECIAL", LANG_ENGLISH_US, "Special", kFrame, 120, 62, "MS Sans Serif", 8, kSpecialItems},
};

void InstallTemplates() {
  static const std::vector<DialogTemplate> all = [] {
    std::vector<DialogTemplate> v(std::begin(kTemplates), std::end(kTemplates));
    for (const DialogTemplate& t : ControlTemplates()) v.push_back(t);
    return v;
  }();
  SetDialogResources(all, ThisModule());
  // The model's feed bitmaps, for the icon.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (int i = 1; i <= 8; ++i) v.push_back("FEED" + std::to_string(i));
    return v;
  }();
  static const std::vector<BitmapResource> bitmaps = [] {
    std::vector<BitmapResource> v;
    for (int i = 0; i < 8; ++i) v.push_back({names[static_cast<size_t>(i)].c_str(), qoxres::kFeeds[i].bytes});
    return v;
  }();
  SetBitmapResources(bitmaps, ThisModule());
}

}  // namespace

SDKDriverBaseC* CreateDriverObject() {
  RegisterTestClasses();
  InstallTemplates();
  return new DialogDriverC;
}

// Callbacks under the module's export names ----------------------------------------------------------

SDK_EXPORT(AboutStart, "ABOUTDIALOG_start");
SDK_EXPORT(AreaExit, "_AREADIALOG_exit");
SDK_EXPORT(AreaExitCancel, "_AREADIALOG_exitcancel");
SDK_EXPORT(TablePush, "_DownloadQTable");

int32_t QOXAPI AboutStart(SDKDriverBaseC* pDriver, QoxParam) {
  return SDKExportGuard([&] {
    DialogDriverC& d = Driver(pDriver);
    Count(d.m_startCount);
    if (int32_t fail = d.m_pushFail.GetLong(0)) SDKRaise(fail);
    return 0;
  });
}

int32_t QOXAPI AreaExit(SDKDriverBaseC* pDriver, QoxParam) {
  return SDKExportGuard([&] {
    DialogDriverC& d = Driver(pDriver);
    Count(d.m_exitCount);
    d.m_seenAtExit.SetAscii(d.m_field.GetAscii());
    if (d.m_keepOpen.GetLong(0) == 0) return 0;
    d.m_keepOpen.SetLong(0, 0);
    return static_cast<int32_t>(QOX_ERR_CANCEL);
  });
}

int32_t QOXAPI AreaExitCancel(SDKDriverBaseC* pDriver, QoxParam) {
  return SDKExportGuard([&] {
    Count(Driver(pDriver).m_cancelCount);
    return 0;
  });
}

int32_t QOXAPI TablePush(SDKDriverBaseC* pDriver, QoxParam lWindow) {
  return SDKExportGuard([&] {
    DialogDriverC& d = Driver(pDriver);
    Count(d.m_pushCount);
    if (int32_t fail = d.m_pushFail.GetLong(0)) SDKRaise(fail);
    if (d.m_nest.GetLong(0) == 1) {
      // A nested dialog as a push-dialog button runs one: the kit procedure, its own context.
      SDKDialogCtxC ctx;
      ctx.pDriver = &d;
      ctx.name = "INNER";
      WindowHandle owner = GetAncestor(reinterpret_cast<WindowHandle>(lWindow), GA_ROOT);
      DialogBoxParam(ModuleInstance(), "INNER", owner, SDKDialogFunc, reinterpret_cast<LPARAM>(&ctx));
    }
    return 0;
  });
}
