/*
 * Tests the text form of the registry: FormatRegistryText writes a store as .reg-style text, and
 * ParseRegistryText reads such text into a MemoryRegistryStore. One test round-trips a store
 * holding many value shapes. Another feeds text full of bad lines and checks that only the sound
 * values survive. The last feeds every prefix and many randomly damaged copies of a formatted
 * text, checking that parsing never fails and that its result formats to a stable text.
 */
#include "platform/RegistryText.h"

#include "platform/Gbk.h"

#include <gtest/gtest.h>

#include <random>

using namespace platform;

namespace {

constexpr RegistryRoot kLm = RegistryRoot::LocalMachine;

// Keys (root, spelling) with their values, for comparing stores.
using Snapshot = std::vector<std::pair<std::pair<RegistryRoot, std::string>,
                                       std::vector<std::pair<std::string, RegistryValue>>>>;

// Copies each key's root, spelling and values in the order Keys yields them, so two snapshots are
// equal only when keys, spellings, values and value order all match.
Snapshot Snap(const MemoryRegistryStore& store) {
    Snapshot snapshot;
    for (const auto& [id, key] : store.Keys()) {
        snapshot.push_back({{key.root, key.path}, key.values});
    }
    return snapshot;
}

}  // namespace

TEST(RegistryTextTest, FormatThenParseKeepsEveryKeyAndByte) {
    MemoryRegistryStore store;
    const std::string options = "SOFTWARE\\Brambletok\\Quillmere\\Options";
    ASSERT_EQ(store.CreateKey(kLm, options), RegistryStatus::Ok);
    // A string with exactly one final NUL is written as quoted text, while data without it, like
    // NoNul, is written as hex(1) bytes. The other values probe escapes, embedded and missing
    // NULs, empty and short data, a type number with no named constant, and the empty default
    // name, which is written as @.
    const std::pair<std::string, RegistryValue> values[] = {
        {"AutoRun", {kRegDword, DwordBytes(1)}},
        {"TextFontName", {kRegSz, gbk::Literal("宋体") + '\0'}},
        {"Quotes", {kRegSz, std::string("a\"b\\c\0", 6)}},
        {"NoNul", {kRegSz, "abc"}},
        {"TwoNuls", {kRegSz, std::string("a\0b\0", 4)}},
        {"Newline", {kRegSz, std::string("a\nb\0", 4)}},
        {"NotGbk", {kRegSz, std::string("\xD2\0", 2)}},
        {"Expand", {kRegExpandSz, std::string("%HOME%\0", 7)}},
        {"Long", {kRegBinary, std::string(60, '\xAB')}},
        {"Empty", {kRegBinary, ""}},
        {"ShortDword", {kRegDword, "\x01\x02"}},
        {"Qword", {11, std::string(8, '\x7F')}},
        {"", {kRegSz, std::string("default\0", 8)}},
        {gbk::Literal("墨澜通"), {kRegSz, std::string("/usr/bin/quillmere\0", 19)}},
    };
    for (const auto& [name, value] : values) {
        ASSERT_EQ(store.SetValue(kLm, options, name, value), RegistryStatus::Ok) << name;
    }
    ASSERT_EQ(
        store.CreateKey(RegistryRoot::CurrentUser, "Software\\" + gbk::Literal("乗") + "\\Empty"),
        RegistryStatus::Ok);

    const std::string text = FormatRegistryText(store);
    EXPECT_NE(text.find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brambletok\\Quillmere\\Options]\n"
                        "\"AutoRun\"=dword:00000001\n\"TextFontName\"=\"宋体\"\n"
                        "\"Quotes\"=\"a\\\"b\\\\c\"\n\"NoNul\"=hex(1):61,62,63\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\"Expand\"=hex(2):25,48,4f,4d,45,25,00\n"), std::string::npos) << text;
    EXPECT_NE(text.find("@=\"default\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n[HKEY_CURRENT_USER\\Software\\乗\\Empty]\n"), std::string::npos);

    // The round trip must keep every key, including the valueless one under the current user, and
    // every byte of every value.
    EXPECT_EQ(Snap(ParseRegistryText(text)), Snap(store));
}

TEST(RegistryTextTest, LinesThatCannotBeUnderstoodAreSkipped) {
    // Only Good, Str and Cont end up under K. Lines before any header or under an unknown root are
    // dropped, as are lines with bad numbers, hex, types, quotes, names or text, and value
    // deletions. A refused header, including a deletion header, makes the lines after it go
    // nowhere rather than into the previous key.
    const std::string text =
        "garbage line\n"
        "\"Orphan\"=dword:00000001\n"  // before any key
        "[HKEY_CLASSES_ROOT\\X]\n"
        "\"UnknownRoot\"=dword:00000001\n"
        "[HKEY_LOCAL_MACHINE\\K]\r\n"
        "  \"Good\" = dword:0000000A  \r\n"
        "\"TooLong\"=dword:123456789\n"
        "\"BadHex\"=hex:zz,00\n"
        "\"TrailingComma\"=hex:01,\n"
        "\"Unclosed\"=\"abc\n"
        "\"AfterQuote\"=\"abc\" x\n"
        "\"BadType\"=hex(zz):00\n"
        "\"Str\"=\"a\\\"b\\\\c\"\n"
        "NoQuotes=dword:00000001\n"
        "\"Deleted\"=-\n"
        "\"Bad\x01Name\"=dword:00000001\n"
        "\"NoGbkForm\"=\"\xF0\x9F\x98\x80\"\n"
        "\"BadUtf8\"=\"\xC3\"\n"
        "\"Cont\"=hex:01,02,\\\n"
        "  03\n"
        "[HKEY_LOCAL_MACHINE\\Bad\\\\Path]\n"
        "\"X\"=dword:00000001\n"
        "[-HKEY_LOCAL_MACHINE\\K]\n"
        "\"AfterDelete\"=dword:00000001\n"
        "[HKEY_LOCAL_MACHINE\\K\n"
        "\"Cut\"=hex:01,\\";  // a file cut inside a continued line
    MemoryRegistryStore store = ParseRegistryText(text);
    // Good shows that a trailing CR, spaces around the parts and uppercase hex digits are
    // accepted, and Cont shows a backslash carrying hex onto the next line.
    EXPECT_EQ(store.ValueNames(kLm, "K"), (std::vector<std::string>{"Good", "Str", "Cont"}));
    EXPECT_EQ(store.QueryValue(kLm, "K", "Good"), (RegistryValue{kRegDword, DwordBytes(10)}));
    EXPECT_EQ(store.QueryValue(kLm, "K", "Str"),
              (RegistryValue{kRegSz, std::string("a\"b\\c\0", 6)}));
    EXPECT_EQ(store.QueryValue(kLm, "K", "Cont"), (RegistryValue{kRegBinary, "\x01\x02\x03"}));
    EXPECT_EQ(store.OpenKey(kLm, "Bad"), RegistryStatus::NotFound);
    EXPECT_EQ(store.OpenKey(RegistryRoot::CurrentUser, "X"), RegistryStatus::NotFound);
}

TEST(RegistryTextTest, CutAndDamagedTextsParseToStoresThatWriteBackSoundly) {
    MemoryRegistryStore store;
    ASSERT_EQ(store.CreateKey(kLm, "SOFTWARE\\Brambletok\\Quillmere\\Recent"), RegistryStatus::Ok);
    for (int i = 0; i < 4; ++i) {
        store.SetValue(kLm, "SOFTWARE\\Brambletok\\Quillmere\\Recent", "Idiom" + std::to_string(i),
                       {kRegSz, gbk::Literal("一心一意") + '\0'});
    }
    store.SetValue(kLm, "SOFTWARE\\Brambletok\\Quillmere\\Recent", "Blob",
                   {kRegBinary, std::string(40, '\x11')});
    const std::string text = FormatRegistryText(store);

    // Every cut, and a fixed series of damaged copies: parsing never fails, and what it
    // gives is written as a text that reads back the same.
    std::vector<std::string> inputs;
    // Each prefix, from empty to the whole text, stands for a file cut at that byte.
    for (std::size_t n = 0; n <= text.size(); ++n)
        inputs.push_back(text.substr(0, n));
    // The fixed seed makes the same damaged copies on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 300; ++i) {
        std::string damaged = text;
        for (int j = 0; j < 4; ++j) {
            damaged[random() % damaged.size()] = static_cast<char>(random() % 256);
        }
        inputs.push_back(damaged);
    }
    for (const std::string& input : inputs) {
        const MemoryRegistryStore parsed = ParseRegistryText(input);
        const std::string written = FormatRegistryText(parsed);
        // The parsed store need not match the original; it must be a fixed point, so formatting
        // then parsing keeps it, and formatting again gives the same text.
        ASSERT_EQ(Snap(ParseRegistryText(written)), Snap(parsed)) << input;
        ASSERT_EQ(FormatRegistryText(ParseRegistryText(written)), written) << input;
    }
}
