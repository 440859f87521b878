/*
 * Tests the pinyin conversion. GetPY writes the syllables of GBK text, joined by a chosen
 * separator, into a caller's buffer, and MakeKeyPinyin builds the key pinyin. The character table
 * and the phrase list behind them are checked for well-formed syllables. The Pinyin helper
 * converts UTF-8 literals to GBK and calls GetPY into a 256-byte buffer, as callers do.
 * IsLowercaseWord accepts only non-empty runs of a to z.
 */
#include "platform/Pinyin.h"

#include "platform/Gbk.h"
#include "platform/PinyinPhrases.h"
#include "platform/PinyinTable.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using platform::GetPY;
using platform::MakeKeyPinyin;

namespace {

// GetPY into a 256-byte buffer, as the callers use it; the return value in `result`.
std::string Pinyin(std::string_view utf8, const char* separator, int* result = nullptr) {
    const std::string text = gbk::Literal(utf8);
    std::array<char, 256> out{};
    const int r = GetPY(text.c_str(), out.data(), static_cast<int>(out.size()), separator);
    if (result != nullptr)
        *result = r;
    // out was zero-filled, so it holds a terminated string even when GetPY wrote nothing.
    return out.data();
}

bool IsLowercaseWord(std::string_view s) {
    if (s.empty())
        return false;
    for (const char c : s)
        if (c < 'a' || c > 'z')
            return false;
    return true;
}

}  // namespace

TEST(GetPYTest, ConvertsIdiomsAndMixedText) {
    struct Case {
        const char* text;
        const char* separator;
        const char* expected;
    };
    const Case cases[] = {
        {"一心一意", "", "yixinyiyi"},
        {"一心一意", " ", "yi xin yi yi"},
        {"一心一意", "'", "yi'xin'yi'yi"},
        {"长此以往", " ", "chang ci yi wang"},  // polyphone: the idiom reading
        {"否极泰来", " ", "pi ji tai lai"},     // phrase reading beats the character's fou
        {"一暴十寒", "", "yipushihan"},
        {"婀娜多姿", " ", "e nuo duo zi"},      // a two-character context inside a text
        {"儿女情长", " ", "er nv qing chang"},  // ü is written v
        {"忽略不计", " ", "hu lve bu ji"},
        {"MP3播放器", " ", "mp3 bo fang qi"},  // an ASCII run is one token, lowercased
        {"ai bu", "", "aibu"},                 // spaces and punctuation give nothing
        {"一心，一意！", " ", "yi xin yi yi"},
    };
    for (const Case& c : cases) {
        int result = 0;
        EXPECT_EQ(Pinyin(c.text, c.separator, &result), c.expected) << c.text;
        // On success GetPY returns the length written without the terminator; for example, yi xin
        // yi yi gives 12.
        EXPECT_EQ(result, static_cast<int>(std::string(c.expected).size())) << c.text;
    }
}

TEST(GetPYTest, TextWithoutTokensFails) {
    // Text with no syllable and no ASCII run gives an empty string and 0, including punctuation,
    // spaces and a kana character.
    for (const char* text : {"", "，。！？", "   ", "ぁ"}) {
        int result = 1;
        EXPECT_EQ(Pinyin(text, " ", &result), "") << text;
        EXPECT_EQ(result, 0) << text;
    }
    std::array<char, 8> out;
    out.fill('#');
    // A null text returns 0 and still writes the terminator into out.
    EXPECT_EQ(GetPY(nullptr, out.data(), 8, " "), 0);
    EXPECT_EQ(out[0], '\0');
    // A lone lead byte at the end and a null separator.
    EXPECT_EQ(GetPY("ab\xD2", out.data(), 8, nullptr), 2);
    // The trailing lone lead byte is dropped, leaving just the ASCII run ab, of length 2.
    EXPECT_STREQ(out.data(), "ab");
}

TEST(GetPYTest, NeverWritesPastOutSizeAndKeepsWholeSyllables) {
    const std::string text = gbk::Literal("一心一意");
    struct Case {
        int outSize;
        int result;
        const char* out;  // null: nothing written at all
    };
    // outSize counts the terminator, and only whole syllables are written. The result stays -1
    // until all 12 bytes plus the terminator fit at 13. For example, size 7 holds yi xin (6 bytes
    // and the terminator) but not the next " yi", and size 2 cannot hold yi with its terminator.
    const Case cases[] = {
        {0, -1, nullptr},
        {1, -1, ""},
        {2, -1, ""},
        {3, -1, "yi"},
        {6, -1, "yi"},
        {7, -1, "yi xin"},
        {10, -1, "yi xin yi"},
        {12, -1, "yi xin yi"},
        {13, 12, "yi xin yi yi"},
        {14, 12, "yi xin yi yi"},
    };
    for (const Case& c : cases) {
        std::array<char, 32> buffer;
        buffer.fill('#');
        EXPECT_EQ(GetPY(text.c_str(), buffer.data(), c.outSize, " "), c.result) << c.outSize;
        // Every byte from outSize on must still hold the # fill.
        for (std::size_t i = static_cast<std::size_t>(c.outSize); i < buffer.size(); ++i)
            ASSERT_EQ(buffer[i], '#') << "byte " << i << " written with outSize " << c.outSize;
        if (c.out != nullptr) {
            EXPECT_STREQ(buffer.data(), c.out) << c.outSize;
        }
    }
    // A null buffer or a negative size returns -1 and writes nothing.
    EXPECT_EQ(GetPY(text.c_str(), nullptr, 10, " "), -1);
    std::array<char, 4> small{'#', '#', '#', '#'};
    EXPECT_EQ(GetPY(text.c_str(), small.data(), -5, " "), -1);
    EXPECT_EQ(small[0], '#');
}

TEST(MakeKeyPinyinTest, CutsAtASyllableBoundaryWithin51Bytes) {
    // The key has no separator, a NUL byte ends the text (giving only yixin), and text without
    // tokens gives an empty key.
    EXPECT_EQ(MakeKeyPinyin(gbk::Literal("一心一意")), "yixinyiyi");
    EXPECT_EQ(MakeKeyPinyin(gbk::Literal("一心") + std::string(1, '\0') + gbk::Literal("一意")),
              "yixin");
    EXPECT_EQ(MakeKeyPinyin("!?"), "");
    // 19 characters of six letters each: eight whole syllables (48 bytes) fit, a ninth not.
    std::string text;
    for (int i = 0; i < 19; ++i)
        text += gbk::Literal("庄");
    std::string expected;
    for (int i = 0; i < 8; ++i)
        expected += "zhuang";
    // 8 syllables of 6 letters make 48 bytes. A ninth would reach 54, past the 51-byte limit, so
    // it is left out whole instead of being cut.
    EXPECT_EQ(MakeKeyPinyin(text), expected);
}

TEST(PinyinTableTest, EveryCommonCharacterHasAPlainSyllable) {
    // The 3755 characters of GB2312 level 1 (rows 0xB0..0xD7), the everyday characters.
    for (unsigned lead = 0xB0; lead <= 0xD7; ++lead) {
        for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) {
            if (lead == 0xD7 && trail > 0xF9)
                break;  // the row ends early
            const std::string_view syllable = platform::pinyin_table::SyllableOf(
                static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
            // ASSERT stops at the first bad cell and prints its lead and trail bytes in hex.
            ASSERT_TRUE(IsLowercaseWord(syllable)) << std::hex << lead << " " << trail;
        }
    }
    EXPECT_EQ(platform::pinyin_table::SyllableOf(0xA3, 0xAC), "");  // a full-width comma
    EXPECT_EQ(platform::pinyin_table::SyllableOf(0x81, 0x7F), "");  // no GBK character
}

// Each phrase lists one space-separated syllable per character. The number of GBK characters,
// stepped with NextChar, must equal the number of syllables, and each syllable must be a lowercase
// word.
TEST(PinyinPhrasesTest, EveryPhraseHasOneSyllablePerCharacter) {
    for (const platform::PhraseReading& phrase : platform::PhraseReadings()) {
        const std::string text = gbk::Literal(phrase.text);
        std::size_t characters = 0;
        for (std::size_t i = 0; i < text.size(); i = gbk::NextChar(text, i))
            ++characters;
        std::size_t syllables = 0;
        std::string_view rest = phrase.syllables;
        while (!rest.empty()) {
            const std::size_t space = rest.find(' ');
            EXPECT_TRUE(IsLowercaseWord(rest.substr(0, space))) << phrase.text;
            ++syllables;
            // With no space left, the last syllable was the whole rest, so the loop ends.
            rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
        }
        EXPECT_EQ(syllables, characters) << phrase.text;
    }
}
