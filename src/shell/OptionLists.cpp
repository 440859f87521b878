// The options sheet's lists and value rules.
#include "shell/OptionLists.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace options {

namespace {

constexpr int kFontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
constexpr int kSpacings[] = {10, 20, 30, 40};
constexpr int kCharSpacings[] = {0, 2, 4, 8};

// The result is 0x00BBGGRR. Rgb(176,0,0) is 0x000000B0 and Rgb(0,0,176) is 0x00B00000.
constexpr COLORREF Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return r | (g << 8) | (b << 16);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

std::span<const int> FontSizes() {
    return kFontSizes;
}

std::span<const int> Spacings() {
    return kSpacings;
}

std::span<const int> CharSpacings() {
    return kCharSpacings;
}

std::array<COLORREF, 27> TextColors() {
    constexpr std::uint32_t levels[] = {0, 88, 176};
    std::array<COLORREF, 27> colors{};
    // Three loops of three levels write indices 0 to 26, which fills the 27 slots exactly.
    std::size_t i = 0;
    for (std::uint32_t r : levels) {
        for (std::uint32_t g : levels) {
            for (std::uint32_t b : levels)
                colors[i++] = Rgb(r, g, b);
        }
    }
    return colors;
}

ColorList MakeColorList(COLORREF current) {
    const std::array<COLORREF, 27> colors = TextColors();
    ColorList list;
    const auto found = std::find(colors.begin(), colors.end(), current);
    // An unknown colour goes first, so selected becomes 0. A known one keeps its place among the
    // 27: black gives 0 and Rgb(0,0,88) gives 1.
    if (found == colors.end())
        list.colors.push_back(current);
    list.colors.insert(list.colors.end(), colors.begin(), colors.end());
    list.selected = static_cast<int>(
        std::find(list.colors.begin(), list.colors.end(), current) - list.colors.begin());
    return list;
}

std::optional<std::int32_t> ParseDialogInteger(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    // from_chars takes a minus sign but no plus sign.
    if (text.starts_with('+')) {
        // "+5" becomes "5". "+-5" is refused here, because from_chars would otherwise read "-5". A
        // lone "+" leaves an empty text, which from_chars rejects.
        text.remove_prefix(1);
        if (text.starts_with('-'))
            return std::nullopt;
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Leftover characters, as in "12a", fail the end check. Values beyond 32 bits fail with
    // result_out_of_range.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

int StepRecentTotal(int from, int step) {
    // Summing in long long cannot overflow even from INT_MAX. From 2 with step 1 the result is 3,
    // and from 150 with step -1 it is 100.
    const long long moved = static_cast<long long>(from) + step;
    return static_cast<int>(std::clamp<long long>(moved, kRecentTotalMin, kRecentTotalMax));
}

std::string RecentTotalRangeText() {
    return "Please enter an integer between " + std::to_string(kRecentTotalMin) + " and " +
           std::to_string(kRecentTotalMax) + ".";
}

}  // namespace options
