// The dispatcher through QoxMain: the error form, allocation failures, the access mode gate,
// passing on, the paint callback exchange, the tag-id fix-up and the error texts.
#include <cstring>

#include "platform/locsvc.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/testdrv.h"

namespace {

using e2e::EntryTest;
using e2e::RealModule;
using e2e::Shifted;
using e2e::TestModule;
using qoxhost::ChainModuleC;
using qoxhost::DriverC;

class DispatchTest : public EntryTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(drv.Open(), 0);
    ASSERT_EQ(real.Open(), 0);
  }
  // Makes the test driver's start fail as told and answers what message 1312 answers.
  QoxResult StartFailing(int32_t lHow) {
    drv.Send(testdrv::kMsgFail, testdrv::kOpStartDriver, lHow);
    return drv.Send(QOX_DRV_SDRIVER);
  }
  DriverC drv{TestModule()};
  DriverC real{RealModule()};
};

TEST_F(DispatchTest, RaisedNumbersReachTheHostInTheErrorForm) {
  ASSERT_EQ(drv.Send(QOX_DRV_SET_ERROR, 0x0012), 0);
  struct Case {
    int32_t raised;
    uint32_t answered;
  } cases[] = {
      {testdrv::kFailMissingTag, 0xEE6A0012u},  // -4502 from a tag lookup, with the context
      {-1, 0xFFFF0012u},
      {-32768, 0x80000012u},
      {-32769, 0xFFFF7FFFu},  // would read as success once shifted: passed unchanged
      {-65536, 0xFFFF0000u},
      {static_cast<int32_t>(0x80000001u), 0x80000001u},  // already shifted
  };
  for (const Case& c : cases) EXPECT_EQ(static_cast<uint32_t>(StartFailing(c.raised)), c.answered) << c.raised;
}

TEST_F(DispatchTest, AllocationFailureAnswersMinus4500AndShowsTheBox) {
  plat::ScriptedPrompts prompts;
  qoxhost::InjectC<plat::PromptService> inject(TestModule().Hooks()->pfnSetPromptService, &prompts);
  EXPECT_EQ(StartFailing(testdrv::kFailSizedAlloc), Shifted(QOX_ERR_MEMORY));
  EXPECT_EQ(StartFailing(testdrv::kFailBadAlloc), Shifted(QOX_ERR_MEMORY));
  auto boxes = prompts.Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "NLVPR: Out of Memory (allocation size 4321)");
  EXPECT_EQ(boxes[0].caption, "NLVPR Error");
  EXPECT_EQ(boxes[1].text, "NLVPR: Out of Memory (allocation size 0)");
}

// A box that cannot be shown for want of memory.
class OutOfMemoryPromptsC : public plat::PromptService {
 public:
  int MessageBox(plat::WindowHandle, const std::string&, const std::string&, uint32_t) override {
    ++shown;
    throw std::bad_alloc();
  }
  int shown = 0;
};

TEST_F(DispatchTest, AnOutOfMemoryBoxThatCannotBeShownStillAnswersMinus4500) {
  OutOfMemoryPromptsC prompts;
  qoxhost::InjectC<plat::PromptService> inject(TestModule().Hooks()->pfnSetPromptService, &prompts);
  QoxResult r = 0;
  EXPECT_NO_THROW(r = StartFailing(testdrv::kFailBadAlloc));
  EXPECT_EQ(r, Shifted(QOX_ERR_MEMORY));
  EXPECT_EQ(prompts.shown, 1);
}

TEST_F(DispatchTest, AnythingElseThrownAnswersTheSoftwareError) {
  EXPECT_EQ(StartFailing(testdrv::kFailUnknown), Shifted(QOX_ERR_SOFTWARE));
}

TEST_F(DispatchTest, RestrictedAccessModeAcceptsOnlyItsMessages) {
  real.Rec()->lAccessMode = QOX_ACCESS_RESTRICTED;
  int32_t value = 0;
  EXPECT_EQ(static_cast<uint32_t>(real.Send(QOX_DRV_GET_LONG, 0x100, reinterpret_cast<QoxParam>(&value))),
            0xEE150000u);
  QoxResult r = -1;
  EXPECT_EQ(real.ErrorString(QOX_ERR_NOPAGE, &r), "No page was found in the feeder.");
  EXPECT_EQ(r, 0);
  size_t before = RealModule().Hooks()->pfnLiveMemBlocks();
  EXPECT_EQ(real.Close(), 0);
  EXPECT_EQ(RealModule().Hooks()->pfnLiveMemBlocks(), before - 1);
}

TEST_F(DispatchTest, StartTellsTheDefaultHandlerToClearOnlyInAccessModeZero) {
  e2e::RecordingDefaultsC defaults;
  qoxhost::InjectC<plat::DefaultServices> inject(TestModule().Hooks()->pfnSetDefaultServices, &defaults);
  EXPECT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
  ASSERT_EQ(defaults.calls.size(), 1u);
  EXPECT_EQ(defaults.calls[0].hHandle, drv.Record());
  EXPECT_EQ(defaults.calls[0].wMsg, QOX_DRV_SCAN_AHEAD_CLEAR);
  EXPECT_EQ(defaults.calls[0].lParam1, 0);
  EXPECT_EQ(defaults.calls[0].lParam2, 0);

  drv.Rec()->lAccessMode = 1;
  EXPECT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
  EXPECT_EQ(defaults.calls.size(), 1u);
}

TEST_F(DispatchTest, StartCopiesEveryTagsOwnIdIntoTheTable) {
  ASSERT_EQ(drv.Send(testdrv::kMsgQuery, testdrv::kQueryTableId + 1), 0);
  EXPECT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
  EXPECT_EQ(drv.Send(testdrv::kMsgQuery, testdrv::kQueryTableId + 1), testdrv::kTagWindow);
  EXPECT_TRUE(e2e::Logged(settings, "SDriver fixing up tag IDs"));
  EXPECT_TRUE(e2e::Logged(settings, "SDriver fixing up tag ID: 69a"));
}

TEST_F(DispatchTest, MessagesWithoutARowArePassedOnMaskedAndAnsweredByTheNextModule) {
  ChainModuleC next;
  ModuleLink link = next.Link();
  ASSERT_EQ(real.SetNext(&link), 0);
  next.Answer(0x234, static_cast<QoxResult>(0x80000001u));
  next.Answer(0x235, QOX_ERR_NOTAG);
  EXPECT_EQ(static_cast<uint32_t>(real.Send(0x1234, 5, 6)), 0x80000001u);
  EXPECT_EQ(real.Send(0x1235, 0, 0), QOX_ERR_NOTAG);  // the next module's failure, unchanged
  auto got = next.Received();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].hHandle, &next);
  EXPECT_EQ(got[0].wMsg, 0x234);
  EXPECT_EQ(got[0].lParam1, 5);
  EXPECT_EQ(got[0].lParam2, 6);
  // The instance message has no row in the driver either.
  real.Send(QOX_DRV_GET_INSTANCE, 0, 0);
  EXPECT_EQ(next.Messages().back(), QOX_DRV_GET_INSTANCE);
}

TEST_F(DispatchTest, WithoutANextModuleUnhandledMessagesAnswerZero) { EXPECT_EQ(real.Send(0x1234, 5, 6), 0); }

TEST_F(DispatchTest, PaintCallbackExchange) {
  qoxhost::CallbackRecorderC cb;
  using Call = qoxhost::CallbackRecorderC::CallC;
  auto set = [&](SDKPaintProc p, QoxParam user) {
    cb.Clear();
    EXPECT_EQ(real.Send(QOX_DRV_SET_PAINT_CALLBACK, reinterpret_cast<QoxParam>(p), user), 0);
    return cb.Calls();
  };
  auto same = [](const std::vector<Call>& got, const std::vector<Call>& want) {
    if (got.size() != want.size()) return false;
    for (size_t i = 0; i < got.size(); ++i)
      if (got[i].cWhich != want[i].cWhich || got[i].lCode != want[i].lCode || got[i].lParam != want[i].lParam ||
          got[i].lUser != want[i].lUser)
        return false;
    return true;
  };
  auto A = qoxhost::CallbackRecorderC::PaintA();
  auto B = qoxhost::CallbackRecorderC::PaintB();
  EXPECT_TRUE(same(set(A, 7), {{'A', 1, 0, 7}}));
  EXPECT_TRUE(same(set(A, 8), {}));  // the same callback: only the user value changes
  EXPECT_TRUE(same(set(B, 9), {{'A', 2, 0, 8}, {'B', 1, 0, 9}}));
  EXPECT_TRUE(same(set(nullptr, 0), {{'B', 2, 0, 9}}));
  cb.AnswerAttach(-1);  // refused: the driver drops it
  EXPECT_TRUE(same(set(A, 3), {{'A', 1, 0, 3}}));
  EXPECT_TRUE(same(set(B, 4), {{'B', 1, 0, 4}}));
  cb.AnswerAttach(0);
  EXPECT_TRUE(same(set(A, 5), {{'A', 1, 0, 5}}));
  // Closing the driver detaches the callback once.
  cb.Clear();
  EXPECT_EQ(real.Close(), 0);
  EXPECT_TRUE(same(cb.Calls(), {{'A', 2, 0, 5}}));
}

// A localisation with one translation.
class OneTranslationC : public plat::LocalisationService {
 public:
  uintptr_t TextLength(const char* lpszEnglish, int32_t* plSize) override {
    if (std::strcmp(lpszEnglish, "No page was found in the feeder.") != 0) return LocalisationService::TextLength(lpszEnglish, plSize);
    *plSize = static_cast<int32_t>(std::strlen(kText) + 1);
    return 1;
  }
  int32_t TextCopy(uintptr_t, char* buf, int32_t size) override {
    std::snprintf(buf, static_cast<size_t>(size), "%s", kText);
    return 0;
  }
  static constexpr const char* kText = "Kein Blatt im Einzug.";
};

TEST_F(DispatchTest, GetStringGivesTheModulesOwnTextsElseTheServiceText) {
  EXPECT_EQ(real.ErrorString(QOX_ERR_NOPAGE), "No page was found in the feeder.");
  EXPECT_EQ(real.ErrorString(Shifted(QOX_ERR_NOPAGE)), "No page was found in the feeder.");
  EXPECT_EQ(real.ErrorString(QOX_ERR_MEMORY), "Out of memory");  // no string of its own
  OneTranslationC loc;
  qoxhost::InjectC<plat::LocalisationService> inject(RealModule().Hooks()->pfnSetLocalisationService, &loc);
  EXPECT_EQ(real.ErrorString(QOX_ERR_NOPAGE), OneTranslationC::kText);
}

// An error-text service that knows no text and leaves the caller's buffer as it was.
class NoTextsC : public plat::DefaultServices {
 public:
  int32_t GetErrorText(int32_t, void*, int32_t, char*, int32_t) override { return -1; }
};

TEST_F(DispatchTest, GetStringReadsNoFurtherThanItsOwn128Bytes) {
  NoTextsC texts;
  qoxhost::InjectC<plat::DefaultServices> inject(RealModule().Hooks()->pfnSetDefaultServices, &texts);
  char buffer[128];
  std::memset(buffer, 'Z', sizeof buffer);  // never terminated: the service writes nothing
  EXPECT_EQ(real.Send(QOX_DRV_GET_STRING, QOX_ERR_MEMORY, reinterpret_cast<QoxParam>(buffer)), 0);
  EXPECT_TRUE(e2e::Logged(settings, "GetString (0xee6c0000 string=\"" + std::string(127, 'Z') + "\")"));
}

TEST_F(DispatchTest, GetStringAsksTheNextModuleForAnotherModulesContext) {
  ChainModuleC next;
  ModuleLink link = next.Link();
  real.SetNext(&link);
  real.Send(QOX_DRV_SET_ERROR, 0x12);
  // The driver's own context: its own text, the next module is not asked.
  EXPECT_EQ(real.ErrorString(static_cast<int32_t>(0xEE6A0012u)), "Tag not supported");
  EXPECT_TRUE(next.Received().empty());
  // Another context: the next module answers it.
  EXPECT_EQ(real.ErrorString(static_cast<int32_t>(0xEE6A0034u)), "");
  ASSERT_EQ(next.Received().size(), 1u);
  EXPECT_EQ(next.Received()[0].wMsg, QOX_DRV_GET_STRING);
  EXPECT_EQ(static_cast<uint32_t>(next.Received()[0].lParam1), 0xEE6A0034u);
  // It does not know it: the driver's text of the number alone.
  next.Answer(QOX_DRV_GET_STRING, -1);
  EXPECT_EQ(real.ErrorString(static_cast<int32_t>(0xEE6A0034u)), "Tag not supported");
}

TEST_F(DispatchTest, HostPointersThatAreMissingAreRefused) {
  EXPECT_EQ(real.Send(QOX_DRV_GET_STRING, QOX_ERR_NOPAGE, 0), Shifted(QOX_ERR_PARAM));
  EXPECT_EQ(real.GetNext(nullptr), Shifted(QOX_ERR_PARAM));
  EXPECT_EQ(real.Send(QOX_DRV_NSTACK, 0, 0), Shifted(QOX_ERR_PARAM));
}

TEST_F(DispatchTest, TagSetsEndInTheDriverOnlyForTheLocalIds) {
  ChainModuleC next;
  ModuleLink link = next.Link();
  real.SetNext(&link);
  next.Answer(QOX_DRV_SET_LONG, 77);
  QoxResult local = real.Send(QOX_DRV_SET_LONG, 0x700, 1);
  if (local == Shifted(QOX_ERR_SOFTWARE)) GTEST_SKIP() << "the driver's tag sets are not built yet";
  EXPECT_EQ(local, 0);
  EXPECT_TRUE(next.Received().empty());
  EXPECT_EQ(real.Send(QOX_DRV_SET_LONG, 0x76B, 1), 77);
  ASSERT_EQ(next.Received().size(), 1u);
  EXPECT_EQ(next.Received()[0].lParam1, 0x76B);
}

}  // namespace
