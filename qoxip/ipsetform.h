// A step's settings laid out from its declaration: a number as an edit with an up-down over its
// range, a switch as a check box, a choice as a drop-down list, the barcode types as a check box
// per named type (id 1000 + the type's bar-type id). The same form fills the step's modal settings
// window (with OK and Cancel) and its property page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/ui.h"
#include "qoxip/ipstep.h"

namespace qoxip {

// A named barcode type of the reader's window: its bar-type id, its mask bit, its label.
struct IPReaderTypeC {
  int32_t lType;
  uint32_t dwBit;
  const char* lpszLabel;
};
extern const IPReaderTypeC kIPReaderTypes[11];
inline constexpr int kTypeBoxBase = 1000;

// Control ids of setting i: its control, and a number's up-down.
inline constexpr int kSettingControlBase = 100;
inline constexpr int kSettingUpDownBase = 150;

// The caption of a step's windows ("Noise Removal"), from its component name.
std::string IPStepCaption(const std::string& stepName);

class IPSettingsFormC {
 public:
  // Lays out the step's shown settings; with buttons, OK and Cancel go below them.
  IPSettingsFormC(const IPStepC& step, bool bButtons);

  const std::vector<plat::DialogItem>& Items() const { return m_items; }
  int16_t Width() const { return m_cx; }
  int16_t Height() const { return m_cy; }

  // Shows the step's values in the dialog's controls.
  void Fill(plat::WindowHandle hDlg, const IPStepC& step) const;
  // Reads the controls into the step: all or nothing; false (the offending control focused) when
  // a number is out of its range.
  bool Read(plat::WindowHandle hDlg, IPStepC& step) const;
  // Whether a command from a control changes a setting (a page turns dirty on it).
  bool IsChange(plat::WPARAM wParam) const;

 private:
  std::vector<plat::DialogItem> m_items;
  int16_t m_cx = 0, m_cy = 0;
  std::vector<size_t> m_shown;  // indexes of the declaration shown, in order
};

// The step's modal settings window over its owner: true after OK (the step then holds the values
// shown), false after Cancel (the step unchanged).
bool ShowStepSettingsWindow(IPStepC& step, plat::WindowHandle hOwner);

}  // namespace qoxip
