/*
 * Tests CEntryHitTest, a layout visitor built with a point. LayoutEntry walks the small record
 * through it, and Boundary(walk) turns the point into a byte boundary of the entry's text. A point
 * on a character gives the boundary after it, while a point in a gap or past a line's end gives
 * the next character's first byte. Points above or below the text clamp to 0 or to the byte count.
 */
#include "entry/EntryHitTest.h"

#include <gtest/gtest.h>

#include "FixedMeasurer.h"

namespace {

using namespace entry_test;

// A new measurer and hit test are made for each point, because the hit test gathers its state
// during a single walk.
std::int64_t HitTest(std::int64_t x, std::int64_t y) {
    FixedMeasurer measurer;
    CEntryHitTest hit(x, y);
    const EntryLayoutResult walk = LayoutEntry(SmallRecord(), SmallDisplay(), kSmallWidth, 0,
                                               EntryHeightRule::Keep, measurer, hit);
    return hit.Boundary(walk);
}

// The coordinates follow the small layout. For example, (41, 80) lies in a's cell (x 40..48, y
// 73..89) and gives 1. (60, 195) lies in 乙's cell (x 56..72), which starts at byte 9 and is two
// bytes long, so it gives 11.
TEST(EntryHitTest, BoundaryOfEveryKindOfPlace) {
    const struct {
        std::int64_t x, y, boundary;
        const char* place;
    } cases[] = {
        {0, 0, 0, "above the first line"},
        {41, 80, 1, "on a: the boundary after it"},
        {50, 80, 2, "on b"},
        {39, 80, 0, "left of a on its line"},
        {41, 89, 1, "on the last row of a's cell"},
        {100, 80, 5, "right of the end of the line: the next line's first character"},
        {45, 95, 5, "in the gap between two lines"},
        {50, 120, 7, "on g, the last of its field: the next field's first byte"},
        {44, 150, 7, "on the explanation's heading: its first character"},
        {0, 190, 7, "left of the explanation's first character"},
        {60, 195, 11, "on 乙: the boundary after its two bytes"},
        {45, 230, 13, "on the last character: the byte count"},
        {45, 5000, 13, "below the last line"},
        {-50, -50, 0, "outside the window, above and left (a captured drag)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HitTest(c.x, c.y), c.boundary) << c.place;
}

// An empty record places no cells, so 0 is both the first and the last boundary.
TEST(EntryHitTest, EmptyEntryHasTheOneBoundaryZero) {
    FixedMeasurer measurer;
    CEntryHitTest hit(50, 50);
    const EntryLayoutResult walk = LayoutEntry(IdiomRecord{}, SmallDisplay(), kSmallWidth, 0,
                                               EntryHeightRule::Keep, measurer, hit);
    EXPECT_EQ(hit.Boundary(walk), 0);
}

}  // namespace
