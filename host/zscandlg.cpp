/*
 * Turns a dialog's name into a way of reaching it, and that way into an input script the driver
 * plays. FindDialogPath builds the path from two tables, PathScript writes its steps as script
 * lines, and PathStop works back from a line number to the step that failed. The last two share
 * one line layout and must change together. RunDialog ties them up: it hands over the script,
 * sends the opening message, reads why the script stopped and then has it forgotten.
 */
#include "host/zscandlg.h"

#include <strings.h>

#include <cstring>

#include "core/qoxabi.h"
#include "core/qoxhooks.h"
#include "core/qoxmsg.h"
#include "host/hosttags.h"
#include "platform/ui/testkit.h"
#include "platform/ui/ui.h"

namespace zscan {

namespace {

constexpr uint32_t kReportCancel = 0x04, kWithPreview = 0x08;

// The dialogs a message opens.
struct RootC {
  const char* lpszName;
  uint16_t wMsg;
};
constexpr RootC kRoots[] = {
    {"SETDIALOG", QOX_DRV_SET_DIALOG},   {"ABOUTDIALOG", QOX_DRV_ABOUT_DIALOG},
    {"CONFIGUREDIALOG", QOX_DRV_CONFIGURE_DIALOG}, {"MOREDIALOG", QOX_DRV_SET_MORE},
    {"AREADIALOG", QOX_DRV_AREA_DIALOG}, {"EXTENDEDDIALOG", QOX_DRV_EXTENDED_DIALOG},
};

// The dialogs a button of another opens: the template, the one that holds the button, its id.
struct StepC {
  const char* lpszName;
  const char* lpszFrom;
  int iButton;
};
// Every lpszFrom must itself be in one of the two tables and no chain may come back to itself,
// because FindDialogPath follows them by recursion.
constexpr StepC kSteps[] = {
    {"IPSETTINGS", "SETDIALOG", 1051},        {"COLORSETTINGS", "SETDIALOG", 1047},
    {"ENDORSERDIALOG", "SETDIALOG", 1046},    {"VELMORAONLINE", "SETDIALOG", 1040},
    {"PAPERFEEDSETTINGS", "IPSETTINGS", 1053}, {"DROPOUT", "PAPERFEEDSETTINGS", 1055},
    {"ENDORSERDIALOGHELP", "ENDORSERDIALOG", 1051},
};

bool Same(const char* a, const std::string& b) { return strcasecmp(a, b.c_str()) == 0; }

// Runs the modeless dialog's loop until its window is gone: the user's on the desktop, the
// script's headless (a used-up script ends it as cancelled).
void RunModeless(SDKModelessDlgRecord& record) {
  plat::MSG msg{};
  // The window is tested before each wait, since GetMessage could block with no dialog left to
  // send anything. A result of 0 or below, quit or failure, ends the loop too.
  while (record.hWnd != nullptr && plat::IsWindow(record.hWnd) && plat::GetMessage(&msg, nullptr, 0, 0) > 0) {
    // A message the dialog has used must not be dispatched a second time.
    if (record.hWnd != nullptr && plat::IsDialogMessage(record.hWnd, &msg)) continue;
    plat::TranslateMessage(&msg);
    plat::DispatchMessage(&msg);
  }
}

}  // namespace

// Finds the parent's path first, then adds its own step. DROPOUT gives the SETDIALOG message, the
// templates SETDIALOG, IPSETTINGS, PAPERFEEDSETTINGS and DROPOUT, and the buttons 1051, 1053 and
// 1055.
std::optional<DialogPathC> FindDialogPath(const std::string& name) {
  for (const RootC& r : kRoots)
    if (Same(r.lpszName, name)) return DialogPathC{r.wMsg, {r.lpszName}, {}};
  for (const StepC& s : kSteps) {
    if (!Same(s.lpszName, name)) continue;
    std::optional<DialogPathC> path = FindDialogPath(s.lpszFrom);
    if (!path) return std::nullopt;
    path->templates.push_back(s.lpszName);
    path->buttons.push_back(s.iButton);
    return path;
  }
  return std::nullopt;
}

std::string DialogNames() {
  std::string names;
  for (const RootC& r : kRoots) names += std::string(names.empty() ? "" : ", ") + r.lpszName;
  for (const StepC& s : kSteps) names += std::string(", ") + s.lpszName;
  return names;
}

std::string PathScript(const DialogPathC& path, bool bPictures, const std::string& userScript) {
  std::string script;
  for (size_t i = 0; i < path.templates.size(); ++i) {
    if (bPictures) script += "snap " + path.templates[i] + ".png\n";
    // The last template has no button to leave by, so it gets at most a picture.
    if (i >= path.buttons.size()) continue;
    const std::string button = std::to_string(path.buttons[i]);
    script += "expect enabled #" + button + "\nclick #" + button + "\nexpect dialog " + path.templates[i + 1] + "\n";
  }
  return script + userScript;
}

std::optional<std::string> PathStop(const DialogPathC& path, bool bPictures, const std::string& stop, int* piUserLine) {
  int line = 0;
  size_t colon = stop.find(": ");
  // A stop that carries no usable line number cannot be placed, so its text is passed on whole.
  if (stop.compare(0, 5, "line ") != 0 || colon == std::string::npos ||
      std::sscanf(stop.c_str() + 5, "%d", &line) != 1 || line < 1)
    return "the dialog script stopped: " + stop;
  const std::string reason = stop.substr(colon + 2);
  const int perStep = 3 + (bPictures ? 1 : 0);
  const int steps = static_cast<int>(path.buttons.size());
  const int pathLines = steps * perStep + (bPictures ? 1 : 0);
  if (line > pathLines) {
    if (piUserLine != nullptr) *piUserLine = line - pathLines;
    return std::nullopt;
  }
  const int step = (line - 1) / perStep;
  const int kind = (line - 1) % perStep - (bPictures ? 1 : 0);  // -1 the picture, 0 to 2 the button
  // Must return before the step is used as an index: the last picture's step lies one past the
  // buttons.
  if (kind < 0) return "--dialog-pictures: " + reason;
  const std::string& name = path.templates.back();
  const std::string button =
      step + 1 == steps ? std::string("its button") : "the button to " + path.templates[static_cast<size_t>(step) + 1];
  std::string why = reason;
  for (const char* tail : {" is disabled", " is hidden"})
    if (reason.size() > std::strlen(tail) && reason.compare(reason.size() - std::strlen(tail), std::string::npos, tail) == 0)
      why = button + tail;
  // Kind 2 failed after the click, so the button worked and the reason concerns what came up
  // instead.
  if (kind == 2) why = "after a click on " + button + ", " + reason;
  return name + " cannot be opened: " + why;
}

DialogEndC RunDialog(const qoxhost::ModuleC& module, qoxhost::DriverC& driver, const DialogRequestC& request) {
  DialogEndC end;
  std::optional<DialogPathC> path = FindDialogPath(request.name);
  if (!path) {
    end.lError = QOX_ERR_PARAM;
    return end;
  }
  const QoxTestHooksC* hooks = module.Hooks();
  if (!request.bDesktop) {
    // Only a script needs the hook; a desktop dialog runs without it.
    if (hooks == nullptr || hooks->pfnRunDialogScript == nullptr) {
      end.lError = QOX_ERR_SOFTWARE;
      return end;
    }
    const std::string script = PathScript(*path, !request.picturesDir.empty(), request.script);
    const char* folder = request.picturesDir.empty() ? nullptr : request.picturesDir.c_str();
    if (hooks->pfnRunDialogScript(script.c_str(), folder) != 0) {
      end.bScriptRefused = true;
      return end;
    }
  }
  // What stopped the script (read before the script is forgotten below).
  auto stopOf = [&] {
    if (request.bDesktop) return;
    const std::string stop = plat::InputScriptError();
    if (stop.empty()) return;
    int userLine = 0;
    if (std::optional<std::string> why = PathStop(*path, !request.picturesDir.empty(), stop, &userLine))
      end.pathStop = *why;
    else
      end.userStop = "line " + std::to_string(userLine) + stop.substr(stop.find(':'));
  };
  if (path->wMsg == QOX_DRV_EXTENDED_DIALOG) {
    // The send returns while this dialog is still open, so the record has to live until
    // RunModeless has seen its window go.
    SDKModelessDlgRecord record{};
    end.lError = qoxhost::ErrorOf(driver.Send(path->wMsg, 0, reinterpret_cast<QoxParam>(&record)));
    if (end.lError == 0) RunModeless(record);
    stopOf();
  } else {
    // Message 288 and 292 tell a cancel apart; the others answer 0 either way. The area dialog
    // shows its preview, where the user draws the scan windows.
    const uint32_t dwFlags = kReportCancel | (path->wMsg == QOX_DRV_AREA_DIALOG ? kWithPreview : 0);
    end.lError = qoxhost::ErrorOf(driver.Send(path->wMsg, 0, dwFlags));
    // A cancel is an answer and not an error, so it moves to its own flag.
    if (end.lError == QOX_ERR_CANCEL) {
      end.lError = 0;
      end.bCancelled = true;
    }
    stopOf();
  }
  // A null script clears the one set above, so that its leftover steps cannot reach a later
  // dialog. This also runs when the send failed.
  if (hooks != nullptr && hooks->pfnRunDialogScript != nullptr) hooks->pfnRunDialogScript(nullptr, nullptr);
  return end;
}

}  // namespace zscan
