/*
 * Tests the format helpers: record encoding and decoding, ScrambleBlock, the fixed byte offsets of
 * header and index entry fields, and how SetFieldText and FieldText cut text to a field. Expected
 * bytes are written as plain text. Scrambled output is turned back into plain text with
 * ScrambleBlock, which the tests show restores its input when applied twice.
 */
#include "library/LibraryFormat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace std::string_literals;

// Scrambling a copy of stored bytes gives the plain form, because ScrambleBlock undoes itself.
std::string Plain(const std::string& stored, std::string_view key, int modulus) {
    std::string out = stored;
    ScrambleBlock(reinterpret_cast<std::uint8_t*>(out.data()), out.size(), key, modulus);
    return out;
}

const std::uint8_t* Bytes(const std::string& s) {
    return reinterpret_cast<const std::uint8_t*>(s.data());
}

template <std::size_t N>
std::string AsString(const std::array<std::uint8_t, N>& bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), N);
}

IdiomRecord Record(std::string pinyin, std::string explanation) {
    IdiomRecord r;
    r.pinyin = std::move(pinyin);
    r.explanation = std::move(explanation);
    return r;
}

// Each field is "$", a tag byte, its text and a 0. Pinyin (tag 7) and explanation (tag 1) are
// written even when empty. The optional fields follow in tag order 3, 2, 5, 6, 4, as the last case
// shows, and a CR LF inside a text is kept as it is.
TEST(RecordEncoding, KnownBytesAndRoundTrip) {
    IdiomRecord withExample = Record("abc", "x");
    withExample.example = "y";
    IdiomRecord everything = Record("p", "e");
    everything.source = "s";
    everything.example = "x";
    everything.synonyms = "y";
    everything.antonyms = "a";
    everything.note = "n";
    everything.explanation = "line\r\nline";
    const struct {
        const char* name;
        IdiomRecord record;
        std::string plain;
    } cases[] = {
        {"pinyin and explanation only", Record("abc", "x"), "$\7abc\0$\1x\0"s},
        {"an example follows them", withExample, "$\7abc\0$\1x\0$\3y\0"s},
        {"both empty still written", Record("", ""), "$\7\0$\1\0"s},
        {"optional fields in their order", everything,
         "$\7p\0$\1line\r\nline\0$\3x\0$\2s\0$\5a\0$\6n\0$\4y\0"s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EncodeRecord(c.record, false), c.plain);
        const std::string scrambled = EncodeRecord(c.record, true);
        EXPECT_EQ(Plain(scrambled, kEntryKey, kEntryKeyModulus), c.plain);
        // decoded starts with stale values, so the comparison shows DecodeRecord clears fields
        // that the bytes do not contain, such as note "old".
        IdiomRecord decoded = Record("old", "old");
        decoded.note = "old";
        DecodeRecord(Bytes(scrambled), scrambled.size(), true, decoded);
        EXPECT_EQ(decoded, c.record);
        // The same stale-free record must come from the plain bytes read with scrambled set to
        // false.
        DecodeRecord(Bytes(c.plain), c.plain.size(), false, decoded);
        EXPECT_EQ(decoded, c.record);
    }
}

TEST(RecordDecoding, MalformedBytesFollowTheDecoderRules) {
    const struct {
        const char* name;
        std::string plain;
        IdiomRecord expected;
    } cases[] = {
        {"$ before a byte that is no tag is text", "$\7a$b\0$\1$\0"s, Record("a$b", "$")},
        {"a field given twice takes the later text", "$\7a\0$\7b\0"s, Record("b", "")},
        {"a tag outside 1..7 sends its text nowhere", "$\10zz\0$\1e\0"s, Record("", "e")},
        {"text before any tag goes nowhere", "abc\0$\1e\0"s, Record("", "e")},
        {"text after the last 0 is dropped", "$\7a\0$\1tail"s, Record("a", "")},
        {"a lone $ at the end", "$\7a\0$"s, Record("a", "")},
        {"a field ending in a lone lead byte keeps it", "$\7\xD2\xBB\xB0\0"s,
         Record("\xD2\xBB\xB0", "")},
        {"no bytes at all", ""s, Record("", "")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stale synonyms must also end up empty in every case, including the one with no
        // bytes.
        IdiomRecord decoded = Record("stale", "stale");
        decoded.synonyms = "stale";
        DecodeRecord(Bytes(c.plain), c.plain.size(), false, decoded);
        EXPECT_EQ(decoded, c.expected);
    }
}

// On a zero block each byte k becomes kHeaderKey[k % 25] XOR (k % 256); at k = 300 that is key
// byte 0 XOR 44.
TEST(ScrambleBlock, ZeroHeaderGivesKeyXorPositionAndTwiceRestores) {
    std::string block(kHeaderSize, '\0');
    ScrambleBlock(reinterpret_cast<std::uint8_t*>(block.data()), block.size(), kHeaderKey,
                  kHeaderKeyModulus);
    for (std::size_t k = 0; k < kHeaderSize; ++k) {
        ASSERT_EQ(static_cast<std::uint8_t>(block[k]),
                  static_cast<std::uint8_t>(kHeaderKey[k % 25]) ^ (k % 256))
            << "at " << k;
    }
    EXPECT_EQ(Plain(block, kHeaderKey, kHeaderKeyModulus), std::string(kHeaderSize, '\0'));
}

// Expected layout: magic at 0 to 7, then "\0\x01" at 8 and 9, the version at 12, the time at 16
// (year 2024 = 0x07E8, stored E8 07), milliseconds at 30, the entry count at 32 and the credits at
// 136, all little-endian.
TEST(HeaderLayout, FieldsAtTheirOffsetsLittleEndian) {
    LibraryHeader header;
    std::memcpy(header.magic, "FFIdmIdx", 8);
    header.scrambled = 1;
    header.fileVersion = 0x01020304;
    // Since parsed.dayOfWeek comes out as 3, the third value in this list is the day of the week.
    header.updateTime = {2024, 5, 3, 16, 10, 20, 30, 0x0A0B};
    header.entryCount = 0xA1B2C3D4;
    SetFieldText(header.credits, "hello");

    const std::string stored = AsString(SerializeHeader(header));
    const std::string plain = Plain(stored, kHeaderKey, kHeaderKeyModulus);
    EXPECT_EQ(plain.substr(0, 10), "FFIdmIdx\0\x01"s);
    EXPECT_EQ(plain.substr(12, 4), "\x04\x03\x02\x01"s);
    EXPECT_EQ(plain.substr(16, 4), "\xE8\x07\x05\x00"s);  // year 2024, month 5
    EXPECT_EQ(plain.substr(30, 2), "\x0B\x0A"s);          // milliseconds
    EXPECT_EQ(plain.substr(32, 4), "\xD4\xC3\xB2\xA1"s);
    EXPECT_EQ(plain.substr(136, 6), "hello\0"s);

    // Parsing the stored bytes and serializing them again must give the same bytes.
    const LibraryHeader parsed = ParseHeader(Bytes(stored));
    EXPECT_EQ(AsString(SerializeHeader(parsed)), stored);
    EXPECT_EQ(parsed.entryCount, 0xA1B2C3D4u);
    EXPECT_EQ(parsed.updateTime.dayOfWeek, 3);
}

// The entry text starts at 0, keyPinyin at 40, the record offset at 92 and the length at 96, for
// 100 bytes in all; the scrambled form differs only by the key applied by position in the entry.
TEST(EntryLayout, FieldsAtTheirOffsetsAndScrambledByPositionInTheEntry) {
    IdiomIndexEntry entry;
    SetFieldText(entry.text, "ab");
    SetFieldText(entry.keyPinyin, "k");
    entry.recordOffset = 0x01020304;
    entry.recordLength = 0x0A0B0C0D;

    const std::string plain = AsString(SerializeEntry(entry, false));
    EXPECT_EQ(plain.substr(0, 3), "ab\0"s);
    EXPECT_EQ(plain.substr(40, 2), "k\0"s);
    EXPECT_EQ(plain.substr(92), "\x04\x03\x02\x01\x0D\x0C\x0B\x0A"s);

    const std::string stored = AsString(SerializeEntry(entry, true));
    EXPECT_EQ(Plain(stored, kEntryKey, kEntryKeyModulus), plain);
    for (bool scrambled : {false, true}) {
        const IdiomIndexEntry parsed =
            ParseEntry(Bytes(AsString(SerializeEntry(entry, scrambled))), scrambled);
        EXPECT_EQ(AsString(SerializeEntry(parsed, false)), plain);
    }
}

TEST(EntryLayout, FieldsWithoutTerminatorNeverReachPastTheirWidth) {
    // The text field is 40 bytes wide and keyPinyin is 52; filled with no 0, they read back as 39
    // and 51 bytes, so no read goes past a field.
    const std::string plain = std::string(40, 'a') + std::string(52, 'b') + std::string(8, '\0');
    const IdiomIndexEntry entry = ParseEntry(Bytes(plain), false);
    EXPECT_EQ(FieldText(entry.text), std::string(39, 'a'));
    EXPECT_EQ(FieldText(entry.keyPinyin), std::string(51, 'b'));
}

TEST(SetFieldText, CutsInsideTheFieldWithoutSplittingACharacter) {
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"abc", "abc"},       {"abcd", "abc"}, {"a\xD2\xBB", "a\xD2\xBB"},
        {"ab\xD2\xBB", "ab"},  // the character would need the terminator's byte
        {"ab\xB0", "ab\xB0"},  // a lone lead byte that fits is kept
        {"abc\xB0", "abc"},
    };
    // A 4-byte field holds at most 3 text bytes plus the terminator. "a\xD2\xBB" fits, but in
    // "ab\xD2\xBB" the pair would need byte 3, so it is dropped whole. A single trailing \xB0 is
    // kept only if it fits within byte 2.
    for (const auto& c : cases) {
        char field[4];
        // Filling the field with 'x' first shows that SetFieldText writes the 0 at field[3]
        // itself.
        std::memset(field, 'x', sizeof field);
        SetFieldText(field, c.text);
        EXPECT_EQ(FieldText(field), c.expected) << c.text;
        EXPECT_EQ(field[3], '\0') << c.text;
    }
    IdiomIndexEntry entry;
    // 60 bytes are cut to kMaxKeyPinyinBytes.
    SetFieldText(entry.keyPinyin, std::string(60, 'z'));
    EXPECT_EQ(FieldText(entry.keyPinyin).size(), kMaxKeyPinyinBytes);
}

}  // namespace
