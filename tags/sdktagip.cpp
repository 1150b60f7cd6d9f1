#include "tags/sdktagip.h"

#include <optional>
#include <string>
#include <vector>

#include "core/sdkdrvr.h"
#include "core/sdkloc.h"
#include "imageproc/ipmgr.h"
#include "platform/qoxdefs.h"

namespace {

constexpr int kShortFilterText = 55;  // GetLength of a 54-character text

int32_t LongOf(SDKTagBaseC* pTag) { return pTag ? pTag->GetLong(0) : 0; }
void SetLongOf(SDKTagBaseC* pTag, int32_t lValue) {
  if (pTag) pTag->SetLong(0, lValue);
}
// A text tag's text, or none for a missing tag.
const char* TextOf(SDKTagBaseC* pTag) { return pTag ? pTag->GetAscii() : nullptr; }

// The codes the driver's manager offers (none before it is made).
std::vector<int32_t> OfferedCodes(SDKDriverBaseC* pDriver) {
  return pDriver && pDriver->m_pIPManager ? pDriver->m_pIPManager->ListBarTypes() : std::vector<int32_t>();
}

// Marks a configuration run as under way, until the run ends on whatever path.
class ConfiguringScopeC {
 public:
  explicit ConfiguringScopeC(SDKDriverBaseC& d) : m_driver(d) { d.m_bIPConfiguring = true; }
  ~ConfiguringScopeC() { m_driver.m_bIPConfiguring = false; }
  ConfiguringScopeC(const ConfiguringScopeC&) = delete;
  ConfiguringScopeC& operator=(const ConfiguringScopeC&) = delete;

 private:
  SDKDriverBaseC& m_driver;
};

// What the manager left after a run, copied before the tags' writes reach it again.
std::optional<std::string> Held(const char* lpszText) {
  return lpszText ? std::optional<std::string>(lpszText) : std::nullopt;
}

// The barcode settings handed to the manager before a run: the text and the selected codes while
// barcode reading is on, else none.
void HandOverBarcodes(SDKDriverBaseC& d, CIPManager& m) {
  if (LongOf(d.m_pBarcodeEnabled) != 0) {
    m.SetBarcodeParameters(TextOf(d.m_pBarcodeParameters));
    d.SyncBarTypes();
  } else {
    m.SetBarcodeParameters(nullptr);
    m.ClearBarTypes();
  }
}

// The barcode text the manager holds back into the tags: reading on, the text, the codes. False
// when it holds none.
bool TakeBackBarcodeText(SDKDriverBaseC& d, CIPManager& m) {
  std::optional<std::string> text = Held(m.GetBarcodeParameters());
  if (!text) return false;
  SetLongOf(d.m_pBarcodeEnabled, 1);
  if (d.m_pBarcodeParameters) d.m_pBarcodeParameters->SetAscii(text->c_str());
  d.PullBarTypes();
  return true;
}

}  // namespace

// Filters --------------------------------------------------------------------------------------

void SDKTagFilterEnabledC::SetLong(int iIndex, int32_t lValue) {
  SDKDriverBaseC* d = GetDriver();
  if (lValue == 1 && d && !IsBulkUpdate() && !d->m_bIPConfiguring &&
      (d->m_pFilterParameters == nullptr || d->m_pFilterParameters->GetLength() <= kShortFilterText)) {
    d->FindTag(5410)->SetLong(0, 1);  // the configuration stores this tag's value itself
    return;
  }
  SDKTagLongC::SetLong(iIndex, lValue);
}

SDKChoicePtrC SDKTagConfigureButtonC::GetChoice() {
  static const SDKLongC kValues[] = {0, 1};
  return SDKMakeChoice<SDKChoiceListLongC>(2, kValues, 0);
}

void SDKTagConfigureButtonC::SetLong(int, int32_t lValue) {
  if (lValue != 1) return;
  SDKDriverBaseC* d = GetDriver();
  if (d == nullptr || !d->m_pIPManager || d->m_bIPConfiguring) SDKRaise(QOX_ERR_NOTALLOWED);
  SDKLocScopeC scope(d);
  ConfiguringScopeC running(*d);
  RunConfiguration();
}

void SDKTagFilterConfigureDlgC::RunConfiguration() {
  SDKDriverBaseC& d = *GetDriver();
  CIPManager& m = *d.m_pIPManager;
  m.SetFilterParameters(LongOf(d.m_pFilterEnabled) != 0 ? TextOf(d.m_pFilterParameters) : nullptr);
  HandOverBarcodes(d, m);
  if (LongOf(d.m_pPatchcodeEnabled) != 0)
    m.SetPatchcodeParameters(true, TextOf(d.m_pPatchcodeParameters));
  else
    m.SetPatchcodeParameters(false, nullptr);
  m.Configure(1, d.m_hDialog);  // what the run left is taken back, whatever it answered

  if (std::optional<std::string> filters = Held(m.GetFilterParameters())) {
    if (d.m_pFilterParameters) d.m_pFilterParameters->SetAscii(filters->c_str());
    SetLongOf(d.m_pFilterEnabled, 1);
  } else {
    SetLongOf(d.m_pFilterEnabled, 0);
  }
  // A filter run leaves the barcode selection alone unless the manager holds a barcode text
  // (a reader the filter text held): no text there means none was handed over, not "off".
  TakeBackBarcodeText(d, m);
  std::optional<std::string> patch = Held(m.GetPatchcodeParameters());
  if (patch && d.m_pPatchcodeEnabled) {
    d.m_pPatchcodeEnabled->SetLong(0, 1);
    if (d.m_pPatchcodeParameters) d.m_pPatchcodeParameters->SetAscii(patch->c_str());
  }
}

void SDKTagBarcodeConfigureDlgC::RunConfiguration() {
  SDKDriverBaseC& d = *GetDriver();
  CIPManager& m = *d.m_pIPManager;
  HandOverBarcodes(d, m);
  m.Configure(2, d.m_hDialog);
  if (!TakeBackBarcodeText(d, m)) SetLongOf(d.m_pBarcodeEnabled, 0);
}

// Barcodes -------------------------------------------------------------------------------------

int32_t SDKTagBarcodeZENAC::GetLong(int iIndex) {
  if (IsBulkUpdate()) return SDKTagLongC::GetLong(iIndex);
  SDKDriverBaseC* d = GetDriver();
  return LongOf(d->m_pBarcodeEnabled) != 0 || LongOf(d->m_pPatchcodeEnabled) != 0 ? 1 : 0;
}

void SDKTagBarcodeZENAC::SetLong(int iIndex, int32_t lValue) {
  if (IsBulkUpdate()) {
    SDKTagLongC::SetLong(iIndex, lValue);
    return;
  }
  // Reading may have been turned off another way since a 1 was stored: what the tag reads counts.
  const bool off = SDKTagLongC::GetLong(iIndex) == 0 || GetLong(iIndex) == 0;
  SDKTagLongC::SetLong(iIndex, lValue);
  SDKDriverBaseC* d = GetDriver();
  if (lValue == 0) {
    SetLongOf(d->m_pBarcodeEnabled, 0);
    SetLongOf(d->m_pPatchcodeEnabled, 0);
  } else if (off) {
    SetLongOf(d->m_pBarcodeEnabled, 1);
  }
}

int32_t SDKTagBarcodeEnabledC::GetLong(int iIndex) {
  SDKDriverBaseC* d = GetDriver();
  if (IsBulkUpdate() || d->m_pBarType == nullptr) return SDKTagLongC::GetLong(iIndex);
  for (int32_t code : OfferedCodes(d))
    if (d->m_pBarType->ContainsLong(code)) return 1;
  return 0;
}

void SDKTagBarcodeEnabledC::SetLong(int iIndex, int32_t lValue) {
  SDKDriverBaseC* d = GetDriver();
  if (IsBulkUpdate() || d->m_pBarType == nullptr) {
    SDKTagLongC::SetLong(iIndex, lValue);
    return;
  }
  // As the barcode switch: a stored 1 does not keep reading on once BarType lost the codes.
  const bool off = SDKTagLongC::GetLong(iIndex) == 0 || GetLong(iIndex) == 0;
  SDKTagLongC::SetLong(iIndex, lValue);
  if (lValue == 0) {
    for (int32_t code : OfferedCodes(d)) d->m_pBarType->RemoveLong(code);
  } else if (off) {
    for (int32_t code : OfferedCodes(d)) d->m_pBarType->AddLong(code);
  }
}

int32_t SDKTagBarCodeC::GetLong(int iIndex) {
  if (IsBulkUpdate()) return 1;
  SDKTagBaseC* barType = GetDriver()->m_pBarType;
  if (barType == nullptr) return SDKTagLongC::GetLong(iIndex);
  return barType->ContainsLong(m_lCode) ? 1 : 0;
}

void SDKTagBarCodeC::SetLong(int iIndex, int32_t lValue) {
  SDKTagLongC::SetLong(iIndex, lValue);
  SDKTagBaseC* barType = GetDriver()->m_pBarType;
  if (IsBulkUpdate() || barType == nullptr) return;
  if (lValue != 0)
    barType->AddLong(m_lCode);
  else
    barType->RemoveLong(m_lCode);
}

SDKChoicePtrC SDKTagBarTypeC::GetChoice() {
  std::vector<SDKLongC> values{0};
  for (int32_t code : OfferedCodes(GetDriver())) values.emplace_back(code);
  values.emplace_back(kIPPatchcodeType);
  return SDKMakeChoice<SDKChoiceListLongC>(static_cast<int>(values.size()), values.data(), 0);
}

int SDKTagBarTypeC::GetDefaultLength() { return static_cast<int>(OfferedCodes(GetDriver()).size()) + 1; }

void SDKTagBarTypeC::SetDefaultOne() {
  int n = GetDefaultLength();
  SetLength(n);
  for (int i = n - 1; i >= 0; --i) SetLong(i, 0);
}
