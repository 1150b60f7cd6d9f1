// The window layer, all of it: windows and messages, drawing, resources, dialogs, controls, the
// shell's services and the test kit.
#pragma once

#include "controls.h"
#include "dialog.h"
#include "gdi.h"
#include "resource.h"
#include "shell.h"
#include "testkit.h"
#include "uimsg.h"
#include "uistyle.h"
#include "uitypes.h"
#include "window.h"
