#include "dialogs/tagctl.h"

#include "core/sdkdrvr.h"
#include "platform/ui/window.h"
#include "tags/sdktags.h"

using namespace plat;

namespace sdkctl {

std::string ValueText(SDKTagBaseC* pTag, uint32_t dwMask) {
  const char* t = pTag->GetValueText(0, static_cast<int32_t>(dwMask));
  return t != nullptr ? t : "";
}

std::string ChoiceText(SDKTagBaseC* pTag, int iEntry, uint32_t dwMask) {
  const char* t = pTag->GetChoiceText(iEntry, static_cast<int32_t>(dwMask));
  return t != nullptr ? t : "";
}

int ChoiceCount(SDKTagBaseC* pTag) {
  SDKChoicePtrC choice = pTag->GetChoice();
  return choice ? choice->GetCount() : 0;
}

int64_t FindValueIndex(SDKTagBaseC* pTag, uint32_t dwMask) {
  int n = ChoiceCount(pTag);
  std::string value = ValueText(pTag, dwMask);
  if (n > 10) {
    int64_t first = SDKParseDecimal(ChoiceText(pTag, 0, dwMask));
    int64_t step = SDKParseDecimal(ChoiceText(pTag, 1, dwMask)) - first;
    if (step != 0) {
      int64_t guess = (SDKParseDecimal(value) - first) / step;
      if (guess >= 0 && guess < n && ChoiceText(pTag, static_cast<int>(guess), dwMask) == value) return guess;
    }
  }
  for (int i = 0; i < n; ++i)
    if (ChoiceText(pTag, i, dwMask) == value) return i;
  return -1;
}

std::string WindowText(WindowHandle hWnd) { return GetWindowTextString(hWnd); }

void SetTextIfOther(WindowHandle hWnd, const std::string& text) {
  if (hWnd != nullptr && GetWindowTextString(hWnd) != text) SetWindowText(hWnd, text.c_str());
}

void Show(WindowHandle hWnd, bool bShown) {
  if (hWnd != nullptr) ShowWindow(hWnd, bShown ? SW_SHOW : SW_HIDE);
}

void Enable(WindowHandle hWnd, bool bEnabled) {
  if (hWnd != nullptr) EnableWindow(hWnd, bEnabled);
}

void ShowWriteError(SDKDriverBaseC* pDriver, int32_t lError) {
  SDKErrorBox(pDriver, SDKErrorForm(lError, pDriver != nullptr ? pDriver->m_wErrorContext : 0));
}

}  // namespace sdkctl
