// Reading the kit's table files (gamma tables, dither patterns, quality tables): the file and
// its lines, counts, the tag checks, and the saved copies that give tags back on failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/ui/uitypes.h"

class SDKDriverBaseC;
class SDKTagBaseC;

namespace sdktbl {

// A file of the default services, closed whatever way the reading ends; only a regular file
// opens (-4515 otherwise).
class FileC {
 public:
  explicit FileC(const std::string& path);
  ~FileC();
  FileC(const FileC&) = delete;
  FileC& operator=(const FileC&) = delete;

  // One whole line without its end (LF, a CR before it dropped); a line over 64 KiB fails
  // (-4501), so a file is read whole or not at all. The end of the file reads as an empty line.
  std::string Line();
  // Whether the last Line() found the end of the file before any character.
  bool AtEnd() const { return m_bEnd; }

 private:
  int32_t m_h;
  char m_buf[4096];
  size_t m_at = 0, m_size = 0;
  bool m_bEnd = false;
};

// The decimal digits at the start of a text: the count, saturating at the top of 64 bits.
uint64_t ParseCount(const char* p, size_t* pDigits);

// Whether a count is one of the tag's offered values; nothing to check without a tag.
bool InChoice(SDKTagBaseC* pTag, uint64_t value);
// The same, raising -4501 for a count the tag does not offer.
void CheckInChoice(SDKTagBaseC* pTag, uint64_t value);

// Saved copies of the tags a reader writes: given back unless the read is kept.
class SavedTagsC {
 public:
  explicit SavedTagsC(std::initializer_list<SDKTagBaseC*> tags);
  ~SavedTagsC();
  SavedTagsC(const SavedTagsC&) = delete;
  SavedTagsC& operator=(const SavedTagsC&) = delete;
  void Keep() { m_bKeep = true; }

 private:
  std::vector<SDKTagBaseC*> m_tags;
  bool m_bKeep = false;
};

// The chosen file, or false when the dialog was cancelled.
bool ChooseFile(SDKDriverBaseC* pDriver, plat::WindowHandle hOwner, const char* lpszLabel, const char* lpszPattern,
                std::string& path);

// Sets the data tag's length to the count of values and writes them, element by element.
void StoreValues(SDKTagBaseC* pData, const std::vector<int32_t>& values);

}  // namespace sdktbl
