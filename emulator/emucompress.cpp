/*
 * Encodes a side's rows in memory as CCITT or JPEG data, and decodes JPEG data back into samples.
 * EmuCompress asks EmuCompressionFits whether the type suits the format, then chooses the encoder;
 * a mismatch returns the rows unchanged. The JPEG routines share an error record whose handler
 * jumps back into the routine that called the library, where libjpeg's default handler would end
 * the process.
 */
#include "emulator/emucompress.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/ccittg4.h"

namespace emu {

namespace {

// The library reports a fatal error by a jump back to the call that started the work.
struct JpegErrorC {
  // This must stay the first member: the handler gets a pointer to it from the library and casts
  // that to the whole record.
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

void OnJpegError(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegErrorC*>(cinfo->err)->jump, 1); }
// Keeps the library's messages off stderr, where its default handler prints them.
void OnJpegMessage(j_common_ptr) {}

bool Bitonal(const EmuFormat& f) { return f.composition <= 1 && f.bits == 1; }
bool Deep(const EmuFormat& f) { return (f.composition == 2 || f.composition == 5) && f.bits == 8; }

// Baseline JFIF of 8-bit grey or RGB rows; empty when the library fails.
std::vector<uint8_t> EncodeJpeg(const std::vector<uint8_t>& raw, int32_t pixels, int32_t rows, int components,
                                int quality) {
  jpeg_compress_struct cinfo{};
  JpegErrorC err{};
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = OnJpegError;
  err.mgr.output_message = OnJpegMessage;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  std::vector<uint8_t> out;
  // Armed before the first library call that can fail. After a fatal error control arrives here
  // again with a nonzero value.
  if (setjmp(err.jump) != 0) {
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return {};
  }
  jpeg_create_compress(&cinfo);
  // Given a null buffer, the library allocates the memory itself and enlarges it as needed; it is
  // freed with free, not by destroying the compressor.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(pixels);
  cinfo.image_height = static_cast<JDIMENSION>(rows);
  cinfo.input_components = components;
  cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  // The defaults depend on the input colour space, so that is set before, and they reset the
  // quality, so that is set after.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  const size_t stride = static_cast<size_t>(pixels) * static_cast<size_t>(components);
  while (cinfo.next_scanline < cinfo.image_height) {
    // The library's row type is not const, but the compressor only reads the samples. Rows lie
    // back to back without padding, so raw must hold pixels * components * rows bytes.
    JSAMPROW row = const_cast<JSAMPROW>(raw.data() + cinfo.next_scanline * stride);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  out.assign(buffer, buffer + size);
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return out;
}

}  // namespace

bool EmuCompressionFits(uint8_t type, const EmuFormat& f) {
  switch (type) {
    case kEmuNoCompression: return true;
    case kEmuG3OneD:
    case kEmuG3TwoD:
    case kEmuG4: return Bitonal(f);
    case kEmuJpeg: return Deep(f);
    default: return false;
  }
}

// Argument 0 selects 75. From 1 to 7 the quality climbs in tens, 1 giving 20 and 7 giving 20 + 10
// * 6 = 80; 8 and above give 95.
int EmuJpegQuality(uint8_t arg) { return arg == 0 ? 75 : arg >= 8 ? 95 : 20 + 10 * (arg - 1); }

std::vector<uint8_t> EmuCompress(const std::vector<uint8_t>& raw, int32_t pixels, int32_t rows, const EmuFormat& f,
                                 uint8_t type, uint8_t arg) {
  // An empty side also takes this way out, so the encoders get positive dimensions only.
  if (type == kEmuNoCompression || !EmuCompressionFits(type, f) || pixels <= 0 || rows <= 0) return raw;
  if (type == kEmuJpeg) return EncodeJpeg(raw, pixels, rows, f.composition == 5 ? 3 : 1, EmuJpegQuality(arg));
  plat::CcittCodingC coding;
  coding.eKind = type == kEmuG4 ? plat::CcittKindE::Group4
                 : type == kEmuG3TwoD ? plat::CcittKindE::Group3TwoD
                                      : plat::CcittKindE::Group3OneD;
  coding.iK = arg;
  std::vector<uint8_t> out;
  // A failing CCITT encoder yields an empty vector, as a failing JPEG one does, not the raw rows.
  if (plat::CcittEncode(raw.data(), static_cast<uint32_t>(pixels), static_cast<uint32_t>(rows), coding, out) != 0)
    return {};
  return out;
}

bool EmuDecodeJpeg(const std::vector<uint8_t>& code, EmuJpegImage& out) {
  out = EmuJpegImage();
  if (code.empty()) return false;
  jpeg_decompress_struct cinfo{};
  JpegErrorC err{};
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = OnJpegError;
  err.mgr.output_message = OnJpegMessage;
  if (setjmp(err.jump) != 0) {
    jpeg_destroy_decompress(&cinfo);
    // Dimensions and samples may already be filled in when an error strikes; they are discarded so
    // that a failure leaves an empty image.
    out = EmuJpegImage();
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, code.data(), static_cast<unsigned long>(code.size()));
  jpeg_read_header(&cinfo, TRUE);
  jpeg_start_decompress(&cinfo);
  // The output dimensions are read only after the start call, which settles them; the sample
  // buffer is sized from them before any row is read.
  out.width = static_cast<int>(cinfo.output_width);
  out.rows = static_cast<int>(cinfo.output_height);
  out.components = cinfo.output_components;
  const size_t stride = static_cast<size_t>(out.width) * static_cast<size_t>(out.components);
  out.samples.resize(stride * static_cast<size_t>(out.rows));
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = out.samples.data() + cinfo.output_scanline * stride;
    // Each call advances output_scanline, which both ends the loop and places the next row.
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

}  // namespace emu
