/*
 * Checks the SCSI device layer through SDKScsiC, from parsing device names over discovery to
 * transfer buffers. EmuScsi puts an emulated bus with a scanner and an optional second device
 * behind it, while FakeScsi supplies a library whose support word, adapters and buffer limit a
 * test sets directly. The usual order is Init, then a walk over the devices or an Open of one
 * name, then Match, MaxTransfer or AllocAspiBuffer. Tests that walk the devices take a
 * TempSettingsDir, because setscan.ini decides whether the simulated connection is listed.
 */
#include "device/sdkscsi.h"

#include <gtest/gtest.h>

#include <functional>

#include "emulator/emuoptic.h"
#include "platform/ui/window.h"
#include "tests/device/emuscsi.h"
#include "tests/device/fakeaspi.h"
#include "tests/support/settings_dir.h"

namespace {

// A device over a fake library that the test keeps a pointer to.
struct FakeScsi {
  // Setup runs before the library is handed over, so the device meets it already configured. The
  // lambda holds this, so the object must stay where it was built.
  explicit FakeScsi(std::function<void(FakeAspi&)> setup = nullptr)
      : loader([this, setup] {
          auto lib = std::make_unique<FakeAspi>();
          lib->freedOut = &freed;
          if (setup) setup(*lib);
          fake = lib.get();
          return lib;
        }) {}
  FakeAspi* fake = nullptr;  // valid while the device holds the library
  // Kept outside the library, so the count can still be read after Term.
  int freed = 0;
  // Declared before scsi and so destroyed after it: the override and the counter outlive the
  // device that uses them.
  AspiLoaderOverride loader;
  SDKScsiC scsi;
};

struct Found {
  std::string name, description;
  bool operator==(const Found&) const = default;
};

// IterateBegin restarts the walk, so this can be called repeatedly on one device. Init must have
// run, as its argument decides whether LUNs are listed.
std::vector<Found> Enumerate(SDKScsiC& scsi) {
  std::vector<Found> out;
  scsi.IterateBegin();
  std::string name, description;
  while (scsi.IterateNext(name, description)) out.push_back({name, description});
  return out;
}

TEST(ScsiNames, ParseIntoAnAddress) {
  // The form is "SCSI", a space, an optional adapter with a dash, the target, and an optional
  // colon with the LUN. Omitted parts are 0: "SCSI 4:7" is adapter 0, target 4, LUN 7. A leading
  // zero is accepted.
  struct Case {
    const char* name;
    int adapter, target, lun;
  } cases[] = {
      {"SCSI 3", 0, 3, 0}, {"SCSI 1-5:2", 1, 5, 2}, {"SCSI 7-15", 7, 15, 0}, {"SCSI 4:7", 0, 4, 7}, {"SCSI 02", 0, 2, 0},
  };
  for (const Case& k : cases) {
    SDKScsiC scsi;
    scsi.Open(k.name);
    EXPECT_EQ(scsi.Adapter(), k.adapter) << k.name;
    EXPECT_EQ(scsi.Target(), k.target) << k.name;
    EXPECT_EQ(scsi.Lun(), k.lun) << k.name;
    EXPECT_FALSE(scsi.GetDevFlag());
  }
}

TEST(ScsiNames, MalformedOrOutOfRangeNamesAreRefused) {
  // Adapters and LUNs end at 7 and targets at 15; "SCSI 8-1", "SCSI 2:8" and "SCSI 16" are each
  // one too high. 256 and 258 would turn into targets 0 and 2 if the number were cut to eight bits
  // before the range check.
  const char* names[] = {"scsi 3",  "SCSI3",      "SCSI 1-x", "SCSI ",   "SCSI 3 ", "SCSI 3:",  "SCSI -3",
                         "SCSI 16", "SCSI 8-1",   "SCSI 2:8", "SCSI 256", "SCSI 258", "SCSI 1-2-3", "", nullptr};
  for (const char* name : names) {
    SDKScsiC scsi;
    scsi.Open("SCSI 1-2:3");
    EXPECT_EQ(ErrorOf([&] { scsi.Open(name); }), QOX_ERR_PARAM) << (name ? name : "(null)");
    EXPECT_FALSE(scsi.GetDevFlag());
  }
}

TEST(ScsiNames, NoneInAnyCaseIsTheSimulatedDevice) {
  for (const char* name : {"None", "none", "NONE"}) {
    SDKScsiC scsi;
    scsi.Open(name);
    EXPECT_TRUE(scsi.GetDevFlag()) << name;
  }
}

TEST(ScsiDiscovery, FindsTheScannerAndTheSecondDevice) {
  TempSettingsDir dir;
  EmuScsi d;
  d.scsi.Init(0);
  // Three decimal digits give the first inquiry byte, followed by vendor, product and revision
  // padded to 8, 16 and 4 characters.
  std::vector<Found> expect = {{"SCSI 2", "006VELMORA K7739Ddim       02  "},
                               {"SCSI 6", "005VIRTUAL EMU OPTICAL     1.00"}};
  EXPECT_EQ(Enumerate(d.scsi), expect);
  auto log = d.bus->Log();
  ASSERT_EQ(log.size(), 2u) << "addresses without a device never reach one";
  // Opcode 0x12 is INQUIRY, and its fifth byte asks for 36 bytes of data.
  EXPECT_EQ(log[0].cdb, (std::vector<uint8_t>{0x12, 0, 0, 0, 36, 0}));
  EXPECT_FALSE(d.scsi.GetDevFlag());
  EXPECT_EQ(Enumerate(d.scsi), expect) << "a new walk starts over";
}

TEST(ScsiDiscovery, LunProbingTriesEightLunsOfEachTarget) {
  TempSettingsDir dir;
  EmuScsi d;
  d.scsi.Init(1);
  auto found = Enumerate(d.scsi);
  // Two targets with eight LUNs each. A LUN without a device is listed too, because the target
  // still answers the inquiry; 127 is 0x7F in its first byte.
  ASSERT_EQ(found.size(), 16u);
  for (int lun = 0; lun < 8; ++lun) {
    EXPECT_EQ(found[lun].name, "SCSI 2:" + std::to_string(lun));
    EXPECT_EQ(found[8 + lun].name, "SCSI 6:" + std::to_string(lun));
  }
  EXPECT_EQ(found[0].description.substr(0, 3), "006");
  EXPECT_EQ(found[1].description.substr(0, 3), "127") << "no device at LUN 1";
}

TEST(ScsiDiscovery, AdaptersOtherThanTheFirstAreNamed) {
  TempSettingsDir dir;
  emu::EmuConfig c;
  c.adapters = 3;
  c.secondDevice = false;
  EmuScsi d(c);
  d.bus->Attach(2, 3, std::make_unique<emu::EmuOpticC>());
  d.scsi.Init(0);
  auto found = Enumerate(d.scsi);
  ASSERT_EQ(found.size(), 2u);
  // The adapter appears in a name only when it is not 0, so adapter 2, target 3 becomes "SCSI
  // 2-3".
  EXPECT_EQ(found[1].name, "SCSI 2-3");
  d.scsi.Init(1);
  // Entries 0 to 7 are the LUNs of the scanner on adapter 0, so entry 8 is LUN 0 of the attached
  // device.
  EXPECT_EQ(Enumerate(d.scsi)[8].name, "SCSI 2-3:0");
}

TEST(ScsiDiscovery, SimulatedConnectionComesFirstWhenTheSettingIsOn) {
  TempSettingsDir dir;
  dir.Write("setscan.ini", "[Scanner]\nSimulatedConnection=1\n");
  EmuScsi d;
  d.scsi.Init(0);
  auto found = Enumerate(d.scsi);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0], (Found{"None", "Simulated Connection"}));
  EXPECT_EQ(found[1].name, "SCSI 2");
}

TEST(ScsiDiscovery, NoTransportPresent) {
  TempSettingsDir dir;
  AspiLoaderOverride none(nullptr);
  SDKScsiC scsi;
  scsi.Init(0);
  EXPECT_FALSE(scsi.IsAspiLoaded());
  EXPECT_EQ(scsi.AdapterCount(), 0);
  EXPECT_EQ(scsi.BufferAlignment(), 16);
  EXPECT_TRUE(Enumerate(scsi).empty());
  // Opening a well-formed name succeeds without a transport; the absence shows only in the calls
  // that follow.
  scsi.Open("SCSI 2");
  EXPECT_FALSE(scsi.Match(k773x::kInquiryHex, k773x::kMatchMask, k773x::kMatchLength));
  EXPECT_FALSE(scsi.AllocAspiBuffer(0));
  // The simulated device needs no transport: Match succeeds, and Read reports all 4 bytes and
  // turns the first from 1 to 0.
  scsi.Open("None");
  EXPECT_TRUE(scsi.Match("", "1", 36));
  uint8_t buf[4] = {1, 2, 3, 4};
  EXPECT_EQ(scsi.Read(buf, 4), 4);
  EXPECT_EQ(buf[0], 0);
}

TEST(ScsiDiscovery, IncompleteOrAdapterlessLibraries) {
  TempSettingsDir dir;
  {
    FakeScsi d([](FakeAspi& f) { f.missing.insert(AspiLibraryC::kSupportInfo); });
    d.scsi.Init(0);
    EXPECT_FALSE(d.scsi.IsAspiLoaded());
  }
  {
    // The support word carries the status in its second byte and the adapter count in its lowest,
    // here 0.
    FakeScsi d([](FakeAspi& f) { f.support = uint32_t{ASPI_NO_ADAPTERS} << 8; });
    d.scsi.Init(0);
    EXPECT_FALSE(d.scsi.IsAspiLoaded());
  }
  dir.Write("setscan.ini", "[Scanner]\nSimulatedConnection=1\n");
  FakeScsi d([](FakeAspi& f) { f.support = uint32_t{ASPI_NO_ADAPTERS} << 8; });
  d.scsi.Init(0);
  EXPECT_TRUE(d.scsi.IsAspiLoaded()) << "kept without adapters while the simulated connection is offered";
  EXPECT_EQ(d.scsi.AdapterCount(), 0);
  EXPECT_EQ(Enumerate(d.scsi), (std::vector<Found>{{"None", "Simulated Connection"}}));
}

TEST(ScsiDiscovery, AnAdapterIsPresentOnlyWhenItsInquirySucceeded) {
  FakeScsi d([](FakeAspi& f) {
    f.support = 0x0104;
    f.adapters[1] = {ASPI_COMPLETE, 0xFF};  // answers, but is not usable
    f.adapters[2] = {ASPI_ERROR};           // fails: the walk over the adapters stops
    // Usable by itself, yet reported absent below, because the walk has already ended at adapter
    // 2.
    f.adapters[3] = {};
  });
  d.scsi.Init(0);
  // The count is the low byte of 0x0104, however many of those adapters prove usable.
  EXPECT_EQ(d.scsi.AdapterCount(), 4);
  EXPECT_TRUE(d.scsi.AdapterPresent(0));
  EXPECT_FALSE(d.scsi.AdapterPresent(1));
  EXPECT_FALSE(d.scsi.AdapterPresent(2));
  EXPECT_FALSE(d.scsi.AdapterPresent(3));
}

TEST(ScsiDiscovery, AdapterCountBeyondEightIsBounded) {
  FakeScsi d([](FakeAspi& f) { f.support = 0x01FF; });
  d.scsi.Init(0);
  EXPECT_EQ(d.scsi.AdapterCount(), kAspiMaxAdapters);
}

// The alignment is the mask plus one: 3 gives 4 and 0x1F gives 32. A mask of 0 falls back to 16.
// 0x100 is still taken and gives 257, while 0x101 falls back as well.
TEST(ScsiDiscovery, BufferAlignmentFollowsTheAdapters) {
  struct Case {
    uint16_t mask;
    uint16_t alignment;
  } cases[] = {{3, 4}, {0x1F, 32}, {0, 16}, {0x100, 257}, {0x101, 16}, {1, 2}};
  for (const Case& k : cases) {
    emu::EmuConfig c;
    c.alignmentMask = k.mask;
    EmuScsi d(c);
    d.scsi.Init(0);
    EXPECT_EQ(d.scsi.BufferAlignment(), k.alignment) << k.mask;
    // Checked with a remainder, not by masking low bits, since 257 is no power of two.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(d.scsi.InquiryScratch()) % k.alignment, 0u);
  }
}

TEST(ScsiDiscovery, MaximumTransferOfTheOpenedAdapter) {
  // The limit is one unit less than reported, times 4096: 17 units give 16 * 4096 = 65536, and
  // 0x100000 units give 0xFFFFF000. With 0 or 1 unit nothing would remain, and a product beyond 32
  // bits does not fit, so these mean no limit. An old version and the two named adapters also mean
  // no limit, whatever the units say.
  struct Case {
    const char* what;
    uint32_t version;
    const char* id;
    uint32_t units;
    uint32_t max;
  } cases[] = {
      {"pages of the adapter", 0x0004003C, "EMU BUS", 17, 65536},
      {"minor version 5 is new", 0x00040005, "EMU BUS", 17, 65536},
      {"major 5 is new", 0x00050000, "EMU BUS", 17, 65536},
      {"adapter without a limit", 0x0004003C, "KF650 Ultra", 17, SDKScsiC::kNoLimit},
      {"the other one", 0x0004003C, "adpu160m", 17, SDKScsiC::kNoLimit},
      {"old layer", 0x00040001, "EMU BUS", 17, SDKScsiC::kNoLimit},
      {"no units", 0x0004003C, "EMU BUS", 0, SDKScsiC::kNoLimit},
      {"one unit", 0x0004003C, "EMU BUS", 1, SDKScsiC::kNoLimit},
      {"beyond 32 bits", 0x0004003C, "EMU BUS", 0xFFFFFFFF, SDKScsiC::kNoLimit},
      {"just within", 0x0004003C, "EMU BUS", 0x100000, 0xFFFFF000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    FakeScsi d([&](FakeAspi& f) {
      f.version = k.version;
      f.adapters[0].id = k.id;
      f.adapters[0].units = k.units;
    });
    d.scsi.Init(0);
    EXPECT_EQ(d.scsi.MaxTransfer(), SDKScsiC::kNoLimit) << "no limit before a device is opened";
    d.scsi.Open("SCSI 2");
    EXPECT_EQ(d.scsi.MaxTransfer(), k.max);
    EXPECT_EQ(static_cast<uint32_t>(d.scsi.GetVersion()), k.version);
  }
}

TEST(ScsiDiscovery, MatchComparesTheMarkedBytes) {
  EmuScsi d;
  d.OpenScanner();
  EXPECT_TRUE(d.scsi.Match(k773x::kInquiryHex, k773x::kMatchMask, k773x::kMatchLength));
  EXPECT_EQ(d.scsi.ValidInquiryLength(), 36);
  d.bus->ClearLog();
  EXPECT_TRUE(d.scsi.Match(k773x::kInquiryHex, k773x::kMatchMask, k773x::kMatchLength));
  EXPECT_TRUE(d.bus->Log().empty()) << "the data held is enough";

  std::string lower = k773x::kInquiryHex;
  // Two digits stand for one byte, so index 21 is the second digit of byte 10, the third letter of
  // the vendor. The pattern is compared as upper-case hex text, so the same value in lower case
  // does not match.
  lower[21] = 'c';  // "4C" of the vendor written in lower case
  EXPECT_FALSE(d.scsi.Match(lower.c_str(), k773x::kMatchMask, 36));
  EXPECT_FALSE(d.scsi.Match("0600", k773x::kMatchMask, 36)) << "a pattern shorter than the mask";
  // The mask has one character per byte, and a 0 leaves that byte out of the comparison.
  std::string zeros(36, '0');
  EXPECT_TRUE(d.scsi.Match("", zeros.c_str(), 36));

  d.scsi.Open("SCSI 6");
  EXPECT_FALSE(d.scsi.Match(k773x::kInquiryHex, k773x::kMatchMask, k773x::kMatchLength));
  d.scsi.Open("SCSI 6");
  EXPECT_TRUE(d.scsi.Match("", zeros.c_str(), 36)) << "any device that answered";
  // Even a mask that marks nothing needs inquiry data, and target 3 is empty.
  d.scsi.Open("SCSI 3");
  EXPECT_FALSE(d.scsi.Match("", zeros.c_str(), 36)) << "no device answered";
}

TEST(ScsiDiscovery, MatchInquiresAgainForMoreBytes) {
  TempSettingsDir dir;
  EmuScsi d;
  d.scsi.Init(0);
  Enumerate(d.scsi);
  d.scsi.Open("SCSI 2");
  EXPECT_TRUE(d.scsi.Match(k773x::kInquiryHex, k773x::kMatchMask, 36));
  // Only 36 bytes are held, so this sends a new INQUIRY for 111, the most the scratch area takes.
  // One byte more makes Match return false and Inquire raise an error.
  EXPECT_TRUE(d.scsi.Match("", "0", 111));
  EXPECT_EQ(d.scsi.ValidInquiryLength(), 111);
  EXPECT_EQ(d.bus->Log().back().cdb[4], 111);
  EXPECT_FALSE(d.scsi.Match("", "0", 112)) << "more than the scratch area holds";
  EXPECT_EQ(ErrorOf([&] { d.scsi.Inquire(112); }), QOX_ERR_PARAM);
}

TEST(ScsiDiscovery, RescanAsksEveryPresentAdapter) {
  emu::EmuConfig c;
  c.adapters = 2;
  EmuScsi d(c);
  d.scsi.Init(0);
  d.scsi.RescanBus();
  EXPECT_EQ(d.bus->Rescans(), 2);
}

TEST(ScsiDiscovery, RescanShowsTheWaitCursorAndRestoresIt) {
  std::vector<plat::CursorHandle> during;
  FakeScsi d([&](FakeAspi& f) {
    f.support = 0x0102;
    f.adapters[1] = FakeAspi::Adapter{};
    // Called from inside the library, so it sees the cursor as it is during each rescan. Two
    // adapters give two entries.
    f.onCommand = [&](uint8_t command) {
      if (command == ASPI_CMD_RESCAN_BUS) during.push_back(plat::GetCursor());
    };
  });
  d.scsi.Init(0);
  plat::CursorHandle arrow = plat::LoadCursor(nullptr, plat::IDC_ARROW);
  plat::SetCursor(arrow);
  d.scsi.RescanBus();
  plat::CursorHandle wait = plat::LoadCursor(nullptr, plat::IDC_WAIT);
  EXPECT_EQ(during, (std::vector<plat::CursorHandle>{wait, wait}));
  EXPECT_EQ(plat::GetCursor(), arrow);
}

TEST(ScsiBuffers, AskedSizeFallsBySteps) {
  FakeScsi d([](FakeAspi& f) { f.bufferLimit = 500000; });
  d.scsi.Init(0);
  ASSERT_TRUE(d.scsi.AllocAspiBuffer(0));
  // Without a given size the request starts at 512 KB and falls by 8192 until the library agrees;
  // 499712 is the first value below the limit of 500000.
  EXPECT_EQ(d.fake->asked, (std::vector<uint32_t>{524288, 516096, 507904, 499712}));
  EXPECT_EQ(d.scsi.AspiBuffer().dwLength, 499712u);
  d.fake->asked.clear();
  ASSERT_TRUE(d.scsi.AllocAspiBuffer(9000));
  // A size the caller names is requested exactly, without rounding.
  EXPECT_EQ(d.fake->asked, (std::vector<uint32_t>{9000}));
  EXPECT_EQ(d.freed, 1) << "the first buffer went back";
  d.scsi.Term();
  EXPECT_EQ(d.freed, 2);
}

TEST(ScsiBuffers, FailsWithoutTheBufferEntriesOrAnySize) {
  {
    // The library loads without this entry, but no buffer is requested, as it could not be given
    // back.
    FakeScsi d([](FakeAspi& f) { f.missing.insert(AspiLibraryC::kFreeBuffer); });
    d.scsi.Init(0);
    EXPECT_FALSE(d.scsi.AllocAspiBuffer(0));
    EXPECT_TRUE(d.fake->asked.empty());
  }
  FakeScsi d([](FakeAspi& f) {
    f.bufferLimit = 0;
    f.adapters[0].units = 3;  // 8192 bytes per transfer
  });
  d.scsi.Init(0);
  d.scsi.Open("SCSI 2");
  EXPECT_FALSE(d.scsi.AllocAspiBuffer(0));
  // The transfer limit, (3 - 1) * 4096, caps the first request. One step of 8192 below it leaves
  // nothing, so there is no second try.
  EXPECT_EQ(d.fake->asked, (std::vector<uint32_t>{8192}));
  EXPECT_EQ(d.scsi.AspiBuffer().dwLength, 0u);
}

}  // namespace
