// The shell's services: the web-link opener and the open-file prompt.
#include "shell.h"

#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "uicore.h"
#include "uidrive.h"

extern char** environ;

namespace plat::ui {

namespace {

std::mutex g_urlLock;
std::vector<std::string> g_opened;

// The program's file: a name with a "/" as it is, else the first executable of that name on PATH.
std::string FindProgram(const std::string& prog) {
  if (prog.find('/') != std::string::npos) return ::access(prog.c_str(), X_OK) == 0 ? prog : std::string();
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  for (size_t at = 0; at <= dirs.size();) {
    size_t colon = dirs.find(':', at);
    if (colon == std::string::npos) colon = dirs.size();
    std::string dir = dirs.substr(at, colon - at);
    std::string file = (dir.empty() ? std::string(".") : dir) + "/" + prog;
    if (::access(file.c_str(), X_OK) == 0) return file;
    at = colon + 1;
  }
  return {};
}

// Hands an address to the desktop's opener, as one argument, without a shell.
class DesktopOpener : public UrlOpener {
 public:
  bool Open(const std::string& url) override {
    std::lock_guard g(g_urlLock);
    if (!PresenterActive()) {
      g_opened.push_back(url);
      return true;
    }
    return SpawnDetached("xdg-open", url);
  }
};

class CancelledPrompt : public FilePrompt {
 public:
  std::string OpenFile(const OPENFILENAME&) override { return {}; }
};

DesktopOpener g_defaultOpener;
CancelledPrompt g_defaultPrompt;
std::atomic<UrlOpener*> g_opener{nullptr};
std::atomic<FilePrompt*> g_prompt{nullptr};

// Only a plain web address: a scheme of http or https, then no blanks or control characters.
bool IsWebAddress(const char* s) {
  if (s == nullptr) return false;
  size_t skip;
  if (strncasecmp(s, "http://", 7) == 0)
    skip = 7;
  else if (strncasecmp(s, "https://", 8) == 0)
    skip = 8;
  else
    return false;
  if (s[skip] == '\0') return false;
  for (const char* p = s; *p; ++p)
    if (static_cast<unsigned char>(*p) <= ' ' || *p == 0x7F) return false;
  return true;
}

}  // namespace

bool SpawnDetached(const std::string& prog, const std::string& arg) {
  // Everything the children need is made before the fork: after it they only fork, exec and exit.
  const std::string file = FindProgram(prog);
  if (file.empty()) return false;
  std::string name = prog, value = arg;
  char* argv[] = {name.data(), value.data(), nullptr};
  pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    // The go-between: its own child runs the program, owned by the system once it has gone.
    pid_t grandchild = ::fork();
    if (grandchild == 0) {
      ::execve(file.c_str(), argv, environ);
      ::_exit(127);
    }
    ::_exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  pid_t r;
  while ((r = ::waitpid(child, &status, 0)) < 0 && errno == EINTR) {
  }
  if (r < 0) return errno == ECHILD;  // a host that ignores SIGCHLD has its children reaped for it
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> TakeOpenedUrls(bool clear) {
  std::lock_guard g(g_urlLock);
  std::vector<std::string> out = g_opened;
  if (clear) g_opened.clear();
  return out;
}

}  // namespace plat::ui

namespace plat {

using namespace ui;

intptr_t ShellExecute(WindowHandle, const char* lpOperation, const char* lpFile, const char*, const char*, int) {
  if (lpOperation && *lpOperation && strcasecmp(lpOperation, "open") != 0) return ERROR_FILE_NOT_FOUND;
  if (!IsWebAddress(lpFile)) {
    Log("ShellExecute refused \"%s\": only http and https addresses are opened", lpFile ? lpFile : "");
    return ERROR_FILE_NOT_FOUND;
  }
  UrlOpener* o = g_opener.load();
  if (!(o ? o : &g_defaultOpener)->Open(lpFile)) return 31;
  return 42;
}

UrlOpener* SetUrlOpener(UrlOpener* opener) { return g_opener.exchange(opener); }

FilePrompt* SetFilePrompt(FilePrompt* prompt) { return g_prompt.exchange(prompt); }

namespace {
thread_local uint32_t t_dlgError = 0;
}

bool GetOpenFileName(OPENFILENAME* ofn) {
  t_dlgError = 0;
  if (ofn == nullptr || ofn->lpstrFile == nullptr || ofn->nMaxFile == 0) {
    t_dlgError = 0xFFFF;  // a request the prompt cannot take
    return false;
  }
  FilePrompt* p = g_prompt.load();
  std::string path = (p ? p : &g_defaultPrompt)->OpenFile(*ofn);
  if (path.empty()) return false;
  if (ofn->Flags & (OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST)) {
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) {
      Log("open-file prompt: \"%s\" does not exist; cancelled", path.c_str());
      return false;
    }
  }
  if (path.size() + 1 > ofn->nMaxFile) {
    t_dlgError = 0x3003;  // the buffer is too small for the name
    return false;
  }
  std::memcpy(ofn->lpstrFile, path.c_str(), path.size() + 1);
  size_t slash = path.rfind('/');
  size_t name = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = path.rfind('.');
  ofn->nFileOffset = static_cast<uint16_t>(name);
  ofn->nFileExtension = static_cast<uint16_t>(dot == std::string::npos || dot < name ? path.size() : dot + 1);
  if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) CopyOut(path.substr(name), ofn->lpstrFileTitle, static_cast<int>(ofn->nMaxFileTitle));
  return true;
}

uint32_t CommDlgExtendedError() { return t_dlgError; }

ScriptedFiles::ScriptedFiles() : m_pPrevious(SetFilePrompt(this)) {}
ScriptedFiles::~ScriptedFiles() { SetFilePrompt(m_pPrevious); }

void ScriptedFiles::Answer(const std::string& path) {
  std::lock_guard g(m_lock);
  m_answers.push_back(path);
}

std::vector<std::string> ScriptedFiles::Filters() {
  std::lock_guard g(m_lock);
  return m_filters;
}

std::string ScriptedFiles::OpenFile(const OPENFILENAME& request) {
  std::lock_guard g(m_lock);
  // The filter is pairs of NUL-ended texts, ended by an empty one.
  std::string filter;
  for (const char* f = request.lpstrFilter; f && *f; f += std::strlen(f) + 1) {
    if (!filter.empty()) filter += '|';
    filter += f;
  }
  m_filters.push_back(filter);
  if (m_answers.empty()) return {};
  std::string a = m_answers.front();
  m_answers.pop_front();
  return a;
}

}  // namespace plat
