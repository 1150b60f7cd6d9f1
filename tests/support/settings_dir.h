// A settings folder of a test's own: made empty, named by QOX_SETTINGS_DIR while it lives.
#pragma once

#include <string>

class TempSettingsDir {
 public:
  TempSettingsDir();
  ~TempSettingsDir();
  TempSettingsDir(const TempSettingsDir&) = delete;
  TempSettingsDir& operator=(const TempSettingsDir&) = delete;

  const std::string& Path() const { return m_path; }
  std::string File(const std::string& name) const { return m_path + "/" + name; }
  // Writes a file of the folder whole.
  void Write(const std::string& name, const std::string& content) const;
  // The whole content of a file of the folder ("" when missing).
  std::string Read(const std::string& name) const;

 private:
  std::string m_path;
  std::string m_previous;
  bool m_hadPrevious = false;
};
