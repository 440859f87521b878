// The link label: a click in link mode opens its own text with the desktop's handler, with
// or without a text; out of link mode the click goes to the window behind it.
#include "widgets/LinkLabel.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include "ui/support/QtTestMain.h"

namespace {

// Stands in for the desktop: records the addresses it is asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> opened;
  public slots:
    void open(const QUrl& url) { opened << url; }
};

// A window that counts the clicks that reach it.
class ClickCounter : public QWidget {
  public:
    int clicks = 0;

  protected:
    void mousePressEvent(QMouseEvent*) override { ++clicks; }
};

}  // namespace

class LinkLabelTest : public QObject {
    Q_OBJECT
  private slots:
    void clickOpensTheTextInLinkMode();
    void clickWithAnEmptyTextStillAsksAndChangesNothing();
    void outOfLinkModeTheClickGoesBehind();
    void colourAndFontAreTheLabelsOwn();
};

void LinkLabelTest::clickOpensTheTextInLinkMode() {
    UrlRecorder desktop;
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &desktop, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &desktop, "open");
    ClickCounter window;
    CLinkLabel mail(QStringLiteral("mailto:quillmere@example.org"), &window);
    CLinkLabel web(QStringLiteral("https://example.org/quillmere/"), &window);
    web.move(0, 40);
    window.show();

    QTest::mouseClick(&mail, Qt::LeftButton);
    QTest::mouseClick(&web, Qt::LeftButton);
    QTest::mouseClick(&web, Qt::RightButton);  // only the left button opens

    QCOMPARE(desktop.opened, (QList<QUrl>{QUrl(QStringLiteral("mailto:quillmere@example.org")),
                                          QUrl(QStringLiteral("https://example.org/quillmere/"))}));
    QCOMPARE(window.clicks, 1);  // the right click went on
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void LinkLabelTest::clickWithAnEmptyTextStillAsksAndChangesNothing() {
    ClickCounter window;
    CLinkLabel label(QString(), &window);
    label.resize(40, 20);
    window.show();
    QSignalSpy opened(&label, &CLinkLabel::linkOpened);

    QTest::mouseClick(&label, Qt::LeftButton);

    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened[0][0].toString(), QString());
    QCOMPARE(label.text(), QString());
    QCOMPARE(window.clicks, 0);
}

void LinkLabelTest::outOfLinkModeTheClickGoesBehind() {
    ClickCounter window;
    CLinkLabel label(QStringLiteral("https://example.org/"), &window);
    label.SetLink(false);
    window.show();
    QSignalSpy opened(&label, &CLinkLabel::linkOpened);

    QTest::mouseClick(&label, Qt::LeftButton);

    QCOMPARE(opened.count(), 0);
    QCOMPARE(window.clicks, 1);
    QVERIFY(!label.IsLink());
}

void LinkLabelTest::colourAndFontAreTheLabelsOwn() {
    CLinkLabel label(QStringLiteral("QuillmereSage Version 1.1"));
    const QFont before = label.font();
    label.SetTextColor(QColor(0, 0, 255));
    label.SetFontBold(true);
    label.SetFontUnderline(true);
    label.SetLinkCursor(Qt::PointingHandCursor);
    QCOMPARE(label.TextColor(), QColor(0, 0, 255));
    QVERIFY(label.font().bold() && label.font().underline());
    QCOMPARE(label.font().family(), before.family());
    QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
    label.SetFontBold(false);
    QCOMPARE(label.font().weight(), QFont::Normal);
    QVERIFY(label.font().underline());
}

QUILLMERE_QTEST_MAIN(LinkLabelTest)
#include "LinkLabelTest.moc"
