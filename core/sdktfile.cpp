// Tag values in a settings file and through the host's writer and reader. Not built yet: each
// operation answers the software error until the settings-file layer replaces this file.
#include "core/sdkdrvr.h"

void SDKDriverBaseC::TagSaveFile(const char*, const char*) { SDKRaise(QOX_ERR_SOFTWARE); }
void SDKDriverBaseC::TagRestoreFile(const char*, const char*) { SDKRaise(QOX_ERR_SOFTWARE); }
void SDKDriverBaseC::TagSaveFileEx(SDKTagWriterProc, void*) { SDKRaise(QOX_ERR_SOFTWARE); }
void SDKDriverBaseC::TagRestoreFileEx(SDKTagReaderProc, void*) { SDKRaise(QOX_ERR_SOFTWARE); }
