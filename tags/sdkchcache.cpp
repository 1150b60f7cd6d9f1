#include "tags/sdkchcache.h"

#include <pthread.h>

#include "core/sdkdrvr.h"
#include "tags/sdktagc.h"
#include "tags/sdktags.h"

namespace {

std::atomic<bool> g_bEnabled{true};

uintptr_t ThisThread() { return static_cast<uintptr_t>(::pthread_self()); }

SDKTagC<SDKLongC>* LongStore(SDKTagBaseC* pTag) { return dynamic_cast<SDKTagC<SDKLongC>*>(pTag); }

}  // namespace

std::atomic<int> SDKChoiceCacheC::s_iOpen{0};

void SDKChoiceCacheC::SetEnabled(bool bOn) { g_bEnabled = bOn; }
bool SDKChoiceCacheC::Enabled() { return g_bEnabled.load(); }

SDKChoiceCacheC* SDKChoiceCacheC::ServingFor(SDKDriverBaseC* pDriver) {
  if (!AnyOpen() || pDriver == nullptr) return nullptr;
  SDKChoiceCacheC& cache = pDriver->ChoiceCache();
  return cache.Serving() ? &cache : nullptr;
}

bool SDKChoiceCacheC::Serving() {
  return m_owner.load(std::memory_order_relaxed) == ThisThread() && !m_driver.m_bScanCopy.load();
}

bool SDKChoiceCacheC::KeyNow(SDKChoiceKeyC& key) {
  if (m_pWindowTag != m_driver.m_pWindow || m_pSubWindowTag != m_driver.m_pSubWindow) {
    ++m_lStamp;  // the kit's tags were looked up anew
    m_pWindowTag = m_driver.m_pWindow;
    m_pSubWindowTag = m_driver.m_pSubWindow;
    m_pWindow = LongStore(m_pWindowTag);
    m_pSubWindow = LongStore(m_pSubWindowTag);
  }
  key = {0, 0, m_driver.m_bBulkTagUpdate.load()};
  SDKLongC v;
  if (m_pWindowTag) {
    if (m_pWindow == nullptr || !m_pWindow->PeekHostValue(v)) return false;
    key.lWindow = v;
  }
  if (m_pSubWindowTag) {
    if (m_pSubWindow == nullptr || !m_pSubWindow->PeekHostValue(v)) return false;
    key.lSubWindow = v;
  }
  return true;
}

uint64_t SDKChoiceCacheC::Stamp() {
  const uint64_t now = m_lChanges.load();
  if (now != m_lSeen) {
    m_lSeen = now;
    ++m_lStamp;
  }
  return m_lStamp;
}

void SDKChoiceCacheC::Filed(SDKTagBaseC* pTag) {
  SDKKeptC& kept = pTag->Kept();
  if (kept.bFiled) return;
  kept.bFiled = true;
  m_filed.push_back(pTag);
}

namespace {

// The way of the key among the valid ones, or null.
template <class Way>
Way* Find(Way (&ways)[SDKKeptC::kWays], uint64_t lStamp, const SDKChoiceKeyC& key) {
  for (Way& w : ways)
    if (w.lStamp == lStamp && w.key == key) return &w;
  return nullptr;
}

// The way to fill: a stale one, else the older (the second, as the newest is kept first).
template <class Way>
Way& Fill(Way (&ways)[SDKKeptC::kWays], uint64_t lStamp) {
  for (Way& w : ways)
    if (w.lStamp != lStamp) return w;
  ways[1] = std::move(ways[0]);
  return ways[0];
}

}  // namespace

SDKChoicePtrC SDKChoiceCacheC::Choice(SDKTagBaseC* pTag) {
  SDKChoiceKeyC key;
  if (!KeyNow(key)) return pTag->GetChoice();
  SDKKeptC& kept = pTag->Kept();
  if (SDKKeptC::ChoiceC* w = Find(kept.choices, Stamp(), key)) return w->choice.Share();
  const uint64_t begun = m_lChanges.load();
  SDKChoicePtrC c = pTag->GetChoice();
  SDKChoiceKeyC after;
  // A build that changed something, or left another selection, is not kept.
  if (c && m_lChanges.load() == begun && KeyNow(after) && after == key) {
    const uint64_t stamp = Stamp();
    Filed(pTag);
    SDKKeptC::ChoiceC& w = Fill(kept.choices, stamp);
    w.lStamp = stamp;
    w.key = key;
    w.choice = c.Share();
  }
  return c;
}

bool SDKChoiceCacheC::FindLong(SDKTagBaseC* pTag, int32_t& lValue) {
  SDKChoiceKeyC key;
  if (!KeyNow(key)) return false;
  const SDKKeptC::ValueC* w = Find(pTag->Kept().values, Stamp(), key);
  if (w) lValue = w->lValue;
  return w != nullptr;
}

bool SDKChoiceCacheC::FindRational(SDKTagBaseC* pTag, SDKRatC& value) {
  SDKChoiceKeyC key;
  if (!KeyNow(key)) return false;
  const SDKKeptC::ValueC* w = Find(pTag->Kept().values, Stamp(), key);
  if (w) value = w->ratValue;
  return w != nullptr;
}

template <class Set>
void SDKChoiceCacheC::KeepValue(SDKTagBaseC* pTag, uint64_t lBegun, Set set) {
  SDKChoiceKeyC key;
  if (m_lChanges.load() != lBegun || !KeyNow(key)) return;
  const uint64_t stamp = Stamp();
  Filed(pTag);
  SDKKeptC::ValueC& w = Fill(pTag->Kept().values, stamp);
  w.lStamp = stamp;
  w.key = key;
  set(w);
}

void SDKChoiceCacheC::KeepLong(SDKTagBaseC* pTag, uint64_t lBegun, int32_t lValue) {
  KeepValue(pTag, lBegun, [&](SDKKeptC::ValueC& w) { w.lValue = lValue; });
}

void SDKChoiceCacheC::KeepRational(SDKTagBaseC* pTag, uint64_t lBegun, const SDKRatC& value) {
  KeepValue(pTag, lBegun, [&](SDKKeptC::ValueC& w) { w.ratValue = value; });
}

void SDKChoiceCacheC::TagChanged(const SDKTagBaseC* pTag) {
  if (pTag != nullptr && (pTag == m_driver.m_pWindow || pTag == m_driver.m_pSubWindow)) return;
  Changed();
}

bool SDKChoiceCacheC::Enter() {
  const uintptr_t me = ThisThread();
  uintptr_t owner = 0;
  if (!m_owner.compare_exchange_strong(owner, me) && owner != me) return false;
  if (m_iDepth++ == 0) {
    m_lSeen = m_lChanges.load();
    ++m_lStamp;
    s_iOpen.fetch_add(1);
  }
  return true;
}

void SDKChoiceCacheC::Leave() {
  if (--m_iDepth > 0) return;
  for (SDKTagBaseC* tag : m_filed) tag->Kept() = SDKKeptC();
  m_filed.clear();
  ++m_lStamp;
  s_iOpen.fetch_sub(1);
  m_owner = 0;
}

SDKChoiceEntryC::SDKChoiceEntryC(SDKDriverBaseC* pDriver) : m_pCache(pDriver ? &pDriver->ChoiceCache() : nullptr) {
  if (m_pCache) m_pCache->Changed();
}

SDKChoiceEntryC::~SDKChoiceEntryC() {
  if (m_pCache) m_pCache->Changed();
}

SDKChoiceScopeC::SDKChoiceScopeC(SDKDriverBaseC* pDriver) {
  if (pDriver == nullptr || !SDKChoiceCacheC::Enabled()) return;
  SDKChoiceCacheC& cache = pDriver->ChoiceCache();
  if (cache.Enter()) m_pCache = &cache;
}

SDKChoiceScopeC::~SDKChoiceScopeC() {
  if (m_pCache) m_pCache->Leave();
}
