// The emulated K7739D's image data: READ(10) data type 0x00 sends the image of a side of the
// loaded sheet from its window, a cursor per side; data type 0x80 the sheet's size in pixels.
#include <algorithm>
#include <cstring>

#include "emulator/emucompress.h"
#include "emulator/k773xemu.h"

namespace emu {

namespace {

constexpr size_t kPixelSizeBytes = 16;
constexpr uint8_t kPageLengthPage = 0x3C;

// Offsets within a stored window descriptor.
enum : size_t {
  kXRes = 2,
  kYRes = 4,
  kUpperLeftX = 6,
  kUpperLeftY = 10,
  kWidth = 14,
  kLength = 18,
  kComposition = 25,
  kBits = 26,
  kRif = 29,
  kCompression = 32,
  kCompressionArg = 33,
};

int32_t Big(const std::vector<uint8_t>& d, size_t at, size_t n) { return static_cast<int32_t>(EmuGetBig(&d[at], n)); }

}  // namespace

// The index counts from the page code, because ModeSelect stores from byte 4 of the parameter list
// on: index 2 is the first parameter, byte 6 there.
uint8_t K773xEmuC::PageByte(uint8_t code, size_t index) const {
  auto it = m_pages.find(code);
  return it != m_pages.end() && index < it->second.size() ? it->second[index] : 0;
}

EmuSideSpec K773xEmuC::SideSpec(int sheet, const EmuSheet& paper, bool back) const {
  EmuSideSpec s;
  s.sheet = sheet;
  s.back = back;
  s.sheetWidth = paper.width ? paper.width : m_config.paperWidth;
  s.sheetLength = paper.length ? paper.length : m_config.paperLength;
  // Without a window only the sheet's number, side and size are set; the window fields keep their
  // defaults.
  auto it = m_windows.find(back ? 0x80 : 0x00);
  if (it == m_windows.end()) return s;
  const std::vector<uint8_t>& d = it->second;
  s.xres = Big(d, kXRes, 2);
  s.yres = Big(d, kYRes, 2);
  s.x = Big(d, kUpperLeftX, 4);
  s.y = Big(d, kUpperLeftY, 4);
  s.width = Big(d, kWidth, 4);
  // The detection below can only shorten this. A window 20736 long at y 600 on a sheet of 13200
  // gives 12600, and one starting below the sheet's end gives 0.
  s.length = Big(d, kLength, 4);
  // Automatic length detection: the image ends with the sheet.
  if ((PageByte(kPageLengthPage, 3) & 0x80) != 0) s.length = std::clamp(s.sheetLength - s.y, 0, s.length);
  return s;
}

std::vector<uint8_t> K773xEmuC::RawSideImage(int sheet, const EmuSheet& paper, bool back) const {
  auto it = m_windows.find(back ? 0x80 : 0x00);
  if (it == m_windows.end()) return {};
  const std::vector<uint8_t>& d = it->second;
  EmuFormat f;
  f.composition = d[kComposition];
  f.bits = d[kBits];
  f.rif = (d[kRif] & 0x80) != 0;
  const EmuSideSpec s = SideSpec(sheet, paper, back);
  if (const auto& file = paper.images[back ? 1 : 0]) return EmuFileImage(*file, s, f, EmuSideRows(s), m_config.codes);
  return EmuTestImage(s, f, EmuSideRows(s), m_config.codes);
}

std::vector<uint8_t> K773xEmuC::SideImage(int sheet, const EmuSheet& paper, bool back) const {
  std::vector<uint8_t> raw = RawSideImage(sheet, paper, back);
  auto it = m_windows.find(back ? 0x80 : 0x00);
  if (it == m_windows.end() || it->second[kCompression] == kEmuNoCompression) return raw;
  const std::vector<uint8_t>& d = it->second;
  // rif is not set here, as RawSideImage has already passed it on when the rows were made.
  EmuFormat f;
  f.composition = d[kComposition];
  f.bits = d[kBits];
  const EmuSideSpec s = SideSpec(sheet, paper, back);
  return EmuCompress(raw, EmuSidePixels(s), EmuSideRows(s), f, d[kCompression], d[kCompressionArg]);
}

// Sends the next piece of one side. The request checks come first, then the sheet's faults, then
// the image, so a READ that fails the checks neither moves the cursor nor counts towards the
// faults. Both sides share the READ count: the back's first READ after one of the front is already
// the second.
void K773xEmuC::ReadImage(const EmuCommand& cmd, EmuReply& reply) {
  const uint32_t qualifier = EmuGetBig(cmd.cdb + 4, 2), length = EmuGetBig(cmd.cdb + 6, 3);
  if (qualifier != 0x0000 && qualifier != 0x0080) return reply.CheckCondition(kSenseIllegalRequest, 0x24, 0x00);
  SideC& side = m_sides[qualifier == 0x0080 ? 1 : 0];
  if (!m_loaded || !m_bScanned || !side.active) return reply.CheckCondition(kSenseIllegalRequest, 0x2C, 0x00);
  if (cmd.dir != EmuDir::In || cmd.data == nullptr || cmd.dataLength < length)
    return reply.CheckCondition(kSenseIllegalRequest, 0x24, 0x00);

  // The sheet's faults strike at its second image READ.
  if (++m_iImageReads >= 2) {
    if (m_loaded->jam) {
      DropSheet(false);
      return reply.CheckCondition(kSenseMediumError, 0x80, 0x01);
    }
    // The cursor has not moved, so a retry gets the same bytes. With 2 failures left, READs 2 and
    // 3 fail and READ 4 goes on.
    if (m_iReadErrorsLeft > 0) {
      --m_iReadErrorsLeft;
      return reply.CheckCondition(kSenseMediumError, 0x80, 0x13);
    }
  }
  // The whole side is built once and then sent in slices. A flag marks it as made, because an
  // empty image is also a possible result.
  if (!side.made) {
    side.bytes = SideImage(m_iSheetsLoaded, *m_loaded, qualifier == 0x0080);
    side.made = true;
  }
  const size_t left = side.bytes.size() - side.cursor;
  const size_t n = std::min<size_t>(left, length);
  std::memcpy(cmd.data, side.bytes.data() + side.cursor, n);
  side.cursor += n;
  // CheckCondition leaves this count alone. A 100000-byte side read in blocks of 65536 sends
  // 65536, then 34464 with ILI and information 31072. If the side ends exactly with a block, that
  // READ ends GOOD and the next one sends nothing and reports its full length as missing.
  reply.transferred = static_cast<uint32_t>(n);
  // The READ that reaches the side's end sends the rest and tells what it did not send.
  if (n < length) reply.CheckCondition(kSenseNoSense, 0x00, 0x00, static_cast<uint32_t>(length - n), true);
}

void K773xEmuC::ReadPixelSize(const EmuCommand& cmd, EmuReply& reply) {
  const uint32_t length = EmuGetBig(cmd.cdb + 6, 3);
  if (!m_loaded) return reply.CheckCondition(kSenseIllegalRequest, 0x2C, 0x00);
  uint8_t data[kPixelSizeBytes] = {};
  const EmuSideSpec s = SideSpec(m_iSheetsLoaded, *m_loaded, false);
  EmuPutBig(data, 4, static_cast<uint32_t>(EmuSidePixels(s)));
  EmuPutBig(data + 4, 4, static_cast<uint32_t>(EmuSideRows(s)));
  // The sheet's own size, as far as detection is on (page 0x3C: AWD, ALD).
  if ((PageByte(kPageLengthPage, 2) & 0x80) != 0)
    EmuPutBig(data + 8, 4, static_cast<uint32_t>(static_cast<int64_t>(s.sheetWidth) * s.xres / 1200));
  // Sheet sizes are in 1/1200 inch: a length of 13200 at 300 dpi gives 3300 rows. With detection
  // off the field stays 0.
  if ((PageByte(kPageLengthPage, 3) & 0x80) != 0)
    EmuPutBig(data + 12, 4, static_cast<uint32_t>(static_cast<int64_t>(s.sheetLength) * s.yres / 1200));
  EmuAnswer(cmd, reply, data, sizeof data, length);
}

}  // namespace emu
