// An outside host: a program that links nothing of the project. It loads the module it is given,
// opens and closes one driver through QoxMain, and prints the file the platform library was
// loaded from. Exit status 0 when the driver opened and closed.
#include <dlfcn.h>
#include <link.h>

#include <cstdio>

#include "core/qoxabi.h"
#include "core/qoxmsg.h"

namespace {
QoxResult QOXAPI Up(void*, uint16_t, QoxParam, QoxParam) { return 0; }
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s MODULE\n", argv[0]);
    return 2;
  }
  void* lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (lib == nullptr) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 1;
  }
  auto entry = reinterpret_cast<QoxEntryProc>(dlsym(lib, "QoxMain"));
  if (entry == nullptr) return 1;
  ModuleLink open{&Up, 0, nullptr, 0};
  QoxResult r = entry(nullptr, QOX_DRV_NDRIVER, 0, reinterpret_cast<QoxParam>(&open));
  if (r < 0 || open.hHandle == nullptr) {
    std::fprintf(stderr, "open answered %d\n", r);
    return 1;
  }
  if (entry(open.hHandle, QOX_DRV_EDRIVER, 0, 0) != 0) return 1;
  void* plat = dlopen("libqoxplat.so", RTLD_LAZY | RTLD_NOLOAD);
  link_map* map = nullptr;
  if (plat == nullptr || dlinfo(plat, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr) return 1;
  std::printf("%s\n", map->l_name);
  return 0;
}
