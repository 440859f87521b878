// Start-up of the desktop program.
#include "shell/ui/QuillmereApp.h"

#include <QApplication>

#include "platform/ProgramFolder.h"
#include "shell/ui/MainFrame.h"

CQuillmereApp::CQuillmereApp() = default;

CQuillmereApp::CQuillmereApp(Options options) : m_options(std::move(options)) {}

CQuillmereApp::~CQuillmereApp() {
    // The frame's panes may still show messages while they go.
    m_pMainFrame.reset();
}

bool CQuillmereApp::InitInstance() {
    m_pInstance = std::make_unique<CSingleInstance>(
        m_options.instanceKey.isEmpty() ? CSingleInstance::DefaultKey()
                                        : m_options.instanceKey);
    if (!m_pInstance->Acquire()) {
        m_bHandedOver = true;  // the running copy was asked to show itself
        return false;
    }

    m_pSinkScope = std::make_unique<platform::ScopedMessageSink>(
        m_options.messageSink ? *m_options.messageSink : m_messageSink);
    m_strProgramFolder =
        m_options.programFolder.empty() ? platform::GetProgramFolder() : m_options.programFolder;

    // Neither failure stops start-up: the defaults stay in force.
    m_settings.BindRegistryKey(platform::RegistryRoot::LocalMachine,
                               std::string(CAppSettings::kOptionsKeyPath));
    m_settings.LoadFromRegistry();

    // The frame lives in the tray at times: the program ends when it closes, not when its
    // last visible window goes.
    QApplication::setQuitOnLastWindowClosed(false);
    m_pMainFrame =
        std::make_unique<CMainFrame>(m_settings, m_strProgramFolder, m_options.trayAvailable);
    if (!m_pMainFrame->Create()) {
        m_pMainFrame.reset();
        return false;
    }
    connect(m_pMainFrame.get(), &CMainFrame::closed, qApp, &QCoreApplication::quit,
            Qt::QueuedConnection);
    connect(m_pInstance.get(), &CSingleInstance::activationRequested, m_pMainFrame.get(),
            &CMainFrame::Activate);
    m_pMainFrame->ShowAtStartUp();
    return true;
}

int CQuillmereApp::Run() {
    return QApplication::exec();
}
