// The settings file as outside bytes: the input is setscan.ini, restored into a started driver
// (839), then saved (838) and restored again. The driver's own file must restore without an
// error, and saving after that restore must write the file again byte for byte. The inputs change
// nothing but the saved tags' values, so one started driver serves them all, put back between
// inputs as it started.
#include <string>

#include "core/qoxmsg.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

fuzz::KeptDriverC& Driver() {
  static fuzz::KeptDriverC* driver = new fuzz::KeptDriverC;  // closed with the process
  return *driver;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Reset();
  fuzz::WriteFile("setscan.ini", fuzz::EmulatorSettings());
  Driver().Get();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qoxhost::DriverC& drv = Driver().Get();
  const size_t blocks = fuzz::Hooks().pfnLiveMemBlocks();
  fuzz::WriteFile("setscan.ini", std::string(reinterpret_cast<const char*>(data), size));
  drv.Send(QOX_DRV_RESTORE_FILE);  // any answer: the file is the host's
  fuzz::Require(drv.Send(QOX_DRV_SAVE_FILE) == 0, "the tags saved");
  const std::string saved = fuzz::ReadFile("setscan.ini");
  fuzz::Require(drv.Send(QOX_DRV_RESTORE_FILE) == 0, "the driver's own file restored");
  fuzz::Require(drv.Send(QOX_DRV_SAVE_FILE) == 0, "the tags saved again");
  fuzz::Require(fuzz::ReadFile("setscan.ini") == saved, "the second save writing what the first wrote");
  Driver().PutBack();
  fuzz::Require(fuzz::Hooks().pfnLiveMemBlocks() == blocks, "every memory block freed");
  return 0;
}
