#include "dialogs/taglist.h"

#include "core/sdkdrvr.h"
#include "dialogs/tagctl.h"
#include "platform/ui/window.h"
#include "tags/sdktags.h"

using namespace plat;
using namespace sdkctl;

bool SDKTagListC::Listed(SDKChoiceBaseC& choice, uint16_t wType, int i, int n) const {
  if (i == 0 || i == n - 1 || !HasFilter()) return true;
  int64_t v = 0;
  if (wType == SDK_TYPE_ASCII) return true;
  if (wType == SDK_TYPE_RATIONAL) {
    SDKRatC r = choice.GetRational(i);
    if (r.den == 0) return false;
    v = int64_t{r.num} / r.den;
  } else if (wType == 1 || wType == 3 || wType == SDK_TYPE_LONG) {
    v = static_cast<int32_t>(choice.GetLong(i));
  } else {
    return false;
  }
  // In 64 bits; a zero divisor passes neither test.
  if (m_lLead != -1 && v != 0 && int64_t{m_lLead} % v == 0) return true;
  if (m_lTrail != -1 && m_lTrail != 0 && v % m_lTrail == 0) return true;
  return false;
}

std::string SDKTagListC::EntryText(const std::string& choiceText) const {
  if (!DeveloperView()) return choiceText;
  return DeveloperText("[tag#%d] %s", "[tag<%s>] %s", choiceText.c_str());
}

int SDKTagListC::FindValueEntry() {
  std::string value = EntryText(ValueText(m_pTag, m_dwMask));
  return static_cast<int>(SendMessage(m_hChild, m_msgs.findExact, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.c_str())));
}

void SDKTagListC::FillList() {
  if (m_pTag == nullptr) return;
  try {
    SDKChoicePtrC choice = m_pTag->GetChoice();
    int n = choice ? choice->GetCount() : 0;
    SendMessage(m_hChild, m_msgs.reset, 0, 0);
    uint16_t type = m_pTag->GetType();
    for (int i = 0; i < n; ++i) {
      if (!Listed(*choice, type, i, n)) continue;
      std::string text = EntryText(ChoiceText(m_pTag, i, m_dwMask));
      LRESULT at = SendMessage(m_hChild, m_msgs.add, 0, reinterpret_cast<LPARAM>(text.c_str()));
      if (at >= 0) SendMessage(m_hChild, m_msgs.setItemData, static_cast<WPARAM>(at), i);
    }
    int at = FindValueEntry();
    if (at >= 0) {
      SendMessage(m_hChild, m_msgs.setCurSel, static_cast<WPARAM>(at), 0);
    } else {
      ShowMissingValue(ValueText(m_pTag, m_dwMask));
    }
  } catch (const SDKErrorC& e) {
    SDKErrorBox(m_pDriver, e.Error());
  }
}

bool SDKTagListC::WritePick() {
  LRESULT sel = SendMessage(m_hChild, m_msgs.getCurSel, 0, 0);
  if (sel < 0 || !CanWrite()) return false;
  std::string text;
  if (DeveloperView()) {
    // The entry shows the tag beside the choice: write the choice it stands for.
    LRESULT i = SendMessage(m_hChild, m_msgs.getItemData, static_cast<WPARAM>(sel), 0);
    if (i < 0 || i >= ChoiceCount(m_pTag)) return false;
    text = ChoiceText(m_pTag, static_cast<int>(i), m_dwMask);
  } else {
    LRESULT len = SendMessage(m_hChild, m_msgs.getTextLen, static_cast<WPARAM>(sel), 0);
    if (len < 0) return false;
    text.resize(static_cast<size_t>(len) + 1);
    SendMessage(m_hChild, m_msgs.getText, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::char_traits<char>::length(text.c_str()));
  }
  m_pTag->SetValueText(text.c_str(), static_cast<int32_t>(m_dwMask));
  return true;
}
