// The emulated scanner's SET WINDOW and SCAN: what a window may hold, what SCAN may name.
#include <gtest/gtest.h>

#include <vector>

#include "emulator/emubus.h"
#include "emulator/k773xemu.h"
#include "tests/emulator/emutest.h"

namespace {

using emu::EmuBusC;
using emu::EmuConfig;

// Checks which window blocks the emulated scanner stores and which window lists it then lets a
// scan name. Block makes a valid block of an 8-byte header and 64-byte descriptors, and the tests
// change single fields through Put, which writes big-endian. SetWindow sends the block and Scan
// sends a list of window identifiers. A scan depends on earlier commands: its windows must be
// stored and a sheet must be loaded.
void Put(std::vector<uint8_t>& b, size_t at, size_t n, uint32_t v) { emu::EmuPutBig(b.data() + at, n, v); }

// A header and `windows` descriptors as page start sends them by default: 300 dpi black and
// white, letter size; the second descriptor is the back window.
std::vector<uint8_t> Block(int windows) {
  std::vector<uint8_t> b(8 + 64 * windows, 0);
  Put(b, 6, 2, 64);
  for (int w = 0; w < windows; ++w) {
    size_t d = 8 + 64 * w;
    b[d] = w ? 0x80 : 0x00;
    Put(b, d + 2, 2, 300);
    Put(b, d + 4, 2, 300);
    // Sizes are in 1/1200 inch: 10200 / 1200 = 8.5 inches wide and 13200 / 1200 = 11 inches long.
    Put(b, d + 14, 4, 10200);
    Put(b, d + 18, 4, 13200);
    b[d + 22] = b[d + 23] = b[d + 24] = 128;
    b[d + 26] = 1;
    b[d + 53] = 0xC0;
  }
  return b;
}

// A length of 0 stands for the block's real size; another value lets the command claim more or
// less than is sent.
EmuExchange SetWindow(EmuBusC& bus, const std::vector<uint8_t>& block, uint32_t length = 0) {
  uint32_t n = length ? length : static_cast<uint32_t>(block.size());
  return Send(bus, {0x24, 0, 0, 0, 0, 0, uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n), 0}, block);
}

TEST(K773xWindows, StoresTheFrontWindowOrBoth) {
  EmuBusC bus;
  std::vector<uint8_t> front = Block(1);
  ExpectGood(SetWindow(bus, front));
  // Windows are kept without the header, so the front one starts at byte 8 and the back one at 8 +
  // 64 = 72.
  EXPECT_EQ(bus.Scanner()->Window(0), std::vector<uint8_t>(front.begin() + 8, front.end()));
  EXPECT_TRUE(bus.Scanner()->Window(0x80).empty());
  std::vector<uint8_t> both = Block(2);
  both[72 + 25] = 5, both[72 + 26] = 8;  // a colour back side
  ExpectGood(SetWindow(bus, both));
  EXPECT_EQ(bus.Scanner()->Window(0x80), std::vector<uint8_t>(both.begin() + 72, both.end()));
  bus.ResetDevices();
  EXPECT_TRUE(bus.Scanner()->Window(0).empty()) << "a reset drops the windows";
}

TEST(K773xWindows, RefusesABlockThatBreaksARule) {
  // Each case overwrites n bytes of a valid block, so one rule at a time is broken. A wrong
  // identifier has its own sense, 0x2C with 2; the other cases get 0x26.
  struct Case {
    const char* what;
    int windows;
    size_t at;  // byte of the block changed
    size_t n;
    uint32_t value;
    Sense sense;
  } cases[] = {
      {"descriptor length", 1, 6, 2, 60, {5, 0x26, 0}},
      {"header byte", 1, 2, 1, 1, {5, 0x26, 0}},
      {"front identifier", 1, 8, 1, 0x80, {5, 0x2C, 2}},
      {"back identifier", 2, 72, 1, 0x00, {5, 0x2C, 2}},
      {"reserved byte", 1, 8 + 34, 1, 1, {5, 0x26, 0}},
      {"reserved last byte", 2, 72 + 63, 1, 1, {5, 0x26, 0}},
      {"Auto's unnamed bits", 1, 8 + 1, 1, 0x02, {5, 0x26, 0}},
      {"padding byte's unnamed bit", 1, 8 + 29, 1, 0x08, {5, 0x26, 0}},
      {"rotation byte's unnamed bit", 1, 8 + 45, 1, 0x04, {5, 0x26, 0}},
      {"composition 3", 1, 8 + 25, 1, 3, {5, 0x26, 0}},
      {"grey at 1 bit", 1, 8 + 25, 1, 2, {5, 0x26, 0}},
      {"halftone type 1", 1, 8 + 27, 1, 1, {5, 0x26, 0}},
      {"halftone pattern 4", 1, 8 + 28, 1, 4, {5, 0x26, 0}},
      {"compression 4", 1, 8 + 32, 1, 4, {5, 0x26, 0}},
      {"compression 0x80", 1, 8 + 32, 1, 0x80, {5, 0x26, 0}},
      {"X resolution above the maximum", 1, 8 + 2, 2, 600, {5, 0x26, 0}},
      {"Y resolution below the minimum", 1, 8 + 4, 2, 49, {5, 0x26, 0}},
      {"empty width", 1, 8 + 14, 4, 0, {5, 0x26, 0}},
      {"empty length", 2, 72 + 18, 4, 0, {5, 0x26, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EmuBusC bus;
    std::vector<uint8_t> block = Block(k.windows);
    Put(block, k.at, k.n, k.value);
    ExpectSense(SetWindow(bus, block), k.sense);
    // This holds for a fault in the second descriptor too: the valid front window before it must
    // not be stored.
    EXPECT_TRUE(bus.Scanner()->Window(0).empty()) << "nothing of a refused block is kept";
  }
}

TEST(K773xWindows, RefusesALengthThatIsNotTheBlocks) {
  EmuBusC bus;
  // 136 is the length of two descriptors (8 + 2 * 64), but only the 72 bytes of one are sent.
  ExpectSense(SetWindow(bus, Block(1), 136), {5, 0x24, 0});
  std::vector<uint8_t> odd = Block(1);
  // Here the length matches the data, but 100 bytes lie between one descriptor (72) and two (136).
  odd.resize(100);
  ExpectSense(SetWindow(bus, odd), {5, 0x24, 0});
}

TEST(K773xWindows, CompositionsAndTheirDepths) {
  // Compositions 0 and 1 go with 1 bit only, while 2 and 5 take 4 or 8 bits.
  struct Case {
    uint8_t composition, bits;
    bool good;
  } cases[] = {{0, 1, true}, {1, 1, true}, {1, 8, false}, {2, 8, true}, {2, 4, true},
               {5, 8, true}, {5, 4, true}, {5, 1, false}, {0, 8, false}};
  for (const Case& k : cases) {
    EmuBusC bus;
    std::vector<uint8_t> block = Block(1);
    block[8 + 25] = k.composition;
    block[8 + 26] = k.bits;
    auto x = SetWindow(bus, block);
    if (k.good)
      ExpectGood(x);
    else
      ExpectSense(x, {5, 0x26, 0});
  }
}

TEST(K773xWindows, AnImageBeyondTheBufferIsRefused) {
  EmuBusC bus;  // 64 MiB
  std::vector<uint8_t> block = Block(1);
  block[8 + 25] = 5, block[8 + 26] = 8;
  Put(block, 8 + 2, 2, 400);
  Put(block, 8 + 4, 2, 400);
  Put(block, 8 + 14, 4, 14592);  // 4864 x 6912 pixels of 3 bytes: 96 MiB
  Put(block, 8 + 18, 4, 20736);
  // Each field is valid by itself, so the sense is 0x80 and not 0x26. Pixels come from size and
  // resolution: 14592 * 400 / 1200 = 4864.
  ExpectSense(SetWindow(bus, block), {5, 0x80, 0});
  EmuConfig big;
  big.scanner.imageMemory = 134217728;
  EmuBusC large(big);
  // The same block passes with 128 MiB, which shows that memory alone caused the refusal.
  ExpectGood(SetWindow(large, block));
}

EmuExchange Scan(EmuBusC& bus, std::vector<uint8_t> ids) {
  return Send(bus, {0x1B, 0, 0, 0, uint8_t(ids.size()), 0}, ids);
}

TEST(K773xWindows, ScanNamesStoredWindowsOfTheLoadedSheet) {
  EmuBusC bus;
  {
    SCOPED_TRACE("no window stored");
    // Neither a window nor a sheet is there, and the missing window is reported first.
    ExpectSense(Scan(bus, {0}), {5, 0x2C, 0});
  }
  ExpectGood(SetWindow(bus, Block(1)));
  {
    SCOPED_TRACE("no sheet");
    ExpectSense(Scan(bus, {0}), {3, 0x80, 3});
  }
  ExpectGood(Send(bus, {0x31, 0x01, 0, 0, 0, 0, 0, 0, 0, 0}));
  {
    SCOPED_TRACE("a window not stored");
    ExpectSense(Scan(bus, {0x80}), {5, 0x2C, 2});
  }
  // One identifier that is not stored refuses the whole list, even beside a stored one.
  ExpectSense(Scan(bus, {0, 0x80}), {5, 0x2C, 2});
  ExpectSense(Scan(bus, {0, 0x80, 0}), {5, 0x2C, 2});
  // A refused scan must leave the sheet unscanned, or the next load would eject it without an
  // image.
  EXPECT_FALSE(bus.Scanner()->LoadedScanned());
  ExpectGood(Scan(bus, {0}));
  EXPECT_TRUE(bus.Scanner()->LoadedScanned());

  ExpectGood(SetWindow(bus, Block(2)));
  // Both windows are stored now, so it is the repeated identifier that is refused.
  ExpectSense(Scan(bus, {0, 0}), {5, 0x2C, 2});
  // No load came in between: a sheet already scanned may be scanned again.
  ExpectGood(Scan(bus, {0, 0x80}));
}

}  // namespace
