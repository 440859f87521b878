// The add, edit and delete commands in the main window with the real edit dialog: the list,
// the history, the entry view, the status bar and the search panes kept in step, the
// commands' questions and messages, and the library's refusals.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QTreeWidget>

#include <functional>
#include <unistd.h>

#include "library/IdiomEditFlow.h"
#include "library/ui/IdiomEditBox.h"
#include "platform/File.h"
#include "platform/ui/GbkQString.h"
#include "search/ui/AllIdiomsView.h"
#include "search/ui/RelatedIdioms.h"
#include "search/ui/SearchEdit.h"
#include "search/ui/SearchResultListCtrl.h"
#include "shell/ui/CommandIds.h"
#include "ui/support/FrameHarness.h"
#include "ui/support/ModalDialog.h"
#include "ui/support/QtTestMain.h"

using namespace cmd;
using ui_test::Gbk;

namespace {

// Types into a box of the dialog as an input method commits text, in place of its text.
void Type(CIdiomEditBox& box, CIdiomEditBox::Field field, const QString& text) {
    // selectAll is called through the meta-object, so it works for any editor widget with that
    // slot; the commit then replaces the selected text instead of adding to it.
    QWidget* editor = box.Editor(field);
    QMetaObject::invokeMethod(editor, "selectAll");
    editor->setFocus();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(editor, &commit);
}

// Runs `fill` on the edit dialog that the next command opens.
void WhenDialogOpens(QObject* context, std::function<void(CIdiomEditBox&)> fill) {
    // Must be called before the command is triggered; each callback here ends by clicking OK,
    // which ends the modal run so trigger() returns.
    ui_test::WhenModalOpens<CIdiomEditBox>(context, std::move(fill));
}

int Position(CMainFrame& frame, std::string_view utf8) {
    // The text is turned from UTF-8 into GBK before the lookup; the tests treat -1 as "not in the
    // library".
    return frame.GetLibrary().FindIdiom(Gbk(utf8));
}

// Every row names the library entry at its position.
bool RowsMatchTheLibrary(CMainFrame& frame) {
    const CIdiomLibrary& library = frame.GetLibrary();
    QAbstractItemModel* model = frame.GetAllIdiomsView()->model();
    // A count mismatch fails at once, so the loop below never reads past either side.
    if (model->rowCount() != library.GetCount())
        return false;
    for (int i = 0; i < library.GetCount(); ++i) {
        // The library holds GBK bytes, so each entry is converted before it is compared with the
        // row's QString.
        if (model->index(i, 0).data().toString() !=
            ui::FromGbk(FieldText(library.GetEntry(i).text)))
            return false;
    }
    return true;
}

// The idiom the window shows: current row, entry view and status bar agree on it.
void ExpectShown(CMainFrame& frame, int row) {
    CAllIdiomsView* view = frame.GetAllIdiomsView();
    // The view's own current row, Qt's current index and that index's selection must all agree.
    QCOMPARE(view->GetCurRow(), row);
    QCOMPARE(view->currentIndex().row(), row);
    QVERIFY(view->selectionModel()->isSelected(view->currentIndex()));
    const std::string text(FieldText(frame.GetLibrary().GetEntry(row).text));
    // The document title is compared as GBK bytes, the status bar as a QString.
    QCOMPARE(frame.GetDocument().GetTitle(), text);
    QCOMPARE(frame.GetStatusIdiomText(), ui::FromGbk(text));
}

}  // namespace

class EditCommandsTest : public QObject {
    Q_OBJECT
  private slots:
    void editAndDeleteNeedACurrentRow();
    void addListsTheNewIdiomAndKeepsTheShownOne();
    void editOfTheTextsShowsThemAtOnce();
    void editOfTheNameMovesTheIdiomAndShowsIt();
    void deleteAnsweredNoChangesNothing();
    void deleteShowsTheRowBefore_data();
    void deleteShowsTheRowBefore();
    void deletingTheOnlyIdiomShowsNone();
    void failedDeleteKeepsTheListAsTheFilesAre_data();
    void failedDeleteKeepsTheListAsTheFilesAre();
    void searchPanesFollowTheEdits();
    void anotherProgramsChangeWhileTheDialogIsOpenStopsTheEdit();
};

void EditCommandsTest::editAndDeleteNeedACurrentRow() {
    ui_test::FrameHarness harness;
    CMainFrame& frame = harness.Start();
    // A fresh window has no current row, so only Add is enabled.
    QVERIFY(frame.Command(ID_IDIOM_ADD)->isEnabled());
    QVERIFY(!frame.Command(ID_IDIOM_EDIT)->isEnabled());
    QVERIFY(!frame.Command(ID_IDIOM_DELETE)->isEnabled());
    frame.GetAllIdiomsView()->SelectRow(3);
    QVERIFY(frame.Command(ID_IDIOM_EDIT)->isEnabled());
    QVERIFY(frame.Command(ID_IDIOM_DELETE)->isEnabled());
}

void EditCommandsTest::addListsTheNewIdiomAndKeepsTheShownOne() {
    ui_test::FrameHarness harness;
    CMainFrame& frame = harness.Start();
    CAllIdiomsView* view = frame.GetAllIdiomsView();
    const int shown = Position(frame, "守株待兔");
    view->SelectRow(shown);
    QString caption;
    WhenDialogOpens(this, [&caption](CIdiomEditBox& box) {
        caption = box.windowTitle();
        QCOMPARE(box.EditorText(CIdiomEditBox::Idiom), QString());
        Type(box, CIdiomEditBox::Idiom, QStringLiteral("阿阿阿阿"));  // after 守株待兔
        Type(box, CIdiomEditBox::Explanation, QStringLiteral("啊"));
        box.OkButton()->click();
    });

    // trigger() runs the dialog modally; the callback fills it and clicks OK before this returns.
    frame.Command(ID_IDIOM_ADD)->trigger();

    QCOMPARE(caption, QStringLiteral("增加新成语"));
    const int added = Position(frame, "阿阿阿阿");
    // The library sorts the new idiom after the shown one, so the shown row keeps its number.
    QVERIFY(added > shown);
    QVERIFY(RowsMatchTheLibrary(frame));
    ExpectShown(frame, shown);
    // Only the idiom and the explanation were typed, so the key pinyin comes from the characters.
    QCOMPARE(FieldText(frame.GetLibrary().GetEntry(added).keyPinyin), "eeee");

    // An idiom that sorts before the shown one moves it down a row, in the history too.
    WhenDialogOpens(this, [](CIdiomEditBox& box) {
        Type(box, CIdiomEditBox::Idiom, QStringLiteral("一二三四"));  // before 守株待兔
        Type(box, CIdiomEditBox::Explanation, QStringLiteral("数数"));
        box.OkButton()->click();
    });
    frame.Command(ID_IDIOM_ADD)->trigger();
    QVERIFY(Position(frame, "一二三四") < shown);
    QVERIFY(RowsMatchTheLibrary(frame));
    // The shown idiom moved down one row, and its number in the history moved with it.
    ExpectShown(frame, shown + 1);
    // Adding records nothing new in the history; its only entry is the shown idiom at its new row.
    QCOMPARE(view->GetQueryFlow().GetHistory(), std::vector<std::int32_t>{shown + 1});
    QVERIFY(harness.messages.messages.empty());
}

void EditCommandsTest::editOfTheTextsShowsThemAtOnce() {
    ui_test::FrameHarness harness;
    CMainFrame& frame = harness.Start();
    const int row = Position(frame, "守株待兔");
    frame.GetAllIdiomsView()->SelectRow(row);
    // Taken before the edit so the dialog's prefilled fields and the untouched source can be
    // compared with it.
    const IdiomRecord before = frame.GetDocument().GetFields();
    WhenDialogOpens(this, [&before](CIdiomEditBox& box) {
        QCOMPARE(box.windowTitle(), QStringLiteral("编辑成语"));
        QCOMPARE(box.EditorText(CIdiomEditBox::Idiom), QStringLiteral("守株待兔"));
        QCOMPARE(box.EditorText(CIdiomEditBox::Pinyin), ui::FromGbk(before.pinyin));
        QCOMPARE(box.EditorText(CIdiomEditBox::Source), ui::FromGbk(before.source));
        Type(box, CIdiomEditBox::Explanation, QStringLiteral("新的解释"));
        box.OkButton()->click();
    });

    frame.Command(ID_IDIOM_EDIT)->trigger();

    ExpectShown(frame, row);
    QCOMPARE(frame.GetDocument().GetFields().explanation, Gbk("新的解释"));
    QCOMPARE(frame.GetDocument().GetFields().source, before.source);
    // Editing texts adds no history entry; it still holds the one row.
    QCOMPARE(frame.GetAllIdiomsView()->GetQueryFlow().GetHistory(), std::vector<std::int32_t>{row});
    QVERIFY(RowsMatchTheLibrary(frame));
    QVERIFY(harness.messages.messages.empty());
}

void EditCommandsTest::editOfTheNameMovesTheIdiomAndShowsIt() {
    ui_test::FrameHarness harness;
    CMainFrame& frame = harness.Start();
    CAllIdiomsView* view = frame.GetAllIdiomsView();
    const int first = Position(frame, "刻舟求剑");
    const int old = Position(frame, "守株待兔");
    view->SelectRow(first);
    // Showing two idioms in turn leaves a two-entry history.
    view->SelectRow(old);
    WhenDialogOpens(this, [](CIdiomEditBox& box) {
        Type(box, CIdiomEditBox::Idiom, QStringLiteral("守株待鸟"));
        box.OkButton()->click();
    });

    frame.Command(ID_IDIOM_EDIT)->trigger();

    QCOMPARE(Position(frame, "守株待兔"), -1);
    const int moved = Position(frame, "守株待鸟");
    QVERIFY(moved >= 0);
    ExpectShown(frame, moved);
    // Renaming makes a new key pinyin and spaced pinyin from the new characters.
    QCOMPARE(FieldText(frame.GetLibrary().GetEntry(moved).keyPinyin), "shouzhudainiao");
    QCOMPARE(frame.GetDocument().GetFields().pinyin, std::string("shou zhu dai niao"));
    // The old idiom left the history; the renamed one was shown after 刻舟求剑.
    QCOMPARE(view->GetQueryFlow().GetHistory(),
             (std::vector<std::int32_t>{Position(frame, "刻舟求剑"), moved}));
    QVERIFY(RowsMatchTheLibrary(frame));
    QVERIFY(harness.messages.messages.empty());
}

void EditCommandsTest::deleteAnsweredNoChangesNothing() {
    ui_test::FrameHarness harness;
    // Set before Start so every question the window asks is answered No.
    harness.messages.answerToQuestions = platform::MessageAnswer::No;
    CMainFrame& frame = harness.Start();
    const int row = Position(frame, "守株待兔");
    frame.GetAllIdiomsView()->SelectRow(row);
    const int count = frame.GetLibrary().GetCount();
    const IdiomIndexEntry entry = frame.GetLibrary().GetEntry(row);

    frame.Command(ID_IDIOM_DELETE)->trigger();

    QCOMPARE(harness.messages.messages.size(), std::size_t{1});
    const platform::Message& question = harness.messages.messages[0];
    // The question quotes the index entry's record offset and length.
    QCOMPARE(question.text, "成语：守株待兔\n位置：" + std::to_string(entry.recordOffset) +
                                "\n长度：" + std::to_string(entry.recordLength) + "\n真的要删除吗？");
    QCOMPARE(question.caption, std::string("确认删除操作"));
    QCOMPARE(question.buttons, platform::MessageButtons::YesNo);
    QCOMPARE(question.icon, platform::MessageIcon::Question);
    QCOMPARE(frame.GetLibrary().GetCount(), count);
    ExpectShown(frame, row);
}

void EditCommandsTest::deleteShowsTheRowBefore_data() {
    QTest::addColumn<QString>("which");
    QTest::newRow("a middle row") << "middle";
    QTest::newRow("the first row: the last is shown") << "first";
    QTest::newRow("the last row") << "last";
}

void EditCommandsTest::deleteShowsTheRowBefore() {
    QFETCH(QString, which);
    ui_test::FrameHarness harness;
    CMainFrame& frame = harness.Start();
    CAllIdiomsView* view = frame.GetAllIdiomsView();
    const int count = frame.GetLibrary().GetCount();
    const int row = which == "first" ? 0 : which == "last" ? count - 1 : Position(frame, "守株待兔");
    // Another row, 5 or 6 when the deleted row is 5, is shown first so the history holds two
    // different rows.
    const int other = row == 5 ? 6 : 5;
    view->SelectRow(other);
    view->SelectRow(row);
    const std::string text(FieldText(frame.GetLibrary().GetEntry(row).text));

    frame.Command(ID_IDIOM_DELETE)->trigger();

    QCOMPARE(harness.messages.messages.size(), std::size_t{1});  // the question
    QCOMPARE(frame.GetLibrary().GetCount(), count - 1);
    QCOMPARE(frame.GetLibrary().FindIdiom(text), -1);
    // Deleting row 0 shows the new last row: with 10 idioms, 9 remain and row 8 is shown;
    // otherwise the row before is shown.
    const int expected = which == "first" ? count - 2 : row - 1;
    ExpectShown(frame, expected);
    QVERIFY(RowsMatchTheLibrary(frame));
    // Rows after the deleted one move up by one.
    const int otherNow = other > row ? other - 1 : other;
    QCOMPARE(view->GetQueryFlow().GetHistory(),
             (std::vector<std::int32_t>{otherNow, expected}));
}

void EditCommandsTest::deletingTheOnlyIdiomShowsNone() {
    ui_test::FrameHarness harness;
    {
        // A library of one idiom.
        QFile::remove(harness.folder.File("data/IdmDat.Idx"));
        QFile::remove(harness.folder.File("data/IdmDat.Dat"));
        CIdiomLibrary tool;
        tool.SetIndexPath(harness.folder.Path() + "data/IdmDat.Idx");
        tool.SetDataPath(harness.folder.Path() + "data/IdmDat.Dat");
        QVERIFY(tool.Load());
        IdiomIndexEntry entry;
        SetFieldText(entry.text, Gbk("独一无二"));
        IdiomRecord record;
        record.explanation = Gbk("唯一");
        int position = -1;
        QVERIFY(tool.AddIdiom(entry, record, position));
    }
    CMainFrame& frame = harness.Start();
    frame.GetAllIdiomsView()->SelectRow(0);
    QVERIFY(frame.GetDocument().HasEntry());

    frame.Command(ID_IDIOM_DELETE)->trigger();

    QCOMPARE(frame.GetLibrary().GetCount(), 0);
    QCOMPARE(frame.GetAllIdiomsView()->model()->rowCount(), 0);
    QCOMPARE(frame.GetAllIdiomsView()->GetCurRow(), -1);
    // With nothing left, the window shows no entry, an empty status bar, no history, and Edit and
    // Delete turn off.
    QVERIFY(!frame.GetDocument().HasEntry());
    QCOMPARE(frame.GetStatusIdiomText(), QString());
    QVERIFY(!frame.Command(ID_IDIOM_EDIT)->isEnabled());
    QVERIFY(!frame.Command(ID_IDIOM_DELETE)->isEnabled());
    QVERIFY(frame.GetAllIdiomsView()->GetQueryFlow().GetHistory().empty());
}

void EditCommandsTest::failedDeleteKeepsTheListAsTheFilesAre_data() {
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::newRow("the new index file cannot replace the old") << false;
    QTest::newRow("the library's folder is read-only") << true;
}

void EditCommandsTest::failedDeleteKeepsTheListAsTheFilesAre() {
    QFETCH(bool, readOnlyFolder);
    if (readOnlyFolder && ::geteuid() == 0)
        QSKIP("permissions do not stop the superuser");
    ui_test::FrameHarness harness;
    CMainFrame& frame = harness.Start();
    const int row = Position(frame, "守株待兔");
    frame.GetAllIdiomsView()->SelectRow(row);
    const int count = frame.GetLibrary().GetCount();
    const QString folder = harness.folder.File("data");
    {
        const auto permissions = QFile::permissions(folder);
        platform::FileFaults faults;
        faults.failRenameAt = 1;
        if (readOnlyFolder) {
            // Owner read and execute only, so nothing in the folder can be written or renamed; the
            // other row fails through the armed file faults instead.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        } else {
            platform::FileFaults::Arm(faults);
        }
        frame.Command(ID_IDIOM_DELETE)->trigger();
        // Faults and permissions are put back right after the command, before any check that could
        // end the test early and leave the folder unwritable.
        platform::FileFaults::Disarm();
        QFile::setPermissions(folder, permissions);
    }

    const std::vector<std::string> texts = harness.messages.Texts();
    QCOMPARE(texts.size(), std::size_t{3});  // the question, the library's reason, the failure
    QCOMPARE(texts[2], std::string("删除成语失败！"));
    QCOMPARE(harness.messages.messages[2].caption, std::string("失败"));
    QCOMPARE(harness.messages.messages[2].icon, platform::MessageIcon::Error);
    QCOMPARE(frame.GetLibrary().GetCount(), count);
    QVERIFY(RowsMatchTheLibrary(frame));
    ExpectShown(frame, row);
    // The files hold what the list shows.
    CIdiomLibrary fresh;
    fresh.SetIndexPath(harness.folder.Path() + "data/IdmDat.Idx");
    fresh.SetDataPath(harness.folder.Path() + "data/IdmDat.Dat");
    QVERIFY(fresh.Load());
    QCOMPARE(fresh.GetCount(), count);
    QCOMPARE(fresh.FindIdiom(Gbk("守株待兔")), row);
}

void EditCommandsTest::searchPanesFollowTheEdits() {
    ui_test::FrameHarness harness;
    CMainFrame& frame = harness.Start();
    // Full-text results 守株待兔 and 刻舟求剑; sound-alike results 顺水推舟 and 守株待兔.
    frame.GetQueryEdit()->setText(QStringLiteral("株"));
    frame.Command(ID_SEARCH_FULL_TEXT)->trigger();
    frame.GetAllIdiomsView()->RunQuery("shouzhudaitou");
    frame.GetRelatedTree()->RefreshSoundAlike(frame.GetLibrary());
    QCOMPARE(frame.GetRelatedTree()->SoundAlikeNode()->childCount(), 2);

    frame.GetAllIdiomsView()->SelectRow(Position(frame, "守株待兔"));
    frame.Command(ID_IDIOM_DELETE)->trigger();

    CSearchResultListCtrl* results = frame.GetResultList();
    // Deleting 守株待兔 removes it from the full-text results and from the sound-alike node.
    QCOMPARE(results->topLevelItemCount(), 1);
    QCOMPARE(results->topLevelItem(0)->text(0), QStringLiteral("刻舟求剑"));
    QTreeWidgetItem* node = frame.GetRelatedTree()->SoundAlikeNode();
    QCOMPARE(node->childCount(), 1);
    QCOMPARE(node->child(0)->text(0), QStringLiteral("顺水推舟"));

    // Each still leads to its own idiom at its new position.
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {},
                      results->visualItemRect(results->topLevelItem(0)).center());
    QCOMPARE(frame.GetDocument().GetTitle(), Gbk("刻舟求剑"));
    // Making an item current in the related tree opens its idiom.
    frame.GetRelatedTree()->setCurrentItem(node->child(0));
    QCOMPARE(frame.GetDocument().GetTitle(), Gbk("顺水推舟"));
}

void EditCommandsTest::anotherProgramsChangeWhileTheDialogIsOpenStopsTheEdit() {
    ui_test::FrameHarness harness;
    CMainFrame& frame = harness.Start();
    const int row = Position(frame, "守株待兔");
    frame.GetAllIdiomsView()->SelectRow(row);
    WhenDialogOpens(this, [&](CIdiomEditBox& box) {
        Type(box, CIdiomEditBox::Explanation, QStringLiteral("新的解释"));
        // The command-line tool deletes the idiom meanwhile; the window notices.
        CIdiomLibrary tool;
        tool.SetIndexPath(harness.folder.Path() + "data/IdmDat.Idx");
        tool.SetDataPath(harness.folder.Path() + "data/IdmDat.Dat");
        QVERIFY(tool.Load());
        QVERIFY(tool.DeleteIdiom(tool.GetEntry(tool.FindIdiom(Gbk("守株待兔")))));
        // Spins the event loop until the window drops its current row, showing it saw the files
        // change while the dialog was still open.
        QTRY_COMPARE(frame.GetAllIdiomsView()->GetCurRow(), -1);
        box.OkButton()->click();
    });

    frame.Command(ID_IDIOM_EDIT)->trigger();

    // The OK click yields only the reloaded message, with no failure message.
    QCOMPARE(harness.messages.Texts(),
             std::vector<std::string>{std::string(CIdiomEditFlow::kReloadedText)});
    QCOMPARE(Position(frame, "守株待兔"), -1);
    // The deleted idiom's row now holds the next idiom, or, if it was last, the row before does.
    const int next = row < frame.GetLibrary().GetCount() ? row : row - 1;
    IdiomRecord record;
    QVERIFY(frame.GetLibrary().ReadRecord(frame.GetLibrary().GetEntry(next), record));
    QVERIFY(record.explanation != Gbk("新的解释"));  // no other idiom took the change
    QVERIFY(RowsMatchTheLibrary(frame));
    QVERIFY(!frame.GetDocument().HasEntry());
}

QUILLMERE_QTEST_MAIN(EditCommandsTest)
#include "EditCommandsTest.moc"
