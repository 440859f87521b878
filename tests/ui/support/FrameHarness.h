// A main frame for window tests: a program folder of its own holding a copy of the window
// tests' idiom library, a registry store in memory, recorded messages and a tray probe the
// test sets.
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>

#include "platform/Gbk.h"
#include "platform/MessageSink.h"
#include "platform/RegistryMemory.h"
#include "shell/AppSettings.h"
#include "shell/ui/MainFrame.h"

namespace ui_test {

/// GBK bytes of a UTF-8 literal.
inline std::string Gbk(std::string_view utf8) {
    return gbk::Literal(utf8);
}

/// A program folder with data/IdmDat.Idx and data/IdmDat.Dat copied from the window tests'
/// library (built from tests/ui/data/window-idioms.tsv, a frozen list), and the help pages
/// copied from the build.
class ProgramFolder {
  public:
    ProgramFolder() {
        QDir().mkpath(m_dir.path() + "/help");
        const QDir help(QStringLiteral(QUILLMERE_PROGRAM_DIR "/help"));
        for (const QString& name : help.entryList(QDir::Files)) {
            if (!QFile::copy(help.filePath(name), m_dir.path() + "/help/" + name))
                qFatal("cannot copy %s", qPrintable(help.filePath(name)));
        }
        QDir().mkpath(m_dir.path() + "/data");
        for (const char* name : {"IdmDat.Idx", "IdmDat.Dat"}) {
            const QString from = QStringLiteral(QUILLMERE_UI_TEST_LIBRARY_DIR "/") + name;
            const QString to = m_dir.path() + "/data/" + name;
            if (!QFile::copy(from, to))
                qFatal("cannot copy %s", qPrintable(from));
            QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    std::string Path() const { return m_dir.path().toStdString() + "/"; }
    QString File(const QString& name) const { return m_dir.path() + "/" + name; }

  private:
    QTemporaryDir m_dir;
};

/// Everything a frame needs, isolated per test. Frames made one after another share the
/// registry store, as runs of the program share the user's.
class FrameHarness {
  public:
    explicit FrameHarness(bool trayAvailable = false) : m_bTrayAvailable(trayAvailable) {}

    /// Makes a new frame (dropping any earlier one), builds it and shows it as start-up does.
    CMainFrame& Start() {
        m_pFrame.reset();
        m_pFrame = std::make_unique<CMainFrame>(settings, folder.Path(),
                                                [this] { return m_bTrayAvailable; });
        if (!m_pFrame->Create())
            qFatal("the frame could not be created");
        m_pFrame->ShowAtStartUp();
        return *m_pFrame;
    }
    CMainFrame& Frame() { return *m_pFrame; }
    void Stop() { m_pFrame.reset(); }

    platform::MemoryRegistryStore store;
    platform::ScopedRegistryStore storeScope{store};
    platform::RecordingMessageSink messages;
    platform::ScopedMessageSink messageScope{messages};
    CAppSettings settings;
    ProgramFolder folder;

  private:
    bool m_bTrayAvailable;
    std::unique_ptr<CMainFrame> m_pFrame;
};

}  // namespace ui_test
