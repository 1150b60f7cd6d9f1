// Window classes: registered per module instance and named without regard to case; the layer's
// own classes serve every module.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <strings.h>

#include "uicore.h"

namespace plat::ui {

// The layer's own classes, registered by their units.
void RegisterButtonClass();
void RegisterStaticClass();
void RegisterEditClass();
void RegisterListBoxClass();
void RegisterComboBoxClass();
void RegisterScrollBarClass();
void RegisterUpDownClass();
void RegisterTrackBarClass();
void RegisterToolTipClass();
void RegisterDialogClass();

namespace {
bool SameName(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }
}  // namespace

void RegisterSystemClasses() {
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterButtonClass();
    RegisterStaticClass();
    RegisterEditClass();
    RegisterListBoxClass();
    RegisterComboBoxClass();
    RegisterScrollBarClass();
    RegisterUpDownClass();
    RegisterTrackBarClass();
    RegisterToolTipClass();
    RegisterDialogClass();
  });
}

void RegisterSystemClass(const char* name, uint32_t style, WindowProc proc, int cbWndExtra, CursorHandle cursor,
                         BrushHandle background) {
  auto c = std::make_unique<Class>();
  c->name = name;
  c->inst = nullptr;
  c->wc.style = style | CS_GLOBALCLASS;
  c->wc.lpfnWndProc = proc;
  c->wc.cbWndExtra = cbWndExtra;
  c->wc.hCursor = cursor;
  c->wc.hbrBackground = background;
  std::lock_guard g(TheDesktop().lock);
  TheDesktop().classes.push_back(std::move(c));
}

Class* FindClass(const char* name, InstanceHandle inst) {
  if (name == nullptr) return nullptr;
  std::lock_guard g(TheDesktop().lock);
  Class* global = nullptr;
  for (auto& c : TheDesktop().classes) {
    if (!SameName(c->name, name)) continue;
    if (c->inst == inst && inst != nullptr) return c.get();
    if (c->wc.style & CS_GLOBALCLASS) global = c.get();
  }
  return global;
}

}  // namespace plat::ui

namespace plat {

using namespace ui;

uint16_t RegisterClass(const WNDCLASS* wc) {
  RegisterSystemClasses();
  if (wc == nullptr || wc->lpszClassName == nullptr || wc->lpfnWndProc == nullptr || wc->cbWndExtra < 0 ||
      wc->cbClsExtra < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::lock_guard g(TheDesktop().lock);
  auto& classes = TheDesktop().classes;
  for (auto& c : classes)
    if (SameName(c->name, wc->lpszClassName) && c->inst == wc->hInstance) {
      SetLastError(ERROR_CLASS_ALREADY_EXISTS);
      return 0;
    }
  auto c = std::make_unique<Class>();
  c->name = wc->lpszClassName;
  c->inst = wc->hInstance;
  c->wc = *wc;
  c->wc.lpszClassName = nullptr;  // the copy of the name is ours
  c->wc.lpszMenuName = nullptr;
  c->clsExtra.assign(static_cast<size_t>(wc->cbClsExtra), 0);
  classes.push_back(std::move(c));
  return static_cast<uint16_t>(0xC000 + (classes.size() & 0x3FFF));
}

bool UnregisterClass(const char* lpszClassName, InstanceHandle hInstance) {
  if (lpszClassName == nullptr) return false;
  std::lock_guard g(TheDesktop().lock);
  auto& classes = TheDesktop().classes;
  for (auto it = classes.begin(); it != classes.end(); ++it) {
    Class* c = it->get();
    if (c->inst == nullptr || c->inst != hInstance || !SameName(c->name, lpszClassName)) continue;
    if (c->windows > 0) {
      SetLastError(ERROR_CLASS_HAS_WINDOWS);
      return false;
    }
    classes.erase(it);
    return true;
  }
  SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
  return false;
}

bool GetClassInfo(InstanceHandle hInstance, const char* lpszClassName, WNDCLASS* lpWndClass) {
  RegisterSystemClasses();
  Class* c = FindClass(lpszClassName, hInstance);
  if (c == nullptr || lpWndClass == nullptr) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return false;
  }
  *lpWndClass = c->wc;
  lpWndClass->lpszClassName = lpszClassName;
  return true;
}

int GetClassName(WindowHandle hWnd, char* lpszClassName, int nMaxCount) {
  Window* w = FindWindow(hWnd);
  if (lpszClassName && nMaxCount > 0) lpszClassName[0] = '\0';
  if (w == nullptr) return 0;
  return CopyOut(w->cls ? w->cls->name : std::string("#32769"), lpszClassName, nMaxCount);
}

uintptr_t GetClassLongPtr(WindowHandle hWnd, int nIndex) {
  Window* w = FindWindow(hWnd);
  if (w == nullptr || w->cls == nullptr) return 0;
  switch (nIndex) {
    case GCLP_HBRBACKGROUND: return reinterpret_cast<uintptr_t>(w->cls->wc.hbrBackground);
    case GCLP_HCURSOR: return reinterpret_cast<uintptr_t>(w->cls->wc.hCursor);
    case GCLP_WNDPROC: return reinterpret_cast<uintptr_t>(w->cls->wc.lpfnWndProc);
    case GCL_STYLE: return w->cls->wc.style & ~CS_GLOBALCLASS;
  }
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}

uintptr_t SetClassLongPtr(WindowHandle hWnd, int nIndex, uintptr_t v) {
  Window* w = FindWindow(hWnd);
  if (w == nullptr || w->cls == nullptr) return 0;
  uintptr_t old = GetClassLongPtr(hWnd, nIndex);
  switch (nIndex) {
    case GCLP_HBRBACKGROUND: w->cls->wc.hbrBackground = reinterpret_cast<BrushHandle>(v); break;
    case GCLP_HCURSOR: w->cls->wc.hCursor = reinterpret_cast<CursorHandle>(v); break;
    case GCLP_WNDPROC: w->cls->wc.lpfnWndProc = reinterpret_cast<WindowProc>(v); break;
    case GCL_STYLE: w->cls->wc.style = static_cast<uint32_t>(v) | (w->cls->inst ? 0u : static_cast<uint32_t>(CS_GLOBALCLASS)); break;
    default: SetLastError(ERROR_INVALID_INDEX); return 0;
  }
  return old;
}

}  // namespace plat
