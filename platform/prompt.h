// Message boxes and the other prompts shown to the user, as one replaceable service.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ui/uitypes.h"

namespace plat {

// Buttons, default button and icon of a message box.
enum : uint32_t {
  PromptOk = 0x0,
  PromptOkCancel = 0x1,
  PromptAbortRetryIgnore = 0x2,
  PromptYesNoCancel = 0x3,
  PromptYesNo = 0x4,
  PromptRetryCancel = 0x5,
  PromptIconStop = 0x10,
  PromptIconQuestion = 0x20,
  PromptIconWarning = 0x30,
  PromptIconInfo = 0x40,
  PromptDefault1 = 0x000,
  PromptDefault2 = 0x100,
  PromptDefault3 = 0x200,
};

// The button the user chose.
enum PromptAnswer : int {
  AnswerOk = 1,
  AnswerCancel = 2,
  AnswerAbort = 3,
  AnswerRetry = 4,
  AnswerIgnore = 5,
  AnswerYes = 6,
  AnswerNo = 7,
};

// The answer of a box's default button.
int DefaultAnswer(uint32_t dwFlags);

class PromptService {
 public:
  virtual ~PromptService() = default;
  virtual int MessageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                         uint32_t dwFlags) = 0;
};

// Shows a box through the current service.
int MessageBox(WindowHandle owner, const std::string& text, const std::string& caption, uint32_t dwFlags);
// Replaces the service (null puts the headless default back); answers the previous one.
PromptService* SetPromptService(PromptService* service);

// No user is there: logs the box (through the platform's log) and answers its default button.
class HeadlessPrompts : public PromptService {
 public:
  int MessageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                 uint32_t dwFlags) override;
};

// A test double: records every box and answers from a script, then with the default button.
class ScriptedPrompts : public PromptService {
 public:
  struct Shown {
    WindowHandle owner;
    std::string text;
    std::string caption;
    uint32_t flags;
  };
  ScriptedPrompts();   // installs itself
  ~ScriptedPrompts() override;  // puts the previous service back
  void Answer(int answer);
  std::vector<Shown> Boxes();
  int MessageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                 uint32_t dwFlags) override;

 private:
  std::mutex m_lock;
  std::deque<int> m_answers;
  std::vector<Shown> m_shown;
  PromptService* m_pPrevious;
};

}  // namespace plat
