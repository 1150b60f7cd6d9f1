// The model's steps that the device layer fills in. Until it does, each step does nothing: the
// driver starts on the kit's identification alone and sends no buffered-read mode.
#include "model/k773xdrv.h"

// The model's start after the kit's (identification, options, the page list, firmware).
void K773xDriverC::StartModel() {}

// The buffered-read mode: after a scan-ahead clear and when the driver ends.
void K773xDriverC::SendBufferedReadMode() {}
