// The entry's page coordinates (64-bit logical units) as Qt's int geometry.
#pragma once

#include <QRect>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "entry/EntryLayout.h"

/// `value` clamped to the range of int.
inline int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

/// The cell of a placed character, moved up by `scroll` (page to viewport coordinates).
inline QRect CellRect(const EntryCharCell& cell, std::int64_t scroll = 0) {
    return {ClampToInt(cell.x), ClampToInt(cell.y - scroll), ClampToInt(cell.cx),
            ClampToInt(cell.cy)};
}
