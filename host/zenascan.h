// zena-scan, the command-line scan host: loads k773x.kmn, starts a scanner through QoxMain, sets
// the options on its tags and writes every page to image files. Exit status: 0 done, 1 another
// failure, 2 usage, 3 no scanner, 4 the feeder was empty, 5 a paper fault, 130 interrupted.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

namespace zscan {

enum : int {
  kExitDone = 0,
  kExitFailure = 1,
  kExitUsage = 2,
  kExitNoScanner = 3,
  kExitFeederEmpty = 4,
  kExitPaperFault = 5,
  kExitInterrupted = 130,
};

struct IoC {
  std::FILE* out = stdout;
  std::FILE* err = stderr;
  std::string moduleDir;  // where k773x.kmn is looked for without --module
  std::function<void(int iPage, size_t nBytes)> onData;  // after every data block (tests)
};

int Main(int argc, const char* const* argv, const IoC& io);

}  // namespace zscan
