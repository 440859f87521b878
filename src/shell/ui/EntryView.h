// The entry view the frame puts in the splitter's right pane, named in one place.
#pragma once

#include "shell/ui/EntryViewStandIn.h"

using EntryView = CEntryViewStandIn;
