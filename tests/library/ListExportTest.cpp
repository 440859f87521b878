/*
 * Checks that FormatIdiomList writes idiom lists as JSON, CSV or TSV, and that ParseIdiomList
 * reads each of these back to the same entries and records. G turns UTF-8 literals into the GBK
 * bytes that records hold. Idiom builds a ListedIdiom from a word, a key pinyin and a record. One
 * test round-trips fields full of quotes, commas, tabs, line breaks and backslashes through every
 * format. The other pins the exact bytes of each format for one small record.
 */
#include "library/ListExport.h"

#include <gtest/gtest.h>

#include "library/Import.h"
#include "platform/Gbk.h"

namespace {

std::string G(std::string_view utf8) {
    return gbk::Literal(utf8);
}

ListedIdiom Idiom(std::string_view word, std::string_view key, IdiomRecord record) {
    ListedIdiom idiom;
    SetFieldText(idiom.entry.text, G(word));
    SetFieldText(idiom.entry.keyPinyin, key);
    idiom.record = std::move(record);
    return idiom;
}

// Idioms whose fields hold everything a list format has to quote or escape.
std::vector<ListedIdiom> AwkwardIdioms() {
    IdiomRecord full;
    full.pinyin = G("yī xīn yī yì");
    full.explanation = G("第一行\r\n第二行，带\"引号\"和,逗号");
    full.source = G("《三国志》\t卷一");
    full.example = G("反斜杠\\n不是换行");
    full.synonyms = G("专心致志、全心全意");
    full.antonyms = G("三心二意");
    full.note = G("也作“一心一计”");
    IdiomRecord bare;
    bare.explanation = G("只有解释");
    // Two idioms share the word 一心一意 and differ only in key pinyin, so the round trip must keep
    // duplicates and their order instead of merging them.
    return {Idiom("一心一意", "yixinyiyi", full), Idiom("一心一意", "custom", bare),
            Idiom("专心致志", "zhuanxinzhizhi", bare)};
}

TEST(ListExport, EveryFormatReadsBackToTheSameEntriesAndRecords) {
    const std::vector<ListedIdiom> idioms = AwkwardIdioms();
    for (ListFormat format : {ListFormat::Json, ListFormat::Csv, ListFormat::Tsv}) {
        const ImportResult back = ParseIdiomList(FormatIdiomList(idioms, format), format);
        ASSERT_TRUE(back.error.empty()) << back.error;
        EXPECT_TRUE(back.skipped.empty());
        ASSERT_EQ(back.idioms.size(), idioms.size());
        // The comparison goes index by index, entries by FieldText and records by operator==, so a
        // format that reorders rows or loses an empty field fails here.
        for (std::size_t i = 0; i < idioms.size(); ++i) {
            EXPECT_EQ(FieldText(back.idioms[i].entry.text), FieldText(idioms[i].entry.text));
            EXPECT_EQ(FieldText(back.idioms[i].entry.keyPinyin),
                      FieldText(idioms[i].entry.keyPinyin));
            EXPECT_EQ(back.idioms[i].record, idioms[i].record) << "idiom " << i;
        }
    }
}

TEST(ListExport, FormsAreExact) {
    IdiomRecord record;
    record.pinyin = "a";
    record.explanation = G("说,\"好\"\r\n");
    const std::vector<ListedIdiom> idioms = {Idiom("好", "hao", record)};
    // CSV quotes a field that holds a comma, a quote or CR LF, and doubles each inner quote. Rows
    // end in CR LF, and empty fields stay as bare commas up to keyPinyin, which comes last.
    EXPECT_EQ(FormatIdiomList(idioms, ListFormat::Csv),
              "word,pinyin,explanation,example,source,synonyms,antonyms,note,keyPinyin\r\n"
              "好,a,\"说,\"\"好\"\"\r\n\",,,,,,hao\r\n");
    // TSV does no quoting. The line break inside the explanation is written as the two-character
    // escapes \r and \n, commas and quotes go through as they are, and rows end in a lone LF.
    EXPECT_EQ(FormatIdiomList(idioms, ListFormat::Tsv),
              "word\tpinyin\texplanation\texample\tsource\tsynonyms\tantonyms\tnote\tkeyPinyin\n"
              "好\ta\t说,\"好\"\\r\\n\t\t\t\t\t\thao\n");
    // JSON escapes quotes and line breaks with backslashes. It writes every field, even an empty
    // one, in the fixed column order with two-space indentation.
    EXPECT_EQ(FormatIdiomList(idioms, ListFormat::Json),
              "[\n"
              "  {\n"
              "    \"word\": \"好\",\n"
              "    \"pinyin\": \"a\",\n"
              "    \"explanation\": \"说,\\\"好\\\"\\r\\n\",\n"
              "    \"example\": \"\",\n"
              "    \"source\": \"\",\n"
              "    \"synonyms\": \"\",\n"
              "    \"antonyms\": \"\",\n"
              "    \"note\": \"\",\n"
              "    \"keyPinyin\": \"hao\"\n"
              "  }\n"
              "]\n");
    // An empty list is a bare [] on one line.
    EXPECT_EQ(FormatIdiomList({}, ListFormat::Json), "[]\n");
}

}  // namespace
