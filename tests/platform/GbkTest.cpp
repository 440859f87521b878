#include "platform/Gbk.h"

#include <gtest/gtest.h>

namespace {

const std::string kYi = gbk::Literal("一");    // D2 BB
const std::string kXin = gbk::Literal("心");   // D0 C4

TEST(Gbk, LiteralGivesGbkBytes) {
    EXPECT_EQ(kYi, "\xD2\xBB");
    EXPECT_EQ(gbk::Literal("a一"), "a\xD2\xBB");
}

TEST(Gbk, NextCharStepsOverTwoByteCharactersAndStopsAtTheEnd) {
    const std::string text = "a" + kYi + "\x81";  // a lone lead byte at the end
    EXPECT_EQ(gbk::NextChar(text, 0), 1u);
    EXPECT_EQ(gbk::NextChar(text, 1), 3u);
    EXPECT_EQ(gbk::NextChar(text, 3), 4u);
}

TEST(Gbk, CompareCp936ValuesCharactersAndTreatsATrailingLeadByteAsTheEnd) {
    struct Case {
        std::string a, b;
        int sign;
    };
    const Case cases[] = {
        {"abc", "abc", 0},
        {"ab", "abc", -1},
        {"abd", "abc", 1},
        {kYi, kXin, 1},            // D2BB > D0C4
        {"a\xB0", "a", 0},         // lead byte before the end counts as the end
        {"\x80", "\xB0\xA1", -1},  // one byte 0x80 < two-byte B0A1
    };
    for (const Case& c : cases) {
        const int r = gbk::CompareCp936(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
}

TEST(Gbk, CompareBytesIsUnsignedWithPrefixSmaller) {
    EXPECT_LT(gbk::CompareBytes("ab", "abc"), 0);
    EXPECT_GT(gbk::CompareBytes("\xB0", "a"), 0);
    EXPECT_EQ(gbk::CompareBytes(kYi, kYi), 0);
}

TEST(Gbk, FindNeverMatchesTheTrailingByteOfATwoByteCharacter) {
    // 0xC4 0x61: the two-byte character C461 holds the letter byte 'a' as its trail byte.
    const std::string body = "\xC4\x61" "xa";
    EXPECT_EQ(gbk::Find(body, "a"), 3u);
    EXPECT_EQ(gbk::Find(body, "b"), std::string::npos);
    EXPECT_EQ(gbk::Find(body, ""), std::string::npos);
    EXPECT_EQ(gbk::Find("aaa", "aa", 2), std::string::npos);
}

TEST(Gbk, EqualNoCaseFoldsOnlyOneByteLetters) {
    EXPECT_TRUE(gbk::EqualNoCase("Ab" + kYi, "aB" + kYi));
    EXPECT_FALSE(gbk::EqualNoCase("ab", "abc"));
    EXPECT_FALSE(gbk::EqualNoCase("a" + kYi, "a" + kXin));
    // C441 and C461 differ only in a trail byte that looks like 'A' / 'a'.
    EXPECT_FALSE(gbk::EqualNoCase("\xC4\x41", "\xC4\x61"));
    EXPECT_FALSE(gbk::EqualNoCase("a\xC4\x41", "\xC4\x41" "a"));
}

TEST(Gbk, TruncateNeverCutsACharacter) {
    const std::string text = kYi + kXin;
    EXPECT_EQ(gbk::TruncateToBytes(text, 3), kYi);
    EXPECT_EQ(gbk::TruncateToBytes(text, 4), text);
    EXPECT_TRUE(gbk::EndsWithLoneLeadByte("a\xD2"));
    EXPECT_FALSE(gbk::EndsWithLoneLeadByte("a" + kYi));
}

TEST(Gbk, Utf8ConversionRefusesTextWithoutGbkForm) {
    EXPECT_FALSE(gbk::FromUtf8("\xF0\x9F\x98\x80").has_value());  // an emoji
    EXPECT_FALSE(gbk::FromUtf8("\xC3").has_value());              // broken UTF-8
    EXPECT_EQ(gbk::ToUtf8(kYi + "a"), "一a");
    EXPECT_EQ(gbk::ToUtf8("a\xD2"), "a\xEF\xBF\xBD");  // a lone lead byte shows as U+FFFD
}

}  // namespace
