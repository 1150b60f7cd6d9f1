// The dialog test module's templates of the kit's tag-bound controls: one small dialog per family
// with the binding forms the controls take, a dialog for the pictures, and one of sixty controls.
#include "tests/dialogs/ctltmpl.h"

#include <string>
#include <vector>

#include "platform/ui/ui.h"
#include "tests/dialogs/dlgdrv.h"

namespace dlgdrv {

namespace {

using namespace plat;

constexpr uint32_t kFrame = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr uint32_t kTab = WS_VISIBLE | WS_TABSTOP;

const std::string kLongBinding = std::string("Paper,") + kLongChoice;

const DialogItem kButtonItems[] = {
    {IDOK, "BUTTON", "OK", kTab | BS_DEFPUSHBUTTON, {190, 6, 44, 14}},
    {IDCANCEL, "BUTTON", "Cancel", kTab, {190, 24, 44, 14}},
    {kIdCheck, "SDKCheckBox", "Paper,Landscape,&Landscape paper", kTab, {6, 6, 90, 10}},
    {kIdCheckLong, "SDKCheckBox", kLongBinding.c_str(), kTab, {6, 18, 180, 10}},
    {kIdCheckMask, "SDKCheckBox", "PixelPatch|0x20,0,Noise Remo&val", kTab, {6, 30, 90, 10}},
    {kIdCheckSingle, "SDKCheckBox", "Single,5,&Single", kTab, {6, 42, 90, 10}},
    {kIdCheckHidden, "SDKCheckBox", "PushEnable,0,&Hidden", kTab, {6, 54, 90, 10}},
    {kIdDependent, "STATIC", "Depends on PushEnable", WS_VISIBLE, {100, 54, 86, 10}},
    {kIdCheckNoLabel, "SDKCheckBox", "Few,2", kTab, {100, 30, 40, 10}},
    {kIdCheckInvalid, "SDKCheckBox", "Few,9,&Nine", kTab, {144, 30, 40, 10}},
    {kIdRadioA, "SDKRadio", "Paper,Portrait,&Portrait", kTab | WS_GROUP, {6, 68, 60, 10}},
    {kIdRadioB, "SDKRadio", "Paper,Landscape,", kTab, {70, 68, 60, 10}},
    {kIdRadioC, "SDKRadio", "Few,3", kTab | WS_GROUP, {134, 68, 50, 10}},
    {kIdPush, "SDKPushButton", "Few,0,&Zero", kTab | WS_GROUP, {6, 82, 50, 14}},
    {kIdPushRefuse, "SDKPushButton", "Refuse,7,S&even", kTab, {60, 82, 50, 14}},
};

const DialogItem kListItems[] = {
    {IDOK, "BUTTON", "OK", kTab | BS_DEFPUSHBUTTON, {190, 6, 44, 14}},
    {IDCANCEL, "BUTTON", "Cancel", kTab, {190, 24, 44, 14}},
    {kIdCombo, "SDKComboBox", "Paper", kTab, {6, 6, 90, 60}},
    {kIdComboRes, "SDKComboBox", "%9600%XResolution%25", kTab, {100, 6, 60, 80}},
    {kIdComboSingle, "SDKComboBox", "Single,1", kTab, {6, 24, 60, 40}},
    {kIdList, "SDKListBox", "Few", kTab, {6, 44, 60, 40}},
    {kIdListNames, "SDKListBox", "Names", kTab, {70, 44, 60, 40}},
    {kIdEdit, "SDKEdit", "Endorser", kTab, {134, 44, 50, 12}},
    {kIdCheck, "SDKCheckBox", "Paper,Landscape,&Landscape paper", kTab, {134, 60, 90, 10}},
    {kIdComboDiv, "SDKComboBox", "%6%Window", kTab, {6, 86, 40, 60}},
    {kIdComboMult, "SDKComboBox", "Window%0", kTab, {50, 86, 40, 60}},
};

const DialogItem kEditItems[] = {
    {IDOK, "BUTTON", "OK", kTab | BS_DEFPUSHBUTTON, {190, 6, 44, 14}},
    {IDCANCEL, "BUTTON", "Cancel", kTab, {190, 24, 44, 14}},
    {kIdEdit, "SDKEdit", "Endorser", kTab, {6, 6, 80, 12}},
    {kIdEditLimit, "SDKEdit", "Endorser,0,<Limit:43>", kTab, {90, 6, 80, 12}},
    {kIdEditCounter, "SDKEdit", "Counter,0,<Limit>", kTab, {6, 22, 40, 12}},
    {kIdEditRatio, "SDKEdit", "Ratio,0,<limit>", kTab, {50, 22, 40, 12}},
    {kIdEditLive, "SDKEdit", "Counter,1", kTab, {94, 22, 40, 12}},
    {kIdEditSpin, "SDKEdit", "Few,0,<UpDown>", kTab, {6, 38, 40, 12}},
    {kIdEditLocked, "SDKEdit", "Locked", kTab, {50, 38, 40, 12}},
    {kIdEditWide, "SDKEdit", "Wide,0,<Spin>", kTab, {94, 38, 50, 12}},
    {kIdComboRes, "SDKComboBox", "%9600%XResolution%25", kTab, {6, 54, 60, 80}},
};

const DialogItem kScrollItems[] = {
    {IDOK, "BUTTON", "OK", kTab | BS_DEFPUSHBUTTON, {190, 6, 44, 14}},
    {IDCANCEL, "BUTTON", "Cancel", kTab, {190, 24, 44, 14}},
    {kIdHScroll, "SDKHScroll", "Level", kTab, {6, 6, 150, 10}},
    {kIdHScrollFew, "SDKHScroll", "Few", kTab, {6, 20, 150, 10}},
    {kIdHScrollWide, "SDKHScroll", "Wide", kTab, {6, 34, 170, 10}},
    {kIdHScrollSingle, "SDKHScroll", "Single", kTab, {6, 48, 60, 10}},
    {kIdSlider, "SDKHSlider", "Slide,0,5,12", kTab | TBS_AUTOTICKS, {6, 62, 150, 20}},
    {kIdVScroll, "SDKVScroll", "Level", kTab, {166, 40, 10, 50}},
    {kIdHScrollRefuse, "SDKHScroll", "Refuse", kTab, {70, 48, 86, 10}},
    {kIdVScrollRefuse, "SDKVScroll", "Refuse", kTab, {180, 40, 10, 50}},
};

const DialogItem kPictureItems[] = {
    {IDCANCEL, "BUTTON", "Cancel", kTab, {130, 6, 44, 14}},
    {kIdCheck, "SDKCheckBox", "Paper,Landscape,&Landscape", kTab, {6, 6, 70, 10}},
    {kIdRadioA, "SDKRadio", "Paper,Portrait,&Portrait", kTab | WS_GROUP, {6, 18, 60, 10}},
    {kIdRadioB, "SDKRadio", "Paper,Landscape,La&ndscape", kTab, {66, 18, 60, 10}},
    {kIdPush, "SDKPushButton", "Few,0,&Zero", kTab | WS_GROUP, {6, 30, 44, 14}},
    {kIdCombo, "SDKComboBox", "Paper", kTab, {54, 30, 70, 60}},
    {kIdEdit, "SDKEdit", "Counter", kTab, {6, 48, 44, 12}},
    {kIdHScroll, "SDKHScroll", "Level", kTab, {54, 49, 70, 10}},
};

// Two timers (the second's text with blanks and a sign) and a value that fails while PushFail is set.
const DialogItem kTimerItems[] = {
    {IDCANCEL, "BUTTON", "Cancel", kTab, {130, 6, 44, 14}},
    {kIdTimerA, "SDKTimer", "500", 0, {6, 6, 10, 10}},
    {kIdTimerB, "SDKTimer", " +700ms", 0, {20, 6, 10, 10}},
    {kIdTimerValue, "TestValue", "Failing", WS_VISIBLE, {6, 20, 60, 10}},
};

// Sixty controls over the tags above, ten of each family.
std::vector<DialogItem> SixtyItems() {
  static const char* const kBindings[][2] = {
      {"SDKCheckBox", "Paper,Landscape,Landscape"}, {"SDKRadio", "Few,3,Three"}, {"SDKComboBox", "Paper"},
      {"SDKEdit", "Counter"},                        {"SDKHScroll", "Level"},     {"SDKStatic", "XResolution"},
  };
  std::vector<DialogItem> items{{IDCANCEL, "BUTTON", "Cancel", kTab, {300, 6, 44, 14}}};
  for (int i = 0; i < 60; ++i) {
    const auto& b = kBindings[i % 6];
    items.push_back({2000 + i, b[0], b[1], kTab, {static_cast<int16_t>(6 + (i % 6) * 48), static_cast<int16_t>(6 + (i / 6) * 16), 44, 12}});
  }
  return items;
}

const std::vector<DialogItem> kSixtyItems = SixtyItems();

}  // namespace

std::vector<DialogTemplate> ControlTemplates() {
  return {
      {"BUTTONS", LANG_ENGLISH_US, "Buttons", kFrame, 240, 100, "MS Sans Serif", 8, kButtonItems},
      {"LISTS", LANG_ENGLISH_US, "Lists", kFrame, 240, 104, "MS Sans Serif", 8, kListItems},
      {"EDITS", LANG_ENGLISH_US, "Edits", kFrame, 240, 80, "MS Sans Serif", 8, kEditItems},
      {"SCROLLS", LANG_ENGLISH_US, "Scrolls", kFrame, 240, 96, "MS Sans Serif", 8, kScrollItems},
      {"PICTURES", LANG_ENGLISH_US, "Pictures", kFrame, 180, 66, "MS Sans Serif", 8, kPictureItems},
      {"TIMERS", LANG_ENGLISH_US, "Timers", kFrame, 180, 40, "MS Sans Serif", 8, kTimerItems},
      {"SIXTY", LANG_ENGLISH_US, "Sixty", kFrame, 350, 170, "MS Sans Serif", 8, kSixtyItems},
  };
}

}  // namespace dlgdrv
