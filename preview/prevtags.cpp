/*
 * Finds the driver's area tags, converts their values with saturating arithmetic and puts saved
 * values back. An accessor takes the driver's cached pointer first, or for a few tags searches at
 * once, and readers and setters then work on element 0. What they read belongs to the Window and
 * SubWindow selected at that moment, so selection comes first. The guards save when made and
 * restore when closed; closing by hand is the only way for a caller to see a failed restore.
 */
#include "preview/prevtags.h"

#include <limits>

#include "core/sdkdrvr.h"
#include "core/sdkprint.h"
#include "tags/sdktags.h"

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

SDKTagBaseC& Need(SDKTagBaseC* p) {
  if (p == nullptr) SDKRaise(QOX_ERR_NOTAG);
  return *p;
}

// The lookup runs only when the cached pointer is null, and its result is not stored, so an
// uncached tag is searched for on each call. A failed lookup comes back as null for the caller to
// judge.
SDKTagBaseC* Cached(SDKDriverBaseC& d, SDKTagBaseC* pCached, const char* lpszName) {
  return pCached != nullptr ? pCached : d.FindTagByNameNE(lpszName);
}

SDKTagBaseC* CachedId(SDKDriverBaseC& d, SDKTagBaseC* pCached, uint16_t wTagID) {
  return pCached != nullptr ? pCached : d.FindTagNE(wTagID);
}

// Refuses 0/1 as well as 300/0, so a caller can divide by either part.
SDKRatC Positive(SDKRatC r) {
  if (r.num <= 0 || r.den <= 0) SDKRaise(QOX_ERR_PARAM);
  return r;
}

}  // namespace

int64_t SDKPrevMul(int64_t a, int64_t b) {
  int64_t r;
  if (!__builtin_mul_overflow(a, b, &r)) return r;
  // A product that overflows has no zero factor, so the signs alone tell which end it ran past:
  // kMax times -2 gives kMin.
  return (a < 0) != (b < 0) ? kMin : kMax;
}

int64_t SDKPrevAdd(int64_t a, int64_t b) {
  int64_t r;
  if (!__builtin_add_overflow(a, b, &r)) return r;
  // A sum can overflow only when both operands have the same sign, so looking at a is enough.
  return a < 0 ? kMin : kMax;
}

int32_t SDKPrevSat32(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// For a = 7 and d = 2 this gives (7 + 1) / 2 = 4. The saturating add keeps a value near the 64-bit
// maximum from wrapping to a negative one.
int64_t SDKPrevRdiv(int64_t a, int64_t d) { return SDKPrevAdd(a, d / 2) / d; }

// Tags -----------------------------------------------------------------------------------------

SDKTagBaseC& SDKPrevTagsC::Window() const { return Need(Cached(m_d, m_d.m_pWindow, "Window")); }
SDKTagBaseC& SDKPrevTagsC::SubWindow() const { return Need(Cached(m_d, m_d.m_pSubWindow, "SubWindow")); }
SDKTagBaseC* SDKPrevTagsC::CountFront() const { return CachedId(m_d, m_d.m_pWindowCountFront, 1708); }
SDKTagBaseC* SDKPrevTagsC::CountBack() const { return CachedId(m_d, m_d.m_pWindowCountBack, 1707); }
SDKTagBaseC* SDKPrevTagsC::SubWindowCount() const { return m_d.FindTagByNameNE("SubWindowCount"); }
SDKTagBaseC& SDKPrevTagsC::SnapCoords() const { return *m_d.FindTagByName("SnapCoords"); }
SDKTagBaseC& SDKPrevTagsC::Units() const { return Need(Cached(m_d, m_d.m_pUnits, "Units")); }
SDKTagBaseC& SDKPrevTagsC::XResolution() const { return Need(CachedId(m_d, m_d.m_pXResolution, 282)); }
SDKTagBaseC& SDKPrevTagsC::YResolution() const { return Need(CachedId(m_d, m_d.m_pYResolution, 283)); }
SDKTagBaseC& SDKPrevTagsC::XPositionInch() const { return Need(Cached(m_d, m_d.m_pXPositionInch, "XPositionInch")); }
SDKTagBaseC& SDKPrevTagsC::YPositionInch() const { return Need(Cached(m_d, m_d.m_pYPositionInch, "YPositionInch")); }
SDKTagBaseC& SDKPrevTagsC::ImageWidthInch() const {
  return Need(Cached(m_d, m_d.m_pImageWidthInch, "ImageWidthInch"));
}
SDKTagBaseC& SDKPrevTagsC::ImageLengthInch() const {
  return Need(Cached(m_d, m_d.m_pImageLengthInch, "ImageLengthInch"));
}
SDKTagBaseC& SDKPrevTagsC::XPosition() const { return Need(CachedId(m_d, m_d.m_pXPosition, 286)); }
SDKTagBaseC& SDKPrevTagsC::YPosition() const { return Need(CachedId(m_d, m_d.m_pYPosition, 287)); }
SDKTagBaseC& SDKPrevTagsC::ImageWidth() const { return Need(CachedId(m_d, m_d.m_pImageWidth, 256)); }
SDKTagBaseC& SDKPrevTagsC::ImageLength() const { return Need(CachedId(m_d, m_d.m_pImageLength, 257)); }

int32_t SDKPrevTagsC::Long(SDKTagBaseC& t) { return t.GetLong(0); }
void SDKPrevTagsC::SetLong(SDKTagBaseC& t, int32_t lValue) { t.SetLong(0, lValue); }
SDKRatC SDKPrevTagsC::Rat(SDKTagBaseC& t) { return t.GetRational(0); }
void SDKPrevTagsC::SetRat(SDKTagBaseC& t, SDKRatC value) { t.SetRational(0, SDKRatC().Set(value.num, value.den)); }

int32_t SDKPrevTagsC::LargestLong(SDKTagBaseC& t) { return t.RequireChoice()->GetLong(SDK_ENTRY_LAST); }
SDKRatC SDKPrevTagsC::LargestRat(SDKTagBaseC& t) { return t.RequireChoice()->GetRational(SDK_ENTRY_LAST); }

void SDKPrevTagsC::Select(int32_t w, int32_t s) const {
  SetLong(Window(), w);
  SetLong(SubWindow(), s);
}

int32_t SDKPrevTagsC::FrontCount() const {
  SDKTagBaseC* t = CountFront();
  return t ? Long(*t) : 0;
}

int32_t SDKPrevTagsC::BackCount() const {
  SDKTagBaseC* t = CountBack();
  return t ? Long(*t) : 0;
}

int32_t SDKPrevTagsC::SubCount() const {
  SDKTagBaseC* t = SubWindowCount();
  return t ? Long(*t) : 0;
}

int32_t SDKPrevTagsC::LargestFrontCount() const {
  SDKTagBaseC* t = CountFront();
  return t ? LargestLong(*t) : 0;
}

int32_t SDKPrevTagsC::LargestBackCount() const {
  SDKTagBaseC* t = CountBack();
  return t ? LargestLong(*t) : 0;
}

SDKRatC SDKPrevTagsC::XRes() const { return Positive(Rat(XResolution())); }
SDKRatC SDKPrevTagsC::YRes() const { return Positive(Rat(YResolution())); }

plat::RECT SDKPrevTagsC::PixelRect() const {
  int32_t x = Long(XPosition()), y = Long(YPosition());
  // The sums are made in 64 bits and then clamped: x = 2147483647 with a width of 10 gives a right
  // edge of 2147483647, not a negative one.
  return {x, y, SDKPrevSat32(int64_t{x} + Long(ImageWidth())), SDKPrevSat32(int64_t{y} + Long(ImageLength()))};
}

// Guards ---------------------------------------------------------------------------------------

SDKSavedValueC::SDKSavedValueC(SDKTagBaseC& t) : m_pTag(&t) { t.SaveValue(); }

// An exception leaving a destructor would end the program, so a failed restore is only logged
// here.
SDKSavedValueC::~SDKSavedValueC() {
  try {
    Close();
  } catch (const SDKErrorC& e) {
    SDKDebugPrintGeneral("a saved value could not be put back (%d)", static_cast<int>(e.Error()));
  } catch (...) {
  }
}

void SDKSavedValueC::Close() {
  if (SDKTagBaseC* t = m_pTag) {
    // Cleared before the restore, so a restore that raises is not tried again by the destructor.
    m_pTag = nullptr;
    t->RestoreValue();
  }
}

SDKSelectionC::SDKSelectionC(const SDKPrevTagsC& tags, bool bActive) : m_tags(tags) {
  if (!bActive) return;
  // If finding or saving SubWindow raises, m_window is already built and its destructor puts
  // Window back.
  m_window.emplace(tags.Window());
  m_subWindow.emplace(tags.SubWindow());
}

void SDKSelectionC::Select(int32_t w, int32_t s) {
  if (Active()) m_tags.Select(w, s);
}

// Should the SubWindow restore raise, Window is still restored when m_window is destroyed.
void SDKSelectionC::Close() {
  if (m_subWindow) m_subWindow->Close();
  if (m_window) m_window->Close();
}

SDKSavedTagsC::SDKSavedTagsC(SDKDriverBaseC& d) {
  for (const SDKTagEntryC& e : d.TagTable()) {
    try {
      e.pTag->SaveValue();
    } catch (const SDKErrorC&) {
      continue;  // no value to save
    }
    m_saved.push_back(e.pTag);
  }
}

SDKSavedTagsC::~SDKSavedTagsC() {
  try {
    Close();
  } catch (...) {
  }
}

// Tries every saved tag even after an SDKErrorC and raises the first error at the end. With three
// tags of which the second fails, the third and the first are still restored.
void SDKSavedTagsC::Close() {
  if (m_bClosed) return;
  m_bClosed = true;
  int32_t lFirstError = 0;
  for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
    try {
      (*it)->RestoreValue();
    } catch (const SDKErrorC& e) {
      if (lFirstError == 0) lFirstError = e.Error();
    }
  }
  if (lFirstError != 0) SDKRaise(lFirstError);
}
