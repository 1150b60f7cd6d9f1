// The host's messages as outside bytes: the input is a sequence of messages to a driver opened
// on the emulated scanner, each with its parameters (small or large numbers, texts and buffers
// taken from the input, the fuzzer's own callbacks and chain module). What a host can only do to
// itself is left out: wild or freed addresses, code addresses that are not callbacks, a buffer
// smaller than the message says. The dialogs get a script of input steps from the input (keys,
// clicks, typing, waits), so no user is waited for: once the steps are used up, the dialog is
// cancelled. Every message must return, and closing must free everything.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/qoxabi.h"
#include "core/qoxmsg.h"
#include "host/hostcb.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

// How a message uses its parameters.
enum class KindE : uint8_t {
  Plain,       // lParam1 a tag parameter, lParam2 a number
  Out,         // lParam2 a result of n bytes
  OutText,     // lParam2 a text buffer whose size the high word of lParam1 gives
  ChoiceText,  // lParam2 a text buffer of the size message 1044 gives
  InText,      // lParam2 a text
  InPair,      // lParam2 two 32-bit numbers
  SetLong,     // lParam2 a number, or a callback for the tags that hold addresses
  Perms,       // lParam1 a text, lParam2 flags
  SetNext,     // lParam1 the fuzzer's chain module's link, or none
  GetNext,     // lParam2 a link to fill
  Paint,       // lParam1 a paint callback of the fuzzer, or none
  Files,       // lParam1 a section, lParam2 a file of the settings folder
  Writer,      // lParam1 the fuzzer's tag writer
  Reader,      // lParam1 the fuzzer's tag reader
  Slot,        // lParam2 a link slot the driver fills
  Counters,    // lParam1's low word the size of the text buffer at lParam2
  ErrorText,   // lParam2 a buffer of 128 bytes
  Data,        // lParam1's low word the size of the data buffer at lParam2
  NoOwner,     // lParam1 a tag parameter, lParam2 no owner window
  Dialog,      // lParam1 no owner window, lParam2 flags; a script of steps armed first
  Modeless,    // the same, lParam2 a modeless dialog record with the fuzzer's callbacks
  Reopen,      // close the driver and open it again
  Second,      // open a second driver on the module (closed at the end)
};

struct MsgC {
  uint16_t wMsg;
  KindE kind;
  uint8_t nOut = 0;
};

// The protocol's messages. The gamma and dither file messages ask the headless file dialog,
// which cancels.
constexpr MsgC kMessages[] = {
    {QOX_DRV_SET_DIALOG, KindE::Dialog},
    {QOX_DRV_ABOUT_DIALOG, KindE::Dialog},
    {QOX_DRV_CONFIGURE_DIALOG, KindE::Dialog},
    {QOX_DRV_SET_MORE, KindE::Dialog},
    {QOX_DRV_AREA_DIALOG, KindE::Dialog},
    {QOX_DRV_EXTENDED_DIALOG, KindE::Modeless},
    {QOX_DRV_WIA_DIALOG, KindE::Modeless},
    {QOX_DRV_PERMISSIONS, KindE::Perms},
    {QOX_DRV_SET_NEXT, KindE::SetNext},
    {QOX_DRV_GET_NEXT, KindE::GetNext},
    {QOX_DRV_SET_PAINT_CALLBACK, KindE::Paint},
    {QOX_DRV_SET_ERROR, KindE::Plain},
    {QOX_DRV_GET_STRING, KindE::ErrorText},
    {QOX_DRV_GET_INSTANCE, KindE::Out, 8},
    {QOX_DRV_GET_LONG, KindE::Out, 4},
    {QOX_DRV_GET_RATIONAL, KindE::Out, 8},
    {QOX_DRV_GET_ASCII, KindE::OutText},
    {QOX_DRV_GET_LENGTH, KindE::Out, 4},
    {QOX_DRV_GET_TWAIN_INFO, KindE::Out, 4},
    {QOX_DRV_SET_ASCII, KindE::InText},
    {QOX_DRV_SET_LONG, KindE::SetLong},
    {QOX_DRV_SET_RATIONAL, KindE::InPair},
    {QOX_DRV_SET_LENGTH, KindE::Plain},
    {QOX_DRV_GET_LONG_DEFAULT, KindE::Out, 4},
    {QOX_DRV_GET_RATIONAL_DEFAULT, KindE::Out, 8},
    {QOX_DRV_GET_ASCII_DEFAULT, KindE::OutText},
    {QOX_DRV_GET_LENGTH_DEFAULT, KindE::Out, 4},
    {QOX_DRV_SET_DEFAULT, KindE::Plain},
    {QOX_DRV_GET_TYPE, KindE::Out, 2},
    {QOX_DRV_SAVE_VALUE, KindE::Plain},
    {QOX_DRV_FLUSH_VALUE, KindE::Plain},
    {QOX_DRV_RESTORE_VALUE, KindE::Plain},
    {QOX_DRV_SAVE_FILE, KindE::Files},
    {QOX_DRV_RESTORE_FILE, KindE::Files},
    {QOX_DRV_SAVE_FILE_EX, KindE::Writer},
    {QOX_DRV_RESTORE_FILE_EX, KindE::Reader},
    {QOX_DRV_GET_AFFECT_COUNT, KindE::Out, 2},
    {QOX_DRV_GET_AFFECT, KindE::Out, 2},
    {QOX_DRV_SET_ARRAY, KindE::Plain},
    {QOX_DRV_CHOICE_COUNT, KindE::Out, 2},
    {QOX_DRV_CHOICE_LONG, KindE::Out, 4},
    {QOX_DRV_CHOICE_RATIONAL, KindE::Out, 8},
    {QOX_DRV_CHOICE_ASCII, KindE::ChoiceText},
    {QOX_DRV_CHOICE_ASCII_LEN, KindE::Out, 2},
    {QOX_DRV_CHOICE_FLAGS, KindE::Out, 4},
    {QOX_DRV_NDRIVER, KindE::Second},
    {QOX_DRV_NSTACK, KindE::Slot},
    {QOX_DRV_NPAGE, KindE::Slot},
    {QOX_DRV_NZONE, KindE::Slot},
    {QOX_DRV_SDRIVER, KindE::Plain},
    {QOX_DRV_SSTACK, KindE::Plain},
    {QOX_DRV_SPAGE, KindE::Plain},
    {QOX_DRV_SZONE, KindE::Plain},
    {QOX_DRV_EDRIVER, KindE::Reopen},
    {QOX_DRV_ESTACK, KindE::Plain},
    {QOX_DRV_EPAGE, KindE::Plain},
    {QOX_DRV_EZONE, KindE::Plain},
    {QOX_DRV_NEXTPAGE, KindE::Plain},
    {QOX_DRV_NDATA, KindE::Plain},
    {QOX_DRV_NDATA_NEXT, KindE::Plain},
    {QOX_DRV_DATA, KindE::Data},
    {QOX_DRV_FORWARD, KindE::Plain},
    {QOX_DRV_STACK, KindE::Out, 4},
    {QOX_DRV_SCAN_AHEAD_CLEAR, KindE::Plain},
    {QOX_DRV_SEND_GAMMA, KindE::Plain},
    {QOX_DRV_SEND_DITHER, KindE::Plain},
    {QOX_DRV_READ_GAMMA_FILE, KindE::NoOwner},
    {QOX_DRV_READ_DITHER_FILE, KindE::NoOwner},
    {QOX_DRV_BARDATAREADY, KindE::Plain},
    {QOX_DRV_GET_COUNTERS, KindE::Counters},
    {QOX_DRV_SET_COUNTERS, KindE::InText},
};

// Messages a raw number may not name: those whose parameters the table's own kinds give (a
// window, a buffer, the open and close).
bool Excluded(uint16_t wMsg) {
  for (const MsgC& m : kMessages)
    if (m.wMsg == wMsg) return true;
  return false;
}

constexpr uint16_t kTagYield = 1299, kTagPreviewCallback = 1681;
constexpr size_t kMaxMessages = 48;
constexpr size_t kMaxText = 300;

std::vector<uint16_t> g_ids;           // the started driver's tag ids
fuzz::ReaderC* g_pInput = nullptr;     // the input, for the callbacks
int32_t g_lYield = 0;

int32_t QOXAPI Yield() { return g_lYield; }
int32_t QOXAPI PaintA(int32_t, QoxParam, QoxParam) { return 0; }
int32_t QOXAPI PaintB(int32_t, QoxParam, QoxParam) { return g_pInput && g_pInput->U8() < 32 ? -1 : 0; }
int32_t QOXAPI Writer(const char*, const char*, const char*, void*) {
  return g_pInput && g_pInput->U8() < 16 ? -4512 : 0;
}
int32_t QOXAPI DialogDone(SDKModelessDlgRecord*) { return g_pInput && g_pInput->U8() < 32 ? -1 : 0; }
int32_t QOXAPI Reader(const char*, const char*, const char* lpszDefault, char* pBuffer, int32_t iSize, void*) {
  if (iSize <= 0) return 0;
  std::string text = g_pInput && g_pInput->U8() < 128 ? g_pInput->Text(kMaxText) : (lpszDefault ? lpszDefault : "");
  size_t n = std::min(text.size(), static_cast<size_t>(iSize - 1));
  std::memcpy(pBuffer, text.data(), n);
  pBuffer[n] = '\0';
  return static_cast<int32_t>(n);
}

uint16_t TagId(fuzz::ReaderC& in) {
  uint8_t how = in.U8();
  if (how < 224 && !g_ids.empty()) return g_ids[in.Below(static_cast<uint32_t>(g_ids.size()))];
  if (how < 240) return 0;
  return in.U16();
}

uint16_t Index(fuzz::ReaderC& in) {
  uint8_t how = in.U8();
  return how < 200 ? how % 4 : how < 240 ? static_cast<uint16_t>(-(how % 4)) : in.U16();
}

QoxParam TagParam(uint16_t wTagID, uint16_t wIndex) {
  return static_cast<QoxParam>(static_cast<uint32_t>(wTagID) | (static_cast<uint32_t>(wIndex) << 16));
}

// A file name of the settings folder: a few fixed ones, or letters and digits from the input.
std::string FileName(fuzz::ReaderC& in) {
  switch (in.U8() % 4) {
    case 0: return "setscan.ini";
    case 1: return "other.ini";
    case 2: return "SETSCAN.INI";
    default: {
      std::string name;
      for (char c : in.Text(16))
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) name.push_back(c);
      return name.empty() ? "x.ini" : name + ".ini";
    }
  }
}

// Up to eight input steps for the next dialogs: keys, clicks on controls (the ids of OK, Cancel
// and the low ones the templates use, or any), typing, time passing. No pictures are taken.
std::string DialogScript(fuzz::ReaderC& in) {
  static constexpr const char* kKeys[] = {"Enter", "Esc", "Tab", "Shift+Tab", "Space", "Up", "Down",
                                          "Left", "Right", "Home", "End", "Alt+O", "Shift+Enter", "F4"};
  std::string script;
  for (uint8_t n = in.U8() % 9; n > 0; --n) {
    switch (in.U8() % 5) {
      case 0:
        script += std::string("key ") + kKeys[in.Below(std::size(kKeys))];
        break;
      case 1:
      case 2: {
        const uint8_t how = in.U8();
        const uint32_t id = how < 64 ? 1 + how % 2 : how < 224 ? 1000 + how % 64 : in.U16();
        script += (how % 3 ? "click #" : "dblclick #") + std::to_string(id);
        break;
      }
      case 3: {
        std::string text;
        for (char c : in.Text(12))
          if (c >= ' ' && c <= '~') text.push_back(c);
        script += "type " + text;
        break;
      }
      default:
        script += "wait " + std::to_string(in.U16() % 5000);
        break;
    }
    script += '\n';
  }
  return script;
}

// Everything a message's parameters point at lives here until the input's end: the driver may
// keep a text or a link it was given.
struct KeepC {
  std::vector<std::unique_ptr<std::vector<char>>> buffers;
  char* Buffer(size_t n) {
    buffers.push_back(std::make_unique<std::vector<char>>(n));
    return buffers.back()->data();
  }
  char* Text(const std::string& s) {
    char* p = Buffer(s.size() + 1);
    std::memcpy(p, s.c_str(), s.size() + 1);
    return p;
  }
};

class SessionC {
 public:
  explicit SessionC(fuzz::ReaderC& in) : m_in(in) {}

  void Run() {
    m_pDrv = std::make_unique<qoxhost::DriverC>(fuzz::Module());
    fuzz::Require(m_pDrv->Open() == 0, "the driver opened");
    if (m_in.U8() % 8 != 0) m_pDrv->Send(QOX_DRV_SDRIVER);
    for (size_t i = 0; i < kMaxMessages && !m_in.Empty(); ++i) One();
    for (auto& d : m_others) d->Close();
    m_pDrv->Close();
  }

 private:
  void One() {
    uint8_t pick = m_in.U8();
    MsgC msg{0, KindE::Plain};
    if (pick < 240) {
      msg = kMessages[pick % std::size(kMessages)];
    } else {
      msg.wMsg = m_in.U16();
      if (Excluded(msg.wMsg)) return;
    }
    if (m_in.U8() < 8) g_lYield = -1 - (m_in.U8() % 4);  // the host ends the waits
    else g_lYield = 0;
    uint16_t id = TagId(m_in), index = Index(m_in);
    QoxParam p1 = TagParam(id, index), p2 = fuzz::Number(m_in);
    switch (msg.kind) {
      case KindE::Plain:
        break;
      case KindE::NoOwner:
        p2 = 0;
        break;
      case KindE::Dialog:
      case KindE::Modeless: {
        fuzz::Hooks().pfnRunDialogScript(DialogScript(m_in).c_str(), nullptr);
        p1 = 0;
        p2 = static_cast<QoxParam>(static_cast<uint32_t>(fuzz::Number(m_in)));
        if (msg.kind == KindE::Modeless) {
          auto* record = reinterpret_cast<SDKModelessDlgRecord*>(m_keep.Buffer(sizeof(SDKModelessDlgRecord)));
          record->dwFlags = static_cast<uint32_t>(p2);
          if (m_in.U8() % 4) record->pfnOk = record->pfnCancel = &DialogDone;
          p2 = reinterpret_cast<QoxParam>(record);
        }
        break;
      }
      case KindE::Out:
        p2 = Out(msg.nOut);
        break;
      case KindE::OutText:
        p2 = reinterpret_cast<QoxParam>(m_keep.Buffer(index));
        break;
      case KindE::ChoiceText: {
        uint16_t n = 0;
        m_pDrv->Send(QOX_DRV_CHOICE_ASCII_LEN, p1, reinterpret_cast<QoxParam>(&n));
        p2 = reinterpret_cast<QoxParam>(m_keep.Buffer(n));
        break;
      }
      case KindE::InText:
      case KindE::Perms:
        p2 = m_in.U8() < 16 ? 0 : reinterpret_cast<QoxParam>(m_keep.Text(m_in.Text(kMaxText)));
        if (msg.kind == KindE::Perms) std::swap(p1, p2);
        break;
      case KindE::InPair: {
        auto* v = reinterpret_cast<int32_t*>(m_keep.Buffer(8));
        v[0] = fuzz::Number(m_in);
        v[1] = fuzz::Number(m_in);
        p2 = reinterpret_cast<QoxParam>(v);
        break;
      }
      case KindE::SetLong:
        if (id == kTagYield) p2 = m_in.U8() % 2 ? reinterpret_cast<QoxParam>(&Yield) : 0;
        if (id == kTagPreviewCallback) p2 = 0;
        break;
      case KindE::SetNext:
        p1 = m_in.U8() % 4 == 0 ? 0 : reinterpret_cast<QoxParam>(NextLink());
        break;
      case KindE::GetNext:
      case KindE::Slot:
        p2 = Out(sizeof(ModuleLink));
        break;
      case KindE::Paint: {
        uint8_t which = m_in.U8() % 3;
        p1 = which == 0 ? 0 : reinterpret_cast<QoxParam>(which == 1 ? &PaintA : &PaintB);
        break;
      }
      case KindE::Files:
        p1 = m_in.U8() % 2 ? 0 : reinterpret_cast<QoxParam>(m_keep.Text(m_in.Text(40)));
        p2 = m_in.U8() % 2 ? 0 : reinterpret_cast<QoxParam>(m_keep.Text(FileName(m_in)));
        break;
      case KindE::Writer:
      case KindE::Reader:
        p1 = m_in.U8() % 8 == 0 ? 0
             : msg.kind == KindE::Writer ? reinterpret_cast<QoxParam>(&Writer)
                                         : reinterpret_cast<QoxParam>(&Reader);
        break;
      case KindE::Counters: {
        int16_t n = static_cast<int16_t>(m_in.U8() % 64 - 4);
        p1 = static_cast<uint16_t>(n);
        p2 = reinterpret_cast<QoxParam>(m_keep.Buffer(n > 0 ? static_cast<size_t>(n) : 0));
        break;
      }
      case KindE::ErrorText:
        p1 = fuzz::Number(m_in);
        p2 = reinterpret_cast<QoxParam>(m_keep.Buffer(128));
        break;
      case KindE::Data: {
        uint16_t n = m_in.U8() < 128 ? m_in.U16() : m_in.U8();
        p1 = n;
        p2 = reinterpret_cast<QoxParam>(m_keep.Buffer(n));
        break;
      }
      case KindE::Reopen:
        m_pDrv->Close();
        fuzz::Require(m_pDrv->Open() == 0, "the driver opened again");
        if (m_in.U8() % 2) m_pDrv->Send(QOX_DRV_SDRIVER);
        return;
      case KindE::Second:
        if (m_others.size() < 2) {
          m_others.push_back(std::make_unique<qoxhost::DriverC>(fuzz::Module()));
          fuzz::Require(m_others.back()->Open() == 0, "a second driver opened");
          if (m_in.U8() % 2) m_others.back()->Send(QOX_DRV_SDRIVER);
        }
        return;
    }
    m_pDrv->Send(msg.wMsg, p1, p2);
  }

  QoxParam Out(size_t n) { return reinterpret_cast<QoxParam>(m_keep.Buffer(n)); }

  ModuleLink* NextLink() {
    if (!m_pNext) m_pNext = std::make_unique<qoxhost::ChainModuleC>();
    m_pNext->SetFillsSlots(m_in.U8() % 2 == 0);
    auto* link = reinterpret_cast<ModuleLink*>(m_keep.Buffer(sizeof(ModuleLink)));
    *link = m_pNext->Link();
    return link;
  }

  fuzz::ReaderC& m_in;
  KeepC m_keep;  // outlives the drivers below: destroyed after them
  std::unique_ptr<qoxhost::ChainModuleC> m_pNext;
  std::unique_ptr<qoxhost::DriverC> m_pDrv;
  std::vector<std::unique_ptr<qoxhost::DriverC>> m_others;
};

// The ids a started driver answers to (tag 0 lists them by index).
std::vector<uint16_t> StartedIds() {
  fuzz::Reset();
  fuzz::WriteFile("setscan.ini", fuzz::EmulatorSettings());
  qoxhost::DriverC drv(fuzz::Module());
  fuzz::Require(drv.Open() == 0 && drv.Send(QOX_DRV_SDRIVER) == 0, "a driver started");
  std::vector<uint16_t> ids;
  for (uint16_t i = 0;; ++i) {
    int32_t id = 0;
    if (drv.Send(QOX_DRV_GET_LONG, TagParam(0, i), reinterpret_cast<QoxParam>(&id)) != 0 || id == 0) break;
    ids.push_back(static_cast<uint16_t>(id));
  }
  drv.Close();
  return ids;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_ids = StartedIds();
  fuzz::Require(!g_ids.empty(), "the started driver's tag ids");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Reset();
  fuzz::WriteFile("setscan.ini", fuzz::EmulatorSettings());
  fuzz::RemoveFile("other.ini");
  const size_t blocks = fuzz::Hooks().pfnLiveMemBlocks();
  fuzz::ReaderC in(data, size);
  g_pInput = &in;
  fuzz::Hooks().pfnRunDialogScript(nullptr, nullptr);  // no steps left from the input before
  {
    SessionC session(in);
    session.Run();
  }
  g_pInput = nullptr;
  fuzz::Hooks().pfnRunDialogScript(nullptr, nullptr);
  fuzz::Require(fuzz::Hooks().pfnLiveMemBlocks() == blocks, "every memory block freed");
  fuzz::Reset();
  return 0;
}
