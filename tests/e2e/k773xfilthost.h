// Whole scans of the K773x module on the emulated K7739D whose pages pass the driver's filter
// thread: a next module that keeps what the driver sends it (texts copied), a feeder batch, and
// the pages as the host reads them.
#pragma once

#include <cstring>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "emulator/emubus.h"
#include "emulator/k773xemu.h"
#include "tests/e2e/k773xhost.h"

namespace e2e {

// A next module that records every message but the data, and the data's bytes apart.
class FilterNextC {
 public:
  struct MsgC {
    uint16_t wMsg;
    uint16_t wTag;    // tag messages: the tag id
    int32_t lValue;   // 801: the value
    std::string text;  // 800: the text
    bool operator==(const MsgC&) const = default;
    friend void PrintTo(const MsgC& m, std::ostream* os) {
      *os << m.wMsg;
      if (m.wTag != 0) *os << " " << m.wTag << (m.wMsg == QOX_DRV_SET_ASCII ? " \"" + m.text + "\"" : " = " + std::to_string(m.lValue));
    }
  };

  ModuleLink Link() { return ModuleLink{&FilterNextC::Entry, 0, this, 0}; }
  std::vector<MsgC> Messages() {
    std::lock_guard g(m_lock);
    return m_msgs;
  }
  // The messages between two 1585s and the tag messages among them, from the first bar-data
  // tag on: every finding the driver reported, in order.
  std::vector<MsgC> Findings() {
    std::vector<MsgC> out;
    for (const MsgC& m : Messages()) {
      const bool bar = (m.wMsg == QOX_DRV_SET_LONG || m.wMsg == QOX_DRV_SET_ASCII) && m.wTag >= 1730 && m.wTag <= 1735;
      if (bar || m.wMsg == QOX_DRV_BARDATAREADY) out.push_back(m);
    }
    return out;
  }
  // The last value of a long tag the driver sent, or -1.
  int32_t LastLong(uint16_t wTag) {
    int32_t v = -1;
    for (const MsgC& m : Messages())
      if (m.wMsg == QOX_DRV_SET_LONG && m.wTag == wTag) v = m.lValue;
    return v;
  }
  void Clear() {
    std::lock_guard g(m_lock);
    m_msgs.clear();
  }

 private:
  static QoxResult QOXAPI Entry(void* hHandle, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2) {
    auto* self = static_cast<FilterNextC*>(hHandle);
    if (wMsg >= QOX_DRV_NSTACK && wMsg <= QOX_DRV_NZONE) {
      if (lParam2 != 0) *reinterpret_cast<ModuleLink*>(lParam2) = self->Link();
      return 0;
    }
    if (wMsg == QOX_DRV_DATA) return 0;
    MsgC m{wMsg, 0, 0, {}};
    if (wMsg == QOX_DRV_SET_LONG || wMsg == QOX_DRV_SET_ASCII || wMsg == QOX_DRV_SET_RATIONAL) {
      m.wTag = static_cast<uint16_t>(lParam1 & 0xFFFF);
      if (wMsg == QOX_DRV_SET_LONG) m.lValue = static_cast<int32_t>(lParam2);
      if (wMsg == QOX_DRV_SET_ASCII && lParam2 != 0) m.text = reinterpret_cast<const char*>(lParam2);
    }
    std::lock_guard g(self->m_lock);
    self->m_msgs.push_back(std::move(m));
    return 0;
  }

  std::mutex m_lock;
  std::vector<MsgC> m_msgs;
};

class K773xFilterScan : public K773xModule {
 protected:
  void SetUp() override {
    K773xModule::SetUp();
    pump = std::make_unique<ClockPumpC>(hooks);
  }
  void TearDown() override {
    pump.reset();
    K773xModule::TearDown();
  }
  // Starts the driver on the emulator's lines and sets this host as its next module; the scan is
  // one feeder batch of scan-ahead over every sheet.
  void Start(const std::string& emulator) {
    WriteSettings(settings, "Transport=emulator\n[Emulator]\n" + emulator);
    ASSERT_EQ(drv.Send(QOX_DRV_SDRIVER), 0);
    link = next.Link();
    ASSERT_EQ(drv.SetNext(&link), 0);
    ASSERT_EQ(SetLong(5361, 3600000), 0);  // NopageTimeout
    ASSERT_EQ(SetLong(1300, 3), 0);        // ScanType: the feeder
    ASSERT_EQ(SetLong(1293, 1), 0);        // ScanAhead
    ASSERT_EQ(SetLong(1404, 0), 0);        // ScanAheadMaxPages
  }
  struct PageC {
    QoxResult start = 0;
    QoxResult last = 0;  // the data answer that ended the window
    std::vector<uint8_t> bytes;
    QoxResult end = 0;
    int32_t lWidth = 0, lLength = 0, lCompression = 0;  // the window's tags as the next module got them
  };
  PageC ReadPage(uint16_t wSize = 32768) {
    PageC p;
    next.Clear();
    p.start = drv.Send(QOX_DRV_SPAGE);
    if (p.start != 0) return p;
    std::vector<uint8_t> buffer(wSize);
    for (;;) {
      QoxResult r = drv.Send(QOX_DRV_DATA, wSize, reinterpret_cast<QoxParam>(buffer.data()));
      if (r < 0) {
        p.last = r;
        break;
      }
      p.bytes.insert(p.bytes.end(), buffer.begin(), buffer.begin() + r);
    }
    p.lWidth = next.LastLong(256);
    p.lLength = next.LastLong(257);
    p.lCompression = next.LastLong(259);
    p.end = drv.Send(QOX_DRV_ESTACK);
    return p;
  }
  emu::K773xEmuC& Scanner() { return *hooks->pfnEmulatorBus()->Scanner(); }
  std::vector<uint8_t> Generated(int sheet, bool back) { return Scanner().SideImage(sheet, emu::EmuSheet(), back); }
  emu::EmuSideSpec Side(int sheet, bool back) { return Scanner().SideSpec(sheet, emu::EmuSheet(), back); }

  FilterNextC next;
  ModuleLink link{};
  std::unique_ptr<ClockPumpC> pump;
};

}  // namespace e2e
