/*
 * Tests RepairLibrary. For every Damage, the repaired library must be one CheckLibrary finds
 * sound, holding just the readable idioms with their original records. The damaged files must be
 * kept as ".damaged" copies. A sound library must be left untouched, a zeroed header must not stop
 * entries from being read, a second repair must make "-2" copies beside the first, and an entry
 * that points at another idiom's record must not be saved.
 */
#include "library/LibraryRepair.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "DamagedLibraries.h"
#include "LibraryTestKit.h"

namespace {

using namespace library_test;

// The idioms of the library in `dir` (UTF-8, index order), each with its decoded record.
std::vector<std::pair<std::string, IdiomRecord>> Idioms(const TempDir& dir) {
    // A fresh library reopens the directory, so the result reflects what repair wrote to disk.
    CIdiomLibrary library;
    EXPECT_TRUE(OpenLibrary(library, dir));
    std::vector<std::pair<std::string, IdiomRecord>> idioms;
    for (int i = 0; i < library.GetCount(); ++i) {
        IdiomRecord record;
        EXPECT_TRUE(library.ReadRecord(library.GetEntry(i), record));
        idioms.emplace_back(gbk::ToUtf8(FieldText(library.GetEntry(i).text)), record);
    }
    return idioms;
}

TEST(RepairLibrary, RebuildsASoundLibraryFromWhatCanStillBeRead) {
    for (const Damage& damage : Damages()) {
        SCOPED_TRACE(damage.name);
        Small s;
        // Keyed by UTF-8 text; the five numbered records and 成语025 are what the check compares
        // each saved record against.
        std::map<std::string, IdiomRecord> records;  // as they were written
        damage.apply(s);
        for (const TestIdiom& idiom : NumberedIdioms(5))
            records[gbk::ToUtf8(FieldText(idiom.entry.text))] = idiom.record;
        records["成语025"] = MakeRecord("p", "e");
        // The damaged bytes are read before repair so that the backups can be compared with them.
        const std::string damagedIndex = s.dir.Read("IdmDat.Idx");
        const std::string damagedData = s.dir.Read("IdmDat.Dat");

        const RepairReport report = RepairLibrary(IndexPath(s.dir), DataPath(s.dir));
        ASSERT_EQ(report.outcome, RepairReport::Outcome::Repaired) << report.error;
        EXPECT_EQ(s.Check(), std::vector<std::string>{});
        std::vector<std::string> saved;
        for (const auto& [text, record] : Idioms(s.dir)) {
            saved.push_back(text);
            // operator[] gives a default record for any text never written, so a saved idiom that
            // was never written fails this check.
            EXPECT_EQ(record, records[text]) << text;
        }
        EXPECT_EQ(saved, damage.readable);
        EXPECT_EQ(report.saved, static_cast<int>(damage.readable.size()));
        // The backups must hold the damaged bytes exactly, one copy per file.
        EXPECT_EQ(s.dir.Read("IdmDat.Idx.damaged"), damagedIndex);
        EXPECT_EQ(s.dir.Read("IdmDat.Dat.damaged"), damagedData);
        EXPECT_EQ(report.backups.size(), 2u);
        // Every lost line starts with "entry ", as rfind at position 0 checks.
        for (const std::string& line : report.lost)
            EXPECT_EQ(line.rfind("entry ", 0), 0u) << line;
    }
}

TEST(RepairLibrary, LeavesASoundLibraryAlone) {
    Small s;
    const std::string index = s.dir.Read("IdmDat.Idx");
    const std::string data = s.dir.Read("IdmDat.Dat");
    // Sound means no backups and both files unchanged byte for byte.
    const RepairReport report = RepairLibrary(IndexPath(s.dir), DataPath(s.dir));
    EXPECT_EQ(report.outcome, RepairReport::Outcome::Sound);
    EXPECT_EQ(s.dir.Read("IdmDat.Idx"), index);
    EXPECT_EQ(s.dir.Read("IdmDat.Dat"), data);
    EXPECT_FALSE(std::filesystem::exists(s.dir.File("IdmDat.Idx.damaged")));
}

TEST(RepairLibrary, ReadsEntriesPastADestroyedHeaderAndListsWhatIsLost) {
    Small s;
    std::string index = s.dir.Read("IdmDat.Idx");
    index.replace(0, kHeaderSize, std::string(kHeaderSize, '\0'));  // header gone
    s.dir.Write("IdmDat.Idx", index);
    std::string data = s.dir.Read("IdmDat.Dat");
    // Entry 0's record is the last in the data file, so cutting the file to its offset + 3 damages
    // that record alone.
    const IdiomIndexEntry& last = s.library.GetEntry(0);  // 成语04, the last record written
    data.resize(last.recordOffset + 3);                    // its record cut off
    s.dir.Write("IdmDat.Dat", data);

    const RepairReport report = RepairLibrary(IndexPath(s.dir), DataPath(s.dir));
    ASSERT_EQ(report.outcome, RepairReport::Outcome::Repaired) << report.error;
    EXPECT_EQ(s.Check(), std::vector<std::string>{});
    EXPECT_EQ(report.saved, 4);
    ASSERT_EQ(report.lost.size(), 1u);
    EXPECT_EQ(report.lost[0],
              "entry 0 (成语04): its record runs past the end of the data file");
    CIdiomLibrary repaired;
    ASSERT_TRUE(OpenLibrary(repaired, s.dir));
    // Repair writes a new header with the magic, where the index held only zeros.
    EXPECT_EQ(std::string(repaired.GetHeader().magic, 8), "FFIdmIdx");
    EXPECT_EQ(repaired.GetCount(), 4);

    // A second repair keeps the first copies and makes new ones beside them.
    s.dir.Write("IdmDat.Dat", "");
    const RepairReport again = RepairLibrary(IndexPath(s.dir), DataPath(s.dir));
    ASSERT_EQ(again.outcome, RepairReport::Outcome::Repaired) << again.error;
    EXPECT_EQ(again.saved, 0);
    EXPECT_EQ(again.lost.size(), 4u);
    EXPECT_TRUE(std::filesystem::exists(s.dir.File("IdmDat.Idx.damaged-2")));
    EXPECT_EQ(s.Check(), std::vector<std::string>{});
}

}  // namespace

namespace {

// Entry 2 is given entry 1's record offset and length; CheckLibrary already reports this, and
// repair must drop entry 2, naming "another idiom", while the other four stay in index order.
TEST(RepairLibrary, DoesNotSaveAnEntryWithAnotherIdiomsRecord) {
    Small s;
    // A damaged index: 成语02 also points at the record of 成语03, whose pinyin differs.
    std::string index = s.dir.Read("IdmDat.Idx");
    // A copy of the entry, so changing it affects only the bytes written back to the index.
    IdiomIndexEntry wrong = s.library.GetEntry(2);
    wrong.recordOffset = s.library.GetEntry(1).recordOffset;
    wrong.recordLength = s.library.GetEntry(1).recordLength;
    const auto bytes = SerializeEntry(wrong, true);
    index.replace(Place(2), kEntrySize, reinterpret_cast<const char*>(bytes.data()), kEntrySize);
    s.dir.Write("IdmDat.Idx", index);
    ASSERT_FALSE(s.Check().empty());

    const RepairReport report = RepairLibrary(IndexPath(s.dir), DataPath(s.dir));
    ASSERT_EQ(report.outcome, RepairReport::Outcome::Repaired) << report.error;
    EXPECT_EQ(report.saved, 4);
    ASSERT_EQ(report.lost.size(), 1u);
    EXPECT_NE(report.lost[0].find("entry 2 (成语02)"), std::string::npos) << report.lost[0];
    EXPECT_NE(report.lost[0].find("another idiom"), std::string::npos) << report.lost[0];
    std::vector<std::string> saved;
    for (const auto& [text, record] : Idioms(s.dir))
        saved.push_back(text);
    EXPECT_EQ(saved, (std::vector<std::string>{"成语04", "成语03", "成语01", "成语00"}));
}

}  // namespace
