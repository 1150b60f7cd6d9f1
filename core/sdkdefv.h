// The model's sectioned property table and the reader the kit uses on it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// One entry of a property table: a section marker (key -1, value the section id), the end
// (key 0), a removed entry (key -2), a number property (key > 0) or a text property
// (key | 0x80000000, the text in pText).
struct SDKDefEntryC {
  int32_t lKey;
  int32_t lValue;
  const char* pText;
};

constexpr int32_t SDK_DEF_SECTION = -1;
constexpr int32_t SDK_DEF_END = 0;
constexpr int32_t SDK_DEF_REMOVED = -2;
constexpr int32_t SDK_DEF_TEXT = static_cast<int32_t>(0x80000000u);

// A driver's own copy of its model's table: changes made through one driver stay with it.
class SDKDefCopyC {
 public:
  SDKDefCopyC() = default;
  explicit SDKDefCopyC(std::span<const SDKDefEntryC> table);
  std::span<SDKDefEntryC> Entries() { return m_entries; }

 private:
  std::vector<SDKDefEntryC> m_entries;
};

class SDKDefTableC {
 public:
  SDKDefTableC() = default;
  SDKDefTableC(std::span<SDKDefEntryC> table, int32_t lSection) { Attach(table, lSection); }

  void Attach(std::span<SDKDefEntryC> table, int32_t lSection);
  SDKDefEntryC* Find(int32_t lSection, int32_t lKey) const;
  int32_t GetLong(int32_t lKey, int32_t lDefault) const;
  const char* GetString(int32_t lKey, const char* lpszDefault) const;
  int32_t SetValue(int32_t lKey, int32_t lValue);
  int32_t Remove(int32_t lKey);
  int32_t Section() const { return m_lSection; }

 private:
  int32_t m_lSection = SDK_DEF_SECTION;
  std::span<SDKDefEntryC> m_table;
};

const char* GetKitVersionString();
