// Keyboard lock states from the X keyboard extension's named indicators.
#include "shell/ui/KeyboardIndicators.h"

#include <QGuiApplication>

// Xlib defines macros (Bool, None, Status, ...) that clash with Qt: it comes after Qt.
#include <X11/XKBlib.h>

namespace {

// The state of the named indicator, or unknown when the keyboard has no such indicator.
std::optional<bool> ReadIndicator(Display* display, const char* name) {
    const Atom atom = XInternAtom(display, name, True);
    if (atom == 0)
        return std::nullopt;
    int index = 0;
    int state = 0;
    if (!XkbGetNamedIndicator(display, atom, &index, &state, nullptr, nullptr))
        return std::nullopt;
    return state != 0;
}

}  // namespace

KeyboardLocks ReadKeyboardLocks() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return {};
    return {ReadIndicator(display, "Caps Lock"), ReadIndicator(display, "Num Lock"),
            ReadIndicator(display, "Scroll Lock")};
}
