// The idiom edit dialog on the real widgets: the pinyin proposed while the idiom is typed and
// a hand-made one kept, the 39-byte limit however text arrives, the refusals on OK, the texts
// and key pinyin it gives back, and its keyboard.
#include "library/ui/IdiomEditBox.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/Gbk.h"
#include "platform/MessageSink.h"
#include "ui/support/QtTestMain.h"
#include "widgets/DialogTextEdit.h"

namespace {

using Field = CIdiomEditBox::Field;

// What an input method does when the user picks a candidate: the text arrives at once.
void Commit(QWidget* editor, const QString& text) {
    // Focus goes to the editor first, and the commit string is inserted at its cursor, replacing
    // any selection, in one event, as a chosen candidate would be.
    editor->setFocus();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(editor, &commit);
}

// Replaces a box's text as the user would: select everything, then type over it.
void Retype(CIdiomEditBox& box, Field field, const QString& text) {
    QWidget* editor = box.Editor(field);
    // Single-line boxes are QLineEdit; any other editor is taken to be a CDialogTextEdit, and both
    // select all their text before it is replaced.
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->selectAll();
    } else {
        static_cast<CDialogTextEdit*>(editor)->selectAll();
    }
    // An empty text has nothing to commit, so Delete removes the selection instead and leaves the
    // box empty.
    if (text.isEmpty()) {
        QTest::keyClick(editor, Qt::Key_Delete);
    } else {
        Commit(editor, text);
    }
}

std::string Gbk(std::string_view utf8) {
    // Converts a UTF-8 literal to GBK bytes, the form in which GetFields returns texts, so the
    // expected values can be compared with them byte for byte.
    return gbk::Literal(utf8);
}

}  // namespace

class IdiomEditBoxTest : public QObject {
    Q_OBJECT
  private slots:
    // Runs before each test slot, so every message count and index below refers only to messages
    // from that test.
    void init() { m_messages.messages.clear(); }
    void pinyinFollowsEveryChangeOfTheIdiom();
    void pinyinTypedLastIsKept();
    void idiomBoxTakesAtMost39GbkBytes_data();
    void idiomBoxTakesAtMost39GbkBytes();
    void textWithoutGbkFormIsRefusedNamingItsBox_data();
    void textWithoutGbkFormIsRefusedNamingItsBox();
    void incompleteIdiomIsRefused_data();
    void incompleteIdiomIsRefused();
    void okGivesTheTextsWithCrLfAndTheKeyPinyin();
    void fieldsAreShownAsGivenWithTheirLineBreaks();
    void tabOrderFollowsTheFields();

  private:
    platform::RecordingMessageSink m_messages;
    // Members are built in declaration order, so m_messages exists before this scope routes
    // messages to it, for the whole life of the test object.
    platform::ScopedMessageSink m_scope{m_messages};
};

void IdiomEditBoxTest::pinyinFollowsEveryChangeOfTheIdiom() {
    CIdiomEditBox box;
    // One character proposes "shou"; the next commit appends to the idiom, and the proposal
    // becomes "shou zhu"; Backspace removes the character and the proposal returns to "shou".
    Commit(box.Editor(CIdiomEditBox::Idiom), QStringLiteral("守"));
    QCOMPARE(box.EditorText(CIdiomEditBox::Pinyin), QStringLiteral("shou"));
    Commit(box.Editor(CIdiomEditBox::Idiom), QStringLiteral("株"));
    QCOMPARE(box.EditorText(CIdiomEditBox::Pinyin), QStringLiteral("shou zhu"));
    QTest::keyClick(box.Editor(CIdiomEditBox::Idiom), Qt::Key_Backspace);
    QCOMPARE(box.EditorText(CIdiomEditBox::Pinyin), QStringLiteral("shou"));
}

void IdiomEditBoxTest::pinyinTypedLastIsKept() {
    CIdiomEditBox box;
    box.show();
    Commit(box.Editor(CIdiomEditBox::Idiom), QStringLiteral("守株待兔"));
    // The tone-marked pinyin is typed after the idiom, so it replaces the proposal and is the one
    // kept when OK is pressed.
    Retype(box, CIdiomEditBox::Pinyin, QStringLiteral("shǒu zhū dài tù"));
    Retype(box, CIdiomEditBox::Explanation, QStringLiteral("比喻死守经验"));
    box.OkButton()->click();

    QCOMPARE(box.result(), int(QDialog::Accepted));
    QCOMPARE(box.GetFields().record.pinyin, Gbk("shǒu zhū dài tù"));
    // The typed pinyin comes back in GBK with its tone marks, while the key pinyin has no tones
    // and no spaces.
    QCOMPARE(box.GetFields().keyPinyin, std::string("shouzhudaitu"));  // never shown, no spaces

    // A change of the idiom after it replaces the hand-made pinyin.
    CIdiomEditBox second;
    // The fields are given in order as text, key pinyin and record; the record's pinyin is
    // deliberately not real pinyin, so the check can show whether it is kept or regenerated.
    second.SetFields({Gbk("守株待兔"), {}, {Gbk("手写"), Gbk("解释"), {}, {}, {}, {}, {}}});
    QCOMPARE(second.EditorText(CIdiomEditBox::Pinyin), QStringLiteral("手写"));  // kept on opening
    // Appending one character changes the idiom, so the pinyin is rebuilt from all five characters
    // and the hand-made text is dropped.
    Commit(second.Editor(CIdiomEditBox::Idiom), QStringLiteral("之"));
    QCOMPARE(second.EditorText(CIdiomEditBox::Pinyin), QStringLiteral("shou zhu dai tu zhi"));
}

void IdiomEditBoxTest::idiomBoxTakesAtMost39GbkBytes_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("how");  // "key", "commit" or "paste"
    QTest::addColumn<QString>("added");
    QTest::addColumn<QString>("after");
    // Each of these characters takes two GBK bytes, so nineteen of them use 38 of the 39 bytes.
    const QString nineteen = QString(19, QChar(0x4E00));  // 38 bytes
    // 38 + 1 = 39 bytes, so the typed letter fits.
    QTest::newRow("typed 39th byte") << nineteen << "key" << "a" << nineteen + "a";
    // At 39 bytes the box is full, and a typed letter is dropped.
    QTest::newRow("typed 40th byte") << nineteen + "a" << "key" << "b" << nineteen + "a";
    // A two-byte character at 39 bytes would need 41, so the whole commit is refused rather than
    // half stored.
    QTest::newRow("committed character past the end") << nineteen + "a" << "commit" << "二"
                                                       << nineteen + "a";
    // 18 characters use 36 bytes; the first committed character brings this to 38, and the next
    // would need 40, so only one is kept.
    QTest::newRow("commit cut to what fits") << QString(18, QChar(0x4E00)) << "commit"
                                             << "二三四" << QString(18, QChar(0x4E00)) + "二";
    // From 38 bytes only one more byte fits, so a paste of "abc" is cut to "a".
    QTest::newRow("paste cut to what fits") << nineteen << "paste" << "abc" << nineteen + "a";
    QTest::newRow("paste of nothing that fits") << nineteen + "a" << "paste" << "二"
                                                << nineteen + "a";
    // The test expects this sign to count as one GBK byte, so it fits as the 39th byte.
    QTest::newRow("the euro sign takes one byte") << nineteen << "commit" << "€" << nineteen + "€";
}

void IdiomEditBoxTest::idiomBoxTakesAtMost39GbkBytes() {
    QFETCH(QString, before);
    QFETCH(QString, how);
    QFETCH(QString, added);
    QFETCH(QString, after);
    CIdiomEditBox box;
    auto* idiom = static_cast<QLineEdit*>(box.Editor(CIdiomEditBox::Idiom));
    Commit(idiom, before);
    QCOMPARE(idiom->text(), before);
    // The cursor is moved to the end without selecting, so the added text is appended and does not
    // replace anything.
    idiom->end(false);
    if (how == "key") {
        QTest::keyClicks(idiom, added);
    } else if (how == "commit") {
        Commit(idiom, added);
    } else {
        QApplication::clipboard()->setText(added);
        // Confirms that the clipboard really holds the text, so a wrong result points at the box
        // and not at the clipboard.
        QCOMPARE(QApplication::clipboard()->text(), added);
        idiom->paste();
    }
    QCOMPARE(idiom->text(), after);
}

void IdiomEditBoxTest::textWithoutGbkFormIsRefusedNamingItsBox_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("name");
    QTest::newRow("idiom") << int(CIdiomEditBox::Idiom) << "成语";
    QTest::newRow("explanation") << int(CIdiomEditBox::Explanation) << "解释";
    QTest::newRow("synonyms") << int(CIdiomEditBox::Synonyms) << "近义词";
    QTest::newRow("note") << int(CIdiomEditBox::Note) << "备注";
}

void IdiomEditBoxTest::textWithoutGbkFormIsRefusedNamingItsBox() {
    QFETCH(int, field);
    QFETCH(QString, name);
    CIdiomEditBox box;
    box.show();
    Commit(box.Editor(CIdiomEditBox::Idiom), QStringLiteral("守株待兔"));
    Retype(box, CIdiomEditBox::Explanation, QStringLiteral("解释"));
    // An emoji, and a character from beyond GBK (CJK extension B).
    const QString strange = QStringLiteral("好\U0001F600\U00020000");
    Commit(box.Editor(static_cast<Field>(field)), strange);
    // Focus is moved away from the bad box, so the final check proves that the refusal itself puts
    // focus back on it.
    box.OkButton()->setFocus();

    box.OkButton()->click();

    // A refused OK keeps the dialog open with a Rejected result, shows exactly one warning that
    // names the box in Chinese quotes, and leaves the typed text in place.
    QVERIFY(box.isVisible());
    QCOMPARE(box.result(), int(QDialog::Rejected));
    QCOMPARE(m_messages.messages.size(), std::size_t{1});
    const QString text = QString::fromStdString(m_messages.messages[0].text);
    QVERIFY2(text.contains("“" + name + "”"), qPrintable(text));
    QCOMPARE(m_messages.messages[0].icon, platform::MessageIcon::Warning);
    QVERIFY(box.EditorText(static_cast<Field>(field)).contains(QStringLiteral("\U0001F600")));
    QCOMPARE(box.focusWidget(), box.Editor(static_cast<Field>(field)));
}

void IdiomEditBoxTest::incompleteIdiomIsRefused_data() {
    QTest::addColumn<QString>("idiom");
    QTest::addColumn<QString>("explanation");
    QTest::newRow("no explanation") << "守株待兔" << "";
    QTest::newRow("no idiom") << "" << "解释";
}

void IdiomEditBoxTest::incompleteIdiomIsRefused() {
    QFETCH(QString, idiom);
    QFETCH(QString, explanation);
    CIdiomEditBox box;
    box.show();
    // In the "no idiom" row an empty commit adds nothing, so the idiom box stays empty.
    Commit(box.Editor(CIdiomEditBox::Idiom), idiom);
    Retype(box, CIdiomEditBox::Explanation, explanation);
    Retype(box, CIdiomEditBox::Example, QStringLiteral("例句"));

    box.OkButton()->click();

    QVERIFY(box.isVisible());
    // Either missing part gives the same single message, and the other texts, such as the example,
    // survive the refusal.
    QCOMPARE(m_messages.Texts(), std::vector<std::string>{"成语信息填写不完整！"});
    QVERIFY(m_messages.messages[0].caption.empty());  // the program's name
    QCOMPARE(m_messages.messages[0].icon, platform::MessageIcon::None);
    QCOMPARE(box.EditorText(CIdiomEditBox::Idiom), idiom);
    QCOMPARE(box.EditorText(CIdiomEditBox::Example), QStringLiteral("例句"));
}

void IdiomEditBoxTest::okGivesTheTextsWithCrLfAndTheKeyPinyin() {
    CIdiomEditBox box;
    box.show();
    Commit(box.Editor(CIdiomEditBox::Idiom), QStringLiteral("刻舟求剑"));
    QWidget* explanation = box.Editor(CIdiomEditBox::Explanation);
    Commit(explanation, QStringLiteral("第一行"));
    // Ctrl+Return puts a line break into the multi-line box, while plain Return below presses OK.
    QTest::keyClick(explanation, Qt::Key_Return, Qt::ControlModifier);  // a new line
    Commit(explanation, QStringLiteral("第二行"));
    Commit(box.Editor(CIdiomEditBox::Antonyms), QStringLiteral("随机应变"));
    QVERIFY(box.isVisible());

    // Enter in a multi-line box presses OK.
    QTest::keyClick(explanation, Qt::Key_Return);

    QVERIFY(!box.isVisible());
    QCOMPARE(box.result(), int(QDialog::Accepted));
    const IdiomEditFields& fields = box.GetFields();
    QCOMPARE(fields.text, Gbk("刻舟求剑"));
    QCOMPARE(fields.keyPinyin, std::string("kezhouqiujian"));
    // The proposed pinyin has spaces between syllables, and the line break the box shows comes
    // back as CR LF.
    QCOMPARE(fields.record.pinyin, std::string("ke zhou qiu jian"));
    QCOMPARE(fields.record.explanation, Gbk("第一行\r\n第二行"));
    QCOMPARE(fields.record.antonyms, Gbk("随机应变"));
    // Boxes left untouched come back as empty strings.
    QVERIFY(fields.record.example.empty() && fields.record.note.empty());
    QVERIFY(m_messages.messages.empty());
}

void IdiomEditBoxTest::fieldsAreShownAsGivenWithTheirLineBreaks() {
    CIdiomEditBox box;
    box.SetCaption(QStringLiteral("编辑成语"));
    IdiomEditFields fields{Gbk("守株待兔"), "shouzhudaitu",
                           {Gbk("shǒu zhū dài tù"), Gbk("一\r\n二"), Gbk("《韩非子》"), Gbk("例"),
                            Gbk("刻舟求剑"), Gbk("随机应变"), Gbk("守株")}};
    box.SetFields(fields);
    QCOMPARE(box.windowTitle(), QStringLiteral("编辑成语"));
    // A stored CR LF is shown as a single line break.
    QCOMPARE(box.EditorText(CIdiomEditBox::Explanation), QStringLiteral("一\n二"));
    QCOMPARE(box.EditorText(CIdiomEditBox::Source), QStringLiteral("《韩非子》"));
    QCOMPARE(box.EditorText(CIdiomEditBox::Note), QStringLiteral("守株"));
    box.show();
    box.OkButton()->click();
    // The record expected is the one passed to SetFields, with its pinyin set to the same text,
    // since no box was edited.
    fields.record.pinyin = Gbk("shǒu zhū dài tù");
    QCOMPARE(box.GetFields().record, fields.record);  // unchanged texts come back as they were
}

void IdiomEditBoxTest::tabOrderFollowsTheFields() {
    CIdiomEditBox box;
    QList<QWidget*> order;
    QWidget* w = box.Editor(CIdiomEditBox::Idiom);
    // Follows the focus chain once around, starting and ending at the idiom box, and keeps only
    // widgets that Tab can reach.
    do {
        if (w->focusPolicy() & Qt::TabFocus)
            order << w;
        w = w->nextInFocusChain();
    } while (w != box.Editor(CIdiomEditBox::Idiom));
    QCOMPARE(order.size(), 10);  // eight boxes, OK, Cancel
    // The first entries must be the editors in the order of the Field values, with OK right after
    // the last one.
    for (int f = 0; f < CIdiomEditBox::kFieldCount; ++f)
        QCOMPARE(order[f], box.Editor(static_cast<Field>(f)));
    QCOMPARE(order[8], static_cast<QWidget*>(box.OkButton()));
    // OK is the default button, which is how Enter presses it.
    QVERIFY(box.OkButton()->isDefault());
}

QUILLMERE_QTEST_MAIN(IdiomEditBoxTest)
#include "IdiomEditBoxTest.moc"
