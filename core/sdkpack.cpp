/*
 * Moves fixed-width samples between two bit layouts one row at a time, as a state machine that can
 * stop whenever input runs out. SetFormat comes first, then the spacing calls that fix the row
 * sizes, then SetInput and SetOutput before Pack. Pack prepares a row, copies its samples by a
 * byte loop or the general bit loop, and consumes the source padding. All positions are counted
 * from the top bit of a 32-bit word, and they live in members between calls so that the next Pack
 * resumes mid-row.
 */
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
  // The limit of 25 bits comes from the 32-bit words: a sample may start up to 7 bits into its
  // first byte, and 7 + 25 = 32.
  if (lBits < 1 || lBits > 25 || lSamples < 0 || lSourceAlign < 0 || lDestAlign < 0) SDKRaise(QOX_ERR_SOFTWARE);
  m_lSamples = lSamples;
  m_lBits = lBits;
  m_lSourceAlign = lSourceAlign;
  m_lDestAlign = lDestAlign;
  m_lSourceRowBytes = 0;
  m_lDestRowBytes = 0;
  // Mask i selects lBits bits starting i bits below the top: for 8 bits, mask 0 is 0xFF000000 and
  // mask 4 is 0x0FF00000. Entries where i + lBits exceeds 32 are not used by PackSamples.
  for (int i = 0; i < 32; ++i)
    m_adwMasks[i] = (0xFFFFFFFFu >> i) & (0xFFFFFFFFu << ((-lBits - i) & 31));
}

int32_t SDKPackC::RowBytes(int32_t lStart, int32_t lGap, int32_t lAlign) const {
  // No gap follows the last sample: three 8-bit samples with gap 16 from bit 0 take 72 - 16 = 56
  // bits, so 7 bytes, or 8 when aligned to 4. With no samples the sum can turn negative, which
  // counts as 0 bytes.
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
  // The first start after SetFormat fixes the row length, and later starts only move samples
  // within it. For three 8-bit samples with gap 16 and no alignment, start 16 gives 9 bytes where
  // start 0 gives 7.
  if (m_lDestRowBytes == 0) m_lDestRowBytes = RowBytes(lStart, lGap, m_lDestAlign);
  return m_lDestRowBytes;
}

// Replaces the input outright, so bytes not yet consumed from the previous one are dropped. Null
// counts as no input.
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
  // What remains is the bit offset within the first byte written: a start of 20 skips 2 bytes and
  // leaves 4.
  m_lDestPos = m_lDestStart - 8 * skip;
}

bool SDKPackC::PackSamples() {
  // The loop works on locals: the destination bytes it writes could alias any member.
  int32_t samplesLeft = m_lSamplesLeft, available = m_lAvailable, sourceLeft = m_lSourceLeft;
  int32_t bitPos = m_lBitPos, destPos = m_lDestPos, destLeft = m_lDestLeft;
  uint32_t buffer = m_dwBitBuffer, acc = m_dwAccumulator;
  const uint8_t* src = m_pSource;
  uint8_t* dst = m_pDest;
  bool inSample = m_bInSample, ok = true;
  const int32_t bits = m_lBits, srcStep = m_lBits + m_lSourceGap, dstStep = m_lBits + m_lDestGap;
  while (inSample || samplesLeft > 0) {
    if (!inSample) {
      --samplesLeft;
      // Marks the sample as already counted, so a return for more input does not count it again on
      // resuming.
      inSample = true;
    }
    // Each byte shifted in moves the sample 8 bits nearer the top. A row start at 32 loads four
    // bytes to reach 0. Running out of input stops the loop only while the row still has bytes to
    // come.
    while (bitPos >= 8 && sourceLeft > 0) {
      if (available <= 0) {
        ok = false;
        break;
      }
      buffer = (buffer << 8) | *src++;
      --available;
      --sourceLeft;
      bitPos -= 8;
    }
    if (!ok) break;
    // A sample whose bits the row does not hold contributes nothing.
    const uint32_t v = bitPos + bits <= 32 ? buffer & m_adwMasks[bitPos] : 0;
    // Moves the sample from its source position to its destination position in the word: from 4 to
    // 0 is a left shift by 4.
    const int32_t shift = destPos - bitPos;
    acc |= shift > 0 ? ShiftRight(v, shift) : ShiftLeft(v, -shift);
    bitPos += srcStep;
    destPos += dstStep;
    inSample = false;
    // Writes out the bytes that no later sample can touch. With 8 bits and gap 16 these are the
    // sample and two zero bytes, and OR-ing zeros leaves the neighbouring colours as they are.
    while (destPos >= 8 && destLeft > 0) {
      *dst++ |= static_cast<uint8_t>(acc >> 24);
      acc <<= 8;
      --destLeft;
      destPos -= 8;
    }
  }
  m_lSamplesLeft = samplesLeft;
  m_lAvailable = available;
  m_lSourceLeft = sourceLeft;
  m_lBitPos = bitPos;
  m_lDestPos = destPos;
  m_lDestLeft = destLeft;
  m_dwBitBuffer = buffer;
  m_dwAccumulator = acc;
  m_pSource = src;
  m_pDest = dst;
  m_bInSample = inSample;
  return ok;
}

void SDKPackC::EndRow() {
  // The first byte written here may hold the tail of the last sample; the shifts then bring in
  // zeros, which change nothing when OR-ed.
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

// Falls through the states in order and leaves the state at the point to resume. The destination
// row is read when a row starts and is not advanced here, so SetOutput must come before the first
// call for each row.
int SDKPackC::Pack() {
  if (m_lState == kRowStart) {
    StartRow();
    m_lState = FastPath() ? kFast : kNeedSample;
  }
  if (m_lState == kFast) {
    int32_t n = m_lSamplesLeft < m_lAvailable ? m_lSamplesLeft : m_lAvailable;
    if (n > m_lSourceLeft) n = m_lSourceLeft;
    for (int32_t i = 0; i < n; ++i) {
      // The position advances by 3 even past the row's end, so the remaining count can go
      // negative; the test keeps such samples from being written.
      if (m_lDestLeft > 0) *m_pDest = m_pSource[i];
      m_pDest += 3;
      m_lDestLeft -= 3;
    }
    m_pSource += n;
    m_lAvailable -= n;
    m_lSourceLeft -= n;
    m_lSamplesLeft -= n;
    if (m_lSamplesLeft > 0 && m_lSourceLeft > 0) return 1;
    // Assigns zeros behind the last sample: three samples from byte 0 in a 12-byte row lie at 0, 3
    // and 6, and bytes 9 to 11 are cleared.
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
