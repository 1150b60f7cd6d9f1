#include "tags/sdkelem.h"

#include <vector>

#include "tags/sdktags.h"

namespace {

// Sets a dimension tag to its choice's entry k, through the tag's own SetLong.
void SelectEntry(const SDKTagDimC& dim, int k) {
  dim.pTag->SetLong(0, dim.pTag->RequireChoice()->GetLong(k));
}

}  // namespace

template <class F>
void SDKTagElementC::ForEachCombination(F fn) {
  int n = m_pTag->GetDimCount();
  // Window first, then SubWindow (setting Window moves it), then any other dimension tag.
  SDKTagSelectC keep(n > 0 ? m_pTag->GetDriver() : nullptr);
  for (int d = 0; d < n; ++d) keep.Keep(m_pTag->GetDim(d).pTag);
  std::vector<int> counter(static_cast<size_t>(n), 0);
  for (int d = 0; d < n; ++d) SelectEntry(m_pTag->GetDim(d), 0);
  for (;;) {
    fn();
    int d = n - 1;
    for (; d >= 0; --d) {
      const SDKTagDimC& dim = m_pTag->GetDim(d);
      if (++counter[static_cast<size_t>(d)] < dim.iCount) {
        SelectEntry(dim, counter[static_cast<size_t>(d)]);
        for (int e = d + 1; e < n; ++e) {
          counter[static_cast<size_t>(e)] = 0;
          SelectEntry(m_pTag->GetDim(e), 0);
        }
        break;
      }
    }
    if (d < 0) break;
  }
  keep.Restore();
}

void SDKTagElementC::SetDefaultOne() {
  if (m_iElement >= 0) {
    m_pTag->SetDefaultOne();
    return;
  }
  ForEachCombination([this] { m_pTag->SetDefaultOne(); });
}
