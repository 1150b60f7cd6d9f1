/*
 * Checks how the transport library is named and loaded, and how its buffers are allocated. The
 * name comes from the settings file unless an environment variable overrules it, and a scoped
 * override replaces the loader's choice altogether. Environment and shared bus outlive a single
 * test, so the fixture cleans up both.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "aspi/aspi.h"
#include "aspi/aspiemu.h"
#include "aspi/aspisg.h"
#include "emulator/emubus.h"
#include "tests/support/settings_dir.h"

namespace {

class TransportChoice : public ::testing::Test {
 protected:
  // A variable inherited from the calling shell would overrule the settings these tests write.
  TransportChoice() { ::unsetenv("QOX_TRANSPORT"); }
  ~TransportChoice() override {
    ::unsetenv("QOX_TRANSPORT");
    // Otherwise a bus built from one test's settings, such as three adapters, would serve the next
    // test.
    emu::ResetSharedBus();
  }
  TempSettingsDir dir;
};

TEST_F(TransportChoice, SettingThenEnvironment) {
  // With neither a setting nor a variable, sg is the default.
  EXPECT_EQ(AspiTransportName(), "sg");
  dir.Write("setscan.ini", "[Scanner]\nTransport=emulator\n");
  EXPECT_EQ(AspiTransportName(), "emulator");
  ::setenv("QOX_TRANSPORT", "sg", 1);
  EXPECT_EQ(AspiTransportName(), "sg");
}

TEST_F(TransportChoice, LoadsTheNamedLibrary) {
  dir.Write("setscan.ini", "[Scanner]\nTransport=Emulator\n[Emulator]\nAdapters=3\n");
  auto lib = AspiLoadLibrary();
  ASSERT_NE(dynamic_cast<AspiEmuLibraryC*>(lib.get()), nullptr);
  EXPECT_EQ(lib->GetASPI32SupportInfo() & 0xFF, 3u) << "the shared bus is built from the settings";
  ::setenv("QOX_TRANSPORT", "sg", 1);
  EXPECT_NE(dynamic_cast<AspiSgLibraryC*>(AspiLoadLibrary().get()), nullptr);
  ::setenv("QOX_TRANSPORT", "parallel", 1);
  // An unknown name yields no library; there is no fallback to the default.
  EXPECT_EQ(AspiLoadLibrary(), nullptr);
}

TEST_F(TransportChoice, OverrideTakesThePlaceOfTheSettings) {
  ::setenv("QOX_TRANSPORT", "emulator", 1);
  {
    AspiLoaderOverride none(nullptr);
    EXPECT_EQ(AspiLoadLibrary(), nullptr);
    auto bus = std::make_shared<emu::EmuBusC>();
    // Overrides nest: this one hides the null override until the scope ends.
    AspiLoaderOverride own([bus] { return std::make_unique<AspiEmuLibraryC>(bus); });
    auto lib = AspiLoadLibrary();
    ASSERT_NE(lib, nullptr);
    EXPECT_EQ(&static_cast<AspiEmuLibraryC*>(lib.get())->Bus(), bus.get());
  }
  EXPECT_NE(AspiLoadLibrary(), nullptr);
}

TEST(AspiBuffers, AllocatedZeroedAndFreed) {
  AspiSgLibraryC lib(RealSgSystem());
  AspiBufferDesc d;
  d.dwLength = 8192;
  d.dwZeroFill = 1;
  ASSERT_TRUE(lib.GetASPI32Buffer(&d));
  for (uint32_t i = 0; i < d.dwLength; ++i) ASSERT_EQ(d.pBuffer[i], 0);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(d.pBuffer) % 4096, 0u);
  EXPECT_TRUE(lib.FreeASPI32Buffer(&d));
  EXPECT_EQ(d.pBuffer, nullptr);
  d.dwLength = 0;
  EXPECT_FALSE(lib.GetASPI32Buffer(&d));
  d.dwLength = 64u << 20;
  // 64 MiB is refused, as is a length of zero.
  EXPECT_FALSE(lib.GetASPI32Buffer(&d));
}

}  // namespace
