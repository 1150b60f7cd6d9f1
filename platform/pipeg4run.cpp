// "G42RUN": turns a Group 4 page into run lengths when its window ends. Each row is a 16-bit
// count followed by that many 16-bit run lengths (white first, alternating; in the machine's byte
// order); the page's compression then reads as the runs' own value. Other pages pass unchanged.
#include <new>
#include <utility>

#include "platform/ccittg4.h"
#include "platform/pipeelem.h"

namespace plat {

namespace {

// Holds back a window's width, length, compression and data until the window ends, because the row
// count and the new compression are known only after decoding. Other messages pass straight
// through, so they reach the next module ahead of the held tags.
class G4ToRunsC : public PipeElementC {
 public:
  QoxResult Message(uint16_t wMsg, QoxParam lParam1, QoxParam lParam2) override {
    switch (wMsg) {
      case kPipeSetLong: {
        const uint16_t tag = PipeTagOf(lParam1);
        // This tag is consumed: it is neither noted nor sent on.
        if (tag == kTagDriverPipeline) return 0;
        const bool held = tag == kTagImageWidth || tag == kTagImageLength || tag == kTagCompression;
        m_image.Note(tag, static_cast<int32_t>(lParam2));
        return held ? 0 : Forward(wMsg, lParam1, lParam2);
      }
      case kPipeData:
        return m_page.Append(reinterpret_cast<const void*>(lParam2), PipeCountOf(lParam1));
      case kPipeEndZone: {
        // The page must go out before the end-of-zone message. If delivery fails, that message is
        // not forwarded and the error is returned instead. The state is reset either way, so the
        // next window starts from the defaults.
        const int32_t status = Deliver();
        m_image = PipeImageC();
        m_page.Clear();
        return status < 0 ? status : Forward(wMsg, lParam1, lParam2);
      }
      default:
        return Forward(wMsg, lParam1, lParam2);
    }
  }

 private:
  int32_t SendTags(int32_t lLength, int32_t lCompression) {
    for (auto [tag, value] : {std::pair{kTagImageWidth, m_image.lWidth}, std::pair{kTagImageLength, lLength},
                              std::pair{kTagCompression, lCompression}})
      if (QoxResult r = SendLong(tag, value); r < 0) return r;
    return 0;
  }

  int32_t Deliver() {
    if (m_page.Error() != 0) return m_page.Error();
    // Any other compression goes out as it came, with the held tags first and then the bytes.
    if (m_image.lCompression != kCompressionGroup4) {
      if (int32_t r = SendTags(m_image.lLength, m_image.lCompression); r < 0) return r;
      return SendData(m_page.Bytes().data(), m_page.Bytes().size());
    }
    if (m_image.lWidth <= 0 || uint32_t(m_image.lWidth) > kG4MaxWidth) return QOX_ERR_PARAM;
    std::vector<uint16_t> runs;
    // The callback can only answer false to stop, so these flags carry the reason out. They are
    // examined before the row count.
    bool full = false, wide = false;
    int32_t rows;
    try {
      rows = G4DecodeRuns(m_page.Bytes(), uint32_t(m_image.lWidth), 0, [&](std::span<const uint32_t> r) {
        if (r.size() > 0xFFFF) {  // a row's count is 16 bits
          wide = true;
          return false;
        }
        // The extra 1 is the row's count word. A row with runs 3 and 5 is stored as 2, 3, 5 and
        // takes 6 bytes.
        if ((runs.size() + r.size() + 1) * sizeof(uint16_t) > kG4MaxBytes) {
          full = true;
          return false;
        }
        runs.push_back(uint16_t(r.size()));
        for (uint32_t v : r) runs.push_back(uint16_t(v));
        return true;
      });
    } catch (const std::bad_alloc&) {
      return QOX_ERR_MEMORY;
    }
    if (full) return QOX_ERR_MEMORY;
    if (wide) return QOX_ERR_PARAM;
    if (rows < 0) return rows;
    // The number of rows decoded replaces the length the tags gave.
    if (int32_t r = SendTags(rows, kCompressionRuns); r < 0) return r;
    return SendData(reinterpret_cast<const uint8_t*>(runs.data()), runs.size() * sizeof(uint16_t));
  }

  PipeImageC m_image;
  PipeHeldPageC m_page;
};

}  // namespace

std::unique_ptr<PipeElementC> CreateG4ToRunsElement(const char* lpszArg) {
  // Even "G42RUN," is refused, since a comma with nothing behind it yields an empty argument, not
  // a null one.
  if (lpszArg != nullptr) return nullptr;
  return std::make_unique<G4ToRunsC>();
}

}  // namespace plat
