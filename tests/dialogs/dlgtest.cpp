/*
 * Gives each dialog test a newly opened driver on one module object that the tests share, with the
 * module's virtual clock on.
 */
#include "tests/dialogs/dlgtest.h"

#include "platform/resources.h"

namespace dlgtest {

using namespace plat;

qoxhost::ModuleC& DialogModule() {
  static qoxhost::ModuleC module(qoxhost::ModuleC::BuildPath("qoxdlgdrv.kmn"));
  return module;
}

void DialogTest::SetUp() {
  hooks = DialogModule().Hooks();
  ASSERT_NE(hooks, nullptr);
  hooks->pfnUseVirtualClock(true, 0);
  ASSERT_EQ(drv.Open(), 0);
  ASSERT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
}

void DialogTest::TearDown() {
  hooks->pfnRunDialogScript(nullptr, nullptr);
  // TearDown also runs after a failed SetUp, so there may be no driver record to close.
  if (drv.Record()) drv.Close();
  ResetWindowSystem();
  hooks->pfnUseVirtualClock(false, 0);
}

int32_t DialogTest::Script(const std::string& text) { return hooks->pfnRunDialogScript(text.c_str(), settings.Path().c_str()); }

std::string DialogTest::FrontCaption() { return GetWindowTextString(GetActiveWindow()); }

}  // namespace dlgtest
