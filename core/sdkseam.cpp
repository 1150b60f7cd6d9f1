#include "core/sdkseam.h"

#include <deque>
#include <mutex>
#include <string>
#include <utility>

namespace {

std::mutex g_lock;
std::vector<SDKDefEntryC> g_properties;  // the changed entries, in the order made
// Changed texts stay until the module unloads: a driver's copy of its table points at them.
std::deque<std::string> g_texts;
std::optional<int32_t> g_modelCode;
SDKForcedOptionsC g_options;

}  // namespace

void SDKSetModelProperty(int32_t lKey, int32_t lValue, const char* lpszText) {
  std::lock_guard g(g_lock);
  const char* text = lpszText ? g_texts.emplace_back(lpszText).c_str() : nullptr;
  for (SDKDefEntryC& e : g_properties)
    if (e.lKey == lKey) {
      e = {lKey, lValue, text};
      return;
    }
  g_properties.push_back({lKey, lValue, text});
}

void SDKResetModelProperties() {
  std::lock_guard g(g_lock);
  g_properties.clear();
}

namespace {

// A table's sections in their order; the rows before the first section start serve model code -1
// and come first, without a start of their own (empty when there are none).
struct SectionC {
  int32_t lCode;
  std::vector<SDKDefEntryC> rows;
};

std::vector<SectionC> Sections(const std::vector<SDKDefEntryC>& table) {
  std::vector<SectionC> sections{{SDK_DEF_SECTION, {}}};
  for (const SDKDefEntryC& e : table) {
    if (e.lKey == SDK_DEF_END) break;
    if (e.lKey == SDK_DEF_SECTION)
      sections.push_back({e.lValue, {}});
    else
      sections.back().rows.push_back(e);
  }
  return sections;
}

bool HasSection(const std::vector<SectionC>& sections, int32_t lCode) {
  if (lCode == SDK_DEF_SECTION) return !sections.front().rows.empty();
  for (size_t i = 1; i < sections.size(); ++i)
    if (sections[i].lCode == lCode) return true;
  return false;
}

}  // namespace

void SDKApplyModelProperties(std::vector<SDKDefEntryC>& table) {
  std::lock_guard g(g_lock);
  std::vector<SectionC> sections = Sections(table);
  // A forced model the table does not describe reads the first model's rows.
  if (g_modelCode && !HasSection(sections, *g_modelCode) && sections.size() > 1) {
    std::vector<SDKDefEntryC> rows = sections[1].rows;
    if (*g_modelCode == SDK_DEF_SECTION)
      sections.front().rows = std::move(rows);
    else
      sections.push_back({*g_modelCode, std::move(rows)});
  }
  for (const SDKDefEntryC& change : g_properties)
    for (SectionC& section : sections) {
      if (&section == &sections.front() && section.rows.empty() && sections.size() > 1) continue;
      bool found = false;
      for (SDKDefEntryC& e : section.rows)
        if (e.lKey == change.lKey) {
          e = change;
          found = true;
        }
      if (!found) section.rows.push_back(change);
    }
  table.clear();
  for (const SectionC& section : sections) {
    if (&section != &sections.front()) table.push_back({SDK_DEF_SECTION, section.lCode, nullptr});
    table.insert(table.end(), section.rows.begin(), section.rows.end());
  }
  table.push_back({SDK_DEF_END, 0, nullptr});
}

void SDKForceModelCode(bool bOn, int32_t lCode) {
  std::lock_guard g(g_lock);
  g_modelCode = bOn ? std::optional<int32_t>(lCode) : std::nullopt;
}

std::optional<int32_t> SDKForcedModelCode() {
  std::lock_guard g(g_lock);
  return g_modelCode;
}

void SDKForceOptions(uint32_t dwSet, uint32_t dwClear) {
  std::lock_guard g(g_lock);
  g_options = {dwSet, dwClear};
}

SDKForcedOptionsC SDKForcedOptions() {
  std::lock_guard g(g_lock);
  return g_options;
}
