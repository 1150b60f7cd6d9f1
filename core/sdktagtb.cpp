// The driver's table of tags and its list of live dialog controls.
#include <strings.h>

#include "core/sdkdrvr.h"
#include "core/sdkerror.h"
#include "tags/sdktags.h"

void SDKDriverBaseC::AddTag(SDKTagBaseC* pTag) {
  try {
    m_tagTable.push_back({pTag, 0});
  } catch (const std::bad_alloc&) {
    // The tag is not added and the table stays as it was.
    SDKOutOfMemory((m_tagTable.size() + 1) * sizeof(SDKTagEntryC));
  }
}

SDKTagBaseC* SDKDriverBaseC::FindTag(uint16_t wTagID) {
  size_t cached = m_iTagCacheIndex.load(std::memory_order_relaxed);
  if (cached < m_tagTable.size() && m_tagTable[cached].wTagID == wTagID) return m_tagTable[cached].pTag;
  for (size_t i = 0; i < m_tagTable.size(); ++i)
    if (m_tagTable[i].wTagID == wTagID) {
      m_iTagCacheIndex.store(i, std::memory_order_relaxed);
      return m_tagTable[i].pTag;
    }
  SDKRaise(QOX_ERR_NOTAG);
}

SDKTagBaseC* SDKDriverBaseC::FindTagNE(uint16_t wTagID) {
  for (const SDKTagEntryC& e : m_tagTable)
    if (e.wTagID == wTagID) return e.pTag;
  return nullptr;
}

SDKTagBaseC* SDKDriverBaseC::FindTagByNameNE(const char* lpszName) {
  if (lpszName == nullptr) return nullptr;
  for (const SDKTagEntryC& e : m_tagTable) {
    const char* name = e.pTag->GetName();
    if (name && ::strcasecmp(name, lpszName) == 0) return e.pTag;
  }
  return nullptr;
}

SDKTagBaseC* SDKDriverBaseC::FindTagByName(const char* lpszName) {
  SDKTagBaseC* t = FindTagByNameNE(lpszName);
  if (t == nullptr) SDKRaise(QOX_ERR_NOTAG);
  return t;
}

void SDKDriverBaseC::BeginScanCopyAll() {
  for (const SDKTagEntryC& e : m_tagTable) e.pTag->BeginScanCopy();
  BeginScanCopyMembers();
}

void SDKDriverBaseC::EndScanCopyAll() {
  for (const SDKTagEntryC& e : m_tagTable) e.pTag->EndScanCopy();
}

namespace {

// The place of a walk over the control list: controls that leave the list or join it while an
// update runs (a box's loop can destroy a modeless dialog's controls) leave it valid.
class WalkMarkC : public SDKCtrlNodeC {
 public:
  bool IsWalkMark() const override { return true; }
};

}  // namespace

void SDKDriverBaseC::UpdateControls(bool bForce) {
  // A walk inside an update (a control that writes its tag refreshes the others) must not clear
  // the outer walk's flag.
  struct FlagC {
    bool& flag;
    bool old;
    ~FlagC() { flag = old; }
  } keep{m_bForceUpdate, m_bForceUpdate};
  m_bForceUpdate = bForce;
  SDKChoiceScopeC choices(this);
  WalkMarkC mark;
  mark.LinkAfter(&m_controls);
  for (SDKCtrlNodeC* c = mark.Next(); c != &m_controls; c = mark.Next()) {
    mark.LinkAfter(c);
    if (!c->IsWalkMark()) c->Update();
  }
}

std::vector<uint16_t> SDKDriverBaseC::DialogDefaultTags(plat::WindowHandle hDialog) const {
  std::vector<uint16_t> ids;
  for (const SDKCtrlNodeC* c = m_controls.Next(); c != &m_controls; c = c->Next()) {
    SDKTagBaseC* tag = c->GetTag();
    if (c->GetWindow() == nullptr || tag == nullptr || hDialog == nullptr) continue;
    uint16_t id = tag->GetTagID();
    if (id == 0) continue;  // reached by name only
    if (c->GetAncestor(1) == hDialog || c->GetAncestor(2) == hDialog) ids.push_back(id);
  }
  return ids;
}

void SDKDriverBaseC::SetDialogDefaults(plat::WindowHandle hDialog) {
  for (uint16_t id : DialogDefaultTags(hDialog)) TagSetDefault(id);
}
