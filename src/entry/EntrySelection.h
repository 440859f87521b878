// The user's selection in the entry view: which characters it marks, how the mouse moves
// it, and which character cells a change of selection must repaint.
#pragma once

#include <cstdint>
#include <vector>

#include "entry/EntryLayout.h"

/// A selection over the entry's byte index space. `count` 0 is no selection; > 0 a forward
/// selection from the boundary `start` to the byte `end`; < 0 a backward one, where the
/// pointer went left of the anchor `start` and `end` is the byte before the boundary it
/// reached.
struct EntrySelection {
    std::int32_t start = 0;
    std::int32_t end = 0;
    std::int32_t count = 0;

    /// Whether the view marks the character whose first byte is `i`. Forward: start <= i
    /// <= end, so that the character under the pointer is marked, as copying takes it
    /// whether it has one byte or two. Backward: end <= i < start.
    bool MarksForDisplay(std::int64_t i) const;
    /// The highest first byte this selection can mark; -1 when it marks nothing.
    std::int64_t LastMarked() const;

    bool operator==(const EntrySelection&) const = default;
};

/// The selection a mouse press starts: the anchor at the boundary the press hit, nothing
/// selected yet (the end is kept, as it does not count without a selection).
EntrySelection BeginMouseSelection(const EntrySelection& current, std::int64_t boundary);
/// The selection after the pointer, dragging from the anchor, reached `boundary`: up to
/// and including the character before that boundary (the one under the pointer), or,
/// left of the anchor, from that boundary up to the anchor. The same boundary as the
/// anchor selects nothing.
EntrySelection ExtendMouseSelection(const EntrySelection& current, std::int64_t boundary);

/// Collects, during a layout walk, the characters whose marking differs between two
/// selections: the cells an incremental repaint redraws. Characters marked by both or by
/// neither are left alone. The walk stops after the last character either could mark.
class CSelectionRepaint : public IEntryLayoutVisitor {
  public:
    CSelectionRepaint(const EntrySelection& before, const EntrySelection& after);
    bool Character(const EntryCharCell& cell) override;
    /// The changed characters in reading order.
    const std::vector<EntryCharCell>& Changed() const { return m_changed; }

  private:
    EntrySelection m_before;
    EntrySelection m_after;
    std::int64_t m_lastOfInterest;
    std::vector<EntryCharCell> m_changed;
};
