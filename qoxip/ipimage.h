// A page of the page library as the processing steps see it: its raster, converted on demand
// into the forms the steps work on (8-bit grey for the readers, Leptonica images for filters).
#pragma once

#include <cstdint>
#include <vector>

#include "qoxip/qoxmdln.h"

struct Pix;

namespace qoxip {

class IPImageC {
 public:
  explicit IPImageC(uint32_t hPage) : m_hPage(hPage) {}
  // False when the page is unknown or its data does not fill it.
  bool Load();
  const QoxmRaster& Raster() const { return m_raster; }
  uint32_t Page() const { return m_hPage; }
  bool IsBitonal() const { return m_raster.lBits == 1 && m_raster.lSamples == 1; }

  // One byte per pixel, 0 black and 255 white.
  std::vector<uint8_t> Grey() const;
  // A Leptonica image of the page: 1 bpp with 1 for black, 8 bpp grey, or 32 bpp colour; null
  // when the layout has no such form. The caller destroys it.
  Pix* ToPix() const;
  // Replaces the page by a Leptonica image of one of those forms; false when the page library
  // refuses it.
  bool FromPix(Pix* pPix);

 private:
  uint32_t m_hPage;
  QoxmRaster m_raster{};
};

// Runs a Leptonica step over the page: pfn makes a new image from the page's (null: the step
// failed, the page stays). bBitonalOnly: other pages are left alone. Answers a status word.
int32_t RunOnPix(IPImageC& page, bool bBitonalOnly, Pix* (*pfn)(Pix* pPage, const int32_t* plSettings),
                 const int32_t* plSettings);

}  // namespace qoxip
