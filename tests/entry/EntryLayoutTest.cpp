#include "entry/EntryLayout.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "FixedMeasurer.h"
#include "platform/Gbk.h"

namespace {

std::string G(const char* utf8) {
    return gbk::Literal(utf8);
}

// Fixed widths: a one-byte character is 8 wide, a two-byte one 16; every character is 16
// high unless listed in `tall`. The label font is 13 high. Counts its calls.
class FakeMeasurer : public IEntryTextMeasurer {
  public:
    TextExtent MeasureChar(std::string_view c) override {
        ++charCalls;
        measured.emplace_back(c);
        if (auto it = tall.find(std::string(c)); it != tall.end())
            return it->second;
        return {c.size() == 1 ? 8 : 16, 16};
    }
    TextExtent MeasureLabel(std::string_view text) override {
        ++labelCalls;
        label = text;
        return {40, 13};
    }

    std::map<std::string, TextExtent> tall;
    std::vector<std::string> measured;
    std::string label;
    int charCalls = 0;
    int labelCalls = 0;
};

class Recorder : public IEntryLayoutVisitor {
  public:
    void Heading(const EntryHeading& h) override {
        headings.push_back(h);
        labels.emplace_back(h.label);
    }
    bool Character(const EntryCharCell& c) override {
        cells.push_back(c);
        return stopAt < 0 || c.byteIndex != stopAt;
    }

    std::vector<EntryHeading> headings;
    std::vector<std::string> labels;
    std::vector<EntryCharCell> cells;
    std::int64_t stopAt = -1;
};

class EntryLayoutTest : public ::testing::Test {
  protected:
    EntryLayoutTest() : m_display(entry_test::SmallDisplay()) {}

    EntryLayoutResult Walk(int width, std::int64_t height = 0,
                           EntryHeightRule rule = EntryHeightRule::Keep) {
        m_seen = Recorder{};
        m_seen.stopAt = m_stopAt;
        return LayoutEntry(m_record, m_display, width, height, rule, m_measurer, m_seen);
    }

    IdiomRecord m_record;
    EntryDisplaySettings m_display;
    FakeMeasurer m_measurer;
    Recorder m_seen;
    std::int64_t m_stopAt = -1;
};

// Text starts at x = 40 (left border + indent); a line of width W ends at W - 20.

TEST_F(EntryLayoutTest, OnlyAnExplanationStartsOneParagraphSpaceBelowTheTopBorder) {
    m_record.explanation = G("甲乙");
    Walk(400);
    ASSERT_EQ(m_seen.headings.size(), 1u);
    const EntryHeading& h = m_seen.headings[0];
    EXPECT_EQ(h.field, 1);
    EXPECT_EQ(m_seen.labels[0], G("解释"));
    EXPECT_EQ(h.top, 30);  // top border 20 + paragraph space 10 (no character before it)
    EXPECT_EQ(h.left, 20);
    EXPECT_EQ(h.right, 380);
    EXPECT_EQ(h.labelX, 25);
    EXPECT_EQ(h.labelY, 32);
    ASSERT_EQ(m_seen.cells.size(), 2u);
    EXPECT_EQ(m_seen.cells[0].y, 30 + 13 + 2 * 20);  // label height + twice the line space
    EXPECT_EQ(m_seen.cells[0].x, 40);
    EXPECT_EQ(m_seen.cells[1].x, 56);
    EXPECT_EQ(m_measurer.label, G("[拼音]"));
}

TEST_F(EntryLayoutTest, SectionsFollowInDisplayOrderWithContinuousByteIndices) {
    m_record.pinyin = "ab";
    m_record.explanation = G("甲");
    m_record.source = "s";  // shown after the example although stored before it
    m_record.example = G("例");
    m_record.antonyms = G("反");
    m_record.note = "n";
    Walk(400);

    const std::vector<std::string> labels = {G("拼音"), G("解释"),   G("例句"),
                                             G("出处"), G("反义词"), G("也作")};
    EXPECT_EQ(m_seen.labels, labels);       // no heading for the empty synonyms
    EXPECT_EQ(m_seen.headings[0].top, 20);  // pinyin starts right at the top border
    // The next heading: the last line's top + its height + the paragraph space.
    EXPECT_EQ(m_seen.headings[1].top, m_seen.cells[1].y + 16 + 10);

    std::int64_t expected = 0;
    for (const EntryCharCell& c : m_seen.cells) {
        EXPECT_EQ(c.byteIndex, expected);
        expected += static_cast<std::int64_t>(c.length);
    }
    std::vector<int> fieldOfCell;
    for (const EntryCharCell& c : m_seen.cells)
        fieldOfCell.push_back(c.field);
    EXPECT_EQ(fieldOfCell, (std::vector<int>{0, 0, 1, 2, 3, 5, 6}));
    EXPECT_EQ(m_seen.cells[4].byteIndex, 6);  // "s": after ab, 甲 and 例
}

TEST_F(EntryLayoutTest, LinesBreakBeforeACharacterThatWouldPassTheRightLimit) {
    m_record.explanation = G("一二三四五六七八九十");
    const std::int64_t firstLine = 30 + 13 + 40;
    Walk(188);  // the right limit 168 holds exactly eight characters from x = 40
    ASSERT_EQ(m_seen.cells.size(), 10u);
    EXPECT_EQ(m_seen.cells[7].x, 152);  // ends exactly at the limit: stays on the line
    EXPECT_EQ(m_seen.cells[7].y, firstLine);
    EXPECT_EQ(m_seen.cells[8].x, 40);  // block indent on every line
    EXPECT_EQ(m_seen.cells[8].y, firstLine + 20 + 16);
    EXPECT_EQ(m_seen.cells[9].x, 56);

    m_display.charSpace = 4;
    Walk(188);
    EXPECT_EQ(m_seen.cells[1].x, 60);
    EXPECT_EQ(m_seen.cells[6].x, 40);  // 40 + 6 * 20 + 16 passes 168
}

TEST_F(EntryLayoutTest, AWindowNarrowerThanOneCharacterPutsEachOnALineOfItsOwn) {
    m_record.pinyin = "ab";
    m_record.explanation = G("甲乙");
    Walk(50);  // right limit 30, before the line start 40
    const std::int64_t pinyinText = 20 + 13 + 40;
    ASSERT_EQ(m_seen.cells.size(), 4u);
    // Even the first character breaks: the first line of each section stays empty.
    EXPECT_EQ(m_seen.cells[0].y, pinyinText + 36);
    EXPECT_EQ(m_seen.cells[1].y, pinyinText + 72);
    const std::int64_t explanationText = pinyinText + 72 + 16 + 10 + 13 + 40;
    EXPECT_EQ(m_seen.cells[2].y, explanationText + 36);
    EXPECT_EQ(m_seen.cells[3].y, explanationText + 72);
    for (const EntryCharCell& c : m_seen.cells)
        EXPECT_EQ(c.x, 40);
}

TEST_F(EntryLayoutTest, WithoutSpacingCellsTouchAndALineIsAsTallAsItsFirstCharacter) {
    m_display.lineSpace = 0;
    m_measurer.tall["T"] = {16, 30};
    m_record.explanation = G("甲乙") + "T" + G("丙丁");
    Walk(92);  // two characters a line
    ASSERT_EQ(m_seen.cells.size(), 5u);
    const std::int64_t first = 30 + 13;
    EXPECT_EQ(m_seen.cells[1].x, m_seen.cells[0].x + m_seen.cells[0].cx);
    EXPECT_EQ(m_seen.cells[2].y, first + 30);  // the tall T starts the second line
    EXPECT_EQ(m_seen.cells[3].y, first + 30);
    EXPECT_EQ(m_seen.cells[4].y, first + 30 + 16);  // 丁 starts the third
}

TEST_F(EntryLayoutTest, CharactersAreSteppedTheGbkWay) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::size_t> lengths;
    };
    const Case cases[] = {
        {"CR LF are two one-byte cells on the line", G("甲") + "\r\n" + G("乙"), {2, 1, 1, 2}},
        {"0x80 is one byte, 0x81 starts two", "\x80\x81\x40", {1, 2}},
        {"a lead byte that ends the field stands alone", "a\xB0", {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_record = IdiomRecord{};
        m_record.explanation = c.text;
        m_record.example = "x";
        Walk(400);
        std::vector<std::size_t> lengths;
        std::string measured;
        for (const EntryCharCell& cell : m_seen.cells) {
            if (cell.field == 1) {
                lengths.push_back(cell.length);
                EXPECT_EQ(cell.y, m_seen.cells[0].y);
                measured += c.text.substr(cell.offset, cell.length);
            }
        }
        EXPECT_EQ(lengths, c.lengths);
        EXPECT_EQ(measured, c.text);  // every byte measured exactly once
        // The next field's indices follow the explanation's length whatever its bytes.
        EXPECT_EQ(m_seen.cells.back().byteIndex, static_cast<std::int64_t>(c.text.size()));
    }
    // The measurer gets each character's own bytes, the lone lead byte on its own.
    EXPECT_EQ(m_measurer.measured[m_measurer.measured.size() - 2], "\xB0");
}

TEST_F(EntryLayoutTest, PageHeightRules) {
    // Two one-line sections: the last line's top is 152, its bottom 168.
    m_record.pinyin = "ab";
    m_record.explanation = G("甲");
    struct Case {
        EntryHeightRule rule;
        std::int64_t start;
        std::int64_t expected;
    };
    const Case cases[] = {
        {EntryHeightRule::Keep, 0, 0},
        {EntryHeightRule::Keep, 5000, 5000},
        {EntryHeightRule::Grow, 0, 188},  // grown after the explanation heading
        {EntryHeightRule::Grow, 5000, 5000},
        {EntryHeightRule::GrowAndShrink, 5000, 188},
        {EntryHeightRule::GrowAndShrink, 188, 188},
        {EntryHeightRule::GrowAndShrink, 0, 188},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Walk(400, c.start, c.rule).height, c.expected)
            << static_cast<int>(c.rule) << " from " << c.start;
    }
    EXPECT_EQ(m_seen.cells.back().y, 152);

    // Growth at line breaks: a wrapped explanation ends lower.
    m_record.explanation = G("一二三四五六七八九十");
    EXPECT_EQ(Walk(188, 0, EntryHeightRule::Grow).height, 152 + 36 + 16 + 20);

    // The pinyin heading never grows the page: a lone one-line pinyin leaves it at 0.
    m_record = IdiomRecord{};
    m_record.pinyin = "ab";
    EXPECT_EQ(Walk(400, 0, EntryHeightRule::GrowAndShrink).height, 0);
}

TEST_F(EntryLayoutTest, AnEmptyRecordPlacesNothingAndShrinksToTheTopBorder) {
    EXPECT_EQ(Walk(400, 1000, EntryHeightRule::GrowAndShrink).height, 20 + 20);
    EXPECT_TRUE(m_seen.headings.empty());
    EXPECT_TRUE(m_seen.cells.empty());
}

TEST_F(EntryLayoutTest, MeasuresEachCharacterOnceAndTheLabelFontOnce) {
    m_record.pinyin = "shou zhu";
    m_record.explanation = G("守株待兔");
    const EntryLayoutResult r = Walk(100, 0, EntryHeightRule::GrowAndShrink);
    EXPECT_EQ(m_measurer.charCalls, 8 + 4);
    EXPECT_EQ(m_measurer.labelCalls, 1);
    EXPECT_EQ(r.byteCount, 16);
    EXPECT_FALSE(r.stopped);
}

TEST_F(EntryLayoutTest, TheVisitorCanEndTheWalk) {
    m_record.pinyin = "ab";
    m_record.explanation = G("甲乙");
    m_stopAt = 4;
    const EntryLayoutResult r = Walk(400, 0, EntryHeightRule::GrowAndShrink);
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(r.byteCount, 4);
    EXPECT_EQ(m_seen.cells.back().byteIndex, 4);
    EXPECT_EQ(m_seen.cells.size(), 4u);
}

// Spacing is not range-checked anywhere before the walk: the largest values the settings
// can hold must give exact positions, not a signed overflow.
TEST_F(EntryLayoutTest, HugeSpacingDoesNotOverflow) {
    m_display.lineSpace = INT32_MAX;
    m_display.paragraphSpace = INT32_MAX;
    m_display.topBorder = INT32_MAX;
    m_record.pinyin = "ab";
    m_record.explanation = G("甲乙");
    const EntryLayoutResult r = Walk(50, 0, EntryHeightRule::Grow);
    const std::int64_t big = INT32_MAX;
    const std::int64_t pinyinText = big + 13 + 2 * big;
    EXPECT_EQ(m_seen.cells[0].y, pinyinText + big + 16);
    EXPECT_EQ(m_seen.cells[1].y, pinyinText + 2 * (big + 16));
    EXPECT_EQ(m_seen.cells[3].y, m_seen.cells[1].y + 16 + big + 13 + 2 * big + 2 * (big + 16));
    EXPECT_EQ(r.height, m_seen.cells[3].y + 16 + 20);
}

}  // namespace
