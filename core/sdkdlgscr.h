// The test seam that scripts the module's next dialogs (QoxTestHooksC::pfnRunDialogScript).
#pragma once

#include <cstdint>

// Arms the window layer's input script of the calling thread for the dialogs the module opens next
// (nested ones too) until its steps are used up; "snap NAME" writes the picture NAME into
// lpszSnapFolder. A new script replaces what is left of an earlier one; null clears it. 0 when
// taken, -4501 for a bad script (nothing taken; the bad line logged): an unknown step, a snap
// without a folder, or a NAME that is empty or holds "/" or "..".
int32_t SDKRunDialogScript(const char* lpszScript, const char* lpszSnapFolder);
