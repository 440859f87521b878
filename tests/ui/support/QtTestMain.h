// The main function of a window test program: offscreen, with a configuration folder of its
// own, so that no test reads or writes the user's settings or sees another test's.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

namespace ui_test {

/// Points XDG_CONFIG_HOME (and the runtime folder) at a fresh temporary folder for the
/// whole program and selects the offscreen platform unless the caller chose another.
class IsolatedEnvironment {
  public:
    IsolatedEnvironment() {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        const QByteArray config = (m_home.path() + "/config").toLocal8Bit();
        const QByteArray runtime = (m_home.path() + "/runtime").toLocal8Bit();
        QDir().mkpath(QString::fromLocal8Bit(config));
        QDir().mkpath(QString::fromLocal8Bit(runtime));
        QFile::setPermissions(QString::fromLocal8Bit(runtime),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner);
        ::setenv("XDG_CONFIG_HOME", config.constData(), 1);
        ::setenv("XDG_RUNTIME_DIR", runtime.constData(), 1);
    }
    QString Path() const { return m_home.path(); }

  private:
    QTemporaryDir m_home;
};

}  // namespace ui_test

/// Use instead of QTEST_MAIN.
#define QUILLMERE_QTEST_MAIN(TestClass)                      \
    int main(int argc, char** argv) {                        \
        ui_test::IsolatedEnvironment environment;            \
        QApplication app(argc, argv);                        \
        QStandardPaths::setTestModeEnabled(true);            \
        TestClass test;                                      \
        return QTest::qExec(&test, argc, argv);              \
    }
