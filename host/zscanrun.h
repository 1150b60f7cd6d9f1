// zena-scan's scan: the messages a host sends for every page (new stack, page and zone, the
// page's tags, its data in 32 KiB blocks, the ends), each page into its file as it completes.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>

#include "host/zscanfile.h"
#include "host/zscanhost.h"
#include "host/zscanprog.h"

namespace zscan {

struct ScanPlanC {
  FormatE format = FormatE::Tiff;
  std::string pattern;  // one file per page, unless output is set
  std::string output;   // one multi-page TIFF
  int iFirst = 1;
  int iCount = -1;  // -1: until the feeder is empty
  bool bDuplex = false;
  bool bQuiet = false;
  std::function<void(int iPage, size_t nBytes)> onData;  // after every block (tests)
};

// How a scan ended.
struct ScanEndC {
  int iPages = 0;       // pages written
  int32_t lError = 0;   // the driver's error that ended it (0: done, or the feeder ran empty)
  int iPage = 0;        // the page it met the error on
  bool bInterrupted = false;
};

// Set by the interrupt signal; the yield callback then ends the driver's waits with a cancel.
std::atomic<bool>& Interrupted();
// The yield callback zena-scan hands the driver.
int32_t QOXAPI YieldProc();

// Runs the scan; FileErrorC when a file cannot be written.
ScanEndC RunScan(ScannerC& scanner, const ScanPlanC& plan, ProgressC& progress, std::FILE* err);

}  // namespace zscan
