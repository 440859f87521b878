// Writes images as GIF files (GIF89a, LZW-compressed): Qt reads GIF but cannot write it.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

namespace gif {

/// A GIF file of one image: `indices` holds width x height palette indices, row by row;
/// `palette` at most 256 colours; `transparent` is the index shown as transparent, -1 none.
QByteArray Encode(int width, int height, const QList<QRgb>& palette, const QByteArray& indices,
                  int transparent = -1);

/// A GIF file of `image`: pixels less than half opaque become transparent, the others are
/// laid on `matte` (where the picture will mostly be shown) and reduced to the colours of a
/// 256-entry palette (exactly, when the image has no more than that).
QByteArray EncodeImage(const QImage& image, const QColor& matte);

/// EncodeImage written to `path`; false when the file cannot be written.
bool Write(const QImage& image, const QColor& matte, const QString& path);

}  // namespace gif
