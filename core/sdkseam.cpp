#include "core/sdkseam.h"

#include <deque>
#include <mutex>
#include <string>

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

void SDKApplyModelProperties(std::vector<SDKDefEntryC>& table) {
  std::lock_guard g(g_lock);
  for (const SDKDefEntryC& change : g_properties) {
    bool found = false;
    for (SDKDefEntryC& e : table)
      if (e.lKey == change.lKey) {
        e = change;
        found = true;
      }
    if (found) continue;
    auto end = table.end();
    while (end != table.begin() && (end - 1)->lKey == SDK_DEF_END) --end;
    table.insert(end, change);
  }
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
