// CMainFrame: the program's one top-level window "墨澜通": menus, toolbars with the query box,
// status bar, the splitter with the all-idioms list and the entry view, the pane bar with
// the related-idioms tree and the full-text results, and the tray icon.
#pragma once

#include <QMainWindow>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "entry/IdiomInfoDoc.h"
#include "entry/ui/IdiomInfoView.h"
#include "library/IdiomLibrary.h"
#include "shell/ui/TrayIcon.h"
#include "widgets/CoolBar.h"
#include "widgets/CoolTabCtrl.h"

class CAppSettings;
class CAllIdiomsView;
class CEntryPrintCommands;
class CFrameStatusBar;
class CHelpWindow;
class COptionSheet;
class CRelatedIdioms;
class CSearchEdit;
class CSearchResultListCtrl;
class QDialog;
class QMenu;
class QSplitter;
class QTimer;
class QToolBar;

/// The main window. It owns the idiom library, the entry document, every pane and one
/// QAction per command, so that a command reaches its handler whichever pane has the focus.
/// The panes talk to each other through the frame.
class CMainFrame : public QMainWindow {
    Q_OBJECT
  public:
    /// `settings` is the application's live settings record; `programFolder` ends with '/'.
    CMainFrame(CAppSettings& settings, std::string programFolder,
               TrayAvailability trayAvailable = {}, QWidget* parent = nullptr);
    ~CMainFrame() override;

    /// Loads the library from the program folder's data/ and builds the window around it.
    /// False when the library cannot be loaded (the library has said why): the program ends.
    bool Create();

    /// Shows the window, or hides it behind the tray icon when `Minimize` is on and the
    /// desktop has a tray (without one, hiding would leave the program unreachable).
    void ShowAtStartUp();

    // The objects the panes share.
    CIdiomLibrary& GetLibrary() { return m_library; }
    CIdiomInfoDoc& GetDocument() { return m_document; }
    CAllIdiomsView* GetAllIdiomsView() const { return m_pAllIdiomsView; }
    CIdiomInfoView* GetInfoView() const { return m_pInfoView; }
    CSearchEdit* GetQueryEdit() const { return m_pQueryEdit; }
    CRelatedIdioms* GetRelatedTree() const { return m_pRelatedTree; }
    CSearchResultListCtrl* GetResultList() const { return m_pResultList; }
    CCoolBar* GetPaneBar() const { return m_pPaneBar; }
    CCoolTabCtrl* GetTabCtrl() const { return m_pTabCtrl; }
    QToolBar* GetQueryBar() const { return m_pQueryBar; }
    QToolBar* GetStandardBar() const { return m_pStandardBar; }
    /// The action of a command id; null for an id the frame does not own.
    QAction* Command(int id) const;
    /// The text of status pane 1: the idiom shown.
    QString GetStatusIdiomText() const;

    /// Refills the full-text result list from the library's results.
    void ShowFullTextResults();
    /// Shows the pane bar if it is hidden and selects its tab `index` (0 related idioms,
    /// 1 full-text results).
    void ShowQuickInfoTab(int index);
    /// Re-applies the settings record after the options changed it: the sound-alike
    /// precision, the entry view's display settings and the tray icon.
    void ApplySettings();
    /// Runs the options sheet modally on `page` (0 系统, 1 字体与段落). Apply applies the
    /// settings at once; OK stores, saves and applies them; Cancel keeps what was applied.
    /// True after OK. While a sheet is open, another call only brings it to the front.
    bool RunOptions(int page = 0);
    /// Shows a help topic (a page of the help folder, optionally with "#anchor") in the
    /// help window; a missing page shows nothing.
    void ShowHelp(const QString& topic = QStringLiteral("index.html"));
    /// The help window; null before help was first asked for.
    CHelpWindow* GetHelpWindow() const { return m_pHelpWindow.get(); }
    /// Shows the window when it is hidden to the tray, otherwise hides it there; without a
    /// tray icon the window stays, since nothing would bring it back.
    void TrayToggle();
    /// Brings the window to the front, out of the tray or the task bar (a second copy of the
    /// program asks for this).
    void Activate();
    bool IsHiddenToTray() const { return m_bHiddenToTray; }
    bool IsTrayIconShown() const { return m_bTrayIconShown; }

    /// Runs every command's update rule (the menus run it before they open, and the frame
    /// after every change of state).
    void UpdateCommands();

    /// The sound-alike precision of a SearchParam slider position 0..100.
    static int SoundAlikePrecision(int searchParam);

  signals:
    /// The window closed for good: the program ends.
    void closed();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // Building the window.
    bool CreateClient();
    void WatchDataFolder();
    void CreateActions();
    void CreateMenus();
    void CreateToolBars();
    void CreateStatusBar();
    void CreatePaneBar();
    void CreateTrayMenu();
    void ConnectPanes();
    void ConnectCommands();
    QMenu* NewMenu(const QString& title, std::initializer_list<int> ids);
    QAction* Proxy(int id, const QString& text, QObject* parent);
    void InstallTrayIcon();

    // Command handlers.
    void OnQuery();
    void OnFullTextSearch();
    void OnFullTextResultClicked(int row);
    void OnRowShown(int row);
    void OnSaveAs();
    /// Query / full-text search the selected text of the entry view (its labels left out).
    void OnQuerySelection();
    void OnSearchSelection();
    void OnAbout();
    /// No row is current any more (the last idiom was deleted): no idiom is shown.
    void OnNoRowShown();
    /// An edit changed the library's positions: the search panes list the results again.
    void OnLibraryEdited();
    void OnExitFromTray();
    /// Another program changed the library and it was loaded again: what pointed into it
    /// (rows, the shown entry, search results) is dropped.
    void OnLibraryReloaded();
    /// The query box's text in GBK; nothing (after saying why) when it has no GBK form.
    std::optional<std::string> QueryBoxText();

    // Window placement kept between runs.
    void SavePlacement() const;
    void RestorePlacement();

    CAppSettings& m_settings;
    std::string m_strProgramFolder;
    CIdiomLibrary m_library;
    CIdiomInfoDoc m_document;
    CTrayIcon m_trayIcon;

    QSplitter* m_pSplitter = nullptr;
    CAllIdiomsView* m_pAllIdiomsView = nullptr;
    CIdiomInfoView* m_pInfoView = nullptr;
    CFrameStatusBar* m_pStatusBar = nullptr;
    QToolBar* m_pStandardBar = nullptr;
    QToolBar* m_pQueryBar = nullptr;
    CSearchEdit* m_pQueryEdit = nullptr;
    CCoolBar* m_pPaneBar = nullptr;
    CCoolTabCtrl* m_pTabCtrl = nullptr;
    CRelatedIdioms* m_pRelatedTree = nullptr;
    CSearchResultListCtrl* m_pResultList = nullptr;
    QMenu* m_pSearchMenu = nullptr;
    QMenu* m_pListMenu = nullptr;
    QMenu* m_pEntryMenu = nullptr;  ///< the entry view's context menu
    std::unique_ptr<CEntryPrintCommands> m_pPrintCommands;
    QMenu* m_pTrayMenu = nullptr;
    QTimer* m_pReloadTimer = nullptr;  ///< gathers the data folder's changes into one check
    std::map<int, QAction*> m_commands;
    std::unique_ptr<CHelpWindow> m_pHelpWindow;  ///< a window of its own, usable beside dialogs
    COptionSheet* m_pOptionSheet = nullptr;      ///< the options sheet while it runs
    QDialog* m_pAboutBox = nullptr;              ///< the About box while it runs

    bool m_bTrayIconShown = false;  ///< a tray icon is installed
    bool m_bHiddenToTray = false;   ///< the window is hidden by the tray logic
    bool m_bNoticeShown = false;    ///< the "still running in the tray" notice was given
    bool m_bExiting = false;        ///< the tray menu's exit: close for real
};
