/*
 * Drives a scan from the host's side for the tests: a host object opens and starts a driver of the
 * scripted module, fills its hopper and script with the module's own messages, and reads pages
 * back with the ordinary driver messages. Everything goes through Send, with structures and
 * buffers passed as pointers in lParam2. A page is read as a start page, data requests until a
 * negative answer, then the end of the stack.
 */
#include "tests/e2e/scan_support.h"

#include <thread>

namespace e2e {

using namespace scandrv;

qoxhost::ModuleC& ScanModule() {
  static qoxhost::ModuleC module(qoxhost::ModuleC::BuildPath("qoxscandrv.kmn"));
  return module;
}

ScanHostC::ScanHostC(const ConfigC& config) {
  EXPECT_EQ(drv.Open(), 0);
  // The configuration goes in before QOX_DRV_SDRIVER, because the scripted driver copies its page
  // and byte limits from it while starting.
  EXPECT_EQ(Send(kMsgConfigure, 0, reinterpret_cast<QoxParam>(&config)), 0);
  EXPECT_EQ(Send(QOX_DRV_SDRIVER), 0);
  // No-page reports stay fresh unless a test sets the limit: the real clock runs meanwhile.
  SetTag(QOX_TAG_NOPAGE_TIMEOUT, kNoStaleReports);
  ModuleLink link = next.Link();
  EXPECT_EQ(drv.SetNext(&link), 0);
}

void ScanHostC::SetTag(uint16_t wTagID, int32_t lValue) { EXPECT_EQ(Send(kMsgSetTag, wTagID, lValue), 0); }

int32_t ScanHostC::Tag(uint16_t wTagID) { return Send(kMsgGetTag, wTagID); }

void ScanHostC::Load(int iCount, int32_t lBytes, int32_t lSeed, int32_t lSeparator) {
  std::vector<SideC> sides;
  for (int i = 0; i < iCount; ++i) sides.push_back({lBytes, lSeed + i, lSeparator});
  Load(sides);
}

void ScanHostC::Load(const std::vector<SideC>& sides) {
  Send(kMsgLoad, static_cast<QoxParam>(sides.size()), reinterpret_cast<QoxParam>(sides.data()));
}

void ScanHostC::Step(int32_t lOp, int32_t lCall, int32_t lError, int32_t lAction, int32_t lArg, int32_t lArg2) {
  StepC step{lOp, lCall, lError, lAction, lArg, lArg2};
  Send(kMsgStep, 0, reinterpret_cast<QoxParam>(&step));
}

std::vector<CallC> ScanHostC::Calls() {
  std::vector<CallC> calls(4096);
  QoxResult n = Send(kMsgCalls, static_cast<QoxParam>(calls.size()), reinterpret_cast<QoxParam>(calls.data()));
  // The answer is the number of recorded calls, which can exceed the buffer: with 5000 recorded,
  // 4096 are copied and kept.
  calls.resize(static_cast<size_t>(std::min<QoxResult>(n, static_cast<QoxResult>(calls.size()))));
  return calls;
}

std::vector<CallC> ScanHostC::Calls(int32_t lOp) {
  std::vector<CallC> out;
  for (const CallC& c : Calls())
    if (c.lOp == lOp) out.push_back(c);
  return out;
}

void ScanHostC::WaitFor(int32_t lWhat, int32_t lAnswer) {
  while (Query(lWhat) != lAnswer) std::this_thread::yield();
}

void ScanHostC::WaitForCalls(int32_t lOp, size_t n) {
  while (Calls(lOp).size() < n) std::this_thread::yield();
}

int32_t ScanHostC::PageLoaded(QoxResult* pResult, QoxParam lParam1) {
  int32_t answer = -1;
  QoxResult r = Send(QOX_DRV_STACK, lParam1, reinterpret_cast<QoxParam>(&answer));
  if (pResult != nullptr) *pResult = r;
  return answer;
}

ScanHostC::WindowC ScanHostC::ReadWindow(uint16_t wSize) {
  WindowC w;
  std::vector<uint8_t> buffer(wSize);
  for (;;) {
    QoxResult r = PutData(buffer.data(), wSize);
    w.results.push_back(r);
    // Only a negative answer ends the loop, so wSize must be above zero. A 10000-byte side read by
    // 4096 gives 4096, 4096, 1808 and then the end code.
    if (r < 0) return w;
    w.bytes.insert(w.bytes.end(), buffer.begin(), buffer.begin() + r);
  }
}

ScanHostC::PageC ScanHostC::ReadPage(uint16_t wSize) {
  PageC p;
  p.start = StartPage();
  // After a failed start, end keeps its initial 0, so start has to be checked first.
  if (p.start < 0) return p;
  p.window = ReadWindow(wSize);
  p.end = EndStack();
  return p;
}

bool IsSideData(const std::vector<uint8_t>& bytes, int32_t lSeed, size_t expectedSize) {
  if (bytes.size() != expectedSize) return false;
  for (size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] != DataByte(lSeed, static_cast<int32_t>(i))) return false;
  return true;
}

}  // namespace e2e
