#include "library/LibraryCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "LibraryTestKit.h"

namespace {

using namespace std::string_literals;
using namespace library_test;

// Five idioms 成语00..成语04: in the index 04, 03, 02, 01, 00; in the data file 00..04.
struct Small {
    TempDir dir;
    CIdiomLibrary library;
    Small() {
        EXPECT_TRUE(OpenLibrary(library, dir));
        AddAll(library, NumberedIdioms(5));
    }
    std::vector<std::string> Check() const { return CheckLibrary(IndexPath(dir), DataPath(dir)); }
};

std::string Joined(const std::vector<std::string>& faults) {
    std::string all;
    for (const std::string& f : faults)
        all += f + "\n";
    return all;
}

std::string EntryBytes(const IdiomIndexEntry& entry) {
    const auto bytes = SerializeEntry(entry, true);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void SetHeader(std::string& index, const std::function<void(LibraryHeader&)>& change) {
    LibraryHeader header = ParseHeader(reinterpret_cast<const std::uint8_t*>(index.data()));
    change(header);
    const auto bytes = SerializeHeader(header);
    index.replace(0, kHeaderSize, reinterpret_cast<const char*>(bytes.data()), kHeaderSize);
}

std::size_t Place(int position) {
    return kHeaderSize + kEntrySize * position;
}

TEST(CheckLibrary, SoundLibrariesHaveNoFaultsAndUnreferencedBytesAreNone) {
    TempDir empty;
    CIdiomLibrary emptyLibrary;
    ASSERT_TRUE(OpenLibrary(emptyLibrary, empty));  // no data file at all
    EXPECT_EQ(Joined(CheckLibrary(IndexPath(empty), DataPath(empty))), "");

    Small s;
    EXPECT_EQ(Joined(s.Check()), "");
    // A shrunk record, a deleted idiom and a failed add all leave unreferenced bytes.
    ASSERT_TRUE(s.library.ModifyIdiom(4, s.library.GetEntry(4), MakeRecord("x", "")));
    ASSERT_TRUE(s.library.DeleteIdiom(s.library.GetEntry(1)));
    s.dir.Write("IdmDat.Dat", s.dir.Read("IdmDat.Dat") + "$\7orphan");
    EXPECT_EQ(Joined(s.Check()), "");
}

TEST(CheckLibrary, FindsDamagedFiles) {
    using Change = std::function<void(std::string & index, std::string & data)>;
    const struct {
        const char* name;
        Change change;
        const char* fault;
    } cases[] = {
        {"index shorter than its header", [](std::string& i, std::string&) { i.resize(100); },
         "fewer than its 340-byte header"},
        {"an entry missing", [](std::string& i, std::string&) { i.resize(i.size() - 100); },
         "entry count 5 needs 840"},
        {"bytes after the last entry", [](std::string& i, std::string&) { i += "x"; },
         "entry count 5 needs 840"},
        {"not an index file",
         [](std::string& i, std::string&) {
             SetHeader(i, [](LibraryHeader& h) { h.magic[0] = 'X'; });
         },
         "magic"},
        {"two entries swapped",
         [](std::string& i, std::string&) {
             const std::string second = i.substr(Place(1), kEntrySize);
             i.replace(Place(1), kEntrySize, i.substr(Place(2), kEntrySize));
             i.replace(Place(2), kEntrySize, second);
         },
         "entry 1 (成语02) and entry 2 (成语03) are out of order"},
        {"data file cut short", [](std::string&, std::string& d) { d.resize(d.size() - 1); },
         "entry 0 (成语04): its record"},
        {"a record's first byte changed", [](std::string&, std::string& d) { d[0] ^= 1; },
         "entry 4 (成语00): its record (offset 0, length"},
        {"two entries share a record",
         [](std::string& i, std::string&) {
             IdiomIndexEntry e =
                 ParseEntry(reinterpret_cast<const std::uint8_t*>(i.data()) + Place(0), true);
             e.recordOffset = 0;
             i.replace(Place(0), kEntrySize, EntryBytes(e));
         },
         "have overlapping records"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Small s;
        std::string index = s.dir.Read("IdmDat.Idx");
        std::string data = s.dir.Read("IdmDat.Dat");
        c.change(index, data);
        s.dir.Write("IdmDat.Idx", index);
        s.dir.Write("IdmDat.Dat", data);
        const std::string faults = Joined(s.Check());
        EXPECT_NE(faults.find(c.fault), std::string::npos) << faults;
    }

    Small missingData;
    std::filesystem::remove(DataPath(missingData.dir));
    EXPECT_NE(Joined(missingData.Check()).find("cannot open the data file"), std::string::npos);
    TempDir nothing;
    EXPECT_NE(Joined(CheckLibrary(IndexPath(nothing), DataPath(nothing)))
                  .find("cannot open the index file"),
              std::string::npos);
}

// The state an edit leaves when the program dies between two of its writes. The states that
// a failed open leaves are the real thing; those inside a move are written directly.
TEST(CheckLibrary, FindsWhatACrashBetweenTheWritesOfAnEditLeaves) {
    const IdiomRecord grown = MakeRecord("cheng yu 00", std::string(200, 'g'));
    const IdiomRecord shrunk = MakeRecord("x", "");
    const auto failOpen = [](int n, const std::function<void()>& edit) {
        platform::RecordingMessageSink sink;
        platform::ScopedMessageSink scope(sink);
        FaultPlan plan(PlanFor(FaultKind::Open, n));
        edit();
    };
    const auto add = [](Small& s) {
        TestIdiom idiom{MakeEntry("成语025", "m"), MakeRecord("p", "e")};  // goes to position 2
        int position = -1;
        return s.library.AddIdiom(idiom.entry, idiom.record, position);
    };
    const struct {
        const char* name;
        std::function<void(Small&)> crash;
        const char* fault;  // empty: the files are still consistent
    } cases[] = {
        {"add: after the record was appended", [&](Small& s) { failOpen(2, [&] { add(s); }); }, ""},
        {"add: after the index tail moved",
         [](Small& s) {
             std::string index = s.dir.Read("IdmDat.Idx");
             index.insert(Place(2), index.substr(Place(2), kEntrySize));
             s.dir.Write("IdmDat.Idx", index);
         },
         "entry count 5 needs 840"},
        {"add: after the entry, before the header",
         [&](Small& s) {
             std::string index = s.dir.Read("IdmDat.Idx");
             const std::string oldHeader = index.substr(0, kHeaderSize);
             ASSERT_TRUE(add(s));
             index = s.dir.Read("IdmDat.Idx");
             index.replace(0, kHeaderSize, oldHeader);
             s.dir.Write("IdmDat.Idx", index);
         },
         "entry count 5 needs 840"},
        {"modify: after later records moved, before the record",
         [&](Small& s) {
             const IdiomIndexEntry& e = s.library.GetEntry(4);  // the data file's first record
             const std::string data = s.dir.Read("IdmDat.Dat");
             const std::size_t end = e.recordLength;
             const std::size_t grow = EncodeRecord(grown, true).size() - end;
             s.dir.Write("IdmDat.Dat", data.substr(0, end + grow) + data.substr(end));
         },
         "is not a well-formed record"},
        {"modify (grow): after the record, before its entry",
         [&](Small& s) {
             failOpen(2, [&] { s.library.ModifyIdiom(4, s.library.GetEntry(4), grown); });
         },
         "is not a well-formed record"},
        {"modify (grow): after its entry, before the later offsets",
         [&](Small& s) {
             failOpen(3, [&] { s.library.ModifyIdiom(4, s.library.GetEntry(4), grown); });
         },
         "have overlapping records"},
        {"modify (shrink): after the record, before its entry",
         [&](Small& s) {
             failOpen(2, [&] { s.library.ModifyIdiom(4, s.library.GetEntry(4), shrunk); });
         },
         "is not a well-formed record"},
        {"delete: after the entries moved, before the header",
         [](Small& s) {
             std::string index = s.dir.Read("IdmDat.Idx");
             index.replace(Place(1), 3 * kEntrySize, index.substr(Place(2), 3 * kEntrySize));
             s.dir.Write("IdmDat.Idx", index);
         },
         "have overlapping records"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Small s;
        c.crash(s);
        const std::string faults = Joined(s.Check());
        if (std::string(c.fault).empty()) {
            EXPECT_EQ(faults, "");
        } else {
            EXPECT_NE(faults.find(c.fault), std::string::npos) << faults;
        }
    }
}

TEST(IsWellFormedRecord, AcceptsWhatTheEncoderWritesAndNothingAmbiguous) {
    const struct {
        std::string plain;
        bool wellFormed;
    } cases[] = {
        {"$\7\0$\1\0"s, true},
        {"$\7p\0$\1e\0$\3x\0$\4y\0"s, true},
        {"$\7p$q\0$\1e\0"s, true},  // "$" before a byte that is no tag is text
        {""s, false},
        {"$\7p\0"s, false},         // no explanation
        {"$\1e\0$\7p\0"s, false},   // fields in the wrong order
        {"$\7p\0$\1e"s, false},     // the last field has no terminator
        {"$\7p\0$\1e\0x"s, false},  // bytes after the last field
        {"$\7p\0$\1e\0$\10x\0"s, false},
        {"$\7p$\2q\0$\1e\0"s, false},  // a tag inside a text
    };
    for (const auto& c : cases) {
        std::string stored = c.plain;
        ScrambleBlock(reinterpret_cast<std::uint8_t*>(stored.data()), stored.size(), kEntryKey,
                      kEntryKeyModulus);
        const auto* plain = reinterpret_cast<const std::uint8_t*>(c.plain.data());
        EXPECT_EQ(IsWellFormedRecord(plain, c.plain.size(), false), c.wellFormed) << c.plain;
        EXPECT_EQ(IsWellFormedRecord(reinterpret_cast<const std::uint8_t*>(stored.data()),
                                     stored.size(), true),
                  c.wellFormed)
            << c.plain;
    }
}

}  // namespace
