// A top-level window of a test host whose procedure runs steps of the test inside the loop that
// is running (a modal dialog's, the modeless script's).
#pragma once

#include <functional>

#include "platform/ui/ui.h"

namespace dlgtest {

class HostWindowC {
 public:
  HostWindowC();
  ~HostWindowC();
  plat::WindowHandle Handle() const { return m_hWnd; }
  // The step runs when that loop dispatches it.
  void Post(std::function<void()> step);

 private:
  plat::WindowHandle m_hWnd = nullptr;
};

}  // namespace dlgtest
