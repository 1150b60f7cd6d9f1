// The K773x's quality-table download: a ".QTB" text file (a title line, "columns rows", then one
// line of values per row) read into JpegCustom. The file is read and checked whole before any
// tag changes; a failing write gives both tags their old values back.
#include <cstdint>
#include <string>
#include <vector>

#include "core/sdkerror.h"
#include "core/sdkexport.h"
#include "core/sdkloc.h"
#include "core/sdktblfile.h"
#include "model/k773xdrv.h"
#include "platform/locsvc.h"
#include "platform/prompt.h"

SDK_EXPORT(K773xDownloadQTable, "_DownloadQTable");

namespace {

using namespace sdktbl;

constexpr int32_t kBadFormat = -4913;

// Skips to the next digit and reads the run of digits (saturating at the top of 64 bits);
// consumed counts both. No digits: false.
bool ParseQtbNumber(const char* p, uint64_t* pValue, size_t* pConsumed) {
  size_t skip = 0;
  while (p[skip] != '\0' && (p[skip] < '0' || p[skip] > '9')) ++skip;
  size_t digits = 0;
  *pValue = ParseCount(p + skip, &digits);
  *pConsumed = skip + digits;
  return digits > 0;
}

void Bad(bool bFails) {
  if (bFails) SDKRaise(kBadFormat);
}

// The values of a table file, row by row; any fault of the format raises -4913.
std::vector<int32_t> ReadQtb(const std::string& path, SDKTagBaseC& length) {
  FileC file(path);
  file.Line();  // the title
  const std::string head = file.Line();
  uint64_t columns = 0, rows = 0;
  size_t at = 0, used = 0;
  Bad(!ParseQtbNumber(head.c_str(), &columns, &used));
  at += used;
  Bad(!ParseQtbNumber(head.c_str() + at, &rows, &used));
  Bad(columns == 0 || rows == 0 || columns > UINT64_MAX / rows);
  const uint64_t count = columns * rows;
  Bad(!InChoice(&length, count));

  std::vector<int32_t> values;
  values.reserve(static_cast<size_t>(count));
  for (uint64_t r = 0; r < rows; ++r) {
    const std::string line = file.Line();
    at = 0;
    for (uint64_t c = 0; c < columns; ++c) {
      uint64_t v = 0;
      Bad(!ParseQtbNumber(line.c_str() + at, &v, &used));  // a short row
      Bad(v < 1 || v > 255);  // 0 is no quantiser
      values.push_back(static_cast<int32_t>(v));
      at += used;
    }
  }
  return values;
}

void Download(K773xDriverC& d, plat::WindowHandle hButton) {
  std::string path;
  if (!ChooseFile(&d, hButton, "JPEG Quality Table (*.QTB)", "*.qtb", path)) return;
  const std::vector<int32_t> values = ReadQtb(path, d.JpegCustomLength);
  SavedTagsC saved{&d.JpegCustomLength, &d.JpegCustom};
  d.JpegCustomLength.SetLong(0, static_cast<int32_t>(values.size()));
  StoreValues(&d.JpegCustom, values);
  saved.Keep();
}

void ShowFailure(K773xDriverC& d, plat::WindowHandle hButton, int32_t lError) {
  if (lError == QOX_ERR_PARAM) lError = kBadFormat;
  SDKLocScopeC scope(&d);
  char text[1024];
  SDKFormatError(&d, SDKErrorForm(lError, d.m_wErrorContext), text, sizeof text);
  plat::MessageBox(hButton, text, plat::LocText("JPEG Quality"), plat::PromptOk | plat::PromptIconInfo);
}

}  // namespace

// The "Download Quality Table" button: always 0; a failure is shown, a cancel is not.
int32_t QOXAPI K773xDownloadQTable(SDKDriverBaseC* pDriver, QoxParam lButton) {
  auto* d = dynamic_cast<K773xDriverC*>(pDriver);
  if (d == nullptr) return 0;
  const auto hButton = reinterpret_cast<plat::WindowHandle>(lButton);
  const int32_t r = SDKExportGuard([&] {
    Download(*d, hButton);
    return 0;
  });
  if (r < 0 && r != QOX_ERR_CANCEL) SDKExportGuard([&] {
      ShowFailure(*d, hButton, r);
      return 0;
    });
  return 0;
}
