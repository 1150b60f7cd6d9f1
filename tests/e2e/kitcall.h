// Tests of the kit's standard tags through the exported entry point of the kit test module: a
// started driver over the K773x's capabilities (or the test's), the name-only tags reached under
// ids of their own, and helpers for choices and the module's private messages.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/e2e/kitdrv.h"
#include "tests/e2e/kitids.h"
#include "tests/e2e/tagcall.h"

namespace e2e {

// The kit test module (qoxkitdrv.kmn), loaded once per process.
qoxhost::ModuleC& KitModule();

namespace kit {
// The ids the test gives the tags reached by name.
constexpr uint16_t kMode = 0x7001, kSnapCoords = 0x7002, kPageOrientation = 0x7003, kFeedOrientation = 0x7004,
                   kTotalOrientation = 0x7005, kXPositionInch = 0x7006, kYPositionInch = 0x7007,
                   kImageWidthInch = 0x7008, kImageLengthInch = 0x7009, kBrightnessAuto = 0x700A,
                   kBrightnessManual = 0x700B, kContrastAuto = 0x700C, kContrastManual = 0x700D,
                   kPreviewSpeed = 0x700E, kBarcodeEnabled = 0x700F;
}  // namespace kit

class KitTest : public TagTest {
 protected:
  KitTest() : TagTest(KitModule()) {}
  // Opens the driver, lets the test configure it, starts it and gives the name-only tags ids.
  void SetUp() override;
  // The module's capabilities before the start (the K773x's unless changed here).
  virtual void Configure() {}

  // A capability (the tags' ids follow it).
  void Cap(int32_t lCap, std::initializer_list<int32_t> values);
  // The page table; each text "name,width,length".
  void Pages(std::initializer_list<const char*> texts, int iDefault = 0);
  void Dialog(bool bRunning, uint32_t dwOptions);
  int32_t Op(uint16_t wTagID, int32_t lOp);
  int32_t Device(uint16_t wTagID) { return Op(wTagID, kitdrv::kOpDriverLong); }
  int32_t DriverTests() { return drv.Send(kitdrv::kMsgDriverTests); }

  QoxResult Default(uint16_t wTagID) { return drv.Send(QOX_DRV_SET_DEFAULT, TagParam(wTagID)); }
  // Rational values at element 0.
  RatV Rat(uint16_t wTagID) { return Rational(wTagID); }
  // The values of the two rationals as reduced fractions compare equal.
  static bool Same(RatV a, RatV b) { return int64_t{a.first} * b.second == int64_t{b.first} * a.second; }

 private:
  void AliasNames();
};

}  // namespace e2e
