// Draw3dRect: the one-pixel raised or sunken frame of the classic 3-D look, drawn with filled
// rectangles so that it stays on whole pixels at any scale factor.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>

/// Top and left edges in `topLeft`, right and bottom edges (the corners they end in included)
/// in `bottomRight`.
inline void Draw3dRect(QPainter& p, const QRect& r, const QColor& topLeft,
                       const QColor& bottomRight) {
    const int l = r.x(), t = r.y(), w = r.width(), h = r.height();
    p.fillRect(QRect(l, t, w - 1, 1), topLeft);
    p.fillRect(QRect(l, t, 1, h - 1), topLeft);
    p.fillRect(QRect(l + w - 1, t, 1, h), bottomRight);
    p.fillRect(QRect(l, t + h - 1, w, 1), bottomRight);
}
