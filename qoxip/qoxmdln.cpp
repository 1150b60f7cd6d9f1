#include "qoxip/qoxmdln.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <new>
#include <vector>

#define QOXM_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Bounds that keep a malformed size from asking for absurd memory.
constexpr int32_t kMaxPixels = 65535;
constexpr size_t kMaxPages = 256;
constexpr uint64_t kMaxBytes = 1ull << 30;

struct PageC {
  int32_t lWidth = 0;
  int32_t lLength = 0;
  int32_t lBits = 1;
  int32_t lSamples = 1;
  int32_t lPhotometric = 0;
  int32_t lXRes = 300;
  int32_t lYRes = 300;
  std::vector<uint8_t> data;

  uint32_t Stride() const { return QoxmStride(lWidth, lBits, lSamples); }
  uint64_t FullSize() const { return uint64_t(Stride()) * uint64_t(lLength); }
};

std::mutex g_lock;
std::map<uint32_t, PageC> g_pages;
uint32_t g_next = 1;

PageC* Find(uint32_t h) {
  auto it = g_pages.find(h);
  return it == g_pages.end() ? nullptr : &it->second;
}

bool ValidLayout(int32_t w, int32_t l, int32_t bits, int32_t samples) {
  if (w < 0 || w > kMaxPixels || l < 0 || l > kMaxPixels) return false;
  if (!(bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16)) return false;
  if (!(samples == 1 || samples == 3 || samples == 4)) return false;
  return uint64_t(QoxmStride(w, bits, samples)) * uint64_t(l) <= kMaxBytes;
}

}  // namespace

QOXM_EXPORT int32_t QoxmPageNew(uint32_t* phPage) {
  if (phPage == nullptr) return QOXM_ERR_ITEM;
  std::lock_guard g(g_lock);
  if (g_pages.size() >= kMaxPages) return QOXM_ERR_FULL;
  while (g_next == 0 || g_pages.count(g_next)) ++g_next;
  try {
    g_pages.emplace(g_next, PageC());
  } catch (const std::bad_alloc&) {
    return QOXM_ERR_MEMORY;
  }
  *phPage = g_next++;
  return QOXM_OK;
}

QOXM_EXPORT int32_t QoxmPageFree(uint32_t hPage) {
  std::lock_guard g(g_lock);
  return g_pages.erase(hPage) ? QOXM_OK : QOXM_ERR_HANDLE;
}

QOXM_EXPORT int32_t QoxmPageGet(uint32_t hPage, int32_t lItem, int32_t* plValue) {
  if (plValue == nullptr) return QOXM_ERR_ITEM;
  std::lock_guard g(g_lock);
  PageC* p = Find(hPage);
  if (p == nullptr) return QOXM_ERR_HANDLE;
  switch (lItem) {
    case QOXM_ITEM_WIDTH: *plValue = p->lWidth; break;
    case QOXM_ITEM_LENGTH: *plValue = p->lLength; break;
    case QOXM_ITEM_BITS: *plValue = p->lBits; break;
    case QOXM_ITEM_PHOTOMETRIC: *plValue = p->lPhotometric; break;
    case QOXM_ITEM_SAMPLES: *plValue = p->lSamples; break;
    case QOXM_ITEM_XRES: *plValue = p->lXRes; break;
    case QOXM_ITEM_YRES: *plValue = p->lYRes; break;
    default: return QOXM_ERR_ITEM;
  }
  return QOXM_OK;
}

QOXM_EXPORT int32_t QoxmPageSet(uint32_t hPage, int32_t lItem, int32_t lValue) {
  std::lock_guard g(g_lock);
  PageC* p = Find(hPage);
  if (p == nullptr) return QOXM_ERR_HANDLE;
  PageC n = *p;
  switch (lItem) {
    case QOXM_ITEM_WIDTH: n.lWidth = lValue; break;
    case QOXM_ITEM_LENGTH: n.lLength = lValue; break;
    case QOXM_ITEM_BITS: n.lBits = lValue; break;
    case QOXM_ITEM_SAMPLES: n.lSamples = lValue; break;
    case QOXM_ITEM_PHOTOMETRIC:
      if (lValue < 0 || lValue > 3) return QOXM_ERR_ITEM;
      p->lPhotometric = lValue;
      return QOXM_OK;
    case QOXM_ITEM_XRES:
    case QOXM_ITEM_YRES:
      if (lValue <= 0) return QOXM_ERR_ITEM;
      (lItem == QOXM_ITEM_XRES ? p->lXRes : p->lYRes) = lValue;
      return QOXM_OK;
    default: return QOXM_ERR_ITEM;
  }
  // A layout change keeps the data that was written only while it still fits.
  if (!ValidLayout(n.lWidth, n.lLength, n.lBits, n.lSamples)) return QOXM_ERR_ITEM;
  if (n.Stride() != p->Stride() && !p->data.empty()) return QOXM_ERR_ITEM;
  p->lWidth = n.lWidth;
  p->lLength = n.lLength;
  p->lBits = n.lBits;
  p->lSamples = n.lSamples;
  if (p->data.size() > p->FullSize()) p->data.resize(p->FullSize());
  return QOXM_OK;
}

QOXM_EXPORT int32_t QoxmPageWrite(uint32_t hPage, const void* pData, uint32_t dwCount) {
  if (dwCount == 0) return QOXM_OK;
  if (pData == nullptr) return QOXM_ERR_ITEM;
  std::lock_guard g(g_lock);
  PageC* p = Find(hPage);
  if (p == nullptr) return QOXM_ERR_HANDLE;
  if (p->data.size() + uint64_t(dwCount) > p->FullSize()) return QOXM_ERR_FULL;
  try {
    const auto* b = static_cast<const uint8_t*>(pData);
    p->data.insert(p->data.end(), b, b + dwCount);
  } catch (const std::bad_alloc&) {
    return QOXM_ERR_MEMORY;
  }
  return QOXM_OK;
}

QOXM_EXPORT int32_t QoxmPageRaster(uint32_t hPage, QoxmRaster* pRaster) {
  if (pRaster == nullptr) return QOXM_ERR_ITEM;
  std::lock_guard g(g_lock);
  PageC* p = Find(hPage);
  if (p == nullptr) return QOXM_ERR_HANDLE;
  *pRaster = QoxmRaster{p->data.data(), uint32_t(p->data.size()), p->Stride(), p->lWidth, p->lLength, p->lBits,
                        p->lSamples, p->lPhotometric, p->lXRes, p->lYRes};
  return QOXM_OK;
}

QOXM_EXPORT int32_t QoxmPageReplace(uint32_t hPage, const QoxmRaster* r) {
  if (r == nullptr || !ValidLayout(r->lWidth, r->lLength, r->lBits, r->lSamples)) return QOXM_ERR_ITEM;
  uint32_t stride = QoxmStride(r->lWidth, r->lBits, r->lSamples);
  if (r->dwStride < stride) return QOXM_ERR_ITEM;
  std::lock_guard g(g_lock);
  PageC* p = Find(hPage);
  if (p == nullptr) return QOXM_ERR_HANDLE;
  try {
    std::vector<uint8_t> data(size_t(stride) * size_t(r->lLength));
    for (int32_t y = 0; y < r->lLength; ++y) {
      size_t from = size_t(y) * r->dwStride;
      if (from + stride > r->dwSize) return QOXM_ERR_ITEM;
      std::copy_n(r->pData + from, stride, data.begin() + size_t(y) * stride);
    }
    p->data = std::move(data);
  } catch (const std::bad_alloc&) {
    return QOXM_ERR_MEMORY;
  }
  p->lWidth = r->lWidth;
  p->lLength = r->lLength;
  p->lBits = r->lBits;
  p->lSamples = r->lSamples;
  p->lPhotometric = r->lPhotometric;
  if (r->lXRes > 0) p->lXRes = r->lXRes;
  if (r->lYRes > 0) p->lYRes = r->lYRes;
  return QOXM_OK;
}

QOXM_EXPORT int32_t QoxmPageCount() {
  std::lock_guard g(g_lock);
  return int32_t(g_pages.size());
}
