// The K773x mode pages sent on their own: the page-length page.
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
