#include "dialogs/qoxanima.h"

void SDKRegisterAnimateCtrlClass() {}
void SDKUnregisterAnimateCtrlClass() {}
