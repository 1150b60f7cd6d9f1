// A thresholder that lacks one of its entries (ThrDeInit): the loader must not keep it.
#include "thresholder/thr.h"

extern "C" {
__attribute__((visibility("default"))) int32_t ThrVerLen(uint32_t*) { return 0; }
__attribute__((visibility("default"))) int32_t ThrVerCopy(char*) { return 0; }
__attribute__((visibility("default"))) int32_t ThrEnum(uint32_t*) { return 0; }
__attribute__((visibility("default"))) int32_t ThrPropNum(uint32_t, ThrPropRec*) { return 0; }
__attribute__((visibility("default"))) int32_t ThrPropHndl(ThrOpenRec*, ThrPropRec*) { return 0; }
__attribute__((visibility("default"))) int32_t ThrOpen(ThrOpenRec*, uint32_t) { return 0; }
__attribute__((visibility("default"))) int32_t ThrClose(ThrOpenRec*) { return 0; }
__attribute__((visibility("default"))) int32_t ThrInit(void) { return 0; }
}
