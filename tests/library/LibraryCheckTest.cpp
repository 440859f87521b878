/*
 * Tests CheckLibrary and IsWellFormedRecord. Sound libraries, even with unreferenced bytes in the
 * data file, must give no fault lines. Damaged copies of the five-idiom Small library, made by
 * direct edits or taken from Damages(), must each give a fault line containing an expected
 * fragment. IsWellFormedRecord must judge each record the same way in plain and in scrambled form.
 */
#include "library/LibraryCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "DamagedLibraries.h"
#include "LibraryTestKit.h"

namespace {

using namespace std::string_literals;
using namespace library_test;

// Each line gets its own newline, so an empty list gives "" and one find can search every line at
// once.
std::string Joined(const std::vector<std::string>& faults) {
    std::string all;
    for (const std::string& f : faults)
        all += f + "\n";
    return all;
}

// Serialized scrambled, matching the way the entries below are parsed from Small's index.
std::string EntryBytes(const IdiomIndexEntry& entry) {
    const auto bytes = SerializeEntry(entry, true);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Parses the header, lets change edit it, and writes it back over the first kHeaderSize bytes,
// leaving the entries alone.
void SetHeader(std::string& index, const std::function<void(LibraryHeader&)>& change) {
    LibraryHeader header = ParseHeader(reinterpret_cast<const std::uint8_t*>(index.data()));
    change(header);
    const auto bytes = SerializeHeader(header);
    index.replace(0, kHeaderSize, reinterpret_cast<const char*>(bytes.data()), kHeaderSize);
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
    // Small is used again after these edits, so it still counts as sound with unreferenced bytes
    // in its data file.
    ASSERT_TRUE(s.library.DeleteIdiom(s.library.GetEntry(1)));
    s.dir.Write("IdmDat.Dat", s.dir.Read("IdmDat.Dat") + "$\7orphan");
    EXPECT_EQ(Joined(s.Check()), "");
}

// Small has 5 entries and a 340-byte header, and 340 + 5 * 100 = 840, so removing one 100-byte
// entry or adding a byte both break the length. In index order entry 4 (成语00) holds the record at
// offset 0, and entry 0 (成语04) holds the last one, which is why cutting the data file names entry
// 0.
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
             // Only the first magic byte is changed, which is enough for the check to reject the
             // file.
             SetHeader(i, [](LibraryHeader& h) { h.magic[0] = 'X'; });
         },
         "magic"},
        {"two entries swapped",
         [](std::string& i, std::string&) {
             // Place(n) is entry n's byte offset in the index; swapping entries 1 and 2 puts 成语03
             // before 成语02.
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
             // Entry 0's record offset is set to 0, where entry 4's record starts, so the two
             // records overlap.
             IdiomIndexEntry e =
                 ParseEntry(reinterpret_cast<const std::uint8_t*>(i.data()) + Place(0), true);
             e.recordOffset = 0;
             i.replace(Place(0), kEntrySize, EntryBytes(e));
         },
         "have overlapping records"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh Small so that edits from one case cannot reach the next.
        Small s;
        std::string index = s.dir.Read("IdmDat.Idx");
        std::string data = s.dir.Read("IdmDat.Dat");
        c.change(index, data);
        s.dir.Write("IdmDat.Idx", index);
        s.dir.Write("IdmDat.Dat", data);
        const std::string faults = Joined(s.Check());
        EXPECT_NE(faults.find(c.fault), std::string::npos) << faults;
    }

    // The two failures to open differ: one library has lost only its data file, and the other
    // directory holds no files at all.
    Small missingData;
    std::filesystem::remove(DataPath(missingData.dir));
    EXPECT_NE(Joined(missingData.Check()).find("cannot open the data file"), std::string::npos);
    TempDir nothing;
    EXPECT_NE(Joined(CheckLibrary(IndexPath(nothing), DataPath(nothing)))
                  .find("cannot open the index file"),
              std::string::npos);
}

TEST(CheckLibrary, FindsTheDamageThatAnInterruptedInPlaceEditLeaves) {
    // Each Damage brings its own apply step and the fragment its fault line must contain.
    for (const Damage& damage : Damages()) {
        SCOPED_TRACE(damage.name);
        Small s;
        damage.apply(s);
        const std::string faults = Joined(s.Check());
        EXPECT_NE(faults.find(damage.fault), std::string::npos) << faults;
    }
}

TEST(IsWellFormedRecord, AcceptsWhatTheEncoderWritesAndNothingAmbiguous) {
    // Tags 1 to 7 are fields; the pinyin (7) and then the explanation (1) must come first, each
    // field needs a 0 terminator, and no bytes may follow the last one; tag \10, which is 8, is
    // outside that range.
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
        // One pass of ScrambleBlock gives the stored form, since the format tests show that a
        // second pass restores the input.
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
