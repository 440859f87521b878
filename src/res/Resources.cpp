// Icons over the drawings of Artwork: an icon engine paints the picture at whatever size and
// pixel ratio is asked for, so every icon is sharp on every screen.
#include "res/Resources.h"

#include "res/Artwork.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>

#include <optional>

namespace res {
namespace {

using art::Picture;

// Draws one Artwork picture on demand instead of holding bitmaps: pixmap() renders a square of the
// smaller requested side, greys it for the disabled mode and caches the result in the global
// QPixmapCache, while paint() asks pixmap() for device pixels and draws them centred in logical
// coordinates.
class CArtIconEngine : public QIconEngine {
  public:
    explicit CArtIconEngine(Picture picture, QList<QSize> sizes)
        : m_picture(picture), m_sizes(std::move(sizes)) {}

    // The copy gets the same picture and offered sizes, so it renders and caches exactly as the
    // original does.
    QIconEngine* clone() const override { return new CArtIconEngine(m_picture, m_sizes); }
    QString key() const override { return QStringLiteral("quillmere-art"); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return m_sizes; }
    // Always square, from the smaller side: a 32 x 24 request reports 24 x 24, matching what
    // pixmap() renders.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return QSize(side, side);
    }

    // The icon state is ignored, and every mode other than Disabled shares the normal image. A
    // side of zero or less gives a null pixmap.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        if (side <= 0)
            return QPixmap();
        // The key holds the picture's enum value, the side and a disabled flag, so each engine
        // copy and each icon of the same picture share one cache entry per size and mode.
        const QString key = QStringLiteral("quillmere-art-%1-%2-%3")
                                .arg(static_cast<int>(m_picture))
                                .arg(side)
                                .arg(mode == QIcon::Disabled ? 1 : 0);
        QPixmap cached;
        if (QPixmapCache::find(key, &cached))
            return cached;
        QImage image = art::Render(m_picture, side);
        if (mode == QIcon::Disabled)
            image = Disabled(image);
        cached = QPixmap::fromImage(image);
        QPixmapCache::insert(key, cached);
        return cached;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // Without a paint device the ratio falls back to 1, and the picture is rendered at logical
        // size.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const int side = std::min(rect.width(), rect.height());
        // For a 20 x 16 rect at ratio 2, side is 16, the pixmap is rendered at 32 x 32 and tagged
        // ratio 2, so it covers 16 logical pixels, drawn 2 pixels in from the left to centre it.
        QPixmap image = pixmap(QSize(side, side) * ratio, mode, state);
        image.setDevicePixelRatio(ratio);
        const QRect square(rect.x() + (rect.width() - side) / 2,
                           rect.y() + (rect.height() - side) / 2, side, side);
        painter->drawPixmap(square, image);
    }

  private:
    // Greyed and faded, as toolbars show a command that cannot run now.
    static QImage Disabled(const QImage& source) {
        QImage image = source.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // Grey is lifted into 96..255 (black gives 96, white gives 96 + 159 = 255), and
                // alpha is cut to two fifths, so opaque 255 becomes 102.
                const int grey = 96 + qGray(line[x]) * 5 / 8;
                line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 2 / 5);
            }
        }
        return image;
    }

    Picture m_picture;
    QList<QSize> m_sizes;
};

// Sizes only tell the window system what to offer; the engine draws any size asked for.
QIcon IconOf(Picture picture, QList<QSize> sizes = {QSize(16, 16), QSize(24, 24), QSize(32, 32)}) {
    return QIcon(new CArtIconEngine(picture, std::move(sizes)));
}

// The Query drop-down and its Search Idiom menu item share one picture; any id not listed gets no
// picture and so a null icon.
std::optional<Picture> CommandPicture(int commandId) {
    switch (commandId) {
        case kSaveAs:
            return Picture::SaveAs;
        case kCopy:
            return Picture::Copy;
        case kPrint:
            return Picture::Print;
        case kAddIdiom:
            return Picture::AddIdiom;
        case kDeleteIdiom:
            return Picture::DeleteIdiom;
        case kPrevious:
            return Picture::Previous;
        case kNext:
            return Picture::Next;
        case kOptions:
            return Picture::Options;
        case kAbout:
            return Picture::About;
        case kQuery:
        case kSearchIdiom:
            return Picture::Query;
        case kFullTextSearch:
            return Picture::FullText;
        case kBack:
            return Picture::Back;
        case kForward:
            return Picture::Forward;
        default:
            return std::nullopt;
    }
}

// Indexed by ListImageIndex: the order here must stay SoundAlike, Group, FullText, Recent for
// indices 0..3.
constexpr Picture kListPictures[] = {Picture::SoundAlikeItem, Picture::GroupNode,
                                     Picture::FullTextItem, Picture::RecentItem};

}  // namespace

QIcon AppIcon() {
    return IconOf(Picture::App, {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48),
                                 QSize(64, 64), QSize(128, 128), QSize(256, 256)});
}

// Icon 144 maps to the application icon in TabIcon.
QIcon TrayIcon() {
    return TabIcon(kRelatedIdiomsIcon);
}

QIcon TabIcon(int resourceId) {
    if (resourceId == kRelatedIdiomsIcon)
        return AppIcon();
    if (resourceId == kFullTextIcon)
        return IconOf(Picture::FullText);
    return QIcon();
}

QPixmap ListImages() {
    // At ratio 1.5 each cell is 24 device pixels and the strip 96 x 24, which the ratio tag below
    // turns back into 64 x 16 logical pixels.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    const int side = qRound(16 * ratio);
    QPixmap strip(side * 4, side);
    strip.fill(Qt::transparent);
    {
        QPainter p(&strip);
        for (int i = 0; i < 4; ++i) {
            p.save();
            // Each picture is painted from the origin, so the painter is shifted to its cell and
            // restored before the next.
            p.translate(i * side, 0);
            art::Paint(p, kListPictures[i], side);
            p.restore();
        }
    }
    strip.setDevicePixelRatio(ratio);
    return strip;
}

QIcon ListImage(int index) {
    if (index < 0 || index >= 4)
        return QIcon();
    return IconOf(kListPictures[index]);
}

QIcon CommandIcon(int commandId) {
    const std::optional<Picture> picture = CommandPicture(commandId);
    return picture ? IconOf(*picture) : QIcon();
}

QCursor BusyCursor() {
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // The hourglass is 24 logical pixels, rendered at device resolution.
    QPixmap pixmap = QPixmap::fromImage(art::Render(Picture::Hourglass, qRound(24 * ratio)));
    pixmap.setDevicePixelRatio(ratio);
    return QCursor(pixmap, -1, -1);  // the hot spot in the middle
}

}  // namespace res
