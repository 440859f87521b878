// What import and export of idiom lists share: the three list formats, one idiom of a list,
// and the columns with their names in header rows and JSON keys.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "library/LibraryFormat.h"

/// The three list formats that import and export understand.
enum class ListFormat { Json, Csv, Tsv };

/// "json", "csv" or "tsv" (any letter case); nothing for any other name.
std::optional<ListFormat> ListFormatFromName(std::string_view name);
/// The format named by the extension of `path` (".json", ".csv", ".tsv", any letter case);
/// nothing when it has another extension or none.
std::optional<ListFormat> ListFormatFromPath(std::string_view path);

/// One idiom of a list: the entry's text and key pinyin (its record offset and length are
/// not part of a list) and the seven fields of its record, all GBK.
struct ListedIdiom {
    IdiomIndexEntry entry;
    IdiomRecord record;
};

/// False when `text` holds a control character that a record cannot keep: a NUL would end
/// the field, "$" and a byte 1 to 7 would start another. Tab and line breaks are allowed
/// in multi-line fields only.
bool IsStorableText(std::string_view text, bool multiLine);

/// The columns in export order; `Ignored` stands for a column that is read and dropped.
enum class ListColumn {
    Word,
    Pinyin,
    Explanation,
    Example,
    Source,
    Synonyms,
    Antonyms,
    Note,
    KeyPinyin,
    Ignored,
};

/// Number of columns that carry text (all but `Ignored`).
inline constexpr std::size_t kListColumnCount = static_cast<std::size_t>(ListColumn::Ignored);

/// The name export writes: word, pinyin, explanation, example, source, synonyms, antonyms,
/// note, keyPinyin.
std::string_view ListColumnName(ListColumn column);

/// The column a header cell or JSON key names, compared without regard to letter case,
/// spaces, "_" and "-"; "derivation" names the source. Nothing for any other name.
std::optional<ListColumn> ListColumnFromName(std::string_view name);
