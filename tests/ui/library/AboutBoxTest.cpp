// The About box from the main window's command: the library's paths, count, version, date
// and credits in read-only boxes, and the maker's links.
#include "library/ui/AboutBox.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "library/LibraryInfo.h"
#include "shell/ui/CommandIds.h"
#include "ui/support/FrameHarness.h"
#include "ui/support/ModalDialog.h"
#include "ui/support/QtTestMain.h"
#include "widgets/LinkLabel.h"

// Each slot builds its own harness and main frame, so no library, folder or recorded message
// carries over from one test to the next.
class AboutBoxTest : public QObject {
    Q_OBJECT
  private slots:
    void aboutCommandShowsTheLibraryInUse();
    void linksAndBoldLinesAreSetUp();
    void longCreditsWrapAndScroll();
};

void AboutBoxTest::aboutCommandShowsTheLibraryInUse() {
    ui_test::FrameHarness harness;
    CMainFrame& frame = harness.Start();
    const CIdiomLibrary& library = frame.GetLibrary();
    bool seen = false;
    // The handler is armed before the About command is triggered below, and it runs while the
    // dialog is open; seen is set inside it so the test fails if the command never opens a
    // CAboutBox.
    ui_test::WhenModalOpens<CAboutBox>(this, [&](CAboutBox& dialog) {
        CAboutBox* box = &dialog;
        seen = true;
        QCOMPARE(box->windowTitle(), QStringLiteral("关于 Quillmere Sage"));
        QCOMPARE(box->IndexPathBox()->text(),
                 QString::fromStdString(harness.folder.Path() + "data/IdmDat.Idx"));
        QCOMPARE(box->DataPathBox()->text(),
                 QString::fromStdString(harness.folder.Path() + "data/IdmDat.Dat"));
        // The count box is expected to show the library's own count plus a fixed 2204, not
        // GetCount alone.
        QCOMPARE(box->CountBox()->text(), QString::number(library.GetCount() + 2204));
        QCOMPARE(box->VersionBox()->text(), QStringLiteral("1.0.0"));
        QCOMPARE(box->UpdateDateBox()->text(),
                 QString::fromStdString(FormatUpdateTime(library.GetUpdateTime())));
        QCOMPARE(box->CreditsBox()->toPlainText(),
                 QString::fromStdString(gbk::ToUtf8(library.GetCredits())));
        // Every line edit in the box is checked, not only the named ones: each must refuse edits
        // but still take focus from Tab.
        for (QLineEdit* edit : box->findChildren<QLineEdit*>())
            QVERIFY(edit->isReadOnly() && (edit->focusPolicy() & Qt::TabFocus));
        QVERIFY(box->CreditsBox()->isReadOnly());
        // Accepting closes the dialog, so the trigger call returns and the checks after it can
        // run.
        box->accept();
    });
    frame.Command(cmd::ID_APP_ABOUT)->trigger();
    QVERIFY(seen);
    QVERIFY(harness.messages.messages.empty());
}

void AboutBoxTest::linksAndBoldLinesAreSetUp() {
    ui_test::FrameHarness harness;
    CMainFrame& frame = harness.Start();
    // The box is built straight from the library and never shown; the link, colour and font checks
    // only need what is set at construction.
    CAboutBox box(frame.GetLibrary());
    for (CLinkLabel* link : {box.MailLabel(), box.WebLabel()}) {
        QVERIFY(link->IsLink());
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(link->TextColor(), QColor(0, 0, 255));
        QVERIFY(link->font().underline());
    }
    QCOMPARE(box.MailLabel()->text(), QStringLiteral("mailto:quillmere@example.org"));
    QCOMPARE(box.WebLabel()->text(), QStringLiteral("https://example.org/quillmere/"));
    QCOMPARE(box.VersionLabel()->text(), QStringLiteral("QuillmereSage Version 1.1"));
    QVERIFY(!box.VersionLabel()->IsLink() && !box.RightsLabel()->IsLink());
    QVERIFY(box.VersionLabel()->font().bold() && box.RightsLabel()->font().bold());
    // The version label uses the same blue as the links even though it is not a link.
    QCOMPARE(box.VersionLabel()->TextColor(), QColor(0, 0, 255));
}

void AboutBoxTest::longCreditsWrapAndScroll() {
    ui_test::FrameHarness harness;
    CMainFrame& frame = harness.Start();
    CAboutBox box(frame.GetLibrary());
    // The box is shown first so the credits box gets a real size; both scroll bar ranges come from
    // that geometry.
    box.show();
    // Twenty lines of forty CJK characters: the text is taller than the box, so a vertical range
    // appears, while each long line wraps and keeps the horizontal range at 0.
    box.CreditsBox()->setPlainText(QString(40, QChar(0x4E00)).append('\n').repeated(20));
    QVERIFY(box.CreditsBox()->verticalScrollBar()->maximum() > 0);
    QCOMPARE(box.CreditsBox()->horizontalScrollBar()->maximum(), 0);  // long lines wrap
}

QUILLMERE_QTEST_MAIN(AboutBoxTest)
#include "AboutBoxTest.moc"
