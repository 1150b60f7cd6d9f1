// The processor and the processing chain: ordered lists of steps that run over a page.
#pragma once

#include "qoxip/ipcomp.h"

namespace qoxip {

IUnknownC* CreateProcessor();
IUnknownC* CreateChain();

}  // namespace qoxip
