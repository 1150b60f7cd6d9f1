// The K773x window data: the window pass that fills one descriptor of SET WINDOW from the tags
// of a window, and the sending rule.
#include <algorithm>

#include "device/k773xwin.h"
#include "model/k773xdrv.h"

int32_t K773xDriverC::Inch1200FromPixels(int32_t lPixels, int32_t lResolution) {
  if (lResolution == 0) return 0;
  int64_t v = (int64_t{lPixels} * 1200 + lResolution - 1) / lResolution;
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}
