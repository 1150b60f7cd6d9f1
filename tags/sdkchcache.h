// A driver's choice cache: within a scope (one tag message, the start's tag defaults, one message
// of a dialog control, a refresh of the controls) a tag's choice, and its conformed long or
// rational value, are built once and reused by every read that follows, on the thread that opened
// the scope.
//
// What is kept is only reused while nothing it may have been built from has changed: any change
// of a tag's stored values, the end of any check write (whatever the tag's setter touched
// besides), and every entry into the driver from outside (its messages, the window messages of
// its dialogs and controls), at its start and its end, drop all of it, and nothing is kept beyond
// the outermost scope. The selection tags (Window and SubWindow) and the driver's bulk flag are part
// of the key instead, so that reading one window while both are selected (which selects window 1
// and then both again) keeps what was built. Nothing is kept while the scan thread works on its
// copies of the tags.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "tags/sdkchoic.h"
#include "tags/sdkvalue.h"

class SDKDriverBaseC;
class SDKTagBaseC;
template <class T>
class SDKTagC;

// The state a kept item was built in, besides the values that drop it when they change.
struct SDKChoiceKeyC {
  int32_t lWindow = 0;
  int32_t lSubWindow = 0;
  bool bBulk = false;
  bool operator==(const SDKChoiceKeyC&) const = default;
};

// What the cache keeps of one tag (a member of the tag): a choice and a conformed value for each
// of the last two keys it was asked in (reading one window while both are selected asks in two),
// each valid while its stamp is the cache's.
struct SDKKeptC {
  static constexpr int kWays = 2;
  struct ChoiceC {
    uint64_t lStamp = 0;
    SDKChoiceKeyC key;
    SDKChoicePtrC choice;
  };
  struct ValueC {
    uint64_t lStamp = 0;
    SDKChoiceKeyC key;
    int32_t lValue = 0;
    SDKRatC ratValue;
  };
  ChoiceC choices[kWays];
  ValueC values[kWays];
  bool bFiled = false;
};

class SDKChoiceCacheC {
 public:
  explicit SDKChoiceCacheC(SDKDriverBaseC& driver) : m_driver(driver) {}
  SDKChoiceCacheC(const SDKChoiceCacheC&) = delete;
  SDKChoiceCacheC& operator=(const SDKChoiceCacheC&) = delete;

  // Whether the module's drivers keep anything at all (a test switches it off to compare).
  static void SetEnabled(bool bOn);
  static bool Enabled();
  // Some scope is open somewhere in the module.
  static bool AnyOpen() { return s_iOpen.load(std::memory_order_relaxed) > 0; }

  // True when a scope of this cache is open on the calling thread and may keep things now.
  bool Serving();
  // The driver's cache when it is Serving, else null.
  static SDKChoiceCacheC* ServingFor(SDKDriverBaseC* pDriver);

  // The tag's choice: the kept one, or a new one from GetChoice, kept when nothing changed while
  // it was built. Only while Serving.
  SDKChoicePtrC Choice(SDKTagBaseC* pTag);

  // Conformed values: Find answers a kept one; Begin and Keep bracket computing one, which is
  // kept when nothing changed meanwhile. Only while Serving.
  bool FindLong(SDKTagBaseC* pTag, int32_t& lValue);
  bool FindRational(SDKTagBaseC* pTag, SDKRatC& value);
  uint64_t Begin() const { return m_lChanges.load(); }
  void KeepLong(SDKTagBaseC* pTag, uint64_t lBegun, int32_t lValue);
  void KeepRational(SDKTagBaseC* pTag, uint64_t lBegun, const SDKRatC& value);

  // Something anything kept may be built from changed. Any thread.
  void Changed() { m_lChanges.fetch_add(1); }
  // The tag's stored values changed, or a write to it ended: as Changed, except for the
  // selection tags, whose values are part of the key.
  void TagChanged(const SDKTagBaseC* pTag);

 private:
  friend class SDKChoiceScopeC;

  // The key now; false when the selection cannot be read as it is stored.
  bool KeyNow(SDKChoiceKeyC& key);
  // The stamp of what is good now (a change since the last look starts a new one).
  uint64_t Stamp();
  // Files a tag whose item was kept, so that the scope's end lets it go.
  void Filed(SDKTagBaseC* pTag);
  template <class Set>
  void KeepValue(SDKTagBaseC* pTag, uint64_t lBegun, Set set);
  // Takes the cache for the calling thread; false when another thread has it.
  bool Enter();
  void Leave();

  static std::atomic<int> s_iOpen;

  SDKDriverBaseC& m_driver;
  std::atomic<uint64_t> m_lChanges{0};
  std::atomic<uintptr_t> m_owner{0};  // the thread whose scope is open, 0 when none
  // The rest is the owner's alone.
  int m_iDepth = 0;
  uint64_t m_lSeen = 0;   // m_lChanges when m_lStamp began
  uint64_t m_lStamp = 1;  // 0 is no item's
  SDKTagBaseC* m_pWindowTag = nullptr;  // the driver's selection tags and their stores
  SDKTagBaseC* m_pSubWindowTag = nullptr;
  SDKTagC<SDKLongC>* m_pWindow = nullptr;
  SDKTagC<SDKLongC>* m_pSubWindow = nullptr;
  std::vector<SDKTagBaseC*> m_filed;
};

// An entry into a driver from outside (a message, a window message to one of its controls): it may
// change anything a choice is built from, so nothing kept before it is reused inside it or after
// it, also when it comes in from a callback of a scope that keeps choices.
class SDKChoiceEntryC {
 public:
  explicit SDKChoiceEntryC(SDKDriverBaseC* pDriver);  // none for a null driver
  ~SDKChoiceEntryC();
  SDKChoiceEntryC(const SDKChoiceEntryC&) = delete;
  SDKChoiceEntryC& operator=(const SDKChoiceEntryC&) = delete;

 private:
  SDKChoiceCacheC* m_pCache;
};

// A scope of the choice cache of one driver (none for a null driver, or while the cache is
// switched off); scopes nest.
class SDKChoiceScopeC {
 public:
  explicit SDKChoiceScopeC(SDKDriverBaseC* pDriver);
  ~SDKChoiceScopeC();
  SDKChoiceScopeC(const SDKChoiceScopeC&) = delete;
  SDKChoiceScopeC& operator=(const SDKChoiceScopeC&) = delete;

 private:
  SDKChoiceCacheC* m_pCache = nullptr;
};
