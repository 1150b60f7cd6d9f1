// The kit's window classes: one registrar per class, made together with the first kit dialog a
// runner opens and kept while one is open.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/uitypes.h"

// One class of the kit: registered with the module's instance when made (a class registered
// already is left as it is), unregistered when it goes.
class SDKWndClassC {
 public:
  SDKWndClassC(const char* lpszName, plat::WindowProc pfnProc);
  ~SDKWndClassC();
  SDKWndClassC(const SDKWndClassC&) = delete;
  SDKWndClassC& operator=(const SDKWndClassC&) = delete;

 private:
  const char* m_lpszName;
  bool m_bRegistered = false;
};

// A row of the registrar table: a class and its window procedure.
struct SDKWndClassRowC {
  const char* lpszName;
  plat::WindowProc pfnProc;
};

class SDKWndClassesC {
 public:
  SDKWndClassesC();   // the registrars in the table's order
  ~SDKWndClassesC();  // and out again, the last first
  SDKWndClassesC(const SDKWndClassesC&) = delete;
  SDKWndClassesC& operator=(const SDKWndClassesC&) = delete;

 private:
  std::vector<std::unique_ptr<SDKWndClassC>> m_classes;
};
