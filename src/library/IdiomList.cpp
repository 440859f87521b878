/*
 * Maps list formats and column names to and from the text that users and files give, and checks
 * whether a field's text can be stored in a record. Column and format names are compared only
 * after Normalized folds letter case and drops spaces, "_" and "-". A header cell or JSON key
 * written "Key Pinyin" or "key_pinyin" therefore finds the same column as "keyPinyin".
 */
#include "library/IdiomList.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace {

// Indexed by ListColumn's value, so the order here must match the enum's first kListColumnCount
// members.
constexpr std::array<std::string_view, kListColumnCount> kNames = {
    "word",     "pinyin",   "explanation", "example",  "source",
    "synonyms", "antonyms", "note",        "keyPinyin"};

// Lower case, without spaces, "_" and "-": how names are compared.
std::string Normalized(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c == ' ' || c == '_' || c == '-')
            continue;
        // The byte goes through unsigned char because std::tolower is undefined for negative
        // values, which the bytes of GBK or UTF-8 characters are when char is signed.
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

}  // namespace

std::string_view ListColumnName(ListColumn column) {
    return kNames[static_cast<std::size_t>(column)];
}

std::optional<ListColumn> ListColumnFromName(std::string_view name) {
    const std::string normalized = Normalized(name);
    if (normalized == "derivation")
        return ListColumn::Source;
    for (std::size_t c = 0; c < kNames.size(); ++c) {
        // The canonical names are normalized as well, so "keyPinyin" is compared as "keypinyin";
        // the first of the nine that matches wins.
        if (normalized == Normalized(kNames[c]))
            return static_cast<ListColumn>(c);
    }
    return std::nullopt;
}

std::optional<ListFormat> ListFormatFromName(std::string_view name) {
    const std::string lower = Normalized(name);
    if (lower == "json")
        return ListFormat::Json;
    if (lower == "csv")
        return ListFormat::Csv;
    if (lower == "tsv")
        return ListFormat::Tsv;
    return std::nullopt;
}

std::optional<ListFormat> ListFormatFromPath(std::string_view path) {
    // The dot must come after the last "/" or "\": "dir.v2/list" gives nothing, while "list.CSV"
    // gives Csv and "list." asks for an empty name and also gives nothing.
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.find_last_of("/\\");
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return std::nullopt;
    }
    return ListFormatFromName(path.substr(dot + 1));
}

bool IsStorableText(std::string_view text, bool multiLine) {
    // Every byte from 0x20 up passes, including each byte of a multibyte character; below it, only
    // tab, CR and LF pass, and only in multi-line fields.
    return std::none_of(text.begin(), text.end(), [multiLine](char c) {
        if (static_cast<unsigned char>(c) >= 0x20)
            return false;
        return !(multiLine && (c == '\t' || c == '\r' || c == '\n'));
    });
}
