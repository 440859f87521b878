// Drawings of the program's pictures. Coordinates are on a 16-unit grid (the application
// icon's fine drawing on a 64-unit one); a 1-unit line drawn on a half unit covers whole
// pixels at every whole multiple of 16 pixels.
#include "res/Artwork.h"

#include "res/Palette.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace art {
namespace {

// Pens default to a square cap and mitred joins, so rectangle and triangle corners stay sharp and
// a line reaches half its width past each end; callers pass Qt::FlatCap where a line must stop
// exactly at its end points.
QPen Line(const QColor& color, qreal width = 1.0, Qt::PenCapStyle cap = Qt::SquareCap) {
    return QPen(color, width, Qt::SolidLine, cap, Qt::MiterJoin);
}

// A filled shape with an outline.
void Shape(QPainter& p, const QPainterPath& path, const QColor& fill, const QColor& outline) {
    // The outline is stroked centred on the path, so on the half-unit coordinates the callers use,
    // a 1-unit line covers one whole row or column of the grid on each edge.
    p.setPen(Line(outline));
    p.setBrush(fill);
    p.drawPath(path);
}

void Box(QPainter& p, const QRectF& r, const QColor& fill, const QColor& outline) {
    QPainterPath path;
    path.addRect(r);
    Shape(p, path, fill, outline);
}

// The flat cap keeps the line exactly between x0 and x1; y is given on a half unit so the 1-unit
// line fills one grid row, for example y 2.5 covers rows 2 to 3.
void HLine(QPainter& p, qreal x0, qreal x1, qreal y, const QColor& color) {
    p.setPen(Line(color, 1.0, Qt::FlatCap));
    p.drawLine(QPointF(x0, y), QPointF(x1, y));
}

// A badge drawn over another picture keeps a paper-coloured rim, so it stays apart from what
// lies under it.
void Badge(QPainter& p, const QPainterPath& path, const QColor& fill) {
    // The 2-unit paper stroke reaches one unit to each side of the path; the fill drawn next
    // without a pen covers the inner half again, so only a 1-unit paper rim remains outside the
    // shape.
    p.setPen(Line(kPaper, 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
}

// A sheet of paper with a folded top right corner; `rect` is on half units.
void Sheet(QPainter& p, const QRectF& r, qreal fold) {
    // The outline runs clockwise from the top left and cuts the top right corner diagonally,
    // `fold` units along each side.
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    Shape(p, path, kPaper, kInk);
    // The fold triangle is drawn over the cut corner in the shaded paper tone; with fold 0 the
    // sheet is a plain rectangle.
    if (fold > 0) {
        QPainterPath corner;
        corner.moveTo(r.right() - fold, r.top());
        corner.lineTo(r.right() - fold, r.top() + fold);
        corner.lineTo(r.right(), r.top() + fold);
        p.setPen(Line(kInk));
        p.setBrush(kPaperShade);
        p.drawPath(corner);
    }
}

// An idiom slip: a narrow card with its four characters stacked as ink marks; `hit` (0..3)
// marks one of them in cinnabar, -1 none.
void IdiomSlip(QPainter& p, qreal left, int hit = -1) {
    // With left 1 the card spans x 1.5 to 8.5, and the marks sit at x 4 to 6 in rows 2, 5, 8 and
    // 11, each 2 units square.
    Box(p, QRectF(left + 0.5, 0.5, 7, 14), kPaper, kInk);
    for (int i = 0; i < 4; ++i)
        p.fillRect(QRectF(left + 3, 2 + 3 * i, 2, 2), i == hit ? kCinnabar : kInk);
}

void Magnifier(QPainter& p, QPointF centre, qreal radius, QPointF handleEnd, qreal ring) {
    // The handle is drawn before the ring so the paper-filled lens covers its inner end, and the
    // handle seems to come out from under the rim.
    p.setPen(Line(kCinnabar, 2.5, Qt::RoundCap));
    p.drawLine(centre, handleEnd);
    p.setPen(Line(kInk, ring));
    p.setBrush(kPaper);
    p.drawEllipse(centre, radius, radius);
}

void PaintBookSmall(QPainter& p) {
    p.setPen(Line(kIndigoDeep));
    p.setBrush(kIndigo);
    p.drawRect(QRectF(2.5, 0.5, 11, 15));
    // Stitches along the spine at the right.
    HLine(p, 11, 14, 2.5, kPaper);
    HLine(p, 11, 14, 6.5, kPaper);
    HLine(p, 11, 14, 9.5, kPaper);
    HLine(p, 11, 14, 13.5, kPaper);
    // The title slip with two marks of ink, and the seal.
    p.fillRect(QRectF(4, 2, 4, 9), kPaper);
    p.fillRect(QRectF(5, 3, 2, 2), kInk);
    p.fillRect(QRectF(5, 6, 2, 3), kInk);
    p.fillRect(QRectF(4, 12, 3, 2), kCinnabar);
}

void PaintBookLarge(QPainter& p) {
    // The page block, seen at the spine and the bottom.
    p.setPen(Line(kInkSoft));
    p.setBrush(kPaper);
    // The page block is offset right and down from the cover drawn next, so only its spine edge
    // and bottom edge stay visible; the short strokes every 3 units along its right edge stand for
    // page edges.
    p.drawRoundedRect(QRectF(9.5, 6.5, 48, 54), 2, 2);
    for (int y = 12; y < 60; y += 3)
        HLine(p, 55, 57.5, y + 0.5, kPaperShade);
    // The cover.
    QLinearGradient cloth(QPointF(6, 3), QPointF(54, 58));
    // The gradient runs diagonally from the top left, from a lighter indigo down to the base tone.
    cloth.setColorAt(0, kIndigo.lighter(115));
    cloth.setColorAt(1, kIndigo);
    p.setPen(Line(kIndigoDeep));
    p.setBrush(cloth);
    p.drawRoundedRect(QRectF(6.5, 3.5, 47, 54), 1.5, 1.5);
    // Thread: four stitches over the spine, joined along it.
    p.setPen(Line(kPaper, 1.5, Qt::FlatCap));
    // The thread runs along the spine at x 47, with cross stitches out to the cover's right edge
    // at 54.
    p.drawLine(QPointF(47, 4), QPointF(47, 57));
    for (const qreal y : {8.0, 22.0, 39.0, 53.0})
        p.drawLine(QPointF(47, y), QPointF(54, y));
    // The title slip with the program's name, and the seal under it.
    const QRectF slip(12.5, 8.5, 11, 33);
    p.setPen(Line(kPaperShade));
    p.setBrush(kPaper);
    p.drawRect(slip);
    // The name is set one character per 10-unit row inside the 33-unit slip, starting 1.5 units
    // down, so its three characters stack vertically, each centred.
    QFont font(QStringLiteral("Noto Serif CJK SC"));
    font.setPixelSize(8);
    font.setWeight(QFont::Bold);
    p.setFont(font);
    p.setPen(kInk);
    const QString name = QStringLiteral("墨澜通");
    for (int i = 0; i < name.size(); ++i)
        p.drawText(QRectF(slip.x(), slip.y() + 1.5 + 10 * i, slip.width(), 10), Qt::AlignCenter,
                   name.mid(i, 1));
    const QRectF seal(13, 46, 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(kCinnabar);
    p.drawRoundedRect(seal, 1, 1);
    // A thin paper square inset 1.6 units inside the seal gives it an inner border.
    p.setPen(Line(kPaper, 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawRect(seal.adjusted(1.6, 1.6, -1.6, -1.6));
}

void PaintFullText(QPainter& p) {
    Sheet(p, QRectF(1.5, 0.5, 10, 14), 3);
    HLine(p, 3.5, 8.5, 4.5, kInkSoft);
    HLine(p, 3.5, 9.5, 6.5, kCinnabar);
    HLine(p, 3.5, 7.5, 8.5, kInkSoft);
    // A wide paper stroke along the handle and a paper ring around the lens go down first, so the
    // magnifier is parted from the sheet beneath by a gap before it is drawn over it.
    p.setPen(Line(kPaper, 4, Qt::RoundCap));
    p.drawLine(QPointF(10.5, 10.5), QPointF(14.2, 14.2));
    p.setPen(Line(kPaper, 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(10.5, 10.5), 3, 3);
    Magnifier(p, QPointF(10.5, 10.5), 3, QPointF(14.2, 14.2), 1.5);
}

void PaintSaveAs(QPainter& p) {
    Sheet(p, QRectF(1.5, 0.5, 10, 14), 3);
    HLine(p, 3.5, 8.5, 5.5, kInkSoft);
    HLine(p, 3.5, 8.5, 7.5, kInkSoft);
    HLine(p, 3.5, 6.5, 9.5, kInkSoft);
    QPainterPath arrow;
    // The arrow points down: a shaft between x 11 and 14 from y 5 to 10, widening into a head
    // whose tip is at x 12.5, y 14; the badge rim parts it from the sheet.
    arrow.moveTo(11, 5);
    arrow.lineTo(14, 5);
    arrow.lineTo(14, 10);
    arrow.lineTo(16, 10);
    arrow.lineTo(12.5, 14);
    arrow.lineTo(9, 10);
    arrow.lineTo(11, 10);
    arrow.closeSubpath();
    Badge(p, arrow, kCinnabar);
}

void PaintCopy(QPainter& p) {
    // The back sheet is drawn first so the front one, 4 units further left and down, hides its
    // lower left part.
    Box(p, QRectF(5.5, 0.5, 9, 11), kPaper, kInk);
    Box(p, QRectF(1.5, 4.5, 9, 11), kPaper, kInk);
    HLine(p, 3.5, 8.5, 7.5, kCinnabar);
    HLine(p, 3.5, 8.5, 9.5, kInkSoft);
    HLine(p, 3.5, 6.5, 11.5, kInkSoft);
    HLine(p, 3.5, 8.5, 13.5, kInkSoft);
}

void PaintPrint(QPainter& p) {
    Box(p, QRectF(4.5, 0.5, 7, 5), kPaper, kInk);
    QPainterPath body;
    body.addRoundedRect(QRectF(0.5, 5.5, 15, 6), 1.5, 1.5);
    // The body is drawn after the paper in the tray and before the sheet coming out, so that sheet
    // overlaps its lower edge; the small cinnabar block is a light.
    Shape(p, body, QColor(0x4a, 0x4a, 0x52), kInk);
    p.fillRect(QRectF(12, 7, 2, 1), kCinnabar);
    Box(p, QRectF(4.5, 9.5, 7, 6), kPaper, kInk);
    HLine(p, 6, 10, 11.5, kInkSoft);
    HLine(p, 6, 9, 13.5, kInkSoft);
}

void PaintAddIdiom(QPainter& p) {
    IdiomSlip(p, 1);
    QPainterPath plus;
    // Two overlapping rectangles make the plus; simplified() merges them into one outline, so the
    // badge rim goes round the cross as a whole and not along the inner edges where they overlap.
    plus.setFillRule(Qt::WindingFill);
    plus.addRect(QRectF(9, 10, 6, 2));
    plus.addRect(QRectF(11, 8, 2, 6));
    Badge(p, plus.simplified(), kCinnabar);
}

void PaintDeleteIdiom(QPainter& p) {
    IdiomSlip(p, 1);
    // The wide paper strokes lay a rim under the 2-unit cinnabar cross drawn along the same lines,
    // parting it from the slip.
    p.setPen(Line(kPaper, 4, Qt::FlatCap));
    p.drawLine(QPointF(9.5, 8.5), QPointF(15.5, 14.5));
    p.drawLine(QPointF(15.5, 8.5), QPointF(9.5, 14.5));
    p.setPen(Line(kCinnabar, 2, Qt::FlatCap));
    p.drawLine(QPointF(9.5, 8.5), QPointF(15.5, 14.5));
    p.drawLine(QPointF(15.5, 8.5), QPointF(9.5, 14.5));
}

// Previous and next: a triangle in ink pointing away from the current entry, a cinnabar bar.
void PaintStep(QPainter& p, bool up) {
    QPainterPath triangle;
    // The up triangle has its apex at the top and its bar below; the down one mirrors this, bar
    // above and apex at the bottom.
    if (up) {
        triangle.moveTo(8, 1.5);
        triangle.lineTo(14.5, 9.5);
        triangle.lineTo(1.5, 9.5);
    } else {
        triangle.moveTo(1.5, 6.5);
        triangle.lineTo(14.5, 6.5);
        triangle.lineTo(8, 14.5);
    }
    triangle.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawPath(triangle);
    p.fillRect(up ? QRectF(4, 12, 8, 2) : QRectF(4, 2, 8, 2), kCinnabar);
}

void PaintOptions(QPainter& p) {
    // Three ink rules, each with a cinnabar handle at a different place, drawn after the rules so
    // the handles cover them.
    HLine(p, 1, 15, 2.5, kInk);
    HLine(p, 1, 15, 7.5, kInk);
    HLine(p, 1, 15, 12.5, kInk);
    Box(p, QRectF(9.5, 0.5, 3, 4), kCinnabar, kCinnabarDeep);
    Box(p, QRectF(3.5, 5.5, 3, 4), kCinnabar, kCinnabarDeep);
    Box(p, QRectF(7.5, 10.5, 3, 4), kCinnabar, kCinnabarDeep);
}

void PaintAbout(QPainter& p) {
    p.setPen(Line(kInk));
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    // A dot above a stem with a foot, in cinnabar inside the ring.
    p.fillRect(QRectF(7, 3, 2, 2), kCinnabar);
    p.fillRect(QRectF(7, 6, 2, 6), kCinnabar);
    p.fillRect(QRectF(6, 11, 4, 1), kCinnabar);
}

void PaintQuery(QPainter& p) {
    Magnifier(p, QPointF(6.5, 6.5), 4.75, QPointF(14, 14), 2);
    p.setPen(Line(kPaperShade, 1.2, Qt::RoundCap));
    // drawArc takes angles in sixteenths of a degree: this highlight starts at 100 degrees and
    // sweeps 70 degrees counter-clockwise, in the lens's upper left.
    p.drawArc(QRectF(3.8, 3.8, 5.4, 5.4), 100 * 16, 70 * 16);
}

// Back and forward: a cinnabar arrow in an ink ring.
void PaintGo(QPainter& p, bool back) {
    p.setPen(Line(kInk));
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    QPainterPath arrow;
    // s chooses mirroring: for forward, x(v) returns 16 - v, so the back arrow's tip at x 3.5
    // becomes a tip at 12.5 pointing right.
    const qreal s = back ? 1 : -1;
    auto x = [s](qreal v) { return s > 0 ? v : 16 - v; };
    arrow.moveTo(x(3.5), 8);
    arrow.lineTo(x(8), 3.5);
    arrow.lineTo(x(8), 6.5);
    arrow.lineTo(x(12), 6.5);
    arrow.lineTo(x(12), 9.5);
    arrow.lineTo(x(8), 9.5);
    arrow.lineTo(x(8), 12.5);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kCinnabar);
    p.drawPath(arrow);
}

void PaintSoundAlikeItem(QPainter& p) {
    IdiomSlip(p, 1);
    p.setPen(Line(kCinnabar, 1.5, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    // Two arcs from -50 to 50 degrees, both opening towards the right of the slip like sound
    // waves.
    p.drawArc(QRectF(6, 5, 6, 6), -50 * 16, 100 * 16);
    p.drawArc(QRectF(5, 2, 10, 12), -50 * 16, 100 * 16);
}

void PaintGroupNode(QPainter& p) {
    QPainterPath back;
    back.moveTo(0.5, 2.5);
    back.lineTo(6, 2.5);
    back.lineTo(7.5, 4.5);
    back.lineTo(15.5, 4.5);
    back.lineTo(15.5, 13.5);
    back.lineTo(0.5, 13.5);
    back.closeSubpath();
    Shape(p, back, kPaperShade, kInk);
    p.fillRect(QRectF(1, 3, 5, 1), kCinnabar);
    Box(p, QRectF(0.5, 6.5, 15, 7), kPaper, kInk);
}

void PaintFullTextItem(QPainter& p) {
    // The slip sits further right than in the other list images, with its second mark in cinnabar.
    IdiomSlip(p, 4, 1);
}

void PaintRecentItem(QPainter& p) {
    p.setPen(Line(kInk));
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    // Two ink hands from the centre, one up and one to the right, with a cinnabar square over the
    // pivot.
    p.fillRect(QRectF(7, 3.5, 2, 4.5), kInk);
    p.fillRect(QRectF(8, 7, 3.5, 2), kInk);
    p.fillRect(QRectF(7, 7, 2, 2), kCinnabar);
}

// The hourglass: drawn on its own grid of 24 with a paper rim, so that it shows on dark
// windows too.
void PaintHourglass(QPainter& p) {
    QPainterPath glass;
    glass.moveTo(7, 4);
    glass.lineTo(17, 4);
    glass.cubicTo(17, 9, 13.5, 10.5, 13.5, 12);
    glass.cubicTo(13.5, 13.5, 17, 15, 17, 20);
    glass.lineTo(7, 20);
    glass.cubicTo(7, 15, 10.5, 13.5, 10.5, 12);
    glass.cubicTo(10.5, 10.5, 7, 9, 7, 4);
    glass.closeSubpath();
    QPainterPath frame;
    frame.addRoundedRect(QRectF(4.5, 1.5, 15, 3), 1, 1);
    frame.addRoundedRect(QRectF(4.5, 19.5, 15, 3), 1, 1);
    // The rim first, under everything.
    p.setPen(Line(kPaper, 3, Qt::RoundCap));
    p.setBrush(kPaper);
    // The glass and frame are first stroked 3 units wide in paper, leaving a rim 1.5 units outside
    // them; the ink outline drawn next covers the inner part of that rim.
    p.drawPath(glass);
    p.drawPath(frame);
    p.setPen(Line(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawPath(glass);
    // Sand: what is left above, the stream, the heap below.
    QPainterPath top;
    top.moveTo(9.2, 8);
    top.lineTo(14.8, 8);
    top.cubicTo(14, 9.8, 12.5, 10.6, 12, 11.5);
    top.cubicTo(11.5, 10.6, 10, 9.8, 9.2, 8);
    QPainterPath heap;
    heap.moveTo(8.2, 19.2);
    heap.cubicTo(9, 16.5, 11, 15.8, 12, 15.5);
    heap.cubicTo(13, 15.8, 15, 16.5, 15.8, 19.2);
    heap.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kCinnabar);
    p.drawPath(top);
    p.drawPath(heap);
    // The falling stream of sand, between the tip of the upper sand at y 11.5 and the heap.
    p.fillRect(QRectF(11.6, 11.5, 0.8, 4.5), kCinnabar);
    p.setPen(Line(kInk, 1));
    p.setBrush(kInk);
    // The frame plates go last so they cover the ends of the glass at y 4 and y 20.
    p.drawPath(frame);
}

}  // namespace

void Paint(QPainter& p, Picture picture, qreal side) {
    p.save();
    // Every path returns through restore(), so the scale and render hints never stay on the
    // caller's painter.
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Below 48 pixels the application icon falls through to the 16-unit drawing; for side 64 the
    // scale is 1, for 48 it is 0.75.
    if (picture == Picture::App && side >= 48) {
        p.scale(side / 64, side / 64);
        PaintBookLarge(p);
        p.restore();
        return;
    }
    if (picture == Picture::Hourglass) {
        // The hourglass always uses its own 24-unit grid, so at side 24 one unit is one pixel.
        p.scale(side / 24, side / 24);
        PaintHourglass(p);
        p.restore();
        return;
    }
    // On the 16-unit grid, side 32 gives scale 2, so a 1-unit line at y 2.5 covers pixels 4 to 6
    // exactly.
    p.scale(side / 16, side / 16);
    switch (picture) {
        case Picture::App:
            PaintBookSmall(p);
            break;
        case Picture::FullText:
            PaintFullText(p);
            break;
        case Picture::SaveAs:
            PaintSaveAs(p);
            break;
        case Picture::Copy:
            PaintCopy(p);
            break;
        case Picture::Print:
            PaintPrint(p);
            break;
        case Picture::AddIdiom:
            PaintAddIdiom(p);
            break;
        case Picture::DeleteIdiom:
            PaintDeleteIdiom(p);
            break;
        case Picture::Previous:
            PaintStep(p, true);
            break;
        case Picture::Next:
            PaintStep(p, false);
            break;
        case Picture::Options:
            PaintOptions(p);
            break;
        case Picture::About:
            PaintAbout(p);
            break;
        case Picture::Query:
            PaintQuery(p);
            break;
        case Picture::Back:
            PaintGo(p, true);
            break;
        case Picture::Forward:
            PaintGo(p, false);
            break;
        case Picture::SoundAlikeItem:
            PaintSoundAlikeItem(p);
            break;
        case Picture::GroupNode:
            PaintGroupNode(p);
            break;
        case Picture::FullTextItem:
            PaintFullTextItem(p);
            break;
        case Picture::RecentItem:
            PaintRecentItem(p);
            break;
        // The hourglass returns above, so this case draws nothing; it keeps every enumerator
        // handled in the switch.
        case Picture::Hourglass:
            break;
    }
    p.restore();
}

QImage Render(Picture picture, int pixels) {
    // Paint draws over what is already there, so the image is cleared to transparent first; the
    // painter ends when it goes out of scope.
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    Paint(p, picture, pixels);
    return image;
}

}  // namespace art
