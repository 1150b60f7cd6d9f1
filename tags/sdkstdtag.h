// The kit's classes of the interface's standard tags, on which a model's tag classes stand.
#pragma once

#include "tags/sdktagarea.h"
#include "tags/sdktagbrit.h"
#include "tags/sdktagcomp.h"
#include "tags/sdktagfeed.h"
#include "tags/sdktaghost.h"
#include "tags/sdktagjob.h"
#include "tags/sdktagmode.h"
#include "tags/sdktagorie.h"
#include "tags/sdktagpage.h"
#include "tags/sdktagprev.h"
#include "tags/sdktagres.h"
#include "tags/sdktagsrc.h"
#include "tags/sdktagwin.h"
