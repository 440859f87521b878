#include "search/PinyinSimilarity.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PinyinSimilarity, WorkedValues) {
    struct Case {
        const char* a;
        const char* b;
        int score;
    };
    const Case cases[] = {
        {"abc", "abc", 3},
        {"ab", "ba", 1},
        {"acb", "abc", 3},
        {"aa", "aaa", 3},
        {"aaa", "aa", 2},
        {"abab", "baba", 4},
        {"shi", "si", 2},
        {"yixinyiyi", "yixin", 5},
        {"xinxiang", "xinxiangshicheng", 10},
        {"ab", "", 0},
        {"", "ab", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PinyinSimilarity(c.a, c.b), c.score) << c.a << " vs " << c.b;
    }
}

TEST(PinyinSimilarity, NeverMatchesEitherByteOfATwoByteCharacter) {
    // C4 61 is one two-byte character whose trail byte is the letter a.
    EXPECT_EQ(PinyinSimilarity("a", "\xC4\x61"), 0);
    EXPECT_EQ(PinyinSimilarity("\xC4", "\xC4\x61"), 0);
    EXPECT_EQ(PinyinSimilarity("ab",
                               "\xC4\x61"
                               "ab"),
              2);
}

// 34 distinct letters fill row 0 with positions 0..29; the rest must go to the next row
// rather than past the row's end, and the score stops at a full row.
TEST(PinyinSimilarity, FullRowStaysInsideTheTable) {
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGH";
    EXPECT_EQ(PinyinSimilarity(letters, letters), 30);

    // Row 0 holds 0..27, x@28, Y@30 (full); z@29 then fits between slots 28 and 29, which
    // pushes Y past slot 29.
    const std::string head = letters.substr(0, 28);
    EXPECT_EQ(PinyinSimilarity(head + "xYz", head + "xzY"), 30);

    // A typed query far longer than any buffer.
    const std::string longQuery(600, 'a');
    EXPECT_EQ(PinyinSimilarity(longQuery, std::string(40, 'a')), 30);
}

}  // namespace

namespace {

// The search skips entries by this bound, so a bound below the real score would lose results.
TEST(PinyinScoreBound, NeverBelowTheScore) {
    const char* const syllables[] = {"yi", "xin", "shi", "zhang", "a", "er", "qiong", "lv", "n"};
    unsigned seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (int round = 0; round < 2000; ++round) {
        std::string a;
        std::string b;
        for (unsigned n = next() % 7; n > 0; --n)
            a += syllables[next() % 9];
        for (unsigned n = next() % 7; n > 0; --n)
            b += syllables[next() % 9];
        const int score = PinyinSimilarity(a, b);
        EXPECT_LE(score, PinyinScoreBound(a)(b)) << a << " vs " << b;
    }
    EXPECT_EQ(PinyinScoreBound("shi")("si"), 2);
    EXPECT_EQ(PinyinScoreBound("ab")("cd"), 0);
}

}  // namespace
