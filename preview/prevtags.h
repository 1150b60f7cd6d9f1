// The tags the preview windows read and write, the arithmetic of their conversions, and the scope
// guards that put saved values back on every path.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ui/uitypes.h"
#include "tags/sdkvalue.h"

class SDKDriverBaseC;
class SDKTagBaseC;

// Conversions run on 64-bit intermediates: products saturate, results saturate to 32 bits.
int64_t SDKPrevMul(int64_t a, int64_t b);
int64_t SDKPrevAdd(int64_t a, int64_t b);
int32_t SDKPrevSat32(int64_t v);
// a / d rounded to the nearest (halves up for non-negative a): (a + d / 2) / d; d > 0.
int64_t SDKPrevRdiv(int64_t a, int64_t d);

// The driver's area tags: the kit's cached ones, else looked up by name or id. The Need forms
// raise -4502 for a tag the driver does not have; the others answer null.
class SDKPrevTagsC {
 public:
  explicit SDKPrevTagsC(SDKDriverBaseC& d) : m_d(d) {}
  SDKDriverBaseC& Driver() const { return m_d; }

  SDKTagBaseC& Window() const;
  SDKTagBaseC& SubWindow() const;
  SDKTagBaseC* CountFront() const;
  SDKTagBaseC* CountBack() const;
  SDKTagBaseC* SubWindowCount() const;
  SDKTagBaseC& SnapCoords() const;
  SDKTagBaseC& Units() const;
  SDKTagBaseC& XResolution() const;
  SDKTagBaseC& YResolution() const;
  SDKTagBaseC& XPositionInch() const;
  SDKTagBaseC& YPositionInch() const;
  SDKTagBaseC& ImageWidthInch() const;
  SDKTagBaseC& ImageLengthInch() const;
  SDKTagBaseC& XPosition() const;
  SDKTagBaseC& YPosition() const;
  SDKTagBaseC& ImageWidth() const;
  SDKTagBaseC& ImageLength() const;

  // Element 0 of a tag, and a write of it.
  static int32_t Long(SDKTagBaseC& t);
  static void SetLong(SDKTagBaseC& t, int32_t lValue);
  static SDKRatC Rat(SDKTagBaseC& t);
  static void SetRat(SDKTagBaseC& t, SDKRatC value);
  // The largest value the tag's choice allows (its last entry, a range's maximum).
  static int32_t LargestLong(SDKTagBaseC& t);
  static SDKRatC LargestRat(SDKTagBaseC& t);

  int32_t GetWindow() const { return Long(Window()); }
  int32_t GetSubWindow() const { return Long(SubWindow()); }
  // Window := w (which selects its scan area), then SubWindow := s.
  void Select(int32_t w, int32_t s) const;
  // The counts, 0 when the driver has no such tag.
  int32_t FrontCount() const;
  int32_t BackCount() const;
  int32_t SubCount() const;
  // The largest counts the choices allow, 0 without the tag.
  int32_t LargestFrontCount() const;
  int32_t LargestBackCount() const;
  // The resolutions in dots per inch; -4501 unless both parts are positive.
  SDKRatC XRes() const;
  SDKRatC YRes() const;
  // The selected window's pixel rectangle: XPosition, YPosition and their sums with the sizes.
  plat::RECT PixelRect() const;

 private:
  SDKDriverBaseC& m_d;
};

// One tag's saved value: SaveValue when made, RestoreValue when closed or gone.
class SDKSavedValueC {
 public:
  explicit SDKSavedValueC(SDKTagBaseC& t);
  ~SDKSavedValueC();
  SDKSavedValueC(const SDKSavedValueC&) = delete;
  SDKSavedValueC& operator=(const SDKSavedValueC&) = delete;
  // Restores now, raising what the restore raises.
  void Close();

 private:
  SDKTagBaseC* m_pTag;
};

// The selection bracket: SaveValue on Window, then on SubWindow; the operation selects what it
// works on; RestoreValue on SubWindow, then on Window, when closed or on any failure. An inactive
// bracket (single-area mode) saves and selects nothing.
class SDKSelectionC {
 public:
  SDKSelectionC(const SDKPrevTagsC& tags, bool bActive);
  SDKSelectionC(const SDKSelectionC&) = delete;
  SDKSelectionC& operator=(const SDKSelectionC&) = delete;
  bool Active() const { return m_window.has_value(); }
  // Window := w, SubWindow := s (nothing when inactive).
  void Select(int32_t w, int32_t s);
  void Close();

 private:
  const SDKPrevTagsC& m_tags;
  std::optional<SDKSavedValueC> m_window;     // made first,
  std::optional<SDKSavedValueC> m_subWindow;  // put back first
};

// Every tag's saved value, restored when closed or gone. A tag that has no value to save (one the
// start leaves uninitialised) is passed over, and only the tags saved here are restored.
class SDKSavedTagsC {
 public:
  explicit SDKSavedTagsC(SDKDriverBaseC& d);
  ~SDKSavedTagsC();
  SDKSavedTagsC(const SDKSavedTagsC&) = delete;
  SDKSavedTagsC& operator=(const SDKSavedTagsC&) = delete;
  void Close();

 private:
  std::vector<SDKTagBaseC*> m_saved;
  bool m_bClosed = false;
};
