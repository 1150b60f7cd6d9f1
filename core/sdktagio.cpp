// The value reads and writes the driver core makes on tag objects.
#include "core/sdktagio.h"

#include "tags/sdktags.h"

int32_t SDKTagLong(SDKTagBaseC* pTag, int iIndex) { return pTag->GetLong(iIndex); }
void SDKTagSetLong(SDKTagBaseC* pTag, int iIndex, int32_t lValue) { pTag->SetLong(iIndex, lValue); }

std::string SDKTagText(SDKTagBaseC* pTag) {
  const char* s = pTag->GetAscii();
  return s ? s : "";
}

void SDKTagSetText(SDKTagBaseC* pTag, const char* lpszText) { pTag->SetAscii(lpszText); }
