// The configuration tags besides device selection: the device-list prompt, the default page
// size and the feeder capabilities.
#include <cstring>
#include <string>

#include "core/sdkdrvr.h"
#include "core/sdkhelp.h"
#include "core/sdkloc.h"
#include "core/sdkprint.h"
#include "core/sdktagio.h"
#include "platform/locsvc.h"
#include "platform/profile.h"
#include "tags/sdktagcfg.h"

namespace {

constexpr const char* kSettingsFile = "setscan.ini";
constexpr const char* kDefaultPageKey = "DefaultPageSize";

// The model whose pages DefaultPageSize offers: the one of the device Config_1 names once its
// device list is built (the configure dialog asks for it; a read here never walks the devices),
// else the driver's.
int32_t ChosenModel(SDKDriverBaseC& d) {
  auto* config = dynamic_cast<SDKTagConfig_1C*>(d.FindTagByNameNE("Config_1"));
  if (config == nullptr || config->m_bFreeText || !config->m_bListBuilt) return d.m_iModelCode;
  SDKChoicePtrC c = config->GetChoice();
  if (!c || c->GetFlags() != SDK_CHOICE_LIST) return d.m_iModelCode;
  std::string text = SDKTagText(config);
  int32_t code = c->FindAscii(text.c_str(), nullptr);
  return code != 0 ? code : d.m_iModelCode;
}

// A list of pages whose default is the saved page when it is one of them.
SDKChoicePtrC PageChoice(int iCount, const SDKAsciiChoiceItemC* pItems, const SDKAsciiChoiceItemC& def,
                         const std::string& saved) {
  for (int i = 0; i < iCount; ++i)
    if (saved == pItems[i].text.GetString()) return SDKMakeChoice<SDKChoiceListAsciiC>(iCount, pItems, pItems[i]);
  if (!saved.empty()) SDKDebugPrintGeneral("DefaultPageSize: \"%s\" names no page size", saved.c_str());
  return SDKMakeChoice<SDKChoiceListAsciiC>(iCount, pItems, def);
}

bool Offers(SDKChoiceBaseC& choice, const char* lpszText) {
  if (lpszText == nullptr) return false;
  for (int i = 0, n = choice.GetCount(); i < n; ++i)
    if (std::strcmp(choice.GetAscii(i), lpszText) == 0) return true;
  return false;
}

}  // namespace

SDKChoicePtrC SDKTagConfigurationsC::GetChoice() {
  SDKLocScopeC scope(GetDriver());
  SDKAsciiChoiceItemC item(plat::LocText("Select Device").c_str(), 0, 0);
  return SDKMakeChoice<SDKChoiceListAsciiC>(1, &item, item);
}

// A read builds its choice and changes nothing of the driver: the scan thread reads the page table
// and the default page while a host reads this tag.
SDKChoicePtrC SDKTagDefaultPageSizeC::GetChoice() {
  SDKDriverBaseC* d = GetDriver();
  const int32_t model = ChosenModel(*d);
  const std::string saved = d->SavedDefaultPageName();
  if (model == d->m_iModelCode && d->m_pPageSizes && d->m_iPageSizeCount > 0)
    return PageChoice(d->m_iPageSizeCount, d->m_pPageSizes.get(), d->m_DefaultPageSize, saved);
  SDKPageTableC table = d->ReadPageSizes(model);
  return PageChoice(table.iCount, table.pItems.get(), table.defaultPage, saved);
}

void SDKTagDefaultPageSizeC::SetAscii(const char* lpszValue) {
  SDKDriverBaseC* d = GetDriver();
  if (!Offers(*RequireChoice(), lpszValue)) SDKRaise(QOX_ERR_PARAM);
  SDKTagAsciiC::SetAscii(lpszValue);
  if (d->m_iModelCode != -1) plat::ProfileWriteString(kSettingsFile, GetIniSection(), kDefaultPageKey, lpszValue);
  // PageSize's default follows, unless a scan reads it now: then the next start takes it.
  if (!d->m_bScanCopy.load()) d->UseDefaultPage(lpszValue);
}

void SDKTagDefaultPageSizeC::TakeSavedPage() {
  SDKDriverBaseC* d = GetDriver();
  const std::string saved = d->SavedDefaultPageName();
  if (d->FindPageSize(saved.c_str()) != nullptr) SDKTagAsciiC::SetAscii(saved.c_str());
}

// This driver's own capabilities at every call (two drivers may serve two models).
SDKChoicePtrC SDKTagFeederC::GetChoice() {
  SDKLongC caps = GetDriver()->m_lFeederCaps;
  return SDKMakeChoice<SDKChoiceListLongC>(1, &caps, caps);
}
