// The open-file dialog, a prompt like the message boxes: one replaceable service.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/uitypes.h"

namespace plat {

// A filter of the dialog: its label and its pattern ("*.kmg").
using FileFilter = std::pair<std::string, std::string>;

class OpenFileService {
 public:
  virtual ~OpenFileService() = default;
  // The chosen path of an existing file, or false when the user cancelled.
  virtual bool OpenFile(WindowHandle owner, const std::vector<FileFilter>& filters, std::string& path) = 0;
};

bool OpenFileDialog(WindowHandle owner, const std::vector<FileFilter>& filters, std::string& path);
// Replaces the service (null puts the headless default back); answers the previous one.
OpenFileService* SetOpenFileService(OpenFileService* service);

// No user is there: the path in QOX_OPEN_FILE when that names a regular file, else cancel.
class HeadlessOpenFile : public OpenFileService {
 public:
  bool OpenFile(WindowHandle owner, const std::vector<FileFilter>& filters, std::string& path) override;
};

}  // namespace plat
