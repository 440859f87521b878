// Tests of CCoolBar in a main window: the size it remembers for each placement, its title
// strip for each placement, and its close button.
#include "widgets/CoolBar.h"
#include "widgets/CoolBarTitle.h"
#include "widgets/CoolTabCtrl.h"

#include "ui/support/QtTestMain.h"

#include <QLabel>
#include <QMainWindow>
#include <QTest>

namespace {

using Placement = CSizingControlBar::Placement;
using Mode = CCoolBarTitle::Mode;

struct Frame {
    QMainWindow window;
    CCoolBar* bar;

    Frame() {
        window.setCentralWidget(new QLabel("view"));
        bar = new CCoolBar(QStringLiteral("快捷信息栏"), &window);
        bar->setWidget(new CCoolTabCtrl(bar));
        window.addDockWidget(Qt::LeftDockWidgetArea, bar);
        window.resize(900, 700);
        window.show();
    }
};

}  // namespace

class CoolBarTest : public QObject {
    Q_OBJECT

  private slots:
    void sizeIsRememberedForEachPlacement() {
        Frame frame;
        CCoolBar& bar = *frame.bar;
        QVERIFY(QTest::qWaitForWindowExposed(&frame.window));
        // Every placement starts at 200 x 200.
        QTRY_COMPARE(bar.width(), 200);
        QCOMPARE(bar.GetPlacement(), Placement::Vertical);
        QCOMPARE(bar.GetTitle()->GetMode(), Mode::DockedAtSide);

        frame.window.resizeDocks({&bar}, {260}, Qt::Horizontal);
        QTRY_COMPARE(bar.GetRememberedSize(Placement::Vertical).width(), 260);

        // Docked across the top it takes its own height there, not the side's width.
        frame.window.addDockWidget(Qt::TopDockWidgetArea, &bar);
        QTRY_COMPARE(bar.GetPlacement(), Placement::Horizontal);
        QTRY_COMPARE(bar.height(), 200);
        QCOMPARE(bar.GetTitle()->GetMode(), Mode::DockedInRow);
        QCOMPARE(bar.GetRememberedSize(Placement::Vertical).width(), 260);
        frame.window.resizeDocks({&bar}, {150}, Qt::Vertical);
        QTRY_COMPARE(bar.GetRememberedSize(Placement::Horizontal).height(), 150);

        frame.window.addDockWidget(Qt::RightDockWidgetArea, &bar);
        QTRY_COMPARE(bar.width(), 260);

        bar.setFloating(true);
        QTRY_COMPARE(bar.size(), QSize(200, 200));
        QCOMPARE(bar.GetTitle()->GetMode(), Mode::Floating);
        bar.resize(320, 240);
        QTRY_COMPARE(bar.GetRememberedSize(Placement::Floating), QSize(320, 240));

        bar.setFloating(false);
        QTRY_COMPARE(bar.GetPlacement(), Placement::Vertical);
        QTRY_COMPARE(bar.width(), 260);
        QCOMPARE(bar.GetRememberedSize(Placement::Horizontal).height(), 150);
        QCOMPARE(bar.minimumSize(), QSize(33, 32));
    }

    void closeButtonSitsAtTheStripsEnd() {
        Frame frame;
        CCoolBar& bar = *frame.bar;
        QVERIFY(QTest::qWaitForWindowExposed(&frame.window));
        CCoolBarTitle* title = bar.GetTitle();
        // At the side: a strip across the top, the button at its right end.
        QTRY_COMPARE(title->height(), CCoolBarTitle::kStripThickness);
        QCOMPARE(title->CloseButtonRect(), QRect(title->width() - 17, 3, 13, 13));
        QVERIFY(bar.widget()->geometry().top() >= title->geometry().bottom());

        // In a row: a strip down the left side, the button at its top.
        frame.window.addDockWidget(Qt::BottomDockWidgetArea, &bar);
        QTRY_COMPARE(title->GetMode(), Mode::DockedInRow);
        QTRY_COMPARE(title->width(), CCoolBarTitle::kStripThickness);
        QCOMPARE(title->CloseButtonRect(), QRect(3, 5, 13, 13));
        QVERIFY(bar.widget()->geometry().left() >= title->geometry().right());
    }

    void closeButtonHidesTheBar() {
        Frame frame;
        CCoolBar& bar = *frame.bar;
        QVERIFY(QTest::qWaitForWindowExposed(&frame.window));
        CCoolBarTitle* title = bar.GetTitle();
        QTRY_COMPARE(title->GetMode(), Mode::DockedAtSide);
        const QPoint button = title->CloseButtonRect().center();

        // A close request to the docked bar is not a click of the button: it stays.
        QVERIFY(!bar.close());
        QVERIFY(bar.isVisible());

        // Pressed on the button and released away from it: nothing happens.
        QTest::mousePress(title, Qt::LeftButton, {}, button);
        QVERIFY(title->IsClosePressed());
        QTest::mouseMove(title, QPoint(5, 5));
        QVERIFY(!title->IsClosePressed());
        QTest::mouseRelease(title, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(bar.isVisible());

        QTest::mouseClick(title, Qt::LeftButton, {}, button);
        QVERIFY(!bar.isVisible());
        QVERIFY(!bar.toggleViewAction()->isChecked());

        // Shown again, it comes back where it was, still docked.
        bar.show();
        QTRY_VERIFY(bar.isVisible());
        QCOMPARE(bar.GetPlacement(), Placement::Vertical);
    }

    void doubleClickOnTheStripFloatsAndDocks() {
        Frame frame;
        CCoolBar& bar = *frame.bar;
        QVERIFY(QTest::qWaitForWindowExposed(&frame.window));
        CCoolBarTitle* title = bar.GetTitle();
        QTRY_COMPARE(title->GetMode(), Mode::DockedAtSide);
        // On the button a double click is no float.
        QTest::mouseDClick(title, Qt::LeftButton, {}, title->CloseButtonRect().center());
        QVERIFY(!bar.isFloating());
        QTest::mouseDClick(title, Qt::LeftButton, {}, QPoint(20, 8));
        QTRY_VERIFY(bar.isFloating());
        QTRY_COMPARE(title->GetMode(), Mode::Floating);
        QTest::mouseDClick(title, Qt::LeftButton, {}, QPoint(20, title->height() / 2));
        QTRY_VERIFY(!bar.isFloating());
        QTRY_COMPARE(bar.GetPlacement(), Placement::Vertical);
    }

    void floatingWindowClosesLikeAnyWindow() {
        Frame frame;
        CCoolBar& bar = *frame.bar;
        QVERIFY(QTest::qWaitForWindowExposed(&frame.window));
        bar.setFloating(true);
        QTRY_COMPARE(bar.GetTitle()->GetMode(), Mode::Floating);
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        CCoolBarTitle* title = bar.GetTitle();
        QVERIFY(title->height() > CCoolBarTitle::kButtonSize);
        QTest::mouseClick(title, Qt::LeftButton, {}, title->CloseButtonRect().center());
        QVERIFY(!bar.isVisible());

        // Closed by the window system (or at the end of a session) it hides, and is kept.
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QVERIFY(bar.close());
        QVERIFY(!bar.isVisible());
        QCOMPARE(frame.window.findChild<CCoolBar*>(), &bar);
    }
};

QUILLMERE_QTEST_MAIN(CoolBarTest)
#include "CoolBarTest.moc"
