/*
 * Tests CLibraryBuilder, which queues idioms with Add and writes them all in one Commit. The bulk
 * result must match, byte for byte, what adding the same idioms one at a time gives, from several
 * starting library states. Other tests run Commit under every injected file fault and require the
 * index to stay unchanged with the queue kept for a retry. They also check that an index with
 * entries out of order is refused with one message and no file change, and that committing an
 * empty queue opens no file.
 */
#include "library/LibraryBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "LibraryTestKit.h"
#include "library/LibraryCheck.h"

namespace {

using namespace library_test;

// A mixed list: GBK and ASCII texts, duplicates of each other and of idioms already in the
// library, a prefix of another text, texts for the front and for the end of the index.
std::vector<TestIdiom> MixedList() {
    // Eight items in all, duplicates included, which is the queue size the builder must report
    // before Commit.
    return {
        {MakeEntry("画蛇添足", "n1"), MakeRecord("hua she tian zu", "多此一举")},
        {MakeEntry("一心一意", "n2"), MakeRecord("yi xin yi yi", "专心", "他一心一意地工作")},
        {MakeEntry("abc", "n3"), MakeRecord("", "")},
        {MakeEntry("画蛇添足", "n4"), MakeRecord("hua she tian zu", "重复的成语")},
        {MakeEntry("一心", "n5"), MakeRecord("yi xin", "前缀")},
        {MakeEntry("成语03", "n6"), MakeRecord("cheng yu", "与已有的相同")},
        {MakeEntry("齐心协力", "n7"), MakeRecord("qi xin xie li", "同心")},
        {MakeEntry("一心一意", "n8"), MakeRecord("yi xin yi yi", "又一个")},
    };
}

// Only files that exist are copied, so a start library with no data file yet gives two copies
// without one as well.
void CopyLibrary(const TempDir& from, const TempDir& to) {
    for (const char* name : {"IdmDat.Idx", "IdmDat.Dat"}) {
        if (std::filesystem::exists(from.File(name)))
            to.Write(name, from.Read(name));
    }
}

// Rewrites the header of the library in `dir` with the scrambled flag off (the library
// must have no entries yet: they would stay scrambled).
void MakePlain(const TempDir& dir) {
    // Only the first kHeaderSize bytes are parsed, changed and spliced back; any bytes after the
    // header stay as they were.
    std::string index = dir.Read("IdmDat.Idx");
    LibraryHeader header = ParseHeader(reinterpret_cast<const std::uint8_t*>(index.data()));
    header.scrambled = 0;
    const auto bytes = SerializeHeader(header);
    index.replace(0, kHeaderSize, reinterpret_cast<const char*>(bytes.data()), kHeaderSize);
    dir.Write("IdmDat.Idx", index);
}

// Each case prepares one start state, then gives the same idioms to two copies of it, one through
// AddAll and one through the builder; the two snapshots must then be equal.
TEST(LibraryBuilder, GivesByteForByteTheFilesOfAddingOneByOne) {
    const struct {
        const char* name;
        int existing;        // numbered idioms already in the library
        bool plain;          // entries and records stored unscrambled
        bool trailingBytes;  // bytes after the index file's last entry
        bool modified;       // an earlier change left unreferenced bytes in the data file
    } cases[] = {
        {"empty library, no data file yet", 0, false, false, false},
        {"library with idioms and unreferenced bytes", 6, false, false, true},
        {"unscrambled library", 0, true, false, false},
        {"index file with bytes after its last entry", 4, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The start library lives in its own scope, which ends before the files are copied, so
        // both copies see the files after every change below.
        TempDir start;
        {
            CIdiomLibrary library;
            // This first open creates the files that MakePlain reads and rewrites.
            ASSERT_TRUE(OpenLibrary(library, start));
            if (c.plain)
                MakePlain(start);
            // Reopened so that the library works from the header MakePlain may have rewritten
            // before any idiom is added.
            ASSERT_TRUE(OpenLibrary(library, start));
            AddAll(library, NumberedIdioms(c.existing));
            if (c.modified) {
                // Replacing idiom 2's record with a shorter one leaves its old record bytes in the
                // data file with no entry pointing at them.
                ASSERT_TRUE(library.ModifyIdiom(2, library.GetEntry(2), MakeRecord("x", "")));
            }
            // Appended after all adds, so both copies carry the same "junk" after the last entry.
            if (c.trailingBytes)
                start.Write("IdmDat.Idx", start.Read("IdmDat.Idx") + "junk");
        }
        TempDir oneByOne;
        TempDir bulk;
        CopyLibrary(start, oneByOne);
        CopyLibrary(start, bulk);

        CIdiomLibrary expected;
        ASSERT_TRUE(OpenLibrary(expected, oneByOne));
        AddAll(expected, MixedList());

        CIdiomLibrary library;
        ASSERT_TRUE(OpenLibrary(library, bulk));
        CLibraryBuilder builder(library);
        for (const TestIdiom& idiom : MixedList())
            builder.Add(idiom.entry, idiom.record);
        // GetCount counts the queue, not the library, so all eight queued items show before
        // Commit.
        EXPECT_EQ(builder.GetCount(), 8);
        ASSERT_TRUE(builder.Commit());

        // A successful Commit empties the queue.
        EXPECT_EQ(builder.GetCount(), 0);
        EXPECT_EQ(Take(library, bulk), Take(expected, oneByOne));
        // Reopening the bulk files must give the entries the open library holds, so Commit updated
        // memory and disk alike.
        EXPECT_EQ(Reloaded(bulk), Entries(library));
    }
}

TEST(LibraryBuilder, EveryFailureLeavesTheIndexAsBeforeAndTheQueueForAnotherTry) {
    // Each run gets a fresh builder filled with the same eight items and returns Commit's result.
    const auto commit = [](CIdiomLibrary& library) {
        CLibraryBuilder builder(library);
        for (const TestIdiom& idiom : MixedList())
            builder.Add(idiom.entry, idiom.record);
        return builder.Commit();
    };
    // The check runs after each fault and requires files, library and texts to match the snapshot
    // taken before.
    ForEveryFault(commit, [](FaultKind, int, FaultFixture& f, const Snapshot& before,
                             const std::vector<std::string>& texts) {
        ExpectNothingChanged(f, before, texts);
    });

    FaultFixture f;
    // One builder is kept across a failing Commit and a retry, to show the queue survives the
    // failure.
    CLibraryBuilder builder(f.library);
    for (const TestIdiom& idiom : MixedList())
        builder.Add(idiom.entry, idiom.record);
    platform::RecordingMessageSink sink;
    // While scope lives, messages from the failed Commit go to the recording sink.
    platform::ScopedMessageSink scope(sink);
    {
        // The plan is confined to this block, so the retry below runs with no fault.
        FaultPlan plan(PlanFor(FaultKind::Write, 2));  // the index file's write
        EXPECT_FALSE(builder.Commit());
    }
    EXPECT_EQ(builder.GetCount(), 8);
    ASSERT_TRUE(builder.Commit());
    // The fixture library starts with 25 idioms, and the retry adds all eight queued items,
    // duplicates included, for 33.
    EXPECT_EQ(f.library.GetCount(), 25 + 8);
    EXPECT_EQ(Reloaded(f.dir), Entries(f.library));
    // An empty fault list from CheckLibrary means the library written by the retry is sound.
    EXPECT_TRUE(CheckLibrary(IndexPath(f.dir), DataPath(f.dir)).empty());
}

// A three-idiom library has its first two index entries swapped on disk, so the index is no longer
// in order.
TEST(LibraryBuilder, RefusesAnIndexOutOfOrderWithoutTouchingTheFiles) {
    TempDir dir;
    {
        CIdiomLibrary library;
        ASSERT_TRUE(OpenLibrary(library, dir));
        AddAll(library, NumberedIdioms(3));
    }
    std::string index = dir.Read("IdmDat.Idx");
    // Entry 0 starts at kHeaderSize and entry 1 at kHeaderSize + kEntrySize; the first is saved so
    // it can be written into the second's slot.
    const std::string first = index.substr(kHeaderSize, kEntrySize);
    index.replace(kHeaderSize, kEntrySize, index.substr(kHeaderSize + kEntrySize, kEntrySize));
    index.replace(kHeaderSize + kEntrySize, kEntrySize, first);
    dir.Write("IdmDat.Idx", index);

    CIdiomLibrary library;
    // Opening still succeeds; only Commit refuses this index.
    ASSERT_TRUE(OpenLibrary(library, dir));
    const Snapshot before = Take(library, dir);
    platform::RecordingMessageSink sink;
    platform::ScopedMessageSink scope(sink);
    CLibraryBuilder builder(library);
    builder.Add(MakeEntry("一心一意", "k"), MakeRecord("yi", "x"));
    EXPECT_FALSE(builder.Commit());
    // An equal snapshot shows that neither the files nor the open library changed.
    EXPECT_EQ(Take(library, dir), before);
    ASSERT_EQ(sink.messages.size(), 1u);
    // rfind with position 0 returns 0 only if the message starts with this text.
    EXPECT_EQ(sink.messages[0].text.rfind("索引中的成语没有按顺序排列", 0), 0u);
}

// An empty queue must commit successfully without opening any file, which OpenCount shows while
// the FaultPlan is in scope.
TEST(LibraryBuilder, CommittingNothingTouchesNothing) {
    TempDir dir;
    CIdiomLibrary library;
    ASSERT_TRUE(OpenLibrary(library, dir));
    CLibraryBuilder builder(library);
    FaultPlan counting({});
    EXPECT_TRUE(builder.Commit());
    EXPECT_EQ(platform::FileFaults::OpenCount(), 0);
}

}  // namespace
