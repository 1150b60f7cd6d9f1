// What the dialog tests through the entry point share: a started driver of the dialog test module
// with the log on, its dialog script, its private messages, and a host window whose procedure
// runs steps of the test inside a dialog's loop.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/ui.h"
#include "tests/dialogs/dlgdrv.h"
#include "tests/dialogs/hostwin.h"
#include "tests/e2e/tagcall.h"

namespace dlgtest {

qoxhost::ModuleC& DialogModule();

class DialogTest : public e2e::EntryTest, public e2e::TagCallsC {
 protected:
  DialogTest() : TagCallsC(drv) {}
  void SetUp() override;
  void TearDown() override;

  // Arms the module's dialog script; pictures go to the settings folder.
  int32_t Script(const std::string& text);
  int32_t Query(int32_t lWhat) { return drv.Send(dlgdrv::kMsgQuery, lWhat); }
  int32_t Run(const char* lpszTemplate, uint32_t dwFlags = 0) {
    return drv.Send(dlgdrv::kMsgRunDialog, reinterpret_cast<QoxParam>(lpszTemplate), dwFlags);
  }
  // The window at the front of the thread: the dialog running now.
  static std::string FrontCaption();

  const QoxTestHooksC* hooks = nullptr;
  qoxhost::DriverC drv{DialogModule()};
};

}  // namespace dlgtest
