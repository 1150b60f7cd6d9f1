#include "core/sdkpack.h"

#include "platform/qoxdefs.h"

namespace {

// A shift of a 32-bit word by 32 or more leaves nothing.
uint32_t ShiftRight(uint32_t v, int32_t n) { return n >= 32 ? 0 : v >> n; }
uint32_t ShiftLeft(uint32_t v, int32_t n) { return n >= 32 ? 0 : v << n; }

}  // namespace

void SDKPackC::Reset() {
  m_lState = kRowStart;
  m_bInSample = false;
  m_pSource = nullptr;
  m_lAvailable = 0;
  m_lSourceRowBytes = 0;
  m_dwBitBuffer = 0;
}

void SDKPackC::SetFormat(int32_t lSamples, int32_t lBits, int32_t lSourceAlign, int32_t lDestAlign) {
  if (lBits < 1 || lBits > 25 || lSamples < 0 || lSourceAlign < 0 || lDestAlign < 0) SDKRaise(QOX_ERR_SOFTWARE);
  m_lSamples = lSamples;
  m_lBits = lBits;
  m_lSourceAlign = lSourceAlign;
  m_lDestAlign = lDestAlign;
  m_lSourceRowBytes = 0;
  m_lDestRowBytes = 0;
  for (int i = 0; i < 32; ++i)
    m_adwMasks[i] = (0xFFFFFFFFu >> i) & (0xFFFFFFFFu << ((-lBits - i) & 31));
}

int32_t SDKPackC::RowBytes(int32_t lStart, int32_t lGap, int32_t lAlign) const {
  int64_t bits = int64_t{lStart} + int64_t{m_lBits + lGap} * m_lSamples - lGap;
  int64_t bytes = bits > 0 ? (bits + 7) / 8 : 0;
  if (lAlign > 1) bytes = (bytes + lAlign - 1) / lAlign * lAlign;
  if (bytes > INT32_MAX) SDKRaise(QOX_ERR_SOFTWARE);
  return static_cast<int32_t>(bytes);
}

int32_t SDKPackC::SetInputSpacing(int32_t lStart, int32_t lGap) {
  if (lStart < 0 || lGap < 0) SDKRaise(QOX_ERR_SOFTWARE);
  m_lSourceStart = lStart;
  m_lSourceGap = lGap;
  if (m_lSourceRowBytes == 0) m_lSourceRowBytes = RowBytes(lStart, lGap, m_lSourceAlign);
  return m_lSourceRowBytes;
}

int32_t SDKPackC::SetOutputSpacing(int32_t lStart, int32_t lGap) {
  if (lStart < 0 || lGap < 0) SDKRaise(QOX_ERR_SOFTWARE);
  m_lDestStart = lStart;
  m_lDestGap = lGap;
  if (m_lDestRowBytes == 0) m_lDestRowBytes = RowBytes(lStart, lGap, m_lDestAlign);
  return m_lDestRowBytes;
}

void SDKPackC::SetInput(const uint8_t* pSource, int32_t lBytes) {
  m_pSource = pSource;
  m_lAvailable = pSource ? lBytes : 0;
}

bool SDKPackC::FastPath() const {
  return m_lBits == 8 && m_lDestGap == 16 && m_lSourceGap == 0 && m_lSourceStart == 0 && m_lDestStart % 8 == 0;
}

void SDKPackC::StartRow() {
  m_lSourceLeft = m_lSourceRowBytes;
  m_lSamplesLeft = m_lSamples;
  m_bInSample = false;
  // Leading source bits ahead of the first sample shift out of the buffer as bytes come in.
  m_lBitPos = 32 + m_lSourceStart;
  m_dwAccumulator = 0;
  m_lDestLeft = m_lDestRowBytes;
  m_pDest = m_pDestRow;
  // Whole bytes of the destination start are an offset into the row, so no shift reaches 32.
  int32_t skip = m_lDestStart / 8;
  if (skip > m_lDestLeft) skip = m_lDestLeft;
  m_pDest += skip;
  m_lDestLeft -= skip;
  m_lDestPos = m_lDestStart - 8 * skip;
}

void SDKPackC::FlushWhole() {
  while (m_lDestPos >= 8 && m_lDestLeft > 0) {
    *m_pDest++ |= static_cast<uint8_t>(m_dwAccumulator >> 24);
    m_dwAccumulator <<= 8;
    --m_lDestLeft;
    m_lDestPos -= 8;
  }
}

bool SDKPackC::PackSamples() {
  while (m_bInSample || m_lSamplesLeft > 0) {
    if (!m_bInSample) {
      --m_lSamplesLeft;
      m_bInSample = true;
    }
    while (m_lBitPos >= 8 && m_lSourceLeft > 0) {
      if (m_lAvailable <= 0) return false;
      m_dwBitBuffer = (m_dwBitBuffer << 8) | *m_pSource++;
      --m_lAvailable;
      --m_lSourceLeft;
      m_lBitPos -= 8;
    }
    // A sample whose bits the row does not hold contributes nothing.
    uint32_t v = m_lBitPos + m_lBits <= 32 ? m_dwBitBuffer & m_adwMasks[m_lBitPos] : 0;
    int32_t shift = m_lDestPos - m_lBitPos;
    m_dwAccumulator |= shift > 0 ? ShiftRight(v, shift) : ShiftLeft(v, -shift);
    m_lBitPos += m_lBits + m_lSourceGap;
    m_lDestPos += m_lBits + m_lDestGap;
    m_bInSample = false;
    FlushWhole();
  }
  return true;
}

void SDKPackC::EndRow() {
  while (m_lDestLeft > 0) {
    *m_pDest++ |= static_cast<uint8_t>(m_dwAccumulator >> 24);
    m_dwAccumulator <<= 8;
    --m_lDestLeft;
  }
}

bool SDKPackC::SkipRest() {
  while (m_lSourceLeft > 0) {
    if (m_lAvailable <= 0) return false;
    ++m_pSource;
    --m_lAvailable;
    --m_lSourceLeft;
  }
  return true;
}

int SDKPackC::Pack() {
  if (m_lState == kRowStart) {
    StartRow();
    m_lState = FastPath() ? kFast : kNeedSample;
  }
  if (m_lState == kFast) {
    int32_t n = m_lSamplesLeft < m_lAvailable ? m_lSamplesLeft : m_lAvailable;
    if (n > m_lSourceLeft) n = m_lSourceLeft;
    for (int32_t i = 0; i < n; ++i) {
      if (m_lDestLeft > 0) *m_pDest = m_pSource[i];
      m_pDest += 3;
      m_lDestLeft -= 3;
    }
    m_pSource += n;
    m_lAvailable -= n;
    m_lSourceLeft -= n;
    m_lSamplesLeft -= n;
    if (m_lSamplesLeft > 0 && m_lSourceLeft > 0) return 1;
    for (; m_lDestLeft > 0; --m_lDestLeft) *m_pDest++ = 0;
    m_lState = kNeedSkip;
  }
  if (m_lState == kNeedSample) {
    if (!PackSamples()) return 1;
    EndRow();
    m_lState = kNeedSkip;
  }
  if (!SkipRest()) return 1;
  m_lState = kRowStart;
  return 0;
}
