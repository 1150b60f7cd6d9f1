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
constexpr size_t kPageNameSize = 128;

// True when the text names an item of the driver's page-size table.
bool IsPageName(const SDKDriverBaseC& d, const char* lpszText) {
  if (lpszText == nullptr) return false;
  for (int i = 0; i < d.m_iPageSizeCount; ++i)
    if (std::strcmp(d.m_pPageSizes[static_cast<size_t>(i)].text.GetString(), lpszText) == 0) return true;
  return false;
}

}  // namespace

SDKChoicePtrC SDKTagConfigurationsC::GetChoice() {
  SDKLocScopeC scope(GetDriver());
  SDKAsciiChoiceItemC item(plat::LocText("Select Device").c_str(), 0, 0);
  return SDKMakeChoice<SDKChoiceListAsciiC>(1, &item, item);
}

SDKChoicePtrC SDKTagDefaultPageSizeC::GetChoice() {
  SDKDriverBaseC* d = GetDriver();
  // The page table follows the model of the device Config_1 names; the driver's own model code
  // stays as the start set it.
  int32_t model = d->m_iModelCode;
  if (SDKTagBaseC* config = d->FindTagByNameNE("Config_1")) {
    SDKChoicePtrC c = config->GetChoice();
    if (c && c->GetFlags() == SDK_CHOICE_LIST) {
      std::string text = SDKTagText(config);
      if (int32_t code = c->FindAscii(text.c_str(), nullptr); code != 0) model = code;
    }
  }
  if (model != m_lPagesBuiltFor || d->m_iPageSizeCount == 0) {
    m_lPagesBuiltFor = model;
    d->BuildPageSizesFor(model);
  }
  char name[kPageNameSize];
  plat::ProfileGetString(kSettingsFile, GetIniSection(), kDefaultPageKey, d->m_DefaultPageSize.text.GetString(), name,
                         sizeof name);
  if (IsPageName(*d, name))
    d->m_DefaultPageSize.text = name;
  else
    SDKDebugPrintGeneral("DefaultPageSize: \"%s\" names no page size", name);
  return SDKMakeChoice<SDKChoiceListAsciiC>(d->m_iPageSizeCount, d->m_pPageSizes.get(), d->m_DefaultPageSize);
}

void SDKTagDefaultPageSizeC::SetAscii(const char* lpszValue) {
  SDKDriverBaseC* d = GetDriver();
  if (!IsPageName(*d, lpszValue)) SDKRaise(QOX_ERR_PARAM);
  SDKTagAsciiC::SetAscii(lpszValue);
  if (d->m_iModelCode != -1) plat::ProfileWriteString(kSettingsFile, GetIniSection(), kDefaultPageKey, lpszValue);
}

// This driver's own capabilities at every call (two drivers may serve two models).
SDKChoicePtrC SDKTagFeederC::GetChoice() {
  SDKLongC caps = GetDriver()->m_lFeederCaps;
  return SDKMakeChoice<SDKChoiceListLongC>(1, &caps, caps);
}
