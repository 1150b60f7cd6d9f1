// The kit's window classes: one registrar per class, made together with the first kit dialog a
// runner opens and kept while one is open.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/uitypes.h"

// A registrar of the set: registers its classes when made and unregisters them when it goes.
class SDKWndRegistrarC {
 public:
  SDKWndRegistrarC() = default;
  virtual ~SDKWndRegistrarC() = default;
  SDKWndRegistrarC(const SDKWndRegistrarC&) = delete;
  SDKWndRegistrarC& operator=(const SDKWndRegistrarC&) = delete;
};

// One class of the kit: registered with the module's instance when made (a class registered
// already is left as it is), unregistered when it goes. Without a brush its background is the
// window colour.
class SDKWndClassC : public SDKWndRegistrarC {
 public:
  SDKWndClassC(const char* lpszName, plat::WindowProc pfnProc, plat::BrushHandle hBackground = nullptr);
  ~SDKWndClassC() override;

 private:
  const char* m_lpszName;
  bool m_bRegistered = false;
};

// A row of the registrar table: a class and its window procedure, or a registrar of several
// classes made by pfnMake.
struct SDKWndClassRowC {
  const char* lpszName;
  plat::WindowProc pfnProc;
  std::unique_ptr<SDKWndRegistrarC> (*pfnMake)() = nullptr;
};

class SDKWndClassesC {
 public:
  SDKWndClassesC();   // the registrars in the table's order
  ~SDKWndClassesC();  // and out again, the last first
  SDKWndClassesC(const SDKWndClassesC&) = delete;
  SDKWndClassesC& operator=(const SDKWndClassesC&) = delete;

 private:
  std::vector<std::unique_ptr<SDKWndRegistrarC>> m_classes;
};
