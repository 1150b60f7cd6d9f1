// The emulated K7739D's windows: SET WINDOW checks and stores each window descriptor, SCAN
// starts the windows it names on the loaded sheet.
#include <algorithm>
#include <cstddef>
#include <iterator>

#include "emulator/emucompress.h"
#include "emulator/k773xemu.h"

namespace emu {

namespace {

constexpr size_t kHeaderSize = 8;
constexpr size_t kDescriptorSize = 64;
constexpr uint8_t kWindowIds[] = {0x00, 0x80};  // front, back: in this order in the block

// The bits each byte of a descriptor defines; every other bit must be 0.
constexpr uint8_t kDefined[] = {
    0xFF, 0x01,                                            // WindowIdentifier, Auto
    0xFF, 0xFF, 0xFF, 0xFF,                                // X and Y resolution
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,        // upper left X and Y
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,        // width, length
    0xFF, 0xFF, 0xFF,                                      // brightness, threshold, contrast
    0xFF, 0xFF, 0xFF, 0xFF,                                // composition, bits, halftone type, pattern
    0x87,                                                  // PaddingType, RIF
    0xFF, 0xFF, 0xFF, 0xFF,                                // BitOrdering, compression type, argument
    0, 0, 0, 0, 0, 0,                                      // reserved
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF,                          // VendorID, Gamma, Outline, Emphasis, Mixed
    0x83,                                                  // Rotation, Mirror
    0xFF, 0xFF, 0xFF,                                      // Variance, the threshold-curve bits, RQMMode2
    0,                                                     // reserved
    0xFF, 0xFF, 0xFF,                                      // WhiteFollow, SubWindowList
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // PaperSize, PaperWidth, PaperLength
    0xFF, 0,                                               // RQMSelection, reserved
};
static_assert(std::size(kDefined) == kDescriptorSize);

// Offsets within a descriptor.
enum : size_t {
  kId = 0,
  kXRes = 2,
  kYRes = 4,
  kWidth = 14,
  kLength = 18,
  kComposition = 25,
  kBits = 26,
  kHalftoneType = 27,
  kHalftonePattern = 28,
  kCompression = 32,
};

// The codes a byte may hold.
struct CodeRule {
  size_t offset;
  uint8_t count;
  uint8_t codes[5];
};
constexpr CodeRule kCodes[] = {
    {kComposition, 4, {0, 1, 2, 5}},
    {kHalftoneType, 2, {0, 2}},
    {kHalftonePattern, 5, {0, 1, 2, 3, 0x80}},
    {kCompression, 5, {0, 1, 2, 3, 0x81}},
};

// The bits per pixel of each composition, and its samples per pixel.
struct DepthRule {
  uint8_t composition;
  uint8_t depths[2];
  uint8_t samples;
};
constexpr DepthRule kDepths[] = {{0, {1, 1}, 1}, {1, {1, 1}, 1}, {2, {4, 8}, 1}, {5, {4, 8}, 3}};

bool CodeAllowed(const CodeRule& rule, uint8_t v) { return std::find(rule.codes, rule.codes + rule.count, v) != rule.codes + rule.count; }

}  // namespace

bool K773xEmuC::WindowValid(const uint8_t* d, uint8_t id, EmuReply& reply) const {
  if (d[kId] != id) {
    reply.CheckCondition(kSenseIllegalRequest, 0x2C, 0x02);
    return false;
  }
  auto invalid = [&] {
    reply.CheckCondition(kSenseIllegalRequest, 0x26, 0x00);
    return false;
  };
  for (size_t i = 0; i < kDescriptorSize; ++i)
    if (d[i] & ~kDefined[i]) return invalid();
  for (const CodeRule& rule : kCodes)
    if (!CodeAllowed(rule, d[rule.offset])) return invalid();
  const DepthRule* depth = nullptr;
  for (const DepthRule& r : kDepths)
    if (r.composition == d[kComposition]) depth = &r;
  if (!depth || (d[kBits] != depth->depths[0] && d[kBits] != depth->depths[1])) return invalid();
  EmuFormat format;
  format.composition = d[kComposition];
  format.bits = d[kBits];
  if (!EmuCompressionFits(d[kCompression], format)) return invalid();

  const uint8_t* v = m_vendor.data();
  uint32_t xres = EmuGetBig(d + kXRes, 2), yres = EmuGetBig(d + kYRes, 2);
  if (xres < EmuGetBig(v + 14, 2) || xres > EmuGetBig(v + 10, 2) || yres < EmuGetBig(v + 16, 2) ||
      yres > EmuGetBig(v + 12, 2))
    return invalid();
  uint32_t width = EmuGetBig(d + kWidth, 4), length = EmuGetBig(d + kLength, 4);
  if (width == 0 || length == 0) return invalid();

  // The image must fit the scanner's buffer.
  uint64_t pixels = static_cast<uint64_t>(width) * xres / 1200, lines = static_cast<uint64_t>(length) * yres / 1200;
  uint64_t bytes = (pixels * d[kBits] * depth->samples + 7) / 8 * lines;
  if (bytes > m_config.imageMemory) {
    reply.CheckCondition(kSenseIllegalRequest, 0x80, 0x00);
    return false;
  }
  return true;
}

void K773xEmuC::SetWindow(const EmuCommand& cmd, EmuReply& reply) {
  uint32_t length = EmuGetBig(cmd.cdb + 6, 3);
  if ((length != kHeaderSize + kDescriptorSize && length != kHeaderSize + 2 * kDescriptorSize) ||
      cmd.dir != EmuDir::Out || cmd.data == nullptr || cmd.dataLength != length)
    return reply.CheckCondition(kSenseIllegalRequest, 0x24, 0x00);
  const uint8_t* data = cmd.data;
  if (!std::all_of(data, data + 6, [](uint8_t b) { return b == 0; }) || EmuGetBig(data + 6, 2) != kDescriptorSize)
    return reply.CheckCondition(kSenseIllegalRequest, 0x26, 0x00);
  size_t windows = (length - kHeaderSize) / kDescriptorSize;
  for (size_t w = 0; w < windows; ++w)
    if (!WindowValid(data + kHeaderSize + w * kDescriptorSize, kWindowIds[w], reply)) return;
  for (size_t w = 0; w < windows; ++w) {
    const uint8_t* d = data + kHeaderSize + w * kDescriptorSize;
    m_windows[kWindowIds[w]].assign(d, d + kDescriptorSize);
  }
}

void K773xEmuC::Scan(const EmuCommand& cmd, EmuReply& reply) {
  if (m_windows.empty()) return reply.CheckCondition(kSenseIllegalRequest, 0x2C, 0x00);
  uint32_t count = cmd.cdb[4];
  bool named = (count == 1 || count == 2) && cmd.dir == EmuDir::Out && cmd.data && cmd.dataLength == count;
  for (uint32_t i = 0; named && i < count; ++i) named = m_windows.count(cmd.data[i]) != 0;
  if (named && count == 2) named = cmd.data[0] != cmd.data[1];
  if (!named) return reply.CheckCondition(kSenseIllegalRequest, 0x2C, 0x02);
  if (!m_loaded) return reply.CheckCondition(kSenseMediumError, 0x80, 0x03);
  m_bScanned = true;
  PrintEndorser();
  for (uint32_t i = 0; i < count; ++i) {
    SideC& side = m_sides[cmd.data[i] == 0x80 ? 1 : 0];
    side = SideC();
    side.active = true;
  }
}

}  // namespace emu
