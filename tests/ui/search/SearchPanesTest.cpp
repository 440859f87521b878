// The query box and the all-idioms list model on their own.
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QSignalSpy>

#include "library/IdiomLibrary.h"
#include "platform/ui/GbkQString.h"
#include "search/ui/IdiomListModel.h"
#include "search/ui/SearchEdit.h"
#include "ui/support/FrameHarness.h"
#include "ui/support/QtTestMain.h"

namespace {

// One input method event with preedit text and no attributes; an empty preedit with a commit
// string ends the composition with that text.
void SendPreedit(QWidget* widget, const QString& preedit, const QString& commit = {}) {
    QInputMethodEvent event(preedit, {});
    event.setCommitString(commit);
    QApplication::sendEvent(widget, &event);
}

void SendKey(QWidget* widget, QEvent::Type type, int key, bool autoRepeat = false) {
    // A key event with no text, whose auto-repeat flag marks the repeats of a held key.
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(widget, &event);
}

}  // namespace

class SearchPanesTest : public QObject {
    Q_OBJECT
  private slots:
    void enterReleaseRunsTheQueryOnce();
    void enterThatEndsACompositionRunsNothing();
    void escapeClearsAndPasteIsAccepted();
    void firstClickSelectsEverything();
    void listRowsFollowEdits();
};

void SearchPanesTest::enterReleaseRunsTheQueryOnce() {
    CSearchEdit edit;
    // A new box holds the prompt as its real text, not as a placeholder.
    QCOMPARE(edit.text(), QStringLiteral("在此输入成语"));
    QSignalSpy queries(&edit, &CSearchEdit::queryRequested);

    // One press and release of Return, and then of the keypad's Enter, each runs one query.
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(queries.count(), 1);
    QTest::keyClick(&edit, Qt::Key_Enter);  // the keypad's Enter
    QCOMPARE(queries.count(), 2);

    // Held down: the repeats run nothing, the release runs the query once.
    SendKey(&edit, QEvent::KeyPress, Qt::Key_Return);
    for (int i = 0; i < 3; ++i) {
        SendKey(&edit, QEvent::KeyRelease, Qt::Key_Return, true);
        SendKey(&edit, QEvent::KeyPress, Qt::Key_Return, true);
    }
    QCOMPARE(queries.count(), 2);
    SendKey(&edit, QEvent::KeyRelease, Qt::Key_Return);
    QCOMPARE(queries.count(), 3);
    // Running a query leaves the box's text as it was.
    QCOMPARE(edit.text(), QStringLiteral("在此输入成语"));
}

void SearchPanesTest::enterThatEndsACompositionRunsNothing() {
    CSearchEdit edit;
    edit.clear();
    QSignalSpy queries(&edit, &CSearchEdit::queryRequested);

    // Typing pinyin into an input method, then Enter to take the letters as they are: the
    // input method commits them, and only the key's release reaches the box.
    SendPreedit(&edit, QStringLiteral("shouzhu"));
    SendKey(&edit, QEvent::KeyPress, Qt::Key_Return);  // seen during the composition
    SendPreedit(&edit, QString(), QStringLiteral("shouzhu"));
    SendKey(&edit, QEvent::KeyRelease, Qt::Key_Return);
    // The press came during the composition and the release after it, so nothing runs.
    QCOMPARE(queries.count(), 0);
    QCOMPARE(edit.text(), QStringLiteral("shouzhu"));

    // A composition committed by choosing a candidate, then Enter: the query runs.
    SendPreedit(&edit, QStringLiteral("daitu"));
    SendPreedit(&edit, QString(), QStringLiteral("待兔"));
    // After a commit, a full press and release runs the query.
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(queries.count(), 1);
    QCOMPARE(edit.text(), QStringLiteral("shouzhu待兔"));
}

void SearchPanesTest::escapeClearsAndPasteIsAccepted() {
    CSearchEdit edit;
    // Escape empties the box, prompt included.
    QTest::keyClick(&edit, Qt::Key_Escape);
    QCOMPARE(edit.text(), QString());

    QApplication::clipboard()->setText(QStringLiteral("守株待兔"));
    edit.paste();
    QCOMPARE(edit.text(), QStringLiteral("守株待兔"));
}

void SearchPanesTest::firstClickSelectsEverything() {
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* edit = new CSearchEdit(&window);
    edit->move(0, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Focus starts in the other box, so the click below is the one that brings focus.
    other->setFocus();

    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    QVERIFY(edit->hasFocus());
    // The click that brings focus selects the whole text.
    QCOMPARE(edit->selectedText(), QStringLiteral("在此输入成语"));

    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    // Once the box has focus, a click only places the cursor and drops the selection.
    QVERIFY(!edit->hasSelectedText());
}

void SearchPanesTest::listRowsFollowEdits() {
    ui_test::ProgramFolder folder;
    platform::RecordingMessageSink messages;
    platform::ScopedMessageSink messageScope(messages);
    CIdiomLibrary library;
    library.SetIndexPath(folder.Path() + "data/IdmDat.Idx");
    library.SetDataPath(folder.Path() + "data/IdmDat.Dat");
    QVERIFY(library.Load());
    CIdiomListModel model(library);
    // Turns off the tester's debug output, which otherwise logs every row.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.modeltest.debug=false"));  // every row
    // Checks the model's consistency on each change signal, and in QtTest mode any breach fails
    // the test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), library.GetCount());
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("成语列表"));

    IdiomIndexEntry entry;
    SetFieldText(entry.text, ui_test::Gbk("一二三四"));
    SetFieldText(entry.keyPinyin, "yiersansi");
    IdiomRecord record;
    record.explanation = ui_test::Gbk("数数。");
    int position = -1;
    QVERIFY(library.AddIdiom(entry, record, position));
    // The model is told the position the library gave, so the row appears there.
    model.OnIdiomAdded(position);
    QCOMPARE(model.rowCount(), library.GetCount());
    QCOMPARE(model.index(position, 0).data().toString(), QStringLiteral("一二三四"));
    QCOMPARE(model.index(position + 1, 0).data().toString(),
             ui::FromGbk(FieldText(library.GetEntry(position + 1).text)));

    QVERIFY(library.DeleteIdiom(library.GetEntry(position)));
    // After the delete, the row at the same position shows the idiom that followed.
    model.OnIdiomDeleted(position);
    QCOMPARE(model.rowCount(), library.GetCount());
    QCOMPARE(model.index(position, 0).data().toString(),
             ui::FromGbk(FieldText(library.GetEntry(position).text)));
    QVERIFY(messages.messages.empty());
}

QUILLMERE_QTEST_MAIN(SearchPanesTest)
#include "SearchPanesTest.moc"
