/*
 * Checks how message boxes are answered when nobody is there to click. The default button is
 * worked out from the flags, the headless service logs the box and gives that default, and a
 * script can supply queued answers first. The log sink and the installed prompt service outlive a
 * single call, so the tests put both back before they end.
 */
#include "platform/platlog.h"
#include "platform/prompt.h"

#include <gtest/gtest.h>

namespace {

TEST(Prompt, DefaultButtonTable) {
  struct Case {
    uint32_t flags;
    int answer;
  } cases[] = {
      {plat::PromptOk, plat::AnswerOk},
      {plat::PromptOkCancel | plat::PromptDefault2, plat::AnswerCancel},
      {plat::PromptAbortRetryIgnore, plat::AnswerAbort},
      {plat::PromptAbortRetryIgnore | plat::PromptDefault2, plat::AnswerRetry},
      {plat::PromptAbortRetryIgnore | plat::PromptDefault3, plat::AnswerIgnore},
      {plat::PromptYesNoCancel | plat::PromptDefault3, plat::AnswerCancel},
      {plat::PromptYesNo | plat::PromptDefault2 | plat::PromptIconQuestion, plat::AnswerNo},
      {plat::PromptRetryCancel, plat::AnswerRetry},
      {plat::PromptOk | plat::PromptDefault3, plat::AnswerOk},
  };
  // PromptDefault2 and PromptDefault3 choose by position: with Abort, Retry and Ignore, the third
  // is Ignore. A position past the last button does no harm: PromptOk with PromptDefault3 still
  // answers OK.
  for (const Case& c : cases) EXPECT_EQ(plat::DefaultAnswer(c.flags), c.answer) << std::hex << c.flags;
}

TEST(Prompt, HeadlessLogsAndAnswersTheDefault) {
  std::string logged;
  // The sink writes to a local by reference, so it has to be removed before the test returns.
  plat::SetPlatformLog([&](const std::string& line) { logged = line; });
  EXPECT_EQ(plat::MessageBox(nullptr, "Keep waiting?", "SCSI Command Hung",
                             plat::PromptRetryCancel | plat::PromptIconWarning),
            plat::AnswerRetry);
  EXPECT_NE(logged.find("SCSI Command Hung"), std::string::npos);
  EXPECT_NE(logged.find("Keep waiting?"), std::string::npos);
  plat::SetPlatformLog(nullptr);
}

TEST(Prompt, ScriptedAnswersThenDefaultsAndRecords) {
  auto owner = plat::HandleFrom<plat::WindowHandle>(0x10001);
  {
    // The inner scope matters: leaving it destroys the script, which brings the headless service
    // back for the "after" box.
    plat::ScriptedPrompts script;
    script.Answer(plat::AnswerCancel);
    EXPECT_EQ(plat::MessageBox(owner, "one", "cap", plat::PromptRetryCancel), plat::AnswerCancel);
    // The one queued answer is used up, so this box falls back to its second button, No.
    EXPECT_EQ(plat::MessageBox(nullptr, "two", "cap", plat::PromptYesNo | plat::PromptDefault2), plat::AnswerNo);
    auto boxes = script.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].owner, owner);
    EXPECT_EQ(boxes[0].text, "one");
    EXPECT_EQ(boxes[1].flags, plat::PromptYesNo | plat::PromptDefault2);
  }
  plat::SetPlatformLog([](const std::string&) {});
  EXPECT_EQ(plat::MessageBox(nullptr, "after", "cap", plat::PromptOkCancel), plat::AnswerOk)
      << "the headless service is back";
  plat::SetPlatformLog(nullptr);
}

}  // namespace
