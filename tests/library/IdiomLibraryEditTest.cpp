/*
 * Tests how CIdiomLibrary edits a library through AddIdiom, ModifyIdiom, DeleteIdiom and Compact.
 * Each edit is checked against the in-memory index and against the bytes of IdmDat.Idx and
 * IdmDat.Dat in a temporary folder. An add inserts its entry at a sorted row and appends its
 * record to the data file. A modify appends a new record and counts the old one as dead bytes, and
 * a delete leaves the data file as it was. After the edits the folder is reloaded and checked with
 * CheckLibrary, and further tests inject file-layer failures and follow search results through the
 * edits.
 */
#include "library/IdiomLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "LibraryTestKit.h"
#include "library/LibraryCheck.h"
#include "platform/MessageSink.h"

namespace {

using namespace library_test;

// Copies the N bytes of a serialized header or entry into a std::string, so that they can be
// compared byte for byte with slices of a file read through TempDir::Read.
template <std::size_t N>
std::string AsString(const std::array<std::uint8_t, N>& bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), N);
}

// ParseHeader gets a bare pointer with no length, so the string must hold at least kHeaderSize
// bytes.
LibraryHeader HeaderOf(const std::string& indexFile) {
    return ParseHeader(reinterpret_cast<const std::uint8_t*>(indexFile.data()));
}

// Runs the consistency checker on the folder's two files. An empty list means CheckLibrary found
// nothing to report.
std::vector<std::string> Faults(const TempDir& dir) {
    return CheckLibrary(IndexPath(dir), DataPath(dir));
}

// In an empty library the data file is empty, so the first record lands at offset 0 and the index
// grows by one entry placed directly after the header.
TEST(AddIdiom, ToAnEmptyLibraryPutsRecordAtZeroAndEntryAt340) {
    TempDir dir;
    CIdiomLibrary library;
    ASSERT_TRUE(OpenLibrary(library, dir));
    // The header as it was created, kept so that the later comparison can show that only the entry
    // count changed.
    const std::string headerBefore = dir.Read("IdmDat.Idx");
    TestIdiom idiom{MakeEntry("一心一意", "yixinyiyi"), MakeRecord("yī xīn yī yì", "专心")};
    int position = -1;
    // AddIdiom writes recordOffset and recordLength into the entry it is given, and the checks
    // below read them back from idiom.entry.
    ASSERT_TRUE(library.AddIdiom(idiom.entry, idiom.record, position));

    EXPECT_EQ(position, 0);
    // With its flag set, EncodeRecord gives the same bytes that AddIdiom appended to this freshly
    // created library, because the whole data file must equal them.
    const std::string record = EncodeRecord(idiom.record, true);
    EXPECT_EQ(idiom.entry.recordOffset, 0u);
    EXPECT_EQ(idiom.entry.recordLength, record.size());
    EXPECT_EQ(dir.Read("IdmDat.Dat"), record);

    const std::string index = dir.Read("IdmDat.Idx");
    ASSERT_EQ(index.size(), kHeaderSize + kEntrySize);
    EXPECT_EQ(index.substr(kHeaderSize), AsString(SerializeEntry(idiom.entry, true)));
    EXPECT_EQ(HeaderOf(index).entryCount, 1u);
    // Only the count changes in the header.
    LibraryHeader expected = HeaderOf(headerBefore);
    expected.entryCount = 1;
    EXPECT_EQ(index.substr(0, kHeaderSize), AsString(SerializeHeader(expected)));
    EXPECT_EQ(library.GetHeader().entryCount, 1u);
    // A second library loaded from the folder must list the same entries as the one in memory,
    // which shows that the edit reached the disk.
    EXPECT_EQ(Reloaded(dir), Entries(library));
}

// Rows are kept in descending byte order of the texts, and an equal text goes after the ones
// already present, so duplicates stay in the order they were added.
TEST(AddIdiom, PlacesEachIdiomAfterEveryEntryGreaterOrEqual) {
    TempDir dir;
    CIdiomLibrary library;
    ASSERT_TRUE(OpenLibrary(library, dir));
    // Texts and the position each add reports, in order of adding.
    const struct {
        const char* text;
        const char* key;
        int position;
    } adds[] = {
        {"画蛇添足", "a", 0},    {"一心一意", "b", 0},  // GBK D2BB sorts above BBAD
        {"百发百中", "c", 2},    // B0D9: the smallest so far, goes to the end
        {"一心一意", "dup", 1},  // lands directly after the equal text
        {"一心", "prefix", 2},   // a prefix is smaller than the text it starts
        {"一心一意", "dup2", 2},
    };
    for (const auto& add : adds) {
        SCOPED_TRACE(add.key);
        TestIdiom idiom{MakeEntry(add.text, add.key), MakeRecord("p", add.key)};
        int position = -1;
        ASSERT_TRUE(library.AddIdiom(idiom.entry, idiom.record, position));
        EXPECT_EQ(position, add.position);
        // The reported row must hold the entry just added, which is checked through its key
        // because the keys are unique.
        EXPECT_EQ(FieldText(library.GetEntry(position).keyPinyin), add.key);
    }
    std::vector<std::string> keys;
    for (int i = 0; i < library.GetCount(); ++i) {
        keys.emplace_back(FieldText(library.GetEntry(i).keyPinyin));
    }
    // Final order: the three 一心一意 entries in the order they were added, then its prefix 一心, then
    // the smaller texts.
    EXPECT_EQ(keys, (std::vector<std::string>{"b", "dup", "dup2", "prefix", "a", "c"}));
    EXPECT_EQ(Reloaded(dir), Entries(library));
    EXPECT_TRUE(Faults(dir).empty());
}

// The data file is set to 0x7FFFFFF0 bytes, 16 bytes short of 2^31, before opening, so appending
// this record would pass the limit and the add must be refused.
TEST(AddIdiom, RefusesToGrowTheDataFilePast2GiB) {
    TempDir dir;
    dir.Write("IdmDat.Dat", "");
    std::filesystem::resize_file(DataPath(dir), 0x7FFFFFF0);  // sparse
    CIdiomLibrary library;
    ASSERT_TRUE(OpenLibrary(library, dir));
    platform::RecordingMessageSink sink;
    // Routes the library's messages into sink for the rest of the scope, so that the single
    // refusal can be checked.
    platform::ScopedMessageSink scope(sink);
    TestIdiom idiom{MakeEntry("一心一意", "k"), MakeRecord("yi xin yi yi", "专心致志，一心一意")};
    int position = -1;
    EXPECT_FALSE(library.AddIdiom(idiom.entry, idiom.record, position));
    EXPECT_EQ(library.GetCount(), 0);
    // The unchanged length shows that nothing was appended before the refusal.
    EXPECT_EQ(std::filesystem::file_size(DataPath(dir)), 0x7FFFFFF0u);
    ASSERT_EQ(sink.messages.size(), 1u);
    // rfind with position 0 only tests that the message starts with the given text.
    EXPECT_EQ(sink.messages[0].text.rfind("数据文件将超过 2 GB 的上限", 0), 0u);
}

// Three idioms added in the order A, B, C (so their records lie A, B, C in the data file),
// sorted in the index as C, B, A.
struct ThreeRecords {
    // Declared before library, so the folder exists when the constructor opens it and outlives the
    // library when the fixture is destroyed.
    TempDir dir;
    CIdiomLibrary library;
    // Added in this order, so the records lie a, b, c in the data file, while descending text
    // order puts the index rows at c, b, a.
    std::vector<TestIdiom> idioms = {
        {MakeEntry("百发百中", "a"), MakeRecord("bai fa bai zhong", "射箭每次都射中")},
        {MakeEntry("画蛇添足", "b"), MakeRecord("hua she tian zu", "多此一举")},
        {MakeEntry("一心一意", "c"), MakeRecord("yi xin yi yi", "专心")},
    };
    std::vector<std::string> records;  // encoded, in data order

    ThreeRecords() {
        EXPECT_TRUE(OpenLibrary(library, dir));
        AddAll(library, idioms);
        for (const TestIdiom& idiom : idioms)
            records.push_back(EncodeRecord(idiom.record, true));
    }
    // Linear search for the row holding a key. The keys are unique here, so the first hit is the
    // only one, and an absent key gives -1.
    int PositionOf(const char* key) const {
        for (int i = 0; i < library.GetCount(); ++i) {
            if (FieldText(library.GetEntry(i).keyPinyin) == key)
                return i;
        }
        return -1;
    }
};

// Each case gets a fresh three-idiom library. Whatever the new size, the record is appended after
// all the old bytes, only row p's offset and length change, and the whole old record becomes dead
// bytes.
TEST(ModifyIdiom, AppendsTheNewRecordAndChangesNoOtherEntry) {
    const struct {
        const char* name;
        const char* key;
        IdiomRecord record;
    } cases[] = {
        {"grow the first record", "a", MakeRecord("x", "一个长得多的解释，比原来的长", "还有例句")},
        {"shrink the middle record", "b", MakeRecord("x", "")},
        {"same length", "b", MakeRecord("hua she tian zu", "多此一举")},
        {"the last record", "c", MakeRecord("x", "")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ThreeRecords lib;
        const std::string oldData = lib.dir.Read("IdmDat.Dat");
        const int p = lib.PositionOf(c.key);
        std::vector<std::string> expected = Entries(lib.library);
        // Read before the edit. The full old length counts as dead even in the same-length case,
        // because the record is never overwritten in place.
        const std::uint32_t oldLength = lib.library.GetEntry(p).recordLength;

        // The entry passed here is a reference into the index itself. The next test shows that a
        // copy works as well.
        ASSERT_TRUE(lib.library.ModifyIdiom(p, lib.library.GetEntry(p), c.record));
        const std::string record = EncodeRecord(c.record, true);
        EXPECT_EQ(lib.dir.Read("IdmDat.Dat"), oldData + record);
        const IdiomIndexEntry& changed = lib.library.GetEntry(p);
        EXPECT_EQ(changed.recordOffset, oldData.size());
        EXPECT_EQ(changed.recordLength, record.size());
        // Only row p may differ, so its new form is copied into the expected list and every other
        // row is compared as it was.
        expected[static_cast<std::size_t>(p)] = Entries(lib.library)[static_cast<std::size_t>(p)];
        EXPECT_EQ(Entries(lib.library), expected);  // every other entry as it was
        EXPECT_EQ(Reloaded(lib.dir), expected);
        // A fresh library starts with no dead bytes, so after one modify they equal exactly the
        // old record's length.
        EXPECT_EQ(lib.library.GetDeadBytes(), oldLength);
        IdiomRecord read;
        ASSERT_TRUE(lib.library.ReadRecord(changed, read));
        EXPECT_EQ(read, c.record);
        EXPECT_TRUE(Faults(lib.dir).empty());
    }
}

// ModifyIdiom takes its entry by non-const reference and writes the new length both into the index
// row and into the caller's copy.
TEST(ModifyIdiom, GivenACopyOfTheEntryChangesTheIndexAndTheCopy) {
    ThreeRecords lib;
    IdiomIndexEntry copy = lib.library.GetEntry(0);
    const IdiomRecord record = MakeRecord("x", "一个长得多的解释");
    ASSERT_TRUE(lib.library.ModifyIdiom(0, copy, record));
    EXPECT_EQ(lib.library.GetEntry(0).recordLength, EncodeRecord(record, true).size());
    EXPECT_EQ(copy.recordLength, lib.library.GetEntry(0).recordLength);
    EXPECT_EQ(Reloaded(lib.dir), Entries(lib.library));
}

// A text holding a 0 byte or a "$" followed by a tag code would be stored as other texts than
// it has; adding or changing such a record is refused before any file is touched.
TEST(EditIdiom, RefusesTextsThatTheRecordFormatCannotHold) {
    using namespace std::string_literals;
    // One text holds a zero byte, and two hold a "$" followed by a control byte, once inside the
    // text and once at its start.
    for (const std::string& bad : {"a\0b"s, "x$\x03y"s, "$\x07"s}) {
        ThreeRecords lib;
        const std::string indexBefore = lib.dir.Read("IdmDat.Idx");
        const std::string dataBefore = lib.dir.Read("IdmDat.Dat");
        platform::RecordingMessageSink sink;
        platform::ScopedMessageSink scope(sink);
        // The bad text is the explanation of the added record and the note of the changed one, so
        // both the add and the modify meet it.
        TestIdiom added{MakeEntry("三心二意", "d"), MakeRecord("san xin er yi", bad)};
        int position = -1;
        EXPECT_FALSE(lib.library.AddIdiom(added.entry, added.record, position));
        IdiomRecord changed = MakeRecord("x", "y");
        changed.note = bad;
        EXPECT_FALSE(lib.library.ModifyIdiom(0, lib.library.GetEntry(0), changed));
        // Each refusal posts one message, so two identical texts are expected and nothing else.
        EXPECT_EQ(sink.Texts(), std::vector<std::string>(2, "成语信息中含有无法保存的控制字符！"));
        EXPECT_EQ(lib.dir.Read("IdmDat.Idx"), indexBefore);
        EXPECT_EQ(lib.dir.Read("IdmDat.Dat"), dataBefore);
        EXPECT_EQ(lib.library.GetCount(), 3);
    }
    // A "$" at the end of a field or followed by an ordinary letter is no tag, so IsEncodable
    // accepts it.
    EXPECT_TRUE(IsEncodable(MakeRecord("a$", "$a$b")));  // a "$" alone is plain text
}

// Deleting the first, middle or last row moves every later row up by one, so positions stay equal
// to list rows, and the data file keeps every byte.
TEST(DeleteIdiom, RemovesTheEntryAndKeepsPositionsEqualToListRows) {
    const struct {
        const char* name;
        const char* key;
    } cases[] = {{"first", "c"}, {"middle", "b"}, {"last", "a"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ThreeRecords lib;
        const std::string data = lib.dir.Read("IdmDat.Dat");
        std::vector<std::string> expected = Entries(lib.library);
        const int p = lib.PositionOf(c.key);
        expected.erase(expected.begin() + p);
        // The text is copied out before the delete, because GetEntry returns a reference into the
        // index that the delete shrinks.
        const std::string text(FieldText(lib.library.GetEntry(p).text));

        ASSERT_TRUE(lib.library.DeleteIdiom(lib.library.GetEntry(p)));
        EXPECT_EQ(Entries(lib.library), expected);
        EXPECT_EQ(lib.library.FindIdiom(text), -1);
        const std::string index = lib.dir.Read("IdmDat.Idx");
        EXPECT_EQ(index.size(), kHeaderSize + 2 * kEntrySize);
        EXPECT_EQ(HeaderOf(index).entryCount, 2u);
        EXPECT_EQ(Reloaded(lib.dir), expected);
        EXPECT_EQ(lib.dir.Read("IdmDat.Dat"), data);  // the record stays, unreferenced
        EXPECT_TRUE(Faults(lib.dir).empty());
    }
}

// DeleteIdiom matches its argument against the rows by value. A copy is accepted, while an entry
// whose offset matches no row is refused and changes nothing.
TEST(DeleteIdiom, TakesACopyOfTheEntryAndRefusesAnUnknownOne) {
    ThreeRecords lib;
    IdiomIndexEntry copy = lib.library.GetEntry(1);
    IdiomIndexEntry unknown = copy;
    unknown.recordOffset += 1;
    // Snapshot of both files and the in-memory index, compared after the refused delete.
    const Snapshot before = Take(lib.library, lib.dir);
    platform::RecordingMessageSink sink;
    platform::ScopedMessageSink scope(sink);
    EXPECT_FALSE(lib.library.DeleteIdiom(unknown));
    EXPECT_EQ(Take(lib.library, lib.dir), before);
    ASSERT_TRUE(lib.library.DeleteIdiom(copy));
    EXPECT_EQ(lib.library.GetCount(), 2);
    EXPECT_EQ(lib.library.FindIdiom(FieldText(copy.text)), -1);

    // Deleting row 0 twice empties the library, after which the index file holds only its header.
    ASSERT_TRUE(lib.library.DeleteIdiom(lib.library.GetEntry(0)));
    ASSERT_TRUE(lib.library.DeleteIdiom(lib.library.GetEntry(0)));
    EXPECT_EQ(lib.dir.Read("IdmDat.Idx").size(), kHeaderSize);
    EXPECT_EQ(Reloaded(lib.dir), std::vector<std::string>{});
    // The refused delete of the unknown entry posted no message either, since the sink was active
    // throughout.
    EXPECT_TRUE(sink.messages.empty());
}

// ---- Failures injected into the file layer ----------------------------------------------

TEST(EditFaults, EveryFailureIsReportedAndLeavesBothFilesAndTheIndexAsBefore) {
    // Each edit is wrapped in a callable so that ForEveryFault can run it under each of its
    // injected faults.
    const struct {
        const char* name;
        std::function<bool(CIdiomLibrary&)> edit;
    } edits[] = {
        {"add at the front",
         [](CIdiomLibrary& library) {
             TestIdiom idiom{MakeEntry("一心一意", "front"), MakeRecord("yi xin yi yi", "专心")};
             int position = -1;
             return library.AddIdiom(idiom.entry, idiom.record, position);
         }},
        {"modify", [](CIdiomLibrary& library) {
             // The last row is modified with a 300-byte field, so the edit has to append a record
             // of some size.
             const int p = library.GetCount() - 1;
             return library.ModifyIdiom(p, library.GetEntry(p), MakeRecord("x", std::string(300, 'g')));
         }},
        {"delete", [](CIdiomLibrary& library) { return library.DeleteIdiom(library.GetEntry(1)); }},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        ForEveryFault(e.edit, [](FaultKind, int, FaultFixture& f, const Snapshot& before,
                                 const std::vector<std::string>& texts) {
            // Whatever the fault kind and where it struck, the same check applies: the files, the
            // index and the reported texts must meet ExpectNothingChanged.
            ExpectNothingChanged(f, before, texts);
        });
    }
}

}  // namespace

namespace {

using namespace library_test;

// Small edits leave dead bytes until Compact is called. Compact rewrites the data file without
// them and keeps every record readable, and a modify that pushes the dead bytes past half the file
// compacts without being asked.
TEST(Compaction, RemovesDeadBytesKeepingEveryIdiomAndHappensByItselfPastHalfTheFile) {
    TempDir dir;
    CIdiomLibrary library;
    ASSERT_TRUE(OpenLibrary(library, dir));
    AddAll(library, NumberedIdioms(10, 40));
    // Reads every record in row order, so that contents can be compared across a compaction even
    // though the offsets move.
    const auto records = [&] {
        std::vector<IdiomRecord> all(static_cast<std::size_t>(library.GetCount()));
        for (int i = 0; i < library.GetCount(); ++i)
            EXPECT_TRUE(library.ReadRecord(library.GetEntry(i), all[static_cast<std::size_t>(i)]));
        return all;
    };

    // Small dead bytes stay until asked for.
    ASSERT_TRUE(library.ModifyIdiom(2, library.GetEntry(2), MakeRecord("x", "短")));
    ASSERT_TRUE(library.DeleteIdiom(library.GetEntry(5)));
    const std::int64_t dead = library.GetDeadBytes();
    EXPECT_GT(dead, 0);
    EXPECT_EQ(library.GetDataFileLength(), static_cast<std::int64_t>(dir.Read("IdmDat.Dat").size()));
    const std::vector<IdiomRecord> kept = records();
    const std::int64_t length = library.GetDataFileLength();
    // After Compact, both the library's own length and the real file size must drop by exactly the
    // dead-byte count, and no dead bytes may remain.
    ASSERT_TRUE(library.Compact());
    EXPECT_EQ(library.GetDeadBytes(), 0);
    EXPECT_EQ(library.GetDataFileLength(), length - dead);
    EXPECT_EQ(static_cast<std::int64_t>(dir.Read("IdmDat.Dat").size()), length - dead);
    EXPECT_EQ(records(), kept);
    EXPECT_EQ(Reloaded(dir), Entries(library));
    EXPECT_TRUE(Faults(dir).empty());
    // The two side files named here must not be left behind once Compact has succeeded.
    EXPECT_FALSE(std::filesystem::exists(dir.File("IdmDat.Dat.new")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("IdmDat.Idx.commit")));

    // A record of 100 KB, then made short: the dead bytes pass half of the data file.
    ASSERT_TRUE(library.ModifyIdiom(0, library.GetEntry(0), MakeRecord("x", std::string(100000, 'y'))));
    EXPECT_EQ(library.GetDeadBytes(), EncodeRecord(kept[0], true).size());
    // Restoring the short record makes the 100 KB one dead, more than half the file, so
    // GetDeadBytes is back to zero without any call to Compact.
    ASSERT_TRUE(library.ModifyIdiom(0, library.GetEntry(0), kept[0]));
    EXPECT_EQ(library.GetDeadBytes(), 0);
    EXPECT_EQ(records(), kept);
    EXPECT_TRUE(Faults(dir).empty());
}

// Sound-alike and full-text results store index rows that must follow adds and deletes. A modify
// keeps the sound-alike hit but drops the full-text hit of the changed idiom, and Load clears both
// lists.
TEST(SearchResults, FollowTheEditsAndLeaveWithTheirIdiom) {
    TempDir dir;
    CIdiomLibrary library;
    ASSERT_TRUE(OpenLibrary(library, dir));
    AddAll(library, NumberedIdioms(6));  // in the index 05, 04, ..., 00
    const auto soundAlike = [&] {
        std::vector<std::string> found;
        for (int i = 0; i < library.GetSoundAlikeCount(); ++i)
            found.emplace_back(FieldText(library.GetEntry(library.GetSoundAlikeResult(i)).keyPinyin));
        return found;
    };
    const auto fullText = [&] {
        std::vector<std::string> found;
        for (int i = 0; i < library.GetFullTextCount(); ++i) {
            const FullTextResult& r = library.GetFullTextResult(i);
            // Each full-text result carries a copy of its entry, which must agree in text and
            // offset with the row its position names.
            EXPECT_EQ(FieldText(r.entry.text), FieldText(library.GetEntry(r.position).text));
            EXPECT_EQ(r.entry.recordOffset, library.GetEntry(r.position).recordOffset);
            found.emplace_back(FieldText(r.entry.keyPinyin));
        }
        return found;
    };
    ASSERT_EQ(library.SearchSoundAlike("chengyu0"), 6);
    ASSERT_EQ(library.SearchFullText(gbk::Literal("解释")), 6);

    TestIdiom front{MakeEntry("一心一意", "yixinyiyi"), MakeRecord("yi", "专心")};
    int position = -1;
    ASSERT_TRUE(library.AddIdiom(front.entry, front.record, position));
    // The new idiom sorts in front of all six, so every stored result row had to move down by one
    // for the lists to stay the same.
    ASSERT_EQ(position, 0);
    const std::vector<std::string> all = {"chengyu05", "chengyu04", "chengyu03",
                                          "chengyu02", "chengyu01", "chengyu00"};
    EXPECT_EQ(soundAlike(), all);
    EXPECT_EQ(fullText(), all);

    ASSERT_TRUE(library.DeleteIdiom(library.GetEntry(library.FindIdiom(gbk::Literal("成语03")))));
    const std::vector<std::string> without03 = {"chengyu05", "chengyu04", "chengyu02", "chengyu01",
                                                "chengyu00"};
    EXPECT_EQ(soundAlike(), without03);
    EXPECT_EQ(fullText(), without03);

    // A changed idiom keeps its sound-alike place; its full-text hits described old texts.
    const int p = library.FindIdiom(gbk::Literal("成语01"));
    // The new explanation still contains the searched 解释, yet chengyu01 leaves the full-text list,
    // because results are not searched again after a modify.
    ASSERT_TRUE(library.ModifyIdiom(p, library.GetEntry(p), MakeRecord("x", "解释换了")));
    EXPECT_EQ(soundAlike(), without03);
    EXPECT_EQ(fullText(),
              (std::vector<std::string>{"chengyu05", "chengyu04", "chengyu02", "chengyu00"}));

    ASSERT_TRUE(library.Compact());  // the offsets change; the results' copies follow
    EXPECT_EQ(fullText().size(), 4u);

    // Five sound-alike results remain, at indexes 0 to 4, so 5 is one past the end.
    EXPECT_THROW(library.GetSoundAlikeResult(5), std::invalid_argument);
    EXPECT_THROW(library.GetSoundAlikeResult(-1), std::invalid_argument);
    // Loading again discards both result lists.
    ASSERT_TRUE(library.Load());
    EXPECT_EQ(library.GetSoundAlikeCount(), 0);
    EXPECT_EQ(library.GetFullTextCount(), 0);
}

}  // namespace
