// The hit test of the entry view: which selection boundary a point of the page lies at.
#pragma once

#include <cstdint>

#include "entry/EntryLayout.h"

/// Finds, during a layout walk, the first character in reading order that lies after the
/// page point (x, y): one whose line is below the point (the point is in the gap above it,
/// in a section heading, or right of the end of the line before), or one on the point's
/// line to its right. Clicking on a character therefore gives the boundary after it; a
/// point above the first line gives 0 and one below the last line the entry's byte count.
class CEntryHitTest : public IEntryLayoutVisitor {
  public:
    CEntryHitTest(std::int64_t x, std::int64_t y) : m_x(x), m_y(y) {}
    bool Character(const EntryCharCell& cell) override;
    /// The boundary, given the result of the walk this visitor took part in.
    std::int64_t Boundary(const EntryLayoutResult& walk) const {
        return walk.stopped ? m_boundary : walk.byteCount;
    }

  private:
    std::int64_t m_x;
    std::int64_t m_y;
    std::int64_t m_boundary = 0;
};
