// The driver side of the K773x tag level.
#include "model/k773xtag.h"

#include "core/sdkprint.h"
#include "model/k773xdrv.h"

namespace {

constexpr SDKTagDimDeclC kWindowDims[] = {{"Window"}};
constexpr SDKTagDimDeclC kAreaDims[] = {{"Window"}, {"SubWindow"}};

}  // namespace

SDKDriverBaseC* K773xDriverBase(K773xDriverC* pDriver) { return pDriver; }

void K773xRegisterTag(K773xDriverC* pDriver, SDKTagBaseC* pTag, size_t iRow) {
  if (pDriver->TagTable().size() != iRow)
    SDKDebugPrintGeneral("K773x tag %s registered at %zu, its row is %zu", K773xRow(iRow).pszName,
                         pDriver->TagTable().size(), iRow);
  pDriver->AddTag(pTag);
}

bool K773xBulkUpdate(const K773xDriverC& driver) { return driver.m_bBulkTagUpdate; }

uint16_t K773xTagId(const K773xDriverC& d, const K773xIdC& id) {
  bool on = true;
  switch (id.rule) {
    case K773xIdRuleE::Fixed:
      break;
    case K773xIdRuleE::ModelMinus1:
      on = d.m_iModelCode == -1;
      break;
    case K773xIdRuleE::NotModelMinus1:
      on = d.m_iModelCode != -1;
      break;
    case K773xIdRuleE::ImageOption:
      on = d.m_bHasImageOption;
      break;
    case K773xIdRuleE::ImageOptionOrMinus1:
      on = d.m_bHasImageOption || d.m_iModelCode == -1;
      break;
    case K773xIdRuleE::Endorser:
      on = d.m_bHasEndorser;
      break;
    case K773xIdRuleE::PageLength:
      on = d.m_bPageLengthDetect;
      break;
    case K773xIdRuleE::SourceCapsAny:
      on = (d.m_dwSourceCaps & id.dwMask) != 0;
      break;
    case K773xIdRuleE::SourceCapsAll:
      on = (d.m_dwSourceCaps & id.dwMask) == id.dwMask;
      break;
    case K773xIdRuleE::Group3:
      on = d.m_bG3OneD || d.m_bG3TwoD;
      break;
  }
  return on ? id.wId : 0;
}

const SDKTagDimDeclC* K773xDimensions(K773xDimsE dims, int& iCount) {
  switch (dims) {
    case K773xDimsE::Window:
      iCount = 1;
      return kWindowDims;
    case K773xDimsE::Area:
      iCount = 2;
      return kAreaDims;
    default:
      iCount = 0;
      return nullptr;
  }
}
