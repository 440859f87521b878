// quillmere-images: draws the program folder's image/ files at build time. With --sheet it
// draws instead a contact sheet of every picture, to look at them.
#include "res/Artwork.h"
#include "res/GifWriter.h"
#include "res/PageImages.h"
#include "res/Resources.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>

#include <cstdio>
#include <cstdlib>

namespace {

// Creates the folder, then writes the two BMP files through Qt and the two GIFs through gif::Write
// with the paper colour. It reports each file that failed and returns false if any did.
bool WriteImages(const QString& folder) {
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
        return false;
    }
    const QDir dir(folder);
    struct Output {
        const char* name;
        bool written;
    };
    // Every write runs while the array is built, so one failure does not stop the later files from
    // being attempted.
    const Output outputs[] = {
        {"Title.bmp", art::TitlePlate().save(dir.filePath("Title.bmp"), "BMP")},
        {"ViewBkgrd.bmp", art::PaperTile().save(dir.filePath("ViewBkgrd.bmp"), "BMP")},
        {"Quillmere.gif",
         gif::Write(art::Banner(), art::PaperColor(), dir.filePath("Quillmere.gif"))},
        {"point.gif", gif::Write(art::Bullet(), art::PaperColor(), dir.filePath("point.gif"))},
    };
    bool ok = true;
    for (const Output& output : outputs) {
        if (!output.written) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(dir.filePath(output.name)));
            ok = false;
        }
    }
    return ok;
}

// Every picture at 16, 24, 32 and 48 pixels (and disabled at 16) on light and dark ground,
// the list strip, and the page images in use.
bool WriteSheet(const QString& path) {
    // Two pictures share each row of the sheet: each half holds five 56-pixel cells, four white
    // ones at sizes 16 to 48 and a dark one with the picture at 16 and 24.
    const int sizes[] = {16, 24, 32, 48};
    const int cell = 56, rows = static_cast<int>(std::size(art::kAllPictures));
    QImage sheet(cell * 10 + 420, std::max(cell * rows / 2 + 40, 760), QImage::Format_RGB32);
    sheet.fill(QColor(0xf0, 0xf0, 0xf0));
    QPainter p(&sheet);
    for (int i = 0; i < rows; ++i) {
        // Even indices go to the left half and odd ones to the right half; i / 2 picks the row.
        const int half = i % 2;
        const int x0 = half * cell * 5, y0 = 20 + (i / 2) * cell;
        for (int s = 0; s < 4; ++s) {
            const QRect box(x0 + s * cell, y0, cell, cell);
            p.fillRect(box, Qt::white);
            // Each image is centred in its cell: a 16-pixel picture sits 20 pixels in from the
            // cell's edges.
            p.drawImage(box.x() + (cell - sizes[s]) / 2, box.y() + (cell - sizes[s]) / 2,
                        art::Render(art::kAllPictures[i], sizes[s]));
        }
        const QRect dark(x0 + 4 * cell, y0, cell, cell);
        p.fillRect(dark, QColor(0x30, 0x30, 0x34));
        p.drawImage(dark.x() + 4, dark.y() + 20, art::Render(art::kAllPictures[i], 16));
        p.drawImage(dark.x() + 26, dark.y() + 16, art::Render(art::kAllPictures[i], 24));
    }
    // The right-hand panel starts 20 pixels past the ten picture cells, at x = 580.
    const int x = cell * 10 + 20;
    p.drawPixmap(x, 20, res::ListImages());
    // Asks for 16-pixel disabled pixmaps, so the icon engine's greying and caching are exercised
    // as a toolbar would use them.
    p.drawPixmap(x, 44, res::CommandIcon(res::kSaveAs).pixmap(16, QIcon::Disabled));
    p.drawPixmap(x + 20, 44, res::CommandIcon(res::kPrint).pixmap(16, QIcon::Disabled));
    // The heading plate as the entry view draws it: plate, rule, label.
    p.fillRect(QRect(x - 10, 80, 400, 70), Qt::white);
    const QImage plate = art::TitlePlate();
    p.drawImage(x, 90, plate);
    p.setPen(QColor(200, 200, 200));
    // The grey rule continues from the plate's right edge along its bottom row.
    p.drawLine(x + plate.width(), 90 + plate.height() - 1, x + 380, 90 + plate.height() - 1);
    QFont title(QStringLiteral("Noto Serif CJK SC"));
    title.setPixelSize(13);
    p.setFont(title);
    p.setPen(QColor(0, 0, 255));
    // The label sits 5 pixels in from the plate's left, as the entry view draws it.
    p.drawText(QRect(x + 5, 92, 200, 20), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("近义词"));
    p.setPen(Qt::black);
    p.drawText(QRect(x + 20, 118, 300, 20), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("比喻死守狭隘经验，不知变通。"));
    // An exported page's top: paper tile, banner, bullet.
    const QRect page(x - 10, 170, 400, 560);
    // As a brush the tile repeats over the whole page area.
    p.fillRect(page, QBrush(art::PaperTile()));
    p.drawImage(x, 180, art::Banner());
    p.drawImage(x, 270, art::Bullet());
    p.setPen(QColor(0, 0, 255));
    p.drawText(QRect(x + 22, 270, 200, 20), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("拼音"));
    p.drawImage(x, 300, art::PaperTile());
    p.drawImage(x + 128, 300, art::PaperTile());
    p.drawImage(x, 450, art::Render(art::Picture::App, 256));
    p.end();
    return sheet.save(path);
}

}  // namespace

// One argument is the output folder; --sheet with a file name draws the contact sheet; anything
// else prints the usage and exits with 2.
int main(int argc, char** argv) {
    // Drawing needs no display; fonts come from the system through the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // arguments() includes the program name, so "--sheet FILE" gives three entries.
    if (args.size() == 3 && args[1] == QStringLiteral("--sheet"))
        return WriteSheet(args[2]) ? EXIT_SUCCESS : EXIT_FAILURE;
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: quillmere-images FOLDER | --sheet FILE.png\n");
        return 2;
    }
    return WriteImages(args[1]) ? EXIT_SUCCESS : EXIT_FAILURE;
}
