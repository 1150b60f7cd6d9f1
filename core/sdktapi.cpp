// The tag access operations behind the tag messages. They are not built yet: each answers the
// software error until the tag access layer replaces this file.
#include "core/sdkdrvr.h"

int32_t SDKDriverBaseC::TagGetLong(uint16_t, uint16_t) { SDKRaise(QOX_ERR_SOFTWARE); }
int32_t SDKDriverBaseC::TagGetLongNE(uint16_t, uint16_t, int32_t) { SDKRaise(QOX_ERR_SOFTWARE); }
void SDKDriverBaseC::TagGetRational(uint16_t, uint16_t, int32_t*, int32_t*) { SDKRaise(QOX_ERR_SOFTWARE); }
void SDKDriverBaseC::TagGetAscii(uint16_t, uint16_t, char*) { SDKRaise(QOX_ERR_SOFTWARE); }
int32_t SDKDriverBaseC::TagGetLength(uint16_t) { SDKRaise(QOX_ERR_SOFTWARE); }
int32_t SDKDriverBaseC::TagGetTwainInfo(uint16_t) { SDKRaise(QOX_ERR_SOFTWARE); }
int32_t SDKDriverBaseC::TagGetLongDefault(uint16_t, uint16_t) { SDKRaise(QOX_ERR_SOFTWARE); }
void SDKDriverBaseC::TagGetRationalDefault(uint16_t, uint16_t, int32_t*, int32_t*) { SDKRaise(QOX_ERR_SOFTWARE); }
void SDKDriverBaseC::TagGetAsciiDefault(uint16_t, uint16_t, char*) { SDKRaise(QOX_ERR_SOFTWARE); }
int32_t SDKDriverBaseC::TagGetLengthDefault(uint16_t) { SDKRaise(QOX_ERR_SOFTWARE); }
uint16_t SDKDriverBaseC::GetType(uint16_t) { SDKRaise(QOX_ERR_SOFTWARE); }
uint16_t SDKDriverBaseC::GetChoiceCount(uint16_t) { SDKRaise(QOX_ERR_SOFTWARE); }
uint32_t SDKDriverBaseC::GetChoiceFlags(uint16_t) { SDKRaise(QOX_ERR_SOFTWARE); }
int32_t SDKDriverBaseC::GetChoiceLong(uint16_t, uint16_t) { SDKRaise(QOX_ERR_SOFTWARE); }
void SDKDriverBaseC::GetChoiceRational(uint16_t, uint16_t, int32_t*, int32_t*) { SDKRaise(QOX_ERR_SOFTWARE); }
const char* SDKDriverBaseC::GetChoiceAscii(uint16_t, uint16_t) { SDKRaise(QOX_ERR_SOFTWARE); }
uint16_t SDKDriverBaseC::GetChoiceAsciiLen(uint16_t, uint16_t) { SDKRaise(QOX_ERR_SOFTWARE); }
uint16_t SDKDriverBaseC::TagGetAffectCount(uint16_t) { SDKRaise(QOX_ERR_SOFTWARE); }
uint16_t SDKDriverBaseC::TagGetAffect(uint16_t, uint16_t) { SDKRaise(QOX_ERR_SOFTWARE); }
void SDKDriverBaseC::TagSetLong(uint16_t, uint16_t, int32_t) { SDKRaise(QOX_ERR_SOFTWARE); }
void SDKDriverBaseC::TagSetRational(uint16_t, uint16_t, int32_t, int32_t) { SDKRaise(QOX_ERR_SOFTWARE); }
void SDKDriverBaseC::TagSetAscii(uint16_t, const char*) { SDKRaise(QOX_ERR_SOFTWARE); }
void SDKDriverBaseC::TagSetLength(uint16_t, int32_t) { SDKRaise(QOX_ERR_SOFTWARE); }
void SDKDriverBaseC::TagSetDefault(uint16_t) { SDKRaise(QOX_ERR_SOFTWARE); }
void SDKDriverBaseC::TagSaveValue(uint16_t) { SDKRaise(QOX_ERR_SOFTWARE); }
void SDKDriverBaseC::TagRestoreValue(uint16_t) { SDKRaise(QOX_ERR_SOFTWARE); }
void SDKDriverBaseC::TagFlushValue(uint16_t) { SDKRaise(QOX_ERR_SOFTWARE); }
