// The model's steps that the device layer and the tag groups fill in. Until they do, each
// step does nothing: the driver starts on the kit's identification alone, sends no buffered-read
// mode and keeps the scan limits the capability set gives.
#include "model/k773xdrv.h"

// The model's start after the kit's (identification, options, the page list, firmware).
void K773xDriverC::StartModel() {}

// The buffered-read mode: after a scan-ahead clear and when the driver ends.
void K773xDriverC::SendBufferedReadMode() {}

// BitsPerSample's update of the scan limits, after a settings restore.
void K773xDriverC::UpdateScanLimits(int32_t) {}
