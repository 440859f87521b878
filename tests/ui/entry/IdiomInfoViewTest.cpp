// Window tests of the entry view: page size and scrolling, relayout on new settings and
// sizes, and the colours of hits, the selection and the headings as drawn.
#include "entry/ui/IdiomInfoView.h"

#include <QDir>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "entry/IdiomInfoDoc.h"
#include "library/IdiomLibrary.h"
#include "platform/Gbk.h"
#include "shell/AppSettings.h"
#include "ui/support/EntryViewKit.h"
#include "ui/support/QtTestMain.h"

namespace {

// Wraps gbk::Literal, so the test writes names and fields in UTF-8 but passes them to FindIdiom
// and compares them with GetTitle in the form gbk::Literal gives.
std::string G(const char* utf8) {
    return gbk::Literal(utf8);
}

using ui_test::EntryIdiom;
using ui_test::Repeat;
using Recorder = ui_test::LayoutRecorder;

// Colour tallies for one area. The classes overlap, so a pure black pixel counts as both black and
// dark; total is the number of pixels in the area.
struct PixelCounts {
    int black = 0;
    int dark = 0;
    int white = 0;
    int blue = 0;
    int red = 0;
    int total = 0;
};

// Walks the area inclusively, since QRect's right and bottom are its last pixels, so a cell rect
// of width cx covers cx columns. The area must lie inside the image.
PixelCounts Count(const QImage& image, const QRect& area) {
    PixelCounts n;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            ++n.total;
            n.black += c == QColor(0, 0, 0);
            n.dark += c.red() < 80 && c.green() < 80 && c.blue() < 80;
            n.white += c.red() > 200 && c.green() > 200 && c.blue() > 200;
            n.blue += c == QColor(0, 0, 255);
            n.red += c.red() > 150 && c.green() < 100 && c.blue() < 100;
        }
    }
    return n;
}

}  // namespace

class IdiomInfoViewTest : public QObject {
    Q_OBJECT

  private slots:
    // Builds one library for every test. It holds a 320-character explanation that must wrap and
    // scroll, a short entry with an example, five characters without pinyin for the colour checks,
    // and two characters split by CR LF.
    void initTestCase() {
        QVERIFY(m_folder.isValid());
        QVERIFY(ui_test::BuildEntryLibrary(
            m_folder.path(), m_library,
            {
                EntryIdiom("长条", "chang tiao", Repeat(G("甲乙丙丁戊己庚辛"), 40)),
                EntryIdiom("短条", "duan", G("一二三"), G("例子")),
                EntryIdiom("色块", "", G("甲乙丙丁戊")),
                EntryIdiom("换行", "", G("甲") + "\r\n" + G("乙")),
            }));
    }

    // Each test gets fresh default settings, a new document and a view built on both, shown and
    // exposed so that painting and grabbing work.
    void init() {
        m_settings = CAppSettings();
        m_document = std::make_unique<CIdiomInfoDoc>();
        m_view = MakeView(m_folder.path().toStdString() + "/");  // no image folder here
        m_view->resize(300, 240);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    }

    // The view is destroyed first, before the document it was built on.
    void cleanup() {
        m_view.reset();
        m_document.reset();
    }

    // The page height is the last cell's bottom plus a 20-unit margin, and the page is as wide as
    // the viewport. The scroll bar ranges over what lies below one screenful, and a 20-unit right
    // margin stays clear.
    void showEntrySizesThePageToTheText() {
        Show("长条");
        Settle();
        const Recorder walk = Walk();
        const EntryCharCell& last = walk.cells.back();
        const int height = m_view->GetTotalSize().height();
        // For example, a last cell at y 700 with cy 16 gives a page 736 units high.
        QCOMPARE(height, static_cast<int>(last.y + last.cy + 20));
        QCOMPARE(m_view->GetTotalSize().width(), m_view->viewport()->width());
        QVERIFY(m_view->verticalScrollBar()->isVisible());
        QCOMPARE(m_view->verticalScrollBar()->maximum(), height - m_view->viewport()->height());
        // Every line fits the width the scroll bar leaves.
        for (const EntryCharCell& c : walk.cells)
            QVERIFY(c.x + c.cx <= m_view->viewport()->width() - 20);
        // The measuring pass on its own gives the height the drawing pass settles on.
        QCOMPARE(m_view->MeasureEntry().height(), height);
    }

    // A new entry resets what the old one left behind: the scroll position, the search hits and
    // the title. Its page height replaces the long entry's.
    void newEntryStartsAtTheTopWithoutHighlights() {
        Show("长条");
        Settle();
        m_view->SetHighlights(std::make_shared<const HitList>(HitList{{0, 3}}));
        QScrollBar* bar = m_view->verticalScrollBar();
        bar->setValue(bar->maximum());
        QVERIFY(bar->value() > 0);

        Show("短条");
        QCOMPARE(bar->value(), 0);
        QCOMPARE(m_document->GetHighlights(), nullptr);
        QCOMPARE(m_document->GetTitle(), G("短条"));
        Settle();
        const EntryCharCell last = Walk().cells.back();
        QCOMPARE(m_view->GetTotalSize().height(), static_cast<int>(last.y + last.cy + 20));
        QCOMPARE(bar->maximum(), m_view->GetTotalSize().height() - m_view->viewport()->height());
    }

    // New settings take effect on the next paint: the text grows, lines spread apart and the page
    // gets taller.
    void settingsChangesRelayoutOnTheNextPaint() {
        Show("长条");
        Settle();
        const int before = m_view->GetTotalSize().height();
        const std::int64_t narrowWidth = Walk().cells.front().cx;

        m_settings.m_nTextFontSize = 24;
        m_settings.m_nLineSpace = 30;
        m_view->ApplySettings();
        // 24 points at 96 pixels to the inch: 24 × 96 / 72 = 32.
        QCOMPARE(m_view->TextFont().pixelSize(), 32);
        Settle();
        const Recorder walk = Walk();
        QVERIFY(walk.cells.front().cx > narrowWidth);
        // A wrapped line of the explanation follows the one above at the new line space.
        const auto first = std::find_if(walk.cells.begin(), walk.cells.end(),
                                        [](const EntryCharCell& c) { return c.field == 1; });
        // Finds the first cell of the explanation (field 1), then the first later cell lower down,
        // which begins the explanation's second line.
        const auto wrapped = std::find_if(first, walk.cells.end(),
                                          [&](const EntryCharCell& c) { return c.y > first->y; });
        QVERIFY(wrapped != walk.cells.end());
        // The line advance is the cell height plus the line space, so a line whose cells are cy
        // high starts cy + 30 below the line before it.
        QCOMPARE(wrapped->y - first->y, 30 + wrapped->cy);
        const EntryCharCell& last = walk.cells.back();
        QCOMPARE(m_view->GetTotalSize().height(), static_cast<int>(last.y + last.cy + 20));
        QVERIFY(m_view->GetTotalSize().height() > before);
    }

    // Width drives the wrapping: narrower than the starting 300, the page grows; wider, it drops
    // below its first height.
    void resizingRelayoutsTheText() {
        Show("长条");
        Settle();
        const int before = m_view->GetTotalSize().height();
        m_view->resize(200, 240);
        Settle();
        const EntryCharCell narrow = Walk().cells.back();
        QCOMPARE(m_view->GetTotalSize().height(), static_cast<int>(narrow.y + narrow.cy + 20));
        QVERIFY(m_view->GetTotalSize().height() > before);

        m_view->resize(500, 240);  // wider: the page shrinks back
        Settle();
        const EntryCharCell wide = Walk().cells.back();
        QCOMPARE(m_view->GetTotalSize().height(), static_cast<int>(wide.y + wide.cy + 20));
        QVERIFY(m_view->GetTotalSize().height() < before);
    }

    // Sets hits and a selection directly and checks each cell's colours in a grab. Cell
    // coordinates serve as viewport pixels because a newly shown entry starts unscrolled.
    void hitsAndSelectionAreDrawnInTheirCells() {
        Show("色块");  // 甲 0-1, 乙 2-3, 丙 4-5, 丁 6-7, 戊 8-9
        // The hit {2, 5} must mark cells 1 and 2, that is 乙 and 丙.
        m_view->SetHighlights(std::make_shared<const HitList>(HitList{{2, 5}}));
        // Bytes 8 up to 10, end excluded, hold only 戊, so the selection is two bytes.
        m_document->m_nSelStart = 8;
        m_document->m_nSelEnd = 10;
        m_document->m_nSelCount = 2;
        const QImage image = Grab();
        const Recorder walk = Walk();
        QCOMPARE(walk.cells.size(), std::size_t{5});

        for (int i = 0; i < 5; ++i) {
            const EntryCharCell& c = walk.cells[static_cast<std::size_t>(i)];
            const PixelCounts n = Count(image, QRect(int(c.x), int(c.y), int(c.cx), int(c.cy)));
            // Colours are checked by majority and presence: the background fills over half the
            // cell, and the text colour appears at least once.
            if (i == 1 || i == 2) {  // a hit: red on black
                QVERIFY2(n.black > n.total / 2, qPrintable(QString::number(i)));
                QVERIFY(n.red > 0);
            } else if (i == 4) {  // selected: white on blue
                QVERIFY(n.blue > n.total / 2);
                QVERIFY(n.white > 0);
            } else {  // plain: black text on the white page
                QVERIFY(n.white > n.total / 2);
                QVERIFY(n.dark > 0);
                QCOMPARE(n.red + n.blue, 0);
            }
        }
        // The selection wins over a hit in the same cell.
        m_document->m_nSelStart = 2;
        m_document->m_nSelEnd = 4;
        const EntryCharCell& yi = walk.cells[1];
        const PixelCounts n = Count(Grab(), QRect(int(yi.x), int(yi.y), int(yi.cx), int(yi.cy)));
        QVERIFY(n.blue > n.total / 2);
    }

    // The field is 甲, CR, LF, 乙, and the empty pinyin adds no cells, so there are four. The CR and
    // LF cells sit on 甲's line, each with a width of its own, and draw nothing.
    void lineBreaksInAFieldAreBlankCellsOnTheLine() {
        Show("换行");
        const Recorder walk = Walk();
        QCOMPARE(walk.cells.size(), std::size_t{4});
        const QImage image = Grab();
        for (const std::size_t i : {1, 2}) {
            const EntryCharCell& c = walk.cells[i];
            QCOMPARE(c.y, walk.cells[0].y);
            QVERIFY(c.cx > 0);
            const PixelCounts n = Count(image, QRect(int(c.x), int(c.y), int(c.cx), int(c.cy)));
            QCOMPARE(n.white, n.total);  // no box for a control character
        }
    }

    // The first heading band starts 20 units down. The grey rule runs along the row above it; once
    // a title bitmap exists, it runs along the bitmap's last row from where the bitmap ends
    // instead.
    void headingBitmapAndRule() {
        QVERIFY(m_view->TitleBitmap().isNull());
        Show("短条");
        const QColor rule(200, 200, 200);
        const EntryHeading first = Walk().headings.front();
        QCOMPARE(first.top, std::int64_t{20});
        QImage image = Grab();
        // Without a bitmap the rule starts at the left border, one unit above the band.
        QCOMPARE(image.pixelColor(30, 19), rule);
        QCOMPARE(image.pixelColor(21, 21), QColor(Qt::white));

        QTemporaryDir program;
        // The view finds the bitmap at image/Title.bmp under the program folder it is given.
        QVERIFY(QDir(program.path()).mkpath("image"));
        QImage bitmap(30, 12, QImage::Format_RGB32);
        bitmap.fill(QColor(0, 160, 0));
        QVERIFY(bitmap.save(program.path() + "/image/Title.bmp", "BMP"));
        // Replacing the view destroys the old one. The new view draws the entry the document still
        // holds, now with the green bitmap in the heading.
        m_view = MakeView(program.path().toStdString() + "/");
        m_view->resize(300, 240);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        QCOMPARE(m_view->TitleBitmap().size(), QSize(30, 12));
        image = Grab();
        QCOMPARE(image.pixelColor(21, 21), QColor(0, 160, 0));
        QCOMPARE(image.pixelColor(21, 31), QColor(0, 160, 0));
        QCOMPARE(image.pixelColor(60, 31), rule);  // from the bitmap's end, on its last row
        QCOMPARE(image.pixelColor(60, 19), QColor(Qt::white));
    }

    // A page counts as blank when every pixel is white. With no entry the page has zero height,
    // whether nothing was shown yet, the entry was cleared, or the requested row does not exist.
    void withoutAnEntryThePageIsBlank() {
        const auto blank = [&] {
            const QImage image = Grab();
            const PixelCounts n = Count(image, image.rect());
            return n.white == n.total;
        };
        QVERIFY(blank());
        QCOMPARE(m_view->GetTotalSize().height(), 0);

        Show("长条");
        Settle();
        QVERIFY(!blank());
        m_view->ClearEntry();
        QVERIFY(!m_document->HasEntry());
        QVERIFY(blank());
        QCOMPARE(m_view->GetTotalSize().height(), 0);
        QCOMPARE(m_view->verticalScrollBar()->maximum(), 0);

        Show("短条");
        // A position one past the last row clears the entry shown before rather than keeping it.
        m_view->ShowEntry(m_library, m_library.GetCount());  // a row that no longer exists
        QVERIFY(!m_document->HasEntry());
        QVERIFY(blank());
    }

    // Widths are cached per font and character. Showing the long entry measures each distinct
    // character once plus the heading label, and repainting or reapplying unchanged settings
    // measures nothing new.
    void eachCharacterIsMeasuredOncePerFont() {
        Show("长条");
        // The measuring pass asked Qt once per distinct character, and once for the label.
        std::set<std::string> distinct;
        for (const std::string* field : DisplayFields(m_document->GetFields())) {
            // gbk::NextChar gives the offset of the following character, so each substring is
            // exactly one character.
            for (std::size_t j = 0; j < field->size(); j = gbk::NextChar(*field, j))
                distinct.insert(field->substr(j, gbk::NextChar(*field, j) - j));
        }
        QCOMPARE(m_view->MeasureCalls(), static_cast<std::int64_t>(distinct.size() + 1));
        const std::int64_t calls = m_view->MeasureCalls();
        Grab();
        m_view->ApplySettings();  // the same fonts keep their widths
        Grab();
        QCOMPARE(m_view->MeasureCalls(), calls);
    }

  private:
    std::unique_ptr<CIdiomInfoView> MakeView(const std::string& programFolder) {
        return std::make_unique<CIdiomInfoView>(*m_document, m_settings, programFolder);
    }

    void Show(const char* idiom) {
        const int position = m_library.FindIdiom(G(idiom));
        QVERIFY(position >= 0);
        m_view->ShowEntry(m_library, position);
    }

    // Renders the viewport now and converts it to RGB32, so pixel colours compare exactly with
    // QColor values.
    QImage Grab() {
        return m_view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    /// Paints until the page height stops changing (a drawing pass may change it, and the
    /// scroll bar that follows may change the width).
    void Settle() {
        // Each grab forces a paint, during which the layout is redone. Processing events then
        // applies any page-height or scroll-bar change it caused, which can narrow the viewport
        // for the next round.
        for (int i = 0; i < 4; ++i) {
            Grab();
            QCoreApplication::processEvents();
        }
    }

    // Runs the view's layout walk into a recorder, collecting every character cell and heading of
    // the current layout in page coordinates.
    Recorder Walk() {
        Recorder recorder;
        m_view->WalkLayout(recorder);
        return recorder;
    }

    // Holds the library's files for the whole run, since the library is built only once, in
    // initTestCase.
    QTemporaryDir m_folder;
    CIdiomLibrary m_library;
    CAppSettings m_settings;
    std::unique_ptr<CIdiomInfoDoc> m_document;
    std::unique_ptr<CIdiomInfoView> m_view;
};

QUILLMERE_QTEST_MAIN(IdiomInfoViewTest)
#include "IdiomInfoViewTest.moc"
