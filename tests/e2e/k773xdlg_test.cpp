// The K773x module's dialog side through its exports on the emulated K7739D: the callbacks and
// push functions the kit finds by name, and a modeless dialog the module has no template for.
#include <dlfcn.h>

#include <string>

#include "core/qoxabi.h"
#include "core/sdkexport.h"
#include "platform/prompt.h"
#include "platform/ui/uitypes.h"
#include "tests/e2e/k773xhost.h"

namespace {

using e2e::K773xModule;
using e2e::RealModule;
using e2e::Shifted;

TEST_F(K773xModule, TheDialogCallbacksAndPushFunctionsResolveByTheirPlainNames) {
  void* lib = dlopen(RealModule().Path().c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(lib, nullptr);
  for (const SDKExportC& row : kSDKExports) {
    std::string symbol = row.lpszName;
    if (symbol.ends_with("@8")) symbol.resize(symbol.size() - 2);  // the linker's version mark
    EXPECT_NE(dlsym(lib, symbol.c_str()), nullptr) << row.lpszName << " as " << symbol;
  }
  dlclose(lib);
}

TEST_F(K773xModule, TheWiaDialogAnswers0AndLeavesNothingOpenOrSaved) {
  ASSERT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
  plat::ScriptedPrompts prompts;
  SDKModelessDlgRecord record{plat::HandleFrom<plat::WindowHandle>(0x1234), 0, 0, nullptr, nullptr};
  EXPECT_EQ(drv.Send(QOX_DRV_WIA_DIALOG, 0, reinterpret_cast<QoxParam>(&record)), 0);
  EXPECT_EQ(record.hWnd, nullptr);
  EXPECT_TRUE(prompts.Boxes().empty());
  EXPECT_EQ(drv.Send(QOX_DRV_RESTORE_VALUE), Shifted(QOX_ERR_PARAM)) << "nothing was left saved";
}

}  // namespace
