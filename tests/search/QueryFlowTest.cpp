/*
 * Tests CQueryFlow, which keeps the current row and a back/forward history over a small idiom
 * library and turns typed text into either showing a row or a sound-alike search. Pinyin
 * conversion goes through FakePinyin, which records each text it gets and returns a set answer and
 * result, so tests can see when conversion happens and make it fail. Each test loads a fresh
 * library; rows are library positions, and A to X are row numbers, not idioms.
 */
#include "search/QueryFlow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "library/IdiomLibrary.h"
#include "platform/Gbk.h"
#include "support/SmallLibrary.h"

namespace {

std::string G(const char* utf8) {
    return gbk::Literal(utf8);
}

// A stand-in for GetPY that records what it was given and answers with a fixed pinyin.
struct FakePinyin {
    // Static so the plain function pointer given to CQueryFlow can reach them; SetUp resets all
    // three before each test.
    static inline std::vector<std::string> sources;
    static inline std::string answer = "xinxiang";
    static inline int result = 1;

    static int Convert(const char* text, char* out, int outSize, const char* separator) {
        // The flow must offer a 256-byte buffer and ask for no separator between syllables.
        EXPECT_EQ(outSize, 256);
        EXPECT_STREQ(separator, "");
        sources.emplace_back(text);
        std::memset(out, 0, static_cast<std::size_t>(outSize));
        // The answer is copied without a NUL of its own; the memset leaves the rest zero, so a
        // shorter answer ends in NUL, while a 300-byte one fills the buffer.
        std::memcpy(out, answer.data(), std::min<std::size_t>(answer.size(), outSize));
        return result;
    }
};

class QueryFlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FakePinyin::sources.clear();
        FakePinyin::answer = "xinxiang";
        FakePinyin::result = 1;
        std::vector<SmallIdiom> idioms = {
            {G("心想事成"), "xinxiang", {}},
            {"XinXiang", "zzzz", {}},  // an idiom text of letters is never looked up
            {"ai bu", "aibu", {}},
            {G("一心一意"), "yixinyiyi", {}},
        };
        // Four one-letter idioms bring the library to eight rows, enough for the row numbers the
        // tests use.
        for (char c = 'a'; c < 'e'; ++c)
            idioms.push_back({std::string(1, c), "zz", {}});
        ASSERT_TRUE(LoadSmallLibrary(m_library, m_dir, idioms));
    }

    // Makes each row current in turn, as selecting it in the list does.
    void Show(std::initializer_list<int> rows) {
        for (int row : rows)
            m_flow.SelectRow(row);
    }

    TempDir m_dir;
    CIdiomLibrary m_library;
    CQueryFlow m_flow{m_library, &FakePinyin::Convert};
};

using History = std::vector<std::int32_t>;
constexpr int A = 0, B = 1, C = 2, D = 3, X = 4;

// With items A B C D and the position on B, the new row X keeps the items before B, then the items
// from the end back to B in reverse, then X. That gives A D C B X, so going back from X retraces
// B, C and D before reaching A.
TEST_F(QueryFlowTest, NewRowAfterGoingBackRetracesTheWayBack) {
    Show({A, B, C, D});
    m_flow.Back();
    EXPECT_EQ(m_flow.Back().row, B);
    Show({X});
    EXPECT_EQ(m_flow.GetHistory(), (History{A, D, C, B, X}));
    EXPECT_EQ(m_flow.GetHistoryPos(), 4);
    EXPECT_TRUE(m_flow.CanBack());
    EXPECT_FALSE(m_flow.CanForward());
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        const RowChange change = m_flow.Back();
        EXPECT_TRUE(change.changed);
        shown.push_back(change.row);
    }
    EXPECT_EQ(shown, (std::vector<int>{B, C, D, A}));
    EXPECT_EQ(m_flow.GetHistory().size(), 5u);  // walking the history records nothing
}

TEST_F(QueryFlowTest, BackAndForwardStopAtTheEndsAndEnableAccordingly) {
    EXPECT_FALSE(m_flow.CanBack());
    EXPECT_FALSE(m_flow.CanForward());
    EXPECT_EQ(m_flow.Back().row, -1);  // empty history: nothing happens
    EXPECT_EQ(m_flow.Forward().row, -1);
    EXPECT_EQ(m_flow.GetCurRow(), -1);

    Show({A, B});
    EXPECT_EQ(m_flow.Back().row, A);
    EXPECT_EQ(m_flow.GetHistoryPos(), 0);
    EXPECT_FALSE(m_flow.CanBack());
    EXPECT_TRUE(m_flow.CanForward());
    EXPECT_FALSE(m_flow.Back().changed);  // stays at the oldest item
    EXPECT_EQ(m_flow.Forward().row, B);
    EXPECT_EQ(m_flow.GetHistoryPos(), 1);
    EXPECT_FALSE(m_flow.CanForward());
}

TEST_F(QueryFlowTest, RepeatedRowIsRecordedOnceButReturnsAreRecorded) {
    // Showing the current row again adds nothing, but A after B is added, since A is no longer
    // current.
    Show({A, A});
    EXPECT_EQ(m_flow.GetHistory(), (History{A}));
    Show({B, A});
    EXPECT_EQ(m_flow.GetHistory(), (History{A, B, A}));
}

TEST_F(QueryFlowTest, NextAndPreviousWrapAroundTheList) {
    const int last = m_library.GetCount() - 1;
    EXPECT_EQ(m_flow.PreviousIdiom().row, last);  // no current row: the last idiom
    EXPECT_EQ(m_flow.NextIdiom().row, 0);
    EXPECT_EQ(m_flow.PreviousIdiom().row, last);
    EXPECT_EQ(m_flow.PreviousIdiom().row, last - 1);

    CIdiomLibrary empty;
    TempDir dir;
    ASSERT_TRUE(LoadSmallLibrary(empty, dir, {}));
    CQueryFlow flow(empty, &FakePinyin::Convert);
    EXPECT_EQ(flow.NextIdiom().row, -1);
    EXPECT_EQ(flow.PreviousIdiom().row, -1);
    EXPECT_EQ(flow.GetCurRow(), -1);
}

TEST_F(QueryFlowTest, FoundIdiomBecomesCurrentOnce) {
    const int row = m_library.FindIdiom(G("一心一意"));
    QueryOutcome outcome = m_flow.RunQuery(G("一心一意"));
    EXPECT_EQ(outcome.action, QueryOutcome::Action::ShowRow);
    EXPECT_EQ(outcome.row, row);
    EXPECT_TRUE(outcome.rowChanged);
    outcome = m_flow.RunQuery(G("一心一意"));  // already current: brought into view only
    EXPECT_EQ(outcome.action, QueryOutcome::Action::ShowRow);
    EXPECT_FALSE(outcome.rowChanged);
    EXPECT_EQ(m_flow.GetHistory(), (History{row}));
    EXPECT_TRUE(m_flow.CanSearchCurrent());
}

TEST_F(QueryFlowTest, LettersOnlyAreLowercasedPinyinWithoutLookup) {
    // Letters only are lowercased to xinxiang and scored as pinyin, without trying them as an
    // idiom text or calling the converter; only the idiom keyed xinxiang scores high enough.
    const QueryOutcome outcome = m_flow.RunQuery("XinXiang");
    EXPECT_EQ(outcome.action, QueryOutcome::Action::SoundAlike);
    ASSERT_EQ(outcome.soundAlikeCount, 1);  // "XinXiang" itself would score too low
    EXPECT_EQ(m_library.GetSoundAlikeResult(0), m_library.FindIdiom(G("心想事成")));
    EXPECT_FALSE(outcome.message);
    EXPECT_TRUE(FakePinyin::sources.empty());
    EXPECT_EQ(m_flow.GetCurRow(), -1);
}

TEST_F(QueryFlowTest, TextWithASpaceIsLookedUpThenConverted) {
    // Text with a space is first tried as an idiom text, which finds ai bu; only when that fails
    // is it converted.
    EXPECT_EQ(m_flow.RunQuery("ai bu").action, QueryOutcome::Action::ShowRow);
    const QueryOutcome outcome = m_flow.RunQuery(G("想 事"));
    EXPECT_EQ(outcome.action, QueryOutcome::Action::SoundAlike);
    EXPECT_EQ(FakePinyin::sources, std::vector<std::string>{G("想 事")});
    EXPECT_EQ(outcome.soundAlikeCount, 1);  // xinxiang, from the fake conversion
}

TEST_F(QueryFlowTest, FailuresComeBackAsMessages) {
    ASSERT_EQ(m_flow.RunQuery("xinxiang").soundAlikeCount, 1);

    // A result of 0 from the converter is a failure: no search runs, and the earlier sound-alike
    // results stay.
    FakePinyin::result = 0;
    QueryOutcome outcome = m_flow.RunQuery(G("无此成语"));
    EXPECT_EQ(outcome.action, QueryOutcome::Action::None);
    ASSERT_TRUE(outcome.message);
    EXPECT_EQ(outcome.message->text, "获取汉字拼音时失败！");
    EXPECT_EQ(outcome.message->caption, "拼音失败");
    EXPECT_EQ(outcome.message->icon, platform::MessageIcon::Error);
    EXPECT_EQ(m_library.GetSoundAlikeCount(), 1);  // earlier results stay

    FakePinyin::result = 1;
    FakePinyin::answer = "qqqq";
    outcome = m_flow.RunQuery(G("无此成语"));
    EXPECT_EQ(outcome.action, QueryOutcome::Action::SoundAlike);
    EXPECT_EQ(outcome.soundAlikeCount, 0);
    ASSERT_TRUE(outcome.message);
    EXPECT_EQ(outcome.message->text, "找不到成语[无此成语]！");  // the query, not its pinyin
    EXPECT_EQ(outcome.message->caption, "查询结束");
    EXPECT_EQ(outcome.message->icon, platform::MessageIcon::Information);

    // An empty query does nothing, and CanQuery reports that beforehand.
    EXPECT_EQ(m_flow.RunQuery("").action, QueryOutcome::Action::None);
    EXPECT_FALSE(CQueryFlow::CanQuery(""));
}

TEST_F(QueryFlowTest, LongTextIsCutOnACharacterBoundaryBeforeConversion) {
    // The text is 1 + 2 × 150 = 301 bytes. The cut keeps 255: the letter and 127 whole characters,
    // so no character is split.
    std::string text = "a";
    for (int i = 0; i < 150; ++i)
        text += G("心");                         // 301 bytes
    FakePinyin::answer = std::string(300, 'x');  // fills the whole output buffer
    m_flow.RunQuery(text);
    ASSERT_EQ(FakePinyin::sources.size(), 1u);
    EXPECT_EQ(FakePinyin::sources[0], text.substr(0, 255));  // "a" and 127 whole characters
}

TEST_F(QueryFlowTest, SearchCurrentUsesTheCurrentRowsKeyPinyin) {
    EXPECT_EQ(m_flow.SearchCurrentSoundAlike().action, QueryOutcome::Action::None);
    m_flow.SelectRow(m_library.FindIdiom(G("一心一意")));
    const QueryOutcome outcome = m_flow.SearchCurrentSoundAlike();
    EXPECT_EQ(outcome.action, QueryOutcome::Action::SoundAlike);
    ASSERT_EQ(outcome.soundAlikeCount, 1);
    EXPECT_EQ(m_library.GetSoundAlikeResult(0), m_flow.GetCurRow());
}

TEST_F(QueryFlowTest, AddingAndDeletingIdiomsKeepRowsOnTheirIdioms) {
    // Adding at row 3 moves each recorded row at 3 or above up by one, so 3 becomes 4 and 5
    // becomes 6, while 1 stays.
    Show({1, 3, 5});
    m_flow.OnIdiomAdded(3);
    EXPECT_EQ(m_flow.GetHistory(), (History{1, 4, 6}));
    EXPECT_EQ(m_flow.GetCurRow(), 6);

    // Row 4 is recorded but not current: its item goes, the current 6 shifts down to 5, and the
    // position moves back with it.
    m_flow.OnIdiomDeleted(4);
    EXPECT_EQ(m_flow.GetHistory(), (History{1, 5}));
    EXPECT_EQ(m_flow.GetHistoryPos(), 1);
    EXPECT_EQ(m_flow.GetCurRow(), 5);

    // Deleting the shown row: its items go, the position falls back to the nearest older
    // item, and no row is current.
    Show({1});
    // History 1 5 1 with the last 1 current: both 1s go and 5 shifts to 4.
    m_flow.OnIdiomDeleted(1);
    EXPECT_EQ(m_flow.GetHistory(), (History{4}));
    EXPECT_EQ(m_flow.GetHistoryPos(), 0);
    EXPECT_EQ(m_flow.GetCurRow(), -1);
    EXPECT_EQ(m_flow.Back().row, 4);  // an existing row
}

TEST_F(QueryFlowTest, DeletingARowMergesTheItemsAroundIt) {
    // Items 2 3 2 6 with the position on 3. Deleting 3 leaves two 2s side by side, which merge,
    // and 6 shifts to 5, giving 2 5. The position falls to the older 2, and no row is current.
    Show({2, 3, 2, 6});
    m_flow.Back();
    m_flow.Back();  // at 3
    m_flow.OnIdiomDeleted(3);
    EXPECT_EQ(m_flow.GetHistory(), (History{2, 5}));
    EXPECT_EQ(m_flow.GetHistoryPos(), 0);
    EXPECT_EQ(m_flow.GetCurRow(), -1);
}

}  // namespace
