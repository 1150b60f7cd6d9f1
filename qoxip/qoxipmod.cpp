// The image-processing driver modules qoxip.kmn (internal mode) and qoxip2.kmn (standard
// mode). The manager starts a module with QoxMain2(its mode word) after every load and stops
// it with QoxMain2(0) before every unload. The components themselves live in the driver's own
// library, never in a module the manager frees.
#include <atomic>
#include <cstdint>

#include "platform/qoxdefs.h"

namespace {
std::atomic<int32_t> g_mode{0};
}

// The mode word of the last start, 0 once stopped.
extern "C" __attribute__((visibility("default"))) void QOXAPI QoxMain2(int32_t lValue) { g_mode = lValue; }
extern "C" __attribute__((visibility("default"))) int32_t QoxIpMode() { return g_mode; }
