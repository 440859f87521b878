/*
 * Tests ParseIdiomList, which reads a UTF-8 list in CSV, TSV or JSON into idioms whose fields are
 * in GBK. It also reports skipped items with their place and reason, or one error when the list
 * cannot be read at all. Columns come from a header row or, without one, from a fixed order, and
 * fields are cleaned of extra spaces, placeholder words and escapes. The last test picks a format
 * from a name or a path extension.
 */
#include "library/Import.h"

#include <gtest/gtest.h>

#include "platform/Gbk.h"

namespace {

// Shorthand for the GBK form of a UTF-8 literal, the encoding the parsed fields are compared in.
std::string G(std::string_view utf8) {
    return gbk::Literal(utf8);
}

std::string Word(const ListedIdiom& idiom) {
    return std::string(FieldText(idiom.entry.text));
}
std::string Key(const ListedIdiom& idiom) {
    return std::string(FieldText(idiom.entry.keyPinyin));
}

std::vector<std::string> Places(const ImportResult& result) {
    std::vector<std::string> places;
    for (const SkippedItem& item : result.skipped)
        places.push_back(item.place);
    return places;
}

// A leading byte-order mark is skipped. Header names match regardless of case and order, and
// derivation fills source. Inside quotes a doubled quote stands for one quote, while commas and
// line breaks stay in the field, and a bare LF becomes CRLF.
TEST(Import, CsvHeaderNamesTheColumnsAndQuotedFieldsFollowRfc4180) {
    const std::string csv =
        "\xEF\xBB\xBF"  // byte-order mark
        "explanation,Word,derivation,note,pinyin\r\n"
        "\"说\"\"一\"\"，指,心\",一心一意,《三国志》,\"第一行\n第二行\",yī xīn yī yì\r\n"
        "专心,专心致志,,,\n";
    const ImportResult result = ParseIdiomList(csv, ListFormat::Csv);
    ASSERT_TRUE(result.error.empty()) << result.error;
    EXPECT_TRUE(result.skipped.empty());
    ASSERT_EQ(result.idioms.size(), 2u);
    const ListedIdiom& first = result.idioms[0];
    EXPECT_EQ(Word(first), G("一心一意"));
    EXPECT_EQ(first.record.explanation, G("说\"一\"，指,心"));
    EXPECT_EQ(first.record.source, G("《三国志》"));
    EXPECT_EQ(first.record.note, G("第一行\r\n第二行"));
    EXPECT_EQ(first.record.pinyin, G("yī xīn yī yì"));
    // Offset and length stay zero because the record is not yet in any data file.
    EXPECT_EQ(first.entry.recordOffset, 0u);
    EXPECT_EQ(first.entry.recordLength, 0u);
    EXPECT_EQ(Word(result.idioms[1]), G("专心致志"));
    EXPECT_EQ(result.idioms[1].record.source, "");
}

TEST(Import, RowsWithoutAHeaderUseThePublishedColumnOrder) {
    // id, word, pinyin, explanation, source, example, abbreviation
    const std::string row = "7{0}一心一意{0}yī xīn yī yì{0}专心{0}《三国志》{0}他一心一意{0}yxyy\n";
    for (ListFormat format : {ListFormat::Csv, ListFormat::Tsv}) {
        std::string text = row;
        const std::string separator = format == ListFormat::Csv ? "," : "\t";
        // Replaces every {0} placeholder, so the same row is read with both separators.
        for (std::size_t at; (at = text.find("{0}")) != std::string::npos;) {
            text.replace(at, 3, separator);
        }
        const ImportResult result = ParseIdiomList(text, format);
        ASSERT_EQ(result.idioms.size(), 1u) << separator;
        const IdiomRecord& record = result.idioms[0].record;
        EXPECT_EQ(Word(result.idioms[0]), G("一心一意"));
        EXPECT_EQ(record.pinyin, G("yī xīn yī yì"));
        EXPECT_EQ(record.explanation, G("专心"));
        EXPECT_EQ(record.source, G("《三国志》"));
        EXPECT_EQ(record.example, G("他一心一意"));
        EXPECT_EQ(record.note, "");
        EXPECT_EQ(record.synonyms, "");
    }
}

// Runs of spaces, including ideographic and no-break spaces and literal \t escapes, shrink to one
// space and are trimmed. A field that is only a placeholder such as 无, 暂无, 略 or - becomes empty,
// and a literal \n becomes CRLF.
TEST(Import, MessyFieldsAreCleaned) {
    struct Case {
        const char* pinyin;
        const char* example;
        std::string expectedPinyin;
        std::string expectedExample;
    };
    const Case cases[] = {
        {"yī xīn yī yì", "无", G("yī xīn yī yì"), ""},
        {"  yī   xīn\u3000yī\\t yì ", "暂无", G("yī xīn yī yì"), ""},
        {"\u00A0yī xīn  ", " 略 ", G("yī xīn"), ""},
        {"-", "\u3000-\u3000", "", ""},
        {"yi", "  他\\n说 ", "yi", G("他\r\n说")},  // an escaped line break
        {"yi", "无论如何", "yi", G("无论如何")},    // only a field that is nothing but 无
    };
    for (const Case& c : cases) {
        const std::string tsv = std::string("word\tpinyin\texplanation\texample\n一心一意\t") +
                                c.pinyin + "\t专心\t" + c.example + "\n";
        const ImportResult result = ParseIdiomList(tsv, ListFormat::Tsv);
        ASSERT_EQ(result.idioms.size(), 1u) << c.pinyin;
        EXPECT_EQ(result.idioms[0].record.pinyin, c.expectedPinyin) << c.pinyin;
        EXPECT_EQ(result.idioms[0].record.example, c.expectedExample) << c.example;
    }
}

TEST(Import, TsvEscapesStandForWhatATsvFieldCannotHold) {
    const ImportResult result = ParseIdiomList(
        "word\texplanation\tnote\r\n一心一意\ta\\tb\\\\n\tx\\r\\ny\\q\r\n", ListFormat::Tsv);
    ASSERT_EQ(result.idioms.size(), 1u);
    EXPECT_EQ(result.idioms[0].record.explanation, "a\tb\\n");
    EXPECT_EQ(result.idioms[0].record.note, "x\r\ny\\q");
}

// Unusable rows are skipped with their line number, blank lines count in the numbering but are
// ignored, and duplicate words are kept.
TEST(Import, UnusableItemsAreSkippedAndListedWithTheirLine) {
    // Each 字 is two GBK bytes, so twenty of them give 40 bytes, one over the limit of 39.
    std::string twentyCharacters;  // 40 GBK bytes
    for (int i = 0; i < 20; ++i)
        twentyCharacters += "字";
    const std::vector<std::string> lines = {
        "word\tpinyin\texplanation\texample",  // line 1
        "一心一意\tyi\t专心\t",                // 2: kept
        "\tyi\t专心\t",                        // 3: no word
        "三心二意\tsan\t无\t",                 // 4: no explanation
        "",                                    // 5: blank, ignored
        "一心一意\tyi\t专心\t😀",               // 6: no GBK form
        twentyCharacters + "\tzi\t长\t",       // 7: word over 39 bytes
        "一心一意\tyi\t专心\ta\001b",          // 8: control character
        "一心一意\tyi\t又一次\t",              // 9: duplicate, kept
        "一心一意\tyi\t\xD2\xBB\xD0\xC4\t",    // 10: GBK bytes, not UTF-8
    };
    std::string tsv;
    for (const std::string& line : lines)
        tsv += line + "\n";
    const ImportResult result = ParseIdiomList(tsv, ListFormat::Tsv);
    ASSERT_TRUE(result.error.empty());
    EXPECT_EQ(Places(result), (std::vector<std::string>{"line 3", "line 4", "line 6", "line 7",
                                                        "line 8", "line 10"}));
    ASSERT_EQ(result.idioms.size(), 2u);
    EXPECT_EQ(result.idioms[0].record.explanation, G("专心"));
    EXPECT_EQ(result.idioms[1].record.explanation, G("又一次"));
    EXPECT_NE(result.skipped[2].reason.find("example"), std::string::npos);
    EXPECT_NE(result.skipped[3].reason.find("39"), std::string::npos);
    EXPECT_NE(result.skipped[5].reason.find("not UTF-8"), std::string::npos);
}

TEST(Import, CsvLineNumbersCountTheLinesInsideQuotedFields) {
    const std::string csv =
        "word,explanation\n"
        "一心一意,\"两\n行\"\n"
        ",没有成语\n";
    EXPECT_EQ(Places(ParseIdiomList(csv, ListFormat::Csv)), (std::vector<std::string>{"line 4"}));
}

// A malformed row is skipped with its line and reason, and reading goes on with the next row. Even
// an unclosed quote costs only its own line.
TEST(Import, MalformedRowsAreFaultsNamingTheirLineAndTheListReadsOnAfterThem) {
    const std::string header = "word,pinyin,explanation\n";
    const struct {
        const char* name;
        ListFormat format;
        std::string text;
        std::vector<std::string> imported;  // the words (UTF-8) of the rows read
        std::string place;
        std::string fault;
    } cases[] = {
        {"unclosed quote", ListFormat::Csv,
         header + "一心一意,yi,\"专心\n三心二意,san,不专\n半途而废,ban,中止\n",
         {"三心二意", "半途而废"}, "line 2", "the quoted field opened on line 2 is never closed"},
        {"text after the closing quote", ListFormat::Csv,
         header + "一心一意,yi,\"专心\"致志\n三心二意,san,不专\n", {"三心二意"}, "line 2",
         "text after the closing quote of a field"},
        {"too few fields", ListFormat::Csv, header + "一心一意,专心\n三心二意,san,不专\n",
         {"三心二意"}, "line 2", "2 fields where 3 are expected"},
        {"too many fields", ListFormat::Tsv,
         "word\tpinyin\texplanation\n一心一意\tyi\t专心\tx\n三心二意\tsan\t不专\n",
         {"三心二意"}, "line 2", "4 fields where 3 are expected"},
        {"headerless row short of the published seven", ListFormat::Csv,
         "1,一心一意,yi,专心,,\n2,三心二意,san,不专,,,\n", {"三心二意"}, "line 1",
         "6 fields where 7 are expected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportResult result = ParseIdiomList(c.text, c.format);
        // Malformed rows are skipped items, not an error for the whole list.
        EXPECT_TRUE(result.error.empty()) << result.error;
        std::vector<std::string> words;
        for (const ListedIdiom& idiom : result.idioms)
            words.push_back(gbk::ToUtf8(Word(idiom)));
        EXPECT_EQ(words, c.imported);
        ASSERT_EQ(result.skipped.size(), 1u);
        EXPECT_EQ(result.skipped[0].place, c.place);
        EXPECT_EQ(result.skipped[0].reason, c.fault);
    }
}

// Fields are taken by key: null and missing values are empty, arrays are joined with 、, and
// keyPinyin loses its spaces. Non-object elements and non-string values are skipped by element
// number, counted from 1.
TEST(Import, JsonObjectsTakeTheirFieldsByKey) {
    const std::string json = R"([
        {"word": "一心一意", "pinyin": "yī xīn yī yì", "explanation": "专心",
         "derivation": "《三国志》", "synonyms": ["专心致志", "全心全意"], "antonyms": null,
         "id": 12, "abbreviation": "yxyy"},
        "not an object",
        {"word": "三心二意", "explanation": "不专心", "keyPinyin": "San Xin Er Yi"},
        {"word": "一心一意", "explanation": 5},
        {"word": "半途而废", "explanation": "中途停止", "source": "《礼记》"}
    ])";
    const ImportResult result = ParseIdiomList(json, ListFormat::Json);
    ASSERT_TRUE(result.error.empty()) << result.error;
    EXPECT_EQ(Places(result), (std::vector<std::string>{"element 2", "element 4"}));
    ASSERT_EQ(result.idioms.size(), 3u);
    EXPECT_EQ(result.idioms[0].record.source, G("《三国志》"));
    EXPECT_EQ(result.idioms[0].record.synonyms, G("专心致志、全心全意"));
    EXPECT_EQ(result.idioms[0].record.antonyms, "");
    EXPECT_EQ(Key(result.idioms[1]), "SanXinErYi");
    EXPECT_EQ(result.idioms[2].record.source, G("《礼记》"));
}

TEST(Import, KeyPinyinIsMadeFromTheWordWhenTheListGivesNone) {
    const ImportResult result =
        ParseIdiomList("word,explanation\n一心一意,专心\n", ListFormat::Csv);
    ASSERT_EQ(result.idioms.size(), 1u);
    // The key is built from the word as lowercase pinyin with no tone marks or spaces.
    EXPECT_EQ(Key(result.idioms[0]), "yixinyiyi");
}

// Broken JSON, a top-level object instead of an array, and a header without an explanation column
// are errors, but an empty list is not.
TEST(Import, ListsThatCannotBeReadAtAllAreErrors) {
    EXPECT_FALSE(ParseIdiomList("[{\"word\": ", ListFormat::Json).error.empty());
    EXPECT_FALSE(ParseIdiomList("{\"word\": \"一心一意\"}", ListFormat::Json).error.empty());
    EXPECT_FALSE(ParseIdiomList("word,pinyin\n一心一意,yi\n", ListFormat::Csv).error.empty());
    const ImportResult empty = ParseIdiomList("", ListFormat::Tsv);
    EXPECT_TRUE(empty.error.empty());
    EXPECT_TRUE(empty.idioms.empty());
}

// Names match regardless of case, and only the extension of the last path component counts, so
// "dir.json/list" has no format.
TEST(Import, FormatComesFromTheNameOrTheExtension) {
    EXPECT_EQ(ListFormatFromName("JSON"), ListFormat::Json);
    EXPECT_EQ(ListFormatFromName("xml"), std::nullopt);
    EXPECT_EQ(ListFormatFromPath("data/idioms.tsv"), ListFormat::Tsv);
    EXPECT_EQ(ListFormatFromPath("list.CSV"), ListFormat::Csv);
    EXPECT_EQ(ListFormatFromPath("dir.json/list"), std::nullopt);
    EXPECT_EQ(ListFormatFromPath("list.txt"), std::nullopt);
}

}  // namespace
