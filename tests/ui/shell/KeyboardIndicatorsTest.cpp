// Tests of ReadKeyboardLocks: unknown where the platform reports nothing; on X11 (run with
// QT_QPA_PLATFORM=xcb on a test display) it follows the lock the server holds.
#include "shell/ui/KeyboardIndicators.h"

#include "ui/support/QtTestMain.h"

#include <QGuiApplication>
#include <QTest>

#include <X11/XKBlib.h>

class KeyboardIndicatorsTest : public QObject {
    Q_OBJECT

  private slots:
    // Skipped on X11, where the lock state is known; every other platform must report all three
    // locks as unknown.
    void unknownWithoutX11() {
        if (QGuiApplication::platformName() == QStringLiteral("xcb"))
            QSKIP("runs on X11");
        const KeyboardLocks locks = ReadKeyboardLocks();
        QVERIFY(!locks.caps.has_value());
        QVERIFY(!locks.num.has_value());
        QVERIFY(!locks.scroll.has_value());
    }

    // Skipped unless Qt runs on xcb with an open display.
    void followsCapsLockOnX11() {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11 || !x11->display())
            QSKIP("needs an X11 display (QT_QPA_PLATFORM=xcb)");
        Display* display = x11->display();
        // The current Caps Lock state is kept so the test can restore it at the end.
        const bool wasOn = ReadKeyboardLocks().caps.value_or(false);
        for (const bool on : {true, false}) {
            // Sets Caps Lock on the core keyboard through XKB, first on, then off; XSync makes the
            // server handle the request before polling.
            XkbLockModifiers(display, XkbUseCoreKbd, LockMask, on ? LockMask : 0);
            XSync(display, False);
            // Polled with QTRY, since the state read back may lag behind the request.
            QTRY_COMPARE(ReadKeyboardLocks().caps, std::optional<bool>(on));
        }
        // Restores the Caps Lock state found at the start.
        XkbLockModifiers(display, XkbUseCoreKbd, LockMask, wasOn ? LockMask : 0);
        XSync(display, False);
        // On X11 Num Lock is reported as known, whatever its state.
        QVERIFY(ReadKeyboardLocks().num.has_value());
    }
};

QUILLMERE_QTEST_MAIN(KeyboardIndicatorsTest)
#include "KeyboardIndicatorsTest.moc"
