#include "tags/sdktyped.h"

#include <cstring>
#include <limits>

#include "core/sdkdrvr.h"
#include "platform/qoxdefs.h"

namespace {

// Reads window 1 while Window selects both sides; the selection is put back on every path.
template <class F>
auto ReadFrontSide(SDKTagBaseC& tag, F read) -> decltype(read()) {
  if (!tag.IsWindowBoth()) return read();
  SDKDriverBaseC* d = tag.GetDriver();
  SDKTagSelectC keep(d);
  d->m_pWindow->SetLong(0, 1);
  auto v = read();
  keep.Restore();
  return v;
}

// Writes window 1, then window -1; the selection is put back on every path, so a failing first
// write leaves Window at 0 too.
template <class F>
void WriteBothSides(SDKDriverBaseC* d, F write) {
  SDKTagSelectC keep(d);
  d->m_pWindow->SetLong(0, 1);
  write();
  d->m_pWindow->SetLong(0, -1);
  write();
  keep.Restore();
}

int32_t Saturate32(int64_t v) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(v < lo ? lo : v > hi ? hi : v);
}

// v clamped to a range and rounded to its step.
int32_t ConformToRange(SDKChoiceBaseC& c, int32_t v) {
  int64_t min = c.GetLong(SDK_ENTRY_FIRST);
  if (v <= min) return static_cast<int32_t>(min);
  int64_t max = c.GetLong(SDK_ENTRY_LAST);
  if (v >= max) return static_cast<int32_t>(max);
  int64_t step = c.GetLong(SDK_ENTRY_STEP);
  if (step == 0 || step == 1) return v;
  return Saturate32((v - min + step / 2) / step * step + min);
}

SDKRatC ConformToRange(SDKChoiceBaseC& c, const SDKRatC& v) {
  SDKRatC min = c.GetRational(SDK_ENTRY_FIRST);
  if (v <= min) return min;
  SDKRatC max = c.GetRational(SDK_ENTRY_LAST);
  if (v >= max) return max;
  SDKRatC step = c.GetRational(SDK_ENTRY_STEP);
  if (step.num == 0) return v;
  int32_t k = (((v - min) + step * SDKRatC(1, 2)) / step).ToLong();
  return min + SDKRatC(k) * step;
}

// True when one of the list's entries matches v, looking from the last to the first.
template <class Match>
bool ListHas(SDKChoiceBaseC& c, Match match) {
  for (int k = c.GetCount() - 1; k >= 0; --k)
    if (match(k)) return true;
  return false;
}

// A choice's entries and defaults as values of the tag's own type.
int32_t EntryOf(SDKChoiceBaseC& c, int k, int32_t) { return c.GetLong(k); }
SDKRatC EntryOf(SDKChoiceBaseC& c, int k, const SDKRatC&) { return c.GetRational(k); }
int32_t DefaultOf(SDKChoiceBaseC& c, int i, int32_t) { return c.GetLongDefault(i); }
SDKRatC DefaultOf(SDKChoiceBaseC& c, int i, const SDKRatC&) { return c.GetRationalDefault(i); }

// v conformed to the tag's current choice: a range clamps and rounds to its step, a list (or
// one value) that does not hold v gives its default at element i, any other kind keeps v.
template <class V>
V Conform(SDKTagBaseC& tag, V v, int iIndex) {
  SDKChoicePtrC c = tag.CurrentChoice();
  if (!c) return v;
  switch (c->GetFlags()) {
    case SDK_CHOICE_RANGE:
      return ConformToRange(*c, v);
    case SDK_CHOICE_LIST:
      return ListHas(*c, [&](int k) { return EntryOf(*c, k, v) == v; }) ? v : DefaultOf(*c, iIndex, v);
    default:
      return v;
  }
}

// A conformed read of element 0 kept by the driver's choice cache while it serves; other elements
// and reads outside its scopes are computed every time.
bool FindKept(SDKChoiceCacheC& c, SDKTagBaseC& tag, int32_t& v) { return c.FindLong(&tag, v); }
bool FindKept(SDKChoiceCacheC& c, SDKTagBaseC& tag, SDKRatC& v) { return c.FindRational(&tag, v); }
void Keep(SDKChoiceCacheC& c, SDKTagBaseC& tag, uint64_t lBegun, int32_t v) { c.KeepLong(&tag, lBegun, v); }
void Keep(SDKChoiceCacheC& c, SDKTagBaseC& tag, uint64_t lBegun, const SDKRatC& v) { c.KeepRational(&tag, lBegun, v); }

template <class V, class Read>
V KeptRead(SDKTagBaseC& tag, SDKDriverBaseC* d, int iIndex, Read read) {
  SDKChoiceCacheC* cache = iIndex == 0 ? SDKChoiceCacheC::ServingFor(d) : nullptr;
  if (cache == nullptr) return read();
  V v;
  if (FindKept(*cache, tag, v)) return v;
  const uint64_t begun = cache->Begin();
  v = read();
  Keep(*cache, tag, begun, v);
  return v;
}

// Marks the end of a write to the tag (whatever its setter changed besides the values): the
// choices its driver keeps go, on every path.
class WriteEndC {
 public:
  explicit WriteEndC(SDKTagBaseC& tag) : m_tag(tag) {}
  ~WriteEndC() { m_tag.EndOfWrite(); }
  WriteEndC(const WriteEndC&) = delete;
  WriteEndC& operator=(const WriteEndC&) = delete;

 private:
  SDKTagBaseC& m_tag;
};

// The choice's defaults, as many elements as it has, each through set(k, value).
template <class V, class Set>
void SetDefaults(SDKTagBaseC& tag, Set set) {
  SDKChoicePtrC c = tag.RequireChoice();
  int n = c->GetLengthDefault();
  tag.SetLength(n);
  for (int k = 0; k < n; ++k) set(k, DefaultOf(*c, k, V()));
}

}  // namespace

// Long ----------------------------------------------------------------------------------------

SDKChoicePtrC SDKTagLongC::GetChoice() { return SDKMakeChoice<SDKChoiceAnyLongC>(this, UserGetLong(0), 1); }

SDKChoicePtrC SDKTagLongC::GetDisabledChoice() { return SDKMakeChoice<SDKChoiceOneLongC>(GetDisabledLong()); }

int32_t SDKTagLongC::GetLongCheck(int iIndex, bool bDirect) {
  SDKDriverBaseC* d = GetDriver();
  if (!bDirect && d && d->IsCallerThread()) {
    if (IsCacheable() && m_bCacheEnabled.load()) return CachedDriverLong(iIndex);
    return DriverGetLong(iIndex);
  }
  return KeptRead<int32_t>(*this, d, iIndex, [&] {
    if (!IsBulkUpdate() && !IsEnabled()) return GetDisabledLong();
    return Conform(*this, ReadFrontSide(*this, [&] { return UserGetLong(iIndex); }), iIndex);
  });
}

void SDKTagLongC::SetLongCheck(int iIndex, int32_t lValue) {
  if (!IsBulkUpdate() && !IsEnabled()) return;
  WriteEndC end(*this);
  if (!IsWindowBoth()) {
    UserSetLong(iIndex, lValue);
    return;
  }
  WriteBothSides(GetDriver(), [&] { UserSetLong(iIndex, lValue); });
}

void SDKTagLongC::SetDefaultOne() {
  SetDefaults<int32_t>(*this, [this](int k, int32_t v) { SetLong(k, v); });
}

// Rational ------------------------------------------------------------------------------------

SDKChoicePtrC SDKTagRatC::GetChoice() { return SDKMakeChoice<SDKChoiceAnyRatC>(this, UserGetRational(0), 1); }

SDKChoicePtrC SDKTagRatC::GetDisabledChoice() { return SDKMakeChoice<SDKChoiceOneRatC>(GetDisabledValue()); }

SDKRatC SDKTagRatC::GetRationalCheck(int iIndex, bool bDirect) {
  SDKDriverBaseC* d = GetDriver();
  if (!bDirect && d && d->IsCallerThread()) return DriverGetRational(iIndex);  // rationals have no cache
  return KeptRead<SDKRatC>(*this, d, iIndex, [&] {
    if (!IsBulkUpdate() && !IsEnabled()) return GetDisabledRational();
    return Conform(*this, ReadFrontSide(*this, [&] { return UserGetRational(iIndex); }), iIndex);
  });
}

void SDKTagRatC::SetRationalCheck(int iIndex, SDKRatC value) {
  if (!IsBulkUpdate() && !IsEnabled()) return;
  WriteEndC end(*this);
  if (!IsBulkUpdate() && IsWindowBoth())
    WriteBothSides(GetDriver(), [&] { UserSetRational(iIndex, value); });
  else
    UserSetRational(iIndex, value);
}

void SDKTagRatC::SetDefaultOne() {
  SetDefaults<SDKRatC>(*this, [this](int k, SDKRatC v) { SetRational(k, v); });
}

// Text ----------------------------------------------------------------------------------------

SDKChoicePtrC SDKTagAsciiC::GetChoice() { return SDKMakeChoice<SDKChoiceAnyAsciiC>(this, UserGetAscii(), 1); }

SDKChoicePtrC SDKTagAsciiC::GetDisabledChoice() { return SDKMakeChoice<SDKChoiceOneAsciiC>(GetDisabledAscii()); }

const char* SDKTagAsciiC::GetAscii() {
  SDKTagValueC<SDKAsciiC>& v = CurrentVector();
  return v.GetCount() > 0 ? v.At(0).GetString() : "";
}

void SDKTagAsciiC::SetAscii(const char* lpszValue) {
  SDKTagValueC<SDKAsciiC>& v = CurrentVector();
  const bool grown = v.GetCount() == 0;
  if (grown) v.SetCount(1);
  SDKAsciiC& item = v.At(0);
  const bool same =
      item.HasText() ? lpszValue != nullptr && std::strcmp(item.GetString(), lpszValue) == 0 : lpszValue == nullptr;
  if (!same) item = lpszValue;
  if (!same || grown) ValuesChanged();
}

const char* SDKTagAsciiC::GetAsciiCheck(bool bDirect) {
  thread_local SDKAsciiC fallback;
  SDKDriverBaseC* d = GetDriver();
  if (!bDirect && d && d->IsCallerThread()) return DriverGetAscii();
  if (!IsBulkUpdate() && !IsEnabled()) return GetDisabledAscii();
  const char* v = IsWindowBoth() ? ReadFrontSide(*this, [this] { return SDKTagAsciiC::GetAscii(); }) : UserGetAscii();
  if (v == nullptr) v = "";
  SDKChoicePtrC c = CurrentChoice();
  if (!c || c->GetFlags() != SDK_CHOICE_LIST) return v;
  if (ListHas(*c, [&](int k) { return std::strcmp(c->GetAscii(k), v) == 0; })) return v;
  fallback = c->GetAsciiDefault();  // the choice goes with this call
  return fallback.GetString();
}

void SDKTagAsciiC::SetAsciiCheck(const char* lpszValue) {
  if (!IsBulkUpdate() && !IsEnabled()) return;
  WriteEndC end(*this);
  if (!IsWindowBoth()) {
    UserSetAscii(lpszValue);
    return;
  }
  // The text may be this tag's own stored text, which the first write frees.
  SDKAsciiC text(lpszValue);
  WriteBothSides(GetDriver(), [&] { UserSetAscii(text.HasText() ? text.GetString() : nullptr); });
}

const char* SDKTagAsciiC::GetDisabledAscii() {
  thread_local SDKAsciiC disabled;
  disabled = GetDisabledValue();
  return disabled.GetString();
}

void SDKTagAsciiC::SetDefaultOne() {
  SDKChoicePtrC c = RequireChoice();
  SetAscii(c->GetAsciiDefault());
}

int SDKTagAsciiC::GetLength() { return static_cast<int>(std::strlen(SDKTagAsciiC::GetAscii()) + 1); }
