// The data path of a scan: image data blocks from the scan thread through the scan queue to the
// host's PutData, beside a plain memcpy of the same bytes in the same sizes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "core/sdkdrvr.h"
#include "core/sdkmsg.h"

namespace {

constexpr int32_t kBlock = 65528;     // what the model's image reads hand out
constexpr uint16_t kHostBuffer = 32768;
constexpr int32_t kBlocksPerPage = 64;  // about 4 MB per page
constexpr int64_t kPageBytes = int64_t{kBlock} * kBlocksPerPage;

// A device that hands out one page of full blocks per scan.
class BenchDriver : public SDKDriverBaseC {
 public:
  BenchDriver() {
    m_lPagesAheadLimit = 5;
    m_lQueueByteLimit = 2048 * 1024;
  }
  void ScanPageStart(uint32_t) override { m_iBlocks = 0; }
  void ScanForwardTags(uint32_t) override {}
  void ScanReadData(std::unique_ptr<SDKMsgC>& pMsg, uint32_t) override {
    if (m_iBlocks++ == kBlocksPerPage) SDKRaise(QOX_ERR_ENDZONE);
    auto data = std::make_unique<SDKMsgDataC<kBlock>>();
    data->GetMsgData()[0] = static_cast<uint8_t>(m_iBlocks);  // the device's bytes, as far as they matter
    pMsg = std::move(data);
  }

 private:
  int32_t m_iBlocks = 0;
};

void BM_ScanDataPath(benchmark::State& state) {
  BenchDriver driver;
  std::vector<uint8_t> buffer(kHostBuffer);
  for (auto _ : state) {
    driver.StartPage(true);
    int64_t bytes = 0;
    try {
      for (;;) bytes += driver.PutData(buffer.data(), kHostBuffer, 0);
    } catch (const SDKErrorC& e) {
      if (e.Error() != QOX_ERR_ENDZONE) state.SkipWithError("scan failed");
    }
    driver.EndStackDrain();
    if (bytes != kPageBytes) state.SkipWithError("bytes lost");
    benchmark::DoNotOptimize(buffer.data());
  }
  driver.ScanShutdown();  // the last scan thread is joined before the driver goes
  state.SetBytesProcessed(state.iterations() * kPageBytes);
}
BENCHMARK(BM_ScanDataPath)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same bytes copied from 65,528-byte blocks into 32 KiB buffers.
void BM_MemcpySameBytes(benchmark::State& state) {
  std::vector<uint8_t> source(static_cast<size_t>(kPageBytes), 1);
  std::vector<uint8_t> buffer(kHostBuffer);
  for (auto _ : state) {
    for (int64_t offset = 0; offset < kPageBytes; offset += kHostBuffer) {
      const size_t n = static_cast<size_t>(std::min<int64_t>(kHostBuffer, kPageBytes - offset));
      std::memcpy(buffer.data(), source.data() + offset, n);
      benchmark::ClobberMemory();
    }
  }
  state.SetBytesProcessed(state.iterations() * kPageBytes);
}
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
