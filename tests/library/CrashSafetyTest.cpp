// Every edit is stopped, in a child process, at each step that changes the disk (a write,
// sync, truncation, rename or removal), with the write torn in half or not; the library
// reopened afterwards must be the one before the edit or the one after it, and sound.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "LibraryTestKit.h"
#include "library/LibraryBuilder.h"

namespace {

using namespace library_test;
namespace fs = std::filesystem;

using Edit = std::function<bool(CIdiomLibrary&)>;
using Prepare = std::function<void(CIdiomLibrary&)>;

// The library as a reader sees it: every entry with its decoded texts (and its record's
// place, when `places`), in index order.
std::vector<std::string> Content(const TempDir& dir, bool places) {
    CIdiomLibrary library;
    platform::RecordingMessageSink sink;
    platform::ScopedMessageSink scope(sink);
    if (!OpenLibrary(library, dir))
        return {"(does not load)"};
    std::vector<std::string> lines;
    for (int i = 0; i < library.GetCount(); ++i) {
        const IdiomIndexEntry& e = library.GetEntry(i);
        IdiomRecord r;
        if (!library.ReadRecord(e, r))
            return {"(a record does not read)"};
        lines.push_back(std::string(FieldText(e.text)) + "|" + std::string(FieldText(e.keyPinyin)) +
                        "|" +
                        (places ? std::to_string(e.recordOffset) + "+" +
                                      std::to_string(e.recordLength)
                                : std::string()) +
                        "|" + r.pinyin + "|" + r.explanation +
                        "|" + r.example + "|" + r.source);
    }
    return lines;
}

void CopyFolder(const TempDir& from, const TempDir& to) {
    for (const auto& file : fs::directory_iterator(from.Path()))
        fs::copy_file(file.path(), to.Path() / file.path().filename());
}

// Runs `edit` on the library in `dir` in a child process that the file layer stops at step
// `step`; returns the child's exit code.
int RunUntilCrash(const TempDir& dir, const Edit& edit, int step, bool tear) {
    const pid_t child = ::fork();
    if (child == 0) {
        platform::RecordingMessageSink sink;
        platform::ScopedMessageSink scope(sink);
        CIdiomLibrary library;
        if (!OpenLibrary(library, dir))
            ::_exit(2);
        platform::FileFaults plan;
        plan.crashAtStep = step;
        plan.tearCrashedWrite = tear;
        platform::FileFaults::Arm(plan);
        ::_exit(edit(library) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

IdiomRecord Explained(std::size_t bytes) {
    return MakeRecord("cheng yu", std::string(bytes, 'x'));
}

TEST(CrashSafety, AnEditStoppedAtAnyStepLeavesTheLibraryBeforeOrAfterIt) {
    const Prepare none = [](CIdiomLibrary&) {};
    const Prepare twentyFive = [](CIdiomLibrary& library) {
        CLibraryBuilder builder(library);
        for (const TestIdiom& idiom : NumberedIdioms(25, 60))
            builder.Add(idiom.entry, idiom.record);
        ASSERT_TRUE(builder.Commit());
    };
    // One idiom with a record of 200 KB: shrinking it leaves more dead bytes than live ones,
    // so the modify compacts the data file as well.
    const Prepare oneLarge = [twentyFive](CIdiomLibrary& library) {
        twentyFive(library);
        TestIdiom large{MakeEntry("大成语", "da"), Explained(200 * 1024)};
        int position = -1;
        ASSERT_TRUE(library.AddIdiom(large.entry, large.record, position));
    };
    const Prepare withDeadBytes = [twentyFive](CIdiomLibrary& library) {
        twentyFive(library);
        ASSERT_TRUE(library.ModifyIdiom(0, library.GetEntry(0), Explained(5)));
        ASSERT_TRUE(library.DeleteIdiom(library.GetEntry(3)));
    };
    const auto add = [](const char* text) -> Edit {
        return [text](CIdiomLibrary& library) {
            TestIdiom idiom{MakeEntry(text, "new"), MakeRecord("xin", "新加的成语")};
            int position = -1;
            return library.AddIdiom(idiom.entry, idiom.record, position);
        };
    };
    const auto modify = [](int position, std::size_t bytes) -> Edit {
        return [position, bytes](CIdiomLibrary& library) {
            const int p = position < 0 ? library.GetCount() + position : position;
            return library.ModifyIdiom(p, library.GetEntry(p), Explained(bytes));
        };
    };
    const auto erase = [](int position) -> Edit {
        return [position](CIdiomLibrary& library) {
            const int p = position < 0 ? library.GetCount() + position : position;
            return library.DeleteIdiom(library.GetEntry(p));
        };
    };
    const Edit import = [](CIdiomLibrary& library) {
        CLibraryBuilder builder(library);
        for (const TestIdiom& idiom : NumberedIdioms(30, 50)) {
            TestIdiom renamed = idiom;
            SetFieldText(renamed.entry.text, std::string(FieldText(idiom.entry.text)) + "i");
            builder.Add(renamed.entry, renamed.record);
        }
        return builder.Commit();
    };
    // Where an edit compacts after it has succeeded, a stop inside the compaction leaves the
    // edit made and the records in their old places: only the texts are compared.
    const struct {
        const char* name;
        Prepare prepare;
        Edit edit;
        bool comparePlaces = true;
    } cases[] = {
        {"add at the front", twentyFive, add("一心一意")},
        {"add at the end", twentyFive, add("阿")},
        {"add to an empty library", none, add("一心一意")},
        {"modify longer", twentyFive, modify(3, 500)},
        {"modify shorter", twentyFive, modify(-1, 2)},
        {"delete the first", twentyFive, erase(0)},
        {"delete the last", twentyFive, erase(-1)},
        {"import into an empty library", none, import},
        {"import into a full library", twentyFive, import},
        {"modify that compacts the data file", oneLarge, modify(0, 10), false},
        {"compact", withDeadBytes, [](CIdiomLibrary& library) { return library.Compact(); }},
    };
    platform::RecordingMessageSink sink;
    platform::ScopedMessageSink scope(sink);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir original;
        {
            CIdiomLibrary library;
            ASSERT_TRUE(OpenLibrary(library, original));
            c.prepare(library);
        }
        const std::vector<std::string> before = Content(original, c.comparePlaces);

        // A run that is not stopped: the state after the edit, and how many steps it takes.
        TempDir done;
        CopyFolder(original, done);
        int steps = 0;
        {
            CIdiomLibrary library;
            ASSERT_TRUE(OpenLibrary(library, done));
            FaultPlan counting({});
            ASSERT_TRUE(c.edit(library));
            steps = platform::FileFaults::StepCount();
        }
        const std::vector<std::string> after = Content(done, c.comparePlaces);
        ASSERT_NE(before, after);
        ASSERT_GT(steps, 2);

        bool sawBefore = false;
        bool sawAfter = false;
        for (int step = 1; step <= steps; ++step) {
            for (bool tear : {false, true}) {
                SCOPED_TRACE("stopped at step " + std::to_string(step) + (tear ? ", torn" : ""));
                TempDir crashed;
                CopyFolder(original, crashed);
                ASSERT_EQ(RunUntilCrash(crashed, c.edit, step, tear),
                          platform::FileFaults::kCrashExitCode);
                const std::vector<std::string> now = Content(crashed, c.comparePlaces);
                EXPECT_TRUE(now == before || now == after) << now.size() << " entries";
                sawBefore = sawBefore || now == before;
                sawAfter = sawAfter || now == after;
                EXPECT_EQ(CheckLibrary(IndexPath(crashed), DataPath(crashed)),
                          std::vector<std::string>{});
                // The library goes on working: the next edit succeeds.
                CIdiomLibrary next;
                ASSERT_TRUE(OpenLibrary(next, crashed));
                TestIdiom more{MakeEntry("百折不挠", "next"), MakeRecord("bai", "坚强")};
                int position = -1;
                EXPECT_TRUE(next.AddIdiom(more.entry, more.record, position));
                EXPECT_EQ(CheckLibrary(IndexPath(crashed), DataPath(crashed)),
                          std::vector<std::string>{});
            }
        }
        EXPECT_TRUE(sawBefore);
        EXPECT_TRUE(sawAfter);
    }
}

}  // namespace
