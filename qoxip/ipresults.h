// The page object that names a page of the page library, and what processing a page gives:
// the page results with their collection of findings.
#pragma once

#include <vector>

#include "qoxip/ipstep.h"

namespace qoxip {

class IPPageC : public plat::ComObjectC<IIPPage> {
 public:
  HResult SetPage(uint32_t hPage) override {
    m_hPage = hPage;
    return plat::S_OK;
  }
  uint32_t Page() const { return m_hPage; }

 private:
  uint32_t m_hPage = 0;
};

// The page handle behind a page object of ours, 0 for none.
uint32_t PageHandleOf(IIPPage* pPage);

// New page results for a processed page and its findings (one counted reference), or null.
IIPPageResults* MakePageResults(uint32_t hPage, std::vector<IPFindingC> findings);

}  // namespace qoxip
