// The driver's own pipeline end: a module entry that turns the messages reaching it back into
// scan messages of a filter stage's output queue.
#pragma once

#include <cstdint>

#include "platform/qoxdefs.h"

class SDKQueueC;

// The element's start parameter: the opener fills it and keeps it alive while the element is open.
struct SDKFiltMiniContextC {
  int32_t lReserved = 0;
  SDKQueueC* pQueue = nullptr;
};

// Opened as a pipeline element from its address. Each element keeps the context of its own start
// message (by the handle the pipeline gives it), so two open elements never cross-deliver.
QoxResult QOXAPI FiltMini(void* hRec, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2);
