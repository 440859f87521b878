/*
 * Turns a loaded library into export text. CollectIdioms pulls each index entry with its record,
 * ColumnTexts converts one idiom's GBK column values to UTF-8 in ListColumn order, and
 * FormatIdiomList hands the idioms to the JSON writer or to FormatRows with the CSV or TSV field
 * escaper.
 */
#include "library/ListExport.h"

#include <nlohmann/json.hpp>

#include <array>

#include "library/IdiomLibrary.h"
#include "platform/Gbk.h"

namespace {

// The UTF-8 texts of an idiom's columns, in column order.
std::array<std::string, kListColumnCount> ColumnTexts(const ListedIdiom& idiom) {
    const IdiomRecord& r = idiom.record;
    // This order must match ListColumn, since both writers pair texts[c] with ListColumnName(c).
    const std::array<std::string_view, kListColumnCount> gbkTexts = {
        FieldText(idiom.entry.text),
        r.pinyin,
        r.explanation,
        r.example,
        r.source,
        r.synonyms,
        r.antonyms,
        r.note,
        FieldText(idiom.entry.keyPinyin)};
    std::array<std::string, kListColumnCount> texts;
    for (std::size_t c = 0; c < kListColumnCount; ++c)
        texts[c] = gbk::ToUtf8(gbkTexts[c]);
    return texts;
}

std::string FormatJson(const std::vector<ListedIdiom>& idioms) {
    // ordered_json keeps keys in insertion order, so each object lists its keys in column order
    // instead of sorted by name.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ListedIdiom& idiom : idioms) {
        const auto texts = ColumnTexts(idiom);
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        for (std::size_t c = 0; c < kListColumnCount; ++c) {
            object[std::string(ListColumnName(static_cast<ListColumn>(c)))] = texts[c];
        }
        list.push_back(std::move(object));
    }
    return list.dump(2, ' ', false) + "\n";
}

std::string CsvField(const std::string& text) {
    // Fields without a comma, quote, CR or LF pass through unquoted.
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string out = "\"";
    // Inside the quotes each quote is doubled: a"b becomes "a""b".
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

std::string TsvField(const std::string& text) {
    std::string out;
    // Every escape starts with a backslash and a literal backslash is doubled, so a reader can
    // undo them unambiguously: a tab between a and b becomes the four characters a\tb.
    for (char c : text) {
        switch (c) {
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// A header row and one row per idiom, each field passed through `field`.
template <typename FieldFormatter>
std::string FormatRows(const std::vector<ListedIdiom>& idioms, char separator,
                       std::string_view rowEnd, FieldFormatter field) {
    std::string out;
    // Separators go between fields only, and every row, the header included, ends with rowEnd.
    auto appendRow = [&](const std::array<std::string, kListColumnCount>& texts) {
        for (std::size_t c = 0; c < kListColumnCount; ++c) {
            if (c > 0)
                out += separator;
            out += field(texts[c]);
        }
        out += rowEnd;
    };
    // The header names pass through `field` like any other text.
    std::array<std::string, kListColumnCount> names;
    for (std::size_t c = 0; c < kListColumnCount; ++c) {
        names[c] = ListColumnName(static_cast<ListColumn>(c));
    }
    appendRow(names);
    for (const ListedIdiom& idiom : idioms)
        appendRow(ColumnTexts(idiom));
    return out;
}

}  // namespace

bool CollectIdioms(const CIdiomLibrary& library, std::vector<ListedIdiom>& idioms) {
    // Cleared first, so a failed call never leaves idioms from an earlier call mixed in.
    idioms.clear();
    idioms.reserve(static_cast<std::size_t>(library.GetCount()));
    for (int i = 0; i < library.GetCount(); ++i) {
        ListedIdiom idiom;
        idiom.entry = library.GetEntry(i);
        if (!library.ReadRecord(idiom.entry, idiom.record))
            return false;
        idioms.push_back(std::move(idiom));
    }
    return true;
}

std::string FormatIdiomList(const std::vector<ListedIdiom>& idioms, ListFormat format) {
    switch (format) {
        case ListFormat::Json:
            return FormatJson(idioms);
        case ListFormat::Csv:
            return FormatRows(idioms, ',', "\r\n", CsvField);
        case ListFormat::Tsv:
            return FormatRows(idioms, '\t', "\n", TsvField);
    }
    // Reached only for a value outside ListFormat's named formats, which gives an empty text.
    return {};
}
