/*
 * Gives pipeline elements their base behaviour, and the two helpers they use to gather a window.
 * The Send methods shape a tag or bytes into a message and pass it to Forward, which calls the
 * next module's entry directly, so a result travels back up the same call stack. The image helper
 * records tags and derives row sizes from them; the held page collects bytes until its owner
 * clears it.
 */
#include "platform/pipeelem.h"

#include <cstring>
#include <new>

#include "platform/ccittg4.h"
#include "platform/rotate.h"

namespace plat {

QoxResult PipeElementC::Message(uint16_t wMsg, QoxParam lParam1, QoxParam lParam2) {
  return Forward(wMsg, lParam1, lParam2);
}

int32_t PipeElementC::Run(void*, uint32_t) { return QOX_ERR_PARAM; }

QoxResult PipeElementC::Forward(uint16_t wMsg, QoxParam lParam1, QoxParam lParam2) {
  if (m_pNext == nullptr || m_pNext->pfnEntry == nullptr) return 0;
  return m_pNext->pfnEntry(m_pNext->hHandle, wMsg, lParam1, lParam2);
}

const ModuleLink& PipeElementC::NextLink() const {
  static const ModuleLink kNone{};
  return m_pNext != nullptr ? *m_pNext : kNone;
}

QoxResult PipeElementC::SendLong(uint16_t wTag, int32_t lValue) { return Forward(kPipeSetLong, wTag, lValue); }

QoxResult PipeElementC::SendRational(uint16_t wTag, int32_t lNumerator, int32_t lDenominator) {
  // The pair lives on this stack frame, so the receiver must read both numbers before it returns.
  int32_t v[2] = {lNumerator, lDenominator};
  return Forward(kPipeSetRational, wTag, reinterpret_cast<QoxParam>(v));
}

QoxResult PipeElementC::SendAscii(uint16_t wTag, const char* lpszText) {
  return Forward(kPipeSetAscii, wTag, reinterpret_cast<QoxParam>(lpszText ? lpszText : ""));
}

QoxResult PipeElementC::SendData(const uint8_t* pData, size_t dwCount, uint32_t dwBlock) {
  // A data message's count has 16 bits, so 0 or a larger block size becomes 65535.
  if (dwBlock == 0 || dwBlock > 0xFFFF) dwBlock = 0xFFFF;
  while (dwCount > 0) {
    const uint32_t n = dwCount < dwBlock ? uint32_t(dwCount) : dwBlock;
    // Only a negative result stops the transfer. With blocks of 16384, 40000 bytes go out as
    // 16384, 16384 and 7232.
    if (QoxResult r = Forward(kPipeData, n, reinterpret_cast<QoxParam>(pData)); r < 0) return r;
    pData += n;
    dwCount -= n;
  }
  return 0;
}

bool PipeImageC::Note(uint16_t wTag, int32_t lValue) {
  switch (wTag) {
    case kTagImageWidth: lWidth = lValue; return true;
    case kTagImageLength: lLength = lValue; return true;
    case kTagBitsPerSample: lBits = lValue; return true;
    case kTagSamplesPerPixel: lSamples = lValue; return true;
    case kTagCompression: lCompression = lValue; return true;
    case kTagPhotometric: lPhotometric = lValue; return true;
    default: return false;
  }
}

uint32_t PipeImageC::BitsPerPixel() const {
  // Three samples of 8 bits give 24. The bounds also keep the product at 64 or less.
  if (lBits <= 0 || lSamples <= 0 || lBits > 16 || lSamples > 4) return 0;
  return uint32_t(lBits * lSamples);
}

size_t PipeImageC::Stride() const {
  if (lWidth <= 0) return 0;
  return RasterStride(uint32_t(lWidth), BitsPerPixel());
}

int32_t PipeHeldPageC::Append(const void* pData, size_t dwCount) {
  // The first error sticks until Clear, so later data cannot be appended after a gap.
  if (m_lError != 0) return m_lError;
  if (dwCount == 0) return 0;
  // On this refusal the bytes already held remain, so an owner must ask Error before using them.
  if (m_bytes.size() + dwCount > kG4MaxBytes) return m_lError = QOX_ERR_MEMORY;
  try {
    const size_t at = m_bytes.size();
    m_bytes.resize(at + dwCount);
    std::memcpy(m_bytes.data() + at, pData, dwCount);
  } catch (const std::bad_alloc&) {
    m_bytes.clear();
    return m_lError = QOX_ERR_MEMORY;
  }
  return 0;
}

void PipeHeldPageC::Clear() {
  m_bytes.clear();
  m_lError = 0;
}

}  // namespace plat
