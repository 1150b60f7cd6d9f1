// The test driver module: the kit's driver base with a few tags, failing on demand.
#include "tests/e2e/testdrv.h"

#include <map>
#include <new>

#include "core/nlvpr.h"
#include "core/sdkdrvr.h"
#include "core/sdkerror.h"
#include "platform/clock.h"
#include "platform/profile.h"
#include "tags/sdktags.h"
#include "tests/support/named_tag.h"

namespace {

using namespace testdrv;

using TestTagC = NamedTagC<SDKTagBaseC>;

// A missing key reads as 0, which is kFailNone, so a driver without these settings is built
// normally.
int32_t Setting(const char* lpszKey) { return plat::ProfileGetInt("setscan.ini", "TestDriver", lpszKey, 0); }

// Fails as told; a tag lookup needs the driver.
void Fail(SDKDriverBaseC* pDriver, int32_t lHow) {
  // Only the codes 1 to 4 have a case of their own; any other nonzero value, such as a negative
  // error number, goes to SDKRaise unchanged.
  switch (lHow) {
    case kFailNone:
      return;
    case kFailBadAlloc:
      throw std::bad_alloc();
    case kFailSizedAlloc:
      throw SDKOutOfMemoryC(kSizedAllocBytes);
    case kFailUnknown:
      throw 42;
    case kFailMissingTag:
      if (pDriver != nullptr) pDriver->FindTag(0x7777);
      return;
    default:
      SDKRaise(lHow);
  }
}

class TestDriverC : public SDKDriverBaseC {
 public:
  QoxResult HandleMessage(void* hRec, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2) override {
    switch (wMsg) {
      case kMsgFail:
        // The failure stays armed for every later call of that operation until another message
        // replaces it; sending kFailNone clears it.
        m_failures[static_cast<int32_t>(lParam1)] = static_cast<int32_t>(lParam2);
        return 0;
      case kMsgSetState:
        ScanState = static_cast<int32_t>(lParam1);
        return 0;
      case kMsgQuery:
        return Query(static_cast<int32_t>(lParam1));
      case kMsgWriteKeys: {
        int32_t written = 0;
        // lParam2 carries a pointer to the key prefix, which must stay valid for the whole call. A
        // count of 0 writes nothing and answers 0.
        for (QoxParam i = 0; i < lParam1; ++i)
          written += plat::ProfileWriteString("setscan.ini", "Keys",
                                              reinterpret_cast<const char*>(lParam2) + std::to_string(i),
                                              std::to_string(i));
        return written;
      }
      default:
        return SDKDriverBaseC::HandleMessage(hRec, wMsg, lParam1, lParam2);
    }
  }

  void NewDriver() override {
    // The base does its part first, so the failure strikes a driver whose base set-up has already
    // run.
    SDKDriverBaseC::NewDriver();
    Fail(this, Setting("FailNewDriver"));
  }
  // The kit's start-up needs a scanner; this driver starts as it is.
  void StartDriver() override { Fail(this, m_failures[kOpStartDriver]); }
  void EndDriver() override {
    // A failure told for the end is raised only after the base has finished its own ending.
    SDKDriverBaseC::EndDriver();
    Fail(this, m_failures[kOpEndDriver]);
  }

 private:
  int32_t Query(int32_t lWhat) {
    if (lWhat == kQueryLevel) return m_iLevel;
    if (lWhat == kQueryTableCount) return static_cast<int32_t>(TagTable().size());
    if (lWhat == kQueryTickCount) return static_cast<int32_t>(plat::TickCount());
    // Below kQueryTableId this subtraction wraps to a huge index, so the range test on lWhat has
    // to stay in front of the lookup. 102 asks for entry 2; an index past the table answers -1.
    size_t i = static_cast<size_t>(lWhat - kQueryTableId);
    return lWhat >= kQueryTableId && i < TagTable().size() ? TagTable()[i].wTagID : -1;
  }

  // Keyed by operation; operator[] adds a 0 for one that was never told to fail, which Fail takes
  // as kFailNone.
  std::map<int32_t, int32_t> m_failures;
  TestTagC m_scannerId{this, "ScannerID", kTagScannerId};
  TestTagC m_window{this, "Window", kTagWindow};
  TestTagC m_config1{this, "Config_1", kTagConfig1};
  TestTagC m_byName{this, "ByName", 0};
};

}  // namespace

SDKDriverBaseC* CreateDriverObject() {
  // No object exists yet to receive kMsgFail, hence the setting. With a null driver
  // kFailMissingTag does nothing, and the driver is built after all.
  Fail(nullptr, Setting("FailCreate"));
  return new TestDriverC;
}
