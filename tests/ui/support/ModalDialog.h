// Acting on a modal dialog from a window test: the dialog's exec() blocks the test, so the
// test hands over what to do once the dialog is up.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <functional>

namespace ui_test {

/// Runs `act` on the modal dialog of type T that the next call opens. A dialog that `act`
/// leaves open (a check in it failed, or the test cancels on purpose) is cancelled, so that
/// the test goes on.
template <typename T>
void WhenModalOpens(QObject* context, std::function<void(T&)> act) {
    QTimer::singleShot(0, context, [act] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        QVERIFY2(dialog != nullptr, "the dialog did not open");
        act(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

}  // namespace ui_test
