// The colours of the program's pictures: ink, paper, cinnabar, and the indigo of a book cover.
#pragma once

#include <QColor>

namespace art {

inline constexpr QColor kInk(0x26, 0x26, 0x2c);
inline constexpr QColor kInkSoft(0x74, 0x72, 0x78);
inline constexpr QColor kPaper(0xfb, 0xf7, 0xec);
inline constexpr QColor kPaperShade(0xec, 0xe2, 0xcb);
inline constexpr QColor kCinnabar(0xcc, 0x3b, 0x2c);
inline constexpr QColor kCinnabarDeep(0x9c, 0x2b, 0x20);
inline constexpr QColor kIndigo(0x30, 0x40, 0x5a);
inline constexpr QColor kIndigoDeep(0x1d, 0x27, 0x38);

}  // namespace art
