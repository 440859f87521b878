// The entry view's fonts: point sizes at a logical unit of 1/96 inch, and an installed CJK
// face in place of a face this machine does not have (宋体 above all).
#pragma once

#include <QFont>
#include <QString>

#include <cstdint>
#include <string>

/// The pixel size of a `points` font at 96 logical units to the inch, rounded as the
/// system's point fonts are (12 points: 16, 10 points: 13). At least 1; very large sizes
/// are capped so that a mistyped size cannot make the glyph cache explode.
int EntryFontPixelSize(std::int32_t points);

/// The installed family to draw `face` with: `face` itself when it is installed, otherwise
/// Noto Sans CJK SC for a Hei or sans face (黑体, 微软雅黑, ...) and Noto Serif CJK SC for
/// any other (宋体, SimSun, 楷体, ...), or the other of the two, or else any installed face
/// that has Simplified Chinese. Returns `face` unchanged only when no CJK face is installed.
QString ResolveEntryFontFamily(const QString& face);

/// The font for a GBK face name and a size in points, sized in logical units (so that it
/// looks the same at every device pixel ratio, only sharper) on a resolved family.
QFont MakeEntryFont(const std::string& gbkFaceName, std::int32_t points);
