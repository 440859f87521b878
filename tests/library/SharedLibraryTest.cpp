// One library edited by several programs: the lock keeps their edits apart, and a program
// that holds the library in memory notices another's change before it writes.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <set>

#include "LibraryTestKit.h"
#include "library/LibraryCommit.h"
#include "library/LibraryIo.h"
#include "platform/FileLock.h"

namespace {

using namespace library_test;

// Four forked processes each add 15 idioms to one library at the same time. Afterwards the files
// must hold all 60, each entry pointing to its own record, and pass CheckLibrary.
TEST(SharedLibrary, ProcessesAddingAtOnceLoseNothing) {
    TempDir dir;
    {
        // The library is opened once before forking, so the children all start from existing
        // files.
        CIdiomLibrary library;
        ASSERT_TRUE(OpenLibrary(library, dir));
    }
    constexpr int kProcesses = 4;
    constexpr int kAddsEach = 15;
    // Each process holds the library in memory, as the window does, and adds idioms; when
    // another process changed the library meanwhile, the add reloads it and goes ahead.
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t child = ::fork();
        // In the child, exit codes 2 and 3 tell a failed open from a failed add, and _exit skips
        // the atexit handlers and static destructors of the copied parent state.
        if (child == 0) {
            // Messages in the child are captured by the recording sink instead of being shown.
            platform::RecordingMessageSink sink;
            platform::ScopedMessageSink scope(sink);
            CIdiomLibrary library;
            if (!OpenLibrary(library, dir))
                ::_exit(2);
            for (int i = 0; i < kAddsEach; ++i) {
                // Keys such as p2i7 are unique across processes. A lost or doubled add therefore
                // shows up as a wrong count or a missing key.
                const std::string key = "p" + std::to_string(p) + "i" + std::to_string(i);
                TestIdiom idiom{MakeEntry("成语" + key, key), MakeRecord(key, "解释" + key)};
                int position = -1;
                if (!library.AddIdiom(idiom.entry, idiom.record, position))
                    ::_exit(3);
            }
            ::_exit(0);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }

    CIdiomLibrary library;
    ASSERT_TRUE(OpenLibrary(library, dir));
    std::set<std::string> keys;
    for (int i = 0; i < library.GetCount(); ++i) {
        const IdiomIndexEntry& e = library.GetEntry(i);
        // Each child used the ASCII key as both key pinyin and record pinyin, and GBK conversion
        // leaves ASCII as it is. A mismatch therefore means an entry's offset lands in another
        // process's record.
        IdiomRecord record;
        ASSERT_TRUE(library.ReadRecord(e, record));
        EXPECT_EQ(record.pinyin, FieldText(e.keyPinyin));  // its own record, no other's
        keys.insert(std::string(FieldText(e.keyPinyin)));
    }
    EXPECT_EQ(library.GetCount(), kProcesses * kAddsEach);
    // The set catches duplicates that the count alone would hide: 60 entries with one key repeated
    // pass the count check but not this one.
    EXPECT_EQ(keys.size(), static_cast<std::size_t>(kProcesses * kAddsEach));
    EXPECT_TRUE(CheckLibrary(IndexPath(dir), DataPath(dir)).empty());
}

// Two library objects on the same files stand for two programs. first adds five idioms before
// second loads, so both start from the same five. reloads counts calls of second's reload handler,
// and both objects report to sink.
struct TwoPrograms : ::testing::Test {
    TempDir dir;
    CIdiomLibrary first;
    CIdiomLibrary second;
    platform::RecordingMessageSink sink;
    platform::ScopedMessageSink scope{sink};
    int reloads = 0;

    void SetUp() override {
        ASSERT_TRUE(OpenLibrary(first, dir));
        AddAll(first, NumberedIdioms(5));
        ASSERT_TRUE(OpenLibrary(second, dir));
        second.SetReloadHandler([this] { ++reloads; });
    }
    static bool Add(CIdiomLibrary& library, const char* text) {
        TestIdiom idiom{MakeEntry(text, text), MakeRecord("p", text)};
        int position = -1;
        return library.AddIdiom(idiom.entry, idiom.record, position);
    }
};

TEST_F(TwoPrograms, AnEditAfterAnotherProgramsChangeReloadsInsteadOfWritingOverIt) {
    // Each edit runs on second after first has added one idiom. modify and delete name an entry of
    // the stale index, so they refuse once, report and reload, then succeed on retry.
    const struct {
        const char* name;
        std::function<bool(CIdiomLibrary&)> edit;
        bool goesOn;  // it names no position, so it goes ahead on the reloaded library
    } edits[] = {
        {"add", [](CIdiomLibrary& l) { return Add(l, "后加"); }, true},
        {"compact", [](CIdiomLibrary& l) { return l.Compact(); }, true},
        {"modify", [](CIdiomLibrary& l) { return l.ModifyIdiom(0, l.GetEntry(0), MakeRecord("m", "改")); },
         false},
        {"delete", [](CIdiomLibrary& l) { return l.DeleteIdiom(l.GetEntry(0)); }, false},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(Add(first, e.name));  // the other program's change
        const int count = first.GetCount();
        const std::string index = dir.Read("IdmDat.Idx");
        sink.messages.clear();
        reloads = 0;

        // Only add puts in an entry of its own, and delete takes one away below. For example, in
        // the add round first has 6 idioms, so second ends with 7.
        const int expectedCount = count + (std::string(e.name) == "add" ? 1 : 0);
        if (e.goesOn) {
            EXPECT_TRUE(e.edit(second));
            EXPECT_TRUE(sink.messages.empty());
        } else {
            EXPECT_FALSE(e.edit(second));
            // A refused edit leaves the index file byte for byte as the other program wrote it.
            EXPECT_EQ(dir.Read("IdmDat.Idx"), index);
            ASSERT_EQ(sink.messages.size(), 1u);
            EXPECT_NE(sink.messages[0].text.find("另一个程序修改过"), std::string::npos);
            EXPECT_EQ(second.GetCount(), count);  // it sees the change now
            EXPECT_TRUE(e.edit(second));          // and may go ahead
        }
        // Whichever path it took, the edit reloaded exactly once.
        EXPECT_EQ(reloads, 1);
        EXPECT_GE(second.FindIdiom(FieldText(MakeEntry(e.name, "").text)), 0);
        EXPECT_EQ(second.GetCount(), expectedCount - (std::string(e.name) == "delete" ? 1 : 0));
        // first reloads because second wrote, and the two indexes then agree. A further call finds
        // nothing new and returns false.
        ASSERT_TRUE(first.ReloadIfChanged());
        EXPECT_EQ(Entries(first), Entries(second));
        EXPECT_FALSE(first.ReloadIfChanged());
    }
    EXPECT_TRUE(CheckLibrary(IndexPath(dir), DataPath(dir)).empty());
}

// Compacting after a delete replaces the data file, while second still holds the old offsets.
TEST_F(TwoPrograms, ReadingRecordsAfterAnotherProgramCompactedAsksForAReload) {
    ASSERT_TRUE(first.DeleteIdiom(first.GetEntry(0)));
    ASSERT_TRUE(first.Compact());
    IdiomRecord record;
    sink.messages.clear();
    EXPECT_FALSE(second.ReadRecord(second.GetEntry(1), record));  // its offsets are stale
    // Full-text search reads records too, so it finds nothing and reports the same replaced-file
    // message. Neither read triggers a reload; only the explicit ReloadIfChanged does.
    EXPECT_EQ(second.SearchFullText(gbk::Literal("解释")), 0);
    EXPECT_EQ(sink.Texts(), std::vector<std::string>(2, library_io::kDataFileReplacedText));
    ASSERT_TRUE(second.ReloadIfChanged());
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(second.ReadRecord(second.GetEntry(1), record));
    // All five numbered idioms have 解释 in their explanation, and one was deleted, so 4 are found.
    EXPECT_EQ(second.SearchFullText(gbk::Literal("解释")), 4);
}

TEST_F(TwoPrograms, AnEditWaitsForTheLockAndThenGivesUpWithAMessage) {
    // A FileLock taken directly on the lock file beside the index stands for another program's
    // edit in progress. With zero wait it must lock at once, since nothing else holds it.
    platform::FileLock other;  // another program's edit in progress
    ASSERT_EQ(other.Acquire(library_commit::LockPathFor(IndexPath(dir)),
                            platform::LockMode::Exclusive, std::chrono::milliseconds(0)),
              platform::FileLock::Result::Locked);
    const std::string index = dir.Read("IdmDat.Idx");
    const std::string data = dir.Read("IdmDat.Dat");
    // With a 50 ms wait the add gives up quickly, fails with one message, and leaves both files
    // untouched. After Release the same add goes through.
    second.SetLockWait(std::chrono::milliseconds(50));
    EXPECT_FALSE(Add(second, "等锁"));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text.rfind("成语库正被另一个程序", 0), 0u);
    EXPECT_EQ(dir.Read("IdmDat.Idx"), index);
    EXPECT_EQ(dir.Read("IdmDat.Dat"), data);

    other.Release();
    EXPECT_TRUE(Add(second, "等锁"));
}

}  // namespace
