/*
 * Derives the window choices from the driver's source capabilities, and the count limits from the
 * ends of the Window and sub-window choices, so widening those choices raises the limits too.
 * Setting a window also resets the sub-window.
 */
#include "tags/sdktagwin.h"

#include <algorithm>
#include <string>

#include "core/qoxmsg.h"
#include "core/sdkdrvr.h"
#include "tags/sdktagkit.h"

namespace {

constexpr uint32_t kSourceBackSide = 0x380;  // duplex, back then front, back only

// The value the tag's choice answers for an entry (a range's extreme, a list's end), or lMissing
// without the tag.
int32_t ChoiceEnd(SDKTagBaseC* pTag, int iEntry, int32_t lMissing) {
  if (pTag == nullptr) return lMissing;
  return pTag->RequireChoice()->GetLong(iEntry);
}

}  // namespace

uint16_t SDKTagWindowC::GetTagID() { return (GetDriver()->m_dwSourceCaps & kSourceBackSide) ? QOX_TAG_WINDOW : 0; }

SDKChoicePtrC SDKTagWindowC::GetChoice() {
  if (GetDriver()->m_dwSourceCaps & kSourceBackSide) return SDKRangeLong(-1, 1, 1, 0);
  return SDKOneLong(0);
}

void SDKTagWindowC::SetLong(int iIndex, int32_t lValue) {
  SDKTagLongC::SetLong(iIndex, lValue);
  // The temporary window switches in ReadFrontSide and WriteBothSides also come through here, so
  // the sub-window drops to 0 during them.
  if (SDKTagBaseC* sub = GetDriver()->m_pSubWindow) sub->SetLong(0, 0);
}

const char* SDKTagWindowC::GetChoiceText(int iEntry, int32_t) {
  thread_local std::string text;
  int32_t v;
  int count;
  {
    SDKChoicePtrC c = RequireChoice();
    v = c->GetLong(iEntry);
    count = c->GetCount();
  }
  SDKDriverBaseC* d = GetDriver();
  // The count test must precede the test for 0: a front-only model's single entry is 0, which
  // would otherwise read "Both".
  if (count == 1 || v == 1) return SDKFormatLocal(d, text, "Front", {});
  if (v == -1) return SDKFormatLocal(d, text, "Back", {});
  if (v == 0) return SDKFormatLocal(d, text, "Both", {});
  // Negated for display: -2 gives "Back Window 2".
  if (v <= -2) return SDKFormatLocal(d, text, "Back Window %d", {-v});
  return SDKFormatLocal(d, text, "Front Window %d", {v});
}

SDKChoicePtrC SDKTagSubWindowC::GetChoice() { return SDKListLong({0}, 0); }

const char* SDKTagSubWindowC::GetChoiceText(int iEntry, int32_t) {
  thread_local std::string text;
  int32_t v = RequireChoice()->GetLong(iEntry);
  if (v == 0) return SDKFormatLocal(GetDriver(), text, "Scan Area", {});
  return SDKFormatLocal(GetDriver(), text, "Settings Area %d", {v});
}

SDKChoicePtrC SDKTagWindowCountFrontC::GetChoice() {
  int32_t n = std::max(1, ChoiceEnd(GetDriver()->m_pWindow, SDK_ENTRY_LAST, 1));
  return SDKRangeLong(1, n, 1, 1);
}

SDKChoicePtrC SDKTagWindowCountBackC::GetChoice() {
  // Back windows count downwards, so the lowest entry is negated: -1 gives 1. A front-only choice
  // ends at 0, which the maximum lifts to 1.
  int32_t n = std::max(1, -ChoiceEnd(GetDriver()->m_pWindow, SDK_ENTRY_FIRST, -1));
  return SDKRangeLong(1, n, 1, 1);
}

const SDKTagDimDeclC* SDKTagSubWindowCountC::GetDimensions(int& iCount) {
  static constexpr SDKTagDimDeclC kDims[] = {{"Window"}};
  iCount = 1;
  return kDims;
}

SDKChoicePtrC SDKTagSubWindowCountC::GetChoice() {
  // With only sub-window 0 on offer the range is 0 to 0, so no settings areas.
  int32_t n = std::max(0, ChoiceEnd(GetDriver()->m_pSubWindow, SDK_ENTRY_LAST, 0));
  return SDKRangeLong(0, n, 1, 0);
}

SDKChoicePtrC SDKTagUnitsC::GetChoice() { return SDKListLong({0, 1, 2, 3}, 1); }

// With pixels (0) the tag is disabled: outside bulk updates, checked writes are dropped and direct
// reads give the disabled value 0.
bool SDKTagSnapCoordsC::IsEnabled() { return SDKLongOf(GetDriver()->m_pUnits, 0) != 0; }

SDKChoicePtrC SDKTagSnapCoordsC::GetChoice() { return SDKListLong({0, 1}, 1); }
