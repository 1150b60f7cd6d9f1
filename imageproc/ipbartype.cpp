// The manager's barcode-type selection: the list, its type mask, and the BarType tag.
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
  ClearBarTypes();
  for (int i = 0, n = pTag->GetLength(); i < n; ++i) {
    int32_t v = pTag->GetLong(i);
    if (v != 0 && v != kIPPatchcodeType) AddBarType(v);
  }
}

// The tag gets the selected ids in table order, the patch-code id when it held it, then zeros;
// it has one element more than the ids offered.
void CIPManager::SaveBarTypes(SDKTagBaseC* pTag) {
  m_bBarTypeTag = pTag != nullptr;
  if (pTag == nullptr) return;
  bool patch = false;
  for (int i = 0, n = pTag->GetLength(); i < n; ++i) patch = patch || pTag->GetLong(i) == kIPPatchcodeType;
  const int length = int(ListBarTypes().size()) + 1;
  if (pTag->GetLength() != length) pTag->SetLength(length);
  int next = 0;
  for (const CIPBarTypeC& e : kIPBarTypes)
    if (HasBarType(e.lType) && next < length) pTag->SetLong(next++, e.lType);
  if (patch && next < length) pTag->SetLong(next++, kIPPatchcodeType);
  while (next < length) pTag->SetLong(next++, 0);
}
