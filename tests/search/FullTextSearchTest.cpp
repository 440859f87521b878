#include "search/FullTextSearch.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "library/IdiomLibrary.h"
#include "platform/Gbk.h"
#include "platform/MessageSink.h"
#include "support/SmallLibrary.h"

namespace {

std::string G(const char* utf8) {
    return gbk::Literal(utf8);
}

TEST(FullTextSearch, FindHitsTable) {
    struct Case {
        std::string body, text;
        HitList hits;
    };
    const Case cases[] = {
        {G("心a心b心"), G("心"), {{0, 1}, {3, 4}, {6, 7}}},
        {"aaa", "aa", {{0, 1}}},  // occurrences never overlap
        {"aaaa", "aa", {{0, 1}, {2, 3}}},
        {"\xC4\x61"
         "a",
         "a",
         {{2, 2}}},  // never the trail byte of a two-byte character
        {"\xC4\x61", "a", {}},
        {"abc", "", {}},  // an empty text has no occurrence
        {"", "a", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindHits(c.body, c.text), c.hits) << c.body;
}

TEST(FullTextSearch, BodyJoinsTheFieldsInDisplayOrder) {
    IdiomRecord r;
    r.pinyin = "p";
    r.explanation = "e";
    r.source = "s";
    r.example = "x";
    r.synonyms = "y";
    r.antonyms = "a";
    r.note = "n";
    EXPECT_EQ(BuildSearchBody(r), "pexsyan");  // example before source
}

// The search builds bodies from stored bytes without decoding the usual layout; any layout
// must give the body that decoding gives.
TEST(FullTextSearch, BodyFromRecordBytesMatchesTheDecodedRecord) {
    using namespace std::string_literals;
    const std::string records[] = {
        ""s,
        "$\x07pin\0$\x01exp\0$\x03ex\0$\x02src\0$\x05ant\0$\x06n\0$\x04syn\0"s,
        "$\x07a\0$\x01b\0$\x07c\0"s,       // a field given twice: the later text
        "$\x07a$b\0$\x01x\0"s,             // a "$" that is no mark
        "$\x07a$\x03b\0"s,                 // a mark inside a field's text
        "$\x07a\0$\x09lost\0$\x01e\0"s,    // a tag outside 1..7
        "$\x07a\0$\x01tail without end"s,  // text after the last 0 is dropped
        "junk\0$\x01e\0"s,
        "$"s,
    };
    for (const std::string& plain : records) {
        IdiomRecord record;
        DecodeRecord(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size(), false,
                     record);
        std::string body = "stale";
        BuildSearchBodyFromRecordBytes(plain, body);
        EXPECT_EQ(body, BuildSearchBody(record)) << plain;
    }
}

class FullTextLibrary : public ::testing::Test {
  protected:
    void SetUp() override {
        // Records are written in this order; the index holds descending texts, so the
        // positions differ from the file order.
        ASSERT_TRUE(
            LoadSmallLibrary(m_library, m_dir,
                             {
                                 Idiom("一心一意", "a", "专心"),              // body and text
                                 Idiom("三心二意", "sanxineryi", "不专一"),   // text only
                                 Idiom("万众一心", "wan", "心连心，一条心"),  // three in body
                                 Idiom("画蛇添足", "hua", "多此一举"),        // nowhere
                             }));
        m_sink.messages.clear();
    }

    static SmallIdiom Idiom(const char* text, const char* pinyin, const char* explanation) {
        SmallIdiom idiom{G(text), pinyin, {}};
        idiom.record.pinyin = pinyin;
        idiom.record.explanation = G(explanation);
        return idiom;
    }

    struct Found {
        std::string text;
        HitList hits;
        bool operator==(const Found&) const = default;
    };

    std::vector<Found> Results() const {
        std::vector<Found> found;
        for (int i = 0; i < m_library.GetFullTextCount(); ++i) {
            const FullTextResult& r = m_library.GetFullTextResult(i);
            EXPECT_EQ(m_library.FindIdiom(FieldText(r.entry.text)), r.position);
            if (i > 0) {
                EXPECT_GT(r.position, m_library.GetFullTextResult(i - 1).position);
            }
            found.push_back({std::string(FieldText(r.entry.text)), *r.hits});
        }
        return found;
    }

    TempDir m_dir;
    platform::RecordingMessageSink m_sink;
    platform::ScopedMessageSink m_scope{m_sink};
    CIdiomLibrary m_library;
};

TEST_F(FullTextLibrary, FindsBodyHitsByByteIndexOrElseTheIdiomTextInIndexOrder) {
    EXPECT_EQ(m_library.SearchFullText(G("心")), 3);
    // Index order is descending GBK text: 一 D2BB > 万 CDF2 > 三 C8FD. The body of 一心一意
    // is "a" + 专心, so its 心 is at (3, 4); its own text is not counted.
    EXPECT_EQ(Results(), (std::vector<Found>{
                             {G("一心一意"), {{3, 4}}},
                             {G("万众一心"), {{3, 4}, {7, 8}, {15, 16}}},
                             {G("三心二意"), {}},
                         }));
    EXPECT_TRUE(m_sink.messages.empty());
    EXPECT_THROW(m_library.GetFullTextResult(3), std::invalid_argument);
}

// Records whose text lies only across field junctions must not be skipped by the quick
// per-field look: here "xyz" runs from the pinyin through a one-byte example into the source.
TEST(FullTextSearchJunctions, FindsTextSpanningSeveralFields) {
    TempDir dir;
    CIdiomLibrary library;
    SmallIdiom idiom{G("一心一意"), "yixinyiyi", {}};
    idiom.record.pinyin = "ax";
    idiom.record.example = "y";
    idiom.record.source = "zb";
    ASSERT_TRUE(LoadSmallLibrary(library, dir, {idiom}));
    EXPECT_EQ(library.SearchFullText("xyz"), 1);
    EXPECT_EQ(*library.GetFullTextResult(0).hits, (HitList{{1, 3}}));
    EXPECT_EQ(library.SearchFullText("xz"), 0);  // the empty explanation joins nothing
}

TEST_F(FullTextLibrary, EmptyTextEndsAtOnceWithNoResults) {
    ASSERT_EQ(m_library.SearchFullText(G("心")), 3);
    EXPECT_EQ(m_library.SearchFullText(""), 0);
    EXPECT_EQ(m_library.GetFullTextCount(), 0);
    EXPECT_TRUE(m_sink.messages.empty());
}

TEST_F(FullTextLibrary, UnreadableRecordsAreReportedInOneMessageAndTheSearchGoesOn) {
    // Cut the data file inside the last record written, the one of 画蛇添足.
    const auto data = m_dir.Path() / "IdmDat.Dat";
    std::filesystem::resize_file(data, std::filesystem::file_size(data) - 1);
    EXPECT_EQ(m_library.SearchFullText(G("画蛇")), 1);  // still found through its text
    EXPECT_EQ(Results(), (std::vector<Found>{{G("画蛇添足"), {}}}));
    ASSERT_EQ(m_sink.messages.size(), 1u);
    EXPECT_EQ(m_sink.messages[0].text.rfind("1 record could not be read", 0), 0u);
    EXPECT_EQ(m_library.SearchFullText(G("条心")), 1);

    // Every record cut off: still one message for the whole search.
    std::filesystem::resize_file(data, 1);
    m_sink.messages.clear();
    EXPECT_EQ(m_library.SearchFullText(G("心")), 3);
    ASSERT_EQ(m_sink.messages.size(), 1u);
    EXPECT_EQ(m_sink.messages[0].text.rfind("4 records could not be read", 0), 0u);
}

TEST_F(FullTextLibrary, MissingDataFileIsReportedOnceNotOncePerEntry) {
    std::filesystem::remove(m_dir.Path() / "IdmDat.Dat");
    EXPECT_EQ(m_library.SearchFullText(G("心")), 3);  // the three idioms whose text holds it
    EXPECT_EQ(Results(),
              (std::vector<Found>{{G("一心一意"), {}}, {G("万众一心"), {}}, {G("三心二意"), {}}}));
    ASSERT_EQ(m_sink.messages.size(), 1u);
    EXPECT_EQ(m_sink.messages[0].text.rfind("Could not open source file: ", 0), 0u);
}

}  // namespace
