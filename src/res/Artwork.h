// The program's pictures, drawn with QPainter in ink, paper and cinnabar: toolbar and menu
// images, tab and list images, the application icon and the busy cursor.
#pragma once

#include <QImage>

class QPainter;

namespace art {

enum class Picture {
    App,       // a thread-bound book: the application, the tray, the related-idioms tab
    FullText,  // a page under a magnifier: the full-text search tab
    SaveAs,
    Copy,
    Print,
    AddIdiom,
    DeleteIdiom,
    Previous,
    Next,
    Options,
    About,
    Query,
    Back,
    Forward,
    SoundAlikeItem,  // list image 0: an idiom found by its sound
    GroupNode,       // list image 1: a group of the related-idioms tree
    FullTextItem,    // list image 2: an idiom found by full-text search
    RecentItem,      // list image 3: a recent query
    Hourglass,       // the busy cursor
};

inline constexpr Picture kAllPictures[] = {
    Picture::App,          Picture::FullText,   Picture::SaveAs,         Picture::Copy,
    Picture::Print,        Picture::AddIdiom,   Picture::DeleteIdiom,    Picture::Previous,
    Picture::Next,         Picture::Options,    Picture::About,          Picture::Query,
    Picture::Back,         Picture::Forward,    Picture::SoundAlikeItem, Picture::GroupNode,
    Picture::FullTextItem, Picture::RecentItem, Picture::Hourglass,
};

/// Paints the picture into the square of `side` device pixels at the painter's origin, on
/// what is already there. The small pictures are drawn on a grid of 16 so that their lines
/// fall on whole pixels at 16, 32, 48, ... pixels; the application icon has a finer drawing
/// from 48 pixels up.
void Paint(QPainter& painter, Picture picture, qreal side);

/// The picture alone on a transparent square of `pixels` pixels (premultiplied ARGB).
QImage Render(Picture picture, int pixels);

}  // namespace art
