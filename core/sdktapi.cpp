// The tag access operations behind the tag messages: reads, writes, defaults, choices, saved
// values, enumeration by id, the affects table, the back-window mirror, and the appliers of the
// tag values that the scan reports.
#include <cstring>
#include <strings.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/qoxmsg.h"
#include "core/sdkdrvr.h"
#include "core/sdkhelp.h"
#include "core/sdkmsg.h"
#include "core/sdkprint.h"
#include "platform/dfltsvc.h"
#include "tags/sdktags.h"

namespace {

constexpr uint16_t kTagColorMap = 320;
constexpr uint16_t kTagBitsPerSample = 258;
constexpr uint16_t kTagScanBitsPerPixel = 5412;
// Tags whose values the save and restore lines leave unnamed: the ones set all the time.
constexpr uint16_t kBusyTags[] = {286, 287, 1690, 1709};
// Counter tags whose reported values the driver keeps, in the order of m_lReportedCounters.
constexpr uint16_t kCounterTags[] = {1763, 1770, 1771, 1772};

// The tags whose change affects others, and the tags affected.
struct AffectsC {
  uint16_t wTagID;
  uint16_t wCount;
  uint16_t wAffected[3];
};
constexpr AffectsC kAffects[] = {
    {277, 3, {258, 259, 262}},  // SamplesPerPixel
    {258, 2, {259, 262, 0}},    // BitsPerSample
    {259, 1, {262, 0, 0}},      // Compression
};

const AffectsC* FindAffects(uint16_t wTagID) {
  for (const AffectsC& a : kAffects)
    if (a.wTagID == wTagID) return &a;
  return nullptr;
}

long L(int32_t v) { return static_cast<long>(v); }
unsigned long UL(int32_t v) { return static_cast<unsigned long>(static_cast<uint32_t>(v)); }
const char* Text(const char* p) { return p ? p : ""; }

bool IsBusy(uint16_t wTagID) {
  for (uint16_t id : kBusyTags)
    if (id == wTagID) return true;
  return false;
}

// Whether the tag keeps values for back windows: one of its dimensions is the driver's Window
// tag and reaches -1 or below.
bool HasBackWindows(SDKDriverBaseC& d, SDKTagBaseC* pTag) {
  if (d.m_pWindow == nullptr) return false;
  for (int i = 0; i < pTag->GetDimCount(); ++i) {
    const SDKTagDimC& dim = pTag->GetDim(i);
    if (dim.pTag == d.m_pWindow && dim.iOffset <= -1) return true;
  }
  return false;
}

// A set, then the same set for the first back window when the mirror rule asks for it. Window
// and SubWindow come back on every path.
void SetMirrored(SDKDriverBaseC& d, SDKTagBaseC* pTag, const std::function<void()>& set) {
  set();
  if (!HasBackWindows(d, pTag)) return;
  SDKTagSelectC keep(&d);
  if (!d.BeginBackWindowMirror(pTag)) return;
  set();
  d.EndBackWindowMirror();
  keep.Restore();
}

// The default text of a text tag: the choice's default, shown as the list entry's own text when
// a list holds it.
std::string DefaultText(SDKTagBaseC* pTag, bool bIgnoreCase) {
  SDKChoicePtrC c = pTag->RequireChoice();
  std::string def = c->GetAsciiDefault();
  if (c->GetFlags() & SDK_CHOICE_LIST) {
    for (int i = 0, n = c->GetCount(); i < n; ++i) {
      const char* entry = c->GetAscii(i);
      if (bIgnoreCase ? ::strcasecmp(entry, def.c_str()) == 0 : def == entry) return pTag->GetChoiceText(i, 0);
    }
  }
  return def;
}

// Every tag of the table, or the one with the id (strict).
template <class F>
void ForTags(SDKDriverBaseC& d, uint16_t wTagID, F fn) {
  if (wTagID != 0) {
    fn(d.FindTag(wTagID));
    return;
  }
  for (const SDKTagEntryC& e : d.TagTable()) fn(e.pTag);
}

// Saved-value operation on one tag or all, with its entry lines.
void SavedValueOp(SDKDriverBaseC& d, uint16_t wTagID, const char* lpszOp, void (SDKTagBaseC::*pfn)()) {
  if (wTagID == 0)
    SDKDebugPrint(SDK_DBG_ZENA_MSG, "%s (ALL)\n", lpszOp);
  else
    SDKDebugPrint(SDK_DBG_ZENA_MSG, "%s (wTagID=0x%x)\n", lpszOp, static_cast<unsigned>(wTagID));
  ForTags(d, wTagID, [&](SDKTagBaseC* t) {
    if (wTagID != 0 && !IsBusy(wTagID)) SDKDebugPrint(SDK_DBG_ZENA_MSG, "%s (   %s)\n", lpszOp, t->GetName());
    (t->*pfn)();
  });
}

// The ColorMap palette: three planes (red, green, blue) of 16-bit entries, 256 per plane for
// 8-bit samples and 16 otherwise, holding a colour cube of `levels` levels per channel (entry
// (r * levels + g) * levels + b); the entries past the cube are 0.
std::vector<uint16_t> ColorCube(int iLevels, int iPlane) {
  std::vector<uint16_t> planes(static_cast<size_t>(iPlane) * 3, 0);
  for (int r = 0; r < iLevels; ++r)
    for (int g = 0; g < iLevels; ++g)
      for (int b = 0; b < iLevels; ++b) {
        size_t i = static_cast<size_t>((r * iLevels + g) * iLevels + b);
        auto level = [&](int k) { return static_cast<uint16_t>(k * 65535 / (iLevels - 1)); };
        planes[i] = level(r);
        planes[static_cast<size_t>(iPlane) + i] = level(g);
        planes[static_cast<size_t>(iPlane) * 2 + i] = level(b);
      }
  return planes;
}

struct BlockFreeC {
  void operator()(void* p) const { DfltMemFreeEx(p); }
};

// Builds the palette for the current sample layout and hands it to the next module: its length
// (803), then the whole array (881). The answers are not used.
void SendColorMap(SDKDriverBaseC& d) {
  int32_t bits = d.TagGetLongNE(kTagBitsPerSample, 0, 0);
  int32_t scanBits = d.TagGetLongNE(kTagScanBitsPerPixel, 0, 0);
  // 8-bit samples: a 4-level cube for 6 scanned bits, else 6 levels (216 colours).
  std::vector<uint16_t> planes = bits == 8 ? ColorCube(scanBits == 6 ? 4 : 6, 256) : ColorCube(2, 16);
  size_t bytes = planes.size() * sizeof(uint16_t);
  std::unique_ptr<void, BlockFreeC> block(DfltMemAllocEx(static_cast<uint32_t>(bytes), 1));
  if (!block) SDKRaise(QOX_ERR_MEMORY);
  std::memcpy(block.get(), planes.data(), bytes);
  if (d.CurrentLink().pfnEntry == nullptr) return;
  auto count = static_cast<uint32_t>(planes.size());
  d.SendToNext(QOX_DRV_SET_LENGTH, kTagColorMap, static_cast<QoxParam>(count));
  d.SendToNext(QOX_DRV_SET_ARRAY, static_cast<QoxParam>(kTagColorMap | (count << 16)),
               reinterpret_cast<QoxParam>(block.get()));
}

}  // namespace

// Reads -------------------------------------------------------------------------------------
// Each read and write builds a tag's choice once and reuses it (tags/sdkchcache.h).

int32_t SDKDriverBaseC::TagGetLong(uint16_t wTagID, uint16_t wIndex) {
  SDKChoiceScopeC choices(this);
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "TagGetLong(wTagID=%d, wIndex=%d)\n", wTagID, wIndex);
  SDKTagBaseC* tag = nullptr;
  int32_t v;
  if (wTagID == 0) {
    // Enumeration: the wIndex-th tag with an id.
    int n = 0;
    for (const SDKTagEntryC& e : TagTable())
      if (e.wTagID != 0 && n++ == wIndex) {
        tag = e.pTag;
        break;
      }
    if (tag == nullptr) SDKRaise(QOX_ERR_PARAM);  // past the last id
    v = tag->GetTagID();
  } else {
    tag = FindTag(wTagID);
    v = tag->GetLong(wIndex);
  }
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "TagGetLong(   %s Return=%ld (0x%08lx)\n", tag->GetName(), L(v), UL(v));
  return v;
}

int32_t SDKDriverBaseC::TagGetLongNE(uint16_t wTagID, uint16_t wIndex, int32_t lDefault) {
  SDKChoiceScopeC choices(this);
  SDKTagBaseC* tag = FindTagNE(wTagID);
  if (tag == nullptr) {
    SDKDebugPrint(SDK_DBG_ZENA_MSG, "TagGetLongNE(Can't find tag wTagID=0x%0x)\n", static_cast<unsigned>(wTagID));
    return lDefault;
  }
  int32_t v = tag->GetLong(wIndex);
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "TagGetLongNE(%s wTagID=0x%0x, wIndex=%d, Return=%ld (0x%08lx))\n", tag->GetName(),
                static_cast<unsigned>(wTagID), wIndex, L(v), UL(v));
  return v;
}

void SDKDriverBaseC::TagGetRational(uint16_t wTagID, uint16_t wIndex, int32_t* plNum, int32_t* plDen) {
  SDKChoiceScopeC choices(this);
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "TagGetRational(wTagID=0x%0x, wIndex=%d)\n", static_cast<unsigned>(wTagID), wIndex);
  SDKTagBaseC* tag = FindTag(wTagID);
  SDKRatC r = tag->GetRational(wIndex);
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "TagGetRational(   %s Return=%ld/%ld)\n", tag->GetName(), L(r.num), L(r.den));
  if (plNum) *plNum = r.num;
  if (plDen) *plDen = r.den;
}

void SDKDriverBaseC::TagGetAscii(uint16_t wTagID, uint16_t wLength, char* pBuffer) {
  SDKChoiceScopeC choices(this);
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "TagGetAscii(wTagID=0x%0x, wLength=%d)\n", static_cast<unsigned>(wTagID), wLength);
  SDKTagBaseC* tag = FindTag(wTagID);
  const char* text = Text(tag->GetValueText(0, 0));
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "TagGetAscii(   %s Return=\"%s\")\n", tag->GetName(), text);
  SafeStrCopy(pBuffer, text, wLength);
}

int32_t SDKDriverBaseC::TagGetLength(uint16_t wTagID) {
  SDKChoiceScopeC choices(this);
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "TagGetLength (wTagID=0x%x)\n", static_cast<unsigned>(wTagID));
  int32_t n = 0;
  const char* name = "";
  if (wTagID == 0) {
    for (const SDKTagEntryC& e : TagTable())
      if (e.wTagID != 0) ++n;
  } else {
    SDKTagBaseC* tag = FindTag(wTagID);
    name = tag->GetName();
    if (tag->GetType() == SDK_TYPE_ASCII)
      n = static_cast<int32_t>(std::strlen(Text(tag->GetValueText(0, 0))) + 1);
    else
      n = tag->GetLength();
  }
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "TagGetLength (   %s Return=%d)\n", name, n);
  return n;
}

int32_t SDKDriverBaseC::TagGetTwainInfo(uint16_t wTagID) {
  SDKChoiceScopeC choices(this);
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "TagGetTwainInfo(wTagID=0x%0x)\n", static_cast<unsigned>(wTagID));
  SDKTagBaseC* tag = FindTag(wTagID);
  int32_t v = tag->GetTwainInfo();
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "TagGetTwainInfo(   %s Return=%ld (0x%08lx)\n", tag->GetName(), L(v), UL(v));
  return v;
}

int32_t SDKDriverBaseC::TagGetLongDefault(uint16_t wTagID, uint16_t wIndex) {
  SDKChoiceScopeC choices(this);
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "TagGetLongDefault (wTagID=0x%x)\n", static_cast<unsigned>(wTagID));
  SDKTagBaseC* tag = FindTag(wTagID);
  int32_t v = tag->GetDefaultLong(wIndex);
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "TagGetLongDefault (   %s Return=%d (0x%x))\n", tag->GetName(), v,
                static_cast<unsigned>(v));
  return v;
}

void SDKDriverBaseC::TagGetRationalDefault(uint16_t wTagID, uint16_t wIndex, int32_t* plNum, int32_t* plDen) {
  SDKChoiceScopeC choices(this);
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "TagGetRationalDefault (wTagID=0x%x)\n", static_cast<unsigned>(wTagID));
  SDKTagBaseC* tag = FindTag(wTagID);
  SDKRatC r = tag->GetDefaultRational(wIndex);
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "TagGetRationalDefault (   %s Return=%d/%d)\n", tag->GetName(), r.num, r.den);
  if (plNum) *plNum = r.num;
  if (plDen) *plDen = r.den;
}

void SDKDriverBaseC::TagGetAsciiDefault(uint16_t wTagID, uint16_t wLength, char* pBuffer) {
  SDKChoiceScopeC choices(this);
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "TagGetAsciiDefault (wTagID=0x%x)\n", static_cast<unsigned>(wTagID));
  SDKTagBaseC* tag = FindTag(wTagID);
  std::string text = DefaultText(tag, false);
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "TagGetAsciiDefault (   %s Return=\"%s\")\n", tag->GetName(), text.c_str());
  SafeStrCopy(pBuffer, text.c_str(), wLength);
}

int32_t SDKDriverBaseC::TagGetLengthDefault(uint16_t wTagID) {
  SDKChoiceScopeC choices(this);
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "TagGetLengthDefault (wTagID=0x%x)\n", static_cast<unsigned>(wTagID));
  SDKTagBaseC* tag = FindTag(wTagID);
  int32_t n = tag->GetType() == SDK_TYPE_ASCII ? static_cast<int32_t>(DefaultText(tag, true).size() + 1)
                                                : tag->GetDefaultLength();
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "TagGetLengthDefault (   %s Return=%d)\n", tag->GetName(), n);
  return n;
}

uint16_t SDKDriverBaseC::GetType(uint16_t wTagID) {
  SDKChoiceScopeC choices(this);
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "GetType (wTagID=0x%x)\n", static_cast<unsigned>(wTagID));
  SDKTagBaseC* tag = FindTag(wTagID);
  uint16_t type = tag->GetType();
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "GetType (   %s Return Type=%d)\n", tag->GetName(), type);
  return type;
}

// Choices -----------------------------------------------------------------------------------

uint16_t SDKDriverBaseC::GetChoiceCount(uint16_t wTagID) {
  SDKChoiceScopeC choices(this);
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "GetChoiceCount (wTagID=0x%x)\n", static_cast<unsigned>(wTagID));
  SDKTagBaseC* tag = FindTag(wTagID);
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "GetChoiceCount (found tag)");
  auto n = static_cast<uint16_t>(tag->RequireChoice()->GetCount());
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "got count");
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "GetChoiceCount (   %s Return=%d)\n", tag->GetName(), n);
  return n;
}

uint32_t SDKDriverBaseC::GetChoiceFlags(uint16_t wTagID) {
  SDKChoiceScopeC choices(this);
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "GetChoiceFlags (wTagID=0x%x)\n", static_cast<unsigned>(wTagID));
  SDKTagBaseC* tag = FindTag(wTagID);
  uint32_t flags = tag->RequireChoice()->GetFlags();
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "GetChoiceFlags (   %s Return Flags=0x%08lx)\n", tag->GetName(),
                static_cast<unsigned long>(flags));
  return flags;
}

int32_t SDKDriverBaseC::GetChoiceLong(uint16_t wTagID, uint16_t wIndex) {
  SDKChoiceScopeC choices(this);
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "GetChoiceLong (wTagID=0x%x) wIndex=%d)\n", static_cast<unsigned>(wTagID), wIndex);
  SDKTagBaseC* tag = FindTag(wTagID);
  int32_t v = tag->RequireChoice()->GetLong(wIndex);  // 0xFFFF, 0xFFFE, 0xFFFD reach the choice as they are
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "GetChoiceLong (   %s Return=%ld (0x%x))\n", tag->GetName(), L(v),
                static_cast<unsigned>(v));
  return v;
}

void SDKDriverBaseC::GetChoiceRational(uint16_t wTagID, uint16_t wIndex, int32_t* plNum, int32_t* plDen) {
  SDKChoiceScopeC choices(this);
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "GetChoiceRational (wTagID=0x%x wIndex=%d)\n", static_cast<unsigned>(wTagID), wIndex);
  SDKTagBaseC* tag = FindTag(wTagID);
  SDKRatC r = tag->RequireChoice()->GetRational(wIndex);
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "GetChoiceRational (   %s Return=%d/%d)\n", tag->GetName(), r.num, r.den);
  if (plNum) *plNum = r.num;
  if (plDen) *plDen = r.den;
}

const char* SDKDriverBaseC::GetChoiceAscii(uint16_t wTagID, uint16_t wIndex) {
  SDKChoiceScopeC choices(this);
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "GetChoiceAscii (wTagID=0x%x wIndex=%d)\n", static_cast<unsigned>(wTagID), wIndex);
  SDKTagBaseC* tag = FindTag(wTagID);
  const char* text = Text(tag->GetChoiceText(wIndex, 0));
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "GetChoiceAscii (   %s Return=\"%s\")\n", tag->GetName(), text);
  return text;
}

uint16_t SDKDriverBaseC::GetChoiceAsciiLen(uint16_t wTagID, uint16_t wIndex) {
  SDKChoiceScopeC choices(this);
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "GetChoiceAsciiLen (wTagID=0x%x) wIndex=%d)\n", static_cast<unsigned>(wTagID),
                wIndex);
  SDKTagBaseC* tag = FindTag(wTagID);
  uint16_t n = ChoiceAsciiSize(tag->GetChoiceText(wIndex, 0));
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "GetChoiceAsciiLen (   %s Return Length=%d)\n", tag->GetName(), n);
  return n;
}

uint16_t SDKDriverBaseC::ChoiceAsciiSize(const char* lpszText) {
  size_t n = std::strlen(Text(lpszText)) + 1;
  return static_cast<uint16_t>(n < 0xFFFF ? n : 0xFFFF);
}

uint16_t SDKDriverBaseC::TagGetAffectCount(uint16_t wTagID) {
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "TagGetAffectCount (wTagID=0x%x)\n", static_cast<unsigned>(wTagID));
  const AffectsC* a = FindAffects(wTagID);
  return a ? a->wCount : 0;
}

uint16_t SDKDriverBaseC::TagGetAffect(uint16_t wTagID, uint16_t wIndex) {
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "TagGetAffect (wTagID=0x%x  wIndex=%d)\n", static_cast<unsigned>(wTagID), wIndex);
  const AffectsC* a = FindAffects(wTagID);
  if (a == nullptr) return 0;
  return a->wAffected[wIndex < a->wCount ? wIndex : 0];  // an index not listed: the first
}

// Writes --------------------------------------------------------------------------------------

void SDKDriverBaseC::TagSetLong(uint16_t wTagID, uint16_t wIndex, int32_t lValue) {
  SDKChoiceScopeC choices(this);
  SDKTagBaseC* tag = FindTagNE(wTagID);
  if (tag == nullptr) {
    SDKDebugPrint(SDK_DBG_ZENA_MSG, "TagSetLong(Can't find tag wTagID=0x%0x)\n", static_cast<unsigned>(wTagID));
    return;
  }
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "TagSetLong(%s wTagID=0x%0x, wIndex=%d, lValue=%ld (0x%x))\n", tag->GetName(),
                static_cast<unsigned>(wTagID), wIndex, L(lValue), static_cast<unsigned>(lValue));
  if (tag->GetType() == SDK_TYPE_ASCII) SDKRaise(QOX_ERR_PARAM);  // a text tag takes no number
  SetMirrored(*this, tag, [&] { tag->SetLong(wIndex, lValue); });
}

void SDKDriverBaseC::TagSetAddress(uint16_t wTagID, uint16_t wIndex, QoxParam lValue) {
  SDKTagBaseC* tag = FindTagNE(wTagID);
  if (tag == nullptr) {
    SDKDebugPrint(SDK_DBG_ZENA_MSG, "TagSetLong(Can't find tag wTagID=0x%0x)\n", static_cast<unsigned>(wTagID));
    return;
  }
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "TagSetLong(%s wTagID=0x%0x, wIndex=%d, lValue=0x%jx)\n", tag->GetName(),
                static_cast<unsigned>(wTagID), wIndex, static_cast<uintmax_t>(static_cast<uintptr_t>(lValue)));
  if (wIndex != 0) SDKRaise(QOX_ERR_PARAM);  // one address per tag
  tag->SetAddress(lValue);
}

void SDKDriverBaseC::TagSetRational(uint16_t wTagID, uint16_t wIndex, int32_t lNum, int32_t lDen) {
  SDKChoiceScopeC choices(this);
  SDKTagBaseC* tag = FindTagNE(wTagID);
  if (tag == nullptr) {
    SDKDebugPrint(SDK_DBG_ZENA_MSG, "TagSetRational(Can't find tag wTagID=0x%0x)\n", static_cast<unsigned>(wTagID));
    return;
  }
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "TagSetRational(wTagID=0x%0x, wIndex=%d, Value=%ld/%ld)\n",
                static_cast<unsigned>(wTagID), wIndex, L(lNum), L(lDen));
  if (tag->GetType() != SDK_TYPE_RATIONAL) SDKRaise(QOX_ERR_PARAM);  // a long or text tag takes no fraction
  SDKRatC value = SDKRatC().Set(lNum, lDen);
  SetMirrored(*this, tag, [&] { tag->SetRational(wIndex, value); });
}

void SDKDriverBaseC::TagSetAscii(uint16_t wTagID, const char* lpszValue) {
  SDKChoiceScopeC choices(this);
  SDKTagBaseC* tag = FindTagNE(wTagID);
  if (tag == nullptr) {
    SDKDebugPrint(SDK_DBG_ZENA_MSG, "TagSetAscii(Can't find tag wTagID=0x%0x)\n", static_cast<unsigned>(wTagID));
    return;
  }
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "TagSetAscii(%s wTagID=0x%0x, lpszValue=\"%s\")\n", tag->GetName(),
                static_cast<unsigned>(wTagID), Text(lpszValue));
  std::string value(Text(lpszValue));
  SetMirrored(*this, tag, [&] { tag->SetValueText(value.c_str(), 0); });
}

void SDKDriverBaseC::TagSetLength(uint16_t wTagID, int32_t lLength) {
  SDKChoiceScopeC choices(this);
  SDKTagBaseC* tag = FindTagNE(wTagID);
  if (tag == nullptr) {
    SDKDebugPrint(SDK_DBG_ZENA_MSG, "TagSetLength (Can't find tag wTagID=0x%x)\n", static_cast<unsigned>(wTagID));
    return;
  }
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "TagSetLength (%s wTagID=0x%x leng=%d)\n", tag->GetName(),
                static_cast<unsigned>(wTagID), lLength);
  tag->SetLength(lLength);
}

void SDKDriverBaseC::TagSetDefault(uint16_t wTagID) {
  SDKChoiceScopeC choices(this);
  if (wTagID == 0) {
    SDKDebugPrint(SDK_DBG_ZENA_MSG, "TagSetDefault (wTagID=0)\n");
    for (const SDKTagEntryC& e : TagTable()) e.pTag->SetDefault();
    return;
  }
  SDKTagBaseC* tag = FindTagNE(wTagID);
  if (tag == nullptr) {
    SDKDebugPrint(SDK_DBG_ZENA_MSG, "TagSetDefault (Can't find tag wTagID=0x%x)\n", static_cast<unsigned>(wTagID));
    return;
  }
  SDKDebugPrint(SDK_DBG_ZENA_MSG, "TagSetDefault (%s wTagID=0x%x)\n", tag->GetName(), static_cast<unsigned>(wTagID));
  tag->SetDefault();
}

void SDKDriverBaseC::TagSaveValue(uint16_t wTagID) { SavedValueOp(*this, wTagID, "TagSaveValue", &SDKTagBaseC::SaveValue); }

void SDKDriverBaseC::TagRestoreValue(uint16_t wTagID) {
  SavedValueOp(*this, wTagID, "TagRestoreValue", &SDKTagBaseC::RestoreValue);
}

void SDKDriverBaseC::TagFlushValue(uint16_t wTagID) {
  SavedValueOp(*this, wTagID, "TagFlushValue", &SDKTagBaseC::FlushValue);
}

// The back-window mirror ------------------------------------------------------------------

bool SDKDriverBaseC::BeginBackWindowMirror(SDKTagBaseC* pTag) {
  if (!HasBackWindows(*this, pTag) || m_pWindow->GetLong(0) != 1) return false;
  m_pWindow->SetLong(0, -1);
  return true;
}

void SDKDriverBaseC::EndBackWindowMirror() { m_pWindow->SetLong(0, 1); }

// Reported tag values -----------------------------------------------------------------------

void SDKDriverBaseC::ApplyTagLongMsg(std::unique_ptr<SDKMsgTagLongC> pMsg, bool bForward) {
  uint16_t wTag = pMsg->GetTagID();
  int32_t lValue = pMsg->GetValue();
  SDKDebugPrint(SDK_DBG_SCAN_APP, "Got SDK_MSG_TAG_LONG (wTag=%d, lValue=%ld)", wTag, L(lValue));
  if (wTag == kTagColorMap) {
    pMsg.reset();
    SendColorMap(*this);  // the value is not used, the driver's own tag not set
    return;
  }
  for (size_t i = 0; i < std::size(kCounterTags); ++i)
    if (kCounterTags[i] == wTag) m_lReportedCounters[i] = lValue;
  QoxResult r = bForward ? SendToNext(QOX_DRV_SET_LONG, wTag, lValue) : 0;
  if (SDKTagBaseC* tag = FindTagNE(wTag)) {
    bool sticky = tag->IsSticky();
    SDKDebugPrint(SDK_DBG_SCAN_APP, "In SDK_MSG_TAG_LONG (wTag=%d, Name=%s, Sticky=%d, lValue=%ld)", wTag,
                  tag->GetName(), sticky ? 1 : 0, L(lValue));
    if (sticky) tag->SetLong(0, lValue);
  } else {
    SDKDebugPrint(SDK_DBG_SCAN_APP, "In SDK_MSG_TAG_LONG (wTag=%d, lValue=%ld).  tag forwards only, not created in driver",
                  wTag, L(lValue));
  }
  pMsg.reset();
  if (r != 0) SDKRaise(r);
}

void SDKDriverBaseC::ApplyTagAsciiMsg(std::unique_ptr<SDKMsgTagAsciiC> pMsg, bool bForward) {
  uint16_t wTag = pMsg->GetTagID();
  const char* text = Text(pMsg->GetValue());
  SDKDebugPrint(SDK_DBG_SCAN_APP, "Got SDK_MSG_TAG_ASCII (wTag=%d, lpszValue=\"%s\")", wTag, text);
  QoxResult r = bForward ? SendToNext(QOX_DRV_SET_ASCII, wTag, reinterpret_cast<QoxParam>(text)) : 0;
  SDKTagBaseC* tag = FindTagNE(wTag);
  if (tag != nullptr && tag->IsSticky()) tag->SetAscii(text);
  pMsg.reset();
  if (r != 0) SDKRaise(r);
}

void SDKDriverBaseC::ApplyTagRatMsg(std::unique_ptr<SDKMsgTagRatC> pMsg, bool bForward) {
  uint16_t wTag = pMsg->GetTagID();
  int32_t value[2] = {pMsg->GetNumerator(), pMsg->GetDenominator()};
  SDKDebugPrint(SDK_DBG_SCAN_APP, "Got SDK_MSG_TAG_RAT with wTag=%d, ratValue=%ld/%d", wTag, L(value[0]), value[1]);
  QoxResult r = bForward ? SendToNext(QOX_DRV_SET_RATIONAL, wTag, reinterpret_cast<QoxParam>(value)) : 0;
  SDKTagBaseC* tag = FindTagNE(wTag);
  if (tag != nullptr && tag->IsSticky()) tag->SetRational(0, SDKRatC().Set(value[0], value[1]));
  pMsg.reset();
  if (r != 0) SDKRaise(r);
}
