// zena-scan's device names: a -d name against the listed ones, and the kernel's host that -L
// names beside an sg device.
#include <gtest/gtest.h>

#include "aspi/aspisg.h"
#include "host/zscanhost.h"
#include "tests/support/fakesg.h"

namespace {

TEST(ZenaScanDevices, ADeviceNameMayWriteOutLunZero) {
  struct Case {
    const char* listed;
    const char* given;
    bool same;
  } cases[] = {
      {"sg:SCSI 1-3", "sg:SCSI 1-3", true},     {"sg:SCSI 1-3", "SG:scsi 1-3", true},
      {"sg:SCSI 1-3", "sg:SCSI 1-3:0", true},   {"emulator:SCSI 2", "Emulator:SCSI 2:0", true},
      {"sg:SCSI 1-3", "sg:SCSI 1-3:1", false},  {"sg:SCSI 1-3", "sg:SCSI 1-3:00", false},
      {"sg:SCSI 1-3", "sg:SCSI 1-30", false},   {"sg:SCSI 1-3:2", "sg:SCSI 1-3:2:0", false},
      {"sg:SCSI 1-3", "emulator:SCSI 1-3", false},
  };
  for (const Case& c : cases) EXPECT_EQ(zscan::SameDevice(c.listed, c.given), c.same) << c.listed << " / " << c.given;
}

// Nine hosts, the scanner behind the last: the listing says which host its adapter is.
TEST(ZenaScanDevices, AnSgDeviceIsShownWithItsKernelHost) {
  testsg::FakeKernel kernel;
  for (unsigned h = 0; h < 8; ++h) kernel.Host(h, "ahci");
  kernel.Host(8, "usb-storage");
  kernel.Host(9, "mptspi");
  kernel.Add("8:0:2:0", "sg0");
  kernel.Add("9:0:5:0", "sg1");
  AspiSgLibraryC sg(kernel);
  struct Case {
    const char* name;
    const char* host;
  } cases[] = {
      {"sg:SCSI 2", "SCSI host 8, usb-storage"},
      {"sg:SCSI 1-5", "SCSI host 9, mptspi"},
      {"sg:SCSI 1-5:0", "SCSI host 9, mptspi"},
      {"sg:SCSI 2-1", "SCSI host 0, ahci"},
      {"sg:SCSI 9-1", ""},
      {"emulator:SCSI 2", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(zscan::DeviceHost({c.name, "K7739D", ""}, sg), c.host) << c.name;
}

}  // namespace
