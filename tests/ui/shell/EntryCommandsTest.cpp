// The entry view's commands in the main window: its context menu with the enabling of each
// item, copy and select all from the keyboard, querying and full-text searching the
// selection, saving (the filters, a failed save) and the print preview.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <vector>

#include "entry/ui/PageGeometry.h"
#include "search/ui/AllIdiomsView.h"
#include "search/ui/RelatedIdioms.h"
#include "search/ui/SearchEdit.h"
#include "search/ui/SearchResultListCtrl.h"
#include "shell/ui/CommandIds.h"
#include "shell/ui/OptionSheet.h"
#include "ui/support/EntryViewKit.h"
#include "ui/support/FrameHarness.h"
#include "ui/support/ModalDialog.h"
#include "ui/support/QtTestMain.h"

using namespace cmd;
using ui_test::Gbk;

namespace {

using Recorder = ui_test::LayoutRecorder;

// Runs the query through the all-idioms view, as the list's own query does, and checks the
// document's title became that idiom, so later steps can rely on the entry being shown.
void ShowIdiom(CMainFrame& frame, const char* idiom) {
    frame.GetAllIdiomsView()->RunQuery(Gbk(idiom));
    QCOMPARE(frame.GetDocument().GetTitle(), Gbk(idiom));
}

// Drags in the entry view from the heading of field `field` to its last character.
void SelectField(CMainFrame& frame, int field) {
    CIdiomInfoView* view = frame.GetInfoView();
    Recorder walk;
    // The recorder collects every heading and character cell in layout coordinates, not viewport
    // ones.
    view->WalkLayout(walk);
    // Subtracted from each layout y so the points land where the viewport shows them after
    // scrolling.
    const int scroll = view->verticalScrollBar()->value();
    QPoint from, to;
    // If no heading has this field the press stays at QPoint(), the viewport's top-left corner.
    for (const EntryHeading& h : walk.headings)
        if (h.field == field)
            from = QPoint(int(h.labelX) + 2, int(h.labelY) + 2 - scroll);
    // Every matching cell overwrites `to`, so the drag ends on the field's last cell.
    for (const EntryCharCell& c : walk.cells)
        if (c.field == field)
            to = CellRect(c, scroll).center();
    // A press, a move and a release make a drag; a click without moving clears the selection
    // instead, as the context menu test shows.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(view->viewport(), to);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
}

}  // namespace

// Each slot starts its own FrameHarness, so no frame, setting or message carries over from one
// test to the next.
class EntryCommandsTest : public QObject {
    Q_OBJECT
  private slots:
    void contextMenuItemsFollowTheEntryAndTheSelection();
    void keyboardSelectsAllAndCopies();
    void selectionIsQueriedAndSearchedWithoutItsLabels();
    void saveOffersBothFormsAndAFailedSaveLeavesNoFile();
    void printPreviewShowsTheEntry();
    void printAndPrintSetupOpenTheirDialogs();
    void fontAndParagraphOpensTheOptionsOnTheFontPage();
};

// Opens the entry view's context menu as a right click does and reads its items: each
// item's text, marked " (off)" when disabled; "-" for a separator.
static QStringList ContextMenu(CMainFrame& frame) {
    QStringList items;
    // The reader is queued before the event is sent, because the list is returned as soon as
    // sendEvent returns; the zero-delay callback must run while the popup is still open, from
    // inside that call.
    QTimer::singleShot(0, [&items] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                items << QStringLiteral("-");
            else
                items << action->text() + (action->isEnabled() ? "" : " (off)");
        }
        // Closing the popup lets sendEvent return with `items` filled.
        menu->close();
    });
    QWidget* viewport = frame.GetInfoView()->viewport();
    // A mouse-reason event at (30, 30) in the viewport; the global position is derived from the
    // same point so the menu opens where a right click there would open it.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(30, 30),
                            viewport->mapToGlobal(QPoint(30, 30)));
    QApplication::sendEvent(viewport, &event);
    return items;
}

void EntryCommandsTest::contextMenuItemsFollowTheEntryAndTheSelection() {
    ui_test::FrameHarness harness;
    CMainFrame& frame = harness.Start();
    // Builds the expected items: `entry` for a shown entry, `selection` for selected text, `back`
    // for a history to go back to; forward, print and font-and-paragraph do not depend on them.
    const auto menu = [](bool entry, bool selection, bool back) {
        const auto item = [](const char* text, bool enabled) {
            return QString::fromUtf8(text) + (enabled ? "" : " (off)");
        };
        return QStringList{
            item("后退(&B)", back),
            item("前进(&G)", false),
            "-",
            item("全选(&A)\tCtrl+A", entry),
            item("复制(&C)", selection),  // its accelerator is the command's own
            item("保存(&S)...\tCtrl+S", entry),
            item("打印(&P)\tCtrl+P", true),
            "-",
            item("查询选定内容(&I)", selection),
            item("全文搜索选定内容(&T)", selection),
            "-",
            item("编辑(&E)...", entry),  // the list's command: its current idiom is the entry
            "-",
            item("字体与段落(&F)...", true),
        };
    };
    // With nothing shown yet only print and font-and-paragraph are enabled.
    QCOMPARE(ContextMenu(frame), menu(false, false, false));

    // Two idioms are shown so back has somewhere to go; forward stays off because nothing was gone
    // back from.
    ShowIdiom(frame, "守株待兔");
    ShowIdiom(frame, "刻舟求剑");
    QCOMPARE(ContextMenu(frame), menu(true, false, true));
    // An entry without a selection still leaves copy off.
    QVERIFY(!frame.Command(ID_EDIT_COPY)->isEnabled());

    // Selecting field 1 enables copy, query and full-text search of the selection.
    SelectField(frame, 1);
    QVERIFY(frame.Command(ID_EDIT_COPY)->isEnabled());  // the toolbar's button too
    QCOMPARE(ContextMenu(frame), menu(true, true, true));

    // A click without moving clears the selection, and the commands follow.
    QTest::mouseClick(frame.GetInfoView()->viewport(), Qt::LeftButton, {}, QPoint(60, 60));
    QVERIFY(!frame.Command(ID_EDIT_COPY)->isEnabled());
    QVERIFY(!frame.Command(ID_QUERY_SELECTION)->isEnabled());
}

void EntryCommandsTest::keyboardSelectsAllAndCopies() {
    ui_test::FrameHarness harness;
    CMainFrame& frame = harness.Start();
    // The window is made active and waited for before the key clicks, so Ctrl+A and Ctrl+C reach
    // the entry view as shortcuts.
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    ShowIdiom(frame, "守株待兔");
    frame.GetInfoView()->setFocus();
    // Cleared so that text left on the clipboard by an earlier run cannot pass the checks.
    QGuiApplication::clipboard()->clear();

    QTest::keyClick(frame.GetInfoView(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(frame.GetInfoView(), Qt::Key_C, Qt::ControlModifier);

    const QString text = QGuiApplication::clipboard()->text();
    // The copied text puts each label on its own line with a full-width colon and CRLF, then its
    // body on the next line after a tab; on failure the whole text is printed.
    QVERIFY2(text.startsWith(QStringLiteral("拼音：\r\n\tshǒu zhū dài tù\r\n解释：\r\n\t比喻")),
             qPrintable(text));
    // The synonym field comes last and the text ends without a line break after it.
    QVERIFY(text.endsWith(QStringLiteral("近义词：\r\n\t刻舟求剑")));
}

void EntryCommandsTest::selectionIsQueriedAndSearchedWithoutItsLabels() {
    ui_test::FrameHarness harness;
    CMainFrame& frame = harness.Start();
    ShowIdiom(frame, "守株待兔");
    SelectField(frame, 4);  // 近义词: 刻舟求剑
    // The selection itself still carries its label and the CRLF and tab before the body.
    QCOMPARE(frame.GetDocument().GetSelectedText(), Gbk("近义词：\r\n\t刻舟求剑"));

    // Runs the full-text search on the selection; the list must hold at least the idiom whose
    // synonym field was selected.
    frame.Command(ID_SEARCH_SELECTION)->trigger();
    CSearchResultListCtrl* list = frame.GetResultList();
    QVERIFY(list->topLevelItemCount() >= 1);
    QVERIFY(!list->findItems(QStringLiteral("守株待兔"), Qt::MatchExactly).isEmpty());
    // The search switches the tab control to its results page, page 1.
    QCOMPARE(frame.GetTabCtrl()->GetActivePage(), 1);

    frame.Command(ID_QUERY_SELECTION)->trigger();
    // Querying the selection shows 刻舟求剑 and makes its row current in the list.
    QCOMPARE(frame.GetDocument().GetTitle(), Gbk("刻舟求剑"));
    QCOMPARE(frame.GetAllIdiomsView()->GetCurRow(), frame.GetLibrary().FindIdiom(Gbk("刻舟求剑")));
    QCOMPARE(frame.GetRelatedTree()->RecentNode()->childCount(), 0);  // not a typed query
    // A query that finds its idiom raises no message.
    QVERIFY(harness.messages.messages.empty());
    QVERIFY(!frame.Command(ID_QUERY_SELECTION)->isEnabled());  // the new entry has none
}

void EntryCommandsTest::saveOffersBothFormsAndAFailedSaveLeavesNoFile() {
    ui_test::FrameHarness harness;
    CMainFrame& frame = harness.Start();
    ShowIdiom(frame, "守株待兔");
    QTemporaryDir target;
    // Arranges the handler for the modal file dialog before triggering Save As, since triggering
    // does not return until the dialog closes.
    const auto save = [&](const QString& name, const QString& filter) {
        ui_test::WhenModalOpens<QFileDialog>(this, [&](QFileDialog& dialog) {
            // Both filters are offered, text first, then HTML.
            QCOMPARE(dialog.nameFilters(), (QStringList{"文本文件(*.txt)", "Html网页(*.html)"}));
            dialog.selectNameFilter(filter);
            emit dialog.filterSelected(filter);  // as choosing it in the dialog does
            dialog.selectFile(name);
            // QFileDialog's own accept is protected, so it is reached through the public
            // QDialog::accept, which dispatches to it virtually.
            static_cast<QDialog&>(dialog).accept();
        });
        frame.Command(ID_IDIOM_SAVE_AS)->trigger();
    };

    // A name without an extension takes the chosen filter's.
    save(target.path() + "/网页", QStringLiteral("Html网页(*.html)"));
    QFile html(target.path() + "/网页.html");
    QVERIFY(html.open(QIODevice::ReadOnly));
    QVERIFY(html.readAll().startsWith("<HTML><HEAD>"));

    // A folder that does not exist: the export's message, and no file.
    save(target.path() + "/没有/释义.txt", QStringLiteral("文本文件(*.txt)"));
    // Exactly one message, and it names the file that could not be written.
    QCOMPARE(harness.messages.messages.size(), std::size_t{1});
    QVERIFY(harness.messages.messages[0].text.find("释义.txt") != std::string::npos);
    // Hidden entries are listed too, so a leftover temporary or partial file would also fail the
    // check; only the HTML file from the first save remains.
    QCOMPARE(QDir(target.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"网页.html"});
}

void EntryCommandsTest::printPreviewShowsTheEntry() {
    ui_test::FrameHarness harness;
    CMainFrame& frame = harness.Start();
    ShowIdiom(frame, "守株待兔");
    // -1 makes the compare fail if the preview dialog never opens.
    int pages = -1;
    ui_test::WhenModalOpens<QPrintPreviewDialog>(this, [&pages](QPrintPreviewDialog& dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("打印预览"));
        auto* preview = dialog.findChild<QPrintPreviewWidget*>();
        QVERIFY(preview != nullptr);
        // The page count is read while the dialog is open, after it has laid out the entry.
        pages = preview->pageCount();
    });
    frame.Command(ID_FILE_PRINT_PREVIEW)->trigger();
    // A single entry fits on one page.
    QCOMPARE(pages, 1);
}

void EntryCommandsTest::printAndPrintSetupOpenTheirDialogs() {
    ui_test::FrameHarness harness;
    CMainFrame& frame = harness.Start();
    ShowIdiom(frame, "守株待兔");
    // One case per command: the dialog class it must open and that dialog's window title.
    const struct {
        int command;
        const char* dialogClass;
        QString title;
    } cases[] = {
        {ID_FILE_PRINT, "QPrintDialog", QStringLiteral("打印")},
        {ID_FILE_PRINT_SETUP, "QPageSetupDialog", QStringLiteral("打印设置")},
    };
    for (const auto& c : cases) {
        QString title;
        // Caught as a plain QDialog and checked with inherits, since each command opens a
        // different dialog class.
        ui_test::WhenModalOpens<QDialog>(this, [&](QDialog& dialog) {
            QVERIFY(dialog.inherits(c.dialogClass));
            title = dialog.windowTitle();  // left open: cancelled, nothing is printed
        });
        frame.Command(c.command)->trigger();
        QCOMPARE(title, c.title);
    }
    // Neither dialog, left unaccepted, raises a message.
    QVERIFY(harness.messages.messages.empty());
}

void EntryCommandsTest::fontAndParagraphOpensTheOptionsOnTheFontPage() {
    ui_test::FrameHarness harness;
    CMainFrame& frame = harness.Start();
    // -1 stays if the options sheet never opens, so the compare fails.
    int page = -1;
    ui_test::WhenModalOpens<COptionSheet>(
        this, [&](COptionSheet& sheet) { page = sheet.GetActivePage(); });
    frame.Command(ID_FONT_PARAGRAPH)->trigger();
    // The command opens the sheet on the font page, not on its first page.
    QCOMPARE(page, int(COptionSheet::kFontPage));
}

// Builds the test executable's main for this class.
QUILLMERE_QTEST_MAIN(EntryCommandsTest)
#include "EntryCommandsTest.moc"
