// The shell's services the dialogs call: opening a web link and the open-file prompt. Both are
// replaceable services like the prompt service (prompt.h).
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "uitypes.h"

namespace plat {

// Opens a document. Only the verb "open" (or none) on an http or https address is served: the
// address goes as one argument to xdg-open, without a shell, when a presenter shows the windows;
// headless it is recorded (testkit.h). Answers a value above 32 on success, else an error (2: not
// an address this layer opens, 31: nothing could open it).
intptr_t ShellExecute(WindowHandle hwnd, const char* lpOperation, const char* lpFile, const char* lpParameters,
                      const char* lpDirectory, int nShowCmd);
inline intptr_t ShellExecuteA(WindowHandle hwnd, const char* lpOperation, const char* lpFile, const char* lpParameters,
                              const char* lpDirectory, int nShowCmd) {
  return ShellExecute(hwnd, lpOperation, lpFile, lpParameters, lpDirectory, nShowCmd);
}

// Asks for a file to open. The chosen path goes into lpstrFile, cut to nMaxFile - 1 bytes;
// false when the user cancels (CommDlgExtendedError then answers 0).
bool GetOpenFileName(OPENFILENAME* lpofn);
inline bool GetOpenFileNameA(OPENFILENAME* lpofn) { return GetOpenFileName(lpofn); }
uint32_t CommDlgExtendedError();

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // True when the address was handed on.
  virtual bool Open(const std::string& url) = 0;
};
// Replaces the service (null puts the built-in one back); answers the previous one.
UrlOpener* SetUrlOpener(UrlOpener* opener);

class FilePrompt {
 public:
  virtual ~FilePrompt() = default;
  // The chosen path, or empty when the prompt was cancelled.
  virtual std::string OpenFile(const OPENFILENAME& request) = 0;
};
FilePrompt* SetFilePrompt(FilePrompt* prompt);

// A test double: answers the open-file prompts from a list, then cancels them; records each
// request's title and filter. Installs itself; its destructor puts the previous one back.
class ScriptedFiles : public FilePrompt {
 public:
  ScriptedFiles();
  ~ScriptedFiles() override;
  void Answer(const std::string& path);
  std::vector<std::string> Filters();
  std::string OpenFile(const OPENFILENAME& request) override;

 private:
  std::mutex m_lock;
  std::deque<std::string> m_answers;
  std::vector<std::string> m_filters;
  FilePrompt* m_pPrevious;
};

namespace ui {
// Starts a program (a name looked up on PATH, or a path) with one argument, without a shell, so
// that no child of this process is left behind: a go-between starts it and ends at once, and the
// program belongs to the system. False when there is no such program or it could not be started.
bool SpawnDetached(const std::string& prog, const std::string& arg);
}  // namespace ui

}  // namespace plat
