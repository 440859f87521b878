/*
 * Tests mouse selection on the small record. BeginMouseSelection anchors at the press boundary
 * with nothing marked, and ExtendMouseSelection moves the other end to the pointer's boundary.
 * MarksForDisplay says whether the character that starts at a byte is marked. CSelectionRepaint is
 * a layout visitor that receives the selection before and after a move. During LayoutEntry it
 * collects the cells whose marking differs, and it ends the walk once no later character can
 * differ.
 */
#include "entry/EntrySelection.h"

#include <gtest/gtest.h>

#include <vector>

#include "FixedMeasurer.h"

namespace {

using namespace entry_test;

// The first bytes the selection marks among the small record's characters.
std::vector<std::int64_t> Marked(const EntrySelection& selection) {
    // These are the first bytes of a..g (0-6), 甲 (7), 乙 (9) and 丙 (11). The second bytes 8, 10 and
    // 12 start no character.
    std::vector<std::int64_t> marked;
    for (std::int64_t i : {0, 1, 2, 3, 4, 5, 6, 7, 9, 11})
        if (selection.MarksForDisplay(i))
            marked.push_back(i);
    return marked;
}

TEST(EntrySelection, MouseDragsMarkTheCharactersBetweenPressAndPointer) {
    // A press on a character anchors after it (the hit test's boundary); the pointer on a
    // character reaches the boundary after it.
    const struct {
        std::int64_t press, pointer;
        EntrySelection selection;
        std::vector<std::int64_t> marked;
        const char* drag;
    } cases[] = {
        {1, 3, {1, 2, 2}, {1, 2}, "a to c: b and c, one-byte characters under the pointer too"},
        {1, 11, {1, 10, 10}, {1, 2, 3, 4, 5, 6, 7, 9}, "a to 乙: 乙 whole"},
        {3, 3, {3, 2, 0}, {}, "back where it started: nothing"},
        {9, 3, {9, 2, -6}, {2, 3, 4, 5, 6, 7}, "甲 back to c"},
        {3, 0, {3, -1, -3}, {0, 1, 2}, "c back above the first line"},
        {11, 13, {11, 12, 2}, {11}, "乙 to below the last line: the rest"},
    };
    for (const auto& c : cases) {
        // The new selection keeps the earlier one's middle value 8 but has count 0, so nothing is
        // marked yet.
        EntrySelection selection = BeginMouseSelection({5, 8, 3}, c.press);
        EXPECT_EQ(selection, (EntrySelection{static_cast<std::int32_t>(c.press), 8, 0})) << c.drag;
        EXPECT_EQ(Marked(selection), std::vector<std::int64_t>{}) << c.drag;
        // Worked example: pressing at 9 and dragging back to 3 gives {9, 2, -6}. The end is one
        // byte before the pointer's boundary, and -6 is 2 - 9 + 1. The marked characters start at
        // bytes 2 to 7, which leaves out 乙 at 9.
        selection = ExtendMouseSelection(selection, c.pointer);
        EXPECT_EQ(selection, c.selection) << c.drag;
        EXPECT_EQ(Marked(selection), c.marked) << c.drag;
    }
}

// The function runs a full walk and returns the byte indices of the changed cells in walk order.
// If requested, it also reports whether the visitor cut the walk short.
std::vector<std::int64_t> Repainted(const EntrySelection& before, const EntrySelection& after,
                                    bool* stopped = nullptr) {
    FixedMeasurer measurer;
    CSelectionRepaint repaint(before, after);
    const EntryLayoutResult walk = LayoutEntry(SmallRecord(), SmallDisplay(), kSmallWidth, 0,
                                               EntryHeightRule::Keep, measurer, repaint);
    if (stopped)
        *stopped = walk.stopped;
    std::vector<std::int64_t> indices;
    for (const EntryCharCell& cell : repaint.Changed()) {
        indices.push_back(cell.byteIndex);
        EXPECT_GT(cell.cx, 0);  // a real cell of the walk, placed
        // Each reported cell must be a placed cell of the walk: it has a width and sits no higher
        // than 73, the first text line.
        EXPECT_GE(cell.y, 73);
    }
    return indices;
}

// Example: {3, 5, 3} marks bytes 3, 4 and 5. {3, 0, -2} marks 0, 1 and 2. Every one of the six
// changes, so all six are repainted.
TEST(EntrySelection, RepaintTakesOnlyCharactersWhoseMarkingChanged) {
    const struct {
        EntrySelection before, after;
        std::vector<std::int64_t> repainted;
        const char* change;
    } cases[] = {
        {{1, 2, 2}, {1, 4, 4}, {3, 4}, "growing forward: the new characters"},
        {{1, 6, 6}, {1, 2, 2}, {3, 4, 5, 6}, "dragged back: the characters that left"},
        {{1, 2, 2}, {1, 2, 2}, {}, "the same selection: nothing"},
        {{3, 5, 3}, {3, 0, -2}, {0, 1, 2, 3, 4, 5}, "across the anchor: both sides"},
        {{0, 0, 0}, {1, 10, 10}, {1, 2, 3, 4, 5, 6, 7, 9}, "from nothing"},
        {{9, 2, -6}, {9, 6, -2}, {2, 3, 4, 5}, "backward, shrinking"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Repainted(c.before, c.after), c.repainted) << c.change;
}

TEST(EntrySelection, RepaintWalkStopsAfterTheLastCharacterEitherMarks) {
    bool stopped = false;
    // Only d at byte 3 changes. No later character is marked in either selection, so the walk
    // stops and stopped becomes true.
    EXPECT_EQ(Repainted({1, 2, 2}, {1, 3, 3}, &stopped), std::vector<std::int64_t>{3});
    EXPECT_TRUE(stopped);
    // An end of 10000 marks through 丙, the last character. The walk therefore runs to the end and
    // returns all ten characters.
    EXPECT_EQ(Repainted({0, 0, 0}, {0, 10000, 10000}, &stopped).size(), 10u);  // select all
    EXPECT_FALSE(stopped);
}

}  // namespace
