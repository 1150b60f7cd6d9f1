// Sends commands to an emulated bus the way an adapter would.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "emulator/emubus.h"

struct EmuExchange {
  bool present = false;
  emu::EmuReply reply;
  std::vector<uint8_t> data;  // what came back (In), trimmed to the count transferred
};

// A nonzero in makes this a read and out is then ignored; with neither, cmd keeps its default
// direction. The command holds bare pointers into c, out and x.data, so none of them may be
// resized before Execute returns.
inline EmuExchange Send(emu::EmuBusC& bus, std::initializer_list<uint8_t> cdb, std::vector<uint8_t> out = {},
                        uint32_t in = 0, uint8_t target = emu::kScannerTarget, uint8_t lun = 0) {
  std::vector<uint8_t> c(cdb);
  EmuExchange x;
  emu::EmuCommand cmd;
  cmd.target = target;
  cmd.lun = lun;
  cmd.cdb = c.data();
  cmd.cdbLength = static_cast<uint32_t>(c.size());
  if (in) {
    // The filler makes a byte that was counted as transferred but not written stand out from a
    // genuine zero.
    x.data.assign(in, 0xEE);
    cmd.dir = emu::EmuDir::In;
    cmd.data = x.data.data();
    cmd.dataLength = in;
  } else if (!out.empty()) {
    cmd.dir = emu::EmuDir::Out;
    cmd.data = out.data();
    cmd.dataLength = static_cast<uint32_t>(out.size());
  }
  x.present = bus.Execute(cmd, x.reply);
  if (in) x.data.resize(x.reply.transferred);
  return x;
}

// The length is passed in because the text may contain zero bytes, where a C string would end.
inline std::vector<uint8_t> Bytes(const char* text, size_t n) {
  return std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(text), reinterpret_cast<const uint8_t*>(text) + n);
}

struct Sense {
  uint8_t key, asc, ascq;
};

// A failed ASSERT_TRUE leaves only this helper; the calling test carries on.
inline void ExpectSense(const EmuExchange& x, Sense s) {
  ASSERT_TRUE(x.present);
  EXPECT_EQ(x.reply.status, emu::kStatusCheckCondition);
  EXPECT_EQ(x.reply.SenseKey(), s.key);
  EXPECT_EQ(x.reply.Asc(), s.asc);
  EXPECT_EQ(x.reply.Ascq(), s.ascq);
}

inline void ExpectGood(const EmuExchange& x) {
  ASSERT_TRUE(x.present);
  EXPECT_EQ(x.reply.status, emu::kStatusGood) << "sense key " << int(x.reply.SenseKey()) << " asc "
                                              << int(x.reply.Asc());
}
