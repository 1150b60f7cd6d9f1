/*
 * Passes an open-file request to the installed service, or to a built-in one that answers from the
 * environment when none is installed. The service pointer is not owned: replacing it hands the old
 * one back and deletes nothing.
 */
#include "platform/openfile.h"

#include <sys/stat.h>

#include <atomic>
#include <cstdlib>

namespace plat {

namespace {

HeadlessOpenFile g_headless;
std::atomic<OpenFileService*> g_service{nullptr};

}  // namespace

bool HeadlessOpenFile::OpenFile(WindowHandle, const std::vector<FileFilter>&, std::string& path) {
  const char* env = std::getenv("QOX_OPEN_FILE");
  struct stat st {};
  // A directory or a missing file counts as a cancel, and path is left untouched.
  if (env == nullptr || env[0] == '\0' || stat(env, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  path = env;
  return true;
}

bool OpenFileDialog(WindowHandle owner, const std::vector<FileFilter>& filters, std::string& path) {
  OpenFileService* s = g_service.load();
  return (s != nullptr ? *s : static_cast<OpenFileService&>(g_headless)).OpenFile(owner, filters, path);
}

OpenFileService* SetOpenFileService(OpenFileService* service) { return g_service.exchange(service); }

}  // namespace plat
