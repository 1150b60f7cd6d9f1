// The private messages of the test driver module (qoxtestdrv.kmn): a driver that fails where a
// test tells it to and answers questions about its own state.
#pragma once

#include <cstdint>

namespace testdrv {

enum : uint16_t {
  kMsgFail = 0x7F01,      // lParam1: operation, lParam2: failure
  kMsgSetState = 0x7F02,  // lParam1: the scan state
  kMsgQuery = 0x7F03,     // lParam1: question; the answer is the result
  kMsgWriteKeys = 0x7F04,  // lParam1: count, lParam2: key prefix; answers the writes that succeeded
};

// Operations that can be told to fail.
enum : int32_t {
  kOpStartDriver = 1,
  kOpEndDriver = 2,
};

// Failures: a negative number is raised as it is; these positive codes throw other things.
enum : int32_t {
  kFailNone = 0,
  kFailBadAlloc = 1,    // std::bad_alloc
  kFailSizedAlloc = 2,  // an allocation failure of 4321 bytes
  kFailUnknown = 3,     // something that is not an error number
  kFailMissingTag = 4,  // a strict lookup of a tag the driver does not have
};
constexpr int32_t kSizedAllocBytes = 4321;

// Questions; the id of table entry i is asked with kQueryTableId + i.
enum : int32_t {
  kQueryLevel = 1,
  kQueryTableCount = 2,
  kQueryTickCount = 3,  // the platform's tick count as the module reads it
  kQueryTableId = 100,
};

// The test driver's tags: two configuration tags, the window tag and a tag reached by name.
constexpr uint16_t kTagScannerId = 1290;
constexpr uint16_t kTagConfig1 = 1537;
constexpr uint16_t kTagWindow = 1690;

// kMsgWriteKeys writes <prefix>0 .. <prefix>(count - 1) = 0 .. count - 1 into section "Keys" of
// "setscan.ini", one settings-file write each.
// Settings of section "TestDriver" in "setscan.ini", read when the driver is built:
// "FailCreate" (a failure of the factory) and "FailNewDriver".

}  // namespace testdrv
