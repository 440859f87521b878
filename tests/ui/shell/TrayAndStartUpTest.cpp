// Start-up and the tray: hidden to the tray or shown, the tray toggle and exit, the desktop
// without a tray, a second copy of the program, a library that cannot be loaded.
#include <QCoreApplication>
#include <QSignalSpy>

#include "shell/ui/CommandIds.h"
#include "shell/ui/QuillmereApp.h"
#include "ui/support/FrameHarness.h"
#include "ui/support/QtTestMain.h"

using namespace cmd;

class TrayAndStartUpTest : public QObject {
    Q_OBJECT
  private slots:
    void withTrayStartsHiddenAndTogglesThere();
    void withoutTrayTheWindowShowsAndClosingEnds();
    void turningTheTrayOffShowsTheWindow();
    void secondCopyShowsTheFirstAndEnds();
    void libraryThatCannotBeLoadedEndsStartUp();
};

// With a tray, start-up hides the window there; the close box and File → Exit only hide it, and
// only the tray's exit emits closed, once, and takes the icon away.
void TrayAndStartUpTest::withTrayStartsHiddenAndTogglesThere() {
    ui_test::FrameHarness harness(/*trayAvailable=*/true);
    CMainFrame& frame = harness.Start();
    QSignalSpy closed(&frame, &CMainFrame::closed);
    QVERIFY(frame.IsTrayIconShown());
    QVERIFY(frame.IsHiddenToTray());
    QVERIFY(!frame.isVisible());

    frame.Command(ID_TRAY_SHOW_HIDE)->trigger();  // the tray's 查词典, also its double click
    QVERIFY(frame.isVisible());
    QVERIFY(!frame.IsHiddenToTray());

    QVERIFY(!frame.close());  // the close box only hides
    QVERIFY(!frame.isVisible());
    QVERIFY(frame.IsHiddenToTray());
    // Shown again first, so that Exit below is seen to hide a visible window rather than leave an
    // already hidden one as it was.
    frame.Command(ID_TRAY_SHOW_HIDE)->trigger();
    frame.Command(ID_APP_EXIT)->trigger();  // File → Exit hides too
    QVERIFY(frame.IsHiddenToTray());
    QCOMPARE(closed.count(), 0);

    frame.Command(ID_TRAY_EXIT)->trigger();
    QCOMPARE(closed.count(), 1);
    QVERIFY(!frame.IsTrayIconShown());
}

// With no tray, start-up shows the window even though the settings ask to minimize.
void TrayAndStartUpTest::withoutTrayTheWindowShowsAndClosingEnds() {
    ui_test::FrameHarness harness(/*trayAvailable=*/false);
    CMainFrame& frame = harness.Start();  // Minimize is on
    QSignalSpy closed(&frame, &CMainFrame::closed);
    QVERIFY(frame.isVisible());
    QVERIFY(!frame.IsTrayIconShown());
    QVERIFY(!frame.IsHiddenToTray());

    // Hiding would leave nothing to bring the window back: the close box ends the program.
    QVERIFY(frame.close());
    QCOMPARE(closed.count(), 1);
}

void TrayAndStartUpTest::turningTheTrayOffShowsTheWindow() {
    ui_test::FrameHarness harness(/*trayAvailable=*/true);
    CMainFrame& frame = harness.Start();
    QVERIFY(frame.IsHiddenToTray());

    // A changed setting takes effect only through ApplySettings; with the tray off, a window
    // hidden there would be out of reach, so it is shown.
    harness.settings.m_nMinimize = 0;
    frame.ApplySettings();
    QVERIFY(frame.isVisible());
    QVERIFY(!frame.IsHiddenToTray());
    QVERIFY(!frame.IsTrayIconShown());

    // Turning the tray back on brings the icon but does not hide the open window.
    harness.settings.m_nMinimize = 1;
    frame.ApplySettings();
    QVERIFY(frame.IsTrayIconShown());
    QVERIFY(frame.isVisible());  // the window stays until it is closed
}

void TrayAndStartUpTest::secondCopyShowsTheFirstAndEnds() {
    ui_test::ProgramFolder folder;
    platform::MemoryRegistryStore store;
    platform::ScopedRegistryStore storeScope(store);
    platform::RecordingMessageSink messages;
    // Both copies get the same options, so they share one single-instance name; the process id
    // keeps this run apart from other test runs.
    const CQuillmereApp::Options options{
        folder.Path(), QStringLiteral("quillmere-test-%1").arg(QCoreApplication::applicationPid()),
        [] { return true; }, &messages};

    CQuillmereApp first(options);
    QVERIFY(first.InitInstance());
    QVERIFY(first.GetMainFrame()->IsHiddenToTray());

    CQuillmereApp second(options);
    // The second copy finds the first listening, hands over and builds no frame.
    QVERIFY(!second.InitInstance());
    QVERIFY(second.HandedOver());
    QVERIFY(second.GetMainFrame() == nullptr);

    // QTRY because the request reaches the first copy over its socket and is handled only once the
    // event loop runs.
    QTRY_VERIFY(first.GetMainFrame()->isVisible());
    QVERIFY(!first.GetMainFrame()->IsHiddenToTray());
    // A hand-over is not an error, so the user sees no message.
    QVERIFY(messages.messages.empty());
}

// An index truncated to a few bytes makes the library fail to load. Start-up then ends without a
// hand-over and without a frame, and leaves exactly one message.
void TrayAndStartUpTest::libraryThatCannotBeLoadedEndsStartUp() {
    ui_test::ProgramFolder folder;
    QFile index(folder.File("data/IdmDat.Idx"));
    QVERIFY(index.open(QIODevice::WriteOnly | QIODevice::Truncate));
    index.write("too short");
    index.close();
    platform::MemoryRegistryStore store;
    platform::ScopedRegistryStore storeScope(store);
    platform::RecordingMessageSink messages;

    CQuillmereApp app(
        {folder.Path(),
         QStringLiteral("quillmere-broken-%1").arg(QCoreApplication::applicationPid()),
         [] { return true; }, &messages});
    QVERIFY(!app.InitInstance());
    QVERIFY(!app.HandedOver());
    QVERIFY(app.GetMainFrame() == nullptr);
    QCOMPARE(messages.messages.size(), std::size_t{1});
    QVERIFY(!messages.messages[0].text.empty());
}

QUILLMERE_QTEST_MAIN(TrayAndStartUpTest)
#include "TrayAndStartUpTest.moc"
