/*
 * Turns the text of an imported JSON, CSV or TSV list into idioms, plus a list of skipped items
 * with their reasons, or an error for the whole list. ParseIdiomList drops a UTF-8 byte order mark
 * and picks a reader. CSV and TSV text is first split into Row values; ReadRows then maps the
 * cells to columns, either by a header row or by a fixed order. ReadJson maps the keys of each
 * object instead. Both readers build a RawItem of UTF-8 fields and hand it to AddItem. AddItem
 * runs it through ConvertItem, which trims, normalizes, checks and converts each field to GBK
 * before filling the entry and the record.
 */
#include "library/Import.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

#include "platform/Gbk.h"
#include "platform/Pinyin.h"

namespace {

// A row or object of the list before cleaning: the UTF-8 text of each column it gives.
struct RawItem {
    // "line N" or "element N", used as the place of any skip reason for this item.
    std::string place;
    // An empty optional means the list did not give the column; the readers fill a field only
    // while it is still empty, so the first value given for a column is the one kept.
    std::array<std::optional<std::string>, kListColumnCount> fields;
};

// An absent field reads as empty text, the same as a field given empty.
std::string_view FieldOf(const RawItem& item, ListColumn column) {
    const auto& field = item.fields[static_cast<std::size_t>(column)];
    return field ? std::string_view(*field) : std::string_view();
}

// --- Cleaning a field --------------------------------------------------------------------

constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";  // U+3000
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";          // U+00A0

// Length of the white space (ASCII, ideographic or no-break space) starting at `i`, or 0.
std::size_t SpaceAt(std::string_view text, std::size_t i) {
    // Callers pass only i < text.size().
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
        return 1;
    // substr is cut short at the end of the text, so an incomplete space sequence in the last
    // bytes compares unequal and counts as no space.
    for (std::string_view space : {kIdeographicSpace, kNoBreakSpace}) {
        if (text.substr(i, space.size()) == space)
            return space.size();
    }
    return 0;
}

// Length of the white space that ends just before `end`, or 0.
std::size_t SpaceBefore(std::string_view text, std::size_t end) {
    // Callers pass only end > 0.
    const char c = text[end - 1];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
        return 1;
    for (std::string_view space : {kIdeographicSpace, kNoBreakSpace}) {
        // The size check keeps end - space.size() from wrapping below zero near the start of the
        // text.
        if (end >= space.size() && text.substr(end - space.size(), space.size()) == space) {
            return space.size();
        }
    }
    return 0;
}

// Strips all three kinds of space from both ends but keeps the inner ones; for example, " a b\t"
// gives "a b".
std::string_view Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end) {
        const std::size_t n = SpaceAt(text, begin);
        if (n == 0)
            break;
        begin += n;
    }
    // end > begin stops the backward scan at begin, so text made only of spaces comes out empty
    // instead of being scanned twice.
    while (end > begin) {
        const std::size_t n = SpaceBefore(text, end);
        if (n == 0)
            break;
        end -= n;
    }
    return text.substr(begin, end - begin);
}

// Every run of white space becomes `replacement` (one space, or nothing).
std::string CollapseSpaces(std::string_view text, std::string_view replacement) {
    std::string out;
    // A run that mixes kinds still counts as one run: "a \t" followed by a no-break space and then
    // "b" becomes "a b" with " " and "ab" with "". Leading and trailing runs would be replaced
    // too, but ConvertItem trims first.
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = SpaceAt(text, i);
        if (n == 0) {
            out += text[i++];
            continue;
        }
        while (i < text.size() && (n = SpaceAt(text, i)) != 0)
            i += n;
        out += replacement;
    }
    return out;
}

// Line breaks of any kind (CR LF, LF, CR) become CR LF, as the library's texts keep them.
std::string NormalizeLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // "a\r\nb\nc\rd" becomes "a\r\nb\r\nc\r\nd". A CR LF pair is consumed as one break, so it is
    // not doubled, while "\n\r" is two breaks.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += "\r\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

// A trimmed field that is empty or one of these placeholder texts counts as not given. Such filler
// is then never stored, and a missing explanation is still caught.
bool StandsForNothing(std::string_view text) {
    static constexpr std::array<std::string_view, 5> kNothing = {"", "无", "暂无", "略", "-"};
    return std::find(kNothing.begin(), kNothing.end(), text) != kNothing.end();
}

// True when `text` is well-formed UTF-8 (a list saved in another encoding is not).
bool IsUtf8(std::string_view text) {
    // Checks only that each lead byte has a valid class and is followed by that many continuation
    // bytes. A stray continuation byte or a lead byte from 0xF8 up gives length 0 and fails the
    // text.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += length;
    }
    return true;
}

// Wraps the word in typographic quotation marks for the start of a skip reason.
std::string Quoted(std::string_view word) {
    return "“" + std::string(word) + "”";
}

// --- From a raw item to an idiom ---------------------------------------------------------

// Cleans the raw item and converts it to GBK; on a fault returns nothing and sets `reason`.
std::optional<ListedIdiom> ConvertItem(const RawItem& item, std::string& reason) {
    // Cleaned UTF-8 text of each column; an empty string means the column is absent.
    std::array<std::string, kListColumnCount> text;
    for (std::size_t c = 0; c < kListColumnCount; ++c) {
        const auto column = static_cast<ListColumn>(c);
        std::string_view trimmed = Trim(FieldOf(item, column));
        if (StandsForNothing(trimmed))
            continue;
        // Pinyin keeps one space between syllables, key pinyin loses every space ("a b  c" becomes
        // "abc"), and the other columns keep their inner spaces but get CR LF line breaks.
        if (column == ListColumn::Pinyin) {
            text[c] = CollapseSpaces(trimmed, " ");
        } else if (column == ListColumn::KeyPinyin) {
            text[c] = CollapseSpaces(trimmed, "");
        } else {
            text[c] = NormalizeLineBreaks(trimmed);
        }
    }
    const std::string& word = text[static_cast<std::size_t>(ListColumn::Word)];
    // The word and the explanation are required, and both are checked before conversion, so a
    // missing one is reported first.
    if (word.empty()) {
        reason = "no word";
        return std::nullopt;
    }
    const std::string prefix = Quoted(word) + ": ";
    if (text[static_cast<std::size_t>(ListColumn::Explanation)].empty()) {
        reason = prefix + "no explanation";
        return std::nullopt;
    }

    std::array<std::string, kListColumnCount> gbkText;
    for (std::size_t c = 0; c < kListColumnCount; ++c) {
        const auto column = static_cast<ListColumn>(c);
        if (text[c].empty())
            continue;
        // The word and the key pinyin are single-line fields, so they may hold no tab or line
        // break; the other columns may.
        const bool multiLine = column != ListColumn::Word && column != ListColumn::KeyPinyin;
        if (!IsStorableText(text[c], multiLine)) {
            reason = prefix + "the " + std::string(ListColumnName(column)) +
                     " holds a control character";
            return std::nullopt;
        }
        std::optional<std::string> converted = gbk::FromUtf8(text[c]);
        if (!converted) {
            // Conversion failed: IsUtf8 tells apart input that was never UTF-8 (a list saved in
            // another encoding) from a character that has no GBK code.
            reason = prefix + "the " + std::string(ListColumnName(column)) +
                     (IsUtf8(text[c]) ? " has no GBK form" : " is not UTF-8 text");
            return std::nullopt;
        }
        gbkText[c] = std::move(*converted);
    }
    const std::string& gbkWord = gbkText[static_cast<std::size_t>(ListColumn::Word)];
    // Measured in GBK bytes, since this text goes into the entry's fixed text field.
    if (gbkWord.size() > kMaxTextBytes) {
        reason = prefix + "the word is " + std::to_string(gbkWord.size()) +
                 " bytes long in GBK, more than " + std::to_string(kMaxTextBytes);
        return std::nullopt;
    }

    // Moves each column's text out of gbkText. Every column is taken once and the word is only
    // referenced, never taken, so no moved-from string is read.
    auto take = [&gbkText](ListColumn column) {
        return std::move(gbkText[static_cast<std::size_t>(column)]);
    };
    ListedIdiom idiom;
    SetFieldText(idiom.entry.text, gbkWord);
    std::string keyPinyin = take(ListColumn::KeyPinyin);
    // A list without key pinyin gets one made from the GBK word by MakeKeyPinyin.
    SetFieldText(idiom.entry.keyPinyin,
                 keyPinyin.empty() ? platform::MakeKeyPinyin(gbkWord) : keyPinyin);
    idiom.record.pinyin = take(ListColumn::Pinyin);
    idiom.record.explanation = take(ListColumn::Explanation);
    idiom.record.source = take(ListColumn::Source);
    idiom.record.example = take(ListColumn::Example);
    idiom.record.synonyms = take(ListColumn::Synonyms);
    idiom.record.antonyms = take(ListColumn::Antonyms);
    idiom.record.note = take(ListColumn::Note);
    return idiom;
}

// Each item ends up in exactly one of the two lists: result.idioms or result.skipped.
void AddItem(const RawItem& item, ImportResult& result) {
    std::string reason;
    if (std::optional<ListedIdiom> idiom = ConvertItem(item, reason)) {
        result.idioms.push_back(std::move(*idiom));
    } else {
        result.skipped.push_back(SkippedItem{item.place, std::move(reason)});
    }
}

// --- CSV and TSV -------------------------------------------------------------------------

struct Row {
    std::size_t line = 0;  // where the row starts, counting from 1
    std::vector<std::string> cells;
    std::string fault;  // why the row cannot be read as it stands; empty when it can
};

// RFC 4180: fields separated by commas, rows by CR LF or LF; a quoted field may hold commas,
// line breaks and doubled quotes. A quote inside an unquoted field is taken as it stands.
// A quoted field that never closes, or text between a closing quote and the next comma or
// line end, makes the row faulty; the rows after it are read from the line after the one
// where the faulty row began, so one stray quote does not swallow the rest of the list.
std::vector<Row> SplitCsv(std::string_view text) {
    std::vector<Row> rows;
    std::size_t line = 1;
    std::size_t i = 0;
    // A trailing line break leaves i at the end of the text, so it adds no empty last row.
    while (i < text.size()) {
        Row row;
        row.line = line;
        const std::size_t rowStart = i;
        std::string cell;
        bool endOfRow = false;
        while (!endOfRow) {
            // A quote opens a quoted field only as the first character of a cell; anywhere else,
            // the loop below copies it as text.
            if (i < text.size() && text[i] == '"') {
                const std::size_t opened = line;
                bool closed = false;
                ++i;
                while (i < text.size()) {
                    if (text[i] == '"') {
                        // A doubled quote inside a quoted field stands for one quote character.
                        if (i + 1 < text.size() && text[i + 1] == '"') {
                            cell += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    // Line breaks inside a quoted field are counted, so the rows after it still
                    // report the line on which they start.
                    if (text[i] == '\n')
                        ++line;
                    cell += text[i++];
                }
                if (!closed) {
                    row.fault = "the quoted field opened on line " + std::to_string(opened) +
                                " is never closed";
                } else if (i < text.size() && text[i] != ',' && text[i] != '\n' &&
                           text[i] != '\r') {
                    row.fault = "text after the closing quote of a field";
                }
            }
            // Text after a faulty closing quote is still appended, but ReadRows skips a faulty row
            // without using its cells.
            while (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
                cell += text[i++];
            }
            row.cells.push_back(std::move(cell));
            cell.clear();
            if (i < text.size() && text[i] == ',') {
                ++i;
                continue;
            }
            // CR, LF and CR LF each end the row once.
            if (i < text.size() && text[i] == '\r')
                ++i;
            if (i < text.size() && text[i] == '\n')
                ++i;
            ++line;
            endOfRow = true;
        }
        if (!row.fault.empty()) {
            // Go on after the line on which the faulty row began.
            const std::size_t end = text.find('\n', rowStart);
            i = end == std::string_view::npos ? text.size() : end + 1;
            line = row.line + 1;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Undoes the escapes that a TSV field uses for what it cannot hold: \t, \n, \r and \\.
// Any other backslash stands for itself.
std::string UnescapeTsv(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        // "\t" written as backslash and t becomes a tab. A backslash before any other character,
        // or a lone backslash at the end, is kept as it is.
        if (field[i] == '\\' && i + 1 < field.size()) {
            const char next = field[i + 1];
            const char* replacement = next == 't'    ? "\t"
                                      : next == 'n'  ? "\n"
                                      : next == 'r'  ? "\r"
                                      : next == '\\' ? "\\"
                                                     : nullptr;
            if (replacement) {
                out += replacement;
                ++i;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

// TSV has no quoting: each line is one row, tabs split the cells, and each cell's escapes are
// undone.
std::vector<Row> SplitTsv(std::string_view text) {
    std::vector<Row> rows;
    std::size_t line = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        ++line;
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view content = text.substr(start, end - start);
        // Removing one trailing CR makes CR LF files read like LF files.
        if (!content.empty() && content.back() == '\r')
            content.remove_suffix(1);
        Row row;
        row.line = line;
        std::size_t cellStart = 0;
        while (true) {
            const std::size_t tab = content.find('\t', cellStart);
            // When no tab is left, tab is npos, and substr takes the rest of the line as the last
            // cell.
            row.cells.push_back(UnescapeTsv(content.substr(cellStart, tab - cellStart)));
            if (tab == std::string_view::npos)
                break;
            cellStart = tab + 1;
        }
        rows.push_back(std::move(row));
        start = end + 1;
    }
    return rows;
}

// A row counts as blank when every cell trims to nothing, for example ",,  ,".
bool IsBlank(const Row& row) {
    return std::all_of(row.cells.begin(), row.cells.end(),
                       [](const std::string& cell) { return Trim(cell).empty(); });
}

// The column order of published lists that come without a header row.
constexpr std::array<ListColumn, 7> kHeaderlessColumns = {
    ListColumn::Ignored, ListColumn::Word,    ListColumn::Pinyin, ListColumn::Explanation,
    ListColumn::Source,  ListColumn::Example, ListColumn::Ignored};

void ReadRows(const std::vector<Row>& rows, ImportResult& result) {
    // This fixed order applies when the first non-blank row names no word column and so is taken
    // as data.
    std::vector<ListColumn> columns(kHeaderlessColumns.begin(), kHeaderlessColumns.end());
    auto row = std::find_if_not(rows.begin(), rows.end(), IsBlank);
    // The first non-blank row is a header only if it names the word column; such a header must
    // also name an explanation column, or the whole list fails. Cells with unknown names map to
    // Ignored, so a header may carry extra columns.
    if (row != rows.end()) {
        std::vector<ListColumn> named;
        for (const std::string& cell : row->cells) {
            named.push_back(ListColumnFromName(Trim(cell)).value_or(ListColumn::Ignored));
        }
        if (std::find(named.begin(), named.end(), ListColumn::Word) != named.end()) {
            if (std::find(named.begin(), named.end(), ListColumn::Explanation) == named.end()) {
                result.error = "the header row names no explanation column";
                return;
            }
            columns = std::move(named);
            ++row;
        }
    }
    // Faulty rows are reported before the blank test, so a row whose quote never closed is listed
    // even if its cells are empty.
    for (; row != rows.end(); ++row) {
        const std::string place = "line " + std::to_string(row->line);
        if (!row->fault.empty()) {
            result.skipped.push_back(SkippedItem{place, row->fault});
            continue;
        }
        if (IsBlank(*row))
            continue;
        // The cell count must match exactly: a list without a header needs seven cells in each
        // row.
        if (row->cells.size() != columns.size()) {
            result.skipped.push_back(SkippedItem{
                place, std::to_string(row->cells.size()) + " fields where " +
                           std::to_string(columns.size()) + " are expected"});
            continue;
        }
        RawItem item;
        item.place = place;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (columns[c] == ListColumn::Ignored)
                continue;
            // When a header names one column twice, the cell further left wins.
            auto& field = item.fields[static_cast<std::size_t>(columns[c])];
            if (!field)
                field = row->cells[c];
        }
        AddItem(item, result);
    }
}

// --- JSON --------------------------------------------------------------------------------

// A JSON value as field text: a string, null (empty) or an array of strings (joined by 、).
std::optional<std::string> JsonText(const nlohmann::json& value) {
    // ["a","b"] gives "a、b", and an empty array gives "". Numbers, booleans, objects and arrays
    // holding anything but strings give nothing, which ReadJson reports as "is not text".
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_null())
        return std::string();
    if (!value.is_array())
        return std::nullopt;
    std::string joined;
    for (const nlohmann::json& part : value) {
        if (!part.is_string())
            return std::nullopt;
        if (!joined.empty())
            joined += "、";
        joined += part.get<std::string>();
    }
    return joined;
}

void ReadJson(std::string_view text, ImportResult& result) {
    nlohmann::json list;
    try {
        list = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Not only syntax errors: a number too large for a double throws out_of_range.
        result.error = e.what();
        return;
    }
    if (!list.is_array()) {
        result.error = "the list is not a JSON array";
        return;
    }
    std::size_t number = 0;
    // Elements are numbered from 1 in array order, and that number is the place shown for a skip.
    for (const nlohmann::json& element : list) {
        const std::string place = "element " + std::to_string(++number);
        if (!element.is_object()) {
            result.skipped.push_back(SkippedItem{place, "not an object"});
            continue;
        }
        RawItem item;
        item.place = place;
        std::string fault;
        // When two keys name the same column (say "keyPinyin" and "key_pinyin"), only the one
        // items() visits first is used. A value that is not text leaves its field absent and sets
        // the fault; if several fields fail, only the last fault is kept.
        for (const auto& [key, value] : element.items()) {
            const ListColumn column = ListColumnFromName(key).value_or(ListColumn::Ignored);
            if (column == ListColumn::Ignored)
                continue;
            auto& field = item.fields[static_cast<std::size_t>(column)];
            if (field)
                continue;
            field = JsonText(value);
            if (!field)
                fault = "the " + std::string(ListColumnName(column)) + " is not text";
        }
        // The reason starts with the word when the word was read, which helps find the element in
        // a long list.
        if (!fault.empty()) {
            const std::string_view word = FieldOf(item, ListColumn::Word);
            result.skipped.push_back(
                SkippedItem{place, word.empty() ? fault : Quoted(word) + ": " + fault});
            continue;
        }
        AddItem(item, result);
    }
}

}  // namespace

ImportResult ParseIdiomList(std::string_view utf8Text, ListFormat format) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Only one byte order mark at the very start is dropped; the readers see the rest unchanged.
    if (utf8Text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        utf8Text.remove_prefix(kByteOrderMark.size());
    }
    ImportResult result;
    // An error for the whole list, such as a JSON syntax error or a header without an explanation,
    // is set before any idiom is added.
    switch (format) {
        case ListFormat::Json:
            ReadJson(utf8Text, result);
            break;
        case ListFormat::Csv:
            ReadRows(SplitCsv(utf8Text), result);
            break;
        case ListFormat::Tsv:
            ReadRows(SplitTsv(utf8Text), result);
            break;
    }
    return result;
}
