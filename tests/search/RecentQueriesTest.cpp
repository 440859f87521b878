/*
 * Checks CRecentQueries against an in-memory registry store that m_useStore makes current for each
 * test. Load reads numbered "Idiom" values from the recent-queries key up to a capacity. Add
 * stores a new text in the registry, and Texts returns the list held in memory. The tests compare
 * that list with the raw registry values that Values reads back. They also cover one case where
 * the store is a file path that is really a folder.
 */
#include "search/RecentQueries.h"

#include "platform/Gbk.h"
#include "platform/RegistryFile.h"
#include "platform/RegistryKey.h"
#include "platform/RegistryMemory.h"
#include "platform/RegistryText.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

using namespace platform;

namespace {

constexpr RegistryRoot kLm = RegistryRoot::LocalMachine;
const std::string kKey(CRecentQueries::kRecentKeyPath);

class RecentQueriesTest : public ::testing::Test {
  protected:
    MemoryRegistryStore m_store;
    // Members are built in declaration order, so m_store exists before the scoped binding points
    // at it and outlives it.
    ScopedRegistryStore m_useStore{m_store};

    // The texts of Idiom0, Idiom1, ... as the registry holds them (missing ones as "-").
    std::vector<std::string> Values(int count) {
        std::vector<std::string> texts;
        // A separate key over m_store reads what was actually written, not the list CRecentQueries
        // keeps in memory.
        RegistryKey key(m_store);
        key.Open(kLm, kKey);
        for (int i = 0; i < count; ++i) {
            texts.push_back(key.QueryString("Idiom" + std::to_string(i), 256).value_or("-"));
        }
        return texts;
    }
};

// For example, {1, 2} gives "Q1", "Q2".
std::vector<std::string> Texts(std::initializer_list<int> numbers) {
    std::vector<std::string> texts;
    for (const int n : numbers)
        texts.push_back("Q" + std::to_string(n));
    return texts;
}

}  // namespace

TEST_F(RecentQueriesTest, EleventhAddShiftsTheRegistryAndDropsTheOldestText) {
    CRecentQueries recent;
    recent.Load(10);
    EXPECT_EQ(m_store.OpenKey(kLm, kKey), RegistryStatus::Ok);  // created empty
    for (int n = 1; n <= 10; ++n)
        EXPECT_TRUE(recent.Add("Q" + std::to_string(n), 10));
    std::vector<std::string> filled = Texts({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    filled.push_back("-");
    EXPECT_EQ(Values(11), filled);
    EXPECT_EQ(recent.Texts(), Texts({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    // At capacity 10 the eleventh add drops Q1, moves Q2..Q10 down one slot each and writes Q11
    // into Idiom9.
    EXPECT_TRUE(recent.Add("Q11", 10));
    const auto expected = Texts({2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    EXPECT_EQ(recent.Texts(), expected);
    EXPECT_EQ(Values(10), expected);
    EXPECT_EQ(Values(11).back(), "-");  // nothing written past the capacity

    // A fresh object loading from the registry proves the shift was stored and not only held in
    // memory.
    CRecentQueries reloaded;
    reloaded.Load(10);
    EXPECT_EQ(reloaded.Texts(), expected);
}

TEST_F(RecentQueriesTest, RepeatsAndEmptyTextsChangeNothing) {
    CRecentQueries recent;
    recent.Load(10);
    ASSERT_TRUE(recent.Add(gbk::Literal("一心一意"), 10));
    ASSERT_TRUE(recent.Add("Q2", 10));
    // A copy of the whole store, so the refused adds below can be shown to have written nothing.
    const MemoryRegistryStore before = m_store;
    EXPECT_FALSE(recent.Add(gbk::Literal("一心一意"), 10));
    // This is a 7-byte string with an embedded NUL; only "Q2" counts, so it is a repeat.
    EXPECT_FALSE(recent.Add(std::string("Q2\0tail", 7), 10));  // the text ends at its NUL
    EXPECT_FALSE(recent.Add("", 10));
    EXPECT_FALSE(recent.Add("Q3", 0));  // no room at all
    EXPECT_EQ(recent.Texts(), (std::vector<std::string>{gbk::Literal("一心一意"), "Q2"}));
    EXPECT_EQ(FormatRegistryText(m_store), FormatRegistryText(before));

    // A text too long for the 256-byte value is cut on a character boundary, and reads back.
    std::string longText;
    // Each GBK character is 2 bytes, so 200 of them make 400 bytes. The 256-byte value keeps 127
    // characters (254 bytes), because a 255th byte would split a character.
    for (int i = 0; i < 200; ++i)
        longText += gbk::Literal("长");
    ASSERT_TRUE(recent.Add(longText, 10));
    EXPECT_EQ(recent.Texts().back().size(), 254u);
    CRecentQueries reloaded;
    reloaded.Load(10);
    EXPECT_EQ(reloaded.Texts(), recent.Texts());
}

TEST_F(RecentQueriesTest, LoadSkipsUnsuitableValuesAndAddFillsTheFirstGap) {
    {
        RegistryKey key(m_store);
        ASSERT_EQ(key.Create(kLm, kKey), RegistryStatus::Ok);
        key.SetString("Idiom0", "A");
        // Unsuitable values follow: a DWORD, a string without a NUL and a string one byte too
        // long. "Idiom06" also fails to match Idiom6. The REG_EXPAND_SZ value "B" is accepted.
        key.SetDword("Idiom1", 5);
        key.SetValue("Idiom2", {kRegSz, "no NUL"});
        key.SetValue("Idiom3", {kRegExpandSz, std::string("B\0", 2)});
        key.SetString("Idiom4", std::string(256, 'L'));  // 257 bytes with its NUL
        key.SetString("idiom5", "C");                    // names ignore case
        key.SetString("Idiom06", "not Idiom6");
        key.SetString("Idiom7", "D");
        key.SetString("Idiom8", "beyond the capacity");
    }
    CRecentQueries recent;
    recent.Load(8);
    // Capacity 8 reads Idiom0..Idiom7, so the Idiom8 value is left out.
    EXPECT_EQ(recent.Texts(), (std::vector<std::string>{"A", "B", "C", "D"}));
    recent.Load(INT_MAX);  // a capacity from a hand-edited registry costs nothing
    // Idiom8 now falls inside the capacity and is read as well.
    EXPECT_EQ(recent.Texts(),
              (std::vector<std::string>{"A", "B", "C", "D", "beyond the capacity"}));

    recent.Load(8);
    // The new text goes into the first unusable slot, Idiom1, and the other slots keep their
    // values. In memory it is still appended after D.
    ASSERT_TRUE(recent.Add("E", 8));
    EXPECT_EQ(Values(9), (std::vector<std::string>{"A", "E", "-", "B", "-", "C", "-", "D",
                                                   "beyond the capacity"}));
    EXPECT_EQ(recent.Texts(), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
}

TEST_F(RecentQueriesTest, KeyThatCannotBeOpenedLeavesTheRegistryAlone) {
    TempDir dir;
    // The store's file path is made a directory, so the key can never be opened.
    FileRegistryStore unreadable(dir.File("registry.reg"));
    std::filesystem::create_directories(unreadable.Path());
    ScopedRegistryStore use(unreadable);
    CRecentQueries recent;
    recent.Load(10);
    EXPECT_TRUE(recent.Texts().empty());
    // Add still succeeds in memory, and the directory is left untouched.
    EXPECT_TRUE(recent.Add("Q1", 10));
    EXPECT_EQ(recent.Texts(), Texts({1}));
    EXPECT_TRUE(std::filesystem::is_directory(unreadable.Path()));
}
