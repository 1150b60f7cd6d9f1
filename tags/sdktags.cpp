#include "tags/sdktags.h"

#include <limits>

#include "core/sdkdrvr.h"
#include "core/sdkhelp.h"
#include "core/sdkprint.h"
#include "platform/qoxdefs.h"
#include "tags/sdkelem.h"

// Logged defaults --------------------------------------------------------------------------

void SDKTagBaseC::Initialize() { SDKDebugPrintGeneral("bad; called SDKTagC Initialize\n"); }

SDKDriverBaseC* SDKTagBaseC::GetDriver() {
  SDKDebugPrintGeneral("bad; called SDKTagC GetDriver();\n");
  return nullptr;
}

uint16_t SDKTagBaseC::GetType() {
  SDKDebugPrintGeneral("bad; called SDKTagC GetType\n");
  return SDK_TYPE_LONG;
}

SDKChoicePtrC SDKTagBaseC::GetChoice() {
  SDKDebugPrintGeneral("bad; called SDKTagC::GetChoice");
  return {};
}

SDKChoicePtrC SDKTagBaseC::GetDisabledChoice() {
  SDKDebugPrintGeneral("bad; called SDKTagBAaseC::GetDisabledChoice\n");
  return {};
}

int32_t SDKTagBaseC::GetLong(int) {
  SDKDebugPrintGeneral("bad; called SDKTagC GetLong\n");
  return 1;
}

void SDKTagBaseC::SetLong(int, int32_t) { SDKDebugPrintGeneral("bad; called SDKTagC SetLong\n"); }

int32_t SDKTagBaseC::GetLongCheck(int, bool) {
  SDKDebugPrintGeneral("bad; called SDKTagC GetLongCheck\n");
  return 1;
}

void SDKTagBaseC::SetLongCheck(int, int32_t) { SDKDebugPrintGeneral("bad; called SDKTagC SetLongCheck\n"); }

int32_t SDKTagBaseC::DriverGetLong(int) {
  SDKDebugPrintGeneral("bad; called SDKTagBaseC::DriverGetLong");
  return 0;
}

const char* SDKTagBaseC::GetAscii() {
  SDKDebugPrintGeneral("bad; called SDKTagBaseC GetAscii\n");
  return "bad";
}

void SDKTagBaseC::SetAscii(const char*) { SDKDebugPrintGeneral("bad; called SDKTagBase SetAscii\n"); }

const char* SDKTagBaseC::GetAsciiCheck(bool) {
  SDKDebugPrintGeneral("bad; called SDKTagBaseC GetAsciiCheck\n");
  return "bad";
}

void SDKTagBaseC::SetAsciiCheck(const char*) { SDKDebugPrintGeneral("bad; called SDKTagBase SetAsciiCheck\n"); }

void SDKTagBaseC::UserSetAscii(const char*) { SDKDebugPrintGeneral("bad; called SKDTagBase::UserSetAscii\n"); }

const char* SDKTagBaseC::UserGetAscii() {
  SDKDebugPrintGeneral("bad; called SDKTagBaseC::UserGetAscii\n");
  return "bad";
}

const char* SDKTagBaseC::DriverGetAscii() {
  SDKDebugPrintGeneral("bad; called SDKTagBaseC::DriverGetAscii\n");
  return "bad";
}

SDKRatC SDKTagBaseC::GetRational(int) {
  SDKDebugPrintGeneral("bad; called SDKTagC GetRational\n");
  return SDKRatC(1, 1);
}

void SDKTagBaseC::SetRational(int, SDKRatC) { SDKDebugPrintGeneral("bad; called SDKTagC SetRational\n"); }

SDKRatC SDKTagBaseC::GetRationalCheck(int, bool) {
  SDKDebugPrintGeneral("bad; called SDKTagC GetRational\n");
  return SDKRatC(1, 1);
}

void SDKTagBaseC::SetRationalCheck(int, SDKRatC) { SDKDebugPrintGeneral("bad; called SDKTagC SetRational\n"); }

void SDKTagBaseC::UserSetRational(int, SDKRatC) { SDKDebugPrintGeneral("bad; called SKDTagBase::UserSetRational\n"); }

SDKRatC SDKTagBaseC::UserGetRational(int) {
  SDKDebugPrintGeneral("bad; called SDKTagBaseC::UserGetRational\n");
  return SDKRatC();
}

SDKRatC SDKTagBaseC::DriverGetRational(int) {
  SDKDebugPrintGeneral("bad; called SDKTagBaseC::DriverGetRational\n");
  return SDKRatC();
}

void SDKTagBaseC::SetDefaultOne() { SDKDebugPrintGeneral("bad; called SDKTagC SetDefaultOne\n"); }

void SDKTagBaseC::SaveValue() { SDKDebugPrintGeneral("bad; called SDKTagBaseC\n"); }
void SDKTagBaseC::RestoreValue() { SDKDebugPrintGeneral("bad; called SDKTagBaseC\n"); }
void SDKTagBaseC::FlushValue() { SDKDebugPrintGeneral("bad; called SDKTagBaseC\n"); }

QoxParam SDKTagBaseC::GetAddress() {
  SDKDebugPrintGeneral("bad; called SDKTagBaseC::GetAddress\n");
  return 0;
}

void SDKTagBaseC::SetAddress(QoxParam) { SDKDebugPrintGeneral("bad; called SDKTagBaseC::SetAddress\n"); }

int SDKTagBaseC::GetLength() {
  SDKDebugPrintGeneral("bad; called SDKTagC GetLength\n");
  return 1;
}

void SDKTagBaseC::SetLength(int) { SDKDebugPrintGeneral("bad: called SDKTagC SetLength\n"); }

const SDKTagDimDeclC* SDKTagBaseC::GetDimensions(int& iCount) {
  iCount = 0;
  return nullptr;
}

// Defaults from the choice ------------------------------------------------------------------

int32_t SDKTagBaseC::GetDefaultLong(uint16_t wIndex) { return RequireChoice()->GetLongDefault(wIndex); }

SDKRatC SDKTagBaseC::GetDefaultRational(uint16_t wIndex) { return RequireChoice()->GetRationalDefault(wIndex); }

void SDKTagBaseC::GetDefaultAscii(uint16_t wSize, char* lpszBuffer) {
  SDKChoicePtrC c = RequireChoice();
  SafeStrCopy(lpszBuffer, c->GetAsciiDefault(), wSize);
}

int SDKTagBaseC::GetDefaultLength() { return RequireChoice()->GetLengthDefault(); }

void SDKTagBaseC::SetDefault() {
  SDKBulkScopeC bulk(GetDriver());
  try {
    SDKTagElementC(this, -1).SetDefaultOne();
  } catch (const SDKErrorC&) {
    SDKDebugPrintGeneral("save failed");
  }
}

// Window rule and index ---------------------------------------------------------------------

bool SDKTagBaseC::IsReadOnly() {
  if (m_bPerWindow) return false;
  SDKDriverBaseC* d = GetDriver();
  return d && d->m_pWindow && d->m_pWindow->GetLong(0) != 0;
}

bool SDKTagBaseC::IsWindowBoth() {
  if (!m_bPerWindow) return false;
  SDKDriverBaseC* d = GetDriver();
  return d && d->m_pWindow && d->m_pWindow->GetLong(0) == 0;
}

int SDKTagBaseC::GetElementIndex() {
  int64_t index = 0;
  for (int d = m_iDimCount - 1; d >= 0; --d) {
    const SDKTagDimC& dim = m_pDims[static_cast<size_t>(d)];
    int64_t v = int64_t{dim.pTag->GetLong(0)} - dim.iOffset;
    if (v < 0 || v >= dim.iSize) SDKRaise(QOX_ERR_PARAM);  // outside the value store
    index = index * dim.iSize + v;
  }
  return static_cast<int>(index);
}

void SDKTagBaseC::InitDimensions() {
  int count = 0;
  const SDKTagDimDeclC* decl = GetDimensions(count);
  if (count < 0 || (count > 0 && decl == nullptr)) count = 0;
  std::unique_ptr<SDKTagDimC[]> dims;
  int64_t indexMax = 1;
  bool perWindow = false;
  if (count > 0) {
    SDKDriverBaseC* driver = GetDriver();
    if (driver == nullptr) SDKRaise(QOX_ERR_NOTAG);
    dims = std::make_unique<SDKTagDimC[]>(static_cast<size_t>(count));
    for (int d = 0; d < count; ++d) {
      SDKTagBaseC* tag = driver->FindTagByName(decl[d].pszName);
      SDKChoicePtrC c = tag->RequireChoice();
      int32_t first = c->GetLong(SDK_ENTRY_FIRST);
      int64_t size = int64_t{c->GetLong(SDK_ENTRY_LAST)} - first + 1;
      if (size < 1 || indexMax * size > std::numeric_limits<int>::max()) SDKRaise(QOX_ERR_PARAM);
      dims[static_cast<size_t>(d)] = {static_cast<int>(size), first, c->GetCount(), tag};
      indexMax *= size;
      if (tag->GetTagID() == QOX_TAG_WINDOW) perWindow = true;
    }
  }
  m_pDims = std::move(dims);
  m_iDimCount = count;
  m_iIndexMax = static_cast<int>(indexMax);
  m_bPerWindow = perWindow;
}

bool SDKTagBaseC::IsBulkUpdate() {
  SDKDriverBaseC* d = GetDriver();
  return d && d->m_bBulkTagUpdate;
}

void SDKTagBaseC::ValuesChanged() {
  if (SDKDriverBaseC* d = GetDriver()) d->ChoiceCache().TagChanged(this);
}

SDKChoicePtrC SDKTagBaseC::CurrentChoice() {
  if (!SDKChoiceCacheC::AnyOpen()) return GetChoice();
  SDKChoiceCacheC* cache = SDKChoiceCacheC::ServingFor(GetDriver());
  return cache ? cache->Choice(this) : GetChoice();
}

SDKChoicePtrC SDKTagBaseC::RequireChoice() {
  SDKChoicePtrC c = CurrentChoice();
  if (!c) SDKRaise(QOX_ERR_PARAM);
  return c;
}

// Whole-vector writes and the cache ---------------------------------------------------------

void SDKTagBaseC::SetLongAll(int32_t lValue) {
  for (int i = 0, n = GetLength(); i < n; ++i) SetLong(i, lValue);
}

void SDKTagBaseC::SetRationalAll(SDKRatC value) {
  for (int i = 0, n = GetLength(); i < n; ++i) SetRational(i, value);
}

// Element lists --------------------------------------------------------------------------------

void SDKTagBaseC::AddLong(int32_t lCode) {
  if (lCode == 0) return;
  int n = GetLength(), free = -1;
  for (int i = 0; i < n; ++i) {
    int32_t v = GetLong(i);
    if (v == lCode) return;
    if (v == 0 && free < 0) free = i;
  }
  if (free < 0) {
    SetLength(n + 1);
    free = n;
  }
  SetLong(free, lCode);
}

void SDKTagBaseC::RemoveLong(int32_t lCode) {
  if (lCode == 0) return;
  int n = GetLength(), i = 0;
  while (i < n && GetLong(i) != lCode) ++i;
  if (i == n) return;
  for (; i + 1 < n; ++i) SetLong(i, GetLong(i + 1));
  SetLong(n - 1, 0);
}

bool SDKTagBaseC::ContainsLong(int32_t lCode) {
  if (lCode == 0) return false;
  for (int i = 0, n = GetLength(); i < n; ++i)
    if (GetLong(i) == lCode) return true;
  return false;
}

void SDKTagBaseC::SetCacheEnabled(bool bEnabled) {
  if (bEnabled) m_bCachedValid = false;
  m_bCacheEnabled = bEnabled;
}

int32_t SDKTagBaseC::CachedDriverLong(int iIndex) {
  if (!m_bCachedValid.load()) {
    m_lCachedValue = DriverGetLong(iIndex);
    m_bCachedValid = true;
  }
  return m_lCachedValue.load();
}

// Bulk flag and selection keeper --------------------------------------------------------------------------

SDKBulkScopeC::SDKBulkScopeC(SDKDriverBaseC* pDriver) : m_pDriver(pDriver) {
  if (m_pDriver == nullptr) return;
  m_bOld = m_pDriver->m_bBulkTagUpdate;
  m_pDriver->m_bBulkTagUpdate = true;
}

SDKBulkScopeC::~SDKBulkScopeC() {
  if (m_pDriver) m_pDriver->m_bBulkTagUpdate = m_bOld;
}

SDKTagSelectC::SDKTagSelectC(SDKDriverBaseC* pDriver) {
  if (pDriver == nullptr) return;
  Keep(pDriver->m_pWindow);
  Keep(pDriver->m_pSubWindow);
}

SDKTagSelectC::~SDKTagSelectC() {
  if (m_bRestored) return;
  try {
    Restore();
  } catch (...) {
    // Already leaving with a failure of its own; that one is what the caller sees.
  }
}

void SDKTagSelectC::Keep(SDKTagBaseC* pTag) {
  if (pTag == nullptr) return;
  for (const Kept& k : m_kept)
    if (k.pTag == pTag) return;
  m_kept.push_back({pTag, pTag->GetLong(0)});
}

void SDKTagSelectC::Restore() {
  m_bRestored = true;
  // In order: putting Window back may move SubWindow, which then is put back after it.
  for (const Kept& k : m_kept)
    if (k.pTag->GetLong(0) != k.lValue) k.pTag->SetLong(0, k.lValue);
}
