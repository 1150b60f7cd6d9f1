// Inside the window layer: what drives a loop from outside the program, the input script of the
// thread and the presenter.
#pragma once

#include <cstdint>

#include "uicore.h"

namespace plat::ui {

// The thread's input script (script.cpp).
bool ScriptHasSteps();  // a step can be taken now
bool ScriptUsedUp();    // a script was set and has no steps left
void ScriptTakeStep();  // takes the next step (or part of a wait)

// The presenter (presenter.cpp): null operations when none is loaded.
bool PresenterActive();
void PresenterFlush();                   // shows what the surfaces changed
void PresenterWait(uint32_t timeoutMs);  // takes desktop input for at most that long
bool PresenterPoll();                    // takes the desktop input already there; true when any came
void PresenterWake();                    // any thread: ends a wait
void PresenterWindowChanged(Window* root);
void PresenterCursorChanged();
// Raw input from a script step: fed to the presenter (as its own events) when one shows the
// windows, else queued for the thread at once.
void FeedInput(const RawInput& in);

}  // namespace plat::ui
