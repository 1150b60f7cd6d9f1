/*
 * Sends each message box to one current service, held in an atomic pointer that is swapped but not
 * owned. A box goes to the installed service, else to the presenter's when it gives one, else to
 * the headless object, which logs it and answers at once. A scripted service installs itself when
 * built and puts its predecessor back when destroyed, so nested ones must end in reverse order.
 */
#include "prompt.h"

#include <atomic>

#include "platlog.h"

namespace plat {

namespace ui {
PromptService* PresenterPrompts();  // ui/presenter.cpp
}

namespace {
HeadlessPrompts g_headless;
std::atomic<PromptService*> g_service{nullptr};

// Indexed by box type, so the rows must follow the values 0 to 5; 0 marks a missing button.
constexpr int kButtons[][3] = {
    {AnswerOk, 0, 0},                         // PromptOk
    {AnswerOk, AnswerCancel, 0},              // PromptOkCancel
    {AnswerAbort, AnswerRetry, AnswerIgnore}, // PromptAbortRetryIgnore
    {AnswerYes, AnswerNo, AnswerCancel},      // PromptYesNoCancel
    {AnswerYes, AnswerNo, 0},                 // PromptYesNo
    {AnswerRetry, AnswerCancel, 0},           // PromptRetryCancel
};
}  // namespace

int DefaultAnswer(uint32_t dwFlags) {
  uint32_t type = dwFlags & 0xF;
  if (type > PromptRetryCancel) return AnswerOk;
  // Bits 8 to 11 pick the column: 0x104 is row 4, column 1, so AnswerNo. A column without a button
  // falls back to the first.
  uint32_t which = (dwFlags >> 8) & 0xF;
  if (which > 2 || kButtons[type][which] == 0) which = 0;
  return kButtons[type][which];
}

int MessageBox(WindowHandle owner, const std::string& text, const std::string& caption, uint32_t dwFlags) {
  PromptService* s = g_service.load();
  if (s == nullptr) s = ui::PresenterPrompts();  // boxes are dialogs when a presenter shows the windows
  return (s ? s : &g_headless)->MessageBox(owner, text, caption, dwFlags);
}

PromptService* SetPromptService(PromptService* service) { return g_service.exchange(service); }

int HeadlessPrompts::MessageBox(WindowHandle, const std::string& text, const std::string& caption,
                                uint32_t dwFlags) {
  int answer = DefaultAnswer(dwFlags);
  std::string line = "Message box \"" + caption + "\": \"" + text + "\" answered " + std::to_string(answer);
  PlatformLog(line);
  return answer;
}

ScriptedPrompts::ScriptedPrompts() : m_pPrevious(SetPromptService(this)) {}

ScriptedPrompts::~ScriptedPrompts() { SetPromptService(m_pPrevious); }

void ScriptedPrompts::Answer(int answer) {
  std::lock_guard g(m_lock);
  m_answers.push_back(answer);
}

std::vector<ScriptedPrompts::Shown> ScriptedPrompts::Boxes() {
  std::lock_guard g(m_lock);
  return m_shown;
}

int ScriptedPrompts::MessageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                                uint32_t dwFlags) {
  // One lock spans recording and answering, so concurrent boxes take answers in the order
  // recorded.
  std::lock_guard g(m_lock);
  m_shown.push_back({owner, text, caption, dwFlags});
  if (m_answers.empty()) return DefaultAnswer(dwFlags);
  int a = m_answers.front();
  m_answers.pop_front();
  return a;
}

}  // namespace plat
