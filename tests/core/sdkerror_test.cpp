/*
 * Follows an error code from its raised form to the text a user sees. Short negative codes can be
 * packed with a context number into one 32-bit value; formatting splits that value again, asks the
 * replaceable default services for texts and appends the bare number. TextServiceC takes the place
 * of those services and ScriptedPrompts collects the message boxes, so the tests can check both
 * the requests made and the text shown. These replacements are installed globally for as long as
 * the objects live, so two of one kind must not overlap.
 */
#include "core/sdkerror.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/sdkdrvr.h"
#include "platform/dfltsvc.h"
#include "platform/locsvc.h"
#include "platform/prompt.h"

namespace {

// A short code moves to the upper half and the context fills the lower: -4502 is 0xFFFFEE6A, so
// with context 0x0012 it becomes 0xEE6A0012. The lowest code that can move is -32768; -32769 would
// become 0x7FFF0001, which no longer reads as an error. Codes already in the packed form keep
// their own context.
TEST(ErrorForm, ShortNumbersMoveUpAndEverythingElsePassesUnchanged) {
  struct Case {
    int32_t raised;
    uint16_t context;
    uint32_t answered;
  } cases[] = {
      {-4502, 0x0012, 0xEE6A0012u}, {-4587, 0, 0xEE150000u}, {-1, 7, 0xFFFF0007u},
      {-32768, 1, 0x80000001u},     {-32769, 1, 0xFFFF7FFFu},  // would turn non-negative once shifted
      {-65536, 1, 0xFFFF0000u},     {static_cast<int32_t>(0xEE6A0012u), 5, 0xEE6A0012u}, {0, 5, 0u},
  };
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<uint32_t>(SDKErrorForm(c.raised, c.context)), c.answered) << c.raised;
}

TEST(ErrorForm, NumberOfBareAndShiftedCodes) {
  EXPECT_EQ(SDKErrorNumber(-4502), -4502);
  EXPECT_EQ(SDKErrorNumber(static_cast<int32_t>(0xEE6A0012u)), -4502);
  EXPECT_EQ(SDKErrorNumber(static_cast<int32_t>(0x80000001u)), -32768);
}

// An error-text service that records its requests and answers from a table.
class TextServiceC : public plat::DefaultServices {
 public:
  struct Request {
    void* hInstance;
    uint32_t code;
    int32_t size;
  };
  // The answer repeats the requested code in hex, so the finished text shows which form was asked
  // for. Code 0xFF800007 is the request for context 7; its failure is simulated with -1.
  int32_t GetErrorText(int32_t, void* hInstance, int32_t lCode, char* buf, int32_t size) override {
    requests.push_back({hInstance, static_cast<uint32_t>(lCode), size});
    // The hook runs while the outer SDKFormatError call is still waiting for its text, which lets
    // a test start a second one inside it.
    if (onRequest) onRequest();
    if (static_cast<uint32_t>(lCode) == 0xFF800007u) {
      if (!contextKnown) return -1;
      std::snprintf(buf, static_cast<size_t>(size), "context seven");
      return 0;
    }
    std::snprintf(buf, static_cast<size_t>(size), "text of %08x", static_cast<uint32_t>(lCode));
    return 0;
  }
  TextServiceC() { plat::SetDefaultServices(this); }
  ~TextServiceC() override { plat::SetDefaultServices(nullptr); }
  std::vector<Request> requests;
  bool contextKnown = true;
  void (*onRequest)() = nullptr;
};

class FormatError : public ::testing::Test {
 protected:
  // Only the address of fakeRecord is used, as a recognisable value for hInstance.
  FormatError() { driver.m_pHandleRec = reinterpret_cast<DriverHandleRec*>(&fakeRecord); }
  TextServiceC service;
  SDKDriverBaseC driver;
  int fakeRecord = 0;
  char text[256] = "untouched";
};

TEST_F(FormatError, BareCodeWithoutDriverAsksOnceAndAppendsTheNumber) {
  EXPECT_EQ(SDKFormatError(nullptr, -4502, text, sizeof text), -4502);
  // The service is asked with the unshifted code, and -4502 printed as eight hex digits is
  // ffffee6a.
  EXPECT_STREQ(text, "text of ffffee6a (-4502)");
  ASSERT_EQ(service.requests.size(), 1u);
  EXPECT_EQ(service.requests[0].hInstance, nullptr);
  EXPECT_EQ(service.requests[0].size, 132);
}

TEST_F(FormatError, ShiftedCodeWithDriverAddsTheContextText) {
  EXPECT_EQ(SDKFormatError(&driver, static_cast<int32_t>(0xEE6A0007u), text, sizeof text), -4502);
  EXPECT_STREQ(text, "text of ee6a0007 [context seven] (-4502)");
  ASSERT_EQ(service.requests.size(), 2u);
  EXPECT_EQ(service.requests[0].hInstance, driver.m_pHandleRec);
  EXPECT_EQ(service.requests[1].code, 0xFF800007u);
  EXPECT_EQ(service.requests[1].size, 256);

  // When the context text cannot be had, the brackets are left out as well, not shown empty.
  service.contextKnown = false;
  SDKFormatError(&driver, static_cast<int32_t>(0xEE6A0007u), text, sizeof text);
  EXPECT_STREQ(text, "text of ee6a0007 (-4502)");
}

TEST_F(FormatError, ShiftedCodeWithoutDriverBecomesItsBareNumber) {
  // Without a driver the context 7 is lost: the code is reduced to -4502 before the service is
  // asked, so the text equals that of the bare code.
  EXPECT_EQ(SDKFormatError(nullptr, static_cast<int32_t>(0xEE6A0007u), text, sizeof text), -4502);
  EXPECT_STREQ(text, "text of ffffee6a (-4502)");
  // A bare code does not use the driver either.
  service.requests.clear();
  SDKFormatError(&driver, -4502, text, sizeof text);
  ASSERT_EQ(service.requests.size(), 1u);
  EXPECT_EQ(service.requests[0].hInstance, nullptr);
}

TEST_F(FormatError, NonNegativeCodesLeaveTheTextAlone) {
  EXPECT_EQ(SDKFormatError(&driver, 0, text, sizeof text), 0);
  EXPECT_EQ(SDKFormatError(&driver, 17, text, sizeof text), 0);
  EXPECT_STREQ(text, "untouched");
  EXPECT_TRUE(service.requests.empty());
}

TEST_F(FormatError, TextIsCutToTheCallersBuffer) {
  char small[10];
  SDKFormatError(nullptr, -4502, small, sizeof small);
  // Ten bytes hold nine characters and the terminator; the appended number is cut away with the
  // rest.
  EXPECT_STREQ(small, "text of f");
}

TEST_F(FormatError, AnOverlappingFormattingGetsTheNumberAndAnEmptyText) {
  // These are static because onRequest is a plain function pointer, and a lambda that captures
  // locals cannot be turned into one.
  static char inner[64];
  static int32_t innerNumber;
  service.onRequest = [] {
    std::strcpy(inner, "untouched");
    innerNumber = SDKFormatError(nullptr, -4401, inner, sizeof inner);
  };
  SDKFormatError(nullptr, -4502, text, sizeof text);
  EXPECT_EQ(innerNumber, -4401);
  // The inner call empties its buffer instead of leaving "untouched" there, so its caller never
  // shows stale text.
  EXPECT_STREQ(inner, "");
  EXPECT_STREQ(text, "text of ffffee6a (-4502)");
  // The flag is free again afterwards.
  service.onRequest = nullptr;
  EXPECT_EQ(SDKFormatError(nullptr, -4401, text, sizeof text), -4401);
  EXPECT_STREQ(text, "text of ffffeecf (-4401)");
}

TEST_F(FormatError, ErrorBoxIsOwnedByTheRunningSettingsDialog) {
  plat::ScriptedPrompts prompts;
  auto dialog = plat::HandleFrom<plat::WindowHandle>(0x10001);
  driver.m_hDialog = dialog;
  // The dialog handle is already set here, but m_bDialogActive is not, so the box gets no owner.
  // Both are needed.
  EXPECT_EQ(SDKErrorBox(&driver, -4502), -4502);  // no settings dialog running
  driver.m_bDialogActive = 1;
  EXPECT_EQ(SDKErrorBox(&driver, static_cast<int32_t>(0xEE6A0007u)), -4502);
  EXPECT_EQ(SDKErrorBox(&driver, 0), 0);  // nothing shown
  auto boxes = prompts.Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].owner, nullptr);
  EXPECT_EQ(boxes[1].owner, dialog);
  EXPECT_EQ(boxes[1].text, "text of ee6a0007 [context seven] (-4502)");
  EXPECT_EQ(boxes[1].caption, "NLVPR Error");
  EXPECT_EQ(boxes[1].flags, plat::PromptOk | plat::PromptIconInfo);
}

// A translation is data: its '%' signs never act as a format.
class PercentTranslationC : public plat::LocalisationService {
 public:
  PercentTranslationC() { plat::SetLocalisationService(this); }
  ~PercentTranslationC() override { plat::SetLocalisationService(nullptr); }
  uintptr_t TextLength(const char* lpszEnglish, int32_t* plSize) override {
    // Only texts starting with these 20 characters are translated. The 1 returned below is the
    // handle by which TextCopy is asked for the text.
    if (std::strncmp(lpszEnglish, "NLVPR: Out of Memory", 20) != 0) return LocalisationService::TextLength(lpszEnglish, plSize);
    *plSize = 64;
    return 1;
  }
  int32_t TextCopy(uintptr_t, char* buf, int32_t size) override {
    // Passing the text as an argument of "%s" keeps its own percent signs as they are, including
    // the doubled one.
    std::snprintf(buf, static_cast<size_t>(size), "%s", "Speicher %s: %d Bytes, 100%% %d");
    return 0;
  }
};

TEST(OutOfMemory, ShowsTheLocalisedTextWithTheSize) {
  plat::ScriptedPrompts prompts;
  EXPECT_EQ(SDKOutOfMemory(540), 0);
  {
    PercentTranslationC loc;
    SDKOutOfMemory(12);
  }
  auto boxes = prompts.Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "NLVPR: Out of Memory (allocation size 540)");
  EXPECT_EQ(boxes[0].caption, "NLVPR Error");
  EXPECT_EQ(boxes[0].owner, nullptr);
  EXPECT_EQ(boxes[0].flags, plat::PromptOk | plat::PromptIconInfo);
  // Only the first "%d" is replaced by the size and "%%" becomes one percent sign; "%s" and the
  // second "%d" stay as plain characters.
  EXPECT_EQ(boxes[1].text, "Speicher %s: 12 Bytes, 100% %d");
}

TEST(OutOfMemory, AllocationSizeOfCaughtFailures) {
  EXPECT_EQ(SDKAllocationSize(SDKOutOfMemoryC(77)), 77u);
  // A plain bad_alloc carries no size, so 0 stands for an unknown one.
  EXPECT_EQ(SDKAllocationSize(std::bad_alloc()), 0u);
}

}  // namespace
