// A module at the end of a pipeline that records every message it gets: opened as an entry
// element, it keeps tags, data blocks and the other messages in order.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/pipeline.h"

// Opens itself as a pipeline element and stores the messages sent to it, which the query methods
// later scan in order of arrival. The static Entry gets only a handle, so a shared map leads from
// the handle to the recorder. The mutex covers that map and not the events, so read those when no
// message is under way. kPipeEnd is answered 0 and leaves no event.
class PipeRecorderC {
 public:
  struct EventC {
    uint16_t wMsg;
    uint16_t wTag = 0;
    QoxParam lValue = 0;
    int32_t lNumerator = 0, lDenominator = 0;
    std::string text;
    std::vector<uint8_t> data;
  };

  PipeRecorderC() {
    // Opening fills in the handle that serves as the map key, so registration has to follow it. A
    // message that comes in between finds no recorder and is answered 0.
    PipeElementOpen(0, reinterpret_cast<const void*>(&Entry), &m_link, 1);
    std::lock_guard g(Lock());
    Map()[m_link.hHandle] = this;
  }
  ~PipeRecorderC() {
    {
      // Leaving the map first means a message sent during the close cannot reach a recorder that
      // is being destroyed. The inner block frees the mutex before the close, because Entry locks
      // it too and it is not recursive.
      std::lock_guard g(Lock());
      Map().erase(m_link.hHandle);
    }
    if (m_link.pfnEntry != nullptr) PipeElementClose(&m_link);
  }
  // The map holds this object's address, and a copy would close the same link a second time.
  PipeRecorderC(const PipeRecorderC&) = delete;
  PipeRecorderC& operator=(const PipeRecorderC&) = delete;

  ModuleLink& Link() { return m_link; }

  std::vector<EventC> events;
  QoxResult answer = 0;          // what every message is answered (after it is recorded)
  std::optional<uint16_t> failOn;  // only this message gets the answer; others get 0

  std::vector<uint8_t> Data() const {
    std::vector<uint8_t> all;
    for (const EventC& e : events)
      if (e.wMsg == plat::kPipeData) all.insert(all.end(), e.data.begin(), e.data.end());
    return all;
  }
  std::vector<size_t> Blocks() const {
    std::vector<size_t> sizes;
    for (const EventC& e : events)
      if (e.wMsg == plat::kPipeData) sizes.push_back(e.data.size());
    return sizes;
  }
  // The last value of a long tag, or -1.
  QoxParam Long(uint16_t wTag) const {
    // A tag that was sent with the value -1 looks the same as one never sent.
    QoxParam v = -1;
    for (const EventC& e : events)
      if (e.wMsg == plat::kPipeSetLong && e.wTag == wTag) v = e.lValue;
    return v;
  }
  int Count(uint16_t wMsg) const {
    int n = 0;
    for (const EventC& e : events) n += e.wMsg == wMsg;
    return n;
  }
  // Messages other than data, in order, tags as 100000 + id.
  std::vector<int> Sequence() const {
    // Message numbers have 16 bits and end at 65535, so a tag's number cannot be mistaken for one:
    // tag 256 gives 100256.
    std::vector<int> s;
    for (const EventC& e : events)
      if (e.wMsg != plat::kPipeData)
        s.push_back(e.wMsg >= plat::kPipeSetAscii && e.wMsg <= plat::kPipeSetRational ? 100000 + e.wTag : e.wMsg);
    return s;
  }

 private:
  static std::mutex& Lock() {
    static std::mutex m;
    return m;
  }
  static std::map<void*, PipeRecorderC*>& Map() {
    static std::map<void*, PipeRecorderC*> m;
    return m;
  }
  static QoxResult QOXAPI Entry(void* hRec, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2) {
    PipeRecorderC* self;
    {
      std::lock_guard g(Lock());
      auto it = Map().find(hRec);
      if (it == Map().end()) return 0;
      self = it->second;
    }
    EventC e;
    e.wMsg = wMsg;
    switch (wMsg) {
      case plat::kPipeSetLong:
        e.wTag = static_cast<uint16_t>(lParam1);
        e.lValue = lParam2;
        break;
      case plat::kPipeSetRational: {
        e.wTag = static_cast<uint16_t>(lParam1);
        // The parameter is the address of two 32-bit numbers, numerator first; both are copied out
        // here.
        const auto* v = reinterpret_cast<const int32_t*>(lParam2);
        e.lNumerator = v[0];
        e.lDenominator = v[1];
        break;
      }
      case plat::kPipeSetAscii:
        e.wTag = static_cast<uint16_t>(lParam1);
        e.text = reinterpret_cast<const char*>(lParam2);
        break;
      case plat::kPipeData: {
        const auto* p = reinterpret_cast<const uint8_t*>(lParam2);
        // The low 16 bits of the first parameter are the byte count, so 0x10200 stores 512 bytes.
        e.data.assign(p, p + (lParam1 & 0xFFFF));
        break;
      }
      case plat::kPipeEnd:
        return 0;
      default:
        e.lValue = lParam2;
        break;
    }
    self->events.push_back(std::move(e));
    if (self->failOn && *self->failOn != wMsg) return 0;
    return self->answer;
  }

  ModuleLink m_link{};
};
