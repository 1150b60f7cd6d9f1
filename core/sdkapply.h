// The tag access the scan engine needs of the tag access layer: lenient and strict reads and a
// lenient write of element 0 by tag id, and the appliers of the tag values that a scan reports.
#pragma once

#include <cstdint>
#include <memory>

#include "core/sdkmsg.h"

class SDKDriverBaseC;

// The tag's element 0, or lDefault when the driver has no such tag.
int32_t SDKScanGetLong(SDKDriverBaseC* pDriver, uint16_t wTagID, int32_t lDefault);
// The tag's element 0; -4502 when the driver has no such tag.
int32_t SDKScanGetLongStrict(SDKDriverBaseC* pDriver, uint16_t wTagID);
// Sets the tag's element 0; nothing when the driver has no such tag.
void SDKScanSetLong(SDKDriverBaseC* pDriver, uint16_t wTagID, int32_t lValue);

// Apply a reported value: forward it to the next module when asked, store it into the driver's
// own tag when that tag is sticky, free the message, then raise a non-zero forward result.
void ApplyTagLongMsg(SDKDriverBaseC* pDriver, std::unique_ptr<SDKMsgTagLongC> pMsg, bool bForward);
void ApplyTagAsciiMsg(SDKDriverBaseC* pDriver, std::unique_ptr<SDKMsgTagAsciiC> pMsg, bool bForward);
void ApplyTagRatMsg(SDKDriverBaseC* pDriver, std::unique_ptr<SDKMsgTagRatC> pMsg, bool bForward);
