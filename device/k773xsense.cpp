#include "device/k773xsense.h"

namespace k773x {

namespace {

constexpr int16_t A = kSenseAny;
using If = SenseIfE;
using Do = SenseDoE;

constexpr SenseRowC kRows[] = {
    {0, A, A, If::Always, Do::Nothing, 0},
    {1, A, A, If::Always, Do::Nothing, -4523},
    {2, 0x80, 0x01, If::Always, Do::Nothing, -4429},
    {2, 0x80, 0xFF, If::Always, Do::Nothing, -4735},
    {2, A, A, If::Always, Do::Nothing, -4400},
    {3, A, 0x01, If::HwDoubleFeed, Do::Nothing, -4902},
    {3, A, 0x01, If::HwSkew, Do::Nothing, -4907},
    {3, A, 0x01, If::SkewDetect, Do::Nothing, -4918},
    {3, A, 0x01, If::DoubleFeedDetect, Do::Nothing, -4917},
    {3, A, 0x01, If::Always, Do::Nothing, -4426},
    {3, A, 0x02, If::Always, Do::Nothing, -4429},
    {3, A, 0x03, If::Always, Do::Nothing, -4401},
    {3, A, 0x04, If::ModelMinus1, Do::ReadLongStatus, -4464},
    {3, A, 0x04, If::Always, Do::Nothing, -4464},
    {3, A, 0x06, If::Always, Do::Nothing, -4522},
    {3, A, 0x07, If::Always, Do::Nothing, -4902},
    {3, A, 0x10, If::Always, Do::Nothing, -4910},
    {3, A, 0x13, If::Always, Do::Nothing, -4906},
    {3, A, 0x14, If::Always, Do::Nothing, -4914},
    {3, A, A, If::Always, Do::Nothing, -4523},
    {4, 0x04, 0x00, If::Always, Do::Nothing, -4405},
    {4, 0x04, 0x01, If::Always, Do::Nothing, -4400},
    {4, 0x04, 0x02, If::Always, Do::Nothing, -4400},
    {4, 0x04, 0x03, If::Always, Do::Nothing, -4431},
    {4, 0x04, A, If::Always, Do::Nothing, -4523},
    {4, 0x44, A, If::ModelMinus1, Do::Nothing, -4916},
    {4, 0x44, A, If::Always, Do::Nothing, -4719},
    {4, 0x47, A, If::Always, Do::Nothing, -4720},
    {4, 0x80, 0x01, If::Always, Do::Nothing, -4715},
    {4, 0x80, 0x02, If::Always, Do::Nothing, -4716},
    {4, 0x80, 0x03, If::Always, Do::Nothing, -4430},
    {4, 0x80, 0x04, If::Always, Do::Nothing, -4717},
    {4, 0x80, 0x05, If::Always, Do::Nothing, -4435},
    {4, 0x80, 0x06, If::Always, Do::Nothing, -4718},
    {4, 0x80, 0x08, If::Always, Do::Nothing, -4903},
    {4, 0x80, 0x10, If::Always, Do::Nothing, -4911},
    {4, 0x80, 0x11, If::Model150OrMinus1, Do::Nothing, -4912},
    {4, 0x80, 0x11, If::Always, Do::Nothing, -4718},
    {4, 0x80, 0x51, If::Always, Do::Nothing, -4891},
    {4, 0x80, A, If::ModelMinus1, Do::Nothing, -4916},
    {4, 0x80, A, If::Always, Do::Nothing, -4719},
    {4, A, A, If::Always, Do::Nothing, -4523},
    {5, 0x00, A, If::Always, Do::Nothing, -4851},
    {5, 0x20, A, If::Always, Do::Nothing, -4721},
    {5, 0x24, A, If::Always, Do::Nothing, -4722},
    {5, 0x25, A, If::Always, Do::Nothing, -4723},
    {5, 0x26, A, If::Always, Do::Nothing, -4501},
    {5, 0x2C, 0x00, If::Always, Do::Nothing, -4738},
    {5, 0x2C, 0x02, If::Always, Do::Nothing, -4724},
    {5, 0x2C, A, If::Always, Do::Nothing, -4725},
    {5, 0x43, A, If::Always, Do::Nothing, -4725},
    {5, 0x80, A, If::Always, Do::Nothing, -4736},
    {5, A, A, If::Always, Do::Nothing, -4523},
    {6, A, A, If::Always, Do::Nothing, -4438},
    {11, 0x43, A, If::Always, Do::Nothing, -4725},
    {11, 0x45, A, If::Always, Do::Nothing, -4892},
    {11, 0x47, A, If::Always, Do::Nothing, -4893},
    {11, 0x48, A, If::Always, Do::Nothing, -4894},
    {11, 0x4E, A, If::Always, Do::Nothing, -4895},
    {11, 0x80, A, If::JobSepDetect, Do::Nothing, -4464},
    {11, 0x80, A, If::Always, Do::Nothing, -4726},
};

// Keys 7 to 10 and 12 to 15, and anything a row above leaves, are unknown errors.
constexpr int32_t kUnknown = -4523;

bool Fits(int16_t want, uint8_t have) { return want == kSenseAny || want == have; }

bool Holds(SenseIfE cond, SenseAskC& ask) {
  switch (cond) {
    case If::Always: return true;
    case If::ModelMinus1: return ask.ModelCode() == -1;
    case If::Model150OrMinus1: return ask.ModelCode() == 150 || ask.ModelCode() == -1;
    case If::HwDoubleFeed: {
      if (ask.ModelCode() != 150) return false;
      int32_t code = ask.HardwareErrorCode();
      return code == 0x55 || code == 0x56;
    }
    case If::HwSkew: return ask.ModelCode() == 150 && ask.HardwareErrorCode() == 0x57;
    case If::SkewDetect: return ask.ModelCode() == -1 && ask.TagLong(SenseTagE::DetectSkew) != 0;
    case If::DoubleFeedDetect:
      return ask.ModelCode() == -1 && ask.TagLong(SenseTagE::DetectSkew) == 0 &&
             ask.TagLong(SenseTagE::DFDetectEnable) != 0;
    case If::JobSepDetect: return ask.ModelCode() == -1 && ask.TagLong(SenseTagE::DetectJobSep) != 0;
  }
  return false;
}

}  // namespace

std::span<const SenseRowC> SenseRows() { return kRows; }

int32_t SenseError(uint8_t ucKey, uint8_t ucAsc, uint8_t ucAscq, SenseAskC& ask) {
  for (const SenseRowC& row : kRows) {
    if (row.key != ucKey || !Fits(row.asc, ucAsc) || !Fits(row.ascq, ucAscq) || !Holds(row.cond, ask)) continue;
    if (row.action == Do::ReadLongStatus) ask.ReadLongStatus();
    return row.error;
  }
  return kUnknown;
}

}  // namespace k773x
