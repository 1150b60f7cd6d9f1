// The base of every kit control: a window of a kit class, placed by a dialog template, whose window
// text binds it to one tag of the driver ([%Lead%]Name[%Trail][|Mask][,Second[,Third]]). The class
// procedure creates the control object and its system child, and hands every message it does not
// take itself to SDKCustCtrlWndProc, which links the control into the driver's list, parses the
// text, finds the tag and shows it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/sdkctrl.h"
#include "platform/ui/uitypes.h"

class SDKDriverBaseC;
class SDKTagBaseC;

class SDKCustCtrlC : public SDKCtrlNodeC {
 public:
  SDKCustCtrlC() = default;
  ~SDKCustCtrlC() override = default;

  // Re-reads the bound tag and shows it (every class has its own).
  void Update() override {}
  // The binding parser, on an owned copy of the window text.
  virtual void ParseWindowText(std::string text);
  // Whether a typed text is a value the tag's choice allows (its control's mask applied).
  virtual bool IsValueValid(const char* lpszText);
  virtual void OnClick() {}
  virtual bool IsPushButton() { return false; }
  // The file's version numbers (high and low word of its most significant version word); false
  // when both are 0 or the file has no version. Kept per file.
  virtual bool GetFileVersion(const char* lpszFile, uint32_t* pdwMajor, uint32_t* pdwMinor);
  virtual bool IsFileVersionAtLeast(const char* lpszFile, uint32_t dwMajor, uint32_t dwMinor);
  // The first "<" after count separators of a text of options, or null.
  virtual const char* FindOption(const char* lpszText, int iCount, char cSeparator);
  // Enables, shows or hides the dialog items the tag names as its dependents.
  virtual void ShowDependents(bool bShown);

  plat::WindowHandle GetWindow() const override { return m_hWnd; }
  // Of the child: its parent (the control window, 1) or that window's parent (the dialog, 2).
  plat::WindowHandle GetAncestor(int iGenerations) const override;
  SDKTagBaseC* GetTag() const override { return m_pTag; }
  plat::WindowHandle GetChild() const { return m_hChild; }

  // The control of a kit window (its user data), or null.
  static SDKCustCtrlC* FromWindow(plat::WindowHandle hWnd);
  // The dialog that holds the control: the control window's parent.
  plat::WindowHandle Dialog() const;
  // Whether the control belongs to the dialog: the dialog is its child's parent or grandparent.
  bool BelongsTo(plat::WindowHandle hDialog) const;

  // The shared rule of Update: shown while the tag is visible (hidden and disabled otherwise),
  // enabled while the tag is enabled, not read-only and no scan is active.
  bool TagVisible() const;
  bool TagEditable() const;
  bool ScanActive() const;
  // Shows and enables the control window and its child, then shows the dependents the same way.
  void ApplyState(bool bShown, bool bEnabled);
  // The developer view's text of the tag: the id form when the tag has an id, else the name form
  // with its name; "%d" and "%s" places take the id or name, then lpszValue.
  std::string DeveloperText(const char* lpszIdForm, const char* lpszNameForm, const char* lpszValue = nullptr) const;
  bool DeveloperView() const;
  // False while the control's dialog is being closed: a control writes its tag only otherwise.
  bool CanWrite() const;

  // Fields, in the kit's order.
  plat::FontHandle m_hFont = nullptr;
  plat::WindowHandle m_hChild = nullptr;
  std::string m_tagName;
  std::string m_second;
  std::string m_third;
  uint32_t m_dwMask = 0;
  int32_t m_lLead = -1;
  int32_t m_lTrail = -1;
  bool m_bFirstUpdate = true;
  SDKTagBaseC* m_pTag = nullptr;
  SDKDriverBaseC* m_pDriver = nullptr;
  plat::WindowHandle m_hWnd = nullptr;  // the control window
};

// The common window procedure of the kit classes.
plat::LRESULT QOXAPI SDKCustCtrlWndProc(plat::WindowHandle hWnd, uint32_t uMsg, plat::WPARAM wParam,
                                        plat::LPARAM lParam);

// Numbers of the binding texts: an optional "-" and decimal digits, and hexadecimal digits; both
// stop at the first other character, give 0 without digits and saturate at 32 bits. pEnd (when
// given) receives the position after the number.
int32_t SDKParseDecimal(std::string_view text, size_t* pEnd = nullptr);
uint32_t SDKParseHex(std::string_view text, size_t* pEnd = nullptr);

// Shows a failure raised inside a control's procedure in the error box; nothing escapes.
void SDKControlFailure(SDKDriverBaseC* pDriver, int32_t lError);
