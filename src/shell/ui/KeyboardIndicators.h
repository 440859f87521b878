// The keyboard's lock states (Caps Lock, Num Lock, Scroll Lock) for the status bar's
// CAP, NUM and SCRL panes, read where the platform reports them.
#pragma once

#include <optional>

/// Each state is on, off, or unknown (no value) where the platform does not report it.
struct KeyboardLocks {
    std::optional<bool> caps, num, scroll;
};

/// Reads the lock states from the X server's keyboard indicators when the program runs on X11;
/// elsewhere (Wayland, offscreen) every state is unknown.
KeyboardLocks ReadKeyboardLocks();
