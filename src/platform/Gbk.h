// GBK (code page 936) text helpers: character stepping, the comparisons that order and
// look up idioms, multibyte-aware substring search, and conversion to and from UTF-8.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace gbk {

/// A byte below 0x81 is a one-byte character; any other byte starts a two-byte character.
constexpr bool IsLeadByte(unsigned char c) { return c >= 0x81; }

/// Position of the character after the one starting at `i`; never past `text.size()`
/// (a lead byte at the very end counts as a character of its own).
constexpr std::size_t NextChar(std::string_view text, std::size_t i) {
    const std::size_t step = IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    return i + step <= text.size() ? i + step : text.size();
}

/// Byte-wise unsigned comparison up to the first difference or terminator (a prefix is the
/// smaller text). This is the order in which index entries are stored and inserted.
int CompareBytes(std::string_view a, std::string_view b);

/// Character-wise comparison under code page 936, as idiom lookup does it: a two-byte
/// character is valued first byte * 256 + second byte, a single byte as itself, and a lead
/// byte followed by the end of the text counts as the end. Returns <0, 0 or >0.
int CompareCp936(std::string_view a, std::string_view b);

/// Equality that ignores the case of ASCII letters standing as one-byte characters; the
/// bytes of two-byte characters (whose second byte may look like a letter) compare exactly.
bool EqualNoCase(std::string_view a, std::string_view b);

/// First occurrence of `needle` in `haystack` starting at a character boundary at or after
/// `from` (which must itself be a boundary). Bytes are compared exactly. Returns npos when
/// there is none or when `needle` is empty.
std::size_t Find(std::string_view haystack, std::string_view needle, std::size_t from = 0);

/// True when `text` ends inside a two-byte character (its last character is a lone lead byte).
bool EndsWithLoneLeadByte(std::string_view text);

/// Longest prefix of `text` of at most `maxBytes` bytes that does not cut a character in two.
std::string_view TruncateToBytes(std::string_view text, std::size_t maxBytes);

/// UTF-8 to GBK. Returns nothing when the text is not valid UTF-8 or holds a character
/// with no GBK form (an emoji, say): such text must be refused, never stored mangled.
std::optional<std::string> FromUtf8(std::string_view utf8);

/// GBK to UTF-8 for showing text. Bytes that do not form a GBK character become U+FFFD.
std::string ToUtf8(std::string_view gbkText);

/// GBK form of a UTF-8 text that is known to have one (the program's own fixed texts).
/// Aborts on a text without a GBK form: that is a programming error, not bad input.
std::string Literal(std::string_view utf8);

}  // namespace gbk
