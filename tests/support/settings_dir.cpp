/*
 * Makes a temporary folder, points QOX_SETTINGS_DIR at it and undoes both on destruction. The
 * variable belongs to the whole process, so nested objects must end in reverse order for the
 * earlier value to return.
 */
#include "tests/support/settings_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

TempSettingsDir::TempSettingsDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "qox-settings-XXXXXX").string();
  // mkdtemp replaces the X's in place, so the path is taken from tmpl only afterwards.
  if (::mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  m_path = tmpl;
  if (const char* p = std::getenv("QOX_SETTINGS_DIR")) {
    m_previous = p;
    m_hadPrevious = true;
  }
  ::setenv("QOX_SETTINGS_DIR", m_path.c_str(), 1);
}

TempSettingsDir::~TempSettingsDir() {
  if (m_hadPrevious)
    ::setenv("QOX_SETTINGS_DIR", m_previous.c_str(), 1);
  else
    ::unsetenv("QOX_SETTINGS_DIR");
  // With an error code, remove_all reports a failed removal without throwing from the destructor.
  std::error_code ec;
  std::filesystem::remove_all(m_path, ec);
}

void TempSettingsDir::Write(const std::string& name, const std::string& content) const {
  std::ofstream(File(name), std::ios::binary) << content;
}

std::string TempSettingsDir::Read(const std::string& name) const {
  std::ifstream in(File(name), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
