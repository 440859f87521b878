// The main frame's dialogs and help: the options sheet, the About box, the help window, and
// the panes kept in step after the list's edit commands.
#include "shell/ui/MainFrame.h"

#include <QTextBrowser>

#include "library/ui/AboutBox.h"
#include "search/ui/AllIdiomsView.h"
#include "search/ui/RelatedIdioms.h"
#include "shell/AppSettings.h"
#include "shell/ui/FrameStatusBar.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/OptionSheet.h"

bool CMainFrame::RunOptions(int page) {
    if (m_pOptionSheet) {
        // Asked again (from the tray menu, say) while it runs.
        m_pOptionSheet->SetActivePage(page);
        m_pOptionSheet->raise();
        m_pOptionSheet->activateWindow();
        return false;
    }
    COptionSheet sheet(m_settings, this);
    // Modal to this window only, so that the help window stays usable beside it.
    sheet.setWindowModality(Qt::WindowModal);
    sheet.SetActivePage(page);
    connect(&sheet, &COptionSheet::applied, this, &CMainFrame::ApplySettings);
    connect(&sheet, &COptionSheet::helpRequested, this,
            [this] { ShowHelp(QString::fromLatin1(CHelpWindow::kOptionsTopic)); });
    m_pOptionSheet = &sheet;
    const bool accepted = sheet.exec() == QDialog::Accepted;
    m_pOptionSheet = nullptr;
    if (!accepted)
        return false;
    sheet.StoreValues(m_settings);
    m_settings.SaveToRegistry();  // says so itself when it cannot
    ApplySettings();
    return true;
}

void CMainFrame::ShowHelp(const QString& topic) {
    if (!m_pHelpWindow) {
        // No parent: a window of its own that no dialog of the frame blocks.
        m_pHelpWindow = std::make_unique<CHelpWindow>(
            QString::fromStdString(m_strProgramFolder) + QStringLiteral("help"));
    }
    m_pHelpWindow->ShowTopic(topic);  // a missing page shows nothing, silently
}

void CMainFrame::OnAbout() {
    if (m_pAboutBox) {
        m_pAboutBox->raise();
        m_pAboutBox->activateWindow();
        return;
    }
    CAboutBox box(m_library, this);
    m_pAboutBox = &box;
    box.exec();
    m_pAboutBox = nullptr;
}

void CMainFrame::OnNoRowShown() {
    m_pInfoView->ClearEntry();
    m_pStatusBar->SetIdiomText(QString());
    UpdateCommands();
}

void CMainFrame::OnLibraryEdited() {
    // The results are kept on their idioms by the library; the panes list them again, so
    // that their rows name the idioms' new positions (a tree emptied by a new query stays so).
    ShowFullTextResults();
    if (m_pRelatedTree->SoundAlikeNode()->childCount() > 0)
        m_pRelatedTree->RefreshSoundAlike(m_library);
    UpdateCommands();
}
