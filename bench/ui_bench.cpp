// Repainting LAYERTEST: the whole dialog, and the area a drag repaints, beside a plain fill of a
// picture of the dialog's size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "platform/resources.h"
#include "platform/ui/demo/layertest.h"

namespace {

using namespace plat;

struct Dialog {
  Dialog() {
    inst = ModuleInstance(ThisModule());
    uidemo::InstallLayerTest(inst);
    uidemo::SetLayerTestSink([](const std::string&) {});
    dlg = CreateDialogParam(inst, "LAYERTEST", nullptr, uidemo::LayerTestProc, 0);
    ShowWindow(dlg, SW_SHOW);
    PumpMessages();
    GetWindowRect(dlg, &rc);
  }
  ~Dialog() {
    DestroyWindow(dlg);
    uidemo::RemoveLayerTest(inst);
  }
  InstanceHandle inst;
  WindowHandle dlg;
  RECT rc;
};

Dialog& TheDialog() {
  static Dialog d;
  return d;
}

void BM_RepaintWholeDialog(benchmark::State& state) {
  Dialog& d = TheDialog();
  for (auto _ : state) {
    InvalidateRect(d.dlg, nullptr, true);
    PumpMessages();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RepaintWholeDialog);

void BM_RepaintDragArea(benchmark::State& state) {
  Dialog& d = TheDialog();
  RECT area{100, 40, 220, 120};  // a window's frame moved by a few pixels, grown by the step
  for (auto _ : state) {
    InvalidateRect(d.dlg, &area, true);
    PumpMessages();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RepaintDragArea);

// The baseline: filling a picture of the dialog's size once.
void BM_PlainFillOfTheSurface(benchmark::State& state) {
  Dialog& d = TheDialog();
  std::vector<uint32_t> px(static_cast<size_t>(d.rc.right - d.rc.left) * static_cast<size_t>(d.rc.bottom - d.rc.top));
  uint32_t v = 0;
  for (auto _ : state) {
    std::fill(px.begin(), px.end(), ++v);
    benchmark::DoNotOptimize(px.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainFillOfTheSurface);

}  // namespace
