// The kit's web link ("SDKHotLink", binding "Tag,Address"): the tag's value text underlined in
// dark blue under a pointing hand; a press of the mouse button opens the address. The address
// comes only from the dialog template.
#pragma once

#include <string>
#include <string_view>

#include "dialogs/custctrl.h"

class SDKHotLinkC : public SDKCustCtrlC {
 public:
  ~SDKHotLinkC() override;
  void Update() override;
  void ParseWindowText(std::string text) override;

  const std::string& Address() const { return m_address; }
  plat::CursorHandle m_hCursor = nullptr;
  plat::FontHandle m_hLinkFont = nullptr;

 private:
  // Sets the tag's text on the child and the control window.
  void ShowText();
  std::string m_address;
};

// Whether an address may be opened: "http://" or "https://" (any case) and more, printable
// ASCII without blanks, under 1024 bytes.
bool SDKHotLinkAddressOk(std::string_view address);
// Opens the address with the desktop's handler when it may be opened; logs either way.
void SDKHotLinkOpen(const std::string& address);

plat::LRESULT QOXAPI SDKHotLinkWndProc(plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam,
                                       plat::LPARAM lParam);
