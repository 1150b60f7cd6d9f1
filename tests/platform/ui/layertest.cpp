/*
 * Collects the demo dialog's report through a sink, opens the dialog with that report empty, and
 * compares what scripts bring about with expected lines.
 */
#include "layertest.h"

namespace uitest {

using namespace plat;

void LayerTest::SetUp() {
  UiTest::SetUp();
  uidemo::InstallLayerTest(inst);
  uidemo::SetLayerTestSink([this](const std::string& l) { lines.push_back(l); });
}

void LayerTest::TearDown() {
  UiTest::TearDown();
  // The sink captures this fixture and must not outlive it.
  uidemo::SetLayerTestSink(nullptr);
  uidemo::RemoveLayerTest(inst);
}

WindowHandle LayerTest::Open(DialogProc proc) {
  dlg = CreateDialogParam(inst, "LAYERTEST", nullptr, proc, 0);
  EXPECT_NE(dlg, nullptr);
  ShowWindow(dlg, SW_SHOW);
  PumpMessages();
  lines.clear();
  return dlg;
}

void LayerTest::Run(const std::string& script) {
  std::string error;
  EXPECT_TRUE(RunInputScript(script, &error)) << error;
}

// Greedy match in order: A, B, A holds {A, A} but not {B, B}. An empty want is held by any report.
bool LayerTest::Saw(const std::vector<std::string>& want) const {
  size_t at = 0;
  for (const std::string& l : lines)
    if (at < want.size() && l == want[at]) ++at;
  return at == want.size();
}

std::string LayerTest::Report() const {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

}  // namespace uitest
