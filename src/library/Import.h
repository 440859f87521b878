// Reading idiom lists (JSON, CSV, TSV) into index entries and records, ready to be added to a
// library. Real lists are messy: this is where their placeholders, spacing and unusable rows
// are dealt with, so that nothing reaches the library mangled.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "library/IdiomList.h"

/// An item of the list that was left out, and why. Texts are UTF-8.
struct SkippedItem {
    std::string place;   ///< "line 12" (CSV, TSV) or "element 3" (JSON), counting from 1
    std::string reason;  ///< names the idiom where it has one
};

struct ImportResult {
    std::string error;                ///< non-empty when the list as a whole could not be read
    std::vector<ListedIdiom> idioms;  ///< record offsets and lengths zero
    std::vector<SkippedItem> skipped;
};

/// Parses a whole list given as UTF-8 text (a leading byte-order mark is ignored).
///
/// JSON: an array of objects with the keys word, pinyin, explanation, source (or
/// derivation), example, synonyms, antonyms, note and keyPinyin; other keys are ignored.
/// CSV (RFC 4180 quoting) and TSV (no quoting; \t \n \r \\ escapes): a first row that names
/// the column "word" is a header row naming the columns; without one the columns are id,
/// word, pinyin, explanation, source, example, abbreviation (id and abbreviation unused).
///
/// Every field is trimmed; a field that only stands for "nothing" (无, 暂无, 略, -) becomes
/// empty; runs of spaces in pinyin become one space; lone LF line breaks become CR LF.
/// An item is skipped (and listed) when it has no word or no explanation, when its word is
/// longer than 39 bytes, or when any of its texts has no GBK form or holds a control
/// character other than tab and line breaks; so is a CSV or TSV row with another number of
/// fields than the header row (or the headerless order) has, and a CSV row with a quoted
/// field that never closes (the list is read on from the next line) or with text after a
/// closing quote. Duplicates are kept, in list order. The key
/// pinyin comes from the list when it gives one (cut to 51 bytes), else from the word.
ImportResult ParseIdiomList(std::string_view utf8Text, ListFormat format);
