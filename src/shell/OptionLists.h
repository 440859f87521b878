// The options sheet's rules that need no window: the suggestion lists of its combo boxes, the
// 27 colours of its colour lists, the integer reading of its boxes and the RecentTotal range.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "shell/AppSettings.h"

namespace options {

/// RecentTotal must lie in this range when the page's data are taken.
inline constexpr int kRecentTotalMin = 3;
inline constexpr int kRecentTotalMax = 100;

/// Suggested font sizes (points) for both size boxes.
std::span<const int> FontSizes();
/// Suggested line spacing, paragraph spacing, margins and indent.
std::span<const int> Spacings();
/// Suggested character spacing.
std::span<const int> CharSpacings();

/// Every combination of red, green and blue from {0, 88, 176}, red outermost and blue
/// innermost: RGB(0,0,0), RGB(0,0,88), ... RGB(176,176,176).
std::array<COLORREF, 27> TextColors();

/// What a colour list holds for the colour `current`: the 27 colours, preceded by `current`
/// when it is not one of them. `selected` is the index of `current` in `colors`.
struct ColorList {
    std::vector<COLORREF> colors;
    int selected = 0;
};
ColorList MakeColorList(COLORREF current);

/// Reads an integer typed into a dialog box: blanks (spaces, tabs) around an optional sign
/// and decimal digits; nothing else, and nothing outside the range of a 32-bit int.
std::optional<std::int32_t> ParseDialogInteger(std::string_view text);

/// The value an up-down click gives RecentTotal: `from` moved by `step`, kept inside the
/// range (a value already outside it comes back to the nearer end).
int StepRecentTotal(int from, int step);

/// The framework's texts for a box that does not hold what it must.
inline constexpr std::string_view kEnterIntegerText = "Please enter an integer.";
/// "Please enter an integer between 3 and 100." for RecentTotal.
std::string RecentTotalRangeText();

}  // namespace options
