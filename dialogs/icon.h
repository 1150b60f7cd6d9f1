// The kit's picture control ("SDKIcon", binding "Tag[|Mask],Prefix"): shows the bitmap named by
// the prefix and the tag's value text (upper case, no spaces); a click steps the tag to its next
// choice, after the last the first.
#pragma once

#include <string>

#include "dialogs/custctrl.h"

class SDKIconC : public SDKCustCtrlC {
 public:
  ~SDKIconC() override;
  void Update() override;
  void OnClick() override;

  // The bitmap name for a value text: prefix + text, a-z in upper case, spaces dropped; empty
  // when longer than 31 characters (no bitmap has such a name).
  static std::string BitmapName(const std::string& prefix, const std::string& value);
  const std::string& Shown() const { return m_shown; }

 private:
  std::string m_shown;
  plat::BitmapHandle m_hBitmap = nullptr;
};

plat::LRESULT QOXAPI SDKIconWndProc(plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam, plat::LPARAM lParam);
