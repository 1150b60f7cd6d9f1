#include "locsvc.h"

#include <atomic>
#include <vector>

#include "platform/ui/window.h"

namespace plat {

namespace {
LocalisationService g_builtin;
std::atomic<LocalisationService*> g_current{nullptr};
}  // namespace

int32_t LocalisationService::LoadTable(const char*) { return 0; }

uintptr_t LocalisationService::TextLength(const char*, int32_t* plSize) {
  if (plSize) *plSize = 0;
  return 0;
}

int32_t LocalisationService::TextCopy(uintptr_t, char* buf, int32_t size) {
  if (buf && size > 0) buf[0] = '\0';
  return 0;
}

void LocalisationService::SetContext(const char*) {}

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

int32_t LocLoadTable(const char* lpszPath) { return plat::CurrentLocalisationService().LoadTable(lpszPath); }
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

int32_t QOXAPI LocaliseChild(plat::WindowHandle hWnd, plat::LPARAM lParam) {
  if (LocaliseText(hWnd)) ++*reinterpret_cast<int32_t*>(lParam);
  return 1;
}

}  // namespace

int32_t LocDialog(plat::WindowHandle hDlg) {
  if (!plat::IsWindow(hDlg)) return 0;
  int32_t changed = LocaliseText(hDlg) ? 1 : 0;
  plat::EnumChildWindows(hDlg, LocaliseChild, reinterpret_cast<plat::LPARAM>(&changed));
  return changed;
}
