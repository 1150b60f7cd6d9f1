// A forced update of the sixty tag-bound controls of a test dialog ("ForcedUpdate") beside reading
// the value texts of the same sixty controls' tags through the tags ("ValueTexts"), both through
// the exported entry point of the dialog test module while its dialog is open.
#include <benchmark/benchmark.h>

#include <functional>

#include "bench/settings_folder.h"
#include "core/qoxmsg.h"
#include "host/hostmod.h"
#include "platform/resources.h"
#include "platform/ui/ui.h"
#include "tests/dialogs/dlgdrv.h"

namespace {

using namespace plat;

BenchSettingsFolderC g_settings;

qoxhost::ModuleC& Module() {
  static qoxhost::ModuleC module(QOX_DIALOG_MODULE);
  return module;
}

constexpr uint32_t kRunStep = 0x8001;
std::function<void()> g_step;

LRESULT QOXAPI HostProc(WindowHandle hWnd, uint32_t uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == kRunStep && g_step) {
    auto step = std::move(g_step);
    g_step = nullptr;
    step();
    return 0;
  }
  return DefWindowProc(hWnd, uMsg, wParam, lParam);
}

// Runs the measurement inside the open SIXTY dialog; the dialog ends once it is idle.
void InsideSixty(benchmark::State& state, int32_t lWhat) {
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = ModuleInstance();
    wc.lpszClassName = "DialogBenchHost";
    return RegisterClass(&wc) != 0;
  }();
  (void)registered;
  qoxhost::DriverC drv(Module());
  drv.Open();
  drv.Send(QOX_DRV_SDRIVER);
  drv.Send(QOX_DRV_SET_LONG, dlgdrv::kTagWindow, 0);  // both sides, as a settings dialog has it
  WindowHandle host = CreateWindowEx(0, "DialogBenchHost", "Host", WS_POPUP, 0, 0, 10, 10, nullptr, 0, ModuleInstance(), nullptr);
  bool ran = false;
  g_step = [&] {
    ran = true;
    for (auto _ : state) benchmark::DoNotOptimize(drv.Send(dlgdrv::kMsgBench, lWhat, 1));
  };
  PostMessage(host, kRunStep, 0, 0);
  drv.Send(dlgdrv::kMsgRunDialog, reinterpret_cast<QoxParam>("SIXTY"), 0x20);
  DestroyWindow(host);
  if (!ran) state.SkipWithError("the dialog did not open");
  state.SetItemsProcessed(state.iterations() * 60);
}

void BM_ForcedUpdate(benchmark::State& state) { InsideSixty(state, dlgdrv::kBenchUpdate); }
void BM_ValueTexts(benchmark::State& state) { InsideSixty(state, dlgdrv::kBenchValueTexts); }

BENCHMARK(BM_ForcedUpdate);
BENCHMARK(BM_ValueTexts);

}  // namespace
