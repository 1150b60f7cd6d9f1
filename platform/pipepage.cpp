// The pages of the pipeline: one per window, written at the head of a chain of elements.
#include <atomic>
#include <new>

#include "platform/pipeline.h"

namespace plat {

namespace {

constexpr uint32_t kPageMagic = 0x50414745u;  // "PAGE"
std::atomic<size_t> g_livePages{0};

}  // namespace

// A page holds a copy of the head link and does not own the chain. The chain must outlive the
// page, and closing the page leaves it open for the next one.
struct PipePageC {
  uint32_t dwMagic = kPageMagic;
  ModuleLink head{};
};

size_t PipeLivePages() { return g_livePages.load(); }

namespace {

PipePageC* PageOf(PipePageH h) { return h != nullptr && h->dwMagic == kPageMagic ? h : nullptr; }

}  // namespace

}  // namespace plat

int32_t PipePageOpen(const ModuleLink* pHead, plat::PipePageH* phPage) {
  if (phPage == nullptr) return QOX_ERR_PARAM;
  *phPage = nullptr;
  // A null entry is refused here, so PipePageWrite and PipePageClose can call the head's entry
  // without checking it.
  if (pHead == nullptr || pHead->pfnEntry == nullptr) return QOX_ERR_PARAM;
  auto* page = new (std::nothrow) plat::PipePageC();
  if (page == nullptr) return QOX_ERR_MEMORY;
  page->head = *pHead;
  ++plat::g_livePages;
  const QoxResult status = pHead->pfnEntry(pHead->hHandle, plat::kPipeNewZone, 0, 0);
  // When the chain refuses the window, the page is undone, the caller's handle stays null and no
  // end-of-zone message is sent.
  if (status < 0) {
    page->dwMagic = 0;
    delete page;
    --plat::g_livePages;
    return status;
  }
  *phPage = page;
  return 0;
}

ModuleLink PipePageLink(plat::PipePageH hPage) {
  plat::PipePageC* page = plat::PageOf(hPage);
  return page != nullptr ? page->head : ModuleLink{};
}

int32_t PipePageWrite(plat::PipePageH hPage, const void* pData, uint16_t wCount, int32_t) {
  plat::PipePageC* page = plat::PageOf(hPage);
  // 16384 bytes are accepted and 16385 refused whole. An empty write succeeds without a message,
  // even with null data.
  if (page == nullptr || wCount > plat::kPipeMaxWrite || (pData == nullptr && wCount != 0)) return QOX_ERR_PARAM;
  if (wCount == 0) return 0;
  return page->head.pfnEntry(page->head.hHandle, plat::kPipeData, wCount, reinterpret_cast<QoxParam>(pData));
}

int32_t PipePageClose(plat::PipePageH hPage) {
  plat::PipePageC* page = plat::PageOf(hPage);
  if (page == nullptr) return QOX_ERR_PARAM;
  // Elements that held the page deliver it during this call, so their errors appear in this
  // status. The page is freed even then, so a failed close cannot be repeated with the same
  // handle.
  const QoxResult status = page->head.pfnEntry(page->head.hHandle, plat::kPipeEndZone, 0, 0);
  page->dwMagic = 0;
  delete page;
  --plat::g_livePages;
  return status;
}
