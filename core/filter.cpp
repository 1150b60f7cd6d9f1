// The filter threads and the image pipeline. Not built yet: each operation answers the
// software error until the filter layer replaces this file.
#include "core/sdkdrvr.h"

int32_t SDKDriverBaseC::PipelineElementRun() { SDKRaise(QOX_ERR_SOFTWARE); }
void SDKDriverBaseC::FilterPages() { SDKRaise(QOX_ERR_SOFTWARE); }
void SDKDriverBaseC::CustomFilterPages() { SDKRaise(QOX_ERR_SOFTWARE); }
void SDKDriverBaseC::PostFilterPages() { SDKRaise(QOX_ERR_SOFTWARE); }
const char* SDKDriverBaseC::GetFilterString() { SDKRaise(QOX_ERR_SOFTWARE); }
