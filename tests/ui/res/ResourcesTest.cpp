// Tests of the program's pictures: every command, tab and list image is drawn and told apart,
// icons are drawn at the screen's pixel ratio, the GIF writer's files read back as written, and
// the program folder's image files have the formats their readers expect.
#include "res/GifWriter.h"
#include "res/Resources.h"

#include "ui/support/QtTestMain.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTest>

#include <set>

namespace {

// Draws at the given device pixel ratio and converts to ARGB32, so pixel reads and byte-for-byte
// comparisons see one layout whatever format the icon produced; a 16 request at ratio 2.0 gives 32
// by 32 pixels.
QImage Drawn(const QIcon& icon, int side, qreal ratio = 1.0) {
    return icon.pixmap(QSize(side, side), ratio).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Share of pixels that are at least half opaque.
double Coverage(const QImage& image) {
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            opaque += qAlpha(image.pixel(x, y)) >= 128 ? 1 : 0;
    }
    // For a 16 by 16 image with 64 such pixels this gives 64 / 256 = 0.25; an empty image divides
    // 0.0 by zero, and the NaN that results fails every "greater than" check.
    return static_cast<double>(opaque) / (image.width() * image.height());
}

// The format is named rather than sniffed from the bytes; unreadable data gives a null image,
// whose size check then fails.
QImage ReadGif(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "gif");
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

// Folds from the highest-addressed byte down, so the bytes 0x18 0x00 read as 0x0018 = 24; the cast
// to unsigned char keeps bytes above 0x7f from sign-extending into the result.
quint32 LittleEndian(const QByteArray& bytes, int offset, int size) {
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

}  // namespace

class ResourcesTest : public QObject {
    Q_OBJECT

  private slots:
    void everyToolbarCommandHasItsOwnImage() {
        const int commands[] = {res::kSaveAs,        res::kCopy,     res::kPrint, res::kAddIdiom,
                                res::kDeleteIdiom,   res::kPrevious, res::kNext,  res::kOptions,
                                res::kAbout,         res::kQuery,    res::kBack,  res::kForward,
                                res::kFullTextSearch};
        // Holds each drawn image's raw bytes, so a failed insert means two commands drew identical
        // pixels.
        std::set<QByteArray> seen;
        for (const int id : commands) {
            const QIcon icon = res::CommandIcon(id);
            QVERIFY2(!icon.isNull(), qPrintable(QString::number(id)));
            const QImage image = Drawn(icon, 16);
            QCOMPARE(image.size(), QSize(16, 16));
            // More than a fifth opaque means at least 52 of the 256 pixels.
            QVERIFY2(Coverage(image) > 0.2, qPrintable(QString::number(id)));
            QVERIFY2(seen.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()),
                                            image.sizeInBytes()))
                         .second,
                     qPrintable(QStringLiteral("%1 looks like another command").arg(id)));
        }
        // The query menu's first item is the query button's own command.
        QCOMPARE(Drawn(res::CommandIcon(res::kSearchIdiom), 16),
                 Drawn(res::CommandIcon(res::kQuery), 16));
        // Ids without a picture give a null icon, not a fallback image.
        QVERIFY(res::CommandIcon(57665).isNull());
        QVERIFY(res::CommandIcon(0).isNull());
    }

    void disabledCommandsAreFaded() {
        const QIcon icon = res::CommandIcon(res::kPrint);
        const QImage normal = Drawn(icon, 16);
        // The same icon in QIcon::Disabled mode, at the same size and ratio as the normal drawing
        // it is checked against.
        const QImage disabled = icon.pixmap(QSize(16, 16), 1.0, QIcon::Disabled)
                                    .toImage()
                                    .convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const QRgb d = disabled.pixel(x, y);
                // Fading may only lower opacity, pixel by pixel, never add ink.
                QVERIFY(qAlpha(d) <= qAlpha(normal.pixel(x, y)));
                QCOMPARE(qRed(d), qBlue(d));  // grey
            }
        }
    }

    void iconsAreDrawnAtTheScreensPixelRatio() {
        // A command, a tab, a list image and the application icon all take the same checks.
        for (const QIcon& icon : {res::CommandIcon(res::kCopy), res::TabIcon(res::kFullTextIcon),
                                  res::ListImage(res::kRecentImage), res::AppIcon()}) {
            // A 16 by 16 request at ratio 2.0 must give 32 by 32 device pixels tagged with that
            // ratio.
            const QPixmap sharp = icon.pixmap(QSize(16, 16), 2.0);
            QCOMPARE(sharp.size(), QSize(32, 32));
            QCOMPARE(sharp.devicePixelRatio(), 2.0);
            // Drawn anew at 32 pixels, not the 16-pixel image blown up.
            const QImage blownUp = Drawn(icon, 16).scaled(32, 32);
            QVERIFY(sharp.toImage().convertToFormat(QImage::Format_ARGB32) != blownUp);
        }
        // The application icon must offer both the smallest and a large size, and at 256 pixels
        // more than half of it must be at least half opaque.
        const QList<QSize> appSizes = res::AppIcon().availableSizes();
        QVERIFY(appSizes.contains(QSize(16, 16)));
        QVERIFY(appSizes.contains(QSize(256, 256)));
        QVERIFY(Coverage(Drawn(res::AppIcon(), 256)) > 0.5);
    }

    void tabAndTrayIcons() {
        QVERIFY(!res::TabIcon(res::kRelatedIdiomsIcon).isNull());
        QVERIFY(!res::TabIcon(res::kFullTextIcon).isNull());
        // An unknown tab id gives a null icon.
        QVERIFY(res::TabIcon(145).isNull());
        QVERIFY(Drawn(res::TabIcon(res::kRelatedIdiomsIcon), 16) !=
                Drawn(res::TabIcon(res::kFullTextIcon), 16));
        // The tray shows the same picture as the related-idioms tab.
        QCOMPARE(Drawn(res::TrayIcon(), 16), Drawn(res::TabIcon(res::kRelatedIdiomsIcon), 16));
    }

    void listImagesAreFourDistinctSquares() {
        // One strip of four squares side by side, 64 by 16 device-independent pixels.
        const QPixmap strip = res::ListImages();
        QCOMPARE(strip.deviceIndependentSize().toSize(), QSize(64, 16));
        const QImage image = strip.toImage().convertToFormat(QImage::Format_ARGB32);
        const int side = image.height();
        std::set<QByteArray> seen;
        for (int i = 0; i < 4; ++i) {
            // Square i starts at column i * side, so with 16-pixel squares square 2 spans columns
            // 32 to 47.
            const QImage one = image.copy(i * side, 0, side, side);
            QVERIFY(Coverage(one) > 0.2);
            QVERIFY(seen.insert(QByteArray(reinterpret_cast<const char*>(one.constBits()),
                                           one.sizeInBytes()))
                        .second);
            // Each single list image must draw exactly as its square in the strip.
            QCOMPARE(Drawn(res::ListImage(i), 16), one);
        }
        // Only indices 0 to 3 have an image; either side of that range gives a null one.
        QVERIFY(res::ListImage(4).isNull());
        QVERIFY(res::ListImage(-1).isNull());
    }

    void busyCursorIsOurs() {
        const QCursor cursor = res::BusyCursor();
        // A cursor made from a pixmap rather than a system shape, with its hot spot at (12, 12).
        QCOMPARE(cursor.shape(), Qt::BitmapCursor);
        QVERIFY(!cursor.pixmap().isNull());
        QCOMPARE(cursor.hotSpot(), QPoint(12, 12));
    }

    void gifReadsBackAsWritten_data() {
        // Each row gives the image size, the palette length and the transparent index, where -1
        // means none.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("colors");
        QTest::addColumn<int>("transparent");
        QTest::newRow("one pixel") << 1 << 1 << 1 << -1;
        QTest::newRow("two colours") << 7 << 5 << 2 << -1;
        // A GIF colour table holds a power of two entries, so three colours are padded to four.
        QTest::newRow("three colours, table padded") << 9 << 9 << 3 << 2;
        // Enough different runs to fill the code table past 12 bits: the table is reset.
        QTest::newRow("256 colours, table resets") << 300 << 200 << 256 << -1;
        // Seventeen colours exceed sixteen, so pixel values need five bits.
        QTest::newRow("17 colours, codes widen") << 120 << 90 << 17 << 16;
    }
    void gifReadsBackAsWritten() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, colors);
        QFETCH(int, transparent);
        QList<QRgb> palette;
        for (int i = 0; i < colors; ++i)
            palette.append(qRgb((i * 37) % 256, (i * 91 + 20) % 256, (255 - i) % 256));
        QByteArray indices(width * height, '\0');
        // A fixed seed and a linear congruential step make every run draw the same pixels.
        quint32 state = 12345;
        for (int i = 0; i < indices.size(); ++i) {
            state = state * 1103515245u + 12345u;
            // Runs of repeated pixels among noise, as in real pictures.
            indices[i] = static_cast<char>((state >> 16) % 3 == 0 ? (i / 7) % colors
                                                                  : (state >> 8) % colors);
        }
        const QImage image = ReadGif(gif::Encode(width, height, palette, indices, transparent));
        QCOMPARE(image.size(), QSize(width, height));
        for (int i = 0; i < indices.size(); ++i) {
            const int index = static_cast<unsigned char>(indices[i]);
            const QRgb pixel = image.pixel(i % width, i / width);
            // A transparent pixel is checked only for zero alpha, since its colour channels carry
            // nothing.
            if (index == transparent)
                QCOMPARE(qAlpha(pixel), 0);
            else
                QCOMPARE(pixel, palette[index] | 0xff000000u);
        }
    }

    void gifOfAnImageKeepsFewColoursExactly() {
        // A fully transparent 40 by 30 image with a 30 by 20 block: columns 5 to 19 in one colour,
        // 20 to 34 in another.
        QImage source(40, 30, QImage::Format_ARGB32);
        source.fill(qRgba(0, 0, 0, 0));
        for (int y = 5; y < 25; ++y) {
            for (int x = 5; x < 35; ++x)
                source.setPixel(x, y, x < 20 ? qRgb(204, 59, 44) : qRgb(38, 38, 44));
        }
        source.setPixel(1, 1, qRgba(255, 255, 255, 100));  // under half opaque: transparent
        // Only the two block colours and the alpha of the two corner pixels are checked, never the
        // colour passed as the second argument.
        const QImage back = ReadGif(gif::EncodeImage(source, QColor(250, 246, 236)));
        QCOMPARE(back.size(), source.size());
        QCOMPARE(back.pixel(10, 10), qRgb(204, 59, 44));
        QCOMPARE(back.pixel(30, 10), qRgb(38, 38, 44));
        QCOMPARE(qAlpha(back.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(back.pixel(1, 1)), 0);
    }

    void gifOfManyColoursStaysClose() {
        // Column, row and their sum set the channels, and every (x, 4y) pair differs, so all 16384
        // pixels are distinct colours, far more than a 256-entry table holds.
        QImage source(256, 64, QImage::Format_RGB32);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 256; ++x)
                source.setPixel(x, y, qRgb(x, y * 4, (x + y) % 256));
        }
        const QImage back = ReadGif(gif::EncodeImage(source, Qt::white));
        QCOMPARE(back.size(), source.size());
        int worst = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 256; ++x) {
                const QRgb a = source.pixel(x, y), b = back.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)),
                                  std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            }
        }
        // No channel of any pixel may move by more than 40 after the colours are reduced.
        QVERIFY2(worst <= 40, qPrintable(QString::number(worst)));
    }

    void programFolderImagesHaveTheirFormats() {
        // The program directory is a string literal joined to "/image/" at compile time.
        const QString folder = QStringLiteral(QUILLMERE_PROGRAM_DIR "/image/");
        for (const char* name : {"Title.bmp", "ViewBkgrd.bmp"}) {
            QFile file(folder + QLatin1String(name));
            QVERIFY2(file.open(QIODevice::ReadOnly), name);
            // 54 bytes cover the BMP file header (14) and the 40-byte info header, where bits per
            // pixel sit at offset 28 and compression at 30.
            const QByteArray header = file.read(54);
            QCOMPARE(header.left(2), QByteArray("BM"));
            QCOMPARE(LittleEndian(header, 28, 2), 24u);  // bits per pixel
            QCOMPARE(LittleEndian(header, 30, 4), 0u);   // no compression
        }
        QImage title(folder + QStringLiteral("Title.bmp"));
        // The title bitmap is a strip 16 to 24 pixels tall and more than 60 wide.
        QVERIFY(title.height() >= 16 && title.height() <= 24 && title.width() > 60);
        // Its last row leads into the view's grey rule at the right end.
        QCOMPARE(title.pixel(title.width() - 1, title.height() - 1), qRgb(200, 200, 200));
        // The pointer image must be 18 by 16; the program's own GIF only has to load.
        QCOMPARE(QImage(folder + QStringLiteral("point.gif")).size(), QSize(18, 16));
        QVERIFY(!QImage(folder + QStringLiteral("Quillmere.gif")).isNull());
    }
};

QUILLMERE_QTEST_MAIN(ResourcesTest)
#include "ResourcesTest.moc"
