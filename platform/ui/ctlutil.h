// Inside the window layer: what the layer's controls share.
#pragma once

#include <cstdint>
#include <string>

#include "gdiobj.h"
#include "look.h"
#include "uicore.h"

namespace plat::ui {

template <class T>
T* StateOf(WindowHandle h) {
  Window* w = FindWindow(h);
  return w ? dynamic_cast<T*>(w->ctl.get()) : nullptr;
}

// WM_COMMAND with the control's id and the code, to its parent.
void Notify(Window* w, uint16_t code);
// Asks the parent (or the default) for the control's brush; sets the context's colours.
BrushHandle CtlColor(Window* w, DCHandle dc, uint32_t msg);
FontHandle CtlFont(Window* w);

// A control's painting: the context from BeginPaint, its target and the client rectangle.
class ControlPaint {
 public:
  explicit ControlPaint(Window* w);
  ~ControlPaint();
  ControlPaint(const ControlPaint&) = delete;
  ControlPaint& operator=(const ControlPaint&) = delete;
  bool ok() const { return m_ok; }
  DCHandle dc() const { return m_ps.hdc; }
  Surface& surface() { return *m_t.s; }
  const RECT& clip() const { return m_t.clip; }
  RECT client() const { return m_client; }
  // A client rectangle in surface coordinates.
  RECT ToSurface(RECT r) const;
  RECT FromSurface(RECT r) const;

 private:
  Window* m_w;
  PAINTSTRUCT m_ps{};
  Target m_t;
  RECT m_client{};
  bool m_ok = false;
};

// WM_SETFONT and WM_GETFONT as the layer's controls keep them; answers whether it was one.
bool FontMessage(Window* w, uint32_t msg, WPARAM wp, LPARAM lp, LRESULT& result);

}  // namespace plat::ui
