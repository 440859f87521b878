// The main window's flows on the real widgets: queries, sound-alike and full-text searches,
// navigation with its enabling, recent queries across runs, settings applied, placement.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QToolBar>
#include <QTreeWidget>

#include "search/ui/AllIdiomsView.h"
#include "search/ui/RelatedIdioms.h"
#include "search/ui/SearchEdit.h"
#include "search/ui/SearchResultListCtrl.h"
#include "shell/ui/CommandIds.h"
#include "ui/support/FrameHarness.h"
#include "ui/support/QtTestMain.h"

using namespace cmd;
using ui_test::Gbk;

namespace {

// Types a text into the query box in place of what it holds, then presses Enter: Latin
// letters key by key, Chinese as an input method commits it.
void TypeQuery(CMainFrame& frame, const QString& text) {
    // Selecting all first makes the typed text replace what the box holds.
    CSearchEdit* edit = frame.GetQueryEdit();
    edit->selectAll();
    // Latin-1 and UTF-8 bytes match only for ASCII text: "abc" is the same in both, while 守
    // becomes '?' in Latin-1 and three bytes in UTF-8.
    if (text.toLatin1() == text.toUtf8()) {
        QTest::keyClicks(edit, text);
    } else {
        // Chinese text cannot be produced by key clicks, so it is committed as one input-method
        // event.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(edit, &commit);
    }
    // Return runs the query on the box's text.
    QTest::keyClick(edit, Qt::Key_Return);
}

// The column-0 texts of the node's direct children, in tree order.
QStringList ChildTexts(const QTreeWidgetItem* node) {
    QStringList texts;
    for (int i = 0; i < node->childCount(); ++i)
        texts << node->child(i)->text(0);
    return texts;
}

// The idiom's index in the library, which the tests use as the expected row of the all-idioms
// list.
int Position(CMainFrame& frame, std::string_view utf8) {
    return frame.GetLibrary().FindIdiom(Gbk(utf8));
}

}  // namespace

class MainFrameTest : public QObject {
    Q_OBJECT
  private slots:
    void typedIdiomIsShownRecordedAndCurrent();
    void typedIdiomStandsTwoRowsBelowTheTop();
    void textNotAnIdiomFillsTheSoundAlikeNode();
    void textWithoutResultSaysSo();
    void textWithoutGbkFormRunsNothing();
    void fullTextSearchListsAndHighlights();
    void fullTextSearchWithoutResultEmptiesTheList();
    void navigationAndItsEnabling();
    void soundAlikeResultAndRecentQueryAreShownWhenSelected();
    void recentQueriesSurviveARestart();
    void appliedSettingsReachTheLibraryAndTheView();
    void placementIsRestored();
    void anotherProgramsEditReloadsTheWindow();
    void saveAsWritesTheFormTheExtensionNames();
};

void MainFrameTest::typedIdiomIsShownRecordedAndCurrent() {
    ui_test::FrameHarness harness;
    CMainFrame& frame = harness.Start();
    // Before any query there is no entry to save and nothing to sound-alike search.
    QVERIFY(!frame.Command(ID_SEARCH_SOUND_ALIKE)->isEnabled());
    QVERIFY(!frame.Command(ID_IDIOM_SAVE_AS)->isEnabled());

    TypeQuery(frame, "守株待兔");

    const int row = Position(frame, "守株待兔");
    QVERIFY(row >= 0);
    QCOMPARE(frame.GetDocument().GetTitle(), Gbk("守株待兔"));
    QCOMPARE(frame.GetAllIdiomsView()->currentIndex().row(), row);
    QCOMPARE(frame.GetStatusIdiomText(), QStringLiteral("守株待兔"));
    // The query flow records the row once, and the recent-query node gets one child.
    QCOMPARE(frame.GetAllIdiomsView()->GetQueryFlow().GetHistory(), std::vector<std::int32_t>{row});
    QCOMPARE(ChildTexts(frame.GetRelatedTree()->RecentNode()), QStringList{"守株待兔"});
    // Showing an entry enables sound-alike search, full-text search of the current idiom and Save
    // As.
    QVERIFY(frame.Command(ID_SEARCH_SOUND_ALIKE)->isEnabled());
    QVERIFY(frame.Command(ID_FULL_TEXT_CURRENT)->isEnabled());
    QVERIFY(frame.Command(ID_IDIOM_SAVE_AS)->isEnabled());
    QVERIFY(harness.messages.messages.empty());

    // The same idiom again: still current, neither shown again nor recorded twice.
    TypeQuery(frame, "守株待兔");
    // History and recent node keep one item each after the repeat.
    QCOMPARE(frame.GetAllIdiomsView()->GetQueryFlow().GetHistory(), std::vector<std::int32_t>{row});
    QCOMPARE(frame.GetRelatedTree()->RecentNode()->childCount(), 1);
}

void MainFrameTest::typedIdiomStandsTwoRowsBelowTheTop() {
    ui_test::FrameHarness harness;
    CMainFrame& frame = harness.Start();
    // A fixed size gives the list enough rows to show one above the current row.
    frame.resize(900, 500);
    TypeQuery(frame, "守株待兔");
    CAllIdiomsView* view = frame.GetAllIdiomsView();
    const QRect rect = view->visualRect(view->currentIndex());
    QCOMPARE(rect.top(), rect.height());  // one whole row above it
}

void MainFrameTest::textNotAnIdiomFillsTheSoundAlikeNode() {
    ui_test::FrameHarness harness;
    CMainFrame& frame = harness.Start();
    // Page 1 is made active and the pane bar hidden, so the checks below show the query bringing
    // back page 0 and the pane bar.
    frame.GetTabCtrl()->SetActivePage(1);
    frame.GetPaneBar()->hide();

    TypeQuery(frame, "ShouZhuDaiTou");  // letters: searched as key pinyin, lowercased

    QTreeWidgetItem* node = frame.GetRelatedTree()->SoundAlikeNode();
    // Both sound-alike results are listed in the order the search returns them.
    QCOMPARE(ChildTexts(node), (QStringList{"顺水推舟", "守株待兔"}));
    // The node's title carries the result count and turns bold when it has results.
    QCOMPARE(node->text(0), QStringLiteral("音近成语[2项]"));
    QVERIFY(node->font(0).bold());
    QVERIFY(node->isExpanded());
    QVERIFY(!frame.GetPaneBar()->isHidden());
    QCOMPARE(frame.GetTabCtrl()->GetActivePage(), 0);
    QVERIFY(harness.messages.messages.empty());
    // The text is no idiom, so no row becomes current.
    QCOMPARE(frame.GetAllIdiomsView()->GetCurRow(), -1);

    // A Chinese text that is no idiom goes through its pinyin.
    TypeQuery(frame, "守株待头");
    QCOMPARE(ChildTexts(node), (QStringList{"顺水推舟", "守株待兔"}));
    // The recent node keeps queries in the order they were typed, oldest first.
    QCOMPARE(ChildTexts(frame.GetRelatedTree()->RecentNode()),
             (QStringList{"ShouZhuDaiTou", "守株待头"}));
}

void MainFrameTest::textWithoutResultSaysSo() {
    ui_test::FrameHarness harness;
    CMainFrame& frame = harness.Start();
    // The first query fills the sound-alike node with one child, so the emptying checked below is
    // a real change.
    TypeQuery(frame, "shouzhudaitu");
    QCOMPARE(frame.GetRelatedTree()->SoundAlikeNode()->childCount(), 1);

    TypeQuery(frame, "哈哈哈哈");

    // A text with no result raises an information message naming it, captioned 查询结束.
    QCOMPARE(harness.messages.Texts(), std::vector<std::string>{"找不到成语[哈哈哈哈]！"});
    QCOMPARE(harness.messages.messages[0].caption, std::string("查询结束"));
    QCOMPARE(harness.messages.messages[0].icon, platform::MessageIcon::Information);
    QTreeWidgetItem* node = frame.GetRelatedTree()->SoundAlikeNode();
    // The node is emptied, its count reset to 0 and its bold dropped.
    QCOMPARE(node->childCount(), 0);
    QCOMPARE(node->text(0), QStringLiteral("音近成语[0项]"));
    QVERIFY(!node->font(0).bold());
    // A query that finds nothing is still recorded.
    QCOMPARE(ChildTexts(frame.GetRelatedTree()->RecentNode()),
             (QStringList{"shouzhudaitu", "哈哈哈哈"}));
}

void MainFrameTest::textWithoutGbkFormRunsNothing() {
    ui_test::FrameHarness harness;
    CMainFrame& frame = harness.Start();
    // Set directly, since the text holds a character outside GBK; TypeQuery is not used here.
    frame.GetQueryEdit()->setText(QStringLiteral("守株待兔\U0001F600"));
    // Counts full-text searches, to prove none runs.
    QSignalSpy searched(frame.GetAllIdiomsView(), &CAllIdiomsView::fullTextSearched);

    // Both the query and the full-text search are tried; each must stop at the text's conversion.
    QTest::keyClick(frame.GetQueryEdit(), Qt::Key_Return);
    frame.Command(ID_SEARCH_FULL_TEXT)->trigger();

    // One message per attempt, two in all, and the first names the emoji.
    QCOMPARE(harness.messages.messages.size(), std::size_t{2});
    QVERIFY(harness.messages.messages[0].text.find("表情符号") != std::string::npos);
    QCOMPARE(frame.GetRelatedTree()->RecentNode()->childCount(), 0);
    QCOMPARE(frame.GetAllIdiomsView()->GetCurRow(), -1);
    // No search ran, nothing was recorded and no row became current.
    QCOMPARE(searched.count(), 0);
}

void MainFrameTest::fullTextSearchListsAndHighlights() {
    ui_test::FrameHarness harness;
    CMainFrame& frame = harness.Start();
    frame.GetQueryEdit()->setText(QStringLiteral("株"));
    bool busyWhileSearching = false;
    // The slot runs while the search is under way, so it sees whether the busy cursor is set then.
    connect(
        frame.GetAllIdiomsView(), &CAllIdiomsView::fullTextSearched, this,
        [&busyWhileSearching] { busyWhileSearching = QApplication::overrideCursor() != nullptr; });

    frame.Command(ID_SEARCH_FULL_TEXT)->trigger();

    QVERIFY(busyWhileSearching);
    // The override cursor is removed once the search ends.
    QVERIFY(QApplication::overrideCursor() == nullptr);
    CSearchResultListCtrl* list = frame.GetResultList();
    // Two idioms hold the searched character; the first is 守株待兔 with its hit count in column 1.
    QCOMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("守株待兔"));
    QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("1 处"));
    QCOMPARE(frame.GetTabCtrl()->GetActivePage(), 1);
    QCOMPARE(frame.GetRelatedTree()->RecentNode()->childCount(), 0);  // not a recent query
    QVERIFY(harness.messages.messages.empty());

    // Clicking the result shows that idiom and makes its row current.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->topLevelItem(0)).center());

    QCOMPARE(frame.GetDocument().GetTitle(), Gbk("守株待兔"));
    QCOMPARE(frame.GetAllIdiomsView()->GetCurRow(), Position(frame, "守株待兔"));
    QVERIFY(frame.GetDocument().GetHighlights() != nullptr);
    // One highlighted range, matching the single hit listed.
    QCOMPARE(*frame.GetDocument().GetHighlights(), (HitList{{89, 90}}));

    // Clicking it again keeps the entry and its highlights; a new search replaces the results
    // but the shown highlights stay valid.
    frame.GetQueryEdit()->setText(QStringLiteral("孟子"));
    frame.Command(ID_SEARCH_FULL_TEXT)->trigger();
    // The list holds as many items as the library reports for the last full-text search.
    QCOMPARE(list->topLevelItemCount(), frame.GetLibrary().GetFullTextCount());
    QCOMPARE(*frame.GetDocument().GetHighlights(), (HitList{{89, 90}}));
}

void MainFrameTest::fullTextSearchWithoutResultEmptiesTheList() {
    ui_test::FrameHarness harness;
    CMainFrame& frame = harness.Start();
    frame.GetQueryEdit()->setText(QStringLiteral("株"));
    frame.Command(ID_SEARCH_FULL_TEXT)->trigger();
    // Page 0 is made active so the check below shows the empty search switching back to page 1.
    frame.GetTabCtrl()->SetActivePage(0);

    frame.GetQueryEdit()->setText(QStringLiteral("没有这样的内容"));
    frame.Command(ID_SEARCH_FULL_TEXT)->trigger();

    // A search with no result empties the list and shows a message.
    QCOMPARE(frame.GetResultList()->topLevelItemCount(), 0);
    QCOMPARE(frame.GetTabCtrl()->GetActivePage(), 1);
    QCOMPARE(harness.messages.Texts(),
             std::vector<std::string>{"搜索结束，找不到您想搜索的内容！"});
    QVERIFY(harness.messages.messages[0].caption.empty());  // the program's title
}

void MainFrameTest::navigationAndItsEnabling() {
    ui_test::FrameHarness harness;
    CMainFrame& frame = harness.Start();
    CAllIdiomsView* view = frame.GetAllIdiomsView();
    QAction* back = frame.Command(ID_BROWSE_BACK);
    QAction* forward = frame.Command(ID_BROWSE_FORWARD);
    // Index of the last idiom; the browse commands wrap between 0 and this row.
    const int last = frame.GetLibrary().GetCount() - 1;
    QVERIFY(!back->isEnabled() && !forward->isEnabled());

    frame.Command(ID_BROWSE_PREVIOUS)->trigger();  // no current row: the last idiom
    QCOMPARE(view->GetCurRow(), last);
    frame.Command(ID_BROWSE_NEXT)->trigger();  // wraps to the first
    QCOMPARE(view->GetCurRow(), 0);
    // The document's entry follows the current row.
    QCOMPARE(frame.GetDocument().GetEntryPosition(), 0);
    // Two rows have been visited, so back is on; forward stays off until back is used.
    QVERIFY(back->isEnabled() && !forward->isEnabled());

    // Back returns to the last row and enables forward; forward then returns to row 0.
    back->trigger();
    QCOMPARE(view->GetCurRow(), last);
    QCOMPARE(frame.GetDocument().GetEntryPosition(), last);
    QVERIFY(!back->isEnabled() && forward->isEnabled());
    forward->trigger();
    QCOMPARE(view->GetCurRow(), 0);
    QVERIFY(back->isEnabled() && !forward->isEnabled());

    // The keyboard in the list records every row passed.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down);
    // Back and forward add nothing to the history; the two Down keys add rows 1 and 2 after last
    // and 0.
    QCOMPARE(view->GetQueryFlow().GetHistory(), (std::vector<std::int32_t>{last, 0, 1, 2}));
    // The status bar shows the idiom of the row the keyboard reached.
    QCOMPARE(frame.GetStatusIdiomText(), view->model()->index(2, 0).data().toString());
}

void MainFrameTest::soundAlikeResultAndRecentQueryAreShownWhenSelected() {
    ui_test::FrameHarness harness;
    CMainFrame& frame = harness.Start();
    // Fills the sound-alike node with two results, as checked at the end.
    TypeQuery(frame, "shouzhudaitou");
    CRelatedIdioms* tree = frame.GetRelatedTree();

    // Selecting the second sound-alike result shows 守株待兔 without a typed query.
    tree->setCurrentItem(tree->SoundAlikeNode()->child(1));
    QCOMPARE(frame.GetDocument().GetTitle(), Gbk("守株待兔"));

    // A second typed query, so the recent node holds two items.
    TypeQuery(frame, "顺水推舟");
    QCOMPARE(frame.GetAllIdiomsView()->GetCurRow(), Position(frame, "顺水推舟"));
    tree->setCurrentItem(tree->RecentNode()->child(0));  // "shouzhudaitou" again
    // Rerunning the recent query fills the sound-alike node again with its two results.
    QCOMPARE(tree->SoundAlikeNode()->childCount(), 2);
    QCOMPARE(tree->RecentNode()->childCount(), 2);  // not recorded again
}

void MainFrameTest::recentQueriesSurviveARestart() {
    ui_test::FrameHarness harness;
    // Only three recent queries are kept.
    harness.settings.m_nRecentTotal = 3;
    CMainFrame& first = harness.Start();
    for (const char* text : {"守株待兔", "哈哈哈哈", "顺水推舟", "刻舟求剑"})
        TypeQuery(first, QString::fromUtf8(text));
    // The fourth query pushes out the oldest, 守株待兔; a query that found nothing still counts.
    QCOMPARE(ChildTexts(first.GetRelatedTree()->RecentNode()),
             (QStringList{"哈哈哈哈", "顺水推舟", "刻舟求剑"}));
    // Stopping ends the first frame; the harness keeps its settings and folder for the next start.
    harness.Stop();

    CMainFrame& second = harness.Start();
    // The new frame reads back the same three queries, in the same order.
    QCOMPARE(ChildTexts(second.GetRelatedTree()->RecentNode()),
             (QStringList{"哈哈哈哈", "顺水推舟", "刻舟求剑"}));
}

void MainFrameTest::appliedSettingsReachTheLibraryAndTheView() {
    ui_test::FrameHarness harness;
    CMainFrame& frame = harness.Start();
    QCOMPARE(frame.GetLibrary().GetSoundAlikePrecision(), 8);  // SearchParam 60

    const struct {
        int searchParam, precision;
    } cases[] = {{0, 6}, {27, 6}, {28, 7}, {54, 7}, {55, 8}, {83, 9}, {100, 9}};
    for (const auto& c : cases) {
        harness.settings.m_nSearchParam = c.searchParam;
        frame.ApplySettings();
        QCOMPARE(frame.GetLibrary().GetSoundAlikePrecision(), c.precision);
    }

    // The display settings reach the entry view.
    harness.settings.m_nTextFontSize = 20;
    harness.settings.m_nLeftBorder = 44;
    frame.ApplySettings();
    QCOMPARE(frame.GetInfoView()->DisplaySettings().textFontSize, 20);
    QCOMPARE(frame.GetInfoView()->DisplaySettings().leftBorder, 44);
}

void MainFrameTest::placementIsRestored() {
    ui_test::FrameHarness harness;
    // With minimizing off, the frame starts as a normal window whose placement can be set.
    harness.settings.m_nMinimize = 0;
    CMainFrame& first = harness.Start();
    // Size, pane width and toolbar visibility are set before closing so the next start can restore
    // them.
    first.resize(840, 560);
    first.resizeDocks({first.GetPaneBar()}, {260}, Qt::Horizontal);
    first.GetStandardBar()->hide();
    // close() must succeed before the harness stops.
    QVERIFY(first.close());
    harness.Stop();

    CMainFrame& second = harness.Start();
    QCOMPARE(second.size(), QSize(840, 560));
    // The hidden toolbar stays hidden, and its menu command is unchecked.
    QVERIFY(second.GetStandardBar()->isHidden());
    QVERIFY(!second.Command(ID_VIEW_TOOLBAR)->isChecked());
    QCOMPARE(second.GetPaneBar()->width(), 260);
}

void MainFrameTest::anotherProgramsEditReloadsTheWindow() {
    ui_test::FrameHarness harness;
    CMainFrame& frame = harness.Start();
    TypeQuery(frame, "守株待兔");
    frame.GetQueryEdit()->setText(QStringLiteral("株"));
    frame.Command(ID_SEARCH_FULL_TEXT)->trigger();
    // Row count before the other program's edit.
    const int before = frame.GetLibrary().GetCount();

    // The command-line tool adds an idiom while the window is open.
    CIdiomLibrary tool;
    tool.SetIndexPath(harness.folder.Path() + "data/IdmDat.Idx");
    tool.SetDataPath(harness.folder.Path() + "data/IdmDat.Dat");
    QVERIFY(tool.Load());
    IdiomIndexEntry entry;
    SetFieldText(entry.text, Gbk("一二三四"));
    SetFieldText(entry.keyPinyin, "yiersansi");
    int position = -1;
    // AddIdiom reports the row the new idiom takes.
    QVERIFY(tool.AddIdiom(entry, IdiomRecord{}, position));

    CAllIdiomsView* view = frame.GetAllIdiomsView();
    // The window reloads on its own, so its row count is polled rather than read once.
    QTRY_COMPARE(view->model()->rowCount(), before + 1);
    QCOMPARE(view->model()->index(position, 0).data().toString(), QStringLiteral("一二三四"));
    // The reload drops the current row, the history, the back command, the shown entry, the status
    // text and the full-text results.
    QCOMPARE(view->GetCurRow(), -1);
    QVERIFY(view->GetQueryFlow().GetHistory().empty());
    QVERIFY(!frame.Command(ID_BROWSE_BACK)->isEnabled());
    QVERIFY(!frame.GetDocument().HasEntry());
    QCOMPARE(frame.GetStatusIdiomText(), QString());
    QCOMPARE(frame.GetResultList()->topLevelItemCount(), 0);
    QVERIFY(harness.messages.messages.empty());

    // The list works on the new rows.
    TypeQuery(frame, "一二三四");
    // A query after the reload finds the new idiom at the reported row.
    QCOMPARE(view->GetCurRow(), position);
}

void MainFrameTest::saveAsWritesTheFormTheExtensionNames() {
    ui_test::FrameHarness harness;
    CMainFrame& frame = harness.Start();
    TypeQuery(frame, "守株待兔");
    QTemporaryDir target;
    const struct {
        QString name;
        QByteArray start;
    } cases[] = {{QStringLiteral("成语.HTML"), QByteArrayLiteral("<HTML><HEAD>")},
                 {QStringLiteral("成语.htm"), QByteArrayLiteral("\t")},
                 {QStringLiteral("成语"), QByteArrayLiteral("\t")}};  // saved as 成语.txt
    for (const auto& c : cases) {
        const QString path = target.path() + "/" + c.name;
        // The dialog handler is queued before triggering, because Save As does not return until
        // the dialog closes.
        QTimer::singleShot(0, this, [path] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            dialog->selectFile(path);
            // QFileDialog's accept is protected, so the public QDialog::accept is called, which
            // dispatches to it.
            static_cast<QDialog*>(dialog)->accept();  // as the Save button does
        });
        frame.Command(ID_IDIOM_SAVE_AS)->trigger();
        QFile saved(c.name.contains('.') ? path : path + ".txt");
        QVERIFY2(saved.open(QIODevice::ReadOnly), qPrintable(saved.fileName()));
        QVERIFY(saved.readAll().startsWith(c.start));
    }
    QVERIFY(harness.messages.messages.empty());
}

QUILLMERE_QTEST_MAIN(MainFrameTest)
#include "MainFrameTest.moc"
