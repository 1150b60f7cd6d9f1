// The codes found on a page, sent through a module link as the bar-data tags, each finding
// closed by bar data ready.
#include <strings.h>

#include "core/qoxmsg.h"
#include "imageproc/ipmgr.h"

using plat::ComPtr;
using namespace qoxip;

namespace {

enum : uint16_t {
  kBarDataType = 1730,
  kBarDataX = 1731,
  kBarDataY = 1732,
  kBarDataWidth = 1733,
  kBarDataHeight = 1734,
  kBarDataText = 1735,
};

void SendLong(const ModuleLink& link, uint16_t wTag, int32_t lValue) {
  link.pfnEntry(link.hHandle, QOX_DRV_SET_LONG, wTag, lValue);
}
void SendText(const ModuleLink& link, uint16_t wTag, const char* lpszText) {
  link.pfnEntry(link.hHandle, QOX_DRV_SET_ASCII, wTag, reinterpret_cast<QoxParam>(lpszText));
}
void SendReady(const ModuleLink& link) { link.pfnEntry(link.hHandle, QOX_DRV_BARDATAREADY, 0, 0); }

struct PatchReportC {
  char cCode;
  int32_t lType;
  const char* lpszText;
};
constexpr PatchReportC kPatchReports[] = {{'2', 9, "PATCH2"}, {'3', 10, "PATCH3"}, {'T', 11, "PATCHT"}};

}  // namespace

void CIPManager::ReportPatchcodes(IIPPageResults* pResults, const ModuleLink& link) {
  if (pResults == nullptr || link.pfnEntry == nullptr) return;
  auto results = ComPtr<IIPPageResults>::Share(pResults);
  ComPtr<IIPResultCollection> collection;
  int32_t n = 0;
  if (plat::Failed(results->Results(collection.Out())) || !collection || plat::Failed(collection->Count(&n))) return;
  for (int32_t i = 1; i <= n; ++i) {
    ComPtr<IIPResultItem> item;
    if (plat::Failed(collection->Item(i, item.Out())) || !item) continue;
    std::string name;
    if (plat::Failed(item->Name(&name)) || strcasecmp(name.c_str(), "Patchcode") != 0) {
      ReportBarcode(item.Get(), link);
      continue;
    }
    plat::Variant value;
    if (plat::Failed(item->Value(&value)) || plat::Failed(value.ChangeType(plat::VT_BSTR))) {
      ReportBarcode(item.Get(), link);
      continue;
    }
    if (value.Text().empty()) continue;
    SendLong(link, kBarDataX, 0);
    SendLong(link, kBarDataY, 0);
    SendLong(link, kBarDataHeight, 0);
    SendLong(link, kBarDataWidth, 0);
    const PatchReportC* report = nullptr;
    for (const PatchReportC& r : kPatchReports)
      if (value.Text()[0] == r.cCode) report = &r;
    if (report == nullptr) {
      ReportBarcode(item.Get(), link);
      continue;
    }
    SendLong(link, kBarDataType, report->lType);
    SendText(link, kBarDataText, report->lpszText);
    SendReady(link);
  }
}

// What a result fails to give is sent as 0 or "".
void CIPManager::ReportBarcode(IIPResultItem* pItem, const ModuleLink& link) {
  std::string name;
  if (pItem == nullptr || plat::Failed(pItem->Name(&name)) || name != "Barcode") return;
  plat::Variant value;
  if (plat::Failed(pItem->Value(&value)) || value.Type() != plat::VT_UNKNOWN || value.Object() == nullptr) return;
  ComPtr<IIPBarcodeResult> result;
  if (plat::Failed(plat::QueryAs(value.Object(), result.Out()))) return;
  uint32_t type = 0;
  if (plat::Failed(result->Type(&type))) type = 0;
  for (const CIPBarTypeC& e : kIPBarTypes) {
    if (type & e.dwMask) {
      SendLong(link, kBarDataType, e.lType);
      break;
    }
  }
  const char* lpszText = nullptr;
  std::string text;  // the link's entry reads it after the result is gone
  if (plat::Succeeded(result->Text(&lpszText)) && lpszText != nullptr) text = lpszText;
  SendText(link, kBarDataText, text.c_str());
  int32_t v[4] = {};
  if (plat::Failed(result->Left(&v[0]))) v[0] = 0;
  if (plat::Failed(result->Top(&v[1]))) v[1] = 0;
  if (plat::Failed(result->Width(&v[2]))) v[2] = 0;
  if (plat::Failed(result->Height(&v[3]))) v[3] = 0;
  result.Reset();
  value.Clear();
  SendLong(link, kBarDataX, v[0]);
  SendLong(link, kBarDataY, v[1]);
  SendLong(link, kBarDataWidth, v[2]);
  SendLong(link, kBarDataHeight, v[3]);
  SendReady(link);
}
