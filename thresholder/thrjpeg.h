// JPEG pages for the thresholder: decoded as gray, failing instead of ending the process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct ThrJpegImageC {
  std::vector<uint8_t> gray;  // rows of dwWidth bytes
  uint32_t dwWidth = 0, dwLength = 0;
  uint32_t dwXRes = 0, dwYRes = 0;  // dots per inch, 0 when the stream does not say
};

// False for a stream that does not decode or holds more than qwMaxPixels pixels.
bool ThrDecodeJpegGray(const uint8_t* pData, size_t nBytes, uint64_t qwMaxPixels, ThrJpegImageC& img);
