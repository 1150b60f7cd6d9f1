// The K773x start: the configuration switches, then (after the kit's start has opened the
// scanner) the standard and vendor inquiry data, the option letters, the page-length probe, the
// page list, the firmware identification, readiness and buffered reading.
#include <cstring>

#include "core/sdkcaps.h"
#include "core/sdkhelp.h"
#include "core/sdkprint.h"
#include "device/k773xident.h"
#include "device/k773xunit.h"
#include "model/k773xdrv.h"
#include "platform/dfltsvc.h"
#include "platform/profile.h"
#include "platform/ui/testkit.h"
#include "platform/ui/window.h"

namespace {

constexpr int32_t kModelK7739D = 150;
constexpr int32_t kUnitAttention = -4438;
constexpr int32_t kNotReady = -4400;
constexpr int kPageLengthProbes = 30;
constexpr uint32_t kProbeWait = 1000;
constexpr uint32_t kBufferedReadSettle = 1000;
constexpr uint32_t kLargeMemory = 134217728;
constexpr char kFirmwareRequest[] = "GET,FW_ID,START ";
constexpr size_t kFirmwareSize = 16;
constexpr char kScannersMaximum[] = "Scanner's Maximum";
// Pages up to 10.24 inches wide; the scanner's maximum page is 10.24 by 17 inches.
constexpr int32_t kMaxPageWidthNum = 2048, kMaxPageWidthDen = 200;
constexpr int32_t kMaxPageLengthNum = 3400, kMaxPageLengthDen = 200;

bool Model150OrMinus1(int32_t code) { return code == kModelK7739D || code == -1; }

// Letters and digits of ASCII, whatever the locale.
bool AsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Whether the letter stands at one of the positions [from, 16) of the product identification.
bool ProductLetter(const uint8_t* product, char letter, size_t from) {
  for (size_t i = from; i < k773x::InquiryStandardData::kProductSize; ++i)
    if (product[i] == static_cast<uint8_t>(letter)) return true;
  return false;
}

int32_t Packed(int32_t num, int32_t den) { return SDKPackInches(SDKRatC(num, den)); }

// Releases the unit when the exchange it guards fails; the exchange's error is the one reported.
class ReleaseOnFailureC {
 public:
  explicit ReleaseOnFailureC(K773xDriverC& driver) : m_driver(driver) {}
  ~ReleaseOnFailureC() {
    if (m_bDone) return;
    try {
      m_driver.ReleaseUnit();
    } catch (const SDKErrorC& e) {
      SDKDebugPrintGeneral("Release after the failed firmware exchange failed: %d\n", static_cast<int>(e.Error()));
    }
  }
  void Dismiss() { m_bDone = true; }
  ReleaseOnFailureC(const ReleaseOnFailureC&) = delete;
  ReleaseOnFailureC& operator=(const ReleaseOnFailureC&) = delete;

 private:
  K773xDriverC& m_driver;
  bool m_bDone = false;
};

}  // namespace

void K773xDriverC::ReadStartSwitches() {
  char deskew[128] = "0";
  DfltProfileRead("k773x", "DeskewEnable", deskew, sizeof deskew);
  m_bDeskewEnable = deskew[0] == '1';
  m_bSizeRead = false;
  m_dwImageMemory = 0;
  std::memset(m_szFirmware, 0, sizeof m_szFirmware);
  m_bCSA = plat::ProfileGetInt("setscan.ini", "K773x", "CSA", 0) != 0;
  m_bJpegRaw = plat::ProfileGetInt("setscan.ini", "Scanner", "JPEGRaw", 0) != 0;
}

// The reminder runs only where someone can see it: a start nobody watches never waits on it,
// and its state is neither read nor written. Whatever it does, the start goes on.
void K773xDriverC::ShowReminder() {
  if (!plat::InputScriptArmed() && !plat::PresenterShown()) {
    SDKDebugPrint(SDK_DBG_ZENA_MSG, "Popup: no display, not shown");
    return;
  }
  if (!m_pPopup->PopupShouldShow()) return;
  try {
    RunDialog(plat::GetDesktopWindow(), "DATEPOPUP", 0);
  } catch (const SDKErrorC& e) {
    SDKDebugPrint(SDK_DBG_ZENA_MSG, "Popup: the dialog failed (%d)", e.Error());
  }
  if (DontShowAgain.GetLong(0) != 0) m_pPopup->PopupDontShowAgain();
}

void K773xDriverC::StartModel() {
  const bool simulated = GetDevFlag();

  m_pPopup = std::make_unique<SDKPopupC>();
  m_pPopup->PopupInit(GetIniSection().c_str(), m_iModelCode);
  for (int32_t day : {0, 30, 60, 90}) m_pPopup->PopupAddScheduleDay(day);
  ShowReminder();

  // Standard inquiry: 46 bytes with allocation 36; the bytes the scanner does not send stay 0.
  k773x::InquiryCDB inquiry;
  k773x::InquiryStandardData standard;
  ExecReadCmd(inquiry, standard);

  const uint8_t* product = standard.Product();
  if (simulated) {
    m_bHasEndorser = m_bHasBacking = m_bHasImageOption = true;
    m_bHasJpeg = m_iModelCode == -1;
  } else {
    m_bHasEndorser = ProductLetter(product, 'e', 0);
    m_bHasJpeg = m_iModelCode == -1 && ProductLetter(product, 'j', 4);
    m_bHasBacking = ProductLetter(product, 'b', 0);
    m_bHasImageOption = ProductLetter(product, 'i', 4);
  }

  // Page-length capability: the scanner that takes the probe can detect page lengths.
  m_bPageLengthDetect = simulated;
  for (int i = 0; !simulated && i < kPageLengthProbes; ++i) {
    try {
      SendPageLengthPage(true);
      m_bPageLengthDetect = true;
      break;
    } catch (const SDKErrorC& e) {
      if (e.Error() != kUnitAttention && e.Error() != kNotReady) break;
      DeviceWait(kProbeWait);
    }
  }

  if (m_iModelCode == -1) {
    if (m_bCSA) m_lOrientationMode = 0;
    m_bHasBacking = true;
    m_bDeskewEnable = standard.CanDeskew().Get() != 0;
  }
  if (m_bHasImageOption)
    m_iImageOptionLevel = 3;
  else
    m_lBrightnessMin = 0;  // no automatic brightness without the image-processing option
  m_iEndorserKind = 0;
  m_iEndorserMaxChars = 30;

  k773x::VendorUniqueData vendor;
  if (Model150OrMinus1(m_iModelCode)) {
    inquiry.EVPD().SetBits(1);
    inquiry.PageCode().SetByte(k773x::VendorUniqueData::kPageCode);
    inquiry.AllocationLength().SetByte(vendor.GetSize());
    if (simulated)
      vendor.Dump(SDK_DBG_SCSI_CMD);
    else
      ExecReadCmd(inquiry, vendor);
  }
  if (!simulated) m_bHasEndorser = vendor.MaxImprinterID().Get() > 0;
  if (m_bHasEndorser) {
    m_iEndorserKind = 16;
    switch (vendor.ImprinterStyle().Get()) {
      case 1: m_iEndorserKind = 24; break;
      case 2:
        m_iEndorserKind = 24;
        m_iEndorserMaxChars = 40;
        break;
      default:
        if (simulated) m_iEndorserKind = 24;
        break;
    }
  }
  m_dwImageMemory = vendor.BufferingCapability().Get();
  if (simulated && plat::ProfileGetInt("setscan.ini", "Scanner", "SimulatedLargeMemory", 0) != 0)
    m_dwImageMemory = kLargeMemory;
  m_bHasDuplex = vendor.Duplex().Get() != 0;

  BuildModelPageSizes();

  if (Model150OrMinus1(m_iModelCode)) ReadFirmware();
  ScannerFirmware.SetAscii(m_szFirmware);

  WaitUnitReady();

  m_bBufferedRead = m_bFirstReadDateDone = false;
  if (Model150OrMinus1(m_iModelCode)) {
    m_bFirstReadDateDone = true;
    try {
      k773x::StartModeSelectCDB cdb;
      k773x::StartModeSelectBufferedRead page;
      page.MaxPagesAhead().SetBits(0);
      page.ReadMode().SetBits(0);
      page.ClearTime().SetBits(0);
      page.ClearMode().SetBits(2);
      page.MaxPagesToScan().SetWord(10);
      ExecWrite(cdb, page);
      DeviceWait(kBufferedReadSettle);
      m_bBufferedRead = true;
    } catch (const SDKErrorC& e) {
      SDKDebugPrintGeneral("The scanner refused buffered reading: %d\n", static_cast<int>(e.Error()));
    }
  }
  SendBufferedReadMode();
}

// The pages of the base list up to 10.24 inches wide, then the scanner's maximum page.
void K773xDriverC::BuildModelPageSizes() {
  auto fits = [](int32_t packed) {
    SDKRatC width = SDKUnpackInches(packed);
    return int64_t{width.num} * kMaxPageWidthDen <= int64_t{kMaxPageWidthNum} * width.den;
  };
  int kept = 0;
  for (int i = 0; i < m_iPageSizeCount; ++i) kept += fits(m_pPageSizes[static_cast<size_t>(i)].lFirst);
  auto items = std::make_unique<SDKAsciiChoiceItemC[]>(static_cast<size_t>(kept) + 1);
  int n = 0;
  for (int i = 0; i < m_iPageSizeCount; ++i)
    if (const SDKAsciiChoiceItemC& item = m_pPageSizes[static_cast<size_t>(i)]; fits(item.lFirst))
      items[static_cast<size_t>(n++)] = item;
  items[static_cast<size_t>(n)] = SDKAsciiChoiceItemC(kScannersMaximum, Packed(kMaxPageWidthNum, kMaxPageWidthDen),
                                                      Packed(kMaxPageLengthNum, kMaxPageLengthDen));
  m_pPageSizeItems = std::move(items);
  m_nPageSizeItems = n + 1;
}

// The firmware text between RESERVE and RELEASE UNIT: trailing characters that are not letters
// or digits are cut (the first character always stays).
void K773xDriverC::ReadFirmware() {
  ReserveUnit();
  ReleaseOnFailureC release(*this);
  k773x::SendDiagCDB send;
  ExecWriteBuf(send, kFirmwareRequest, kFirmwareSize);
  k773x::GetFWCDB get;
  ExecRead(get, m_szFirmware, kFirmwareSize);
  m_szFirmware[kFirmwareSize] = '\0';
  for (size_t i = kFirmwareSize; i >= 1 && !AsciiAlnum(m_szFirmware[i]); --i) m_szFirmware[i] = '\0';
  SDKDebugPrintGeneral("Firmware: %s", m_szFirmware);
  release.Dismiss();
  ReleaseUnit();
}
