// A tag's checked long read and write: the choice built and the value conformed on every read,
// the enabled test and the window rule on every write.
#include <benchmark/benchmark.h>

#include "core/sdkdrvr.h"
#include "tags/sdktyped.h"

namespace {

class BenchDriver;

// A long tag of the model's shape: check accessors over the typed root's store.
class BenchTag : public SDKTagLongC {
 public:
  BenchTag(SDKDriverBaseC& driver, const char* name, uint16_t wId, int32_t lMin, int32_t lMax, bool bPerWindow)
      : m_driver(driver), m_name(name), m_wId(wId), m_lMin(lMin), m_lMax(lMax), m_bPerWindow(bPerWindow) {
    driver.AddTag(this);
  }
  SDKDriverBaseC* GetDriver() override { return &m_driver; }
  const char* GetName() override { return m_name; }
  uint16_t GetTagID() override { return m_wId; }
  const SDKTagDimDeclC* GetDimensions(int& iCount) override {
    static const SDKTagDimDeclC dims[] = {{"Window"}};
    iCount = m_bPerWindow ? 1 : 0;
    return dims;
  }
  SDKChoicePtrC GetChoice() override {
    if (!m_driver.m_bBulkTagUpdate && !IsEnabled()) return GetDisabledChoice();
    return SDKMakeChoice<SDKChoiceRangeC>(SDKRatC(m_lMin), SDKRatC(m_lMax), SDKRatC(1), SDKRatC(m_lMin), 1);
  }
  int32_t GetLong(int i) override { return GetLongCheck(i, false); }
  void SetLong(int i, int32_t v) override { SetLongCheck(i, v); }
  int32_t UserGetLong(int i) override { return SDKTagLongC::GetLong(i); }
  void UserSetLong(int i, int32_t v) override { SDKTagLongC::SetLong(i, v); }

 private:
  SDKDriverBaseC& m_driver;
  const char* m_name;
  uint16_t m_wId;
  int32_t m_lMin, m_lMax;
  bool m_bPerWindow;
};

class BenchDriver : public SDKDriverBaseC {
 public:
  BenchDriver() {
    m_pWindow = &window;
    for (const SDKTagEntryC& e : TagTable()) e.pTag->Initialize();
  }
  BenchTag window{*this, "Window", QOX_TAG_WINDOW, -1, 1, false};
  BenchTag level{*this, "Level", 0x1000, 0, 1000, false};
  BenchTag perWindow{*this, "PerWindow", 0x1001, 0, 1000, true};
};

BenchTag& Pick(BenchDriver& d, int64_t which, int32_t lWindow) {
  d.window.SetLong(0, lWindow);
  return which == 0 ? d.level : d.perWindow;
}

void BM_CheckedLongRead(benchmark::State& state) {
  BenchDriver d;
  BenchTag& tag = Pick(d, state.range(0), static_cast<int32_t>(state.range(1)));
  tag.SetLong(0, 500);
  for (auto _ : state) benchmark::DoNotOptimize(tag.GetLong(0));
}

void BM_CheckedLongWrite(benchmark::State& state) {
  BenchDriver d;
  BenchTag& tag = Pick(d, state.range(0), static_cast<int32_t>(state.range(1)));
  int32_t v = 0;
  for (auto _ : state) {
    tag.SetLong(0, v);
    v = (v + 1) & 1023;
  }
}

// Arguments: tag (0 global, 1 per window), Window value (0 selects both sides).
BENCHMARK(BM_CheckedLongRead)->ArgNames({"perWindow", "window"})->Args({0, 1})->Args({1, 1})->Args({1, 0});
BENCHMARK(BM_CheckedLongWrite)->ArgNames({"perWindow", "window"})->Args({0, 1})->Args({1, 1})->Args({1, 0});

}  // namespace
