// Building the main frame: the client area with the library, the commands, menus, toolbars,
// status bar, pane bar and tray icon, and the window's states.
#include "shell/ui/MainFrame.h"

#include <QCloseEvent>
#include <QFileSystemWatcher>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "entry/ui/EntryPrinting.h"
#include "res/Resources.h"
#include "search/ui/AllIdiomsView.h"
#include "search/ui/RelatedIdioms.h"
#include "search/ui/SearchEdit.h"
#include "search/ui/SearchResultListCtrl.h"
#include "shell/AppSettings.h"
#include "shell/ui/CommandIds.h"
#include "shell/ui/CommandTable.h"
#include "shell/ui/FrameStatusBar.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/Maker.h"
#include "shell/ui/SingleInstance.h"
#include "shell/ui/WindowPlacement.h"

using namespace cmd;

namespace {

// The command table's strings are UTF-8; passing the length converts a string_view that need not
// end in a null.
QString ToQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

// Only sets up the window itself; Create() must run next to load the library and build the panes,
// menus and commands.
CMainFrame::CMainFrame(CAppSettings& settings, std::string programFolder,
                       TrayAvailability trayAvailable, QWidget* parent)
    : QMainWindow(parent),
      m_settings(settings),
      m_strProgramFolder(std::move(programFolder)),
      m_trayIcon(std::move(trayAvailable), this) {
    setObjectName(QStringLiteral("MainFrame"));
    setWindowTitle(QStringLiteral("墨澜通"));
    setWindowIcon(res::AppIcon());
}

CMainFrame::~CMainFrame() {
    // The panes report their hiding while the window goes: nobody is left to listen.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
    m_trayIcon.Remove();
    // The views read the library and the document, members that are gone by the time the
    // window's own destructor hides and deletes its children: the views go first. (A list
    // with a layout pending would otherwise ask the gone library for its rows.)
    delete m_pSplitter;
    // The list and the entry view were children of the splitter and went with it; their pointers
    // are cleared so none dangles.
    m_pSplitter = nullptr;
    m_pAllIdiomsView = nullptr;
    m_pInfoView = nullptr;
}

// The order matters: the library loads before the views that read it, the actions exist before the
// menus and bars that look them up by id, the tray menu before the tray icon takes it, the search
// menu before the query button takes it, and every pane before ConnectPanes wires them. Placement
// is restored only once the bars and dock exist with their object names.
bool CMainFrame::Create() {
    if (!CreateClient())
        return false;
    CreateActions();
    CreateTrayMenu();
    // The tray icon is installed only when the Minimize setting is on; ApplySettings adds or
    // removes it later.
    if (m_settings.m_nMinimize)
        InstallTrayIcon();
    CreateMenus();
    CreateToolBars();
    CreateStatusBar();
    CreatePaneBar();
    ConnectPanes();
    ConnectCommands();
    RestorePlacement();
    UpdateCommands();
    // The window opens with the query box focused and its text selected, so typing replaces it.
    m_pQueryEdit->setFocus();
    m_pQueryEdit->selectAll();
    return true;
}

bool CMainFrame::CreateClient() {
    // m_strProgramFolder ends with '/', so these name files in its data folder. A failed load
    // returns before any widget is made, and Create() gives up.
    m_library.SetIndexPath(m_strProgramFolder + "data/IdmDat.Idx");
    m_library.SetDataPath(m_strProgramFolder + "data/IdmDat.Dat");
    if (!m_library.Load())
        return false;
    m_library.SetSoundAlikePrecision(SoundAlikePrecision(m_settings.m_nSearchParam));

    WatchDataFolder();

    // The splitter owns both views; neither can be dragged to nothing, the list keeps its 200
    // pixels on resize (stretch 0) and the entry view takes any extra width (stretch 1).
    m_pSplitter = new QSplitter(Qt::Horizontal, this);
    m_pAllIdiomsView = new CAllIdiomsView(m_library, m_pSplitter);
    m_pInfoView = new CIdiomInfoView(m_document, m_settings, m_strProgramFolder, m_pSplitter);
    // The print commands work through the entry view, so they are made after it.
    m_pPrintCommands = std::make_unique<CEntryPrintCommands>(*m_pInfoView);
    m_pAllIdiomsView->setMinimumWidth(100);
    m_pSplitter->setChildrenCollapsible(false);
    m_pSplitter->setStretchFactor(0, 0);
    m_pSplitter->setStretchFactor(1, 1);
    m_pSplitter->setSizes({200, 600});
    setCentralWidget(m_pSplitter);
    return true;
}

void CMainFrame::CreateActions() {
    // One action per table entry, kept in m_commands under its id; ID_QUERY_EDIT gets none, so
    // Command() returns null for it.
    for (const CommandInfo& info : CommandTable()) {
        if (info.id == ID_QUERY_EDIT)
            continue;  // the query box itself stands in the toolbar
        auto* action = new QAction(ToQString(MenuLabel(info)), this);
        action->setData(info.id);
        action->setStatusTip(ToQString(Prompt(info)));
        action->setToolTip(ToQString(Tooltip(info)));
        // Entries without a tab-separated accelerator get no shortcut.
        if (!Accelerator(info).empty())
            action->setShortcut(QKeySequence(ToQString(Accelerator(info))));
        action->setIcon(res::CommandIcon(info.id));
        // Added to the window, so that its accelerator works whichever pane has the focus.
        addAction(action);
        m_commands.emplace(info.id, action);
    }
    // These View commands show a check mark; each id must be in the table, since the action is
    // used directly.
    for (int id : {ID_VIEW_TOOLBAR, ID_VIEW_QUERY_BAR, ID_VIEW_STATUS_BAR, ID_VIEW_QUICK_INFO_BAR})
        Command(id)->setCheckable(true);
    // The show/hide entry appears without an icon in the tray menu.
    Command(ID_TRAY_SHOW_HIDE)->setIcon(QIcon());
}

QAction* CMainFrame::Command(int id) const {
    const auto it = m_commands.find(id);
    return it == m_commands.end() ? nullptr : it->second;
}

// A zero id adds a separator. The same QAction can sit in several menus and bars, so enabling or
// checking it shows everywhere at once.
QMenu* CMainFrame::NewMenu(const QString& title, std::initializer_list<int> ids) {
    auto* menu = new QMenu(title, this);
    for (int id : ids) {
        if (id == 0) {
            menu->addSeparator();
        } else {
            menu->addAction(Command(id));
        }
    }
    // Each menu refreshes every command's state just before it opens.
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommands);
    return menu;
}

// Gives a command a second entry with other text: the copy takes the command's icon and status
// tip, triggers the command, and follows its enabled state through changed(). It sets no shortcut
// of its own, so the key written after the tab only labels the command's window-wide shortcut.
QAction* CMainFrame::Proxy(int id, const QString& text, QObject* parent) {
    QAction* command = Command(id);
    auto* proxy = new QAction(command->icon(), text, parent);
    proxy->setStatusTip(command->statusTip());
    proxy->setEnabled(command->isEnabled());
    connect(proxy, &QAction::triggered, command, &QAction::trigger);
    connect(command, &QAction::changed, proxy,
            [proxy, command] { proxy->setEnabled(command->isEnabled()); });
    return proxy;
}

void CMainFrame::CreateMenus() {
    QMenuBar* bar = menuBar();
    bar->addMenu(NewMenu(QStringLiteral("文件(&F)"),
                         {ID_IDIOM_SAVE_AS, 0, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW,
                          ID_FILE_PRINT_SETUP, 0, ID_APP_EXIT}));
    bar->addMenu(NewMenu(
        QStringLiteral("编辑(&E)"),
        {ID_EDIT_COPY, ID_EDIT_SELECT_ALL, 0, ID_IDIOM_ADD, ID_IDIOM_EDIT, ID_IDIOM_DELETE}));
    bar->addMenu(
        NewMenu(QStringLiteral("浏览(&B)"), {ID_BROWSE_PREVIOUS, ID_BROWSE_NEXT, 0, ID_BROWSE_BACK,
                                             ID_BROWSE_FORWARD, 0, ID_SEARCH_SOUND_ALIKE}));
    bar->addMenu(NewMenu(
        QStringLiteral("视图(&V)"),
        {ID_VIEW_TOOLBAR, ID_VIEW_QUERY_BAR, ID_VIEW_STATUS_BAR, 0, ID_VIEW_QUICK_INFO_BAR}));
    bar->addMenu(NewMenu(QStringLiteral("工具(&T)"), {ID_TOOLS_OPTIONS}));
    bar->addMenu(NewMenu(QStringLiteral("帮助(&H)"),
                         {ID_HELP_CONTENTS, 0, ID_HELP_WEB_SITE, ID_HELP_MAIL, 0, ID_APP_ABOUT}));

    // The drop-down of the query button.
    m_pSearchMenu = NewMenu(QString(), {ID_SEARCH_IDIOM, ID_SEARCH_FULL_TEXT});

    // The context menu of the all-idioms list.
    m_pListMenu = NewMenu(QString(), {ID_IDIOM_ADD, ID_IDIOM_EDIT, ID_IDIOM_DELETE, 0});
    // Proxies give shared commands the shorter wording this menu uses.
    m_pListMenu->addAction(
        Proxy(ID_IDIOM_SAVE_AS, QStringLiteral("保存成语解释(&S)...\tCtrl+S"), m_pListMenu));
    m_pListMenu->addSeparator();
    m_pListMenu->addAction(
        Proxy(ID_SEARCH_SOUND_ALIKE, QStringLiteral("搜索音近成语(&I)"), m_pListMenu));
    // ID_FULL_TEXT_CURRENT appears in no main menu, so the command itself is added rather than a
    // proxy.
    m_pListMenu->addAction(Command(ID_FULL_TEXT_CURRENT));

    // The context menu of the entry view.
    m_pEntryMenu = NewMenu(QString(), {ID_BROWSE_BACK, ID_BROWSE_FORWARD, 0});
    m_pEntryMenu->addAction(
        Proxy(ID_EDIT_SELECT_ALL, QStringLiteral("全选(&A)\tCtrl+A"), m_pEntryMenu));
    m_pEntryMenu->addAction(Command(ID_EDIT_COPY));
    m_pEntryMenu->addAction(
        Proxy(ID_IDIOM_SAVE_AS, QStringLiteral("保存(&S)...\tCtrl+S"), m_pEntryMenu));
    m_pEntryMenu->addAction(Proxy(ID_FILE_PRINT, QStringLiteral("打印(&P)\tCtrl+P"), m_pEntryMenu));
    m_pEntryMenu->addSeparator();
    m_pEntryMenu->addAction(Command(ID_QUERY_SELECTION));
    m_pEntryMenu->addAction(Command(ID_SEARCH_SELECTION));
    m_pEntryMenu->addSeparator();
    m_pEntryMenu->addAction(Proxy(ID_IDIOM_EDIT, QStringLiteral("编辑(&E)..."), m_pEntryMenu));
    m_pEntryMenu->addSeparator();
    m_pEntryMenu->addAction(Command(ID_FONT_PARAGRAPH));
}

void CMainFrame::CreateTrayMenu() {
    m_pTrayMenu = NewMenu(QString(), {ID_TRAY_SHOW_HIDE, 0});
    m_pTrayMenu->addAction(Proxy(ID_TOOLS_OPTIONS, QStringLiteral("设置(&O)..."), m_pTrayMenu));
    m_pTrayMenu->addAction(Proxy(ID_HELP_CONTENTS, QStringLiteral("帮助(&H)"), m_pTrayMenu));
    m_pTrayMenu->addAction(Proxy(ID_APP_ABOUT, QStringLiteral("关于墨澜通(&A)..."), m_pTrayMenu));
    m_pTrayMenu->addSeparator();
    m_pTrayMenu->addAction(Command(ID_TRAY_EXIT));
    m_pTrayMenu->setDefaultAction(Command(ID_TRAY_SHOW_HIDE));
}

void CMainFrame::CreateToolBars() {
    // Object names let saveState() and restoreState() match each bar between runs.
    m_pStandardBar = addToolBar(QStringLiteral("标准工具栏"));
    m_pStandardBar->setObjectName(QStringLiteral("StandardBar"));
    for (int id : {ID_IDIOM_SAVE_AS, ID_EDIT_COPY, ID_FILE_PRINT, 0, ID_IDIOM_ADD, ID_IDIOM_DELETE,
                   0, ID_BROWSE_PREVIOUS, ID_BROWSE_NEXT, 0, ID_TOOLS_OPTIONS, 0, ID_APP_ABOUT}) {
        if (id == 0) {
            m_pStandardBar->addSeparator();
        } else {
            m_pStandardBar->addAction(Command(id));
        }
    }

    // Each bar docks in a row of its own.
    addToolBarBreak();
    m_pQueryBar = addToolBar(QStringLiteral("成语查询栏"));
    m_pQueryBar->setObjectName(QStringLiteral("QueryBar"));
    m_pQueryEdit = new CSearchEdit(m_pQueryBar);
    // The query box has a table entry but no action; its prompt and tooltip are read from the
    // entry here.
    const CommandInfo* box = FindCommand(ID_QUERY_EDIT);
    m_pQueryEdit->setStatusTip(ToQString(Prompt(*box)));
    m_pQueryEdit->setToolTip(ToQString(Tooltip(*box)));
    m_pQueryEdit->setFixedWidth(400);
    m_pQueryBar->addWidget(m_pQueryEdit);
    m_pQueryBar->addAction(Command(ID_QUERY));
    // widgetForAction gives the button made for the query action; with MenuButtonPopup a click
    // runs the query and the arrow opens the search menu, which must already exist.
    if (auto* button =
            qobject_cast<QToolButton*>(m_pQueryBar->widgetForAction(Command(ID_QUERY)))) {
        button->setMenu(m_pSearchMenu);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    m_pQueryBar->addAction(Command(ID_BROWSE_BACK));
    m_pQueryBar->addAction(Command(ID_BROWSE_FORWARD));
}

void CMainFrame::CreateStatusBar() {
    // The idle text is the program name followed by the version and the web site.
    m_pStatusBar = new CFrameStatusBar(
        QStringLiteral("墨澜通 %1 %2").arg(maker::kVersion, maker::kWebSite), this);
    setStatusBar(m_pStatusBar);
}

void CMainFrame::CreatePaneBar() {
    m_pPaneBar = new CCoolBar(QStringLiteral("快捷信息栏"), this);
    m_pPaneBar->setObjectName(QStringLiteral("QuickInfoBar"));
    m_pTabCtrl = new CCoolTabCtrl(m_pPaneBar, CCoolTabCtrl::kTabsAtBottom);
    m_pRelatedTree =
        new CRelatedIdioms(m_settings,
                           {res::ListImage(res::kGroupImage), res::ListImage(res::kRecentImage),
                            res::ListImage(res::kSoundAlikeImage)},
                           m_pTabCtrl);
    m_pResultList = new CSearchResultListCtrl(res::ListImage(res::kFullTextImage), m_pTabCtrl);
    // Page order fixes the tab indices ShowQuickInfoTab uses: 0 related idioms, 1 full-text
    // results.
    m_pTabCtrl->AddPage(m_pRelatedTree, QStringLiteral("相关成语"),
                        res::TabIcon(res::kRelatedIdiomsIcon));
    m_pTabCtrl->AddPage(m_pResultList, QStringLiteral("全文搜索"),
                        res::TabIcon(res::kFullTextIcon));
    m_pRelatedTree->InitTree();
    m_pTabCtrl->Refresh();
    m_pPaneBar->setWidget(m_pTabCtrl);
    addDockWidget(Qt::LeftDockWidgetArea, m_pPaneBar);
    // Sets the dock's starting width; a restored state later in Create() replaces it.
    resizeDocks({m_pPaneBar}, {200}, Qt::Horizontal);
}

void CMainFrame::ConnectPanes() {
    connect(m_pQueryEdit, &CSearchEdit::queryRequested, this, &CMainFrame::OnQuery);
    // Typing only changes whether the query button is enabled.
    connect(m_pQueryEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { Command(cmd::ID_QUERY)->setEnabled(!text.isEmpty()); });

    connect(m_pAllIdiomsView, &CAllIdiomsView::rowShown, this, &CMainFrame::OnRowShown);
    connect(m_pAllIdiomsView, &CAllIdiomsView::noRowShown, this, &CMainFrame::OnNoRowShown);
    connect(m_pAllIdiomsView, &CAllIdiomsView::libraryEdited, this, &CMainFrame::OnLibraryEdited);
    // The related tree lists the new sound-alike results; its tab comes forward only when there is
    // at least one.
    connect(m_pAllIdiomsView, &CAllIdiomsView::soundAlikeSearched, this, [this](int count) {
        m_pRelatedTree->RefreshSoundAlike(m_library);
        if (count > 0)
            ShowQuickInfoTab(0);
    });
    connect(m_pAllIdiomsView, &CAllIdiomsView::fullTextSearched, this, [this] {
        ShowFullTextResults();
        ShowQuickInfoTab(1);
    });
    m_pAllIdiomsView->setContextMenuPolicy(Qt::CustomContextMenu);
    // The request's point is in viewport coordinates, hence the mapping through viewport() to
    // place the menu on screen.
    connect(m_pAllIdiomsView, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        m_pListMenu->exec(m_pAllIdiomsView->viewport()->mapToGlobal(at));
    });

    m_pInfoView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_pInfoView, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { m_pEntryMenu->exec(m_pInfoView->viewport()->mapToGlobal(at)); });
    // A new selection in the entry view re-runs the command rules.
    connect(m_pInfoView, &CIdiomInfoView::selectionChanged, this, &CMainFrame::UpdateCommands);

    connect(m_pRelatedTree, &CRelatedIdioms::recentQueryChosen, this,
            [this](const std::string& text) {
                m_pAllIdiomsView->RunQuery(text);
                UpdateCommands();
            });
    connect(m_pRelatedTree, &CRelatedIdioms::soundAlikeChosen, this, [this](int position) {
        m_pAllIdiomsView->SelectRow(position);
        m_pAllIdiomsView->ScrollRowNearTop(position);
        UpdateCommands();
    });
    connect(m_pResultList, &CSearchResultListCtrl::resultClicked, this,
            &CMainFrame::OnFullTextResultClicked);

    connect(&m_trayIcon, &CTrayIcon::doubleClicked, this, &CMainFrame::TrayToggle);
    // Showing or hiding a bar, by whatever means, re-runs the command rules so the View menu's
    // checks can follow.
    for (QToolBar* bar : {m_pStandardBar, m_pQueryBar})
        connect(bar, &QToolBar::visibilityChanged, this, &CMainFrame::UpdateCommands);
    connect(m_pPaneBar, &QDockWidget::visibilityChanged, this, &CMainFrame::UpdateCommands);

    setTabOrder(m_pQueryEdit, m_pAllIdiomsView);
    setTabOrder(m_pAllIdiomsView, m_pInfoView);
    setTabOrder(m_pInfoView, m_pRelatedTree);
    setTabOrder(m_pRelatedTree, m_pResultList);
}

void CMainFrame::WatchDataFolder() {
    // The command-line tool may edit the library while the window is open: a change in the
    // data folder has the library check its files, and reload them when they changed.
    m_library.SetReloadHandler([this] { OnLibraryReloaded(); });
    // Each directoryChanged restarts the single-shot timer, so the check runs once, 200 ms after
    // the last change of a burst.
    m_pReloadTimer = new QTimer(this);
    m_pReloadTimer->setSingleShot(true);
    m_pReloadTimer->setInterval(200);
    connect(m_pReloadTimer, &QTimer::timeout, this, [this] { m_library.ReloadIfChanged(); });
    auto* watcher =
        new QFileSystemWatcher({QString::fromStdString(m_strProgramFolder + "data")}, this);
    connect(watcher, &QFileSystemWatcher::directoryChanged, m_pReloadTimer,
            qOverload<>(&QTimer::start));
}

int CMainFrame::SoundAlikePrecision(int searchParam) {
    // Integer division: 0 gives 6, 55 gives 6 + 220/110 = 8, and 100 gives 6 + 400/110 = 9, so
    // slider positions 0..100 map to 6..9.
    return 6 + (4 * searchParam) / 110;
}

QString CMainFrame::GetStatusIdiomText() const {
    return m_pStatusBar->GetIdiomText();
}

void CMainFrame::ShowFullTextResults() {
    m_pResultList->ShowResults(m_library);
}

void CMainFrame::ShowQuickInfoTab(int index) {
    if (m_pPaneBar->isHidden())
        m_pPaneBar->show();
    m_pTabCtrl->SetActivePage(index);
    UpdateCommands();
}

void CMainFrame::ApplySettings() {
    m_library.SetSoundAlikePrecision(SoundAlikePrecision(m_settings.m_nSearchParam));
    m_pInfoView->ApplySettings();
    // Turning the setting on installs the icon only when none is shown; m_bTrayIconShown then
    // records whether it got installed.
    if (m_settings.m_nMinimize && !m_bTrayIconShown) {
        InstallTrayIcon();
    } else if (!m_settings.m_nMinimize && m_bTrayIconShown) {
        // Turning the tray off while the window is hidden there shows the window first, since
        // nothing would bring it back once the icon goes.
        if (m_bHiddenToTray)
            TrayToggle();
        m_trayIcon.Remove();
        m_bTrayIconShown = false;
    }
    UpdateCommands();
}

// --- The tray and the window's states ------------------------------------------------------

void CMainFrame::InstallTrayIcon() {
    // Create's result records whether an icon is now in the tray; the tray menu must already
    // exist.
    m_bTrayIconShown =
        m_trayIcon.Create(res::TrayIcon(), QStringLiteral("智能墨澜通"), m_pTrayMenu);
}

void CMainFrame::ShowAtStartUp() {
    // Hidden at start-up means the window is simply never shown; the notice tells the user where
    // the program is and counts as given, so TrayToggle does not repeat it.
    if (m_settings.m_nMinimize && m_bTrayIconShown) {
        m_bHiddenToTray = true;
        m_trayIcon.ShowNotice(
            QStringLiteral("墨澜通"),
            QStringLiteral("墨澜通已在系统托盘中运行，双击托盘图标打开查询窗口。"));
        m_bNoticeShown = true;
    } else {
        show();
        m_bHiddenToTray = false;
    }
}

void CMainFrame::TrayToggle() {
    if (m_bHiddenToTray) {
        // showNormal() also restores a window that was minimized before it was hidden.
        if (isMinimized()) {
            showNormal();
        } else {
            show();
        }
        raise();
        activateWindow();
        m_bHiddenToTray = false;
    } else if (m_bTrayIconShown) {
        // Without a tray icon nothing would bring the window back: it stays.
        SavePlacement();
        hide();
        m_bHiddenToTray = true;
        // The still-running notice is given at most once per run.
        if (!m_bNoticeShown) {
            m_trayIcon.ShowNotice(
                QStringLiteral("墨澜通"),
                QStringLiteral("墨澜通仍在系统托盘中运行，双击托盘图标可重新打开窗口。"));
            m_bNoticeShown = true;
        }
    }
    UpdateCommands();
}

void CMainFrame::Activate() {
    // A window hidden to the tray is shown first, then brought to the front.
    if (m_bHiddenToTray)
        TrayToggle();
    CSingleInstance::BringToFront(this);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // With the tray on, closing only hides the window; the tray menu's exit ends the program.
    if (!m_bExiting && m_settings.m_nMinimize && m_bTrayIconShown) {
        if (!m_bHiddenToTray)
            TrayToggle();
        // Ignoring the event keeps the window, and with it the program, alive.
        event->ignore();
        return;
    }
    // A real close saves the placement and removes the tray icon before closed() tells the program
    // to end.
    SavePlacement();
    m_trayIcon.Remove();
    m_bTrayIconShown = false;
    event->accept();
    emit closed();
}

void CMainFrame::SavePlacement() const {
    SaveWindowPlacement({saveGeometry(), saveState()});
}

void CMainFrame::RestorePlacement() {
    const WindowPlacement placement = LoadWindowPlacement();
    // With no saved geometry, or one that restoreGeometry rejects, the window falls back to 1000
    // by 680.
    if (placement.geometry.isEmpty() || !restoreGeometry(placement.geometry))
        resize(1000, 680);
    // An empty state keeps the bars and dock where Create put them.
    if (!placement.state.isEmpty())
        restoreState(placement.state);
}
