// What the kit's combo box and list box share: the list of a tag's choices, kept to the first,
// the last and those that pass the binding's filters ("%Div%Tag%Mult": values that divide Div or
// are multiples of Mult), each entry carrying the index of its choice.
#pragma once

#include <cstdint>
#include <string>

#include "dialogs/custctrl.h"

class SDKChoiceBaseC;

class SDKTagListC : public SDKCustCtrlC {
 public:
  // The messages of the child's kind.
  struct MessagesC {
    uint32_t reset, add, findExact, setCurSel, getCurSel, getCount, getText, getTextLen, setItemData, getItemData;
  };
  explicit SDKTagListC(const MessagesC& msgs) : m_msgs(msgs) {}

  // Rebuilds the list and selects the tag's value; a value the list lacks goes to the combo box's
  // own text. A failure is shown and ends the refill.
  void FillList();
  // The entry that shows the tag's value, or -1.
  int FindValueEntry();
  // Writes the choice of the selected entry: its own text (undecorated in the developer view).
  // Answers false when no entry is selected.
  bool WritePick();
  bool HasFilter() const { return m_lLead != -1 || m_lTrail != -1; }
  // An entry's text as the list shows it (decorated with the tag in the developer view).
  std::string EntryText(const std::string& choiceText) const;

  int32_t m_lFirstValue = -1;
  int32_t m_lLastValue = -1;
  bool m_bAllowRefresh = true;

 protected:
  virtual void ShowMissingValue(const std::string&) {}
  // Whether choice i of n is listed under the filters.
  bool Listed(SDKChoiceBaseC& choice, uint16_t wType, int i, int n) const;

  const MessagesC& m_msgs;
};
