// "RUN2RAS": turns the run lengths of G42RUN back into raster rows as they arrive; the page's
// compression reads none. Other pages pass unchanged.
#include <cstring>
#include <new>
#include <vector>

#include "platform/ccittg4.h"
#include "platform/pipeelem.h"

namespace plat {

namespace {

// Each row arrives as a 16-bit count followed by that many 16-bit runs, in the machine's byte
// order, and data messages may split it anywhere. The width and compression tags must come before
// the data, since a row is built as soon as it is whole.
class RunsToRasterC : public PipeElementC {
 public:
  QoxResult Message(uint16_t wMsg, QoxParam lParam1, QoxParam lParam2) override {
    switch (wMsg) {
      case kPipeSetLong: {
        const uint16_t tag = PipeTagOf(lParam1);
        const auto value = static_cast<int32_t>(lParam2);
        if (tag == kTagDriverPipeline) return 0;
        if (tag == kTagImageWidth) m_lWidth = value;
        if (tag == kTagCompression) {
          m_bRuns = value == kCompressionRuns;
          if (m_bRuns) return SendLong(kTagCompression, kCompressionNone);
        }
        return Forward(wMsg, lParam1, lParam2);
      }
      case kPipeData:
        if (!m_bRuns) return Forward(wMsg, lParam1, lParam2);
        return Take(reinterpret_cast<const uint8_t*>(lParam2), PipeCountOf(lParam1));
      case kPipeEndZone: {
        // An earlier failure skips the flush. The state is cleared on success and failure alike,
        // so the next window starts afresh; on failure the end message goes no further.
        int32_t status = m_lError;
        if (status == 0) status = Flush();
        m_bRuns = false;
        m_lWidth = 0;
        m_pending.clear();
        m_out.clear();
        m_lError = 0;
        return status < 0 ? status : Forward(wMsg, lParam1, lParam2);
      }
      default:
        return Forward(wMsg, lParam1, lParam2);
    }
  }

 private:
  // Appends the bytes and turns every whole row among them into raster.
  int32_t Take(const uint8_t* p, size_t n) {
    if (m_lError != 0) return m_lError;
    if (m_lWidth <= 0 || uint32_t(m_lWidth) > kG4MaxWidth) return m_lError = QOX_ERR_PARAM;
    try {
      m_pending.insert(m_pending.end(), p, p + n);
      const size_t rowBytes = G4RowBytes(uint32_t(m_lWidth));
      size_t at = 0;
      std::vector<uint32_t> runs;
      for (;;) {
        uint16_t count;
        if (m_pending.size() - at < sizeof count) break;
        std::memcpy(&count, m_pending.data() + at, sizeof count);
        // The count itself takes one slot: a count of 3 needs (3 + 1) * 2 = 8 bytes, so with 6 at
        // hand the row waits for the next message.
        const size_t need = (size_t(count) + 1) * sizeof(uint16_t);
        if (m_pending.size() - at < need) break;
        runs.resize(count);
        for (uint16_t i = 0; i < count; ++i) {
          uint16_t v;
          std::memcpy(&v, m_pending.data() + at + (i + 1) * sizeof(uint16_t), sizeof v);
          runs[i] = v;
        }
        at += need;
        m_out.resize(m_out.size() + rowBytes);
        // The row's address is taken after the resize, which may move the buffer.
        G4FillRow(runs, uint32_t(m_lWidth), m_out.data() + m_out.size() - rowBytes);
        // Keeps the buffer to less than one row past the limit; the window's end sends the rest.
        if (m_out.size() >= kPipeMaxWrite)
          if (int32_t r = Flush(); r < 0) return m_lError = r;
      }
      // Used bytes are erased once per message, not once per row, so the tail moves only once.
      m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<ptrdiff_t>(at));
    } catch (const std::bad_alloc&) {
      return m_lError = QOX_ERR_MEMORY;
    }
    return 0;
  }

  int32_t Flush() {
    const int32_t r = SendData(m_out.data(), m_out.size());
    m_out.clear();
    return r;
  }

  bool m_bRuns = false;
  int32_t m_lWidth = 0;
  // The first failure; later data is refused with it until the window ends.
  int32_t m_lError = 0;
  std::vector<uint8_t> m_pending;  // bytes of a row not yet whole
  std::vector<uint8_t> m_out;      // raster rows not yet sent
};

}  // namespace

std::unique_ptr<PipeElementC> CreateRunsToRasterElement(const char* lpszArg) {
  if (lpszArg != nullptr) return nullptr;
  return std::make_unique<RunsToRasterC>();
}

}  // namespace plat
