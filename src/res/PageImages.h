// The pictures kept as files in the program folder's image/: the entry view's section heading
// plate and, for exported HTML pages, the paper background, the banner and the heading bullet.
#pragma once

#include <QColor>
#include <QImage>

namespace art {

/// The colour of the paper background, on which the page pictures are laid.
QColor PaperColor();
/// image/Title.bmp: the plate under each section heading of the entry view. The label is
/// drawn over it 5 pixels from its left; its bottom row leads into the grey heading rule.
QImage TitlePlate();
/// image/ViewBkgrd.bmp: a light paper tile that repeats without seams.
QImage PaperTile();
/// image/Quillmere.gif: the banner of exported pages: a seal and the program's name.
QImage Banner();
/// image/point.gif: the 18 x 16 bullet before each heading of exported pages.
QImage Bullet();

}  // namespace art
