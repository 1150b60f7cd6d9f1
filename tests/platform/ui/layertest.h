// LAYERTEST opened for a test: its procedure's report lines, scripts run on it, its items.
#pragma once

#include "platform/ui/demo/layertest.h"
#include "uitest.h"

namespace uitest {

class LayerTest : public UiTest {
 public:
  // Opens LAYERTEST modeless and shown; the report lines start empty.
  plat::WindowHandle Open(plat::DialogProc proc = uidemo::LayerTestProc);
  // Runs a script on it; a bad script or a failed step fails the test.
  void Run(const std::string& script);
  // Whether the report holds these lines in this order (others may come between).
  bool Saw(const std::vector<std::string>& want) const;
  plat::WindowHandle Item(int id) const { return plat::GetDlgItem(dlg, id); }
  std::string Report() const;

  void SetUp() override;
  void TearDown() override;

  std::vector<std::string> lines;
  plat::WindowHandle dlg = nullptr;
};

}  // namespace uitest
