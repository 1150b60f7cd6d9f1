// The palette stage, the top of the chain: colour becomes palette indices when tag 4159 asks.
#include <cstring>

#include "core/sdkfixq.h"
#include "platform/qoxdefs.h"

namespace {

enum : uint16_t {
  kTagWidth = 256,
  kTagBits = 258,
  kTagPhotometric = 262,
  kTagSamples = 277,
  kTagColorMap = 320,
  kTagColorReduction = 4159,
};

constexpr int32_t kPalette = 3;
// Has to equal the size in m_pOutput's type, since messages made with it are assigned there.
constexpr int32_t kOutputSize = 8192;

// The 6-level quantisation of one 8-bit component.
uint32_t Quantize(uint32_t v) { return (v * 6) >> 8; }

struct PaletteEntryC {
  uint16_t r, g, b;
  bool operator==(const PaletteEntryC&) const = default;
};

std::unique_ptr<SDKMsgC> Long(uint16_t wTag, int32_t lValue) { return std::make_unique<SDKMsgTagLongC>(wTag, lValue); }

}  // namespace

// Fills m_table so that Convert can turn a 2-bit or 4-bit colour code into its palette index with
// one lookup. iCodeBits is the width of a whole pixel, 6 or 12; a table already built for that
// width is kept across windows.
void SDKFixPaletteQueueC::BuildTable(int iCodeBits) {
  if (m_iTableBits == iCodeBits) return;
  // The palette the host builds: 4 levels a component for 2-bit colour, 6 for 4-bit colour.
  static constexpr uint16_t kLevels4[] = {0, 0x5555, 0xAAAA, 0xFFFF};
  static constexpr uint16_t kLevels6[] = {0, 0x3333, 0x6666, 0x9999, 0xCCCC, 0xFFFF};
  // Snaps the 16 values of a 4-bit component to the 6 palette levels. Code 0x5F0 has components 5,
  // 15 and 0, which become 0x6666, 0xFFFF and 0, levels 2, 5 and 0, so its index is 2 * 36 + 5 * 6
  // + 0 = 102.
  static constexpr uint16_t kKeys16[] = {0,      0,      0x3333, 0x3333, 0x3333, 0x6666, 0x6666, 0x6666,
                                         0x9999, 0x9999, 0x9999, 0xCCCC, 0xCCCC, 0xCCCC, 0xFFFF, 0xFFFF};
  PaletteEntryC palette[256] = {};
  const bool two = iCodeBits == 6;
  const int levels = two ? 4 : 6;
  for (int r = 0; r < levels; ++r)
    for (int g = 0; g < levels; ++g)
      for (int b = 0; b < levels; ++b) {
        const uint16_t* l = two ? kLevels4 : kLevels6;
        palette[two ? r * 16 + g * 4 + b : r * 36 + g * 6 + b] = {l[r], l[g], l[b]};
      }
  const int bits = iCodeBits / 3;
  const uint32_t mask = (1u << bits) - 1;
  std::vector<uint8_t> table(size_t{1} << iCodeBits);
  for (uint32_t code = 0; code < table.size(); ++code) {
    const uint32_t r = code >> (2 * bits) & mask, g = code >> bits & mask, b = code & mask;
    const PaletteEntryC key = two ? PaletteEntryC{kLevels4[r], kLevels4[g], kLevels4[b]}
                                  : PaletteEntryC{kKeys16[r], kKeys16[g], kKeys16[b]};
    int found = -1;
    // The first match has to win: the palette's unused tail is zero as well, so black occurs many
    // times and must give index 0.
    for (int i = 0; i < 256 && found < 0; ++i)
      if (palette[i] == key) found = i;
    // Every value in the key tables has to be one of the palette's levels, or the lookup ends
    // here.
    if (found < 0) SDKRaise(QOX_ERR_SOFTWARE);
    table[code] = static_cast<uint8_t>(found);
  }
  // Stored only once complete, so a raise above leaves the old table and its m_iTableBits in
  // agreement.
  m_table = std::move(table);
  m_iTableBits = iCodeBits;
}

void SDKFixPaletteQueueC::FlushOutput() {
  if (m_pOutput && m_lOutputSize > 0) {
    m_pOutput->SetMsgSize(m_lOutputSize);
    m_held.PutBuffer(std::move(m_pOutput));
  }
  m_pOutput.reset();
  m_lOutputSize = 0;
}

void SDKFixPaletteQueueC::PutIndex(uint8_t b) {
  if (!m_pOutput) {
    m_pOutput = std::make_unique<SDKMsgDataC<kOutputSize>>();
    if (m_lBits != 8) std::memset(m_pOutput->GetMsgData(), 0, kOutputSize);
    m_lOutputSize = 0;
  }
  m_pOutput->GetMsgData()[m_lOutputSize++] = b;
  // Flushing as soon as the message is full keeps the next index inside the buffer.
  if (m_lOutputSize == kOutputSize) FlushOutput();
}

// Packs two 4-bit indices into a byte, the first in the upper half. The multiplier tells which
// half is next: 5 gives 5 * 16 = 80, then 3 * 1 makes it 83 (0x53), and the byte goes out.
void SDKFixPaletteQueueC::PutNibble(uint8_t n) {
  m_bNibbleByte = static_cast<uint8_t>(m_bNibbleByte + n * m_lNibbleMultiplier);
  if (m_lNibbleMultiplier == 16) {
    m_lNibbleMultiplier = 1;
    return;
  }
  PutIndex(m_bNibbleByte);
  m_bNibbleByte = 0;
  m_lNibbleMultiplier = 16;
}

void SDKFixPaletteQueueC::EndRow() {
  // The row's last byte is finished and the rest of the current source byte skipped, so rows
  // start byte-aligned on both sides.
  if (m_lBits == 1 && m_lNibbleMultiplier == 1) {
    // A multiplier of 1 means that an upper half is waiting; its lower half stays zero. A row of 3
    // pixels thus takes 2 bytes.
    PutIndex(m_bNibbleByte);
    m_bNibbleByte = 0;
    m_lNibbleMultiplier = 16;
  }
  m_lAccBits = 0;
  m_dwAccumulator = 0;
  m_lPixel = 0;
}

// Runs at a window's first data message, when the tags before it have been recorded, and decides
// whether the window is converted.
void SDKFixPaletteQueueC::StartWindow() {
  m_bNewPage = false;
  m_bActive = false;
  const bool depth = m_lBits == 1 || m_lBits == 2 || m_lBits == 4 || m_lBits == 8;
  if (m_lColorReduction <= 1 || m_lSamples != 3 || !depth) return;
  // The source's own values of these tags have already been passed up, so the new ones are queued
  // ahead of the first converted data.
  m_held.PutBuffer(Long(kTagSamples, 1));
  m_held.PutBuffer(Long(kTagBits, m_lBits == 1 ? 4 : 8));
  m_held.PutBuffer(Long(kTagPhotometric, kPalette));
  m_held.PutBuffer(Long(kTagColorMap, 0));
  m_bActive = true;
  if (m_lBits == 2) BuildTable(6);
  if (m_lBits == 4) BuildTable(12);
  // One code holds three components: 1 bit each gives mask 7, 2 bits 63, 4 bits 4095 and 8 bits
  // 0xFFFFFF.
  m_dwCodeMask = (1u << (3 * m_lBits)) - 1;
  m_lPixel = 0;
  m_dwAccumulator = 0;
  m_lAccBits = 0;
  m_lNibbleMultiplier = 16;
  m_bNibbleByte = 0;
  m_pOutput.reset();
  m_lOutputSize = 0;
}

void SDKFixPaletteQueueC::Convert(const SDKMsgDataBaseC& data) {
  const uint8_t* p = const_cast<SDKMsgDataBaseC&>(data).GetMsgData();
  const int32_t size = data.GetMsgSize();
  const int32_t codeBits = 3 * m_lBits;
  for (int32_t i = 0; i < size; ++i) {
    // Codes are read most significant bit first; a pixel may be split across messages.
    m_dwAccumulator = m_dwAccumulator << 8 | p[i];
    m_lAccBits += 8;
    while (m_lAccBits >= codeBits) {
      m_lAccBits -= codeBits;
      const uint32_t code = m_dwAccumulator >> m_lAccBits & m_dwCodeMask;
      // Keeps only the unused bits, fewer than one code, so the next byte always fits in the 32
      // bits. With 4-bit colour, bytes 0x5F 0x0A give code 0x5F0 and leave 0xA for the next pixel.
      m_dwAccumulator &= (1u << m_lAccBits) - 1;
      if (m_lBits == 8) {
        // Components 255, 128 and 0 quantise to 5, 3 and 0, giving index 5 * 36 + 3 * 6 + 0 = 198.
        PutIndex(static_cast<uint8_t>(Quantize(code >> 16 & 0xFF) * 36 + Quantize(code >> 8 & 0xFF) * 6 +
                                      Quantize(code & 0xFF)));
        // An 8-bit pixel is three whole bytes, so there are no row-end bits to skip and pixels are
        // not counted.
        continue;
      }
      if (m_lBits == 1)
        PutNibble(static_cast<uint8_t>(code));
      else
        PutIndex(m_table[code]);
      if (++m_lPixel == m_lWidth) {
        EndRow();
        break;
      }
    }
  }
}

std::unique_ptr<SDKMsgC> SDKFixPaletteQueueC::GetBuffer(int32_t lTimeout, const SDKYieldFn& lpfnYield,
                                                        int32_t lCategory) {
  for (;;) {
    if (!m_held.IsEmpty()) return SDKTakeHeld(m_held);
    std::unique_ptr<SDKMsgC> msg = m_convert8to4.GetBuffer(lTimeout, lpfnYield, lCategory);
    if (!msg) return msg;
    switch (msg->GetType()) {
      case SDK_MSG_WINDOW_START:
        m_bNewPage = true;
        return msg;
      case SDK_MSG_WINDOW_DONE:
        // A last row that stopped short may still have half a byte waiting; it must go out before
        // the flush, and the window end is queued behind that data.
        if (m_bActive && m_lBits == 1 && m_lNibbleMultiplier == 1) PutIndex(m_bNibbleByte);
        m_lNibbleMultiplier = 16;
        m_bNibbleByte = 0;
        FlushOutput();
        m_held.PutBuffer(std::move(msg));
        continue;
      case SDK_MSG_TAG_LONG: {
        const int32_t v = SDKLongValueOf(*msg);
        switch (SDKLongTagOf(*msg)) {
          case kTagSamples:
            m_lSamples = v;
            break;
          case kTagBits:
            m_lBits = v;
            break;
          case kTagWidth:
            m_lWidth = v;
            break;
          case kTagColorReduction:
            m_lColorReduction = v;
            // Swallowed here: the request is for this stage and is not passed up.
            continue;
          default:
            break;
        }
        return msg;
      }
      case SDK_MSG_DATA:
        if (m_bNewPage) StartWindow();
        if (!m_bActive) {
          m_held.PutBuffer(std::move(msg));
          continue;
        }
        Convert(static_cast<const SDKMsgDataBaseC&>(*msg));
        continue;
      case SDK_MSG_ERROR:
      case SDK_MSG_SCAN_DONE:
        if (SDKIsScanEnd(*msg)) {
          SDKDropQueue(m_held);
          m_pOutput.reset();
          m_lOutputSize = 0;
        }
        return msg;
      default:
        return msg;
    }
  }
}
