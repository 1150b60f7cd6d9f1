// The K773x mode pages: the page-length page and the timers sent on their own, the pages whose
// values come from the tags built for batch start, and the fixed-width decimal text of the
// blank-page tags.
#include <algorithm>

#include "device/k773xmode.h"
#include "device/k773xunit.h"
#include "model/k773xdrv.h"

namespace {

constexpr int32_t kScanTypeFlatbed = 2;

}  // namespace

// The probe form (start-up) asks only for page-length detection; batch start sends the tags'.
void K773xDriverC::SendPageLengthPage(bool bProbe) {
  k773x::ModeSelectCDB cdb;
  k773x::ModeSelectPageLengthPage page;
  bool cropping = Cropping.GetLong(0) != 0, deskew = Deskew.GetLong(0) != 0;
  bool length = bProbe || (ScanType.GetLong(0) != kScanTypeFlatbed && DetectPageLength.GetLong(0) != 0) || deskew ||
                cropping;
  page.ALD().SetBits(length);
  if (m_iModelCode == -1 && !bProbe) {
    page.AWD().SetBits(DetectPageSize.GetLong(0) != 0 || cropping);
    page.DSK().SetBits(deskew || cropping);
  }
  if (OverscanEnable.GetLong(0) != 0) page.OVS().SetBits(3);
  ExecWrite(cdb, page);
}

void K773xDriverC::FormatFixedDecimal(char* lpszBuffer, int32_t iWidth, int32_t iTenths, bool bPercent) {
  if (iWidth < 0) iWidth = 0;
  lpszBuffer[iWidth] = '.';
  lpszBuffer[iWidth + 1] = static_cast<char>('0' + iTenths % 10);
  if (bPercent) {
    lpszBuffer[iWidth + 2] = '%';
    lpszBuffer[iWidth + 3] = '\0';
  } else {
    lpszBuffer[iWidth + 2] = '\0';
  }
  // At least one digit before the point; digits beyond the width are dropped from the left.
  int32_t place = iWidth - 1;
  for (int64_t d = 10; place >= 0; d *= 10, --place) {
    if (iTenths < d && d > 10) break;
    lpszBuffer[place] = static_cast<char>('0' + iTenths / d % 10);
  }
  for (; place >= 0; --place) lpszBuffer[place] = ' ';
}

namespace {

constexpr int32_t kBackingBlack = 3;

// A ColorDropout value as the page's value code; false for a value outside 0-4 (that side keeps
// its defaults).
bool DropoutCode(int32_t value, uint32_t& code) {
  constexpr uint32_t kCodes[] = {0, 1, 0, 3, 4};  // none, red, green (sent as 0), blue, custom
  if (value < 0 || value > 4) return false;
  code = kCodes[value];
  return true;
}

// A blank-page ratio as the scanner's threshold: ratio x 66000, within 132 to 2097.
uint32_t BlankThreshold(SDKRatC ratio) {
  if (ratio.den == 0) return 132;
  int64_t v = int64_t{ratio.num} * 66000 / ratio.den;
  return static_cast<uint32_t>(std::clamp<int64_t>(v, 132, 2097));
}

}  // namespace

void K773xDriverC::BuildBackingPage(k773x::ModeSelectBacking& page) {
  bool cropping = Cropping.GetLong(0) != 0;
  uint32_t mode = 0x80;
  if (WindowLong(Backing, 1) == kBackingBlack || cropping) mode |= 0x20;
  if ((m_iModelCode == 150 || m_iModelCode == -1) && (WindowLong(Backing, -1) == kBackingBlack || cropping))
    mode |= 0x10;
  page.BackingReplacementMode().Set(mode);
}

void K773xDriverC::BuildDFDetectPage(k773x::ModeSelectDFDetect& page) {
  bool doubleFeed = DFDetectEnable.GetLong(0) != 0, skew = DetectSkew.GetLong(0) != 0;
  if (!doubleFeed && !skew) {
    page.DFDetectionMode().Set(0);
    return;
  }
  uint32_t mode = 0x80;
  if (doubleFeed && DFDetectNoStop.GetLong(0) != 0) mode |= 0x40;
  if (skew) mode |= 0x20;
  if (doubleFeed && DFDetectThicknessEnable.GetLong(0) == 1) mode |= 0x10;
  if (doubleFeed && DFDetectLengthEnable.GetLong(0) == 1) {
    mode |= 0x08;
    switch (DFDetectPaperLength.GetLong(0)) {  // the length tolerance
      case 0: mode |= 3; break;
      case 1: mode |= 2; break;
      case 2: mode |= 1; break;
      default: break;
    }
  }
  page.DFDetectionMode().Set(mode);
}

uint32_t K773xDriverC::BuildDropoutPage(k773x::ModeSelectDropoutColor& page) {
  struct SideC {
    int32_t w;
    SDKCmdFieldC &value, &on, &red, &green, &blue;
  } sides[] = {
      {1, page.FrontValue(), page.Front(), page.FrontRed(), page.FrontGreen(), page.FrontBlue()},
      {-1, page.BackValue(), page.Back(), page.BackRed(), page.BackGreen(), page.BackBlue()},
  };
  for (SideC& s : sides) {
    int32_t value = WindowLong(ColorDropout, s.w);
    uint32_t code = 0;
    if (!DropoutCode(value, code)) continue;
    s.value.Set(code);
    s.on.Set(value != 0);
    if (code == 4) {
      s.red.Set(static_cast<uint32_t>(WindowLong(RedBrightness, s.w)));
      s.green.Set(static_cast<uint32_t>(WindowLong(GreenBrightness, s.w)));
      s.blue.Set(static_cast<uint32_t>(WindowLong(BlueBrightness, s.w)));
    }
  }
  if (m_iModelCode != -1) return k773x::ModeSelectDropoutColor::kShortSize;
  page.ParameterLength().Set(8);
  return page.GetSize();
}

void K773xDriverC::BuildPageStatisticsPage(k773x::ModeSelectPageStatistics& page) {
  bool white = ADBlankWhiteEnable.GetLong(0) != 0, black = ADBlankBlackEnable.GetLong(0) != 0;
  page.AtDel().Set(white || black);
  page.WhiteBlankThreshold().Set(white ? BlankThreshold(ADBlankWhite.GetRational(0)) : 0u);
  page.BlackBlankThreshold().Set(black ? BlankThreshold(ADBlankBlack.GetRational(0)) : 0u);
}

void K773xDriverC::SendLampTimer() {
  k773x::ModeSelectCDB cdb;
  k773x::ModeSelectLampTimer page;
  page.LampTimer().Set(static_cast<uint32_t>(LampTimer.GetLong(0)));
  ExecWrite(cdb, page);
}

void K773xDriverC::SendSleepTimer() {
  k773x::ModeSelectCDB cdb;
  k773x::ModeSelectSleepTimer page;
  page.SleepTimer().Set(SleepTimerEnable.GetLong(0) != 0 ? static_cast<uint32_t>(SleepTimer.GetLong(0)) : 0xFFu);
  ExecWrite(cdb, page);
}
