// zena-scan's program: the module beside the program, the standard streams.
#include <climits>
#include <string>

#include <unistd.h>

#include "host/zenascan.h"

int main(int argc, char** argv) {
  zscan::IoC io;
  char self[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n > 0) {
    std::string path(self, static_cast<size_t>(n));
    io.moduleDir = path.substr(0, path.rfind('/'));
  }
  return zscan::Main(argc, argv, io);
}
