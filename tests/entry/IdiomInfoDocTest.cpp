#include "entry/IdiomInfoDoc.h"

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

IdiomRecord Record(const char* pinyin, const char* explanation, const char* example = "",
                   const char* source = "") {
    IdiomRecord r;
    r.pinyin = G(pinyin);
    r.explanation = G(explanation);
    r.example = G(example);
    r.source = G(source);
    return r;
}

class IdiomInfoDocTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(LoadSmallLibrary(
            m_library, m_dir,
            {
                // Byte indices: py 0-1, 甲 2-3, 乙 4-5, ex 6-7, 丙 8-9.
                {G("主条"), "zhu", Record("py", "甲乙", "ex", "丙")},
                {G("两段"), "liang", Record("py", "解")},
                {G("无例"), "wu", Record("py", "ab", "", "s")},
                {G("长条"), "chang", Record("py", std::string(20000, 'x').c_str())},
                // Byte 10000 is the first byte of 兔.
                {G("半字"), "ban", Record("py", (std::string(9998, 'x') + "兔").c_str())},
            }));
    }

    void Load(const char* text) {
        ASSERT_TRUE(m_doc.LoadEntry(m_library, m_library.FindIdiom(G(text))));
    }

    void Select(int start, int end, int count) {
        m_doc.m_nSelStart = start;
        m_doc.m_nSelEnd = end;
        m_doc.m_nSelCount = count;
    }

    TempDir m_dir;
    CIdiomLibrary m_library;
    CIdiomInfoDoc m_doc;
};

TEST_F(IdiomInfoDocTest, SelectedTextTable) {
    Load("主条");
    struct Case {
        int start, end, count;
        std::string text;
    };
    const Case cases[] = {
        {0, 0, 0, ""},
        {4, 6, 1, G("乙\r\n例句：\r\n\te")},  // starts inside a field: no label for it
        {2, 3, 1, G("解释：\r\n\t甲")},       // ends on a second byte: the whole character
        {2, 4, 1, G("解释：\r\n\t甲") + G("乙").substr(0, 1)},  // ends on a first byte
        // Backward: the whole characters whose first byte lies in [end, start), as the
        // view marks them, never half a character at either end.
        {6, 4, -2, G("乙")},
        {8, 3, -5, G("乙\r\n例句：\r\n\tex")},
    };
    for (const Case& c : cases) {
        Select(c.start, c.end, c.count);
        EXPECT_EQ(m_doc.GetSelectedText(), c.text) << c.start << ".." << c.end;
        EXPECT_EQ(m_doc.HasSelection(), c.count != 0);
    }
}

TEST_F(IdiomInfoDocTest, TextTakesWhatTheDisplayMarks) {
    Load("主条");
    const int charStartOf[] = {0, 1, 2, 2, 4, 4, 6, 7, 8, 8};
    // Forward selections as the mouse makes them (the end on a character's last byte),
    // with one-byte and two-byte characters under the pointer, and backward ones.
    for (auto [start, end] : {std::pair{2, 5}, {1, 6}, {0, 9}, {8, 3}, {6, 4}, {9, 0}}) {
        Select(start, end, end >= start ? end - start + 1 : end - start);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(m_doc.IsSelectedForText(i), m_doc.IsSelectedForDisplay(charStartOf[i]))
                << start << ".." << end << " at " << i;
        }
    }
}

TEST_F(IdiomInfoDocTest, MouseSelectionKeepsTheSelectionBeforeEachMove) {
    Load("主条");
    Select(0, 9, 10);
    EXPECT_TRUE(m_doc.BeginMouseSelection(4));  // a selection was marked: clear the view
    EXPECT_FALSE(m_doc.HasSelection());
    m_doc.ExtendMouseSelection(8);
    EXPECT_EQ(m_doc.GetSelection(), (EntrySelection{4, 7, 4}));
    EXPECT_EQ(m_doc.GetOldSelection(), (EntrySelection{4, 9, 0}));
    m_doc.ExtendMouseSelection(2);
    EXPECT_EQ(m_doc.GetSelection(), (EntrySelection{4, 1, -2}));
    EXPECT_EQ(m_doc.GetOldSelection(), (EntrySelection{4, 7, 4}));
    EXPECT_EQ(m_doc.GetSelectedText(), G("y\r\n解释：\r\n\t甲"));
    EXPECT_TRUE(m_doc.BeginMouseSelection(6));
    EXPECT_FALSE(m_doc.BeginMouseSelection(6));  // nothing marked: no clearing needed
}

TEST_F(IdiomInfoDocTest, TextForTheClipboardAndForAQuery) {
    Load("主条");
    Select(2, 7, 6);  // 甲乙 and the example's "ex"
    EXPECT_EQ(m_doc.GetSelectedText(SelectionLabels::Without), G("甲乙ex"));
    EXPECT_EQ(m_doc.GetSelectionQueryText(), G("甲乙ex"));
    EXPECT_EQ(m_doc.GetClipboardText(), G("解释：\r\n\t甲乙\r\n例句：\r\n\tex"));
    Select(0, 0, 0);
    EXPECT_EQ(m_doc.GetSelectionQueryText(), "");
    EXPECT_EQ(m_doc.GetClipboardText(), "");

    // Select all stops at byte 10000, inside a character here: the clipboard gets no half
    // of it, and a query no more than it can hold.
    Load("半字");
    m_doc.SelectAll();
    EXPECT_EQ(m_doc.GetSelectedText(),
              G("拼音：\r\n\tpy\r\n解释：\r\n\t") + std::string(9998, 'x') + G("兔").substr(0, 1));
    EXPECT_EQ(m_doc.GetClipboardText(),
              G("拼音：\r\n\tpy\r\n解释：\r\n\t") + std::string(9998, 'x'));
    EXPECT_EQ(m_doc.GetSelectionQueryText(), "py" + std::string(253, 'x'));
}

TEST_F(IdiomInfoDocTest, SelectAllGivesEveryFieldUpToByte10000) {
    Load("两段");
    m_doc.SelectAll();
    EXPECT_EQ(m_doc.GetSelectedText(), G("拼音：\r\n\tpy\r\n解释：\r\n\t解"));

    Load("无例");  // an empty example takes no indices: the source's first byte is 4
    Select(4, 4, 1);
    EXPECT_EQ(m_doc.GetSelectedText(), G("出处：\r\n\ts"));

    Load("长条");
    m_doc.SelectAll();
    EXPECT_EQ(m_doc.GetSelectedText(),
              G("拼音：\r\n\tpy\r\n解释：\r\n\t") + std::string(9999, 'x'));
}

TEST_F(IdiomInfoDocTest, LoadEntryResetsTheSelectionAndKeepsItsOwnCopy) {
    EXPECT_FALSE(m_doc.HasEntry());
    EXPECT_EQ(m_doc.GetSelectedText(), "");
    Load("两段");
    m_doc.m_nOldSelStart = m_doc.m_nOldSelEnd = m_doc.m_nOldSelCount = 3;
    m_doc.SelectAll();
    Load("主条");
    EXPECT_TRUE(m_doc.HasEntry());
    EXPECT_FALSE(m_doc.HasSelection());
    EXPECT_EQ(m_doc.m_nSelStart + m_doc.m_nSelEnd + m_doc.m_nOldSelStart + m_doc.m_nOldSelEnd +
                  m_doc.m_nOldSelCount,
              0);
    EXPECT_EQ(m_doc.GetTitle(), G("主条"));

    // The library's index is replaced; the document does not point into it.
    TempDir other;
    ASSERT_TRUE(LoadSmallLibrary(m_library, other, {{G("别的"), "bie", Record("b", "c")}}));
    EXPECT_EQ(m_doc.GetTitle(), G("主条"));
    EXPECT_EQ(m_doc.GetFields().explanation, G("甲乙"));
}

TEST_F(IdiomInfoDocTest, ClearShowsNoIdiom) {
    Load("主条");
    m_doc.SelectAll();
    m_doc.SetHighlights(std::make_shared<const HitList>(HitList{{0, 3}}));
    m_doc.Clear();
    EXPECT_FALSE(m_doc.HasEntry());
    EXPECT_FALSE(m_doc.HasSelection());
    EXPECT_EQ(m_doc.GetHighlights(), nullptr);
    EXPECT_EQ(m_doc.GetFields(), IdiomRecord{});
    EXPECT_EQ(m_doc.GetTitle(), "");
    EXPECT_EQ(m_doc.GetEntryPosition(), -1);
}

TEST_F(IdiomInfoDocTest, UnreadableRecordLeavesNoStaleFields) {
    Load("主条");
    std::filesystem::remove(m_dir.Path() / "IdmDat.Dat");
    platform::RecordingMessageSink sink;
    platform::ScopedMessageSink scope(sink);
    EXPECT_FALSE(m_doc.LoadEntry(m_library, m_library.FindIdiom(G("两段"))));
    EXPECT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(m_doc.GetTitle(), G("两段"));
    EXPECT_EQ(m_doc.GetFields(), IdiomRecord{});
}

TEST_F(IdiomInfoDocTest, HighlightsIncludeBothEndsAndOutliveTheSearch) {
    Load("主条");
    EXPECT_FALSE(m_doc.IsHighlighted(0));
    ASSERT_EQ(m_library.SearchFullText(G("乙")), 1);
    m_doc.SetHighlights(m_library.GetFullTextResult(0).hits);  // (4, 5)
    m_library.SearchFullText("zz");  // replaces the results the document shows
    Load("主条");                    // a new entry leaves the highlights to the caller
    const bool expected[] = {false, false, false, false, true, true, false};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(m_doc.IsHighlighted(i), expected[i]) << i;
    m_doc.SetHighlights(nullptr);
    EXPECT_FALSE(m_doc.IsHighlighted(4));
}

}  // namespace
