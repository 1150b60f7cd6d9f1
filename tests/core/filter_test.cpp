// The filter thread's pipeline and FiltMini, run on the test's thread over queued input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/filtmini.h"
#include "core/sdkdrvr.h"
#include "core/sdkmsg.h"
#include "platform/dfltsvc.h"
#include "platform/pipeelem.h"
#include "platform/pipeline.h"
#include "tags/sdktyped.h"
#include "tests/support/named_tag.h"

namespace {

using LongTagC = NamedTagC<SDKTagLongC>;

// "TESTREC": passes everything on, records what it got, consumes the driver's own tags and fails
// the message the test names.
struct RecordC {
  // Texts in order of arrival: "d" and the low 16 bits of the length for data, "t" and the tag
  // number for messages 800 to 802, the bare message number for the rest.
  std::vector<std::string> seen;
  // While this is empty it compares unequal to every message number, so nothing fails.
  std::optional<uint16_t> failOn;
  int32_t failure = -4433;
};
// A global because the element factory below receives just a string, so a fixture has no other way
// to hand its record to the elements the pipeline creates.
RecordC* g_rec = nullptr;

class TestRecC : public plat::PipeElementC {
 public:
  // The order matters: the two consumed tags leave no trace, a failing message is recorded before
  // its status is returned, and a failed message is not forwarded, so nothing downstream sees it.
  QoxResult Message(uint16_t wMsg, QoxParam lParam1, QoxParam lParam2) override {
    const uint16_t tag = static_cast<uint16_t>(lParam1);
    // Answering 0 without Forward ends these two tags here, which keeps them out of both the
    // record and the output that the tests compare.
    if (wMsg == plat::kPipeSetLong && (tag == 4922 || tag == 5135)) return 0;
    if (g_rec != nullptr) {
      g_rec->seen.push_back(wMsg == plat::kPipeData ? "d" + std::to_string(lParam1 & 0xFFFF)
                            : wMsg >= 800 && wMsg <= 802 ? "t" + std::to_string(tag)
                                                         : std::to_string(wMsg));
      if (g_rec->failOn == wMsg) return g_rec->failure;
    }
    return Forward(wMsg, lParam1, lParam2);
  }
};

// One array with static lifetime, because SetUp registers and TearDown unregisters the same table.
constexpr plat::PipeElementEntry kTestElements[] = {
    {"TESTREC", [](const char*) -> std::unique_ptr<plat::PipeElementC> { return std::make_unique<TestRecC>(); }},
};

class FilterDriverC : public SDKDriverBaseC {
 public:
  FilterDriverC() {
    // The tag members below are already constructed when this body runs. Each tag in the table is
    // initialized first, and only then are values stored with SetLong.
    for (const SDKTagEntryC& e : TagTable()) e.pTag->Initialize();
    m_pScanOrientation = &m_scan;
    m_pDataOrientation = &m_data;
    m_pCompression = &m_compression;
    m_pFilterEnabled = &m_filter;
    m_pDeskew = &m_deskew;
    // With both orientations and the compression at 1 and the filter off, GetFilterString answers
    // null, so a test sees a pipeline only if it changes one of these or names one in m_filterJob.
    m_scan.SetLong(0, 1);
    m_data.SetLong(0, 1);
    m_compression.SetLong(0, 1);
  }
  LongTagC m_scan{this, "ScanOrientation", 1400};
  LongTagC m_data{this, "DataOrientation", 1401};
  LongTagC m_compression{this, "Compression", 259};
  LongTagC m_filter{this, "FilterEnabled", 5409};
  LongTagC m_deskew{this, "Deskew", 0x1501};
};

class FilterThreadTest : public testing::Test {
 protected:
  void SetUp() override {
    plat::PipeRegisterElements(kTestElements);
    g_rec = &m_rec;
    // A baseline rather than zero, so that Run counts just the nodes its own pipeline left behind.
    m_nodes = plat::PipeLiveNodes();
    d.m_pFilterIn = &in;
    d.m_pFilterOut = &out;
    d.m_filterJob.pipe = "TESTREC";
  }
  void TearDown() override {
    // The record is a member of the fixture, so the global pointer has to be cleared before the
    // fixture is destroyed.
    g_rec = nullptr;
    plat::PipeUnregisterElements(kTestElements);
  }

  // Runs the thread's operation over the queued input; answers the output as short texts.
  std::vector<std::string> Run() {
    // Raised by hand since no thread is started; FilterPages is expected to lower it before it
    // returns. The call runs on this thread, so all the input must be queued beforehand.
    d.m_bFilterRunning = true;
    d.FilterPages();
    EXPECT_FALSE(d.m_bFilterRunning);
    EXPECT_EQ(plat::PipeLiveNodes(), m_nodes) << "every element is closed";
    EXPECT_EQ(plat::PipeLivePages(), 0u);
    EXPECT_TRUE(in.IsEmpty()) << "the input is drained to the scan's end";
    std::vector<std::string> got;
    while (!out.IsEmpty()) {
      // GetBuffer hands over ownership, so each message is freed at the end of its round, after
      // its text has been taken.
      std::unique_ptr<SDKMsgC> m = out.GetBuffer(0, {}, 0);
      switch (m->GetType()) {
        case SDK_MSG_WINDOW_START: got.push_back("WS"); break;
        case SDK_MSG_WINDOW_DONE: got.push_back("WD"); break;
        case SDK_MSG_SCAN_DONE: got.push_back("SD"); break;
        case SDK_MSG_NEXTPAGE: got.push_back("NP"); break;
        case SDK_MSG_BARDATAREADY: got.push_back("B"); break;
        case SDK_MSG_ERROR: got.push_back("E" + std::to_string(static_cast<SDKMsgErrorC&>(*m).GetError())); break;
        case SDK_MSG_DATA: got.push_back("D" + std::to_string(static_cast<SDKMsgDataBaseC&>(*m).GetMsgSize())); break;
        // The cast holds only for messages derived from SDKMsgTagC. Another kind of message in the
        // output needs a case of its own above.
        default: got.push_back("T" + std::to_string(static_cast<SDKMsgTagC&>(*m).GetTagID())); break;
      }
    }
    return got;
  }

  void Put(std::unique_ptr<SDKMsgC> m) { in.PutBuffer(std::move(m)); }
  void Long(uint16_t tag, int32_t v) { Put(std::make_unique<SDKMsgTagLongC>(tag, v)); }
  // Queues n bytes of one repeated value. The tests compare sizes and not content, and n has to
  // fit the 65528-byte message.
  void Data(int32_t n) {
    auto m = std::make_unique<SDKMsgDataC<65528>>();
    std::memset(m->GetMsgData(), 0x5A, size_t(n));
    m->SetMsgSize(n);
    Put(std::move(m));
  }
  void WindowStart() { Put(std::make_unique<SDKMsgWindowStartC>(1)); }
  void WindowDone() { Put(std::make_unique<SDKMsgWindowDoneC>()); }
  void NextPage() { Put(std::make_unique<SDKMsgNextPageC>()); }
  void ScanDone() { Put(std::make_unique<SDKMsgScanDoneC>()); }
  void Error(int32_t e) { Put(std::make_unique<SDKMsgErrorC>(e)); }

  FilterDriverC d;
  SDKQueueC in, out;
  RecordC m_rec;
  // Live nodes before the test's first run, compared after each one.
  size_t m_nodes = 0;
};

using Texts = std::vector<std::string>;

TEST_F(FilterThreadTest, APageGoesThroughThePipelineInPiecesAndComesOutOfFiltMini) {
  Long(300, 1);  // before the window: straight on
  WindowStart();
  Long(256, 100);
  Put(std::make_unique<SDKMsgTagRatC>(282, 300, 1));
  Put(std::make_unique<SDKMsgTagAsciiC>(305, "x"));
  Data(40000);
  // Tag 257 is expected in neither list: the element does not see it and it is not passed to the
  // output.
  Long(257, 400);  // the pipeline reports the size itself
  Long(301, 2);
  Put(std::make_unique<SDKMsgTagAsciiC>(306, "y"));  // text in the data state goes out as it is
  WindowDone();
  Long(302, 3);  // after the window: to the pipeline's head
  NextPage();
  ScanDone();
  Texts want = {"T300", "WS", "T256", "T282", "T305"};
  // The 40000 bytes leave as nine blocks of 4096 (36864) and a rest of 3136.
  for (int i = 0; i < 9; ++i) want.push_back("D4096");
  // Tags 301 and 306 come after all the data and are absent from the element's record, so in the
  // data state tags go round the pipeline.
  want.insert(want.end(), {"D3136", "T301", "T306", "WD", "T302", "NP", "SD"});
  EXPECT_EQ(Run(), want);
  // The element gets the same 40000 bytes in other pieces: 16384 + 16384 + 7232. Tag 300 is
  // missing because no pipeline was running yet, while 302 is present because it came after the
  // window and went through the pipeline.
  EXPECT_EQ(m_rec.seen, (Texts{"1299", "t256", "t282", "t305", "d16384", "d16384", "d7232", "1331", "t302", "1332"}));
}

TEST_F(FilterThreadTest, AJobSeparatorInTheTagsStateClosesThePageAndReachesTheHostBeforeTheNextWindow) {
  WindowStart();
  Long(256, 10);
  // The separator arrives after a tag and before any data, so the page is closed without an image.
  Error(QOX_ERR_BATCHSEP);
  NextPage();
  WindowStart();
  Data(10);
  WindowDone();
  NextPage();
  ScanDone();
  // The scan goes on after this error. The first page has no "WD", although the element did get
  // the closing 1331, and the error comes out ahead of that page's "NP".
  EXPECT_EQ(Run(), (Texts{"WS", "T256", "E-4464", "NP", "WS", "D10", "WD", "NP", "SD"}));
  EXPECT_EQ(m_rec.seen, (Texts{"1299", "t256", "1331", "1332", "1299", "d10", "1331", "1332"}));
}

TEST_F(FilterThreadTest, UnexpectedMessagesEndTheScanWithTheSoftwareError) {
  // Each: the messages before the fault, the fault, and the rest of the scan that is drained.
  const std::vector<std::vector<int>> scripts = {
      {SDK_MSG_WINDOW_DONE},
      {SDK_MSG_DATA},
      {SDK_MSG_WINDOW_START, SDK_MSG_WINDOW_START},
      {SDK_MSG_WINDOW_START, SDK_MSG_WINDOW_DONE},
      {SDK_MSG_WINDOW_START, SDK_MSG_SCAN_DONE},
      {SDK_MSG_WINDOW_START, SDK_MSG_DATA, SDK_MSG_WINDOW_START},
      {SDK_MSG_WINDOW_START, SDK_MSG_DATA, SDK_MSG_SCAN_DONE},
  };
  // All scripts share one fixture, which works because Run empties both queues. The record's
  // failOn stays unset, so the -4433 expected here comes from the filter itself and not from
  // TESTREC.
  for (const auto& script : scripts) {
    SCOPED_TRACE(testing::PrintToString(script));
    for (int type : script) {
      if (type == SDK_MSG_WINDOW_START) WindowStart();
      if (type == SDK_MSG_WINDOW_DONE) WindowDone();
      if (type == SDK_MSG_DATA) Data(5);
      if (type == SDK_MSG_SCAN_DONE) ScanDone();
    }
    // Adds a tail for the filter to drain after the fault; Run checks that the input queue ends up
    // empty.
    if (script.back() != SDK_MSG_SCAN_DONE) {  // else the fault was the scan's own end
      WindowDone();
      ScanDone();
    }
    Texts got = Run();
    ASSERT_FALSE(got.empty());
    // Only the last text is compared, since messages accepted before the fault, such as a window
    // start, may already be in the output.
    EXPECT_EQ(got.back(), "E-4433");
    EXPECT_EQ(std::count(got.begin(), got.end(), "SD"), 0) << "never a scan end after a failure";
  }
}

// Each row fails one stage later than the row before: opening the pipeline, starting the window,
// writing data, closing the window. The output shows how far the page got, so "WS" and "D7" appear
// only once their stage has passed.
TEST_F(FilterThreadTest, FailedOpensWritesAndClosesEndWithTheirStatus) {
  struct Case {
    const char* pipe;
    std::optional<uint16_t> failOn;
    Texts want;
  } cases[] = {
      {"NOSUCH", std::nullopt, {"E-4501"}},
      {"TESTREC", plat::kPipeNewZone, {"E-4433"}},
      {"TESTREC", plat::kPipeData, {"WS", "E-4433"}},
      {"TESTREC", plat::kPipeEndZone, {"WS", "D7", "E-4433"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pipe);
    d.m_filterJob.pipe = c.pipe;
    // Assigned for every case, so a failure chosen by one row does not carry over to the next.
    m_rec.failOn = c.failOn;
    WindowStart();
    Data(7);
    WindowDone();
    NextPage();
    // A second page that must leave no trace: after the failure the filter discards input up to
    // the scan's end.
    WindowStart();
    Data(7);
    ScanDone();
    EXPECT_EQ(Run(), c.want);
  }
}

TEST_F(FilterThreadTest, TheScansErrorEndsItInEveryStateAndStrayMarksAreDropped) {
  NextPage();  // outside the next state: dropped
  Put(std::make_unique<SDKMsgBardataReadyC>());
  WindowStart();
  NextPage();
  Data(3);
  WindowDone();
  WindowStart();  // without its next-page mark: still a window
  Data(3);
  WindowDone();
  Error(QOX_ERR_NOPAGE);
  // Of the three kinds of mark, only the bar-data one comes out. Both next-page marks are gone,
  // the second window is accepted without one, and the error stands last with no "SD" after it.
  EXPECT_EQ(Run(), (Texts{"B", "WS", "D3", "WD", "WS", "D3", "WD", "E-4401"}));
}

TEST(FilterStringTest, TurnsAndControlTagsChooseThePipeline) {
  struct Case {
    int32_t scan, data, compression, filter, path, mode;
    const char* want;
  } cases[] = {
      {1, 1, 1, 0, 1, 1, nullptr},
      {1, 1, 4, 0, 1, 1, nullptr},
      {3, 1, 1, 0, 1, 1, "QOXROT,1"},
      {1, 2, 4, 0, 1, 1, "QOXROT"},
      {1, 2, 4, 0, 1, 0, nullptr},  // no turns in this orientation mode
      {1, 1, 1, 1, 1, 1, "QOXIP"},
      {1, 1, 4, 1, 1, 1, "G42RUN|RUN2RAS|QOXIP"},
      {2, 1, 4, 1, 1, 1, "QOXROT,1|QOXIP"},
      {2, 1, 4, 1, 2, 1, "fake pipe"},
  };
  // A turned scan orientation gives "QOXROT,1" and a turned data orientation plain "QOXROT".
  // Compression 4 puts "G42RUN|RUN2RAS" before QOXIP, but not when a rotation already leads. The
  // last row differs from the one above it only in path, and the whole string changes.
  for (const Case& c : cases) {
    // A new driver for each row, so no value or cached string is left from the row before.
    FilterDriverC d;
    d.m_scan.SetLong(0, c.scan);
    d.m_data.SetLong(0, c.data);
    d.m_compression.SetLong(0, c.compression);
    d.m_filter.SetLong(0, c.filter);
    d.m_lImageProcessingPath = c.path;
    d.m_lOrientationMode = c.mode;
    const char* got = d.GetFilterString();
    // A null answer is turned into a text first, because building a std::string from a null
    // pointer is undefined.
    EXPECT_EQ(got ? std::string(got) : "null", c.want ? c.want : "null")
        << c.scan << " " << c.data << " " << c.compression << " " << c.filter;
  }
}

// The default handler's calls, counted.
class CountingServicesC : public plat::DefaultServices {
 public:
  // The answer 7 differs from the 0 an element gives when it ends a message itself, so a return
  // value alone shows whether the message got this far.
  QoxResult DefaultProc(void*, uint16_t wMsg, QoxParam, QoxParam) override {
    calls.push_back(wMsg);
    return 7;
  }
  std::vector<uint16_t> calls;
};

TEST(FiltMiniTest, MessagesBecomeScanMessagesOfTheirOwnElementsQueue) {
  CountingServicesC services;
  // The previous services are kept and put back at the end, since this object lives only as long
  // as the test.
  plat::DefaultServices* old = plat::SetDefaultServices(&services);
  SDKQueueC qa, qb;
  SDKFiltMiniContextC a{0, &qa}, b{0, &qb};
  // Two elements of the same module with a queue each: anything shared between them would show up
  // in the wrong queue.
  ModuleLink la{}, lb{};
  ASSERT_EQ(PipeElementOpen(0, reinterpret_cast<const void*>(&FiltMini), &la, 1), 0);
  ASSERT_EQ(PipeElementOpen(0, reinterpret_cast<const void*>(&FiltMini), &lb, 1), 0);
  // Before its start message an element queues nothing, and the message still reaches the handler.
  EXPECT_EQ(la.pfnEntry(la.hHandle, 801, 256, 5), 7);
  EXPECT_TRUE(qa.IsEmpty());
  // Hands the element its context, and with it the queue to fill. The 7 shows that this message
  // goes on to the default handler too.
  EXPECT_EQ(PipeElementSetParam(&la, 0, reinterpret_cast<QoxParam>(&a)), 7);
  EXPECT_EQ(PipeElementSetParam(&lb, 0, reinterpret_cast<QoxParam>(&b)), 7);

  std::vector<uint8_t> block(10000, 1);
  la.pfnEntry(la.hHandle, 1538, 10000, reinterpret_cast<QoxParam>(block.data()));
  // A block of no bytes must add no message; otherwise the sizes below would end with a 0.
  la.pfnEntry(la.hHandle, 1538, 0, reinterpret_cast<QoxParam>(block.data()));
  lb.pfnEntry(lb.hHandle, 1585, 0, 0);
  std::vector<int32_t> sizes;
  while (!qa.IsEmpty()) sizes.push_back(static_cast<SDKMsgDataBaseC&>(*qa.GetBuffer(0, {}, 0)).GetMsgSize());
  // 10000 bytes are cut into 4096 + 4096 + 1808.
  EXPECT_EQ(sizes, (std::vector<int32_t>{4096, 4096, 1808}));
  ASSERT_FALSE(qb.IsEmpty());
  EXPECT_EQ(qb.GetBuffer(0, {}, 0)->GetType(), SDK_MSG_BARDATAREADY);
  EXPECT_TRUE(qb.IsEmpty());

  // 545 answers the module's handle and goes no further; the host's own messages end at once.
  services.calls.clear();
  void* module = nullptr;
  EXPECT_EQ(la.pfnEntry(la.hHandle, 545, 0, reinterpret_cast<QoxParam>(&module)), 0);
  EXPECT_NE(module, nullptr);
  // A null destination is accepted and still answers 0.
  EXPECT_EQ(la.pfnEntry(la.hHandle, 545, 0, 0), 0);
  EXPECT_EQ(la.pfnEntry(la.hHandle, 1280, 0, 0), 0);
  EXPECT_TRUE(services.calls.empty());

  int32_t rat[2] = {3, 4};
  // The tag number is the low 16 bits, here 282, with a 1 above them, and the value is passed as a
  // pointer to the pair.
  la.pfnEntry(la.hHandle, 802, 0x10000 | 282, reinterpret_cast<QoxParam>(rat));
  la.pfnEntry(la.hHandle, 800, 305, reinterpret_cast<QoxParam>("t"));
  la.pfnEntry(la.hHandle, 1299, 0, 0);
  la.pfnEntry(la.hHandle, 1332, 0, 0);
  std::vector<int> types;
  while (!qa.IsEmpty()) types.push_back(qa.GetBuffer(0, {}, 0)->GetType());
  EXPECT_EQ(types, (std::vector<int>{SDK_MSG_TAG_RAT, SDK_MSG_TAG_ASCII, SDK_MSG_WINDOW_START, SDK_MSG_NEXTPAGE}));
  // Queuing a message does not end it: all four also reach the default handler, in the order sent.
  EXPECT_EQ(services.calls, (std::vector<uint16_t>{802, 800, 1299, 1332}));
  EXPECT_EQ(PipeElementClose(&la), 0);
  EXPECT_EQ(PipeElementClose(&lb), 0);
  plat::SetDefaultServices(old);
}

}  // namespace
