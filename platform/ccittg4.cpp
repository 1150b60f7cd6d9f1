/*
 * Converts black-and-white rows to CCITT Group 3 or Group 4 code and back by letting the TIFF
 * library work on a one-strip file held in memory. Decoding wraps the bare code in such a file,
 * closes it, reopens it for reading and pulls it line by line; the library passes the runs of each
 * line to a fill function, which forwards them to the caller's row function. Raster output is a
 * row function that paints those runs into bytes. Encoding writes the rows as one strip and cuts
 * the strip's bytes out of the file. The fill function finds its decode through a per-thread
 * pointer, so that pointer must be set before the first line is read.
 */
#include "platform/ccittg4.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <new>

#include "platform/qoxdefs.h"

namespace plat {

namespace {

// A growing byte buffer that the TIFF library reads and writes as its file.
struct MemFileC {
  std::vector<uint8_t> data;
  uint64_t pos = 0;
  bool bFull = false;
};

tmsize_t MemRead(thandle_t h, void* buf, tmsize_t n) {
  auto* f = static_cast<MemFileC*>(h);
  if (n <= 0 || f->pos >= f->data.size()) return 0;
  const size_t k = std::min<uint64_t>(static_cast<uint64_t>(n), f->data.size() - f->pos);
  std::memcpy(buf, f->data.data() + f->pos, k);
  f->pos += k;
  return static_cast<tmsize_t>(k);
}

tmsize_t MemWrite(thandle_t h, void* buf, tmsize_t n) {
  auto* f = static_cast<MemFileC*>(h);
  if (n < 0) return -1;
  const uint64_t end = f->pos + static_cast<uint64_t>(n);
  // The extra 1 MiB leaves room for the TIFF header and directory around code that is itself at
  // the limit. bFull lets the callers tell running out of room from other write failures.
  if (end > kG4MaxBytes + (uint64_t(1) << 20)) {
    f->bFull = true;
    return -1;
  }
  try {
    // The file only grows: the library seeks back to patch its header, and that must not cut off
    // what follows.
    if (end > f->data.size()) f->data.resize(end);
  } catch (const std::bad_alloc&) {
    f->bFull = true;
    return -1;
  }
  std::memcpy(f->data.data() + f->pos, buf, static_cast<size_t>(n));
  f->pos = end;
  return n;
}

toff_t MemSeek(thandle_t h, toff_t off, int whence) {
  auto* f = static_cast<MemFileC*>(h);
  // toff_t is unsigned, so a negative offset arrives wrapped and the addition wraps it back to the
  // intended position.
  uint64_t base = whence == SEEK_CUR ? f->pos : whence == SEEK_END ? f->data.size() : 0;
  f->pos = base + off;
  return f->pos;
}

int MemClose(thandle_t) { return 0; }
toff_t MemSize(thandle_t h) { return static_cast<MemFileC*>(h)->data.size(); }
// Returning 0 declines mapping, so the library reads through MemRead.
int MemMap(thandle_t, void**, toff_t*) { return 0; }
void MemUnmap(thandle_t, void*, toff_t) {}

// What the library reported on one handle: its messages never reach standard error.
struct ReportC {
  bool bError = false;
  bool bWarning = false;
};

// The nonzero result stops the library from going on to its global handler, which would print the
// message.
int OnError(TIFF*, void* user, const char*, const char*, va_list) {
  static_cast<ReportC*>(user)->bError = true;
  return 1;
}

int OnWarning(TIFF*, void* user, const char*, const char*, va_list) {
  static_cast<ReportC*>(user)->bWarning = true;
  return 1;
}

// A handle over a memory file, with its own report and a cap on the library's allocations.
class TiffC {
 public:
  // The library keeps the addresses of the report and of the file, so this object must not move
  // and the file must outlive it. Rewinding lets a second handle read what the first one wrote. On
  // failure Get() returns null.
  TiffC(MemFileC& file, const char* mode) {
    TIFFOpenOptions* opts = TIFFOpenOptionsAlloc();
    if (opts == nullptr) return;
    TIFFOpenOptionsSetErrorHandlerExtR(opts, OnError, &m_report);
    TIFFOpenOptionsSetWarningHandlerExtR(opts, OnWarning, &m_report);
    TIFFOpenOptionsSetMaxSingleMemAlloc(opts, static_cast<tmsize_t>(kG4MaxBytes));
    file.pos = 0;
    m_tif = TIFFClientOpenExt("page", mode, &file, MemRead, MemWrite, MemSeek, MemClose, MemSize, MemMap, MemUnmap,
                              opts);
    TIFFOpenOptionsFree(opts);
  }
  ~TiffC() {
    if (m_tif != nullptr) TIFFClose(m_tif);
  }
  TiffC(const TiffC&) = delete;
  TiffC& operator=(const TiffC&) = delete;

  TIFF* Get() const { return m_tif; }
  ReportC& Report() { return m_report; }
  // Writes the directory and ends the file.
  bool Close() {
    if (m_tif == nullptr) return false;
    // Closing can still write and fail, so the error flag is read only afterwards. Clearing the
    // pointer keeps the destructor from closing twice.
    TIFFClose(m_tif);
    m_tif = nullptr;
    return !m_report.bError;
  }

 private:
  ReportC m_report;
  TIFF* m_tif = nullptr;
};

// All rows go into a single strip, so strip 0 holds the entire code with no breaks between strips.
bool SetFields(TIFF* tif, uint32_t dwWidth, uint32_t dwRows, CcittCodingC coding) {
  const bool g4 = coding.eKind == CcittKindE::Group4;
  if (!(TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, dwWidth) && TIFFSetField(tif, TIFFTAG_IMAGELENGTH, dwRows) &&
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1) && TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1) &&
        TIFFSetField(tif, TIFFTAG_COMPRESSION, g4 ? COMPRESSION_CCITTFAX4 : COMPRESSION_CCITTFAX3) &&
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE) &&
        TIFFSetField(tif, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB) && TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, dwRows)))
    return false;
  if (g4) return true;
  // Two-dimensional Group 3 codes a one-dimensional row every K rows; the codec takes K 4 above
  // 150 lines an inch and 2 otherwise.
  const bool twoD = coding.eKind == CcittKindE::Group3TwoD;
  // The vertical resolution is only a way to choose K: iK 2 gives 100 lines an inch and so K 2, iK
  // 4 gives 200 and so K 4.
  return TIFFSetField(tif, TIFFTAG_GROUP3OPTIONS, twoD ? GROUP3OPT_2DENCODING : 0) &&
         TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH) &&
         TIFFSetField(tif, TIFFTAG_XRESOLUTION, 200.0f) &&
         TIFFSetField(tif, TIFFTAG_YRESOLUTION, twoD && coding.iK < 4 ? 100.0f : 200.0f);
}

// The decoder hands each row's runs to a fill function without a context of its own: the
// decoding in progress on this thread is found here.
struct DecodeC {
  uint32_t dwWidth;
  const G4RowFn* pRow;
  bool bRowOk = false;  // the last fill had a whole row
  bool bStop = false;   // the caller wants no more rows
};
thread_local DecodeC* t_pDecode = nullptr;

using FaxFillFn = void (*)(unsigned char*, uint32_t*, uint32_t*, uint32_t);

// Paints nothing into the library's buffer. A row counts as whole only when its runs add up to the
// width: 3, 2, 3 fill a width of 8, while 3, 2 do not and never reach the caller.
void FillRuns(unsigned char*, uint32_t* runs, uint32_t* erun, uint32_t lastx) {
  DecodeC* d = t_pDecode;
  if (d == nullptr) return;
  uint64_t sum = 0;
  for (const uint32_t* p = runs; p < erun; ++p) sum += *p;
  d->bRowOk = sum == lastx && lastx == d->dwWidth;
  if (d->bRowOk && !d->bStop)
    d->bStop = !(*d->pRow)(std::span<const uint32_t>(runs, static_cast<size_t>(erun - runs)));
}

}  // namespace

// Runs alternate starting with white, so a row that begins black needs a leading run of 0. With
// width 24 and runs 3, 17, 4, black covers pixels 3 to 19: single bits give 0x1F, the whole middle
// byte is set to 0xFF, and the last four bits give 0xF0.
void G4FillRow(std::span<const uint32_t> runs, uint32_t dwWidth, uint8_t* pRow) {
  std::memset(pRow, 0, G4RowBytes(dwWidth));
  uint32_t x = 0;
  bool black = false;
  for (uint32_t run : runs) {
    // The sum is taken in 64 bits so that a huge run is clipped to the width instead of wrapping.
    const uint32_t end = std::min<uint64_t>(uint64_t(x) + run, dwWidth);
    if (black) {
      uint32_t i = x;
      for (; i < end && (i & 7) != 0; ++i) pRow[i >> 3] |= uint8_t(0x80u >> (i & 7));
      if (end - i >= 8) {
        std::memset(pRow + (i >> 3), 0xFF, (end - i) >> 3);
        i += (end - i) & ~7u;
      }
      for (; i < end; ++i) pRow[i >> 3] |= uint8_t(0x80u >> (i & 7));
    }
    x = end;
    black = !black;
  }
}

int32_t CcittDecodeRuns(std::span<const uint8_t> code, uint32_t dwWidth, uint32_t dwMaxRows, CcittCodingC coding,
                        const G4RowFn& row) {
  if (dwWidth == 0 || dwWidth > kG4MaxWidth) return QOX_ERR_PARAM;
  if (code.size() > kG4MaxBytes) return QOX_ERR_MEMORY;
  if (code.empty()) return 0;
  // A row takes at least one bit of code.
  const uint64_t bound = code.size() * 8 + 1;
  // The file needs a row count before the real one is known, so this is an upper limit: 10 bytes
  // of code allow at most 81 rows.
  const uint32_t rows = static_cast<uint32_t>(dwMaxRows == 0 ? std::min<uint64_t>(bound, 0x7FFFFFFFu)
                                                              : std::min<uint64_t>(dwMaxRows, bound));
  MemFileC file;
  try {
    TiffC out(file, "w");
    if (out.Get() == nullptr || !SetFields(out.Get(), dwWidth, rows, coding)) return QOX_ERR_SOFTWARE;
    if (TIFFWriteRawStrip(out.Get(), 0, const_cast<uint8_t*>(code.data()), static_cast<tmsize_t>(code.size())) < 0)
      return file.bFull ? QOX_ERR_MEMORY : QOX_ERR_SOFTWARE;
    // The directory is written on closing; without it the reading handle below would find no
    // strip.
    if (!out.Close()) return file.bFull ? QOX_ERR_MEMORY : QOX_ERR_SOFTWARE;
  } catch (const std::bad_alloc&) {
    return QOX_ERR_MEMORY;
  }

  TiffC in(file, "r");
  if (in.Get() == nullptr) return QOX_ERR_SOFTWARE;
  if (!TIFFSetField(in.Get(), TIFFTAG_FAXFILLFUNC, static_cast<FaxFillFn>(FillRuns))) return QOX_ERR_SOFTWARE;
  std::vector<uint8_t> scratch;
  try {
    scratch.resize(static_cast<size_t>(TIFFScanlineSize(in.Get())) + 8);
  } catch (const std::bad_alloc&) {
    return QOX_ERR_MEMORY;
  }
  DecodeC decode{dwWidth, &row};
  // The previous pointer is kept and put back after the loop, so a row function may itself run a
  // decode on this thread.
  DecodeC* const outer = t_pDecode;
  t_pDecode = &decode;
  int32_t done = 0;
  for (uint32_t y = 0; y < rows; ++y) {
    // The warning is cleared for each row, but an error stays set and ends the loop. Either way
    // the rows counted so far are returned, not an error code.
    in.Report().bWarning = false;
    decode.bRowOk = false;
    // The code's end shows as a row that does not fill the width, reported by a warning.
    if (TIFFReadScanline(in.Get(), scratch.data(), y, 0) < 0 || !decode.bRowOk || in.Report().bWarning ||
        in.Report().bError)
      break;
    // Counted before the stop is checked, so the row at which the caller stopped is included.
    ++done;
    if (decode.bStop) break;
  }
  t_pDecode = outer;
  return done;
}

int32_t G4DecodeRuns(std::span<const uint8_t> code, uint32_t dwWidth, uint32_t dwMaxRows, const G4RowFn& row) {
  return CcittDecodeRuns(code, dwWidth, dwMaxRows, CcittCodingC{}, row);
}

// Appends to the raster rather than replacing it, and bytes already there count towards the limit.
int32_t CcittDecode(std::span<const uint8_t> code, uint32_t dwWidth, uint32_t dwMaxRows, CcittCodingC coding,
                    std::vector<uint8_t>& raster) {
  const size_t rowBytes = G4RowBytes(dwWidth);
  bool full = false;
  int32_t n;
  try {
    n = CcittDecodeRuns(code, dwWidth, dwMaxRows, coding, [&](std::span<const uint32_t> runs) {
      if (raster.size() + rowBytes > kG4MaxBytes) {
        full = true;
        return false;
      }
      raster.resize(raster.size() + rowBytes);
      G4FillRow(runs, dwWidth, raster.data() + raster.size() - rowBytes);
      return true;
    });
  } catch (const std::bad_alloc&) {
    return QOX_ERR_MEMORY;
  }
  // A full raster stops the decode like any caller's stop, so the count alone would look like
  // success.
  return full ? QOX_ERR_MEMORY : n;
}

int32_t G4Decode(std::span<const uint8_t> code, uint32_t dwWidth, uint32_t dwMaxRows, std::vector<uint8_t>& raster) {
  return CcittDecode(code, dwWidth, dwMaxRows, CcittCodingC{}, raster);
}

// Returns 0 on success, not a row count; zero rows give empty code.
int32_t CcittEncode(const uint8_t* pRows, uint32_t dwWidth, uint32_t dwRows, CcittCodingC coding,
                    std::vector<uint8_t>& out) {
  out.clear();
  if (dwWidth == 0 || dwWidth > kG4MaxWidth) return QOX_ERR_PARAM;
  if (dwRows == 0) return 0;
  const uint64_t bytes = uint64_t(G4RowBytes(dwWidth)) * dwRows;
  if (bytes > kG4MaxBytes) return QOX_ERR_MEMORY;
  MemFileC file;
  try {
    TiffC tif(file, "w");
    if (tif.Get() == nullptr || !SetFields(tif.Get(), dwWidth, dwRows, coding)) return QOX_ERR_SOFTWARE;
    if (TIFFWriteEncodedStrip(tif.Get(), 0, const_cast<uint8_t*>(pRows), static_cast<tmsize_t>(bytes)) < 0)
      return file.bFull ? QOX_ERR_MEMORY : QOX_ERR_SOFTWARE;
    uint64_t* offsets = nullptr;
    uint64_t* counts = nullptr;
    // The strip's place is read while the handle is still open, and checked against the file's
    // size before the bytes are copied.
    if (!TIFFGetField(tif.Get(), TIFFTAG_STRIPOFFSETS, &offsets) ||
        !TIFFGetField(tif.Get(), TIFFTAG_STRIPBYTECOUNTS, &counts) || offsets == nullptr || counts == nullptr ||
        offsets[0] + counts[0] > file.data.size())
      return QOX_ERR_SOFTWARE;
    out.assign(file.data.begin() + static_cast<ptrdiff_t>(offsets[0]),
               file.data.begin() + static_cast<ptrdiff_t>(offsets[0] + counts[0]));
    if (tif.Report().bError) return QOX_ERR_SOFTWARE;
  } catch (const std::bad_alloc&) {
    out.clear();
    return QOX_ERR_MEMORY;
  }
  return 0;
}

int32_t G4Encode(const uint8_t* pRows, uint32_t dwWidth, uint32_t dwRows, std::vector<uint8_t>& out) {
  return CcittEncode(pRows, dwWidth, dwRows, CcittCodingC{}, out);
}

}  // namespace plat
