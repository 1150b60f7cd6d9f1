// The K773x tone curves: the brightness and contrast table that page start downloads after
// SET WINDOW for some colour scans.
#include <cmath>

#include "device/k773xsend.h"
#include "model/k773xdrv.h"

namespace {

constexpr int32_t kAutomatic = -3;
constexpr double kPi = 3.141592654;  // the curve's own constant, not the full-precision value

}  // namespace

uint8_t K773xDriverC::BrightnessCurve(int32_t x, int32_t lBrightness, int32_t lContrast) {
  if (x <= 0) return 0;
  if (x >= 255) return 255;
  double v = x / 255.0;
  if (lContrast != 50) {
    double s = std::tan(((1.0 - (100 - lContrast) / 200.0) * kPi) / 3.0);
    if (v < 0.25)
      v = (2.0 - s) * v;
    else if (v <= 0.75)
      v = s * v + (1.0 - s) / 2.0;
    else
      v = (2.0 - s) * v + s - 1.0;
    v = std::fmin(std::fmax(v, 0.0), 1.0);
  }
  if (lBrightness != 50) {
    double d = (lBrightness - 50) / 50.0;
    v = std::fmin(std::fmax(v + 0.375 * d, 0.0), 1.0);
  }
  double r = v * 255.0 + 0.5;
  if (r < 0) return 0;
  if (r > 255) return 255;
  return static_cast<uint8_t>(r);
}

// Three equal tables, at data, data + stride and data + 2 x stride.
void K773xDriverC::BuildBrightnessTable(uint8_t* pData, uint32_t dwStride) {
  int32_t brightness = Brightness.GetLong(0);
  int32_t b = brightness == kAutomatic ? 128 : (brightness & 0xFF);
  int32_t c = Contrast.GetLong(0) & 0xFF;
  int32_t percentB = b * 100 / 255, percentC = c * 100 / 255;
  for (uint32_t j = 0; j < 3; ++j)
    for (int32_t i = 0; i < 256; ++i) pData[j * dwStride + static_cast<uint32_t>(i)] = BrightnessCurve(i, percentB, percentC);
}

void K773xDriverC::SendBrightnessTable() {
  k773x::ToneSendCDB cdb;
  k773x::LUT lut;
  BuildBrightnessTable(lut.Data(), k773x::LUT::kTableSize);
  cdb.TransferLength().Set24(lut.GetSize());
  ExecWrite(cdb, lut);
}
