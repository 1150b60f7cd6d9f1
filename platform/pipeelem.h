// What the pipeline's own elements share: the image a window's tags describe, the page an element
// collects until the window ends, and the makers of the built-in elements.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/pipeline.h"

namespace plat {

// Tags the elements read or consume.
enum : uint16_t {
  kTagImageWidth = 256,
  kTagImageLength = 257,
  kTagBitsPerSample = 258,
  kTagCompression = 259,
  kTagPhotometric = 262,
  kTagOrientation = 274,
  kTagSamplesPerPixel = 277,
  kTagXResolution = 282,
  kTagYResolution = 283,
  kTagDriverPipeline = 4922,  // the pipeline runs for a driver's filter thread
  kTagChainObject = 5135,     // the image-processing chain (an interface pointer)
};

// Compression values: none, Group 4, and the run lengths of G42RUN (ours).
enum : int32_t {
  kCompressionNone = 1,
  kCompressionGroup4 = 4,
  kCompressionRuns = 32900,
};

// The image of a window as its tags describe it.
struct PipeImageC {
  int32_t lWidth = 0;
  int32_t lLength = 0;
  int32_t lBits = 1;
  int32_t lSamples = 1;
  int32_t lCompression = kCompressionNone;
  int32_t lPhotometric = 0;
  // Notes a long tag of the description; false for any other tag.
  bool Note(uint16_t wTag, int32_t lValue);
  uint32_t BitsPerPixel() const;
  // Bytes of a row; 0 for an image without a valid width or pixel size.
  size_t Stride() const;
};

// The bytes of a window an element holds until it ends; more than the codec's page limit is refused.
class PipeHeldPageC {
 public:
  // 0, or -4500 once the page is too large (what came after is dropped).
  int32_t Append(const void* pData, size_t dwCount);
  std::vector<uint8_t>& Bytes() { return m_bytes; }
  int32_t Error() const { return m_lError; }
  void Clear();

 private:
  std::vector<uint8_t> m_bytes;
  int32_t m_lError = 0;
};

// The tag id of a tag message's first parameter, and a data message's count.
inline uint16_t PipeTagOf(QoxParam lParam1) { return static_cast<uint16_t>(lParam1 & 0xFFFF); }
inline uint16_t PipeCountOf(QoxParam lParam1) { return static_cast<uint16_t>(lParam1 & 0xFFFF); }

std::unique_ptr<PipeElementC> CreateRotateElement(const char* lpszArg);
std::unique_ptr<PipeElementC> CreateG4ToRunsElement(const char* lpszArg);
std::unique_ptr<PipeElementC> CreateRunsToRasterElement(const char* lpszArg);

}  // namespace plat
