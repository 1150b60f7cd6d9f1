// The scanner's answers as outside bytes: the emulated K7739D answers every command, and the
// input then changes the answer (data bytes and their count, status, sense data with its
// information bytes, adapter errors, late or lost answers) during a start and a one-page scan.
// The driver must report errors, stay inside its buffers and end every wait.
#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "core/qoxmsg.h"
#include "emulator/emubus.h"
#include "emulator/k773xemu.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

constexpr int kMaxBlocks = 4096;  // data requests of one page before it counts as endless
constexpr uint16_t kBlock = 32768;

// The scanner behind a layer that takes each answer's changes from the input.
class AnswersC : public emu::EmuTargetC {
 public:
  AnswersC(const uint8_t* data, size_t size) : m_in(data, size) {}

  void Execute(const emu::EmuCommand& cmd, emu::EmuReply& reply) override {
    m_scanner.Execute(cmd, reply);
    std::lock_guard g(m_lock);  // the bus holds its lock too; this one guards the input
    if (m_in.Empty()) return;
    const uint8_t op = m_in.U8();
    if (op < 128) return;  // most answers stand
    const bool in = cmd.dir == emu::EmuDir::In && cmd.data != nullptr;
    switch (op % 8) {
      case 0:  // other data bytes, and how many arrived
        if (in) {
          std::vector<uint8_t> b = m_in.Bytes(m_in.Below(cmd.dataLength + 1));
          if (!b.empty()) std::memcpy(cmd.data, b.data(), b.size());
          reply.transferred = static_cast<uint32_t>(b.size());
        }
        break;
      case 1:  // a short transfer: a residue
        if (in) reply.transferred = m_in.Below(reply.transferred + 1);
        break;
      case 2: {  // CHECK CONDITION with key, codes, information and the length bit
        const uint8_t key = m_in.U8(), asc = m_in.U8(), ascq = m_in.U8();
        const uint32_t info = m_in.U32();
        reply.CheckCondition(key & 0x0F, asc, ascq, info, key & 0x20);
        break;
      }
      case 3: {  // sense bytes as they come, of any length the page holds
        reply.status = emu::kStatusCheckCondition;
        std::vector<uint8_t> b = m_in.Bytes(m_in.Below(emu::kEmuSenseLength + 1));
        std::memset(reply.sense, 0, sizeof reply.sense);
        if (!b.empty()) std::memcpy(reply.sense, b.data(), b.size());
        reply.senseLength = static_cast<uint32_t>(b.size());
        break;
      }
      case 4:  // another status byte
        reply.status = m_in.U8();
        break;
      case 5:  // the adapter fails the command
        reply.host = static_cast<emu::EmuHost>(1 + m_in.Below(6));
        break;
      case 6:  // the answer comes late, on the virtual clock
        reply.timing = emu::EmuTiming::Later;
        reply.delayMs = m_in.U16() * 8u;
        break;
      default:  // the answer never comes: the driver's time-out ends the wait
        reply.timing = emu::EmuTiming::Never;
        break;
    }
  }
  void Reset() override { m_scanner.Reset(); }

 private:
  std::mutex m_lock;
  fuzz::ReaderC m_in;
  emu::K773xEmuC m_scanner;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Module();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Reset();
  fuzz::WriteFile("setscan.ini", fuzz::EmulatorSettings());
  const size_t blocks = fuzz::Hooks().pfnLiveMemBlocks();
  emu::EmuBusC* bus = fuzz::Hooks().pfnEmulatorBus();
  fuzz::Require(bus != nullptr, "the module's emulated bus");
  bus->Attach(0, emu::kScannerTarget, std::make_unique<AnswersC>(data, size));
  {
    qoxhost::DriverC drv(fuzz::Module());
    fuzz::Require(drv.Open() == 0, "the driver opened");
    if (drv.Send(QOX_DRV_SDRIVER) == 0 && drv.Send(QOX_DRV_SPAGE) >= 0) {
      std::vector<uint8_t> buffer(kBlock);
      int n = 0;
      while (drv.Send(QOX_DRV_DATA, kBlock, reinterpret_cast<QoxParam>(buffer.data())) >= 0)
        fuzz::Require(++n < kMaxBlocks, "the page's data to end");
      drv.Send(QOX_DRV_ESTACK);
    }
    drv.Close();
  }
  fuzz::Hooks().pfnResetEmulator();  // the answers' layer goes with the bus
  fuzz::Require(fuzz::Hooks().pfnLiveMemBlocks() == blocks, "every memory block freed");
  return 0;
}
