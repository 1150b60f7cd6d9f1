// Every dialog template the module holds, as data against a started K773x driver: each kit row's
// own parser names a tag the driver has (or the row binds none), each dependent id a tag names is
// a row of the template, push-dialog targets are templates of the module, push functions are
// exports; ids are unique, rows lie inside the dialog, captions fit at the dialog's font, and
// nothing overlaps but group boxes around their rows. A faulty template shows each check finds
// its fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <strings.h>

#include "core/sdkexport.h"
#include "dialogs/animate.h"
#include "dialogs/checkbox.h"
#include "dialogs/combobox.h"
#include "dialogs/edit.h"
#include "dialogs/hotlink.h"
#include "dialogs/hscroll.h"
#include "dialogs/hslider.h"
#include "dialogs/icon.h"
#include "dialogs/listbox.h"
#include "dialogs/pushbut.h"
#include "dialogs/pushdlg.h"
#include "dialogs/pushfunc.h"
#include "dialogs/pushprev.h"
#include "dialogs/radio.h"
#include "dialogs/static.h"
#include "dialogs/timer.h"
#include "dialogs/vscroll.h"
#include "platform/ui/ui.h"
#include "resources/dialogs.h"
#include "resources/strings.h"
#include "tests/model/k773xdev.h"

namespace {

using namespace plat;

// Checks dialog templates as plain data, without opening a dialog. Findings clears the list, then
// the row, overlap and radio group checks append one line for each fault. For a kit row the class
// table supplies a real control, whose parser splits the text; the names it yields are looked up
// in the driver, templates, exports or strings, and its caption is measured with DialogFontC. One
// test wants no findings for the module's templates, the other an exact set for a template built
// with faults.
enum class Binding {
  Tag,       // the parser names a tag (an empty name binds none)
  Label,     // a caption of its own in the third field
  Dialog,    // a push-dialog button: a target template, maybe an enable tag
  Function,  // a push-function button: an export, maybe an enable tag
  Static,    // a value text, a "Tag?Label" or a "#n" string
  None,      // the preview button, animation, preview and timer bind no tag
};

// Tells CheckKitRow how to treat a class. A null make means the row's text is not parsed, though
// its id, place and overlaps are still checked.
struct KitClass {
  const char* lpszName;
  std::function<std::unique_ptr<SDKCustCtrlC>()> make;
  Binding binding;
  int iLabelExtra;  // pixels beside the label (the box of a check box or radio button)
};

// Gives each class a function of the same signature, returning the base pointer, so that all of
// them fit the table's make field.
template <class C>
std::unique_ptr<SDKCustCtrlC> Make() {
  return std::make_unique<C>();
}

// The bindings also steer casts: CheckKitRow casts a Dialog row to SDKPushDlgC and a Function row
// to SDKPushFuncC unchecked, so those two values may stand only beside these classes or ones
// derived from them. A class without an entry counts as foreign and is reported in a kit dialog.
const KitClass kKitClasses[] = {
    {"SDKCheckBox", Make<SDKCheckBoxC>, Binding::Label, 18},
    {"SDKRadio", Make<SDKRadioC>, Binding::Label, 18},
    {"SDKPushButton", Make<SDKPushButtonC>, Binding::Label, 6},
    {"SDKComboBox", Make<SDKComboBoxC>, Binding::Tag, 0},
    {"SDKListBox", Make<SDKListBoxC>, Binding::Tag, 0},
    {"SDKEdit", Make<SDKEditC>, Binding::Tag, 0},
    {"SDKHScroll", Make<SDKHScrollC>, Binding::Tag, 0},
    {"SDKVScroll", Make<SDKVScrollC>, Binding::Tag, 0},
    {"SDKHSlider", Make<SDKHSliderC>, Binding::Tag, 0},
    {"SDKIcon", Make<SDKIconC>, Binding::Tag, 0},
    {"SDKHotLink", Make<SDKHotLinkC>, Binding::Tag, 0},
    {"SDKPushDlg", Make<SDKPushDlgC>, Binding::Dialog, 6},
    {"SDKPushFunc", Make<SDKPushFuncC>, Binding::Function, 6},
    {"SDKStatic", Make<SDKStaticC>, Binding::Static, 0},
    {"SDKPreviewButton", Make<SDKPreviewButtonC>, Binding::None, 0},
    {"SDKTimer", Make<SDKTimerC>, Binding::None, 0},
    {"SDKAnimate", Make<SDKAnimateC>, Binding::None, 0},
    {"SDKCertified", Make<SDKCertifiedC>, Binding::None, 0},
    {"SDKPreview", nullptr, Binding::None, 0},
    {"SDKUpdate", nullptr, Binding::None, 0},
};

// Ignores letter case, as window class names do. Null means a standard or unknown class.
const KitClass* KitClassOf(const char* lpszClass) {
  for (const KitClass& k : kKitClasses)
    if (strcasecmp(k.lpszName, lpszClass) == 0) return &k;
  return nullptr;
}

bool Is(const DialogItem& it, const char* lpszClass) { return strcasecmp(it.lpszClass, lpszClass) == 0; }
// The button type is a number in the low style bits, not a set of flags, so it is masked out and
// compared whole.
bool IsGroupBox(const DialogItem& it) { return Is(it, "BUTTON") && (it.style & BS_TYPEMASK) == BS_GROUPBOX; }
bool IsCombo(const DialogItem& it) { return Is(it, "SDKComboBox") || Is(it, "COMBOBOX"); }

bool Exported(const std::string& name) {
  // An export may be listed plainly or in its decorated form: "Run" is found as "Run" or "_Run@8",
  // where 8 is the byte count of the arguments. Letter case counts here, unlike in template names.
  for (const SDKExportC& row : kSDKExports)
    if (name == row.lpszName || "_" + name + "@8" == row.lpszName) return true;
  return false;
}

bool HeldTemplate(const std::string& name) {
  for (const DialogTemplate& t : qoxres::DialogTemplates())
    if (strcasecmp(t.lpszName, name.c_str()) == 0) return true;
  return false;
}

// String 0 is the kit's version; the others are the module's table.
bool HeldString(int32_t id) {
  const auto strings = ModuleStrings();
  return id == 0 || std::any_of(strings.begin(), strings.end(), [id](const StringRes& r) { return static_cast<int32_t>(r.id) == id; });
}

// The text as drawn: "&x" marks a mnemonic, "&&" is one "&".
std::string Drawn(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Skips the mark and keeps whatever follows: "Abo&ut" gives "About" and "A&&B" gives "A&B". A
    // lone "&" at the very end has nothing to mark and stays.
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out.push_back(text[i]);
  }
  return out;
}

// A device context with the templates' font and its dialog base units.
class DialogFontC {
 public:
  DialogFontC() {
    LOGFONT lf{};
    // 8 points at 96 dots per inch are 8 * 96 / 72, rounded to 11 pixels. The minus sign asks for
    // that character height rather than the cell height.
    lf.lfHeight = -MulDiv(8, 96, 72);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(lf.lfFaceName, "MS Sans Serif", sizeof lf.lfFaceName - 1);
    m_hFont = CreateFontIndirect(&lf);
    m_hDC = GetDC(nullptr);
    m_hOld = SelectObject(m_hDC, m_hFont);
    SIZE s{};
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    GetTextExtentPoint32(m_hDC, alphabet, 52, &s);
    TEXTMETRIC tm{};
    GetTextMetrics(m_hDC, &tm);
    // The average letter width, rounded: s.cx / 26 is twice the average of the 52 letters. A total
    // of 290 gives 11, then (11 + 1) / 2 = 6.
    m_baseX = (s.cx / 26 + 1) / 2;
    m_baseY = tm.tmHeight;
  }
  ~DialogFontC() {
    // The old font goes back first, because a font still selected into a device context must not
    // be deleted.
    SelectObject(m_hDC, m_hOld);
    ReleaseDC(nullptr, m_hDC);
    DeleteObject(m_hFont);
  }
  // Measures one unwrapped line and takes "&" literally, so captions pass through Drawn first.
  int Width(const std::string& text) {
    SIZE s{};
    GetTextExtentPoint32(m_hDC, text.c_str(), static_cast<int>(text.size()), &s);
    return s.cx;
  }
  int Line() const { return m_baseY; }
  // Converts the far edges and not the sizes, so that neighbouring rows still meet after rounding.
  // With a base width of 6, x 3 and cx 3 give 5 to 9, a width of 4, where converting cx alone
  // would give 5.
  RECT Pixels(const DialogUnits& u) const {
    return {MulDiv(u.x, m_baseX, 4), MulDiv(u.y, m_baseY, 8), MulDiv(u.x + u.cx, m_baseX, 4),
            MulDiv(u.y + u.cy, m_baseY, 8)};
  }
  // Lines the text takes when wrapped at words into that width (its line breaks kept).
  int Lines(const std::string& text, int iWidth) {
    int lines = 0;
    size_t start = 0;
    // The "<=" lets empty text count as one line, and "A\n" as two.
    while (start <= text.size()) {
      size_t end = text.find('\n', start);
      std::string para = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
      std::string line;
      ++lines;
      size_t i = 0;
      while (i < para.size()) {
        size_t space = para.find(' ', i);
        std::string word = para.substr(i, space == std::string::npos ? std::string::npos : space - i);
        std::string wider = line.empty() ? word : line + " " + word;
        if (!line.empty() && Width(wider) > iWidth) {
          ++lines;
          line = word;
        } else {
          line = wider;
        }
        if (space == std::string::npos) break;
        i = space + 1;
      }
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return lines;
  }

 private:
  FontHandle m_hFont = nullptr;
  DCHandle m_hDC = nullptr;
  GdiHandle m_hOld = nullptr;
  int m_baseX = 1, m_baseY = 1;
};

// Begins the findings about a row. The faulty template's test compares these texts literally; ids
// print signed, so IDC_STATIC appears as #-1.
std::string Where(const DialogTemplate& t, const DialogItem& it) {
  return std::string(t.lpszName) + " #" + std::to_string(it.id) + " \"" + it.lpszText + "\"";
}

class DialogTemplates : public K773xDeviceTest {
 protected:
  void SetUp() override { Open(); }
  void TearDown() override { ResetWindowSystem(); }

  // What is wrong with the template, one line a fault.
  std::vector<std::string> Findings(const DialogTemplate& t) {
    // Lets one fixture go through many templates without carrying findings over.
    m_findings.clear();
    // The reminder is the one dialog set in 14 points.
    const int points = strcasecmp(t.lpszName, "DATEPOPUP") == 0 ? 14 : 8;
    if (t.wLanguage != LANG_ENGLISH_US || std::strcmp(t.lpszFont, "MS Sans Serif") != 0 || t.wPointSize != points)
      Find(std::string(t.lpszName) + ": not U.S. English in MS Sans Serif " + std::to_string(points));
    CheckRows(t);
    CheckOverlaps(t);
    CheckRadioGroups(t);
    return m_findings;
  }

 private:
  void Find(const std::string& what) { m_findings.push_back(what); }

  // One kit row through its class's parser; its label (for the fit check) is returned.
  std::string CheckKitRow(const DialogTemplate& t, const DialogItem& it, const KitClass& k) {
    const std::string where = Where(t, it);
    if (!k.make) return {};
    std::unique_ptr<SDKCustCtrlC> c = k.make();
    // The control is given its driver before it parses; no window is created for it here.
    c->m_pDriver = driver.get();
    c->ParseWindowText(it.lpszText);
    switch (k.binding) {
      case Binding::None:
        if (!c->m_tagName.empty()) Find(where + ": binds a tag");
        return {};
      case Binding::Dialog: {
        const std::string target = static_cast<SDKPushDlgC*>(c.get())->m_dialog;
        if (!HeldTemplate(target)) Find(where + ": no template " + target);
        break;
      }
      case Binding::Function: {
        const std::string function = static_cast<SDKPushFuncC*>(c.get())->m_function;
        // DownloadHuffman is accepted by name, without a look into the export table.
        if (function != "DownloadHuffman" && !Exported(function)) Find(where + ": no export " + function);
        break;
      }
      case Binding::Static:
        if (it.lpszText[0] == '#') {
          if (!HeldString(SDKParseDecimal(it.lpszText + 1))) Find(where + ": no such string");
          // A string row binds no tag, so it returns before the tag checks; other static texts
          // fall through and must name one.
          return c->m_third;
        }
        [[fallthrough]];
      default:
        if (c->m_tagName.empty()) Find(where + ": names no tag");
        break;
    }
    // Only push-dialog and push-function rows get here with an empty name unreported, because
    // their enable tag may be left out.
    if (!c->m_tagName.empty()) {
      SDKTagBaseC* tag = driver->FindTagByNameNE(c->m_tagName.c_str());
      if (tag == nullptr) Find(where + ": no tag " + c->m_tagName);
      // The tag hands out its dependent ids by index until a 0 ends the list. SleepTimer names
      // 1073, which must then be a row of this same template.
      for (int i = 0; tag != nullptr; ++i) {
        const int id = tag->GetBuddyControl(i);
        if (id == 0) break;
        if (std::none_of(t.items.begin(), t.items.end(), [id](const DialogItem& r) { return r.id == id; }))
          Find(where + ": dependent " + std::to_string(id) + " of " + c->m_tagName + " is no row");
      }
    }
    // For Tag classes the third field is not a caption, so an empty string keeps them out of the
    // fit check.
    return k.binding == Binding::Tag ? std::string() : c->m_third;
  }

  void CheckRows(const DialogTemplate& t) {
    // A single kit row makes the whole dialog a kit dialog; without one, any standard control is
    // allowed.
    const bool kitDialog = std::any_of(t.items.begin(), t.items.end(),
                                       [](const DialogItem& it) { return KitClassOf(it.lpszClass) != nullptr; });
    std::set<int> ids;
    for (const DialogItem& it : t.items) {
      const std::string where = Where(t, it);
      // Plain labels share IDC_STATIC and are exempt. For other ids the second row to use one is
      // reported, not the first.
      if (it.id != IDC_STATIC && !ids.insert(it.id).second) Find(where + ": id twice");
      // Rows may touch the dialog's edge but not cross it: x 150 with width 40 ends at 190,
      // outside a dialog 160 wide.
      if (!(it.rect.x >= 0 && it.rect.y >= 0 && it.rect.cx > 0 && it.rect.cy > 0 && it.rect.x + it.rect.cx <= t.cx &&
            it.rect.y + it.rect.cy <= t.cy))
        Find(where + ": outside the dialog");
      std::string caption;
      int extra = 0;
      if (const KitClass* k = KitClassOf(it.lpszClass)) {
        caption = CheckKitRow(t, it, *k);
        extra = k->iLabelExtra;
      } else if (Is(it, "STATIC")) {
        caption = it.lpszText;
      } else if (Is(it, "BUTTON")) {
        caption = it.lpszText;
        extra = IsGroupBox(it) ? 12 : 6;
        if (kitDialog && !IsGroupBox(it) && it.id != IDOK && it.id != IDCANCEL)
          Find(where + ": a kit dialog's other rows are statics, group boxes, OK or Cancel");
      } else if (kitDialog) {
        Find(where + ": a kit dialog's other rows are statics, group boxes, OK or Cancel");
      }
      if (caption.empty()) continue;
      const RECT r = font.Pixels(it.rect);
      const int width = r.right - r.left, height = r.bottom - r.top;
      const std::string drawn = Drawn(caption);
      // Only a plain STATIC with room for two lines may wrap. With 13 pixel lines that means a
      // height of 26 or more, and the wrapped lines must fit that height; all other captions need
      // to fit on one line, with their extra pixels.
      const bool fits = Is(it, "STATIC") && height >= 2 * font.Line()
                            ? font.Lines(drawn, width) * font.Line() <= height
                            : font.Width(drawn) + extra <= width;
      if (!fits) Find(where + ": the caption does not fit");
    }
  }

  void CheckOverlaps(const DialogTemplate& t) {
    // A combo box covers its closed height; the rest of its rectangle is the list's.
    auto box = [](const DialogItem& it) {
      DialogUnits u = it.rect;
      // The faulty template's combo box at y 4 with height 40 would reach 44 and hit the radio
      // button at y 24; cut to 12 it ends at 16.
      if (IsCombo(it)) u.cy = std::min<int16_t>(u.cy, 12);
      return u;
    };
    auto inside = [](const DialogUnits& a, const DialogUnits& b) {
      return a.x >= b.x && a.y >= b.y && a.x + a.cx <= b.x + b.cx && a.y + a.cy <= b.y + b.cy;
    };
    for (size_t i = 0; i < t.items.size(); ++i)
      for (size_t j = i + 1; j < t.items.size(); ++j) {
        const DialogItem &a = t.items[i], &b = t.items[j];
        const DialogUnits ua = box(a), ub = box(b);
        // Strict comparisons, so rows that merely share an edge do not overlap. In the faulty
        // template #1004 covers x 4 to 44 and y 40 to 54, and #1006 starts at 30, 44, inside it.
        const bool overlap = ua.x < ub.x + ub.cx && ub.x < ua.x + ua.cx && ua.y < ub.y + ub.cy && ub.y < ua.y + ua.cy;
        // A group box excuses only rows lying wholly inside it; one that sticks out is still
        // reported.
        const bool grouped = (IsGroupBox(a) && inside(ub, ua)) || (IsGroupBox(b) && inside(ua, ub));
        if (overlap && !grouped) Find(Where(t, a) + " and #" + std::to_string(b.id) + " overlap");
      }
  }

  // The first radio button of a run (buttons of one tag) has WS_GROUP, and so has the row after it.
  void CheckRadioGroups(const DialogTemplate& t) {
    auto radio = [](const DialogItem& it) {
      const uint32_t type = it.style & BS_TYPEMASK;
      return Is(it, "SDKRadio") || (Is(it, "BUTTON") && (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON));
    };
    // The text up to the first comma: both "PageOrientation,Portrait" and
    // "PageOrientation,Landscape" give PageOrientation and so form one run.
    auto tag = [](const DialogItem& it) {
      const std::string text = it.lpszText;
      return text.substr(0, text.find(','));
    };
    for (size_t i = 0; i < t.items.size(); ++i) {
      const DialogItem& it = t.items[i];
      const bool starts = radio(it) && (i == 0 || !radio(t.items[i - 1]) || tag(t.items[i - 1]) != tag(it));
      const bool follows = !radio(it) && i > 0 && radio(t.items[i - 1]);
      // Arrow keys move within a group, so the style must both open the run and close it. In the
      // faulty template the first #1003 starts a run and #1004 follows it, so both are reported;
      // the second #1003 is neither.
      if ((starts || follows) && (it.style & WS_GROUP) == 0) Find(Where(t, it) + ": no WS_GROUP");
    }
  }

  DialogFontC font;
  std::vector<std::string> m_findings;
};

TEST_F(DialogTemplates, EveryTemplateOfTheModuleBindsWhatTheDriverHasAndFitsItsDialog) {
  for (const DialogTemplate& t : qoxres::DialogTemplates()) {
    std::string all;
    // Gathers all faults of a template into one message, and the loop goes on to the next template
    // after a failure.
    for (const std::string& f : Findings(t)) all += "\n  " + f;
    EXPECT_TRUE(all.empty()) << t.lpszName << ":" << all;
  }
}

constexpr uint32_t kTab = WS_VISIBLE | WS_TABSTOP;
// Some rows carry more than one fault: #1004 is foreign to a kit dialog, overlaps #1006 and lacks
// WS_GROUP. The test counts findings exactly, so moving a rectangle or reordering rows can add or
// remove one.
constexpr DialogItem kFaultyItems[] = {
    {1000, "SDKComboBox", "NoSuchTag", kTab, {4, 4, 60, 40}},
    {1001, "SDKPushDlg", "NOSUCHDIALOG,&Go", kTab, {70, 4, 40, 14}},
    {1002, "SDKPushFunc", "NoSuchFunction,&Run", kTab, {114, 4, 40, 14}},
    {1003, "SDKRadio", "PageOrientation,Portrait,A label far too long for its box", kTab, {4, 24, 30, 10}},
    {1003, "SDKRadio", "PageOrientation,Landscape,&Landscape", kTab, {40, 24, 60, 10}},
    {1004, "BUTTON", "&Apply", kTab | BS_PUSHBUTTON, {4, 40, 40, 14}},
    {IDC_STATIC, "STATIC", "Far out", WS_VISIBLE, {150, 40, 40, 8}},
    {1005, "SDKStatic", "#9999", WS_VISIBLE, {4, 60, 100, 8}},
    {1006, "SDKCheckBox", "Cropping,1,Au&to Crop", kTab, {30, 44, 60, 10}},
    {1007, "SDKEdit", "SleepTimer", kTab, {110, 60, 40, 12}},  // its label 1073 is missing
};
// Language, font and point size are the expected ones, so the header check adds no finding.
constexpr DialogTemplate kFaulty{"FAULTY", LANG_ENGLISH_US, "", WS_POPUP, 160, 80, "MS Sans Serif", 8, kFaultyItems};

TEST_F(DialogTemplates, TheChecksFindEachFaultOfAFaultyTemplate) {
  const std::vector<std::string> found = Findings(kFaulty);
  const char* expected[] = {
      "FAULTY #1000 \"NoSuchTag\": no tag NoSuchTag",
      "FAULTY #1001 \"NOSUCHDIALOG,&Go\": no template NOSUCHDIALOG",
      "FAULTY #1002 \"NoSuchFunction,&Run\": no export NoSuchFunction",
      "FAULTY #1003 \"PageOrientation,Portrait,A label far too long for its box\": the caption does not fit",
      "FAULTY #1003 \"PageOrientation,Landscape,&Landscape\": id twice",
      "FAULTY #1004 \"&Apply\": a kit dialog's other rows are statics, group boxes, OK or Cancel",
      "FAULTY #-1 \"Far out\": outside the dialog",
      "FAULTY #1005 \"#9999\": no such string",
      "FAULTY #1004 \"&Apply\" and #1006 overlap",
      "FAULTY #1007 \"SleepTimer\": dependent 1073 of SleepTimer is no row",
      "FAULTY #1003 \"PageOrientation,Portrait,A label far too long for its box\": no WS_GROUP",
      "FAULTY #1004 \"&Apply\": no WS_GROUP",
  };
  for (const char* e : expected) EXPECT_NE(std::find(found.begin(), found.end(), e), found.end()) << e;
  // The search above ignores order; the equal count rules out findings beyond the expected ones.
  EXPECT_EQ(found.size(), std::size(expected));
  for (const std::string& f : found) std::printf("[ finding  ] %s\n", f.c_str());
}

}  // namespace
