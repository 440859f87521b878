// Chinese text to pinyin: GetPY, which the query flow and the edit dialog call, and the key
// pinyin of an index entry.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Room for key pinyin in an index entry, without its terminating NUL.
inline constexpr std::size_t kKeyPinyinBytes = 51;

/// The tokens of a GBK text, in order: one toneless lowercase syllable per Chinese character
/// (ü written as v: 女 -> nv, 略 -> lve), and one token per run of ASCII letters and digits
/// (kept as they are, letters lowercased: "MP3" -> "mp3"). A phrase with a reading of its own
/// (see PinyinPhrases.h) gives its own syllables. Everything else — spaces, punctuation,
/// two-byte characters without a reading, a lone lead byte at the end — gives no token but
/// still ends an ASCII run. The views point into `gbkText` or into static tables, and ASCII
/// runs are not yet lowercased (the joining functions below do that).
std::vector<std::string_view> PinyinTokens(std::string_view gbkText);

/// Writes the pinyin of the NUL-terminated GBK `text` into `out`: the tokens of
/// PinyinTokens, lowercased, joined by `separator` (null counts as empty). Never writes more
/// than `outSize` bytes and always NUL-terminates when `outSize` > 0.
/// Returns the number of bytes written before the NUL (> 0) on success; 0 with an empty `out`
/// when the text has no token (null, empty, or nothing convertible); -1 when `out` is null,
/// `outSize` <= 0, or the pinyin does not fit — `out` then holds the longest run of whole
/// tokens that fits. The same text always gives the same result.
int GetPY(const char* text, char* out, int outSize, const char* separator);

/// The key pinyin of an index entry: GetPY with an empty separator, cut after the last whole
/// token that fits in `kKeyPinyinBytes` (51) bytes. Stops at the first NUL of `gbkText`.
/// Empty when the text has no token.
std::string MakeKeyPinyin(std::string_view gbkText);

}  // namespace platform
