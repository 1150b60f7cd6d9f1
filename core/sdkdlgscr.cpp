/*
 * Prepares a dialog script and hands it to the window layer. SDKRunDialogScript has PlacePictures
 * write a copy in which each picture name carries its folder, and only a copy finished without an
 * error reaches SetInputScript. Whichever of the two refuses the script supplies the logged
 * reason.
 */
#include "core/sdkdlgscr.h"

#include <string>
#include <string_view>

#include "core/sdkprint.h"
#include "platform/qoxdefs.h"
#include "platform/ui/testkit.h"

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The script with its pictures placed in the folder; false (with the reason) for a bad name.
bool PlacePictures(std::string_view script, const char* lpszFolder, std::string& out, std::string& error) {
  int lineNo = 0;
  size_t pos = 0;
  // The bound includes the end, so a script that closes with a newline yields one last empty line
  // and keeps that newline in the copy.
  while (pos <= script.size()) {
    size_t eol = script.find('\n', pos);
    if (eol == std::string_view::npos) eol = script.size();
    std::string_view line = script.substr(pos, eol - pos);
    ++lineNo;
    std::string_view t = Trim(line);
    // The whole word is needed: "snapshot" passes through as an ordinary line, while "snap" alone
    // is taken and refused for its empty name.
    if (t.substr(0, 4) == "snap" && (t.size() == 4 || t[4] == ' ' || t[4] == '\t')) {
      std::string_view name = Trim(t.substr(4));
      if (lpszFolder == nullptr || lpszFolder[0] == '\0') {
        error = "line " + std::to_string(lineNo) + ": a picture without a folder";
        return false;
      }
      if (name.empty() || name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos) {
        error = "line " + std::to_string(lineNo) + ": bad picture name \"" + std::string(name) + "\"";
        return false;
      }
      // With the folder "out", the line "  snap main" becomes "snap out/main".
      out.append("snap ").append(lpszFolder).append("/").append(name);
    } else {
      out.append(line);
    }
    if (eol == script.size()) break;
    out += '\n';
    pos = eol + 1;
  }
  return true;
}

}  // namespace

int32_t SDKRunDialogScript(const char* lpszScript, const char* lpszSnapFolder) {
  if (lpszScript == nullptr) {
    plat::ClearInputScript();
    return 0;
  }
  std::string script, error;
  if (!PlacePictures(lpszScript, lpszSnapFolder, script, error) || !plat::SetInputScript(script, &error)) {
    SDKDebugPrintGeneral("dialog script refused: %s", error.c_str());
    return QOX_ERR_PARAM;
  }
  return 0;
}
