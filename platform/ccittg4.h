// Group 3 (T.4) and Group 4 (T.6) coding of 1-bit rows through the TIFF library's CCITT codec, over in-memory
// files: one strip a page. Rows are packed from the most significant bit on; a 1 bit is coded as
// a black run and a 0 bit as a white one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace plat {

// The most a page may take as raster or as code: larger pages are refused (-4500).
constexpr size_t kG4MaxBytes = size_t(256) << 20;
// The widest row the codec takes.
constexpr uint32_t kG4MaxWidth = 65535;

// The CCITT codings: Group 3 one-dimensional (modified Huffman with an end of line before each
// row), Group 3 two-dimensional (K: a one-dimensional row every K rows), Group 4.
enum class CcittKindE { Group3OneD, Group3TwoD, Group4 };
struct CcittCodingC {
  CcittKindE eKind = CcittKindE::Group4;
  int iK = 4;
};

// The runs of one row: lengths alternating white and black, from a white run (which may be 0),
// adding up to the row's width. Answers false to stop the decoding.
using G4RowFn = std::function<bool(std::span<const uint32_t> runs)>;

// Decodes at most dwMaxRows rows of dwWidth pixels (0: as many as the code holds). The code ends
// where it ends (end of facsimile block or end of data); a row cut short there is dropped.
// Answers the rows decoded, or a negative error (-4501 for a width of 0 or above the maximum).
int32_t G4DecodeRuns(std::span<const uint8_t> code, uint32_t dwWidth, uint32_t dwMaxRows, const G4RowFn& row);
// The same into packed rows appended to raster.
int32_t G4Decode(std::span<const uint8_t> code, uint32_t dwWidth, uint32_t dwMaxRows, std::vector<uint8_t>& raster);
// Encodes dwRows packed rows; the code (with its end-of-block mark) replaces out. 0 or a negative
// error.
int32_t G4Encode(const uint8_t* pRows, uint32_t dwWidth, uint32_t dwRows, std::vector<uint8_t>& out);

// The same in any of the codings.
int32_t CcittDecodeRuns(std::span<const uint8_t> code, uint32_t dwWidth, uint32_t dwMaxRows, CcittCodingC coding,
                        const G4RowFn& row);
int32_t CcittDecode(std::span<const uint8_t> code, uint32_t dwWidth, uint32_t dwMaxRows, CcittCodingC coding,
                    std::vector<uint8_t>& raster);
int32_t CcittEncode(const uint8_t* pRows, uint32_t dwWidth, uint32_t dwRows, CcittCodingC coding,
                    std::vector<uint8_t>& out);

// Bytes of a packed 1-bit row.
constexpr size_t G4RowBytes(uint32_t dwWidth) { return (size_t(dwWidth) + 7) / 8; }
// Writes one row of runs as packed bits (black runs as 1 bits); the row's bytes are all written.
void G4FillRow(std::span<const uint32_t> runs, uint32_t dwWidth, uint8_t* pRow);

}  // namespace plat
