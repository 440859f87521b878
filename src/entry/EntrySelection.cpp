// The entry view's selection: marking, mouse rules and the cells a change repaints.
#include "entry/EntrySelection.h"

#include <algorithm>
#include <limits>

namespace {

// Clamps a boundary from the 64-bit layout walk into the 32-bit selection fields: a negative value
// becomes 0 and anything above the int32 maximum becomes that maximum.
std::int32_t ToIndex(std::int64_t value) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

bool EntrySelection::MarksForDisplay(std::int64_t i) const {
    if (count > 0)
        return start <= i && i <= end;
    if (count < 0)
        return end <= i && i < start;
    return false;
}

// For a backward selection the marked bytes stop just below the anchor. Widening `start` to 64
// bits first keeps `start - 1` from overflowing.
std::int64_t EntrySelection::LastMarked() const {
    if (count > 0)
        return end;
    if (count < 0)
        return std::int64_t{start} - 1;
    return -1;
}

EntrySelection BeginMouseSelection(const EntrySelection& current, std::int64_t boundary) {
    return {ToIndex(boundary), current.end, 0};
}

EntrySelection ExtendMouseSelection(const EntrySelection& current, std::int64_t boundary) {
    const std::int32_t h = ToIndex(boundary);
    // The count is the signed distance from the anchor. For example, anchor 4 reaching boundary 7
    // gives end 6 and count 3, marking bytes 4 to 6. Reaching boundary 2 gives end 1 and count -2.
    return {current.start, h - 1, h - current.start};
}

CSelectionRepaint::CSelectionRepaint(const EntrySelection& before, const EntrySelection& after)
    : m_before(before),
      m_after(after),
      m_lastOfInterest(std::max(before.LastMarked(), after.LastMarked())) {}

bool CSelectionRepaint::Character(const EntryCharCell& cell) {
    // Past the highest byte either selection can mark, no marking can differ, so the walk is ended
    // here.
    if (cell.byteIndex > m_lastOfInterest)
        return false;
    if (m_before.MarksForDisplay(cell.byteIndex) != m_after.MarksForDisplay(cell.byteIndex))
        m_changed.push_back(cell);
    return true;
}
