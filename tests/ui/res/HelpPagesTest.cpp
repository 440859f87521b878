// The help pages: each is well-formed HTML5 in UTF-8 with its language and title, every link
// between them (and every #anchor) leads somewhere, every page is reachable from the contents,
// the program folder holds them as written, and the help window shows them.
#include "shell/ui/HelpWindow.h"

#include "ui/support/QtTestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <QXmlStreamReader>

namespace {

// The help pages as written in the sources, and the copies placed in the program folder; both
// paths are fixed at build time.
const QString kSourceFolder = QStringLiteral(QUILLMERE_SOURCE_DIR "/src/res/help");
const QString kProgramFolder = QStringLiteral(QUILLMERE_PROGRAM_DIR "/help");

// What Parse gathers from one page; it is filled only from start elements.
struct Page {
    QString title;
    QString lang;
    QString charset;
    QSet<QString> ids;
    QStringList links;  ///< href and src values, in order
    QString error;      ///< the parser's complaint; empty when well-formed
};

// Returns an empty array when the file cannot be opened, so a missing page fails the DOCTYPE and
// byte-equality checks instead of stopping the test.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The pages are written as polyglot HTML5, so an XML reader checks their structure.
Page Parse(const QByteArray& bytes) {
    // Each start element is checked for a language, a charset, a title, an id and link attributes;
    // end elements and text are skipped.
    Page page;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        const QString name = xml.name().toString();
        if (name == QLatin1String("html"))
            page.lang = attributes.value(QLatin1String("lang")).toString();
        if (name == QLatin1String("meta") && attributes.hasAttribute(QLatin1String("charset")))
            page.charset = attributes.value(QLatin1String("charset")).toString();
        if (name == QLatin1String("title"))
            page.title = xml.readElementText();
        const QString id = attributes.value(QLatin1String("id")).toString();
        if (!id.isEmpty()) {
            // A repeated id is recorded as an error, but the loop goes on so that later problems
            // are still seen.
            if (page.ids.contains(id))
                page.error = QStringLiteral("id %1 twice").arg(id);
            page.ids.insert(id);
        }
        for (const char* attribute : {"href", "src"}) {
            if (attributes.hasAttribute(QLatin1String(attribute)))
                page.links << attributes.value(QLatin1String(attribute)).toString();
        }
    }
    // A parser error replaces any duplicate-id message, since only one error is kept.
    if (xml.hasError())
        page.error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    return page;
}

bool IsExternal(const QString& link) {
    // Only these three schemes count as external; every other link, including a bare "#anchor", is
    // checked as a file in the help folder.
    return link.startsWith(QLatin1String("http:")) || link.startsWith(QLatin1String("https:")) ||
           link.startsWith(QLatin1String("mailto:"));
}

QStringList PageNames() {
    // Only .html files in the source folder, sorted by name; stylesheets and other files are left
    // out.
    return QDir(kSourceFolder).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

}  // namespace

class HelpPagesTest : public QObject {
    Q_OBJECT
  private slots:
    void pagesAreWellFormedHtml5InUtf8();
    void everyInternalLinkResolves();
    void everyPageIsReachableFromTheContents();
    void theProgramFolderHoldsThePagesAsWritten();
    void theHelpWindowShowsTopicsAndFollowsLinks();
};

void HelpPagesTest::pagesAreWellFormedHtml5InUtf8() {
    QVERIFY(PageNames().contains(QStringLiteral("index.html")));
    QVERIFY(PageNames().contains(QString::fromLatin1(CHelpWindow::kOptionsTopic)));
    for (const QString& name : PageNames()) {
        const QByteArray bytes = ReadAll(kSourceFolder + "/" + name);
        QVERIFY2(bytes.startsWith("<!DOCTYPE html>\n"), qPrintable(name));
        // Invalid UTF-8 decodes to replacement characters, so encoding the text again gives
        // different bytes and the comparison fails.
        QVERIFY2(QString::fromUtf8(bytes).toUtf8() == bytes, qPrintable(name));  // valid UTF-8
        const Page page = Parse(bytes);
        QVERIFY2(page.error.isEmpty(), qPrintable(name + ": " + page.error));
        QCOMPARE(page.charset, QStringLiteral("utf-8"));
        QCOMPARE(page.lang, QStringLiteral("zh-CN"));
        QVERIFY2(!page.title.trimmed().isEmpty(), qPrintable(name));
    }
}

void HelpPagesTest::everyInternalLinkResolves() {
    QHash<QString, Page> pages;
    for (const QString& name : PageNames())
        pages.insert(name, Parse(ReadAll(kSourceFolder + "/" + name)));
    int checked = 0;
    for (auto it = pages.cbegin(); it != pages.cend(); ++it) {
        for (const QString& link : it->links) {
            if (IsExternal(link))
                continue;
            const QString where = it.key() + " -> " + link;
            // The link is split at the first '#': "a.html#x" gives file a.html and anchor x, while
            // "#x" gives an empty file, which then means the page itself.
            const QString file = link.section(QLatin1Char('#'), 0, 0);
            const QString anchor = link.section(QLatin1Char('#'), 1);
            const QString target = file.isEmpty() ? it.key() : file;
            QVERIFY2(!target.contains(QLatin1Char('/')), qPrintable(where));  // one flat folder
            // Any target must exist, stylesheets and images included, but anchors can only be
            // checked in the parsed .html pages.
            QVERIFY2(QFileInfo::exists(kSourceFolder + "/" + target), qPrintable(where));
            if (!anchor.isEmpty()) {
                QVERIFY2(pages.contains(target), qPrintable(where));
                QVERIFY2(pages[target].ids.contains(anchor), qPrintable(where));
            }
            ++checked;
        }
    }
    // Guards against a parse that finds no links, which would make every check above pass with
    // nothing checked.
    QVERIFY(checked > 20);
}

void HelpPagesTest::everyPageIsReachableFromTheContents() {
    // Breadth-first walk from the contents page; anchors are stripped, so "a.html#x" and "a.html"
    // are visited once, and only .html links are followed.
    QSet<QString> reached{QStringLiteral("index.html")};
    QStringList queue{QStringLiteral("index.html")};
    while (!queue.isEmpty()) {
        const QString name = queue.takeFirst();
        for (const QString& link : Parse(ReadAll(kSourceFolder + "/" + name)).links) {
            const QString file = link.section(QLatin1Char('#'), 0, 0);
            if (file.endsWith(QLatin1String(".html")) && !IsExternal(link) &&
                !reached.contains(file)) {
                reached.insert(file);
                queue << file;
            }
        }
    }
    for (const QString& name : PageNames())
        QVERIFY2(reached.contains(name), qPrintable(name + " is linked from nowhere"));
}

void HelpPagesTest::theProgramFolderHoldsThePagesAsWritten() {
    // All files are compared, not only the pages, and the stylesheet must be among them; the
    // copies must match the sources byte for byte.
    const QStringList sources = QDir(kSourceFolder).entryList(QDir::Files);
    QVERIFY(sources.contains(QStringLiteral("help.css")));
    for (const QString& name : sources)
        QVERIFY2(ReadAll(kProgramFolder + "/" + name) == ReadAll(kSourceFolder + "/" + name),
                 qPrintable(name));
}

void HelpPagesTest::theHelpWindowShowsTopicsAndFollowsLinks() {
    CHelpWindow window(kProgramFolder);
    // ShowTopic reports whether the page was found, and it shows the window.
    QVERIFY(window.ShowTopic(QString::fromLatin1(CHelpWindow::kOptionsTopic)));
    QVERIFY(window.isVisible());
    QTextBrowser* browser = window.Browser();
    QCOMPARE(browser->documentTitle(), QStringLiteral("选项"));
    QVERIFY(window.windowTitle().startsWith(QStringLiteral("选项")));
    QVERIFY(browser->toPlainText().contains(QStringLiteral("最近查询列表最大条目数")));

    // An anchor of another page, then back.
    QVERIFY(window.ShowTopic(QStringLiteral("soundalike.html#precision")));
    QCOMPARE(browser->documentTitle(), QStringLiteral("拼音查询与音近成语"));
    QVERIFY(browser->isBackwardAvailable());
    browser->backward();
    QCOMPARE(browser->documentTitle(), QStringLiteral("选项"));

    // A page that is not there shows nothing new.
    QVERIFY(!window.ShowTopic(QStringLiteral("nowhere.html")));
    QCOMPARE(browser->documentTitle(), QStringLiteral("选项"));
}

QUILLMERE_QTEST_MAIN(HelpPagesTest)
#include "HelpPagesTest.moc"
