// The module's entry point.
#pragma once

#include "platform/qoxdefs.h"

class SDKDriverBaseC;

// The model's factory: builds the driver object of the module (raises -4500 when it cannot).
SDKDriverBaseC* CreateDriverObject();

// The driver of a live handle record of this module, or null for anything else.
SDKDriverBaseC* SDKDriverOfRecord(const void* hRec);

extern "C" QoxResult QOXAPI QoxMain(void* hRec, uint16_t wMsg, QoxParam lParam1, QoxParam lParam2);
