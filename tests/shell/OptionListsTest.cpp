/*
 * Checks the option-dialog helpers in options. These cover the 27-colour palette and the list
 * built around a current colour. They also cover integers typed into dialog fields and stepping
 * the recent-total count within 3..100. Rgb states expected colours by channel, with red in the
 * low byte as COLORREF has it.
 */
#include "shell/OptionLists.h"

#include <gtest/gtest.h>

namespace {

// For example, Rgb(0, 0, 255) is 0x00FF0000.
constexpr COLORREF Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return r | (g << 8) | (b << 16);
}

TEST(OptionLists, TheColoursRunRedOutermostAndBlueInnermost) {
    // Each channel takes the levels 0, 88 and 176, and the index is 9·r + 3·g + b in level steps.
    // Index 13 = 9 + 3 + 1 gives (88, 88, 88), and index 26 gives (176, 176, 176).
    const auto colors = options::TextColors();
    EXPECT_EQ(colors[0], Rgb(0, 0, 0));
    EXPECT_EQ(colors[1], Rgb(0, 0, 88));
    EXPECT_EQ(colors[2], Rgb(0, 0, 176));
    EXPECT_EQ(colors[3], Rgb(0, 88, 0));
    EXPECT_EQ(colors[9], Rgb(88, 0, 0));
    EXPECT_EQ(colors[26], Rgb(176, 176, 176));
}

TEST(OptionLists, AColourNotInTheListStandsFirstAndSelected) {
    // Black is palette entry 0, so it is selected in place and the list stays at 27.
    const options::ColorList black = options::MakeColorList(Rgb(0, 0, 0));
    EXPECT_EQ(black.colors.size(), 27u);
    EXPECT_EQ(black.selected, 0);

    const options::ColorList grey = options::MakeColorList(Rgb(88, 88, 88));
    EXPECT_EQ(grey.colors.size(), 27u);
    EXPECT_EQ(grey.colors[static_cast<std::size_t>(grey.selected)], Rgb(88, 88, 88));
    EXPECT_EQ(grey.selected, 13);

    // The default title colour, pure blue, is not one of the 27.
    const options::ColorList blue = options::MakeColorList(Rgb(0, 0, 255));
    // A colour missing from the palette is put in front, making 28 entries, and the palette
    // follows it.
    ASSERT_EQ(blue.colors.size(), 28u);
    EXPECT_EQ(blue.colors[0], Rgb(0, 0, 255));
    EXPECT_EQ(blue.selected, 0);
    EXPECT_EQ(blue.colors[1], Rgb(0, 0, 0));
}

TEST(OptionLists, DialogIntegersAreWholeNumbersWithBlanksAround) {
    const struct {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"13", 13},          {" 100\t", 100},  {"-5", -5},         {"+7", 7},
        {"0", 0},            {"", {}},         {"  ", {}},         {"12a", {}},
        {"1 2", {}},         {"3.5", {}},      {"+-1", {}},        {"--1", {}},
        {"+", {}},           {"-", {}},        {"２", {}},         {"2147483647", 2147483647},
        {"2147483648", {}},  {"0x10", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(options::ParseDialogInteger(c.text), c.value) << '"' << c.text << '"';
}

TEST(OptionLists, RecentTotalStepsStayInItsRange) {
    EXPECT_EQ(options::StepRecentTotal(10, 1), 11);
    EXPECT_EQ(options::StepRecentTotal(10, -1), 9);
    // Steps never leave 3..100, and an out-of-range start such as 500 is clamped to 100.
    EXPECT_EQ(options::StepRecentTotal(3, -1), 3);
    EXPECT_EQ(options::StepRecentTotal(100, 1), 100);
    EXPECT_EQ(options::StepRecentTotal(500, -1), 100);
    EXPECT_EQ(options::RecentTotalRangeText(), "Please enter an integer between 3 and 100.");
}

}  // namespace
