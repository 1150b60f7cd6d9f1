// Copies rows of fixed-width samples from one bit layout into another: each side has its own
// start bit, its own gap between samples and its own row alignment. Resumable: when the source
// runs out inside a row, Pack returns and goes on exactly there after the next SetInput. The
// pack stage interleaves the three colour rows of line-interleaved colour with it.
#pragma once

#include <cstdint>

class SDKPackC {
 public:
  SDKPackC() { Reset(); }

  // Back at a row start, with no input and no row sizes.
  void Reset();
  // 1 to 25 bits per sample (else -4433). An alignment of 0 or 1 pads nothing. Clears both row
  // sizes, so that the next SetInputSpacing and SetOutputSpacing compute them.
  void SetFormat(int32_t lSamples, int32_t lBits, int32_t lSourceAlign, int32_t lDestAlign);
  // Start bit and gap bits of a side; the row size is computed by the first call after
  // SetFormat and kept (returned). A negative start or gap raises -4433.
  int32_t SetInputSpacing(int32_t lStart, int32_t lGap);
  int32_t SetOutputSpacing(int32_t lStart, int32_t lGap);
  void SetInput(const uint8_t* pSource, int32_t lBytes);
  // The destination row to write next. Bits are OR-ed in: the row must be cleared first, except
  // for 8-bit samples into every third byte, which write every byte of the row.
  void SetOutput(uint8_t* pDest) { m_pDestRow = pDest; }
  // 0: a row is complete; 1: more input is needed.
  int Pack();

  int32_t SourceRowBytes() const { return m_lSourceRowBytes; }
  int32_t DestRowBytes() const { return m_lDestRowBytes; }

 private:
  enum : int32_t { kRowStart = 0, kNeedSample = 1, kNeedSkip = 2, kFast = 24 };

  void StartRow();
  bool FastPath() const;
  // The general path from the current sample on; false when input ran out.
  bool PackSamples();
  void EndRow();
  // Consumes the rest of the source row; false when input ran out.
  bool SkipRest();
  int32_t RowBytes(int32_t lStart, int32_t lGap, int32_t lAlign) const;

  int32_t m_lState;
  uint32_t m_adwMasks[32] = {};
  int32_t m_lSamples = 0;
  int32_t m_lBits = 1;
  int32_t m_lSamplesLeft = 0;
  bool m_bInSample = false;  // the current sample was counted and waits for its bits
  int32_t m_lSourceStart = 0, m_lSourceGap = 0;
  int32_t m_lDestStart = 0, m_lDestGap = 0;
  int32_t m_lSourceAlign = 0, m_lSourceRowBytes = 0, m_lSourceLeft = 0;
  const uint8_t* m_pSource;
  int32_t m_lAvailable;
  uint32_t m_dwBitBuffer;
  int32_t m_lBitPos = 32;  // where the next sample starts, counted from the top bit
  int32_t m_lDestAlign = 0, m_lDestRowBytes = 0, m_lDestLeft = 0;
  uint8_t* m_pDestRow = nullptr;
  uint8_t* m_pDest = nullptr;
  uint32_t m_dwAccumulator = 0;
  int32_t m_lDestPos = 0;
};
