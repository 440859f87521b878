// Window tests of the entry view in use: mouse selection driven at positions the layout
// walk gives, the cells a drag repaints, select all and copy, keyboard and wheel scrolling,
// the selection across entry, settings and size changes, and printing to PDF.
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPaintEvent>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <memory>
#include <vector>

#include "entry/IdiomInfoDoc.h"
#include "entry/ui/EntryPrinting.h"
#include "entry/ui/IdiomInfoView.h"
#include "entry/ui/PageGeometry.h"
#include "library/IdiomLibrary.h"
#include "platform/Gbk.h"
#include "shell/AppSettings.h"
#include "ui/support/EntryViewKit.h"
#include "ui/support/QtTestMain.h"

namespace {

std::string G(const char* utf8) {
    return gbk::Literal(utf8);
}

using ui_test::EntryIdiom;
using ui_test::Repeat;
using Recorder = ui_test::LayoutRecorder;

// Records the regions the viewport repaints.
class PaintRecorder : public QObject {
  public:
    explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
    QRegion Painted() const {
        QRegion all;
        for (const QRegion& r : regions)
            all += r;
        return all;
    }
    std::vector<QRegion> regions;
};

int BluePixels(const QImage& image, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixelColor(x, y) == QColor(0, 0, 255);
    return n;
}

// Output of a poppler tool (poppler-utils) run on a PDF file.
QByteArray Poppler(const QString& tool, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        qFatal("%s is missing: run scripts/install-deps.sh (poppler-utils)", qPrintable(tool));
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(tool), process.readAllStandardError().constData());
    return process.readAllStandardOutput();
}

}  // namespace

class EntryInteractionTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QVERIFY(m_folder.isValid());
        QVERIFY(ui_test::BuildEntryLibrary(
            m_folder.path(), m_library,
            {
                EntryIdiom("短条", "shou zhu", G("甲乙丙丁戊"), G("例子")),
                EntryIdiom("长条", "chang tiao", Repeat(G("甲乙丙丁戊己庚辛"), 150)),
            }));
    }

    void init() {
        m_settings = CAppSettings();
        m_document = std::make_unique<CIdiomInfoDoc>();
        m_view = std::make_unique<CIdiomInfoView>(*m_document, m_settings,
                                                  m_folder.path().toStdString() + "/");
        m_view->resize(360, 300);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        QGuiApplication::clipboard()->clear();
    }

    void cleanup() {
        m_view.reset();
        m_document.reset();
    }

    void dragFromTheFirstCharacterToTheThird() {
        Show("短条");
        const Recorder walk = Walk();
        // Pinyin: a drag from s to o selects h and o, both marked, both copied.
        Drag(Center(walk.cells[0]), {Center(walk.cells[2])});
        QCOMPARE(m_document->GetSelection(), (EntrySelection{1, 2, 2}));
        QCOMPARE(Marked(walk), (std::vector<int>{1, 2}));
        m_view->CopySelection();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ho"));

        // The explanation (甲 is cell 8): from 甲 to 丙 selects 乙 and 丙.
        Drag(Center(walk.cells[8]), {Center(walk.cells[10])});
        QCOMPARE(Marked(walk), (std::vector<int>{9, 10}));
        m_view->CopySelection();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("乙丙"));
    }

    void dragBackward() {
        Show("短条");
        const Recorder walk = Walk();
        // From 丁 back to 乙: the characters after 乙 up to 丁, as marked, so copied.
        Drag(Center(walk.cells[11]), {Center(walk.cells[6]), Center(walk.cells[9])});
        QVERIFY(m_document->GetSelection().count < 0);
        QCOMPARE(Marked(walk), (std::vector<int>{10, 11}));
        m_view->CopySelection();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("丙丁"));
    }

    void dragRepaintsExactlyTheCellsThatChanged() {
        Show("短条");
        const Recorder walk = Walk();
        QTest::mousePress(m_view->viewport(), Qt::LeftButton, {}, Center(walk.cells[0]));
        QTest::mouseMove(m_view->viewport(), Center(walk.cells[3]));
        Settle();

        PaintRecorder paints(m_view->viewport());
        QTest::mouseMove(m_view->viewport(), Center(walk.cells[9]));  // on to 乙
        Settle();
        QCOMPARE(paints.Painted(), Cells(walk, {4, 5, 6, 7, 8, 9}));

        paints.regions.clear();
        QTest::mouseMove(m_view->viewport(), Center(walk.cells[5]));  // back over them
        Settle();
        QCOMPARE(paints.Painted(), Cells(walk, {6, 7, 8, 9}));
        QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, {}, Center(walk.cells[5]));

        // A click without moving clears the selection: the whole view repaints.
        paints.regions.clear();
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, Center(walk.cells[2]));
        Settle();
        QVERIFY(!m_document->HasSelection());
        QCOMPARE(paints.Painted(), QRegion(m_view->viewport()->rect()));
        const QImage image = Grab();
        for (const EntryCharCell& cell : walk.cells)
            QCOMPARE(BluePixels(image, CellRect(cell)), 0);
    }

    void pressOnAHeadingAndDragsOutsideTheView() {
        Show("短条");
        const Recorder walk = Walk();
        const EntryHeading& explanation = walk.headings[1];
        const QPoint heading(int(explanation.labelX) + 2, int(explanation.labelY) + 2);
        // Below the last line, outside the view: to the end of the last field.
        Drag(heading, {QPoint(100, m_view->height() + 200)});
        QCOMPARE(m_document->GetSelectedText(), G("解释：\r\n\t甲乙丙丁戊\r\n例句：\r\n\t例子"));
        // Above the first line, outside the view: back to byte 0.
        Drag(heading, {QPoint(100, -40)});
        QCOMPARE(m_document->GetSelectedText(), G("拼音：\r\n\tshou zhu"));
    }

    void selectAllThenCopy() {
        Show("短条");
        Settle();
        PaintRecorder paints(m_view->viewport());
        m_view->OnSelectAll();
        Settle();
        const Recorder walk = Walk();
        QCOMPARE(paints.Painted(), Cells(walk, AllCells(walk)));
        m_view->CopySelection();
        QCOMPARE(
            QGuiApplication::clipboard()->text(),
            QStringLiteral("拼音：\r\n\tshou zhu\r\n解释：\r\n\t甲乙丙丁戊\r\n例句：\r\n\t例子"));
    }

    void keyboardScrolls() {
        Show("长条");
        Settle();
        QScrollBar* bar = m_view->verticalScrollBar();
        QVERIFY(bar->maximum() > 2 * bar->pageStep());
        m_view->setFocus();
        const struct {
            Qt::Key key;
            int value;
        } steps[] = {
            {Qt::Key_PageDown, bar->pageStep()},
            {Qt::Key_Down, bar->pageStep() + bar->singleStep()},
            {Qt::Key_Up, bar->pageStep()},
            {Qt::Key_PageUp, 0},
            {Qt::Key_Up, 0},
            {Qt::Key_End, bar->maximum()},
            {Qt::Key_PageDown, bar->maximum()},
            {Qt::Key_Home, 0},
        };
        for (const auto& step : steps) {
            QTest::keyClick(m_view.get(), step.key);
            QCOMPARE(bar->value(), step.value);
        }
    }

    void wheelScrollsByItsDistanceAndItsStep() {
        Show("长条");
        Settle();
        QScrollBar* bar = m_view->verticalScrollBar();
        const int step = QApplication::wheelScrollLines() * bar->singleStep();

        // At either limit nothing moves and nothing is repainted.
        PaintRecorder paints(m_view->viewport());
        Wheel(120);
        Settle();
        QCOMPARE(bar->value(), 0);
        QVERIFY(paints.regions.empty());
        bar->setValue(bar->maximum());
        Settle();
        paints.regions.clear();
        Wheel(-120);
        Settle();
        QCOMPARE(bar->value(), bar->maximum());
        QVERIFY(paints.regions.empty());

        // A notch towards the user: 120 units, then the scroll bar's wheel step.
        bar->setValue(0);
        Wheel(-120);
        QCOMPARE(bar->value(), 120 + step);

        // A touchpad's small deltas: each moves the page a little, never by a notch, and
        // ten of them come to one notch.
        bar->setValue(0);
        for (int i = 0; i < 10; ++i) {
            const int before = bar->value();
            Wheel(-12);
            QVERIFY2(bar->value() - before <= 12 + bar->singleStep(),
                     qPrintable(QString::number(bar->value() - before)));
            QVERIFY(bar->value() > before);
        }
        QVERIFY(qAbs(bar->value() - (120 + step)) <= 1);
    }

    void selectionStaysSoundAcrossSizeSettingsAndEntryChanges() {
        Show("短条");
        const Recorder before = Walk();
        Drag(Center(before.cells[0]), {Center(before.cells[9])});
        const EntrySelection selection = m_document->GetSelection();

        // New size and new fonts move every character: the same characters stay selected
        // and are marked where they now are.
        m_view->resize(220, 260);
        m_settings.m_nTextFontSize = 20;
        m_view->ApplySettings();
        Settle();
        QCOMPARE(m_document->GetSelection(), selection);
        const Recorder after = Walk();
        QCOMPARE(Marked(after), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
        const QImage image = Grab();
        for (int i : {1, 9})
            QVERIFY(BluePixels(image, CellRect(after.cells[std::size_t(i)])) > 0);
        QCOMPARE(BluePixels(image, CellRect(after.cells[10])), 0);

        // A new entry while the button is still down: the drag ends with the old entry.
        QTest::mousePress(m_view->viewport(), Qt::LeftButton, {}, Center(after.cells[0]));
        Show("长条");
        // The view passes the rest of the drag on to its base class, which does not want it.
        QTest::ignoreMessage(QtWarningMsg,
                             "Mouse event \"MouseMove\" not accepted by receiving widget");
        QTest::ignoreMessage(QtWarningMsg,
                             "Mouse event \"MouseRelease\" not accepted by receiving widget");
        QTest::mouseMove(m_view->viewport(), Center(after.cells[6]));
        QVERIFY(!m_document->HasSelection());
        QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, {}, Center(after.cells[6]));
    }

    void printsEveryPageAtTheScreensScale() {
        Show("长条");
        m_view->resize(700 + m_view->verticalScrollBar()->sizeHint().width() + 2, 400);
        Settle();
        const int width = m_view->GetTotalSize().width();
        QTemporaryDir out;
        const QString pdf = out.path() + "/entry.pdf";
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));

        const int pages = PrintEntry(*m_view, printer);
        QVERIFY(pages >= 2);
        const QString text = QString::fromUtf8(Poppler("pdftotext", {pdf, "-"}));
        QCOMPARE(text.count(QChar(0x0C)), pages);  // a form feed ends each page
        // Every character once: nothing lost at a page's end, nothing printed twice.
        QCOMPARE(text.count(QStringLiteral("甲")), 150);
        QCOMPARE(text.count(QStringLiteral("丁")), 150);
        QVERIFY(text.contains(QStringLiteral("chang tiao")));

        // The text block is as wide as the window, at 96 units to the inch (72 points).
        const Recorder walk = Walk();
        std::int64_t right = 0;
        for (const EntryCharCell& c : walk.cells)
            right = std::max(right, c.x + c.cx);
        const double expected = double(right - walk.headings[0].labelX) * 72.0 / 96.0;
        const QString boxes =
            QString::fromUtf8(Poppler("pdftotext", {"-bbox", "-l", "1", pdf, "-"}));
        double minX = 1e9, maxX = 0;
        const QRegularExpression word(QStringLiteral("xMin=\"([0-9.]+)\"[^>]*xMax=\"([0-9.]+)\""));
        for (auto it = word.globalMatch(boxes); it.hasNext();) {
            const auto match = it.next();
            minX = std::min(minX, match.captured(1).toDouble());
            maxX = std::max(maxX, match.captured(2).toDouble());
        }
        QVERIFY2(
            qAbs((maxX - minX) - expected) < 3,
            qPrintable(QStringLiteral("%1 pt wide, %2 expected").arg(maxX - minX).arg(expected)));
        QVERIFY(width * 72.0 / 96.0 >= maxX - minX);

        // A page range prints those pages only.
        printer.setOutputFileName(out.path() + "/second.pdf");
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 2);
        QCOMPARE(PrintEntry(*m_view, printer), 1);
        const QString second =
            QString::fromUtf8(Poppler("pdftotext", {printer.outputFileName(), "-"}));
        QCOMPARE(second.count(QChar(0x0C)), 1);
        QVERIFY(!second.contains(QStringLiteral("chang tiao")));
        QVERIFY(second.count(QStringLiteral("甲")) > 0);
    }

    void printsTheSelectionInItsColours() {
        m_settings.m_crTitleColor = 0x000080;  // dark red labels: blue is the selection's
        m_view->ApplySettings();
        Show("短条");
        QTemporaryDir out;
        const auto bluePrinted = [&](const QString& name) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(out.path() + "/" + name + ".pdf");
            if (PrintEntry(*m_view, printer) != 1)
                return -1;
            Poppler("pdftoppm", {"-r", "48", "-png", "-singlefile", printer.outputFileName(),
                                 out.path() + "/" + name});
            const QImage page(out.path() + "/" + name + ".png");
            return BluePixels(page.convertToFormat(QImage::Format_RGB32), page.rect());
        };
        QCOMPARE(bluePrinted("plain"), 0);
        m_view->OnSelectAll();
        QVERIFY(bluePrinted("selected") > 50);
    }

  private:
    void Show(const char* idiom) {
        const int position = m_library.FindIdiom(G(idiom));
        QVERIFY(position >= 0);
        m_view->ShowEntry(m_library, position);
    }

    Recorder Walk() {
        Recorder recorder;
        m_view->WalkLayout(recorder);
        return recorder;
    }

    // The centre of a character's cell in viewport coordinates.
    QPoint Center(const EntryCharCell& c) const {
        return CellRect(c, m_view->verticalScrollBar()->value()).center();
    }

    QRegion Cells(const Recorder& walk, const std::vector<int>& indices) const {
        QRegion region;
        for (int i : indices)
            region += CellRect(walk.cells[std::size_t(i)], m_view->verticalScrollBar()->value());
        return region;
    }

    static std::vector<int> AllCells(const Recorder& walk) {
        std::vector<int> all(walk.cells.size());
        for (std::size_t i = 0; i < all.size(); ++i)
            all[i] = int(i);
        return all;
    }

    // The cells the view marks as selected, by their place in the walk.
    std::vector<int> Marked(const Recorder& walk) const {
        std::vector<int> marked;
        for (std::size_t i = 0; i < walk.cells.size(); ++i)
            if (m_document->IsSelectedForDisplay(int(walk.cells[i].byteIndex)))
                marked.push_back(int(i));
        return marked;
    }

    void Drag(QPoint from, const std::vector<QPoint>& through) {
        QWidget* viewport = m_view->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        for (const QPoint& at : through)
            QTest::mouseMove(viewport, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, through.back());
    }

    void Wheel(int delta) {
        const QPointF at(50, 50);
        QWheelEvent event(at, m_view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_view->viewport(), &event);
    }

    QImage Grab() {
        return m_view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    /// Delivers pending repaints until the page height and the scroll bar settle.
    void Settle() {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }

    QTemporaryDir m_folder;
    CIdiomLibrary m_library;
    CAppSettings m_settings;
    std::unique_ptr<CIdiomInfoDoc> m_document;
    std::unique_ptr<CIdiomInfoView> m_view;
};

QUILLMERE_QTEST_MAIN(EntryInteractionTest)
#include "EntryInteractionTest.moc"
