/* Drawing for hosts written in C: what a paint callback needs to put its page into the window
   layer's device context that the paint record carries. */
#ifndef QOX_PLATFORM_UI_UIHOST_H
#define QOX_PLATFORM_UI_UIHOST_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Draws packed 24-bit RGB pixels (lSrcWidth x lSrcHeight, lStride bytes from one row to the next,
   top row first) scaled into the rectangle (x, y, cx, cy) of the device context, nearest pixel,
   clipped to what the context may draw. 0, or -4501 for a dead device context or bad sizes. */
int32_t QoxUiDrawRgb(uint32_t hDC, int32_t x, int32_t y, int32_t cx, int32_t cy, const uint8_t* pRgb,
                     int32_t lSrcWidth, int32_t lSrcHeight, int32_t lStride);

#ifdef __cplusplus
}
#endif

#endif
