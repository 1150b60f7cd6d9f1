/*
 * Writes scanned pages as TIFF, PNG or JPEG files that appear under their final name only when
 * complete. PartFileC holds the data in a .part file and renames it on Commit; without a commit
 * its destructor removes it. WritePageFile makes one file for a page, while MultiTiffC keeps a
 * single TIFF open over many Add calls until Finish. The descriptor passes from PartFileC to the
 * writer, which must close it before the commit so that late write errors are still noticed.
 * Failures leave as FileErrorC.
 */
#include "host/zscanfile.h"

#include <fcntl.h>
#include <png.h>
#include <tiffio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/zscantags.h"

namespace zscan {

namespace {

// libtiff's complaints become the text of the failure instead of lines on the error output.
thread_local std::string t_tiffError;

// Keeps only the latest message, cut to fit the buffer. The module name can be null.
void TiffError(const char* module, const char* fmt, va_list ap) {
  char buf[512];
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  t_tiffError = std::string(module ? module : "TIFF") + ": " + buf;
}

void TiffWarning(const char*, const char*, va_list) {}

// The handlers belong to the whole process, not to one open file; setting them again changes
// nothing.
void QuietTiff() {
  TIFFSetErrorHandler(&TiffError);
  TIFFSetWarningHandler(&TiffWarning);
}

[[noreturn]] void FailTiff(const std::string& name) {
  throw FileErrorC(name + ": " + (t_tiffError.empty() ? "cannot write the TIFF file" : t_tiffError));
}

// Reads errno, so it has to be called before any other call can change it.
std::string SysError(const std::string& name) { return name + ": " + std::strerror(errno); }

// One TIFF directory for the page.
void WriteTiffPage(TIFF* tif, ImageC& img, const std::string& name) {
  // TIFFSetField takes variable arguments and trusts their types, so every value below is cast to
  // the type its tag expects.
  auto set = [&](ttag_t tag, auto value) {
    if (TIFFSetField(tif, tag, value) != 1) FailTiff(name);
  };
  set(TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(img.lWidth));
  set(TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(img.lLength));
  set(TIFFTAG_BITSPERSAMPLE, static_cast<uint16_t>(img.iBits));
  set(TIFFTAG_SAMPLESPERPIXEL, static_cast<uint16_t>(img.iSamples));
  set(TIFFTAG_PHOTOMETRIC, static_cast<uint16_t>(img.iPhotometric));
  set(TIFFTAG_PLANARCONFIG, static_cast<uint16_t>(PLANARCONFIG_CONTIG));
  set(TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(img.lLength));
  if (img.dXRes > 0 && img.dYRes > 0) {
    set(TIFFTAG_XRESOLUTION, static_cast<float>(img.dXRes));
    set(TIFFTAG_YRESOLUTION, static_cast<float>(img.dYRes));
    set(TIFFTAG_RESOLUTIONUNIT, static_cast<uint16_t>(RESUNIT_INCH));
  }
  if (img.Raw()) {
    // Only one-bit, one-sample pages are packed as Group 4; grey and colour are stored plain. The
    // bit reversal below works in the image's own buffer, so the caller cannot count on its pixels
    // afterwards.
    bool bilevel = img.iBits == 1 && img.iSamples == 1;
    set(TIFFTAG_COMPRESSION, static_cast<uint16_t>(bilevel ? COMPRESSION_CCITTFAX4 : COMPRESSION_NONE));
    // The encoder takes the pixels high bit first.
    if (bilevel && img.iFillOrder == FILLORDER_LSB2MSB) TIFFReverseBits(img.pData, static_cast<tmsize_t>(img.nBytes));
    // The page is one strip, as the rows-per-strip tag above says.
    size_t bytes = img.RowBytes() * static_cast<size_t>(img.lLength);
    if (TIFFWriteEncodedStrip(tif, 0, img.pData, static_cast<tmsize_t>(bytes)) < 0) FailTiff(name);
  } else {
    // CCITT data from the scanner goes into the file as it came.
    set(TIFFTAG_COMPRESSION, static_cast<uint16_t>(img.iCompression));
    set(TIFFTAG_FILLORDER, static_cast<uint16_t>(img.iFillOrder));
    if (img.iCompression == COMPRESSION_CCITTFAX3)
      set(TIFFTAG_GROUP3OPTIONS, static_cast<uint32_t>(img.lGroup3Options));
    if (TIFFWriteRawStrip(tif, 0, img.pData, static_cast<tmsize_t>(img.nBytes)) < 0) FailTiff(name);
  }
  // Closes this page's directory; the next call then starts a new page in the same file.
  if (TIFFWriteDirectory(tif) != 1) FailTiff(name);
}

void WritePng(FILE* f, ImageC& img, const std::string& name) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Covers both failures, since info stays null when png is null.
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    throw FileErrorC(name + ": cannot write the PNG file");
  }
  // libpng reports its failures by jumping back here; nothing with a destructor lives between.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw FileErrorC(name + ": cannot write the PNG file");
  }
  png_init_io(png, f);
  int type = img.iSamples == 3 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_GRAY;
  png_set_IHDR(png, info, static_cast<png_uint_32>(img.lWidth), static_cast<png_uint_32>(img.lLength), img.iBits,
               type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // PNG counts pixels per metre: 300 per inch is 300 / 0.0254 = 11811.02, rounded to 11811.
  if (img.dXRes > 0 && img.dYRes > 0)
    png_set_pHYs(png, info, static_cast<png_uint_32>(img.dXRes / 0.0254 + 0.5),
                 static_cast<png_uint_32>(img.dYRes / 0.0254 + 0.5), PNG_RESOLUTION_METER);
  png_write_info(png, info);
  // PNG's grey is black at zero.
  if (img.iPhotometric == 0) png_set_invert_mono(png);
  // PNG packs the leftmost pixel in the high bit, so data filled from the low bit is swapped on
  // the way out.
  if (img.iBits == 1 && img.iFillOrder == 2) png_set_packswap(png);
  size_t row = img.RowBytes();
  for (int32_t y = 0; y < img.lLength; ++y) png_write_row(png, img.pData + row * static_cast<size_t>(y));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
}

}  // namespace

// Puts the page number into a file name: "out%04d.tif" with 7 gives "out0007.tif", and "%%" gives
// a single percent sign.
std::string ExpandPattern(const std::string& pattern, int n) {
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c != '%') {
      out += c;
      continue;
    }
    size_t j = i + 1;
    if (j < pattern.size() && pattern[j] == '%') {
      out += '%';
      i = j;
      continue;
    }
    int width = 0;
    bool zero = j < pattern.size() && pattern[j] == '0';
    if (zero) ++j;
    while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && width < 100) width = width * 10 + (pattern[j++] - '0');
    // Turns away "%5d", a width without the leading zero, and widths above 12; "%0d" passes as a
    // plain number.
    if (j >= pattern.size() || pattern[j] != 'd' || (width > 0 && !zero) || width > 12)
      throw UsageErrorC("batch pattern " + pattern + ": only %d, %0Nd and %% may follow a '%'");
    std::string digits = std::to_string(n);
    // The sign counts towards the width, as in printf: -7 with "%04d" becomes "-007".
    bool negative = n < 0;
    if (negative) digits.erase(0, 1);
    if (static_cast<int>(digits.size()) < width - (negative ? 1 : 0))
      digits.insert(0, static_cast<size_t>(width - (negative ? 1 : 0)) - digits.size(), '0');
    out += (negative ? "-" : "") + digits;
    i = j;
  }
  return out;
}

PartFileC::PartFileC(const std::string& name) : m_name(name), m_part(name + ".part") {
  // O_EXCL makes an existing .part file an error instead of overwriting it. As the constructor
  // then throws, the destructor does not run and that file is left in place.
  m_fd = open(m_part.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (m_fd < 0) throw FileErrorC(SysError(m_part));
}

PartFileC::~PartFileC() {
  if (m_fd >= 0) close(m_fd);
  if (!m_bDone) unlink(m_part.c_str());
}

// Hands over ownership: the caller must close the descriptor, and the destructor no longer will.
int PartFileC::TakeFd() {
  int fd = m_fd;
  m_fd = -1;
  return fd;
}

void PartFileC::Commit() {
  if (m_fd >= 0) {
    close(m_fd);
    m_fd = -1;
  }
  // The rename replaces an older file of that name in one step. If it fails, m_bDone stays false
  // and the .part file is removed.
  if (rename(m_part.c_str(), m_name.c_str()) != 0) throw FileErrorC(SysError(m_name));
  m_bDone = true;
}

void WritePageFile(const std::string& name, FormatE format, ImageC& image) {
  PartFileC file(name);
  if (format == FormatE::Jpeg || image.iCompression == COMPRESSION_JPEG) {
    int fd = file.TakeFd();
    size_t done = 0;
    // A write may take only part of the data or be broken off by a signal, so it goes on from what
    // was done.
    while (done < image.nBytes) {
      ssize_t n = write(fd, image.pData + done, image.nBytes - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        // The text is made before close, which could change errno.
        std::string why = SysError(name);
        close(fd);
        throw FileErrorC(why);
      }
      done += static_cast<size_t>(n);
    }
    if (close(fd) != 0) throw FileErrorC(SysError(name));
  } else if (format == FormatE::Png) {
    int fd = file.TakeFd();
    // From here the stream owns the descriptor, so only fclose may close it.
    FILE* f = fdopen(fd, "wb");
    if (f == nullptr) {
      close(fd);
      throw FileErrorC(SysError(name));
    }
    try {
      WritePng(f, image, name);
    } catch (...) {
      std::fclose(f);
      throw;
    }
    if (std::fclose(f) != 0) throw FileErrorC(SysError(name));
  } else {
    QuietTiff();
    t_tiffError.clear();
    TIFF* tif = TIFFFdOpen(file.TakeFd(), name.c_str(), "w");
    if (tif == nullptr) FailTiff(name);
    try {
      WriteTiffPage(tif, image, name);
    } catch (...) {
      TIFFClose(tif);
      throw;
    }
    // TIFFClose returns no result, so a failure while it writes out the rest shows only in the
    // error text cleared above.
    TIFFClose(tif);
    if (!t_tiffError.empty()) FailTiff(name);
  }
  file.Commit();
}

MultiTiffC::MultiTiffC(const std::string& name) : m_file(name) {
  QuietTiff();
  t_tiffError.clear();
  m_pTiff = TIFFFdOpen(m_file.TakeFd(), name.c_str(), "w");
  if (m_pTiff == nullptr) FailTiff(name);
}

// Reached with an open file only when Finish was not called. The TIFF is closed first, then m_file
// removes the .part file.
MultiTiffC::~MultiTiffC() {
  if (m_pTiff != nullptr) TIFFClose(m_pTiff);
}

void MultiTiffC::Add(ImageC& image) {
  WriteTiffPage(m_pTiff, image, m_file.Name());
  // Counted after the write, so a page that failed does not count.
  ++m_iPages;
}

// To be called once, after the last page. With no pages it returns false and leaves no file
// behind, as nothing is committed.
bool MultiTiffC::Finish() {
  t_tiffError.clear();
  TIFFClose(m_pTiff);
  m_pTiff = nullptr;
  if (!t_tiffError.empty()) FailTiff(m_file.Name());
  if (m_iPages == 0) return false;
  m_file.Commit();
  return true;
}

}  // namespace zscan
