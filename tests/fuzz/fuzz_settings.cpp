// The settings file as outside bytes: the input is setscan.ini, restored into a started driver
// (839), then saved (838) and restored again. No tag whose default holds a value may be left
// without one, the driver's own file must restore without an error, and saving after that
// restore must write the file again byte for byte. The inputs change nothing but the saved tags'
// values, so one started driver serves them all, put back between inputs as it started.
#include <cstdint>
#include <string>

#include "core/qoxmsg.h"
#include "host/hosttags.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

QoxParam Out(int32_t& value) { return reinterpret_cast<QoxParam>(&value); }

// Whether every tag that the host reaches by id holds at least one value where its default does.
bool EveryTagHoldsAValue(qoxhost::DriverC& drv) {
  qoxhost::TagClientC tags(drv);
  try {
    for (int32_t n = 0, count = tags.IdCount(); n < count; ++n) {
      const QoxParam tag = qoxhost::TagParam(tags.IdAt(static_cast<uint16_t>(n)));
      int32_t length = 0, def = 0;
      if (drv.Send(QOX_DRV_GET_LENGTH_DEFAULT, tag, Out(def)) != 0 || def < 1) continue;
      if (drv.Send(QOX_DRV_GET_LENGTH, tag, Out(length)) != 0 || length < 1) return false;
    }
  } catch (const qoxhost::DriverErrorC&) {
    return false;  // the ids could not be read
  }
  return true;
}

fuzz::KeptDriverC& Driver() {
  static fuzz::KeptDriverC* driver = new fuzz::KeptDriverC;  // closed with the process
  return *driver;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Reset();
  Driver().Get();  // started over the emulator's settings
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qoxhost::DriverC& drv = Driver().Get();
  const size_t blocks = fuzz::Hooks().pfnLiveMemBlocks();
  fuzz::WriteFile("setscan.ini", std::string(reinterpret_cast<const char*>(data), size));
  drv.Send(QOX_DRV_RESTORE_FILE);  // any answer: the file is the host's
  fuzz::Require(EveryTagHoldsAValue(drv), "every tag holding a value after the restore");
  fuzz::Require(drv.Send(QOX_DRV_SAVE_FILE) == 0, "the tags saved");
  const std::string saved = fuzz::ReadFile("setscan.ini");
  fuzz::Require(drv.Send(QOX_DRV_RESTORE_FILE) == 0, "the driver's own file restored");
  fuzz::Require(drv.Send(QOX_DRV_SAVE_FILE) == 0, "the tags saved again");
  fuzz::Require(fuzz::ReadFile("setscan.ini") == saved, "the second save writing what the first wrote");
  Driver().PutBack();
  fuzz::Require(fuzz::Hooks().pfnLiveMemBlocks() == blocks, "every memory block freed");
  return 0;
}
