/*
 * Tests CEntryPageBreaks, a layout visitor that records line positions while LayoutEntry walks an
 * entry. Pages(height, 20) then splits those lines into print pages. Each EntryPrintPage holds an
 * origin, the layout y printed at the sheet's top, and a half-open range [top, bottom) of the
 * lines it owns. The first page opens at kMin and the last closes at kMax, so every line falls on
 * exactly one page.
 */
#include "entry/EntryPages.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "FixedMeasurer.h"

namespace {

using namespace entry_test;

// These open ends stand for the start of the first page's range and the end of the last page's.
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

class CellRecorder : public CEntryPageBreaks {
  public:
    bool Character(const EntryCharCell& cell) override {
        cells.push_back(cell);
        // Returning the base result keeps the page-break visitor's answer for each cell, so
        // recording the cells does not change the walk.
        return CEntryPageBreaks::Character(cell);
    }
    std::vector<EntryCharCell> cells;
};

// The measurer is taken by value so that a test can pass one with tall characters.
CellRecorder Walk(const IdiomRecord& record, FixedMeasurer measurer = {}) {
    CellRecorder breaks;
    LayoutEntry(record, SmallDisplay(), kSmallWidth, 0, EntryHeightRule::Keep, measurer, breaks);
    return breaks;
}

TEST(EntryPages, PagesEndBetweenLinesAndHeadingsStayWithTheirFirstLine) {
    // Lines (with their headings): [20, 89] [109, 125] [135, 204] [224, 240].
    const CellRecorder breaks = Walk(SmallRecord());
    // At height 100 the line at 109..125 would reach 125, past page 0's bottom of 100, so it
    // starts page 2 with origin 89, which is 20 above it. The heading at 135 goes with 甲乙 onto
    // page 3, with origin 115. There 丙 at 224..240 passes 215, so it opens page 4.
    EXPECT_EQ(breaks.Pages(100, 20), (std::vector<EntryPrintPage>{
                                         {0, kMin, 109},
                                         {89, 109, 135},   // f g, 20 below the sheet's top
                                         {115, 135, 224},  // the heading with 甲乙
                                         {204, 224, kMax},
                                     }));
    EXPECT_EQ(breaks.Pages(240, 20), (std::vector<EntryPrintPage>{{0, kMin, kMax}}));
    // One unit less than 240 cannot hold 丙's bottom at 240, so the last line moves to a second
    // page.
    EXPECT_EQ(breaks.Pages(239, 20),
              (std::vector<EntryPrintPage>{{0, kMin, 224}, {204, 224, kMax}}));
}

TEST(EntryPages, EveryLineIsPrintedOnceAndWholeAtAnyPageHeight) {
    IdiomRecord record;
    record.pinyin = std::string(37, 'p');
    record.explanation = gbk::Literal("一二三四五六七八九十") + std::string(23, 'x');
    record.note = gbk::Literal("甲乙丙丁");
    const CellRecorder breaks = Walk(record);
    // Stepping by 7 from 90 to 400 puts page ends at many different places within and between
    // lines.
    for (std::int64_t height = 90; height <= 400; height += 7) {
        const std::vector<EntryPrintPage> pages = breaks.Pages(height, 20);
        for (const EntryCharCell& cell : breaks.cells) {
            int on = 0;
            for (const EntryPrintPage& page : pages) {
                if (page.top <= cell.y && cell.y < page.bottom) {
                    ++on;
                    EXPECT_GE(cell.y, page.origin) << height;
                    EXPECT_LE(cell.y + cell.cy, page.origin + height) << height;
                    EXPECT_LE(cell.y + cell.cy, page.bottom) << height;
                }
            }
            EXPECT_EQ(on, 1) << "height " << height << ", byte " << cell.byteIndex;
        }
    }
}

TEST(EntryPages, LineTallerThanAPageGetsAPageOfItsOwn) {
    FixedMeasurer measurer;
    // A tall b makes the line a..e 300 high, taller than a 100-high page.
    measurer.tall["b"] = {8, 300};
    const CellRecorder breaks = Walk(SmallRecord(), measurer);
    const std::vector<EntryPrintPage> pages = breaks.Pages(100, 20);
    // The first line, a to e, is 300 high: it stays on the first page, which ends where the
    // next line starts; that line starts the second page.
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(pages[0].origin, 0);
    EXPECT_EQ(pages[1].top, breaks.cells[5].y);
    EXPECT_EQ(pages[1].origin, breaks.cells[5].y - 20);

    // With no lines there is one page that covers everything.
    EXPECT_EQ(Walk(IdiomRecord{}).Pages(100, 20), (std::vector<EntryPrintPage>{{0, kMin, kMax}}));
}

}  // namespace
