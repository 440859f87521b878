// The text that querying or full-text searching the selected text runs on.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// The longest text a query takes, in bytes: the query box's buffers hold 255 bytes and a
/// terminator, and the recent queries keep no more.
inline constexpr std::size_t kMaxSelectionQueryBytes = 255;

/// The GBK text `selected` (the selected bytes without field labels) made into a query:
/// blanks and line breaks at either end dropped (space, tab, CR, LF and the full-width
/// space), cut to kMaxSelectionQueryBytes on a character boundary, and without a half
/// character at its end. Empty when nothing but blanks is selected.
std::string SelectionQueryText(std::string_view selected);
