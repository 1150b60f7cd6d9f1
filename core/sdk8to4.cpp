// The 8-to-4 stage: 8-bit gray becomes 4-bit gray, two pixels a byte, each row starting a byte.
#include "core/sdkfixq.h"

namespace {

enum : uint16_t {
  kTagWidth = 256,
  kTagBits = 258,
  kTagCompression = 259,
  kTagSamples = 277,
  kTagPlanar = 284,
  kTagGray4From8 = 30779,
};

// Bytes in one output message; at two pixels a byte a full one carries up to 131072 pixels.
constexpr int32_t kOutputSize = 65536;

}  // namespace

// Opens a message on the first byte after a flush and queues it as soon as it is full, so the
// count is below kOutputSize on every entry and the store stays within the buffer.
void SDKConvert8to4C::PutByte(uint8_t b) {
  if (!m_pOutput) {
    m_pOutput = std::make_unique<SDKMsgDataC<kOutputSize>>();
    m_pOutputData = m_pOutput->GetMsgData();
    m_lOutputCount = 0;
  }
  m_pOutputData[m_lOutputCount++] = b;
  if (m_lOutputCount == kOutputSize) FlushOutput();
}

void SDKConvert8to4C::FlushOutput() {
  if (m_pOutput && m_lOutputCount > 0) {
    m_pOutput->SetMsgSize(m_lOutputCount);
    Hold(std::move(m_pOutput));
  }
  m_pOutput.reset();
  m_lOutputCount = 0;
}

// Keeps the high four bits of each pixel. With a row width of 3, the pixels 0x12 0x34 0x56 become
// 0x13 0x50. Row position and pending nibble are members, because a row may be spread over several
// data messages.
void SDKConvert8to4C::Convert(const SDKMsgDataBaseC& data) {
  const uint8_t* p = const_cast<SDKMsgDataBaseC&>(data).GetMsgData();
  const int32_t size = data.GetMsgSize();
  for (int32_t i = 0; i < size; ++i) {
    const uint8_t nibble = p[i] >> 4;
    const bool rowEnds = ++m_lPixel == m_lRowWidth;
    if (rowEnds) m_lPixel = 0;
    // A row's last pixel either completes the pending nibble or is written alone, so no nibble is
    // carried into the next row.
    if (m_bPending) {
      m_bPending = false;
      PutByte(static_cast<uint8_t>(m_bPendingNibble << 4 | nibble));
    } else if (rowEnds) {
      PutByte(static_cast<uint8_t>(nibble << 4));  // an odd row's last pixel keeps its byte
    } else {
      m_bPending = true;
      m_bPendingNibble = nibble;
    }
  }
}

std::unique_ptr<SDKMsgC> SDKConvert8to4C::GetBuffer(int32_t lTimeout, const SDKYieldFn& lpfnYield,
                                                    int32_t lCategory) {
  for (;;) {
    if (HasHeld()) return TakeHeld();
    std::unique_ptr<SDKMsgC> msg = Below(lTimeout, lpfnYield, lCategory);
    if (!msg) return msg;
    switch (msg->GetType()) {
      case SDK_MSG_WINDOW_START:
        m_bNewPage = true;
        m_bPending = false;
        m_pOutput.reset();
        m_lOutputCount = 0;
        return msg;
      case SDK_MSG_WINDOW_DONE:
        // A page that stops inside a row can leave half a byte; it goes out with a zero low half.
        // The data is queued before the window-done message, so the reader gets the page's last
        // bytes first.
        if (m_bPending) {
          m_bPending = false;
          PutByte(static_cast<uint8_t>(m_bPendingNibble << 4));
        }
        FlushOutput();
        Hold(std::move(msg));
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
          case kTagPlanar:
            m_lPlanar = v;
            break;
          case kTagCompression:
            m_lCompression = v;
            break;
          case kTagWidth:
            m_lWidth = v;
            break;
          case kTagGray4From8:
            // This tag only switches the stage on or off and is not passed on, unlike the other
            // tags.
            m_bEnable = v != 0;
            continue;
          default:
            break;
        }
        return msg;
      }
      case SDK_MSG_DATA: {
        if (m_bNewPage) {
          m_bNewPage = false;
          // Decided once per page, at its first data message, from the tags seen so far; a later
          // tag counts for the next page.
          m_bActive = m_lSamples == 1 && m_lBits == 8 && m_lCompression == 1 && m_bEnable && m_lWidth > 0;
          if (m_bActive) {
            // Queued ahead of the data, so the reader learns of the new depth before the first
            // packed byte.
            Hold(std::make_unique<SDKMsgTagLongC>(kTagBits, 4));
            m_lRowWidth = m_lWidth;
            m_lPixel = 0;
          }
        }
        if (!m_bActive) {
          if (!HasHeld()) return msg;
          Hold(std::move(msg));
          continue;
        }
        Convert(static_cast<const SDKMsgDataBaseC&>(*msg));
        continue;  // consumed (an empty one too)
      }
      case SDK_MSG_ERROR:
      case SDK_MSG_SCAN_DONE:
        // Output still held or half filled is dropped at the scan's end. An error that is not the
        // end passes through and leaves it in place.
        if (SDKIsScanEnd(*msg)) {
          SDKDropQueue(m_held);
          m_pOutput.reset();
          m_lOutputCount = 0;
          m_bPending = false;
        }
        return msg;
      default:
        return msg;
    }
  }
}
