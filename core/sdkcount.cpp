// The counter tags as one text. Not built yet: both operations answer the software error until
// the counter layer replaces this file.
#include "core/sdkdrvr.h"

void SDKDriverBaseC::GetCounterTags(int16_t, char*) { SDKRaise(QOX_ERR_SOFTWARE); }
void SDKDriverBaseC::SetCounterTags(const char*) { SDKRaise(QOX_ERR_SOFTWARE); }
