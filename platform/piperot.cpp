// "QOXROT": turns a window's page by the orientation tag. It holds the page until the window
// ends, then sends the turned page's width, length and compression and its data. Raster pages of
// 1, 2, 4 and whole-byte pixels and Group 4 pages are turned; the argument ",1" makes the output
// raster, none keeps the input's compression.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "platform/ccittg4.h"
#include "platform/pipeelem.h"
#include "platform/rotate.h"

namespace plat {

namespace {

class RotateC : public PipeElementC {
 public:
  explicit RotateC(bool bRasterOut) : m_bRasterOut(bRasterOut) {}

  QoxResult Message(uint16_t wMsg, QoxParam lParam1, QoxParam lParam2) override {
    switch (wMsg) {
      case kPipeSetLong: {
        const uint16_t tag = PipeTagOf(lParam1);
        const auto value = static_cast<int32_t>(lParam2);
        if (tag == kTagOrientation) {
          m_lTurn = value;
          return 0;
        }
        if (tag == kTagDriverPipeline) return 0;
        m_image.Note(tag, value);
        // Width, length and compression are the output's: they go on when the window ends.
        if (tag == kTagImageWidth || tag == kTagImageLength || tag == kTagCompression) return 0;
        return Forward(wMsg, lParam1, lParam2);
      }
      case kPipeData:
        return m_page.Append(reinterpret_cast<const void*>(lParam2), PipeCountOf(lParam1));
      case kPipeEndZone: {
        const int32_t status = Deliver();
        Reset();
        if (status < 0) return status;
        return Forward(wMsg, lParam1, lParam2);
      }
      default:
        return Forward(wMsg, lParam1, lParam2);
    }
  }

 private:
  void Reset() {
    m_image = PipeImageC();
    m_lTurn = kTurnNone;
    m_page.Clear();
  }

  int32_t Deliver() {
    if (m_page.Error() != 0) return m_page.Error();
    const uint32_t bpp = m_image.BitsPerPixel();
    const bool g4 = m_image.lCompression == kCompressionGroup4;
    if (m_image.lWidth <= 0 || !CanTurn(bpp) || (g4 && bpp != 1) ||
        (!g4 && m_image.lCompression != kCompressionNone))
      // Nothing to turn: an empty window keeps what its tags said.
      return m_page.Bytes().empty() ? SendPage(nullptr, 0, uint32_t(std::max(m_image.lWidth, 0)),
                                               uint32_t(std::max(m_image.lLength, 0)), m_image.lCompression)
                                    : QOX_ERR_PARAM;
    const auto width = uint32_t(m_image.lWidth);

    // The page as raster rows: decoded, or the whole rows that arrived.
    std::vector<uint8_t> decoded;
    const std::vector<uint8_t>* raster = &m_page.Bytes();
    uint32_t rows;
    if (g4) {
      const int32_t n = G4Decode(m_page.Bytes(), width, 0, decoded);
      if (n < 0) return n;
      // Bytes that hold no row are no Group 4 page: fail it rather than deliver an empty one.
      if (n == 0 && !m_page.Bytes().empty()) return QOX_ERR_PARAM;
      rows = uint32_t(n);
      raster = &decoded;
    } else {
      rows = uint32_t(m_page.Bytes().size() / m_image.Stride());
    }

    const bool quarter = m_lTurn == kTurnCounterClockwise || m_lTurn == kTurnClockwise;
    std::vector<uint8_t> turned;
    TurnRaster(raster->data(), width, rows, bpp, m_lTurn, turned);
    const uint32_t outWidth = quarter ? rows : width, outRows = quarter ? width : rows;
    if (g4 && !m_bRasterOut) {
      std::vector<uint8_t> code;
      if (int32_t r = G4Encode(turned.data(), outWidth, outRows, code); r < 0) return r;
      return SendPage(code.data(), code.size(), outWidth, outRows, kCompressionGroup4);
    }
    return SendPage(turned.data(), turned.size(), outWidth, outRows, kCompressionNone);
  }

  int32_t SendPage(const uint8_t* p, size_t n, uint32_t dwWidth, uint32_t dwRows, int32_t lCompression) {
    for (auto [tag, value] : {std::pair{kTagImageWidth, int32_t(dwWidth)}, std::pair{kTagImageLength, int32_t(dwRows)},
                              std::pair{kTagCompression, lCompression}})
      if (QoxResult r = SendLong(tag, value); r < 0) return r;
    return SendData(p, n);
  }

  const bool m_bRasterOut;
  PipeImageC m_image;
  int32_t m_lTurn = kTurnNone;
  PipeHeldPageC m_page;
};

}  // namespace

std::unique_ptr<PipeElementC> CreateRotateElement(const char* lpszArg) {
  if (lpszArg != nullptr && std::strcmp(lpszArg, "1") != 0) return nullptr;
  return std::make_unique<RotateC>(lpszArg != nullptr);
}

}  // namespace plat
