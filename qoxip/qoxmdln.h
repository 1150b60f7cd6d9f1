// The page library qoxmdln.so: raster pages held by 32-bit handles. A pipeline element writes a
// window's image into a page, the image-processing components work on it in place, and another
// element reads it back.
#pragma once

#include <cstdint>

// Items of a page, by their TIFF tag numbers.
enum : int32_t {
  QOXM_ITEM_WIDTH = 256,
  QOXM_ITEM_LENGTH = 257,
  QOXM_ITEM_BITS = 258,
  QOXM_ITEM_PHOTOMETRIC = 262,
  QOXM_ITEM_SAMPLES = 277,
  QOXM_ITEM_XRES = 282,
  QOXM_ITEM_YRES = 283,
};

// Results: 0 success, negative failure.
enum : int32_t {
  QOXM_OK = 0,
  QOXM_ERR_HANDLE = -1,  // no page of that handle
  QOXM_ERR_ITEM = -2,    // no such item, or a value out of range
  QOXM_ERR_FULL = -3,    // too many pages, or more data than the page's size holds
  QOXM_ERR_MEMORY = -4,
};

// A page's raster as its rows lie in memory: rows of Stride bytes, samples interleaved, the
// bits of a 1-bit row from the most significant bit on.
struct QoxmRaster {
  uint8_t* pData;
  uint32_t dwSize;    // bytes present (Stride * Length once the page is complete)
  uint32_t dwStride;  // bytes per row
  int32_t lWidth;
  int32_t lLength;
  int32_t lBits;
  int32_t lSamples;
  int32_t lPhotometric;  // 0: 0 is white, 1: 0 is black, 2: RGB
  int32_t lXRes;
  int32_t lYRes;
};

extern "C" {
int32_t QoxmPageNew(uint32_t* phPage);
int32_t QoxmPageFree(uint32_t hPage);
int32_t QoxmPageGet(uint32_t hPage, int32_t lItem, int32_t* plValue);
int32_t QoxmPageSet(uint32_t hPage, int32_t lItem, int32_t lValue);
// Appends image bytes, row after row; refused past the size the items give.
int32_t QoxmPageWrite(uint32_t hPage, const void* pData, uint32_t dwCount);
// The page's raster; its data stays valid until the page is written, replaced or freed.
int32_t QoxmPageRaster(uint32_t hPage, QoxmRaster* pRaster);
// Replaces the page's raster with a copy of another (a step that changes the page's size).
int32_t QoxmPageReplace(uint32_t hPage, const QoxmRaster* pRaster);
// Pages alive (tests).
int32_t QoxmPageCount();
}

// Bytes per row of a raster.
constexpr uint32_t QoxmStride(int32_t lWidth, int32_t lBits, int32_t lSamples) {
  return static_cast<uint32_t>((static_cast<uint64_t>(lWidth) * lBits * lSamples + 7) / 8);
}
