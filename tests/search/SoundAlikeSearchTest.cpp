/*
 * Checks sound-alike search on a seven-idiom library that LoadSmallLibrary writes to a temporary
 * folder. Each idiom's text is "t" plus its key pinyin. Search sets the precision and runs the
 * query, then reads each result by index. It also checks that the count matches GetSoundAlikeCount
 * and that index positions strictly rise. Finds only asks whether one key pinyin is among those
 * results.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "library/IdiomLibrary.h"
#include "support/SmallLibrary.h"

namespace {

class SoundAlikeLibrary : public ::testing::Test {
  protected:
    void SetUp() override {
        std::vector<SmallIdiom> idioms;
        for (const char* key : {"yixinyiyi", "yixinyiyide", "yixin", "si", "a", "b", "ab"}) {
            // The "t" prefix gives every entry a distinct text, and the record fields are left
            // empty.
            idioms.push_back({std::string("t") + key, key, {}});
        }
        // A fatal failure here stops the test body from running against a half-built library.
        ASSERT_TRUE(LoadSmallLibrary(m_library, m_dir, idioms));
    }

    // Key pinyin of the results, checking that they come in index order.
    std::vector<std::string> Search(const std::string& query, int precision) {
        m_library.SetSoundAlikePrecision(precision);
        const int count = m_library.SearchSoundAlike(query);
        EXPECT_EQ(count, m_library.GetSoundAlikeCount());
        std::vector<std::string> keys;
        for (int i = 0; i < count; ++i) {
            // Results are index positions, and GetEntry turns each one back into its key pinyin.
            const int position = m_library.GetSoundAlikeResult(i);
            if (i > 0) {
                EXPECT_GT(position, m_library.GetSoundAlikeResult(i - 1));
            }
            keys.emplace_back(FieldText(m_library.GetEntry(position).keyPinyin));
        }
        return keys;
    }

    bool Finds(const std::string& query, const std::string& key, int precision) {
        const auto keys = Search(query, precision);
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    }

    TempDir m_dir;
    CIdiomLibrary m_library;
};

TEST_F(SoundAlikeLibrary, AcceptanceTable) {
    struct Case {
        const char* query;
        const char* key;
        int precision;
        bool found;
    };
    // A higher precision accepts smaller length differences: "yixin" is four bytes shorter and is
    // found at 5 but not at 8.
    const Case cases[] = {
        {"yixinyiyi", "yixinyiyi", 8, true},
        {"yixinyiyi", "yixinyiyide", 8, false},  // 2 bytes longer, the limit is 1
        {"yixinyiyi", "yixinyiyide", 6, true},
        {"yixinyiyi", "yixin", 8, false},
        {"yixinyiyi", "yixin", 5, true},
        {"shi", "si", 8, false},
        {"shi", "si", 6, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Finds(c.query, c.key, c.precision), c.found)
            << c.query << " / " << c.key << " at P " << c.precision;
    }
}

TEST_F(SoundAlikeLibrary, OneLetterFindsOnlyThatLetterBelowPrecisionTen) {
    // At precisions 5 to 9, "a" finds only "a" and not "ab"; at 10 it finds nothing.
    for (int p = 5; p <= 9; ++p)
        EXPECT_EQ(Search("a", p), std::vector<std::string>{"a"}) << p;
    EXPECT_TRUE(Search("a", 10).empty());
}

TEST_F(SoundAlikeLibrary, EmptyQueryFindsNothingAndReplacesEarlierResults) {
    // A search with results first, so the empty query is seen to clear them.
    ASSERT_FALSE(Search("yixinyiyi", 5).empty());
    EXPECT_TRUE(Search("", 5).empty());
    EXPECT_EQ(m_library.GetSoundAlikeCount(), 0);
}

}  // namespace
