/*
 * Decodes a JPEG stream held in memory into packed 8-bit gray rows with libjpeg. The entry
 * function sets up the error handler and the jump target, then the helper reads the header, checks
 * the size and fetches the rows. A fatal library error jumps back to the entry function, which
 * frees the decoder on success and failure alike.
 */
#include "thresholder/thrjpeg.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

// The library's failures come back here instead of ending the process.
struct ErrorC {
  // Must stay the first member: OnError casts the library's pointer to it back to ErrorC.
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

void OnError(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<ErrorC*>(cinfo->err)->jump, 1); }
// Warnings are not printed and do not fail the decode.
void OnMessage(j_common_ptr) {}

// No object with a destructor lives across the jump: the rows go into memory the caller owns.
bool Decode(jpeg_decompress_struct& cinfo, const uint8_t* pData, size_t nBytes, uint64_t qwMaxPixels,
            ThrJpegImageC& img) {
  jpeg_mem_src(&cinfo, pData, static_cast<unsigned long>(nBytes));
  if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) return false;
  cinfo.out_color_space = JCS_GRAYSCALE;
  // Checked before the buffer is sized from the header; the 64-bit product cannot wrap.
  if (uint64_t{cinfo.image_width} * cinfo.image_height > qwMaxPixels || cinfo.image_width == 0) return false;
  img.gray.resize(size_t{cinfo.image_width} * cinfo.image_height);
  jpeg_start_decompress(&cinfo);
  if (cinfo.output_components != 1) return false;
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = img.gray.data() + size_t{cinfo.output_scanline} * cinfo.output_width;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  img.dwWidth = cinfo.output_width;
  img.dwLength = cinfo.output_height;
  // Unit 0 gives only an aspect ratio, so the resolution stays 0 and MakeOutput keeps the page
  // record's.
  if (cinfo.density_unit == 1) {
    img.dwXRes = cinfo.X_density;
    img.dwYRes = cinfo.Y_density;
  } else if (cinfo.density_unit == 2) {
    // Dots per centimetre to dots per inch, rounded down: 118 gives 29972 / 100 = 299.
    img.dwXRes = static_cast<uint32_t>(cinfo.X_density * 254u / 100u);
    img.dwYRes = static_cast<uint32_t>(cinfo.Y_density * 254u / 100u);
  }
  jpeg_finish_decompress(&cinfo);
  return true;
}

}  // namespace

bool ThrDecodeJpegGray(const uint8_t* pData, size_t nBytes, uint64_t qwMaxPixels, ThrJpegImageC& img) {
  if (pData == nullptr || nBytes == 0) return false;
  jpeg_decompress_struct cinfo{};
  ErrorC err{};
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = OnError;
  err.mgr.output_message = OnMessage;
  volatile bool ok = false;
  if (setjmp(err.jump) == 0) {
    jpeg_create_decompress(&cinfo);
    ok = Decode(cinfo, pData, nBytes, qwMaxPixels, img);
  }
  jpeg_destroy_decompress(&cinfo);
  // A failure midway may leave a sized, partly filled buffer, so the caller gets an empty image
  // instead.
  if (!ok) img = ThrJpegImageC{};
  return ok;
}
