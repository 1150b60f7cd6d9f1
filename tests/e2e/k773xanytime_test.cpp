// Every message of the driver's dispatch table, sent with harmless arguments where a host may
// send it: at the points of a duplex scan-ahead batch of the emulated K7739D, while the settings
// dialog runs, while the extended dialog is open and over the dialog its about button opens, and
// while the configure dialog runs (after its walk of the devices).
// Each message answers; the batch's pages still arrive whole and as generated and the dialogs
// still end as they should, or the message is refused as busy (-4587).
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/qoxabi.h"
#include "model/k773xdrv.h"
#include "platform/resources.h"
#include "platform/ui/testkit.h"
#include "platform/ui/ui.h"
#include "tests/e2e/k773xscanhost.h"
#include "tests/e2e/kitids.h"

namespace {

namespace kit = e2e::kit;
using e2e::K773xScanModule;
using e2e::Shifted;
using e2e::TagParam;
using namespace e2e::k773xtag;

const QoxResult kBusy = Shifted(QOX_ERR_NOTALLOWED);
constexpr int kSheets = 2;           // four sides
constexpr int kSides = 2 * kSheets;
constexpr uint16_t kBuffer = 32768;  // a data request; every side is larger
constexpr uint8_t kOpObjectPosition = 0x31, kOpRead = 0x28;
constexpr int kReadsPerSide = 2;     // 65,528-byte blocks of a side at 100 dpi
constexpr int kAboutButton = 1045;   // the extended dialog's push-dialog button
constexpr size_t kTextSize = 0x10000;

// Where a message is sent.
enum WhereE {
  kAfterBatchStart,
  kMidData,
  kBetweenPages,
  kInSettingsDialog,
  kWithExtendedOpen,
  kInNestedDialog,
  kInConfigureDialog
};
constexpr const char* kWhere[] = {"after the batch start",        "amid a page's data",   "between pages",
                                  "in the settings dialog",       "with the extended dialog open",
                                  "in the nested dialog",         "in the configure dialog"};

// What the message must do there: answer, and what runs goes on intact (Go); be refused as busy
// (Busy); or end what runs, the scan or the driver (Ends: sent at each point of a batch of its own).
enum RuleE : uint8_t { Go, Busy, Ends };

class K773xAnyTime;
using ProbeFn = void (*)(K773xAnyTime& t, uint16_t wMsg);

// One message, or a range of them, of the dispatch table.
struct RowC {
  uint16_t wFirst;
  uint16_t wLast;
  RuleE scan;       // at each of the three points of the batch
  RuleE settings;   // inside the settings dialog's loop
  RuleE extended;   // from the host while the extended dialog is open
  RuleE nested;     // inside the loop of the dialog opened over it
  RuleE configure;  // inside the configure dialog's loop
  ProbeFn pfnSend;
};

// A host window whose timer runs one step inside whatever loop is running then.
struct TimerHostC {
  static inline std::function<void()> s_step;
  static plat::LRESULT QOXAPI Proc(plat::WindowHandle h, uint32_t msg, plat::WPARAM w, plat::LPARAM l) {
    if (msg != plat::WM_TIMER) return plat::DefWindowProc(h, msg, w, l);
    plat::KillTimer(h, 1);
    std::function<void()> step = std::move(s_step);
    s_step = nullptr;
    if (step) step();
    return 0;
  }
};

// A next module that keeps the horizontal resolution and the width the driver forwards with each
// page.
struct ForwardedC {
  static inline std::vector<int32_t> s_dpi, s_width;
  static QoxResult QOXAPI Entry(void*, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2) {
    if (wMsg == QOX_DRV_SET_RATIONAL && (lParam1 & 0xFFFF) == kTagXResolution) {
      const auto* v = reinterpret_cast<const int32_t*>(lParam2);
      s_dpi.push_back(v[1] != 0 ? v[0] / v[1] : 0);
    }
    if (wMsg == QOX_DRV_SET_LONG && (lParam1 & 0xFFFF) == kit::kImageWidth)
      s_width.push_back(static_cast<int32_t>(lParam2));
    return 0;
  }
};

int32_t QOXAPI OnPaint(int32_t, int32_t, QoxParam) { return 0; }
int32_t QOXAPI OnWrite(void*, const char*, const char*, const char*) { return 0; }
int32_t QOXAPI OnRead(void*, const char*, const char*, char*, int32_t) { return -1; }

class K773xAnyTime : public K773xScanModule {
 protected:
  void SetUp() override {
    K773xScanModule::SetUp();
    static const bool registered = [] {
      plat::WNDCLASS wc{};
      wc.lpfnWndProc = TimerHostC::Proc;
      wc.hInstance = plat::ModuleInstance();
      wc.lpszClassName = "K773xAnyTimeHost";
      return plat::RegisterClass(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    host = plat::CreateWindowEx(0, "K773xAnyTimeHost", "", plat::WS_POPUP, 0, 0, 10, 10, nullptr, 0,
                                plat::ModuleInstance(), nullptr);
    ASSERT_NE(host, nullptr);
    next.SetKeepsMessages(false);
  }
  void TearDown() override {
    TimerHostC::s_step = nullptr;
    plat::ClearInputScript();
    if (extended.hWnd != nullptr) plat::RunInputScript("click #2");
    plat::DestroyWindow(host);
    K773xScanModule::TearDown();
  }

  // A driver made anew on a fresh emulator with two sheets (or those asked), set for a duplex
  // scan-ahead batch at 100 dpi, and the tags it has.
  bool Fresh(int iSheets = kSheets) {
    if (drv.Record() != nullptr) drv.Close();
    hooks->pfnResetEmulator();
    EXPECT_EQ(drv.Open(), 0);
    Start("Sheets=" + std::to_string(iSheets) + "\n");
    Feeder(4);
    EXPECT_EQ(SetLong(kTagXResolution, 100), 0);
    EXPECT_EQ(SetLong(kTagYResolution, 100), 0);
    tags.clear();
    for (int32_t id : Ids())
      if (id != 0) tags.push_back(static_cast<uint16_t>(id));
    EXPECT_GT(tags.size(), 90u);
    return drv.Record() != nullptr && tags.size() > 90u;
  }

 public:
  using K773xScanModule::drv;
  using K773xScanModule::Scanner;

  QoxResult Send(uint16_t wMsg, QoxParam lParam1 = 0, QoxParam lParam2 = 0) {
    answers.push_back(drv.Send(wMsg, lParam1, lParam2));
    return answers.back();
  }
  // The tags a tag message goes to here: every one, in a scan too.
  const std::vector<uint16_t>& Tags() const { return tags; }
  // The tag's value type (2 text, 4 long, 5 rational), 0 when the message fails.
  uint16_t TypeOf(uint16_t wTagID) {
    uint16_t type = 0;
    drv.Send(QOX_DRV_GET_TYPE, TagParam(wTagID), reinterpret_cast<QoxParam>(&type));
    return type;
  }
  // One data request of the open page; its bytes belong to it.
  QoxResult ReadOnce() {
    std::vector<uint8_t> buffer(kBuffer);
    const QoxResult r = Send(QOX_DRV_DATA, kBuffer, reinterpret_cast<QoxParam>(buffer.data()));
    if (r > 0 && page != nullptr) page->insert(page->end(), buffer.begin(), buffer.begin() + r);
    return r;
  }
  // A whole page read where no scan ran before: start page, its data, end stack, then the scan
  // cleared; the page must be the front of the emulator's next sheet.
  void ScanOnePage() {
    const int sheet = Scanner().SheetsLoaded() + 1;
    std::vector<uint8_t> bytes;
    page = &bytes;
    if (Send(QOX_DRV_SPAGE) == 0) ReadToPageEnd();
    page = nullptr;
    EXPECT_GE(Send(QOX_DRV_SCAN_AHEAD_CLEAR), 0);
    EXPECT_TRUE(bytes == Generated(sheet, false)) << bytes.size() << " bytes";
  }

  // The scan's points: the batch runs on to its end, and every side must be as generated.
  void ScanBatch(const RowC& row) {
    if (!Fresh()) return;
    const int base = Scanner().SheetsLoaded();
    hooks->pfnEmulatorBus()->ClearLog();
    std::vector<std::vector<uint8_t>> sides(kSides);
    ASSERT_EQ(drv.Send(QOX_DRV_SPAGE), 0);
    page = &sides[0];
    Probe(row, kAfterBatchStart);
    ASSERT_GT(ReadOnce(), 0);
    Probe(row, kMidData);
    ReadToPageEnd();
    WaitForWindowsQueued();
    page = &sides[1];
    Probe(row, kBetweenPages);
    ReadSides(sides, 1);
    ExpectGenerated(sides, base);
  }
  // The rest of the open page and the end of its stack.
  void ReadToPageEnd() {
    while (ReadOnce() > 0) {
    }
    EXPECT_EQ(answers.back(), Shifted(QOX_ERR_ENDZONE));
    EXPECT_EQ(drv.Send(QOX_DRV_ESTACK), 0);
  }
  // The batch's sides from this one on, then the empty feeder.
  void ReadSides(std::vector<std::vector<uint8_t>>& sides, size_t first) {
    for (size_t i = first; i < sides.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "side " << i + 1);
      page = &sides[i];
      ASSERT_EQ(drv.Send(QOX_DRV_SPAGE), 0);
      ReadToPageEnd();
    }
    page = nullptr;
    EXPECT_EQ(drv.Send(QOX_DRV_SPAGE), Shifted(QOX_ERR_NOPAGE)) << "the feeder is empty";
  }
  // Front and back of every sheet after the first base ones, as the emulator generated them.
  void ExpectGenerated(const std::vector<std::vector<uint8_t>>& sides, int base) {
    for (size_t i = 0; i < sides.size(); ++i) {
      const std::vector<uint8_t> want = Generated(base + 1 + static_cast<int>(i) / 2, i % 2 != 0);
      EXPECT_TRUE(sides[i] == want) << "side " << i + 1 << ": " << sides[i].size() << " bytes, " << want.size()
                                    << " generated";
    }
  }
  // A message that ends the scan, alone at one point of a batch.
  void ScanEndedAt(const RowC& row, uint16_t wMsg, WhereE where) {
    if (!Fresh()) return;
    hooks->pfnEmulatorBus()->ClearLog();
    page = nullptr;  // the batch is cut short: its bytes are not compared
    ASSERT_EQ(drv.Send(QOX_DRV_SPAGE), 0);
    if (where != kAfterBatchStart) {
      ASSERT_GT(ReadOnce(), 0);
      if (where == kBetweenPages) {
        ReadToPageEnd();
        WaitForWindowsQueued();
      }
    }
    answers.clear();
    row.pfnSend(*this, wMsg);
    EXPECT_FALSE(answers.empty());
    for (QoxResult r : answers) EXPECT_NE(r, kBusy);  // an end is never refused as busy
    if (drv.Record() != nullptr) {
      EXPECT_GE(drv.Send(QOX_DRV_SCAN_AHEAD_CLEAR), 0);
    }
  }
  // Until the scan thread has queued every side: the emulator was asked for a sheet after the last.
  void WaitForWindowsQueued() { WaitForCommands(kOpObjectPosition, kSheets + 1); }
  // Until the emulator has received n commands of the operation since its log was cleared.
  void WaitForCommands(uint8_t ucOpcode, int n) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
      int seen = 0;
      for (const emu::EmuLogEntry& e : hooks->pfnEmulatorBus()->Log()) seen += e.opcode == ucOpcode;
      if (seen >= n) return;
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "the scan stopped before command " << n << " of 0x" << std::hex << int{ucOpcode};
        return;
      }
      std::this_thread::yield();
    }
  }

  // The modal dialog wDialog opens on a fresh driver, with the row's messages sent inside its loop
  // until Esc ends it; true when the driver is still there after it.
  bool InDialogLoop(const RowC& row, uint16_t wDialog, WhereE where) {
    if (!Fresh()) return false;
    bool ran = false;
    TimerHostC::s_step = [&] {
      Probe(row, where);
      ran = true;
    };
    plat::SetTimer(host, 1, 10, nullptr);
    const bool scripted = plat::SetInputScript("wait 100\nkey Esc");
    EXPECT_TRUE(scripted);
    if (!scripted) return false;
    EXPECT_EQ(drv.Send(wDialog), 0);
    EXPECT_TRUE(ran);
    return drv.Record() != nullptr;
  }
  // The settings dialog: the message is sent inside its loop.
  void InSettingsDialog(const RowC& row) {
    if (!InDialogLoop(row, QOX_DRV_SET_DIALOG, kInSettingsDialog)) return;
    EXPECT_EQ(drv.Send(QOX_DRV_RESTORE_VALUE), Shifted(QOX_ERR_PARAM)) << "nothing is left saved";
  }
  // The configure dialog: the message is sent inside its loop, once its walk of the devices has
  // run; after it the driver scans a whole page on the scanner it was opened on.
  void InConfigureDialog(const RowC& row) {
    if (!InDialogLoop(row, QOX_DRV_CONFIGURE_DIALOG, kInConfigureDialog)) return;
    ScanOnePage();
  }
  // The extended dialog: the message is sent with it open, then inside the loop of the about
  // dialog opened over it by its button (with the dialog opened anew when the first one ended it).
  // A page scanned in each of the two places may pull the next sheet ahead, which the clear after
  // it drops: the feeder holds two sheets for each.
  void WithExtendedDialog(const RowC& row) {
    for (WhereE where : {kWithExtendedOpen, kInNestedDialog}) {
      SCOPED_TRACE(kWhere[where]);
      if (drv.Record() == nullptr || extended.hWnd == nullptr) {
        if (!Fresh(2 * kSheets)) return;
        extended = {};
        ASSERT_TRUE(plat::SetInputScript(""));
        ASSERT_EQ(drv.Send(QOX_DRV_EXTENDED_DIALOG, 0, reinterpret_cast<QoxParam>(&extended)), 0);
        ASSERT_NE(extended.hWnd, nullptr);
      }
      if (where == kWithExtendedOpen) {
        Probe(row, where);
      } else {
        bool ran = false;
        TimerHostC::s_step = [&] {
          Probe(row, where);
          ran = true;
        };
        plat::SetTimer(host, 1, 10, nullptr);
        std::string error;
        EXPECT_TRUE(plat::RunInputScript("click #" + std::to_string(kAboutButton) + "\nwait 100\nkey Esc", &error))
            << error;
        EXPECT_TRUE(ran);
      }
      if (drv.Record() == nullptr) {
        EXPECT_EQ(extended.hWnd, nullptr) << "the dialog ended with the driver";
      }
    }
    if (drv.Record() == nullptr) return;
    ASSERT_NE(extended.hWnd, nullptr);
    std::string error;
    EXPECT_TRUE(plat::RunInputScript("click #2", &error)) << error;
    EXPECT_EQ(extended.hWnd, nullptr);
    EXPECT_EQ(drv.Send(QOX_DRV_RESTORE_VALUE), Shifted(QOX_ERR_PARAM)) << "nothing is left saved";
  }

  // Sends the row's messages at one place and checks the rule's answers.
  void Probe(const RowC& row, WhereE where) {
    RuleE ruleHere = where <= kBetweenPages ? row.scan
                 : where == kInSettingsDialog ? row.settings
                 : where == kWithExtendedOpen ? row.extended
                 : where == kInNestedDialog   ? row.nested
                                              : row.configure;
    rule = ruleHere;
    for (uint32_t m = row.wFirst; m <= row.wLast; ++m) {
      SCOPED_TRACE(testing::Message() << "message " << m << " " << kWhere[where]);
      answers.clear();
      row.pfnSend(*this, static_cast<uint16_t>(m));
      EXPECT_FALSE(answers.empty());
      if (ruleHere == Busy) {
        for (QoxResult r : answers) EXPECT_EQ(r, kBusy);
      }
    }
  }

  // A scan of three sheets that runs ahead until the pages-ahead limit holds its thread, then the
  // step; every side must arrive as generated with the scan's 100 dpi and one width.
  void RunAheadWith(const std::function<void()>& step) {
    constexpr int kPagesAhead = 5;
    ASSERT_TRUE(Fresh(3));
    ForwardedC::s_dpi.clear();
    ForwardedC::s_width.clear();
    ModuleLink forwarded{&ForwardedC::Entry, 0, this, 0};
    ASSERT_EQ(drv.SetNext(&forwarded), 0);
    const int base = Scanner().SheetsLoaded();
    hooks->pfnEmulatorBus()->ClearLog();
    std::vector<std::vector<uint8_t>> sides(6);
    page = &sides[0];
    ASSERT_EQ(drv.Send(QOX_DRV_SPAGE), 0);
    WaitForCommands(kOpRead, kPagesAhead * kReadsPerSide);  // the scan thread waits for the host now
    step();
    ReadSides(sides, 1);
    ExpectGenerated(sides, base);
    EXPECT_EQ(ForwardedC::s_dpi, std::vector<int32_t>(6, 100));
    ASSERT_EQ(ForwardedC::s_width.size(), 6u);
    EXPECT_EQ(ForwardedC::s_width, std::vector<int32_t>(6, ForwardedC::s_width[0]));
  }
  // The first page read to its end, which lets the scan thread start the last side.
  void LetTheLastSideStart() {
    ReadToPageEnd();
    WaitForCommands(kOpRead, 6 * kReadsPerSide);
  }

  std::vector<uint16_t> tags;
  RuleE rule = Go;  // of the message being sent
  std::vector<QoxResult> answers;
  std::vector<uint8_t>* page = nullptr;  // where the bytes of a data request go
  plat::WindowHandle host = nullptr;
  SDKModelessDlgRecord extended{};  // the extended dialog of the situation
  SDKModelessDlgRecord record{};    // one a message opens
};

// Probes: each sends its message with harmless arguments (all answers are kept).

void Plain(K773xAnyTime& t, uint16_t wMsg) { t.Send(wMsg); }

// The scanner's own model name.
void Perms(K773xAnyTime& t, uint16_t wMsg) {
  const std::string model = t.Ascii(QOX_TAG_SCANNER_ID);
  t.Send(wMsg, reinterpret_cast<QoxParam>(model.c_str()), 0);
}

void Next(K773xAnyTime& t, uint16_t wMsg) {
  ModuleLink link{};
  ASSERT_EQ(t.drv.GetNext(&link), 0);
  t.Send(wMsg, wMsg == QOX_DRV_SET_NEXT ? reinterpret_cast<QoxParam>(&link) : 0, reinterpret_cast<QoxParam>(&link));
}

// A dialog opened by the message; a modeless one is closed again.
void Dialog(K773xAnyTime& t, uint16_t wMsg) {
  t.record = {};
  const bool modeless = wMsg == QOX_DRV_EXTENDED_DIALOG || wMsg == QOX_DRV_WIA_DIALOG;
  t.Send(wMsg, 0, modeless ? reinterpret_cast<QoxParam>(&t.record) : 0);
  if (t.record.hWnd != nullptr) {
    EXPECT_TRUE(plat::RunInputScript("click #2"));
  }
}

void Paint(K773xAnyTime& t, uint16_t wMsg) {
  t.Send(wMsg, reinterpret_cast<QoxParam>(&OnPaint), 7);
  t.Send(wMsg, 0, 0);
}

void ErrorText(K773xAnyTime& t, uint16_t wMsg) {
  char text[256] = {};
  t.Send(wMsg, Shifted(QOX_ERR_NOPAGE), reinterpret_cast<QoxParam>(text));
}

// The reads of every tag: element 0, entry 0, and a buffer large enough for any text.
void TagRead(K773xAnyTime& t, uint16_t wMsg) {
  std::vector<char> out(kTextSize);
  const bool text = wMsg == QOX_DRV_GET_ASCII || wMsg == QOX_DRV_GET_ASCII_DEFAULT;
  for (uint16_t id : t.Tags()) t.Send(wMsg, TagParam(id, text ? 512 : 0), reinterpret_cast<QoxParam>(out.data()));
}

// Every tag set to what it holds.
void TagSet(K773xAnyTime& t, uint16_t wMsg) {
  for (uint16_t id : t.Tags()) {
    const uint16_t type = t.TypeOf(id);
    if (wMsg == QOX_DRV_SET_ASCII && type == 2) {
      char text[512] = {};
      if (t.drv.Send(QOX_DRV_GET_ASCII, TagParam(id, sizeof text), reinterpret_cast<QoxParam>(text)) == 0)
        t.Send(wMsg, TagParam(id), reinterpret_cast<QoxParam>(text));
    } else if (wMsg == QOX_DRV_SET_LONG && type == 4) {
      int32_t v = 0;
      if (t.drv.Send(QOX_DRV_GET_LONG, TagParam(id), reinterpret_cast<QoxParam>(&v)) == 0) t.Send(wMsg, TagParam(id), v);
    } else if (wMsg == QOX_DRV_SET_RATIONAL && type == 5) {
      int32_t v[2] = {};
      if (t.drv.Send(QOX_DRV_GET_RATIONAL, TagParam(id), reinterpret_cast<QoxParam>(v)) == 0)
        t.Send(wMsg, TagParam(id), reinterpret_cast<QoxParam>(v));
    } else if (wMsg == QOX_DRV_SET_LENGTH) {
      int32_t n = 0;
      if (t.drv.Send(QOX_DRV_GET_LENGTH, TagParam(id), reinterpret_cast<QoxParam>(&n)) == 0) t.Send(wMsg, TagParam(id), n);
    }
  }
}

void TagDefault(K773xAnyTime& t, uint16_t wMsg) {
  for (uint16_t id : t.Tags()) t.Send(wMsg, TagParam(id));
}

// Saves are settled again: twice saved, once flushed, once restored.
void TagSaved(K773xAnyTime& t, uint16_t wMsg) {
  for (uint16_t id : t.Tags()) {
    if (wMsg != QOX_DRV_SAVE_VALUE) t.drv.Send(QOX_DRV_SAVE_VALUE, TagParam(id));
    t.Send(wMsg, TagParam(id));
    if (wMsg == QOX_DRV_SAVE_VALUE) t.drv.Send(QOX_DRV_FLUSH_VALUE, TagParam(id));
  }
}

void SettingsFile(K773xAnyTime& t, uint16_t wMsg) { t.Send(wMsg, 0, 0); }

void SettingsCallback(K773xAnyTime& t, uint16_t wMsg) {
  t.Send(wMsg, wMsg == QOX_DRV_SAVE_FILE_EX ? reinterpret_cast<QoxParam>(&OnWrite) : reinterpret_cast<QoxParam>(&OnRead),
         0);
}

// Another driver of the module opened and closed.
void OtherDriver(K773xAnyTime& t, uint16_t) {
  qoxhost::DriverC other{e2e::RealModule()};
  t.answers.push_back(other.Open());
  t.answers.push_back(other.Close());
}

void Level(K773xAnyTime& t, uint16_t wMsg) {
  ModuleLink slot{};
  t.Send(wMsg, 0, reinterpret_cast<QoxParam>(&slot));
}

// A start page where a page may be open: read on as part of it; where none runs, a whole page
// (unless it is refused there).
void StartPage(K773xAnyTime& t, uint16_t wMsg) {
  if (t.page == nullptr && t.rule != Busy) {
    t.ScanOnePage();
  } else {
    t.Send(wMsg);
  }
}

void Data(K773xAnyTime& t, uint16_t) { t.ReadOnce(); }

void Stack(K773xAnyTime& t, uint16_t wMsg) {
  int32_t answer = -1;
  t.Send(wMsg, 1, reinterpret_cast<QoxParam>(&answer));
}

void Close(K773xAnyTime& t, uint16_t wMsg) {
  if (t.Send(wMsg) == 0) t.drv.Close();  // the record is gone: only the host's side forgets it
}

void Gamma(K773xAnyTime& t, uint16_t wMsg) {
  const bool dither = wMsg == QOX_DRV_SEND_DITHER || wMsg == QOX_DRV_READ_DITHER_FILE;
  t.Send(wMsg, TagParam(dither ? 1352 : 1387), 0);
}

void Counters(K773xAnyTime& t, uint16_t wMsg) {
  char text[256] = "";
  t.Send(wMsg, TagParam(sizeof text), reinterpret_cast<QoxParam>(text));
}

constexpr RowC kRows[] = {
    {QOX_DRV_PERMISSIONS, QOX_DRV_PERMISSIONS, Go, Go, Go, Go, Go, Perms},
    {QOX_DRV_SET_NEXT, QOX_DRV_SET_NEXT, Go, Go, Go, Go, Go, Next},
    {QOX_DRV_GET_NEXT, QOX_DRV_GET_NEXT, Go, Go, Go, Go, Go, Next},
    {QOX_DRV_SET_DIALOG, QOX_DRV_SET_DIALOG, Go, Busy, Go, Busy, Busy, Dialog},
    {QOX_DRV_ABOUT_DIALOG, QOX_DRV_ABOUT_DIALOG, Go, Busy, Go, Busy, Busy, Dialog},
    {QOX_DRV_CONFIGURE_DIALOG, QOX_DRV_CONFIGURE_DIALOG, Busy, Busy, Go, Busy, Busy, Dialog},
    {QOX_DRV_SET_MORE, QOX_DRV_AREA_DIALOG, Go, Busy, Go, Busy, Busy, Dialog},
    {QOX_DRV_EXTENDED_DIALOG, QOX_DRV_EXTENDED_DIALOG, Go, Busy, Busy, Busy, Busy, Dialog},
    {QOX_DRV_SET_PAINT_CALLBACK, QOX_DRV_SET_PAINT_CALLBACK, Go, Go, Go, Go, Go, Paint},
    {QOX_DRV_WIA_DIALOG, QOX_DRV_WIA_DIALOG, Go, Busy, Busy, Busy, Busy, Dialog},
    {QOX_DRV_SET_ERROR, QOX_DRV_SET_ERROR, Go, Go, Go, Go, Go, Plain},
    {QOX_DRV_GET_STRING, QOX_DRV_GET_STRING, Go, Go, Go, Go, Go, ErrorText},
    {QOX_DRV_GET_LONG, QOX_DRV_GET_TWAIN_INFO, Go, Go, Go, Go, Go, TagRead},
    {QOX_DRV_SET_ASCII, QOX_DRV_SET_LENGTH, Go, Go, Go, Go, Go, TagSet},
    {QOX_DRV_GET_LONG_DEFAULT, QOX_DRV_GET_LENGTH_DEFAULT, Go, Go, Go, Go, Go, TagRead},
    {QOX_DRV_SET_DEFAULT, QOX_DRV_SET_DEFAULT, Go, Go, Go, Go, Go, TagDefault},
    {QOX_DRV_GET_TYPE, QOX_DRV_GET_TYPE, Go, Go, Go, Go, Go, TagRead},
    {QOX_DRV_SAVE_VALUE, QOX_DRV_RESTORE_VALUE, Go, Go, Go, Go, Go, TagSaved},
    {QOX_DRV_SAVE_FILE, QOX_DRV_RESTORE_FILE, Go, Go, Go, Go, Go, SettingsFile},
    {QOX_DRV_SAVE_FILE_EX, QOX_DRV_RESTORE_FILE_EX, Go, Go, Go, Go, Go, SettingsCallback},
    {QOX_DRV_GET_AFFECT_COUNT, QOX_DRV_GET_AFFECT, Go, Go, Go, Go, Go, TagRead},
    {QOX_DRV_CHOICE_COUNT, QOX_DRV_CHOICE_FLAGS, Go, Go, Go, Go, Go, TagRead},
    {QOX_DRV_GET_INSTANCE, QOX_DRV_GET_INSTANCE, Go, Go, Go, Go, Go, Plain},  // passed on
    {QOX_DRV_NDRIVER, QOX_DRV_NDRIVER, Go, Go, Go, Go, Go, OtherDriver},
    {QOX_DRV_NSTACK, QOX_DRV_NZONE, Go, Go, Go, Go, Busy, Level},
    {QOX_DRV_SDRIVER, QOX_DRV_SDRIVER, Busy, Busy, Go, Busy, Busy, Plain},
    {QOX_DRV_SSTACK, QOX_DRV_SSTACK, Go, Go, Go, Go, Go, Plain},
    {QOX_DRV_SPAGE, QOX_DRV_SPAGE, Go, Go, Go, Go, Busy, StartPage},
    {QOX_DRV_SZONE, QOX_DRV_SZONE, Go, Go, Go, Go, Go, Plain},
    {QOX_DRV_EDRIVER, QOX_DRV_EDRIVER, Ends, Busy, Ends, Busy, Busy, Close},
    {QOX_DRV_ESTACK, QOX_DRV_EZONE, Ends, Go, Go, Go, Go, Plain},
    {QOX_DRV_NDATA, QOX_DRV_NDATA, Go, Go, Go, Go, Go, Plain},
    {QOX_DRV_DATA, QOX_DRV_DATA, Go, Go, Go, Go, Go, Data},
    {QOX_DRV_FORWARD, QOX_DRV_FORWARD, Go, Go, Go, Go, Go, Plain},
    {QOX_DRV_STACK, QOX_DRV_STACK, Go, Go, Go, Go, Busy, Stack},
    {QOX_DRV_SCAN_AHEAD_CLEAR, QOX_DRV_SCAN_AHEAD_CLEAR, Ends, Go, Go, Go, Go, Plain},
    {QOX_DRV_SEND_GAMMA, QOX_DRV_READ_DITHER_FILE, Go, Go, Go, Go, Go, Gamma},
    {QOX_DRV_GET_COUNTERS, QOX_DRV_SET_COUNTERS, Go, Go, Go, Go, Go, Counters},
    {0x1234, 0x1234, Go, Go, Go, Go, Go, Plain},  // no row: passed on
};

TEST_F(K773xAnyTime, EveryMessageAtEachPointOfADuplexScanAheadBatch) {
  for (const RowC& row : kRows) {
    SCOPED_TRACE(testing::Message() << "row " << row.wFirst);
    if (row.scan != Ends) {
      ScanBatch(row);
      continue;
    }
    for (uint32_t m = row.wFirst; m <= row.wLast; ++m)
      for (WhereE where : {kAfterBatchStart, kMidData, kBetweenPages}) {
        SCOPED_TRACE(testing::Message() << "message " << m << " " << kWhere[where]);
        ScanEndedAt(row, static_cast<uint16_t>(m), where);
      }
  }
}

TEST_F(K773xAnyTime, EveryMessageInsideTheSettingsDialog) {
  for (const RowC& row : kRows) {
    SCOPED_TRACE(testing::Message() << "row " << row.wFirst);
    InSettingsDialog(row);
  }
}

TEST_F(K773xAnyTime, EveryMessageInsideTheConfigureDialog) {
  for (const RowC& row : kRows) {
    SCOPED_TRACE(testing::Message() << "row " << row.wFirst);
    InConfigureDialog(row);
  }
}

TEST_F(K773xAnyTime, EveryMessageWithTheExtendedDialogOpenAndInsideTheDialogOpenedOverIt) {
  for (const RowC& row : kRows) {
    SCOPED_TRACE(testing::Message() << "row " << row.wFirst);
    WithExtendedDialog(row);
  }
}

// The settings dialog opened while the scan runs ahead shapes the choices its own controls show
// (the dialog of a K7739D without the image option offers 200 to 400 dpi): a page the scan thread
// starts meanwhile keeps the scan's 100 dpi in what it reports.
TEST_F(K773xAnyTime, ASettingsDialogOpenDuringAScanLeavesTheScansValues) {
  hooks->pfnForceOptions(0, K773X_OPT_IMAGE);
  RunAheadWith([&] {
    TimerHostC::s_step = [&] { LetTheLastSideStart(); };
    plat::SetTimer(host, 1, 10, nullptr);
    ASSERT_TRUE(plat::SetInputScript("wait 100\nkey Esc"));
    EXPECT_EQ(drv.Send(QOX_DRV_SET_DIALOG), 0);
    EXPECT_FALSE(TimerHostC::s_step) << "the step ran in the dialog";
  });
}

// The limits of a window (the size step, the widest and the longest page) follow the bit depth:
// the host's depth set meanwhile moves the host's limits, while a page the scan thread starts keeps
// those of the scan's depth, so that every page's width is that of the data it carries.
TEST_F(K773xAnyTime, DepthsTheHostSetsDuringAScanLeaveTheScansLimits) {
  struct Case {
    const char* name;
    std::vector<std::pair<uint16_t, int32_t>> sets;
  } const cases[] = {
      {"the depth", {{kTagBitsPerSample, 8}}},
      // Black and white withheld: the depth reads 8, whose limits the compression's set applies.
      {"a mode limit, then a compression", {{kit::kModeLimit, 1}, {kit::kCompression, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t during = 0;
    RunAheadWith([&] {
      ASSERT_GT(ReadOnce(), 0);  // the page's tags reach the host's tags first
      for (auto [id, value] : c.sets) EXPECT_EQ(SetLong(id, value), 0);
      during = Long(kit::kImageWidth);
      LetTheLastSideStart();
    });
    // The host's width then was that of its own depth, as where no scan runs.
    for (auto [id, value] : c.sets) ASSERT_EQ(SetLong(id, value), 0);
    EXPECT_EQ(during, Long(kit::kImageWidth));
  }
}

// A start that needed configuring (every INQUIRY failed: the walk found nothing, the dialog was
// cancelled) leaves the device list to be built again, and a later start opens the scanner. The
// list is built by the next read of Config_1, which walks the devices: never under a running scan,
// whose pages all arrive; and a read where none runs leaves the device on the scanner, which then
// scans every page.
TEST_F(K773xAnyTime, TheDeviceListReadAfterAStartThatNeededConfiguring) {
  for (bool during : {true, false}) {
    SCOPED_TRACE(during ? "read during a scan" : "read before it");
    drv.Close();
    e2e::WriteSettings(settings,
                       "Transport=emulator\n[Emulator]\nSheets=2\n[k773x]\nModel=K7739D\nConnection=SCSI 2\n");
    hooks->pfnResetEmulator();
    ASSERT_EQ(drv.Open(), 0);
    emu::EmuFault inquiries;
    inquiries.kind = emu::EmuFault::AdapterError;
    inquiries.opcode = 0x12;
    inquiries.count = 1000;
    hooks->pfnEmulatorBus()->Inject(inquiries);
    ASSERT_EQ(drv.Send(QOX_DRV_SDRIVER), Shifted(QOX_ERR_NOTCONFIGURED));
    hooks->pfnEmulatorBus()->ClearFaults();
    ASSERT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
    link = next.Link();
    ASSERT_EQ(drv.SetNext(&link), 0);
    Feeder(4);
    ASSERT_EQ(SetLong(kTagXResolution, 100), 0);
    ASSERT_EQ(SetLong(kTagYResolution, 100), 0);
    if (!during) {
      EXPECT_EQ(ChoiceAscii(kit::kConfig1, 0), "K7739D on SCSI 2");
    }
    const int base = Scanner().SheetsLoaded();
    std::vector<std::vector<uint8_t>> sides(kSides);
    page = &sides[0];
    ASSERT_EQ(drv.Send(QOX_DRV_SPAGE), 0);
    ASSERT_GT(ReadOnce(), 0);
    if (during) {
      EXPECT_EQ(Ascii(kit::kConfig1), "K7739D on SCSI 2");
    }
    ReadToPageEnd();
    ReadSides(sides, 1);
    ExpectGenerated(sides, base);
    if (during) {
      EXPECT_EQ(ChoiceAscii(kit::kConfig1, 0), "K7739D on SCSI 2") << "built once no scan runs";
    }
  }
}

}  // namespace
