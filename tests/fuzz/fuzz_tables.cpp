// Gamma tables and dither patterns as outside bytes: the input is a sequence of steps on a
// started driver's table tags: a file of the input's bytes read through 1545 or 1546 (the
// headless open-file dialog answers the file QOX_OPEN_FILE names), a cancelled dialog, lengths
// (803), values (801) and whole arrays (881) set, tables sent. A read that answers an error, and
// a cancel, must leave every table as it was.
//
// The driver is started once: each input ends by putting the tags it may touch back to their
// defaults (which must free what the input made them hold), so that no input's outcome hangs on
// the inputs before it.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/qoxmsg.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

constexpr uint16_t kGammaData = 1387, kGammaLength = 1371;
constexpr uint16_t kDitherData = 1352, kDitherWidth = 1336, kDitherLength = 1304;
// What a reader finds at its data tag's id less 16 and 48, when handed a length or width tag.
constexpr uint16_t kBell = 1288;
constexpr uint16_t kTables[] = {kGammaData, kGammaLength, kDitherData, kDitherWidth, kDitherLength, kBell};
// The tags the readers are handed: the data tags, the size tags in their place, and none.
constexpr uint16_t kReadIds[] = {kGammaData, kDitherData, kGammaLength, kDitherWidth, 0};
constexpr size_t kMaxSteps = 24;
constexpr size_t kMaxFile = 16 * 1024;
constexpr int32_t kMaxKept = 4096;  // values of a tag compared; a longer table is cut there

// A tag's values as the host reads them: the length's answer, the length, every value's answer
// and value.
struct TableC {
  int32_t lLengthAnswer = 0, lLength = 0;
  std::vector<int32_t> values;
  bool operator==(const TableC&) const = default;
};

std::unique_ptr<qoxhost::DriverC> g_pDrv;
std::vector<TableC> g_defaults;
size_t g_blocks = 0;

QoxParam TagParam(uint16_t wTagID, uint32_t wIndex) {
  return static_cast<QoxParam>(static_cast<uint32_t>(wTagID) | ((wIndex & 0xFFFF) << 16));
}

// The tables of the tags given (all of them by default).
std::vector<TableC> Tables(const std::vector<uint16_t>& ids = {std::begin(kTables), std::end(kTables)}) {
  std::vector<TableC> all;
  for (uint16_t id : ids) {
    TableC t;
    t.lLengthAnswer = g_pDrv->Send(QOX_DRV_GET_LENGTH, id, reinterpret_cast<QoxParam>(&t.lLength));
    const int32_t n = std::min(std::max(t.lLength, 1), kMaxKept);
    for (int32_t i = 0; i < n; ++i) {
      int32_t v = 0;
      t.values.push_back(g_pDrv->Send(QOX_DRV_GET_LONG, TagParam(id, static_cast<uint32_t>(i)),
                                      reinterpret_cast<QoxParam>(&v)));
      t.values.push_back(v);
    }
    all.push_back(std::move(t));
  }
  return all;
}

void Defaults() {
  for (uint16_t id : kTables) g_pDrv->Send(QOX_DRV_SET_DEFAULT, id);
}

const std::string& TablePath() {
  static const std::string path = fuzz::SettingsDir() + "/table.txt";
  return path;
}

// A read through 1545 or 1546 of the file chosen; an error answer leaves the tables.
void Read(fuzz::ReaderC& in, bool bChosen) {
  const uint16_t wMsg = in.U8() % 2 ? QOX_DRV_READ_DITHER_FILE : QOX_DRV_READ_GAMMA_FILE;
  const uint16_t id = kReadIds[in.Below(std::size(kReadIds))];
  if (bChosen) {
    const std::vector<uint8_t> bytes = in.Bytes(in.Below(kMaxFile));
    fuzz::WriteFile("table.txt", std::string(bytes.begin(), bytes.end()));
    ::setenv("QOX_OPEN_FILE", TablePath().c_str(), 1);
  } else if (in.U8() % 2) {
    ::unsetenv("QOX_OPEN_FILE");
  } else {
    ::setenv("QOX_OPEN_FILE", fuzz::SettingsDir().c_str(), 1);  // a folder: no file, cancelled
  }
  // The tags the reader writes: its data tag, and the size tags 16 (and for a dither 48) below it.
  const std::vector<uint16_t> touched = {id, static_cast<uint16_t>(id - 16), static_cast<uint16_t>(id - 48)};
  const std::vector<TableC> before = Tables(touched);
  const int32_t r = g_pDrv->Send(wMsg, id, 0);
  if (r != 0 || !bChosen) fuzz::Require(Tables(touched) == before, "a refused or cancelled file to leave its tables");
}

void Step(fuzz::ReaderC& in) {
  const uint16_t id = kTables[in.Below(std::size(kTables))];
  switch (in.U8() % 8) {
    case 0:
    case 1:
    case 2:
      Read(in, true);
      break;
    case 3:
      Read(in, false);
      break;
    case 4:
      g_pDrv->Send(QOX_DRV_SET_LENGTH, id, fuzz::Number(in));
      break;
    case 5: {
      const uint16_t index = in.U8() < 200 ? in.U8() : in.U16();
      g_pDrv->Send(QOX_DRV_SET_LONG, TagParam(id, index), fuzz::Number(in));
      break;
    }
    case 6: {  // a whole array: its count in the high word, as many 32-bit values at lParam2
      const uint16_t count = in.U8() < 200 ? in.U8() : in.U16();
      std::vector<int32_t> values(count);
      for (int32_t& v : values) v = fuzz::Number(in);
      g_pDrv->Send(QOX_DRV_SET_ARRAY, TagParam(id, count), reinterpret_cast<QoxParam>(values.data()));
      break;
    }
    default:
      g_pDrv->Send(in.U8() % 2 ? QOX_DRV_SEND_DITHER : QOX_DRV_SEND_GAMMA, id);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Reset();
  fuzz::WriteFile("setscan.ini", fuzz::EmulatorSettings());
  g_pDrv = std::make_unique<qoxhost::DriverC>(fuzz::Module());
  fuzz::Require(g_pDrv->Open() == 0 && g_pDrv->Send(QOX_DRV_SDRIVER) == 0, "a driver started");
  g_defaults = Tables();
  g_blocks = fuzz::Hooks().pfnLiveMemBlocks();
  std::atexit([] { g_pDrv.reset(); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ReaderC in(data, size);
  for (size_t i = 0; i < kMaxSteps && !in.Empty(); ++i) Step(in);
  Defaults();
  fuzz::Require(Tables() == g_defaults, "the tables back at their defaults");
  fuzz::Require(fuzz::Hooks().pfnLiveMemBlocks() == g_blocks, "the tables' memory freed with their defaults");
  return 0;
}
