// zena-scan's --dialog: one of the driver's dialogs opened after the start, by its message or by
// the buttons that lead to it from one, either on the desktop (the presenter shows it and the
// user closes it) or headless under a script of input steps; --dialog-pictures writes a picture
// of every template on the way.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "host/hostmod.h"

namespace zscan {

// How a dialog is reached: the message that opens the first template, then one button a step
// (the button's id in the template before it).
struct DialogPathC {
  uint16_t wMsg = 0;
  std::vector<std::string> templates;  // the first is the message's, the last the one asked for
  std::vector<int> buttons;            // one fewer than templates
};

// The way to a template by name (without regard to case), or none for a dialog no message or
// button opens.
std::optional<DialogPathC> FindDialogPath(const std::string& name);
// The names --dialog takes.
std::string DialogNames();

// The script that takes the path (with a picture of each template before it is left, when
// bPictures), followed by the user's steps. Before each click it checks that the button is there
// to click, and after it that the next template is the front dialog.
std::string PathScript(const DialogPathC& path, bool bPictures, const std::string& userScript);
// What a stop of that script ("line N: reason") means for the path, or none for a stop among
// the user's steps (their line then in *piUserLine).
std::optional<std::string> PathStop(const DialogPathC& path, bool bPictures, const std::string& stop, int* piUserLine);

struct DialogRequestC {
  std::string name;
  std::string script;       // the user's steps (the file's text), empty for none
  std::string picturesDir;  // empty for none
  bool bDesktop = false;    // nothing to script: the presenter shows the first template
};

// How the dialog ended.
struct DialogEndC {
  int32_t lError = 0;  // the driver's error (0: closed with OK, or the modeless dialog ended)
  bool bCancelled = false;
  bool bScriptRefused = false;  // the driver's log says why
  std::string pathStop;  // what kept the path from the dialog asked for ("NAME cannot be opened: ...")
  std::string userStop;  // the user's step that failed ("line N: reason", N in the user's script)
};

// Opens the dialog on the started driver; with bDesktop the path's first template opens and the
// user takes the buttons on.
DialogEndC RunDialog(const qoxhost::ModuleC& module, qoxhost::DriverC& driver, const DialogRequestC& request);

}  // namespace zscan
