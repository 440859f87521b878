// CQuillmereApp: the application object. It keeps a second copy from running, finds the
// program folder, owns the settings record and starts the main frame.
#pragma once

#include <QObject>

#include <memory>
#include <string>

#include "shell/AppSettings.h"
#include "shell/ui/MessageBoxSink.h"
#include "shell/ui/SingleInstance.h"
#include "shell/ui/TrayIcon.h"

class CMainFrame;

class CQuillmereApp : public QObject {
    Q_OBJECT
  public:
    /// What start-up may be given instead of the running program's own: the program folder
    /// (ending with '/'), the single-instance key, the tray probe and where messages go.
    /// Empty means the default (message boxes for the messages).
    struct Options {
        std::string programFolder;
        QString instanceKey;
        TrayAvailability trayAvailable;
        platform::IMessageSink* messageSink = nullptr;
    };
    CQuillmereApp();
    explicit CQuillmereApp(Options options);
    ~CQuillmereApp() override;

    /// Start-up: hands over to a running copy (false), binds and loads the settings, builds
    /// the main frame (false when the library cannot be loaded, after its message) and shows
    /// it or hides it to the tray. Messages are shown as message boxes from here on.
    bool InitInstance();
    /// After InitInstance returned false: whether a running copy took over (a normal end)
    /// rather than start-up failing.
    bool HandedOver() const { return m_bHandedOver; }
    /// Runs the event loop until the main frame closes; returns the exit code.
    int Run();

    const std::string& GetProgramFolder() const { return m_strProgramFolder; }
    CAppSettings& GetSettings() { return m_settings; }
    CMainFrame* GetMainFrame() const { return m_pMainFrame.get(); }

  private:
    Options m_options;
    bool m_bHandedOver = false;
    std::string m_strProgramFolder;
    CAppSettings m_settings;
    CMessageBoxSink m_messageSink;
    std::unique_ptr<platform::ScopedMessageSink> m_pSinkScope;
    std::unique_ptr<CSingleInstance> m_pInstance;
    std::unique_ptr<CMainFrame> m_pMainFrame;
};
