/*
 * Tests RegistryKey over an in-memory store: opening, creating and closing keys, setting and
 * reading values, and the rules for names and paths. Key paths and value names compare without
 * regard to case, but each keeps its first spelling. A path is split only on a backslash byte that
 * is not the second byte of a two-byte character. Reads follow fixed rules on data size, type,
 * terminating NUL and buffer length.
 */
#include "platform/RegistryKey.h"

#include "platform/Gbk.h"
#include "platform/RegistryMemory.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr RegistryRoot kLm = RegistryRoot::LocalMachine;

}  // namespace

TEST(RegistryKeyTest, KeysAndValuesFollowTheRegistryRules) {
    MemoryRegistryStore store;
    RegistryKey key(store);
    EXPECT_EQ(key.Open(kLm, "SOFTWARE\\Brambletok"), RegistryStatus::NotFound);
    EXPECT_FALSE(key.IsOpen());
    EXPECT_EQ(key.SetDword("AutoRun", 1), RegistryStatus::NotFound);  // no key open

    ASSERT_EQ(key.Create(kLm, "SOFTWARE\\Brambletok\\Quillmere"), RegistryStatus::Ok);
    EXPECT_EQ(key.SetDword("AutoRun", 1), RegistryStatus::Ok);
    EXPECT_EQ(key.SetString("TextFontName", gbk::Literal("宋体")), RegistryStatus::Ok);
    // Only the data changes; the name keeps its first spelling AutoRun, as ValueNames shows.
    EXPECT_EQ(key.SetDword("autorun", 0), RegistryStatus::Ok);  // same value, other case
    EXPECT_EQ(key.ValueNames(), (std::vector<std::string>{"AutoRun", "TextFontName"}));
    EXPECT_EQ(key.QueryDword("AUTORUN"), 0u);
    EXPECT_EQ(key.DeleteValue("Missing"), RegistryStatus::NotFound);
    EXPECT_EQ(key.DeleteValue("textfontname"), RegistryStatus::Ok);
    EXPECT_EQ(key.QueryValue("TextFontName"), std::nullopt);
    EXPECT_TRUE(key.Close());

    // Parents exist; another root does not share keys; paths compare without case.
    EXPECT_EQ(key.Open(kLm, "software\\BRAMBLETOK"), RegistryStatus::Ok);
    EXPECT_EQ(key.Open(RegistryRoot::CurrentUser, "SOFTWARE"), RegistryStatus::NotFound);
    EXPECT_EQ(key.Open(kLm, ""), RegistryStatus::Ok);  // the root itself

    // A two-byte character ending in the byte of a backslash does not split the path.
    const std::string oneComponent = "A" + gbk::Literal("乗") + "B";
    // Guards the premise: the case only tests anything if the trail byte really equals the
    // separator byte.
    ASSERT_EQ(static_cast<unsigned char>(oneComponent[2]), 0x5C);
    EXPECT_EQ(key.Create(kLm, oneComponent), RegistryStatus::Ok);
    EXPECT_EQ(key.Open(kLm, "B"), RegistryStatus::NotFound);

    // Refused paths have an empty component from a doubled, trailing or leading backslash, a
    // control character, or a byte that forms no whole character.
    const std::string refused[] = {"a\\\\b", "a\\", "\\a", "a\x01", std::string("a\xD2", 2)};
    for (const std::string& path : refused) {
        EXPECT_EQ(key.Create(kLm, path), RegistryStatus::InvalidName) << path;
    }
    ASSERT_EQ(key.Create(kLm, "K"), RegistryStatus::Ok);
    // Value names are checked too: a newline in a name is refused.
    EXPECT_EQ(key.SetDword("line\nbreak", 1), RegistryStatus::InvalidName);
}

TEST(RegistryKeyTest, ReadsFollowTheBufferRules) {
    struct Case {
        const char* label;
        RegistryValue value;
        std::optional<std::uint32_t> dword;
        std::optional<std::string> text;
    };
    const std::string font = gbk::Literal("宋体");
    // QueryDword answers only when the data is exactly four bytes, read little-endian whatever the
    // type, so abc plus NUL gives 0x00636261. QueryString answers only for string types whose data
    // holds a NUL. It returns the text before the first NUL, and the whole data, NUL included,
    // must fit the buffer: with 256, 255 characters plus NUL fit, while 256 plus NUL do not.
    const Case cases[] = {
        {"dword", {kRegDword, DwordBytes(42)}, 42u, std::nullopt},
        {"4 binary bytes read as a number",
         {kRegBinary, "\x01\x02\x03\x04"},
         0x04030201u,
         std::nullopt},
        {"2 bytes are no 4-byte value", {kRegBinary, "\x01\x02"}, std::nullopt, std::nullopt},
        {"string", {kRegSz, font + '\0'}, std::nullopt, font},
        {"expand string, not expanded",
         {kRegExpandSz, std::string("%HOME%\0", 7)},
         std::nullopt,
         "%HOME%"},
        {"3 characters and NUL", {kRegSz, std::string("abc\0", 4)}, 0x00636261u, "abc"},
        {"no terminating NUL", {kRegSz, "abc"}, std::nullopt, std::nullopt},
        {"empty data", {kRegSz, ""}, std::nullopt, std::nullopt},
        {"text stops at the first NUL", {kRegSz, std::string("ab\0cd\0", 6)}, std::nullopt, "ab"},
        {"256 bytes fit",
         {kRegSz, std::string(255, 'x') + '\0'},
         std::nullopt,
         std::string(255, 'x')},
        {"257 bytes do not", {kRegSz, std::string(256, 'x') + '\0'}, std::nullopt, std::nullopt},
        {"not a string type", {kRegBinary, std::string("abc\0", 4)}, 0x00636261u, std::nullopt},
    };
    MemoryRegistryStore store;
    RegistryKey key(store);
    ASSERT_EQ(key.Create(kLm, "K"), RegistryStatus::Ok);
    for (const Case& c : cases) {
        // SetValue replaces the data under V each time, so no case sees the one before it.
        ASSERT_EQ(key.SetValue("V", c.value), RegistryStatus::Ok);
        EXPECT_EQ(key.QueryDword("V"), c.dword) << c.label;
        EXPECT_EQ(key.QueryString("V", 256), c.text) << c.label;
    }
}
