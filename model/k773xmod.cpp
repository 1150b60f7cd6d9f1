// The factory of the k773x module.
#include <new>

#include "core/nlvpr.h"
#include "core/sdkerror.h"
#include "model/k773xdrv.h"

SDKDriverBaseC* CreateDriverObject() {
  auto* p = new (std::nothrow) K773xDriverC;
  if (p == nullptr) throw SDKOutOfMemoryC(sizeof(K773xDriverC));
  return p;
}
