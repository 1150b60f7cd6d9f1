// Parts of the layer still to come.
#include "uicore.h"
#include "uidrive.h"

namespace plat::ui {
// Registers no control classes and reports that no presenter is active. With nothing to flush,
// wait for or wake, FeedInput hands its input straight to InjectInput.
void RegisterEditClass() {}
void RegisterListBoxClass() {}
void RegisterComboBoxClass() {}
void RegisterScrollBarClass() {}
void RegisterUpDownClass() {}
void RegisterTrackBarClass() {}
void RegisterToolTipClass() {}
bool PresenterActive() { return false; }
void PresenterFlush() {}
void PresenterWait(uint32_t) {}
bool PresenterPoll() { return false; }
void PresenterWake() {}
void PresenterWindowChanged(Window*) {}
void PresenterCursorChanged() {}
void FeedInput(const RawInput& in) { InjectInput(in); }
}  // namespace plat::ui
