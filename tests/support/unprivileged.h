// Runs a check where file modes hold: a process running as root reads and writes any file, so
// there the check runs in a forked child that first drops to the unprivileged user "nobody".
#pragma once

#include <functional>

enum class UnprivilegedE { kTrue, kFalse, kCannotDrop };

// What fn answered, run without privileges; kCannotDrop when root could not give them up.
UnprivilegedE RunUnprivileged(const std::function<bool()>& fn);
