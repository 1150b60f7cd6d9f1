// The manager's barcode-type selection: the list, its type mask, and the BarType tag.
#include "core/sdkdrvr.h"
#include "imageproc/ipmgr.h"
#include "tags/sdktags.h"

std::vector<int32_t> CIPManager::ListBarTypes() const {
  size_t n = m_bInternal ? kIPInternalBarTypes : std::size(kIPBarTypes);
  std::vector<int32_t> ids;
  for (size_t i = 0; i < n; ++i) ids.push_back(kIPBarTypes[i].lType);
  return ids;
}

bool CIPManager::HasBarType(int32_t lType) const {
  for (int32_t i = 0; i < m_iBarTypeCount; ++i)
    if (m_aBarTypes[i] == lType) return true;
  return false;
}

// A full list takes no more ids.
void CIPManager::AddBarType(int32_t lType) {
  if (m_iBarTypeCount < int32_t(kIPMaxBarTypes)) m_aBarTypes[m_iBarTypeCount++] = lType;
}

void CIPManager::SetBarTypeMask(uint32_t dwMask) {
  ClearBarTypes();
  for (const CIPBarTypeC& e : kIPBarTypes)
    if (dwMask & e.dwMask) AddBarType(e.lType);
}

uint32_t CIPManager::GetBarTypeMask() const {
  uint32_t mask = 0;
  for (const CIPBarTypeC& e : kIPBarTypes)
    if (HasBarType(e.lType)) mask |= e.dwMask;
  return mask;
}

void CIPManager::LoadBarTypes(SDKTagBaseC* pTag) {
  m_bBarTypeTag = pTag != nullptr;
  if (pTag == nullptr) return;
  std::vector<int32_t> codes;
  for (int i = 0, n = pTag->GetLength(); i < n; ++i) codes.push_back(pTag->GetLong(i));
  LoadBarTypes(codes);
}

// The same from a copy of the tag's elements.
void CIPManager::LoadBarTypes(const std::vector<int32_t>& codes) {
  m_bBarTypeTag = true;
  ClearBarTypes();
  for (int32_t v : codes)
    if (v != 0 && v != kIPPatchcodeType) AddBarType(v);
}

// The tag gets the offered ids that are selected, in list order, the patch-code id when it held
// it, then zeros; it has one element more than the ids offered.
void CIPManager::SaveBarTypes(SDKTagBaseC* pTag) {
  m_bBarTypeTag = pTag != nullptr;
  if (pTag == nullptr) return;
  const bool patch = pTag->ContainsLong(kIPPatchcodeType);
  const std::vector<int32_t> offered = ListBarTypes();
  const int length = int(offered.size()) + 1;
  if (pTag->GetLength() != length) pTag->SetLength(length);
  int next = 0;
  for (int32_t id : offered)
    if (HasBarType(id) && next < length) pTag->SetLong(next++, id);
  if (patch && next < length) pTag->SetLong(next++, kIPPatchcodeType);
  while (next < length) pTag->SetLong(next++, 0);
}

// The driver's copies between its BarType tag and its manager.
void SDKDriverBaseC::SyncBarTypes() {
  if (m_pBarType != nullptr && m_pIPManager) m_pIPManager->LoadBarTypes(m_pBarType);
}

void SDKDriverBaseC::PullBarTypes() {
  if (m_pBarType != nullptr && m_pIPManager) m_pIPManager->SaveBarTypes(m_pBarType);
}
