// Tests of CCoolTabCtrl: tab layout for both placements, switching pages by click, the
// caption fitting, and tabs that cannot become current.
#include "widgets/CoolTabCtrl.h"

#include "ui/support/QtTestMain.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

namespace {

QIcon SomeIcon() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}

int TextWidth(const CCoolTabCtrl& tabs, const QString& text) {
    return QFontMetrics(tabs.TabFont()).horizontalAdvance(text);
}

}  // namespace

class CoolTabCtrlTest : public QObject {
    Q_OBJECT

  private slots:
    void geometryFollowsPlacement_data() {
        QTest::addColumn<unsigned>("style");
        QTest::addColumn<QRect>("pageArea");
        QTest::addColumn<QRect>("strip");
        // A 300 x 200 control: the strip is 23 pixels high, the pages sit 3 pixels inside
        // the page area.
        QTest::newRow("bottom") << 0x2u << QRect(2, 2, 296, 175) << QRect(6, 177, 288, 22);
        QTest::newRow("top") << 0x1u << QRect(2, 23, 296, 175) << QRect(2, 0, 292, 23);
        QTest::newRow("no placement bit means top")
            << 0x10u << QRect(2, 23, 296, 175) << QRect(2, 0, 292, 23);
        QTest::newRow("both bits: bottom")
            << 0x3u << QRect(2, 2, 296, 175) << QRect(6, 177, 288, 22);
    }
    void geometryFollowsPlacement() {
        QFETCH(unsigned, style);
        QFETCH(QRect, pageArea);
        QFETCH(QRect, strip);
        CCoolTabCtrl tabs(nullptr, style);
        tabs.resize(300, 200);
        auto* page = new QLabel("page");
        tabs.AddPage(page, QStringLiteral("相关成语"), SomeIcon());
        tabs.AddPage(new QLabel("other"), QStringLiteral("全文"), QIcon());
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));

        QCOMPARE(tabs.PageArea(), pageArea);
        QCOMPARE(tabs.TabStripRect(), strip);
        QCOMPARE(page->geometry(), pageArea.adjusted(3, 3, -3, -3));
        // Natural widths: text + 27, less 18 without an icon; laid end to end from the
        // strip's left, each tab's right edge on its last column.
        const int first = TextWidth(tabs, QStringLiteral("相关成语")) + 27;
        const int second = TextWidth(tabs, QStringLiteral("全文")) + 9;
        QCOMPARE(tabs.GetTabRect(0), QRect(strip.x(), strip.y(), first - 1, strip.height()));
        QCOMPARE(tabs.GetTabRect(1),
                 QRect(strip.x() + first, strip.y(), second - 1, strip.height()));

        // A resize moves the pages and the strip with the window.
        tabs.resize(260, 150);
        QTRY_COMPARE(page->geometry(), tabs.PageArea().adjusted(3, 3, -3, -3));
        QCOMPARE(tabs.GetTabRect(0).y(), tabs.TabStripRect().y());
    }

    void narrowControlCutsOnlyTheWideTabs() {
        CCoolTabCtrl tabs;
        const QString wide = QStringLiteral("一个很长很长很长的标题");
        tabs.AddPage(new QLabel, wide, SomeIcon());
        tabs.AddPage(new QLabel, QStringLiteral("短"), QIcon());
        const int wideNatural = TextWidth(tabs, wide) + 27;
        const int shortNatural = TextWidth(tabs, QStringLiteral("短")) + 9;
        // Strip narrower than both tabs, but the short one fits in half of it.
        const int stripWidth = wideNatural;
        tabs.resize(stripWidth + 12, 120);
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        const int share = stripWidth / 2;
        QVERIFY(shortNatural < share);

        QCOMPARE(tabs.GetTabRect(0), QRect(6, 97, share, 22));
        QCOMPARE(tabs.GetTabRect(1), QRect(6 + share + 1, 97, shortNatural, 22));
    }

    void clickingATabSwitchesThePage() {
        CCoolTabCtrl tabs;
        auto* related = new QLabel("related");
        auto* fullText = new QLabel("full text");
        QCOMPARE(tabs.AddPage(related, QStringLiteral("相关成语"), SomeIcon()), 0);
        QCOMPARE(tabs.AddPage(fullText, QStringLiteral("全文搜索"), SomeIcon()), 1);
        tabs.resize(300, 200);
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        QSignalSpy changed(&tabs, &CCoolTabCtrl::activePageChanged);

        // The first page added is current.
        QCOMPARE(tabs.GetActivePage(), 0);
        QVERIFY(related->isVisible() && !fullText->isVisible());

        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.GetTabRect(1).center());
        QCOMPARE(tabs.GetActivePage(), 1);
        QVERIFY(!related->isVisible() && fullText->isVisible());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 1);

        // The current tab again, a point beside every tab, the page area, another button:
        // nothing changes.
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.GetTabRect(1).center());
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, QPoint(295, 190));
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.PageRect().center());
        QTest::mouseClick(&tabs, Qt::RightButton, {}, tabs.GetTabRect(0).center());
        QCOMPARE(tabs.GetActivePage(), 1);
        QVERIFY(fullText->isVisible() && !related->isVisible());
        QCOMPARE(changed.count(), 1);

        tabs.SetActivePage(0);
        QVERIFY(related->isVisible() && !fullText->isVisible());
        QCOMPARE(changed.count(), 2);
    }

    void tabWithoutPageNeverBecomesCurrent() {
        CCoolTabCtrl tabs;
        auto* page = new QLabel("page");
        tabs.AddPage(page, QStringLiteral("有"), QIcon());
        tabs.AddPage(nullptr, QStringLiteral("无"), QIcon());
        tabs.resize(200, 150);
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));

        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.GetTabRect(1).center());
        tabs.SetActivePage(1);
        tabs.SetActivePage(7);
        tabs.SetActivePage(-1);
        // The current page stays shown: it is never hidden behind a tab that cannot show one.
        QCOMPARE(tabs.GetActivePage(), 0);
        QVERIFY(page->isVisible());

        // A page deleted by its owner turns its tab into one without a page.
        CCoolTabCtrl other;
        auto* doomed = new QLabel;
        other.AddPage(new QLabel, QStringLiteral("甲"), QIcon());
        other.AddPage(doomed, QStringLiteral("乙"), QIcon());
        delete doomed;
        QCOMPARE(other.GetPage(1), nullptr);
        other.SetActivePage(1);
        QCOMPARE(other.GetActivePage(), 0);
    }

    void firstTabThatCanShowAPageBecomesCurrent() {
        CCoolTabCtrl tabs;
        tabs.AddPage(nullptr, QStringLiteral("空"), QIcon());
        QCOMPARE(tabs.GetActivePage(), -1);
        auto* page = new QLabel;
        tabs.AddPage(page, QStringLiteral("页"), QIcon());
        // The first tab has no page, so the second, the first that can, became current.
        QCOMPARE(tabs.GetActivePage(), 1);
        tabs.Refresh();
        QCOMPARE(tabs.GetActivePage(), 1);
        QVERIFY(page->isVisibleTo(&tabs));
    }

    void captionIsCutCharacterByCharacter_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("charsWide");  // box width, in widths of one CJK character
        QTest::addColumn<QString>("expected");
        QTest::newRow("fits") << QStringLiteral("相关成语") << 4 << QStringLiteral("相关成语");
        QTest::newRow("empty") << QString() << 0 << QString();
        // Cut to three characters that fit, one more goes for the dots.
        QTest::newRow("one too many")
            << QStringLiteral("相关成语") << 3 << QStringLiteral("相关...");
        // Never more than ten characters are cut before the dots.
        QTest::newRow("at most ten")
            << QStringLiteral("一二三四五六七八九十甲乙丙丁") << 1 << QStringLiteral("一二三...");
        QTest::newRow("all cut") << QStringLiteral("相关") << 0 << QStringLiteral("...");
    }
    void captionIsCutCharacterByCharacter() {
        QFETCH(QString, caption);
        QFETCH(int, charsWide);
        QFETCH(QString, expected);
        CCoolTabCtrl tabs;
        const QFontMetrics metrics(tabs.TabFont());
        const int width = charsWide * metrics.horizontalAdvance(QStringLiteral("相"));
        QCOMPARE(CCoolTabCtrl::FitCaption(caption, metrics, width), expected);
    }
};

QUILLMERE_QTEST_MAIN(CoolTabCtrlTest)
#include "CoolTabCtrlTest.moc"
