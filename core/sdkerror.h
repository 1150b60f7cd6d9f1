// Error results in the host's form, their texts, and the boxes that show them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "platform/qoxdefs.h"

class SDKDriverBaseC;

// A raised error number as the host receives it: a 16-bit number (-32768 to -1) moves into the
// upper half and the error context fills the lower half; any other value passes unchanged
// (a shifted code from another module stays as it is, and a number that would turn
// non-negative once shifted is not passed off as success).
QoxResult SDKErrorForm(int32_t lError, uint16_t wContext);

// The 16-bit error number of a code: the signed lower half of a bare code (upper half all ones),
// else the signed upper half.
int32_t SDKErrorNumber(int32_t lCode);

// Writes the text of a negative code into the caller's buffer and answers its error number
// (0 for a code that is not negative). With a driver, a shifted code also gets the text of its
// context. A formatting that overlaps another one answers the number with an empty text.
int32_t SDKFormatError(SDKDriverBaseC* pDriver, int32_t lCode, char* lpszText, size_t size);

// Shows the text of a negative code in a message box; answers the error number.
int32_t SDKErrorBox(SDKDriverBaseC* pDriver, int32_t lCode);

// Shows the out-of-memory box for a failed allocation of size bytes; always 0. Never throws.
int SDKOutOfMemory(size_t size) noexcept;

// An allocation failure whose size is known, so that the box can name it.
class SDKOutOfMemoryC : public std::bad_alloc {
 public:
  explicit SDKOutOfMemoryC(size_t size) noexcept : m_size(size) {}
  size_t Size() const noexcept { return m_size; }

 private:
  size_t m_size;
};

// The size of a caught allocation failure (0 when it did not say).
size_t SDKAllocationSize(const std::bad_alloc& e);
