// Drawings of the image/ files: a heading plate, a paper tile, a banner and a bullet.
#include "res/PageImages.h"

#include "res/Palette.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace art {
namespace {

// The warm wash at the plate's left edge.
const QColor kWash(0xf3, 0xe9, 0xd8);
const QColor kRule(200, 200, 200);  // the entry view's heading rule continues this plate

// A linear blend of each channel: t 0 gives a, t 1 gives b, 0.5 their midpoint.
QColor Mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// A small deterministic generator, so that every build draws the same paper.
class Random {
  public:
    explicit Random(quint32 seed) : m_state(seed) {}
    double Next() {
        // A linear congruential step modulo 2^32; the top 24 bits of the state are scaled into [0,
        // 1).
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<double>(m_state >> 8) / static_cast<double>(1u << 24);
    }

  private:
    quint32 m_state;
};

}  // namespace

QColor PaperColor() {
    return kPaper;
}

QImage TitlePlate() {
    // Row 0 stays white, rows 1 to 18 take the wash and row 19 is the rule; the cinnabar bar
    // covers columns 0 to 2 from row 2 down, over the rule there.
    const int w = 96, h = 20;
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int x = 0; x < w; ++x) {
        // The wash fades out towards the right, where the rule goes on alone.
        const double t = std::pow(static_cast<double>(x) / (w - 1), 1.6);
        // The exponent keeps the wash strong for longer: at x 48, t is about 0.34. The rule fades
        // with a square root instead, so it reaches its light grey sooner.
        const QColor wash = Mix(kWash, Qt::white, t);
        for (int y = 1; y < h - 1; ++y)
            image.setPixelColor(x, y, wash);
        image.setPixelColor(x, h - 1,
                            Mix(kInkSoft, kRule, std::sqrt(static_cast<double>(x) / (w - 1))));
    }
    for (int x = 0; x < 3; ++x) {
        for (int y = 2; y < h; ++y)
            image.setPixelColor(x, y, kCinnabar);
    }
    return image;
}

QImage PaperTile() {
    const int side = 128;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(PaperColor());
    // The fibres and then the grain draw from this one sequence in order, so changing the number
    // of fibres also changes the grain.
    Random random(20240611u);
    {
        // The painter lives in its own block so it has ended before the grain pass reads and
        // writes pixels directly.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // Fibres, each drawn at every wrapped position so that the tile repeats seamlessly.
        for (int i = 0; i < 70; ++i) {
            const QPointF start(random.Next() * side, random.Next() * side);
            const double angle = random.Next() * 2 * M_PI;
            // Fibres are 5 to 21 units long, their midpoint bent by up to 3 units each way.
            const double length = 5 + random.Next() * 16;
            const QPointF end = start + QPointF(std::cos(angle), std::sin(angle)) * length;
            const QPointF bend =
                (start + end) / 2 + QPointF(random.Next() - 0.5, random.Next() - 0.5) * 6;
            QPainterPath fibre(start);
            fibre.quadTo(bend, end);
            // About 70 percent of the fibres take the lighter, more opaque tone.
            const QColor tone =
                random.Next() < 0.7 ? QColor(0xd9, 0xcc, 0xb0, 60) : QColor(0xb8, 0xa8, 0x8a, 40);
            p.setPen(QPen(tone, 0.5 + random.Next() * 0.5));
            // Each fibre is drawn at all nine offsets of one tile side, so a fibre crossing an
            // edge reappears at the opposite one.
            for (int dx = -side; dx <= side; dx += side) {
                for (int dy = -side; dy <= side; dy += side)
                    p.drawPath(fibre.translated(dx, dy));
            }
        }
    }
    // A faint grain over everything.
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // random.Next() * 5 truncates to 0..4, so grain is -2..2, added equally to all three
            // channels and clamped to 0..255.
            const int grain = static_cast<int>(random.Next() * 5) - 2;
            const QColor c = image.pixelColor(x, y);
            image.setPixelColor(
                x, y,
                QColor(std::clamp(c.red() + grain, 0, 255), std::clamp(c.green() + grain, 0, 255),
                       std::clamp(c.blue() + grain, 0, 255)));
        }
    }
    return image;
}

QImage Banner() {
    QImage image(360, 72, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The seal: 墨 in paper on cinnabar, inside a thin paper border.
    const QRectF seal(6, 6, 60, 60);
    // The seal spans 6 to 66 in both directions of the 72-pixel height, with the paper border 4.5
    // pixels inside it.
    p.setPen(Qt::NoPen);
    p.setBrush(kCinnabar);
    p.drawRoundedRect(seal, 5, 5);
    p.setPen(QPen(PaperColor(), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(seal.adjusted(4.5, 4.5, -4.5, -4.5), 2, 2);
    QFont serif(QStringLiteral("Noto Serif CJK SC"));
    serif.setWeight(QFont::Black);
    serif.setPixelSize(38);
    p.setFont(serif);
    p.setPen(PaperColor());
    p.drawText(seal, Qt::AlignCenter, QStringLiteral("墨"));
    // The name and what the program is.
    serif.setWeight(QFont::Bold);
    serif.setPixelSize(34);
    serif.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    p.setFont(serif);
    p.setPen(kInk);
    // The name sits on a baseline at y 41 with 6 pixels between letters; the short cinnabar rule
    // below starts under it.
    p.drawText(QPointF(82, 41), QStringLiteral("墨澜通"));
    p.setPen(QPen(kCinnabar, 1.2));
    p.drawLine(QPointF(83, 51.5), QPointF(118, 51.5));
    QFont sans(QStringLiteral("Noto Sans CJK SC"));
    sans.setPixelSize(13);
    sans.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    p.setFont(sans);
    p.setPen(kInkSoft);
    p.drawText(QPointF(124, 57), QStringLiteral("Quillmere · 成语词典"));
    return image;
}

QImage Bullet() {
    QImage image(18, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath diamond;
    // A diamond centred on (10, 8), with a paper dot at that centre drawn after it.
    diamond.moveTo(10, 2.5);
    diamond.lineTo(15.5, 8);
    diamond.lineTo(10, 13.5);
    diamond.lineTo(4.5, 8);
    diamond.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kCinnabar);
    p.drawPath(diamond);
    p.setBrush(PaperColor());
    p.drawEllipse(QPointF(10, 8), 1.6, 1.6);
    return image;
}

}  // namespace art
