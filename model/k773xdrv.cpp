#include "model/k773xdrv.h"

K773xDriverC::K773xDriverC() = default;
K773xDriverC::~K773xDriverC() = default;
