// Tag values are not reachable yet: the tag objects have no value operations until the tag
// engine lands, so every access answers the software error.
#include "core/sdktagio.h"

#include "platform/qoxdefs.h"

int32_t SDKTagLong(SDKTagBaseC*, int) { SDKRaise(QOX_ERR_SOFTWARE); }
void SDKTagSetLong(SDKTagBaseC*, int, int32_t) { SDKRaise(QOX_ERR_SOFTWARE); }
std::string SDKTagText(SDKTagBaseC*) { SDKRaise(QOX_ERR_SOFTWARE); }
void SDKTagSetText(SDKTagBaseC*, const char*) { SDKRaise(QOX_ERR_SOFTWARE); }
