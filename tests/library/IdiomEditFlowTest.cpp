/*
 * Tests CIdiomEditFlow's Add, Edit and Delete against a real library in a temporary folder.
 * FakeHost stands in for the window: it answers the edit dialog as told, logs each add, delete,
 * change and make-current call, and moves its current row as a list would. QuestionSink records
 * every message and answers yes/no questions. The fixture's reload handler clears the current row
 * and logs "reloaded", so tests can let another program change the files while a dialog or
 * question is open. The assertions check the library, the files, the call log, the current row and
 * the messages in order.
 */
#include "library/IdiomEditFlow.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "LibraryTestKit.h"
#include "library/IdiomLibrary.h"

namespace {

using namespace library_test;

// The window side of the flows: a dialog that answers as told, and a current row that
// follows the library's changes as the list does.
class FakeHost : public IIdiomEditHost {
  public:
    // Records the caption and the fields it was shown, then runs whileDialogOpen so a test can
    // change the library mid-dialog. Without an answer it cancels; otherwise it overwrites the
    // fields with the answer.
    bool RunEditDialog(std::string_view caption, IdiomEditFields& fields) override {
        captions.emplace_back(caption);
        shown = fields;
        if (whileDialogOpen)
            whileDialogOpen();
        if (!answer)
            return false;
        fields = *answer;
        return true;
    }
    int GetCurRow() const override { return curRow; }
    // An insert at or above the current row pushes it down one: current 2 with an add at 0 becomes
    // 3, as the Add test expects.
    void OnIdiomAdded(int position) override {
        calls.push_back("added " + std::to_string(position));
        if (curRow >= position)
            ++curRow;
    }
    // Deleting the current row leaves none current (-1), deleting a row above it moves it up one,
    // and deleting one below leaves it.
    void OnIdiomDeleted(int position) override {
        calls.push_back("deleted " + std::to_string(position));
        curRow = curRow == position ? -1 : curRow > position ? curRow - 1 : curRow;
    }
    void OnIdiomChanged(int position) override {
        calls.push_back("changed " + std::to_string(position));
    }
    void MakeCurrent(int row) override {
        calls.push_back("current " + std::to_string(row));
        curRow = row;
    }

    std::optional<IdiomEditFields> answer;  ///< nothing: the user cancels
    std::function<void()> whileDialogOpen;
    std::vector<std::string> captions;
    IdiomEditFields shown;
    std::vector<std::string> calls;
    int curRow = -1;
};

// Answers questions as told and runs `onQuestion` first (the event loop of a message box).
class QuestionSink : public platform::IMessageSink {
  public:
    // Every message is recorded. Only YesNo questions run onQuestion and get the set answer; any
    // other message is answered Ok.
    platform::MessageAnswer Show(const platform::Message& message) override {
        recorded.Show(message);
        if (message.buttons != platform::MessageButtons::YesNo)
            return platform::MessageAnswer::Ok;
        if (onQuestion)
            onQuestion();
        return answer;
    }
    platform::RecordingMessageSink recorded;
    platform::MessageAnswer answer = platform::MessageAnswer::Yes;
    std::function<void()> onQuestion;
};

// The text goes to GBK as the library stores it, the key pinyin stays as given, and the record has
// a fixed pinyin with the given explanation.
IdiomEditFields Fields(std::string_view utf8Text, std::string_view key,
                       std::string_view explanation) {
    return {gbk::Literal(utf8Text), std::string(key), MakeRecord("pin yin", explanation)};
}

// Reads the stored GBK text back as UTF-8 so it compares with the literals in the tests.
std::string TextAt(const CIdiomLibrary& library, int position) {
    return gbk::ToUtf8(FieldText(library.GetEntry(position).text));
}

IdiomRecord RecordAt(const CIdiomLibrary& library, int position) {
    IdiomRecord record;
    EXPECT_TRUE(library.ReadRecord(library.GetEntry(position), record));
    return record;
}

// A library of `count` numbered idioms in a folder of its own, with a host and a flow: one
// case of a table.
struct CaseFixture {
    // Each table case gets its own folder, so no case sees another's edits. The flow is declared
    // last because it is built from the library and host, which must already exist.
    CaseFixture(int count, int curRow) {
        EXPECT_TRUE(OpenLibrary(library, dir));
        AddAll(library, NumberedIdioms(count));
        host.curRow = curRow;
    }
    TempDir dir;
    CIdiomLibrary library;
    FakeHost host;
    CIdiomEditFlow flow{library, host};
};

// Five idioms: 成语04 at position 0 down to 成语00 at position 4 (the index is descending).
class IdiomEditFlowTest : public ::testing::Test {
  protected:
    IdiomEditFlowTest() {
        EXPECT_TRUE(OpenLibrary(library, dir));
        AddAll(library, NumberedIdioms(5));
        // The window resets its list when the library reloads.
        library.SetReloadHandler([this] {
            // Like the window, a reload leaves no row current and is logged before whatever the
            // flow does next.
            host.curRow = -1;
            host.calls.push_back("reloaded");
        });
    }
    // Another program adds an idiom; the window notices.
    void AnotherProgramAdds() {
        // A second library object on the same folder writes the idiom; ReloadIfChanged then makes
        // the fixture's library see it and run the reload handler.
        CIdiomLibrary tool;
        ASSERT_TRUE(OpenLibrary(tool, dir));
        AddAll(tool, {{MakeEntry("别的成语", "biedechengyu"), MakeRecord("bie", "别")}});
        library.ReloadIfChanged();
    }

    TempDir dir;
    CIdiomLibrary library;
    FakeHost host;
    QuestionSink sink;
    platform::ScopedMessageSink sinkScope{sink};
    CIdiomEditFlow flow{library, host};
};

TEST_F(IdiomEditFlowTest, AddPutsTheIdiomAtItsPlaceAndLeavesTheCurrentIdiomCurrent) {
    host.curRow = 2;
    host.answer = Fields("成语10", "chengyu10", "新的");

    EXPECT_TRUE(flow.Add());

    // The add dialog opens empty. 成语10 sorts above every numbered idiom in the descending index,
    // so it goes in at 0 and current row 2 shifts to 3.
    EXPECT_EQ(host.captions, std::vector<std::string>{"增加新成语"});
    EXPECT_EQ(host.shown.text, "");
    EXPECT_EQ(host.calls, std::vector<std::string>{"added 0"});
    EXPECT_EQ(host.curRow, 3);
    EXPECT_EQ(TextAt(library, 0), "成语10");
    EXPECT_EQ(FieldText(library.GetEntry(0).keyPinyin), "chengyu10");
    EXPECT_EQ(RecordAt(library, 0), host.answer->record);
    EXPECT_TRUE(sink.recorded.messages.empty());
}

TEST_F(IdiomEditFlowTest, CancelledDialogsChangeNothing) {
    host.curRow = 2;
    const Snapshot before = Take(library, dir);
    EXPECT_FALSE(flow.Add());
    EXPECT_FALSE(flow.Edit());
    EXPECT_EQ(host.captions, (std::vector<std::string>{"增加新成语", "编辑成语"}));
    EXPECT_EQ(Take(library, dir), before);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(sink.recorded.messages.empty());
}

TEST_F(IdiomEditFlowTest, EditOfTheSameIdiomReplacesOnlyItsRecordAndShowsItAnew) {
    AddAll(library, {{MakeEntry("Abc成语", "abcchengyu"), MakeRecord("a b c", "旧")}});
    const int row = library.FindIdiom(gbk::Literal("Abc成语"));
    host.curRow = row;
    // The letters' case differs: still the same idiom, which keeps its text and key pinyin.
    host.answer = Fields("aBC成语", "other", "新的解释");

    EXPECT_TRUE(flow.Edit());

    // The dialog is filled from the stored entry and record, not from what the user later types.
    EXPECT_EQ(host.shown.text, gbk::Literal("Abc成语"));
    EXPECT_EQ(host.shown.record, MakeRecord("a b c", "旧"));
    EXPECT_EQ(host.calls, std::vector<std::string>{"changed " + std::to_string(row)});
    EXPECT_EQ(TextAt(library, row), "Abc成语");
    EXPECT_EQ(FieldText(library.GetEntry(row).keyPinyin), "abcchengyu");
    EXPECT_EQ(RecordAt(library, row), host.answer->record);
    EXPECT_EQ(library.GetCount(), 6);
}

TEST_F(IdiomEditFlowTest, EditWithANewTextMovesTheIdiomAndMakesItCurrent) {
    const struct {
        const char* newText;
        std::vector<std::string> calls;
        int newRow;
    } cases[] = {
        // 成语02 stands at 2; a greater text goes in at 0 and the old entry moves to 3.
        {"成语99", {"added 0", "deleted 3", "current 0"}, 0},
        // A text that sorts below every other goes in at 5; the old entry stays at 2.
        {"A", {"added 5", "deleted 2", "current 4"}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.newText);
        // Each case starts from five idioms with 成语02 (row 2) current.
        CaseFixture f(5, 2);
        f.host.answer = Fields(c.newText, "xin", "改名");

        EXPECT_TRUE(f.flow.Edit());

        EXPECT_EQ(f.host.calls, c.calls);
        EXPECT_EQ(f.host.curRow, c.newRow);
        EXPECT_EQ(f.library.GetCount(), 5);
        EXPECT_EQ(TextAt(f.library, c.newRow), c.newText);
        EXPECT_EQ(FieldText(f.library.GetEntry(c.newRow).keyPinyin), "xin");
        EXPECT_EQ(f.library.FindIdiom(gbk::Literal("成语02")), -1);
        // The files read afresh must match the library in memory, so the move was written to disk
        // as well.
        EXPECT_EQ(Reloaded(f.dir), Entries(f.library));
    }
}

TEST_F(IdiomEditFlowTest, EditOfAnUnreadableRecordSaysSoWithoutOpeningTheDialog) {
    host.curRow = 0;
    dir.Write("IdmDat.Dat", "");  // the records are gone
    host.answer = Fields("成语04", "x", "y");

    EXPECT_FALSE(flow.Edit());

    EXPECT_TRUE(host.captions.empty());
    // The flow's own failure message is the second of the two and is checked below; no dialog was
    // opened.
    ASSERT_EQ(sink.recorded.messages.size(), 2u);
    EXPECT_EQ(sink.recorded.messages[1].text, "获取成语信息时失败！");
    EXPECT_EQ(sink.recorded.messages[1].caption, "失败");
    EXPECT_EQ(sink.recorded.messages[1].icon, platform::MessageIcon::Error);
}

TEST_F(IdiomEditFlowTest, FailedEditsReportTheLibrarysMessageThenTheirOwnAndChangeNothing) {
    struct Case {
        const char* name;
        std::function<bool()> run;
        std::string message;
    };
    const Case cases[] = {
        {"add", [this] { return flow.Add(); }, "增加成语失败！"},
        {"change", [this] { return flow.Edit(); }, "设置成语信息失败！"},
        {"rename", [this] { return flow.Edit(); }, "增加成语失败！"},
        {"delete", [this] { return flow.Delete(); }, "删除成语失败！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.curRow = 2;
        host.calls.clear();
        // The rename case gives a new text, so Edit adds a new entry and fails at that add,
        // reporting the add failure. The other cases keep 成语02, so Edit only changes the record.
        host.answer = Fields(std::string_view(c.name) == "rename" ? "成语99" : "成语02", "k", "新");
        sink.recorded.messages.clear();
        const Snapshot before = Take(library, dir);
        {
            FaultPlan plan(PlanFor(FaultKind::Rename, 1));  // the new index file cannot replace the old
            EXPECT_FALSE(c.run());
        }
        // A failed edit leaves both the library in memory and the files as they were, and the host
        // hears of no change.
        EXPECT_EQ(Take(library, dir), before);
        EXPECT_TRUE(host.calls.empty());
        const auto& shown = sink.recorded.messages;
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown.back().text, c.message);
        EXPECT_EQ(shown.back().caption, "失败");
        EXPECT_EQ(shown.back().icon, platform::MessageIcon::Error);
        // The message before the flow's own is the library's report of the failed rename, so the
        // library speaks first.
        EXPECT_EQ(shown[shown.size() - 2].text.rfind(MessageStartFor(FaultKind::Rename), 0), 0u);
    }
}

TEST_F(IdiomEditFlowTest, DeleteMakesTheRowBeforeCurrent) {
    const struct {
        int row, newRow;
    } cases[] = {{2, 1}, {4, 3}, {0, 3}};  // deleting the first makes the last current
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // Deleting row 2 makes row 1 current; with five idioms, deleting row 0 makes row 3, the
        // last of the four left, current.
        CaseFixture f(5, c.row);
        const std::string text = TextAt(f.library, c.row);
        sink.recorded.messages.clear();

        EXPECT_TRUE(f.flow.Delete());

        EXPECT_EQ(f.host.calls, (std::vector<std::string>{"deleted " + std::to_string(c.row),
                                                          "current " + std::to_string(c.newRow)}));
        EXPECT_EQ(f.library.GetCount(), 4);
        EXPECT_EQ(f.library.FindIdiom(gbk::Literal(text)), -1);
        ASSERT_EQ(sink.recorded.messages.size(), 1u);  // the question only
        EXPECT_EQ(sink.recorded.messages[0].caption, "确认删除操作");
        EXPECT_EQ(sink.recorded.messages[0].icon, platform::MessageIcon::Question);
    }
}

TEST_F(IdiomEditFlowTest, DeletingTheOnlyIdiomLeavesNoRowCurrent) {
    CaseFixture one(1, 0);

    EXPECT_TRUE(one.flow.Delete());

    EXPECT_EQ(one.host.calls, (std::vector<std::string>{"deleted 0", "current -1"}));
    EXPECT_EQ(one.library.GetCount(), 0);
    EXPECT_FALSE(one.flow.Delete());  // nothing current: nothing asked
    // Still one message: the second Delete found no current row and asked nothing.
    EXPECT_EQ(sink.recorded.messages.size(), 1u);
}

TEST_F(IdiomEditFlowTest, DeleteQuestionNamesTheIdiomAndItsRecordAndNoChangesNothing) {
    host.curRow = 1;
    const IdiomIndexEntry& entry = library.GetEntry(1);
    // Row 1 holds 成语03; the question names its text, its record's offset and its length.
    EXPECT_EQ(CIdiomEditFlow::DeleteQuestion(entry),
              "成语：成语03\n位置：" + std::to_string(entry.recordOffset) + "\n长度：" +
                  std::to_string(entry.recordLength) + "\n真的要删除吗？");
    // Answering No to the question must leave the library, the files and the current row
    // untouched.
    sink.answer = platform::MessageAnswer::No;
    const Snapshot before = Take(library, dir);

    EXPECT_FALSE(flow.Delete());

    EXPECT_EQ(sink.recorded.Texts(), std::vector<std::string>{CIdiomEditFlow::DeleteQuestion(entry)});
    EXPECT_EQ(Take(library, dir), before);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(host.curRow, 1);
}

TEST_F(IdiomEditFlowTest, ALibraryReloadedWhileTheUserDecidesStopsChangeAndDelete) {
    host.curRow = 2;
    const IdiomRecord record = RecordAt(library, 2);
    host.answer = Fields("成语02", "k", "新");
    // Both the edit dialog and the delete question let another program add an idiom, so the
    // library reloads under the flow each time.
    host.whileDialogOpen = [this] { AnotherProgramAdds(); };
    sink.onQuestion = [this] { AnotherProgramAdds(); };

    EXPECT_FALSE(flow.Edit());
    host.curRow = 2;
    EXPECT_FALSE(flow.Delete());

    // Only the two reloads are logged: neither Edit nor Delete went on to change, delete or move
    // the current row.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"reloaded", "reloaded"}));
    // Five idioms plus one added by each of the two outside adds gives 7.
    EXPECT_EQ(library.GetCount(), 7);  // the other program's two idioms, none gone
    EXPECT_EQ(RecordAt(library, library.FindIdiom(gbk::Literal("成语02"))), record);
    const std::vector<std::string> texts = sink.recorded.Texts();
    // The three texts are the reload notice from Edit, the delete question, and the reload notice
    // from Delete.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], CIdiomEditFlow::kReloadedText);
    EXPECT_EQ(texts[2], CIdiomEditFlow::kReloadedText);
}

TEST_F(IdiomEditFlowTest, AnAddThatFindsTheLibraryChangedGoesOnAtTheReloadedPosition) {
    host.curRow = 1;
    host.answer = Fields("成语10", "chengyu10", "新的");
    CIdiomLibrary tool;
    ASSERT_TRUE(OpenLibrary(tool, dir));
    // The outside add happens before Add, and nothing calls ReloadIfChanged, so the flow itself
    // must notice the change.
    AddAll(tool, {{MakeEntry("别的成语", "biedechengyu"), MakeRecord("bie", "别")}});

    EXPECT_TRUE(flow.Add());

    const int position = library.FindIdiom(gbk::Literal("成语10"));
    // The reload comes first, and the add is reported at 成语10's position in the reloaded library.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"reloaded", "added " + std::to_string(position)}));
    EXPECT_EQ(library.GetCount(), 7);
    // The files agree with the library in memory, so neither the outside idiom nor the new one was
    // lost.
    EXPECT_EQ(Reloaded(dir), Entries(library));
}

}  // namespace
