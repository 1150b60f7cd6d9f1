// The K773x table downloads: the user's dither pattern, gamma table and JPEG quantisation table,
// each from its tags. A count that does not fit its block is refused: nothing is sent.
#include "device/k773xsend.h"
#include "model/k773xdrv.h"

namespace {

// Copies the user's table values from the tags into command blocks and sends them to the scanner.
// The dither and gamma downloads do nothing unless the user's own table is selected, and they set
// the loaded flags that FillWindow checks, so they have to run before the window is built. Counts
// are checked before any value is copied, and a bad one raises QOX_ERR_PARAM.
constexpr int32_t kUserDownload = 4;

}  // namespace

void K773xDriverC::DownloadDither(k773x::SendCDB& cdb) {
  if (m_iModelCode == -1) return;
  // "User Download", the last item of the list, is chosen.
  int32_t n = 0, count = 0;
  try {
    SDKChoicePtrC choice = Dither.GetChoice();
    if (choice) {
      n = choice->FindAscii(Dither.GetAscii(), nullptr) - 1;
      count = choice->GetCount();
    }
  } catch (const SDKErrorC&) {
    n = 0;
  }
  // n is a zero-based position, so in a list of 10 items only 9 goes on; a failed lookup or a
  // missing list leaves 0 and returns.
  if (n <= 0 || n != count - 1) return;

  k773x::SendDither dither;
  int32_t width = DitherDataWidth.GetLong(0), length = DitherDataLength.GetLong(0);
  int64_t cells = int64_t{width} * length;
  // The signs are tested separately because -8 by -8 would give a plausible 64 cells. The 64-bit
  // product keeps large sizes from wrapping to a small count.
  if (width < 0 || length < 0 || cells > k773x::SendDither::kCells) SDKRaise(QOX_ERR_PARAM);
  dither.SizeX().Set(static_cast<uint32_t>(width));
  dither.SizeY().Set(static_cast<uint32_t>(length));
  uint8_t* pattern = dither.DitherPattern();
  for (int32_t i = 0; i < cells; ++i) {
    pattern[i] = static_cast<uint8_t>(DitherData.GetLong(i));
    if (pattern[i] != 0) m_bDitherLoaded = true;
  }
  uint32_t bytes = k773x::SendDither::kHeader + static_cast<uint32_t>(cells);
  cdb.DataTypeCode().Set(k773x::kDataDither);
  cdb.TransferLength().Set(bytes);
  ExecWrite(cdb, dither, bytes);
}

void K773xDriverC::DownloadGamma(k773x::SendCDB& cdb, k773x::LUT& lut) {
  if (Gamma.GetLong(0) != kUserDownload) return;
  if (GetModeClass() == 2) {
    // Colour: the curve three times over as tone curves.
    uint8_t* data = lut.Data();
    // Each copy starts kTableSize bytes after the one before. The number of entries is fixed here,
    // so GammaDataLength is not consulted.
    for (uint32_t j = 0; j < 3; ++j)
      for (uint32_t k = 0; k < k773x::LUT::kTableSize; ++k)
        data[j * k773x::LUT::kTableSize + k] = static_cast<uint8_t>(GammaData.GetLong(static_cast<int>(k)));
    cdb.DataTypeCode().Set(k773x::kDataTone);
    cdb.TransferLength().Set(lut.GetSize());
    ExecWrite(cdb, lut);
    return;
  }
  int32_t entries = GammaDataLength.GetLong(0);
  if (entries < 0 || static_cast<uint32_t>(entries) > k773x::SendGamma::kEntries) SDKRaise(QOX_ERR_PARAM);
  k773x::SendGamma gamma;
  uint8_t* table = gamma.GammaTable();
  // Copies whole groups of 256 entries: a count of 1000 copies 768, and a count below 256 copies
  // none.
  for (int32_t i = 0; i < entries / 256 * 256; ++i) {
    table[i] = static_cast<uint8_t>(GammaData.GetLong(i));
    if (table[i] != 0) m_bGammaLoaded = true;
  }
  if (m_iModelCode == -1) gamma.InputRange().Set(static_cast<uint32_t>(entries));
  uint32_t bytes = k773x::SendGamma::kHeader + static_cast<uint32_t>(entries);
  cdb.DataTypeCode().Set(k773x::kDataGamma);
  cdb.TransferLength().Set(bytes);
  ExecWrite(cdb, gamma, bytes);
}

void K773xDriverC::SendQTable() {
  int32_t values = JpegCustomLength.GetLong(0);
  if (values < 0 || static_cast<uint32_t>(values) > k773x::QTable::kValues) SDKRaise(QOX_ERR_PARAM);
  k773x::SendCDB cdb;
  k773x::QTable table;
  uint8_t* data = table.Data();
  for (int32_t i = 0; i < values; ++i) data[i] = static_cast<uint8_t>(JpegCustom.GetLong(i));
  // Both signal sizes are fixed at 64, the entries of an 8 by 8 JPEG table, whatever the count;
  // only the transfer length follows the number of values.
  table.YSignalSize().Set(64);
  table.UVSignalSize().Set(64);
  uint32_t bytes = k773x::QTable::kHeader + static_cast<uint32_t>(values);
  cdb.DataTypeCode().Set(k773x::kDataQTable);
  cdb.TransferLength().Set(bytes);
  ExecWrite(cdb, table, bytes);
}
