/*
 * Turns one scroll code into a new choice index and writes that choice to the tag. The derived
 * class supplies the thumb position, the page size and the ends, and moves its bar through MoveTo.
 */
#include "dialogs/position.h"

#include <algorithm>

#include "core/sdkdrvr.h"
#include "dialogs/tagctl.h"
#include "platform/ui/uimsg.h"
#include "tags/sdktags.h"

using namespace plat;

plat::LRESULT SDKPositionCtrlC::Step(uint32_t uCode) {
  if (m_pTag == nullptr) return -1;
  int64_t idx = sdkctl::FindValueIndex(m_pTag, m_dwMask);
  // With no current choice there is no index to step from.
  if (idx < 0) return 0;
  int64_t n = sdkctl::ChoiceCount(m_pTag);
  int64_t to = idx;
  switch (uCode) {
    case SB_LINEUP: to = idx - 1; break;
    case SB_LINEDOWN: to = idx + 1; break;
    case SB_PAGEUP: to = idx - PageStep(n); break;
    case SB_PAGEDOWN: to = idx + PageStep(n); break;
    case SB_TOP: to = TopIndex(); break;
    case SB_BOTTOM: to = BottomIndex(n); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: to = TrackPosition(); break;
    default: break;
  }
  // For 5 choices the default BottomIndex gives 5, which becomes 4 here.
  to = std::clamp<int64_t>(to, 0, std::max<int64_t>(n - 1, 0));
  // The end of a drag goes on even when the index is unchanged, so that MoveTo places the thumb
  // exactly on it.
  if (to == idx && uCode != SB_THUMBPOSITION) return 0;
  if (!CanWrite()) return 0;
  if (uCode != SB_THUMBTRACK) MoveTo(to);  // while dragging the bar moves its own thumb
  std::string text = sdkctl::ChoiceText(m_pTag, static_cast<int>(to), m_dwMask);
  if (!CatchesWriteErrors()) {
    m_pTag->SetValueText(text.c_str(), static_cast<int32_t>(m_dwMask));
  } else {
    try {
      m_pTag->SetValueText(text.c_str(), static_cast<int32_t>(m_dwMask));
    } catch (const SDKErrorC& e) {
      sdkctl::ShowWriteError(m_pDriver, e.Error());
    }
  }
  // This also runs after a refused write that was shown above, so the controls return to the tag's
  // real value.
  m_pDriver->UpdateControls(false);
  return 0;
}
