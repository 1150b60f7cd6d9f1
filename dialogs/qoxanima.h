// The frame-animation class "QoxAnimateCtrlNew", registered with the first kit dialog and
// unregistered with the last. Until the animation unit is built these do nothing.
#pragma once

void SDKRegisterAnimateCtrlClass();
void SDKUnregisterAnimateCtrlClass();
