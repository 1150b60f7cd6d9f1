// The value reads and writes the driver core makes on tag objects (element reads of the cached
// tags, the scanner id text). One place, so the core does not depend on the tag classes' shape.
#pragma once

#include <cstdint>
#include <string>

class SDKTagBaseC;

int32_t SDKTagLong(SDKTagBaseC* pTag, int iIndex);
void SDKTagSetLong(SDKTagBaseC* pTag, int iIndex, int32_t lValue);
std::string SDKTagText(SDKTagBaseC* pTag);
void SDKTagSetText(SDKTagBaseC* pTag, const char* lpszText);
