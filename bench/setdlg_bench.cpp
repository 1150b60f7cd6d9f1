// The K773x's main settings dialog through the exported entry point on the emulated K7739D:
// opening SETDIALOG until its first picture is painted (and closing it, "SetDialogOpen"), one
// forced refresh of all its controls ("SetDialogRefresh"), beside repainting the open dialog
// whole into a picture ("SetDialogRepaint") in the same run.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/qoxmsg.h"
#include "bench/k773x_module.h"
#include "host/hostmod.h"
#include "platform/ui/testkit.h"
#include "platform/ui/ui.h"
#include "tests/dialogs/hostwin.h"

namespace {

using namespace plat;

// Dialogs open headless: pictures, no desktop.
struct HeadlessSettingsC : BenchEmulatorSettingsC {
  HeadlessSettingsC() { ::setenv("QOX_DISPLAY", "headless", 1); }
} g_settings;

qoxhost::ModuleC& Module() { return BenchK773xModule(); }

// A started driver.
struct StartedC {
  StartedC() {
    drv.Open();
    drv.Send(QOX_DRV_SDRIVER);
  }
  ~StartedC() { drv.Close(); }
  qoxhost::DriverC drv{Module()};
};

void BM_SetDialogOpen(benchmark::State& state) {
  StartedC s;
  for (auto _ : state) {
    // Idle once the dialog is made: it paints, then the step closes it.
    Module().Hooks()->pfnRunDialogScript("key Esc", nullptr);
    benchmark::DoNotOptimize(s.drv.Send(QOX_DRV_SET_DIALOG, 0, 0));
  }
}

// Runs the measurement inside the open SETDIALOG; the dialog ends once it is idle.
void InsideSetDialog(benchmark::State& state, void (*pfnStep)(WindowHandle hDlg)) {
  StartedC s;
  dlgtest::HostWindowC host;
  bool ran = false;
  host.Post([&] {
    ran = true;
    const WindowHandle dlg = GetActiveWindow();
    for (auto _ : state) pfnStep(dlg);
  });
  Module().Hooks()->pfnRunDialogScript("key Esc", nullptr);
  s.drv.Send(QOX_DRV_SET_DIALOG, 0, 0);
  if (!ran) state.SkipWithError("the dialog did not open");
}

void BM_SetDialogRefresh(benchmark::State& state) {
  // The kit's dialog procedure refreshes every control with force when the dialog is sized.
  InsideSetDialog(state, [](WindowHandle dlg) { SendMessage(dlg, WM_SIZE, 0, 0); });
}

void BM_SetDialogRepaint(benchmark::State& state) {
  InsideSetDialog(state, [](WindowHandle dlg) {
    Picture pic;
    InvalidateRect(dlg, nullptr, true);
    benchmark::DoNotOptimize(CaptureWindow(dlg, &pic));
  });
}

BENCHMARK(BM_SetDialogOpen);
BENCHMARK(BM_SetDialogRefresh);
BENCHMARK(BM_SetDialogRepaint);

}  // namespace
