// The model's steps that the tag groups fill in. Until they do, each step does nothing: the
// driver keeps the scan limits the capability set gives.
#include "model/k773xdrv.h"

// BitsPerSample's update of the scan limits, after a settings restore.
void K773xDriverC::UpdateScanLimits(int32_t) {}
