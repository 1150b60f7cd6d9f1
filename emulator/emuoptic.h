// The second device of the emulated bus: an optical drive (device type 5) that answers
// INQUIRY and TEST UNIT READY, so that discovery sees a device that is not a scanner.
#pragma once

#include "emulator/emutarget.h"

namespace emu {

class EmuOpticC : public EmuTargetC {
 public:
  void Execute(const EmuCommand& cmd, EmuReply& reply) override;
};

}  // namespace emu
