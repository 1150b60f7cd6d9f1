// The pack stage: strips row padding, and turns line-interleaved colour (each row a row of the
// first, then the second, then the third colour) into pixel-interleaved rows.
#include <cstring>

#include "core/sdkfixq.h"
#include "platform/qoxdefs.h"

namespace {

enum : uint16_t {
  kTagWidth = 256,
  kTagBits = 258,
  kTagCompression = 259,
  kTagSamples = 277,
  kTagPlanar = 284,
  kTagAlignment = 41055,
};

constexpr int32_t kLineInterleaved = 5000;
// Has to match the message size in m_pOutput's type; it also limits the length of a repacked row.
constexpr int32_t kOutputSize = 65536;

}  // namespace

// Chooses pass, strip or repack for the window. It runs at the first data message, because the
// tags that decide arrive between the window's start and its data.
void SDKFixPackQueueC::StartWindow() {
  m_bNewPage = false;
  m_lMode = kPass;
  const int64_t width = m_lWidth < 0 ? 0 : m_lWidth;
  // Without a width a row holds no bytes and would never ask for input: the stage stays off.
  if (width == 0) return;
  if (m_lSamples == 3 && m_lCompression == 1 && m_lPlanar == kLineInterleaved) {
    // Rounded up to whole bytes, in 64 bits so that a large width does not overflow: 100 pixels
    // take 300 bytes at 8 bits and 38 at 1 bit.
    const int64_t rowBytes = (width * 3 * m_lBits + 7) / 8;
    if (rowBytes > kOutputSize) SDKRaise(QOX_ERR_SOFTWARE);  // a row must fit one output message
    // The planar tag with the source's value has already been passed up; this one is queued ahead
    // of the repacked rows.
    Hold(std::make_unique<SDKMsgTagLongC>(kTagPlanar, 1));
    m_lOutputRowBytes = static_cast<int32_t>(rowBytes);
    m_lColour = 0;
    m_pack.Reset();
    m_pack.SetFormat(static_cast<int32_t>(width), m_lBits, m_lAlignment, m_lOutputRowBytes);
    m_pack.SetInputSpacing(0, 0);
    m_lMode = kRepack;
    m_bResume = false;
    return;
  }
  // In line-interleaved data a source line carries a single colour, so the sample count is left
  // out.
  const int64_t bits = m_lPlanar == kLineInterleaved ? width * m_lBits : width * m_lBits * m_lSamples;
  m_lSourceRowBytes = static_cast<int32_t>((bits + 7) / 8);
  m_lBytesLeft = m_lSourceRowBytes;
  m_lPadding = 0;
  if (m_lCompression == 1 && m_lAlignment > 1) {
    // A 13-byte row aligned to 4 needs 4 - 13 % 4 = 3 bytes of padding; a 16-byte row gives 4,
    // which the next line turns into 0.
    m_lPadding = m_lAlignment - m_lSourceRowBytes % m_lAlignment;
    if (m_lPadding == m_lAlignment) m_lPadding = 0;
  }
  if (m_lPadding != 0 && m_lSourceRowBytes > 0) {
    m_lMode = kStrip;
    m_bSkipping = false;
  }
}

// Compacts the message in place, alternating between row bytes and padding. The position carries
// over to the next message: with 13-byte rows and 3 bytes of padding, a 20-byte message keeps 13,
// skips 3 and keeps 4, so its size becomes 17 and 9 row bytes are still due.
void SDKFixPackQueueC::Strip(SDKMsgDataBaseC& data) {
  uint8_t* p = data.GetMsgData();
  const int32_t size = data.GetMsgSize();
  int32_t read = 0, write = 0;
  while (read < size) {
    const int32_t n = m_lBytesLeft < size - read ? m_lBytesLeft : size - read;
    if (!m_bSkipping) {
      // Source and target may overlap, hence memmove; write never gets ahead of read.
      if (write != read) std::memmove(p + write, p + read, static_cast<size_t>(n));
      write += n;
    }
    read += n;
    m_lBytesLeft -= n;
    if (m_lBytesLeft == 0) {
      m_bSkipping = !m_bSkipping;
      // Neither count is zero in strip mode, as StartWindow checked, so each turn of the loop
      // advances.
      m_lBytesLeft = m_bSkipping ? m_lPadding : m_lSourceRowBytes;
    }
  }
  data.SetMsgSize(write);
}

void SDKFixPackQueueC::FlushOutput() {
  // The message size counts finished rows only, so a row still being filled does not go out.
  if (m_pOutput && m_pOutput->GetMsgSize() > 0) Hold(std::move(m_pOutput));
  m_pOutput.reset();
}

void SDKFixPackQueueC::Repack(SDKMsgDataBaseC& data) {
  m_pack.SetInput(data.GetMsgData(), data.GetMsgSize());
  for (;;) {
    if (!m_bResume) {
      if (!m_pOutput) {
        m_pOutput = std::make_unique<SDKMsgDataC<kOutputSize>>();
        m_pOutput->SetMsgSize(0);
        m_pOutputPtr = m_pOutput->GetMsgData();
        if (m_lBits != 8) std::memset(m_pOutputPtr, 0, kOutputSize);
      }
      // Set only for a new row; a resumed one goes on where the packer stopped.
      m_pack.SetOutput(m_pOutputPtr);
    }
    m_bResume = false;
    for (; m_lColour < 3; ++m_lColour) {
      // At 8 bits the second colour gets offset 8 and spacing 16, its place in pixels of three
      // samples.
      m_pack.SetOutputSpacing(m_lBits * m_lColour, 2 * m_lBits);
      if (m_pack.Pack() != 0) {
        m_bResume = true;  // the row goes on with the next message, at this colour
        return;
      }
    }
    m_lColour = 0;
    m_pOutputPtr += m_lOutputRowBytes;
    m_pOutput->SetMsgSize(m_pOutput->GetMsgSize() + m_lOutputRowBytes);
    // Sends the message once another row would not fit, so the next row always has room: 300-byte
    // rows go out 218 at a time, 65400 bytes.
    if (m_pOutput->GetMsgSize() + m_lOutputRowBytes > kOutputSize) FlushOutput();
  }
}

std::unique_ptr<SDKMsgC> SDKFixPackQueueC::GetBuffer(int32_t lTimeout, const SDKYieldFn& lpfnYield,
                                                     int32_t lCategory) {
  for (;;) {
    if (HasHeld()) return TakeHeld();
    std::unique_ptr<SDKMsgC> msg = Below(lTimeout, lpfnYield, lCategory);
    if (!msg) return msg;
    switch (msg->GetType()) {
      case SDK_MSG_WINDOW_START:
        m_bNewPage = true;
        return msg;
      case SDK_MSG_WINDOW_DONE:
        // Finished rows are queued first so that they reach the taker before the window's end.
        FlushOutput();
        m_bResume = false;
        m_lColour = 0;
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
          case kTagAlignment:
            m_lAlignment = v;
            continue;  // never reaches the host
          default:
            break;
        }
        return msg;
      }
      case SDK_MSG_DATA: {
        if (m_bNewPage) StartWindow();
        auto& data = static_cast<SDKMsgDataBaseC&>(*msg);
        if (m_lMode == kPass) {
          if (!HasHeld()) return msg;
          Hold(std::move(msg));
          continue;
        }
        if (m_lMode == kStrip) {
          Strip(data);
          Hold(std::move(msg));
          continue;
        }
        Repack(data);
        continue;  // the input message is consumed
      }
      case SDK_MSG_ERROR:
      case SDK_MSG_SCAN_DONE:
        // A job separator skips this and leaves a half-built row and the held messages as they
        // are.
        if (SDKIsScanEnd(*msg)) {
          SDKDropQueue(m_held);
          m_pOutput.reset();
          m_bResume = false;
          m_lColour = 0;
        }
        return msg;
      default:
        return msg;
    }
  }
}
