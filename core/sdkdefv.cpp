#include "core/sdkdefv.h"

SDKDefCopyC::SDKDefCopyC(std::span<const SDKDefEntryC> table) : m_entries(table.begin(), table.end()) {
  if (m_entries.empty() || m_entries.back().lKey != SDK_DEF_END) m_entries.push_back({SDK_DEF_END, 0, nullptr});
}

void SDKDefTableC::Attach(std::span<SDKDefEntryC> table, int32_t lSection) {
  m_table = table;
  m_lSection = lSection;
}

SDKDefEntryC* SDKDefTableC::Find(int32_t lSection, int32_t lKey) const {
  int32_t current = SDK_DEF_SECTION;
  for (SDKDefEntryC& e : m_table) {
    if (e.lKey == SDK_DEF_END) break;
    if (e.lKey == SDK_DEF_SECTION) {
      current = e.lValue;
      continue;
    }
    if (current == lSection && e.lKey == lKey) return &e;
  }
  return nullptr;
}

int32_t SDKDefTableC::GetLong(int32_t lKey, int32_t lDefault) const {
  const SDKDefEntryC* e = Find(m_lSection, lKey);
  return e ? e->lValue : lDefault;
}

const char* SDKDefTableC::GetString(int32_t lKey, const char* lpszDefault) const {
  const SDKDefEntryC* e = Find(m_lSection, lKey | SDK_DEF_TEXT);
  return e && e->pText ? e->pText : lpszDefault;
}

int32_t SDKDefTableC::SetValue(int32_t lKey, int32_t lValue) {
  if (SDKDefEntryC* e = Find(m_lSection, lKey)) e->lValue = lValue;
  return lValue;
}

int32_t SDKDefTableC::Remove(int32_t lKey) {
  if (SDKDefEntryC* e = Find(m_lSection, lKey)) e->lKey = SDK_DEF_REMOVED;
  return 0;
}

const char* GetKitVersionString() { return "Lanternkit Version DEBUG 1.0.10309.29001"; }
