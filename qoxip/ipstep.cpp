/*
 * Keeps a step's values in a vector parallel to its declaration, so one index names the same
 * setting in both, and converts them to and from parameter text.
 */
#include "qoxip/ipstep.h"

namespace qoxip {

// Only the span is kept, so the declaration array must outlive the step.
IPStepC::IPStepC(std::span<const IPSettingDeclC> decl) : m_decl(decl) {
  for (const IPSettingDeclC& d : decl) m_values.push_back(d.lDefault);
}

IPSettingsC IPStepC::Settings() const {
  IPSettingsC s;
  for (size_t i = 0; i < m_decl.size(); ++i)
    s.push_back({m_decl[i].lpszKey, m_decl[i].bHex ? FormatHex(uint32_t(m_values[i])) : std::to_string(m_values[i])});
  return s;
}

std::string IPStepC::SettingsText() const { return FormatSettings(Settings()); }

bool IPStepC::ApplySettings(const IPSettingsC& settings) {
  std::vector<int32_t> values;
  for (const IPSettingDeclC& d : m_decl) values.push_back(d.lDefault);
  for (const IPSettingC& s : settings) {
    size_t i = 0;
    while (i < m_decl.size() && s.key != m_decl[i].lpszKey) ++i;
    if (i == m_decl.size()) return false;
    auto v = ParseNumber(s.value, m_decl[i].lMin, m_decl[i].lMax);
    if (!v) return false;
    // Narrowing through uint32_t keeps all 32 bits: where the range allows 0xFFFFFFFF, it is
    // stored as -1, and Settings writes it back as 0xFFFFFFFF for a hex setting.
    values[i] = static_cast<int32_t>(static_cast<uint32_t>(*v));
  }
  m_values = std::move(values);
  return true;
}

bool IPStepC::SetSettingValue(size_t i, int64_t v) {
  if (i >= m_decl.size() || !InRange(i, v)) return false;
  m_values[i] = static_cast<int32_t>(static_cast<uint32_t>(v));
  return true;
}

bool IPStepC::HasSettingsWindow() const {
  for (const IPSettingDeclC& d : m_decl)
    if (d.kind != IPSettingKind::Hidden) return true;
  return false;
}

HResult IPStepC::SetSettingsText(const std::string& text) {
  IPSettingsC s;
  if (!ParseSettings(text, s) || !ApplySettings(s)) return plat::E_INVALIDARG;
  return plat::S_OK;
}

}  // namespace qoxip
