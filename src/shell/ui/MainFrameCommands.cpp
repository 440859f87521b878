// The main frame's commands: what each does and when it is enabled.
#include "shell/ui/MainFrame.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QToolBar>
#include <QUrl>

#include <functional>

#include "entry/ui/EntryPrinting.h"
#include "platform/MessageSink.h"
#include "platform/ui/GbkQString.h"
#include "search/ui/AllIdiomsView.h"
#include "search/ui/RelatedIdioms.h"
#include "search/ui/SearchEdit.h"
#include "search/ui/SearchResultListCtrl.h"
#include "shell/AppSettings.h"
#include "shell/ui/CommandIds.h"
#include "shell/ui/FrameStatusBar.h"
#include "shell/ui/Maker.h"
#include "shell/ui/OptionSheet.h"

using namespace cmd;

namespace {

// Flips the bar by its own hidden flag rather than by whether it is on screen, so it works the
// same while the frame is minimized. UpdateCommands reads that same flag for the View menu's check
// marks.
void ToggleVisible(QWidget* bar) {
    bar->setVisible(bar->isHidden());
}

}  // namespace

// Each command id is bound to one handler. Whatever the handler does, UpdateCommands runs right
// after it, so enabled and checked states follow every command without each handler having to
// refresh them. Both ID_QUERY and ID_SEARCH_IDIOM run OnQuery.
void CMainFrame::ConnectCommands() {
    // A std::map keeps each id once. If an id were listed twice in this initializer, only its
    // first handler would be connected.
    const std::map<int, std::function<void()>> handlers = {
        {ID_IDIOM_SAVE_AS, [this] { OnSaveAs(); }},
        {ID_FILE_PRINT, [this] { m_pPrintCommands->OnFilePrint(this); }},
        {ID_FILE_PRINT_PREVIEW, [this] { m_pPrintCommands->OnFilePrintPreview(this); }},
        {ID_FILE_PRINT_SETUP, [this] { m_pPrintCommands->OnFilePrintSetup(this); }},
        {ID_EDIT_COPY, [this] { m_pInfoView->CopySelection(); }},
        {ID_EDIT_SELECT_ALL, [this] { m_pInfoView->OnSelectAll(); }},
        {ID_QUERY_SELECTION, [this] { OnQuerySelection(); }},
        {ID_SEARCH_SELECTION, [this] { OnSearchSelection(); }},
        {ID_APP_EXIT, [this] { close(); }},
        {ID_BROWSE_PREVIOUS, [this] { m_pAllIdiomsView->PreviousIdiom(); }},
        {ID_BROWSE_NEXT, [this] { m_pAllIdiomsView->NextIdiom(); }},
        {ID_BROWSE_BACK, [this] { m_pAllIdiomsView->Back(); }},
        {ID_BROWSE_FORWARD, [this] { m_pAllIdiomsView->Forward(); }},
        {ID_SEARCH_SOUND_ALIKE, [this] { m_pAllIdiomsView->SearchCurrentSoundAlike(); }},
        {ID_VIEW_TOOLBAR, [this] { ToggleVisible(m_pStandardBar); }},
        {ID_VIEW_QUERY_BAR, [this] { ToggleVisible(m_pQueryBar); }},
        {ID_VIEW_STATUS_BAR, [this] { ToggleVisible(m_pStatusBar); }},
        {ID_VIEW_QUICK_INFO_BAR, [this] { ToggleVisible(m_pPaneBar); }},
        {ID_HELP_CONTENTS, [this] { ShowHelp(); }},
        {ID_TOOLS_OPTIONS, [this] { RunOptions(); }},
        {ID_FONT_PARAGRAPH, [this] { RunOptions(COptionSheet::kFontPage); }},
        {ID_APP_ABOUT, [this] { OnAbout(); }},
        {ID_IDIOM_ADD, [this] { m_pAllIdiomsView->OnAddIdiom(); }},
        {ID_IDIOM_EDIT, [this] { m_pAllIdiomsView->OnEditIdiom(); }},
        {ID_IDIOM_DELETE, [this] { m_pAllIdiomsView->OnDeleteIdiom(); }},
        {ID_HELP_WEB_SITE, [] { QDesktopServices::openUrl(QUrl(maker::kWebSite)); }},
        {ID_HELP_MAIL, [] { QDesktopServices::openUrl(QUrl(maker::kMailTo)); }},
        {ID_QUERY, [this] { OnQuery(); }},
        {ID_SEARCH_IDIOM, [this] { OnQuery(); }},
        {ID_SEARCH_FULL_TEXT, [this] { OnFullTextSearch(); }},
        {ID_FULL_TEXT_CURRENT,
         [this] {
             // A negative current row means no idiom is current. The search is then skipped rather
             // than run on empty text.
             if (m_pAllIdiomsView->GetCurRow() >= 0)
                 m_pAllIdiomsView->RunFullTextSearch(m_pAllIdiomsView->GetCurrentIdiomText());
         }},
        {ID_TRAY_SHOW_HIDE, [this] { TrayToggle(); }},
        {ID_TRAY_EXIT, [this] { OnExitFromTray(); }},
    };
    // Command(id) is expected to return the action for every id in the table, because its
    // triggered signal is connected directly.
    for (const auto& [id, handler] : handlers) {
        // The handler is captured by copy because the map is local and is destroyed when
        // ConnectCommands returns. Capturing it by reference would leave each connection pointing
        // at a dead object.
        connect(Command(id), &QAction::triggered, this, [this, handler = handler] {
            handler();
            // For example, after ID_BROWSE_BACK the Back and Forward items are re-enabled from the
            // query flow's new position, and after a bar toggle its menu check mark is updated.
            UpdateCommands();
        });
    }
}

// Recomputes every command's enabled or checked state from four sources: the document (entry,
// selection), the all-idioms view's query flow (current row, back/forward), the query box text and
// the bars' hidden flags.
void CMainFrame::UpdateCommands() {
    // The bars and views are not all created yet, so reading them would dereference null pointers.
    // The status bar pointer serves as the marker that building is finished.
    if (!m_pStatusBar)
        return;  // still being built
    const CQueryFlow& flow = m_pAllIdiomsView->GetQueryFlow();
    const bool rowCurrent = flow.CanSearchCurrent();
    const bool hasEntry = m_document.HasEntry();
    const auto enable = [this](int id, bool rule) { Command(id)->setEnabled(rule); };
    const auto check = [this](int id, const QWidget* bar) {
        // Checked means not explicitly hidden, which is the same flag ToggleVisible flips.
        Command(id)->setChecked(!bar->isHidden());
    };

    // OnSaveAs also checks HasEntry itself, so the command does nothing even if it is triggered
    // while disabled.
    enable(ID_IDIOM_SAVE_AS, hasEntry);
    enable(ID_FILE_PRINT, true);
    enable(ID_FILE_PRINT_PREVIEW, true);
    enable(ID_FILE_PRINT_SETUP, true);
    enable(ID_EDIT_COPY, m_document.HasSelection());
    enable(ID_EDIT_SELECT_ALL, hasEntry);
    enable(ID_QUERY_SELECTION, m_document.HasSelection());
    enable(ID_SEARCH_SELECTION, m_document.HasSelection());
    enable(ID_FONT_PARAGRAPH, true);
    enable(ID_IDIOM_ADD, true);
    // Editing, deleting, sound-alike search and full-text search of the current idiom all need a
    // row the query flow can act on.
    enable(ID_IDIOM_EDIT, rowCurrent);
    enable(ID_IDIOM_DELETE, rowCurrent);
    enable(ID_SEARCH_SOUND_ALIKE, rowCurrent);
    enable(ID_FULL_TEXT_CURRENT, rowCurrent);
    enable(ID_BROWSE_BACK, flow.CanBack());
    enable(ID_BROWSE_FORWARD, flow.CanForward());
    // Any text counts, so a box holding only spaces still enables Query. OnQuery ignores only an
    // empty string or text that fails to convert.
    enable(ID_QUERY, !m_pQueryEdit->text().isEmpty());
    enable(ID_TOOLS_OPTIONS, true);
    enable(ID_APP_ABOUT, true);
    check(ID_VIEW_TOOLBAR, m_pStandardBar);
    check(ID_VIEW_QUERY_BAR, m_pQueryBar);
    check(ID_VIEW_STATUS_BAR, m_pStatusBar);
    check(ID_VIEW_QUICK_INFO_BAR, m_pPaneBar);
}

// Returns the query box text converted to GBK. It returns nullopt, after showing a warning, when a
// character cannot be represented, so callers only check the result and never warn again.
std::optional<std::string> CMainFrame::QueryBoxText() {
    std::optional<std::string> text = ui::ToGbk(m_pQueryEdit->text());
    if (!text) {
        platform::ShowMessage(
            "查询内容中有成语库无法表示的字符（例如表情符号或生僻字），请修改后再查询。",
            platform::MessageIcon::Warning, "无法查询");
    }
    return text;
}

void CMainFrame::OnQuery() {
    const std::optional<std::string> text = QueryBoxText();
    // A failed conversion has already been reported. An empty string is simply ignored, so no
    // empty entry reaches the recent list.
    if (!text || text->empty())
        return;
    // The text joins the related tree's recent list before the query runs.
    m_pRelatedTree->AddRecent(*text);
    m_pAllIdiomsView->RunQuery(*text);
    UpdateCommands();
}

void CMainFrame::OnFullTextSearch() {
    // Unlike OnQuery, any converted text is passed on here, including an empty string.
    if (const std::optional<std::string> text = QueryBoxText())
        m_pAllIdiomsView->RunFullTextSearch(*text);
    UpdateCommands();
}

// The row indexes the library's full-text results, and each result's position indexes the
// library's entries. Both indexes are range-checked before use, and an out-of-range click does
// nothing.
void CMainFrame::OnFullTextResultClicked(int row) {
    if (row < 0 || row >= m_library.GetFullTextCount())
        return;
    const FullTextResult& result = m_library.GetFullTextResult(row);
    const int position = result.position;
    // The hit list is held by a shared pointer, so the pointer moved into the info view keeps the
    // list alive independently of the result.
    std::shared_ptr<const HitList> hits = result.hits;
    if (position >= m_library.GetCount())
        return;
    // The row is selected first and the highlights are set afterwards. The row is then scrolled
    // near the top so the hit sits close to the top of the list.
    m_pAllIdiomsView->SelectRow(position);
    m_pInfoView->SetHighlights(std::move(hits));
    m_pAllIdiomsView->ScrollRowNearTop(position);
    UpdateCommands();
}

void CMainFrame::OnRowShown(int row) {
    // Entry text is held in GBK and converted to a QString for the status bar.
    m_pStatusBar->SetIdiomText(ui::FromGbk(FieldText(m_library.GetEntry(row).text)));
    m_pInfoView->ShowEntry(m_library, row);
    UpdateCommands();
}

// Empty selection text means nothing usable is selected, and no query runs.
void CMainFrame::OnQuerySelection() {
    const std::string text = m_document.GetSelectionQueryText();
    if (!text.empty())
        m_pAllIdiomsView->RunQuery(text);
}

// Same rule as OnQuerySelection, but the selection feeds a full-text search.
void CMainFrame::OnSearchSelection() {
    const std::string text = m_document.GetSelectionQueryText();
    if (!text.empty())
        m_pAllIdiomsView->RunFullTextSearch(text);
}

// Saves the shown entry as text or HTML. The export form is passed on as the chosen file's
// extension.
void CMainFrame::OnSaveAs() {
    if (!m_document.HasEntry())
        return;
    const QString textFilter = QStringLiteral("文本文件(*.txt)");
    const QString htmlFilter = QStringLiteral("Html网页(*.html)");
    QFileDialog dialog(this, QStringLiteral("另存释义"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({textFilter, htmlFilter});
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    // A name typed without an extension takes the chosen filter's; the extension of the
    // name alone then decides the form.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        // Picking the HTML filter switches the default suffix to html. Any other filter switches
        // it back to txt.
        dialog.setDefaultSuffix(filter == htmlFilter ? QStringLiteral("html")
                                                     : QStringLiteral("txt"));
    });
    // The file is replaced without asking, as saving an entry always did.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The document title, converted from GBK, is offered as the file name.
    dialog.selectFile(ui::FromGbk(m_document.GetTitle()));
    // Closing the dialog or accepting it with no file leaves everything untouched.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    // The path is encoded with the file system's encoding. The suffix is passed as typed, so a
    // name such as a.htm sends htm.
    m_document.SaveExport(QFile::encodeName(path).toStdString(),
                          QFileInfo(path).suffix().toStdString(), m_strProgramFolder);
}

// Every pane that could name an idiom from the old library is emptied, and commands are refreshed.
void CMainFrame::OnLibraryReloaded() {
    if (!m_pStatusBar)
        return;  // reloaded while the window is being built: nothing shows it yet
    m_pAllIdiomsView->OnLibraryReloaded();
    m_pInfoView->ClearEntry();
    m_pStatusBar->SetIdiomText(QString());
    m_pResultList->clear();
    m_pRelatedTree->ClearSoundAlike();
    UpdateCommands();
}

void CMainFrame::OnExitFromTray() {
    // The flag is set before close() so that it is already true while the window handles that
    // close.
    m_bExiting = true;
    close();
}
