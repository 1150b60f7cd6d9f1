// Localisation scopes of one driver opened on several threads at once.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/sdkdrvr.h"
#include "core/sdkloc.h"
#include "platform/locsvc.h"
#include "platform/resources.h"

namespace {

struct ContextRecorder : plat::LocalisationService {
  std::vector<std::string> contexts;
  // The vector has no lock, so this relies on the scopes calling the service from one thread at a
  // time.
  void SetContext(const char* c) override { contexts.push_back(c ? c : "<none>"); }
};

TEST(LocScopeThreads, TheContextIsSelectedAndClearedInTurnAcrossThreads) {
  ContextRecorder rec;
  plat::SetLocalisationService(&rec);
  plat::SetModuleFileNameForTest("/x/k773x.kmn");
  {
    SDKDriverBaseC driver;
    // Two threads with two scopes each take the nesting anywhere from 0 to 4.
    auto run = [&] {
      for (int i = 0; i < 2000; ++i) {
        SDKLocScopeC outer(&driver);
        SDKLocScopeC inner(&driver);
      }
    };
    std::thread a(run), b(run);
    a.join();
    b.join();
    EXPECT_EQ(driver.m_iLocNesting, 0);
  }
  plat::SetModuleFileNameForTest("");
  plat::SetLocalisationService(nullptr);
  ASSERT_FALSE(rec.contexts.empty());
  ASSERT_EQ(rec.contexts.size() % 2, 0u);
  // How often the nesting falls to 0 depends on scheduling, from 1 to 4000 times, so only the
  // strict alternation of select and clear can be checked.
  for (size_t i = 0; i < rec.contexts.size(); ++i)
    ASSERT_EQ(rec.contexts[i], i % 2 == 0 ? "K773X" : "<none>") << "at " << i;
}

}  // namespace
