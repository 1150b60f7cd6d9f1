#include "locsvc.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/resources.h"
#include "platform/ui/uicore.h"
#include "platform/ui/window.h"

namespace plat {

namespace {
LocalisationService g_builtin;
std::atomic<LocalisationService*> g_current{nullptr};
}  // namespace

int32_t LocalisationService::LoadTable(const char* lpszName, const char* lpszModuleFolder) {
  std::optional<LocTable> loaded = ReadLocTable(lpszName ? lpszName : "", lpszModuleFolder ? lpszModuleFolder : "");
  auto table = std::make_unique<const LocTable>(loaded ? std::move(*loaded) : LocTable{});
  auto entries = static_cast<int32_t>(table->size());
  std::lock_guard g(m_lock);
  std::unique_ptr<const LocTable>& slot = m_tables[m_context];
  if (slot)
    for (const auto& [english, local] : *slot) m_handles.erase(reinterpret_cast<uintptr_t>(&local));
  for (const auto& [english, local] : *table) m_handles.insert(reinterpret_cast<uintptr_t>(&local));
  slot = std::move(table);
  return loaded ? entries : -1;
}

uintptr_t LocalisationService::TextLength(const char* lpszEnglish, int32_t* plSize) {
  if (lpszEnglish == nullptr) {
    if (plSize) *plSize = 0;
    return 0;
  }
  std::lock_guard g(m_lock);
  auto it = m_tables.find(m_context);
  if (it != m_tables.end()) {
    auto found = it->second->find(lpszEnglish);
    if (found != it->second->end()) {
      if (plSize) *plSize = static_cast<int32_t>(found->second.size() + 1);
      return reinterpret_cast<uintptr_t>(&found->second);
    }
  }
  if (plSize) *plSize = static_cast<int32_t>(std::strlen(lpszEnglish) + 1);
  return 0;
}

int32_t LocalisationService::TextCopy(uintptr_t hText, char* buf, int32_t size) {
  if (buf == nullptr || size <= 0) return 0;
  std::lock_guard g(m_lock);
  if (m_handles.count(hText) == 0) {
    buf[0] = '\0';
    return 0;
  }
  const std::string& text = *reinterpret_cast<const std::string*>(hText);
  size_t n = std::min(text.size(), static_cast<size_t>(size) - 1);
  // Never half a character: back up over continuation bytes.
  while (n > 0 && n < text.size() && (static_cast<uint8_t>(text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(buf, text.data(), n);
  buf[n] = '\0';
  return static_cast<int32_t>(n);
}

void LocalisationService::SetContext(const char* lpszContext) {
  std::lock_guard g(m_lock);
  m_context = lpszContext ? lpszContext : "";
}

LocalisationService* SetLocalisationService(LocalisationService* s) { return g_current.exchange(s); }

LocalisationService& CurrentLocalisationService() {
  LocalisationService* s = g_current.load();
  return s ? *s : g_builtin;
}

std::string LocText(const char* lpszEnglish) {
  if (lpszEnglish == nullptr) return {};
  int32_t size = 0;
  uintptr_t h = LocTextLength(lpszEnglish, &size);
  if (h == 0 || size <= 0) return lpszEnglish;
  std::vector<char> buf(static_cast<size_t>(size) + 1, '\0');
  LocTextCopy(h, buf.data(), size);
  buf.back() = '\0';
  return buf.data();
}

}  // namespace plat

int32_t LocLoadTable(const char* lpszName, const void* pInModule) {
  std::string module = plat::ModuleFileName(pInModule);
  size_t slash = module.rfind('/');
  std::string folder = slash == std::string::npos ? std::string(".") : module.substr(0, slash);
  return plat::CurrentLocalisationService().LoadTable(lpszName, folder.c_str());
}
uintptr_t LocTextLength(const char* lpszEnglish, int32_t* plSize) {
  return plat::CurrentLocalisationService().TextLength(lpszEnglish, plSize);
}
int32_t LocTextCopy(uintptr_t hText, char* buf, int32_t size) {
  return plat::CurrentLocalisationService().TextCopy(hText, buf, size);
}
void LocSetContext(const char* lpszContext) { plat::CurrentLocalisationService().SetContext(lpszContext); }

namespace {

// Puts the translation of a window's text in place; true when there was one.
bool LocaliseText(plat::WindowHandle hWnd) {
  std::string text = plat::GetWindowTextString(hWnd);
  if (text.empty()) return false;
  std::string local = plat::LocText(text.c_str());
  if (local == text) return false;
  plat::SetWindowText(hWnd, local.c_str());
  return true;
}

// A control of the layer's own classes; a module's control (a kit control, whose window text
// binds it to its tag) localises its own texts.
bool IsSystemControl(plat::WindowHandle hWnd) {
  const plat::ui::Window* w = plat::ui::FindWindow(hWnd);
  return w != nullptr && w->cls != nullptr && w->cls->inst == nullptr;
}

}  // namespace

int32_t LocDialog(plat::WindowHandle hDlg) {
  if (!plat::IsWindow(hDlg)) return 0;
  int32_t changed = LocaliseText(hDlg) ? 1 : 0;
  for (plat::WindowHandle h = plat::GetWindow(hDlg, plat::GW_CHILD); h != nullptr; h = plat::GetWindow(h, plat::GW_HWNDNEXT))
    if (IsSystemControl(h) && LocaliseText(h)) ++changed;
  return changed;
}
