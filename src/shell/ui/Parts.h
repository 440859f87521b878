// The window parts the frame is built from, named in one place: the pane bar, its tab
// control, the program's images, the single-instance guard and the keyboard indicators.
#pragma once

#include "shell/ui/PartsStandIn.h"

namespace parts {
using standin::CCoolBar;
using standin::CCoolTabCtrl;
using standin::CSingleInstance;
using standin::KeyboardLocks;
using standin::ReadKeyboardLocks;
namespace res = standin::res;
}  // namespace parts
