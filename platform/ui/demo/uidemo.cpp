// ui-demo: opens LAYERTEST and prints each notification its procedure gets, then "END <value>".
//   ui-demo --script FILE   headless, the script's steps as input
//   ui-demo --window        on the desktop through the presenter (a script then enters as its events)
// Exit 2 for a bad script (or one that stopped early), 3 when --window finds no presenter.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "layertest.h"
#include "platform/resources.h"

int main(int argc, char** argv) {
  std::string script;
  bool window = false, haveScript = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--window") == 0) {
      window = true;
    } else if (std::strcmp(argv[i], "--script") == 0 && i + 1 < argc) {
      std::ifstream in(argv[++i], std::ios::binary);
      if (!in) {
        std::fprintf(stderr, "ui-demo: cannot read %s\n", argv[i]);
        return 2;
      }
      std::ostringstream text;
      text << in.rdbuf();
      script = text.str();
      haveScript = true;
    } else {
      std::fprintf(stderr, "usage: ui-demo [--script FILE] [--window]\n");
      return 2;
    }
  }
  if (window) ::setenv("QOX_DISPLAY", "window", 1);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  plat::InstanceHandle inst = plat::ModuleInstance(plat::ThisModule());
  uidemo::InstallLayerTest(inst);
  if (window && !plat::PresenterShown()) {
    std::fprintf(stderr, "ui-demo: no presenter to show the windows\n");
    return 3;
  }
  if (haveScript) {
    std::string error;
    if (!plat::SetInputScript(script, &error)) {
      std::fprintf(stderr, "ui-demo: bad script: %s\n", error.c_str());
      return 2;
    }
  }
  intptr_t result = plat::DialogBoxParam(inst, "LAYERTEST", nullptr, uidemo::LayerTestProc, 0);
  std::printf("END %lld\n", static_cast<long long>(result));
  std::string error = plat::InputScriptError();
  if (!error.empty()) {
    std::fprintf(stderr, "ui-demo: script stopped: %s\n", error.c_str());
    return 2;
  }
  return 0;
}
