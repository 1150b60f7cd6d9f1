/*
 * Builds pages of the page library for tests: one function sets a page's items and writes its
 * rows, the other draws codes into a buffer and passes that on. A failed library call is reported
 * through EXPECT_EQ, which does not stop the function, so a page number comes back even then.
 */
#include "tests/qoxip/pagetest.h"

#include <gtest/gtest.h>

uint32_t NewLibraryPage(int32_t w, int32_t h, int32_t bits, int32_t samples, int32_t photometric, int32_t dpi,
                        const std::vector<uint8_t>& data) {
  uint32_t page = 0;
  EXPECT_EQ(QoxmPageNew(&page), QOXM_OK);
  EXPECT_EQ(QoxmPageSet(page, QOXM_ITEM_WIDTH, w), QOXM_OK);
  EXPECT_EQ(QoxmPageSet(page, QOXM_ITEM_LENGTH, h), QOXM_OK);
  EXPECT_EQ(QoxmPageSet(page, QOXM_ITEM_BITS, bits), QOXM_OK);
  EXPECT_EQ(QoxmPageSet(page, QOXM_ITEM_SAMPLES, samples), QOXM_OK);
  EXPECT_EQ(QoxmPageSet(page, QOXM_ITEM_PHOTOMETRIC, photometric), QOXM_OK);
  EXPECT_EQ(QoxmPageSet(page, QOXM_ITEM_XRES, dpi), QOXM_OK);
  EXPECT_EQ(QoxmPageSet(page, QOXM_ITEM_YRES, dpi), QOXM_OK);
  EXPECT_EQ(QoxmPageWrite(page, data.data(), uint32_t(data.size())), QOXM_OK);
  return page;
}

uint32_t MakeCodePage(int32_t w, int32_t h, int32_t bits, int32_t dpi, const std::vector<emu::EmuCode>& codes) {
  uint32_t stride = QoxmStride(w, bits, 1);
  // White is 0x00 at 1 bit and 0xFF otherwise; the raster's last flag and the photometric value (0
  // or 1) hang on the same test and must change with it.
  std::vector<uint8_t> data(size_t(stride) * h, bits == 1 ? 0x00 : 0xFF);
  emu::EmuRaster r{data.data(), stride, w, h, bits, dpi, dpi, bits == 1};
  for (const emu::EmuCode& c : codes) emu::DrawEmuCode(c, r);
  return NewLibraryPage(w, h, bits, 1, bits == 1 ? 0 : 1, dpi, data);
}
