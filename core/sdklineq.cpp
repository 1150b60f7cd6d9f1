// The line-order stage: line-sequential colour arrives as one data message per plane line; it
// leaves as complete rows of three lines in plane order 1, 2, 3.
#include "core/sdkfixq.h"
#include "core/sdkprint.h"
#include "platform/qoxdefs.h"

namespace {

// Only the low bits of a pointer, enough to tell messages apart in the log.
unsigned Addr(const void* p) { return static_cast<unsigned>(reinterpret_cast<uintptr_t>(p)); }

// Plane codes: 0 and 4 ordinary data, 1 to 3 a line of a plane, 5 to 8 lines held in the second
// side queue, negative ones held until the window's end.
constexpr int32_t kMaxPlane = 8;

}  // namespace

// The storage goes along with the lines, so the next StoreLine allocates afresh. The loop needs
// the old capacity, which is why the counters are reset last.
void SDKFixLineOrderQueueC::ClearRows() {
  for (int32_t row = 0; row < m_lCapacity; ++row)
    for (int plane = 0; plane < 3; ++plane)
      if (std::unique_ptr<SDKMsgC>& p = m_anRGBMsgs[row][plane]) {
        SDKDebugPrint(SDK_DBG_UNKNOWN, "cleaning up m_anRGBMsgs[%d][j=%d]=0x%x\n", plane, static_cast<int>(row),
                      Addr(p.get()));
        p.reset();
      }
  m_anRGBMsgs.clear();
  m_lCapacity = 0;
  m_lBase = 0;
  for (int32_t& c : m_alCounts) c = 0;
}

// The rows form a ring starting at m_lBase, and m_alCounts[c] tells how many lines of a plane wait
// in it. A new line takes the first row still without that plane: with base 6, capacity 8 and
// three lines waiting, (6 + 3) % 8 gives row 1.
void SDKFixLineOrderQueueC::StoreLine(std::unique_ptr<SDKMsgC> pMsg, int32_t lPlane) {
  const int c = lPlane - 1;
  int32_t row = m_lBase + m_alCounts[c];
  if (m_lCapacity != 0) row %= m_lCapacity;
  if (m_alCounts[c] >= m_lCapacity) {
    const int32_t capacity = m_lCapacity * 2 + 8;
    std::vector<RowC> grown(static_cast<size_t>(capacity));
    // Unrolled from its base, the ring starts at row 0 again, so the new line's row is simply its
    // count. Capacity grows 0, 8, 24, 56.
    for (int32_t i = 0; i < m_lCapacity; ++i) grown[i] = std::move(m_anRGBMsgs[(m_lBase + i) % m_lCapacity]);
    m_anRGBMsgs = std::move(grown);
    m_lCapacity = capacity;
    m_lBase = 0;
    row = m_alCounts[c];
  }
  ++m_alCounts[c];
  m_anRGBMsgs[row][c] = std::move(pMsg);
  // Between calls at least one count is 0, so a row completes only when the missing plane's count
  // goes from 0 to 1. That makes it the base row, the oldest one.
  if (m_alCounts[0] != 0 && m_alCounts[1] != 0 && m_alCounts[2] != 0) {
    for (std::unique_ptr<SDKMsgC>& line : m_anRGBMsgs[row]) Hold(std::move(line));
    for (int32_t& n : m_alCounts) --n;
    m_lBase = (m_lBase + 1) % m_lCapacity;
  }
}

// The held end comes back through Next once that queue is drained and is tested here again, so it
// leaves only when both kinds of queue are empty.
bool SDKFixLineOrderQueueC::HoldWindowEnd(std::unique_ptr<SDKMsgC>& pMsg) {
  for (int i = 0; i < 2; ++i)
    if (!m_side[i].IsEmpty()) {
      m_pHeldSide = std::move(pMsg);
      m_iHeldSide = i;
      return true;
    }
  if (!m_negative.IsEmpty()) {
    m_pHeldNegative = std::move(pMsg);
    return true;
  }
  return false;
}

// While an end is held nothing is read from below, so no later message can overtake the waiting
// lines.
std::unique_ptr<SDKMsgC> SDKFixLineOrderQueueC::Next(int32_t lTimeout, const SDKYieldFn& lpfnYield,
                                                     int32_t lCategory) {
  if (m_pHeldNegative) {
    if (!m_negative.IsEmpty()) return m_negative.GetBuffer(lTimeout, {}, 0);
    return std::move(m_pHeldNegative);
  }
  if (m_pHeldSide) {
    SDKQueueC& side = m_side[m_iHeldSide];
    if (!side.IsEmpty()) return side.GetBuffer(lTimeout, {}, 0);
    return std::move(m_pHeldSide);
  }
  return Below(lTimeout, lpfnYield, lCategory);
}

std::unique_ptr<SDKMsgC> SDKFixLineOrderQueueC::GetBuffer(int32_t lTimeout, const SDKYieldFn& lpfnYield,
                                                          int32_t lCategory) {
  for (;;) {
    if (HasHeld()) return TakeHeld();
    std::unique_ptr<SDKMsgC> msg = Next(lTimeout, lpfnYield, lCategory);
    if (!msg) return msg;
    switch (msg->GetType()) {
      case SDK_MSG_WINDOW_START:
        m_bWindowOpen = true;
        ClearRows();
        return msg;
      case SDK_MSG_WINDOW_DONE:
        // The window's end follows every plane line still held back.
        m_bWindowOpen = false;
        if (HoldWindowEnd(msg)) continue;
        ClearRows();
        return msg;
      case SDK_MSG_DATA: {
        m_bWindowOpen = false;
        auto& data = static_cast<SDKMsgDataBaseC&>(*msg);
        const int32_t c = data.GetPlane();
        // Plane 9 would give side index 2 below, and only queues 0 and 1 are drained.
        if (c < -kMaxPlane || c > kMaxPlane) SDKRaise(QOX_ERR_SOFTWARE);
        if (c < 0) {
          data.SetPlane(-c);
          m_negative.PutBuffer(std::move(msg));
          continue;
        }
        if (c > 4) {
          // Plane 6 waits in m_side[1] as plane 2. Released at the window's end, it runs through
          // this switch again and is sorted into rows.
          data.SetPlane((c - 1) % 4 + 1);
          m_side[(c - 1) / 4].PutBuffer(std::move(msg));
          continue;
        }
        if (c == 0 || c == 4) return msg;
        StoreLine(std::move(msg), c);
        continue;
      }
      case SDK_MSG_ERROR:
      case SDK_MSG_SCAN_DONE:
        if (!SDKIsScanEnd(*msg)) return msg;
        SDKDropQueue(m_held);
        SDKDropQueue(m_negative);
        m_pHeldNegative.reset();
        ClearRows();
        return msg;
      default:
        return msg;
    }
  }
}
