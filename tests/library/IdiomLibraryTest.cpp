/*
 * Tests reading CIdiomLibrary from files built here byte by byte rather than by the library. Each
 * library has a header, fixed-size entries and a data file of tagged, zero-ended fields, with the
 * entries and records optionally passed through ScrambleBlock. WriteHandBuiltLibrary stores the
 * records in reverse of row order, so offsets do not follow rows. Other tests cover creating a
 * missing index, rejecting damaged index files and out-of-range records, message texts on failed
 * opens, GetEntry bounds and the sound-alike precision clamp.
 */
#include "library/IdiomLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "LibraryTestKit.h"
#include "platform/MessageSink.h"

namespace {

using namespace std::string_literals;
using namespace library_test;

// Little-endian, lowest byte first: 10203 is 0x27DB, which gives the bytes DB 27 00 00.
std::string Le32(std::uint32_t v) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

// Applies ScrambleBlock in place to the whole string with the key and modulus given.
void Scramble(std::string& block, std::string_view key, int modulus) {
    ScrambleBlock(reinterpret_cast<std::uint8_t*>(block.data()), block.size(), key, modulus);
}

// An index file header written byte by byte: version 1.2.3, updated 2023-11-05 (a Sunday).
std::string HandBuiltHeader(std::uint32_t count, bool scrambled) {
    // Offsets as the library reads them: magic at 0, scrambled flag at 9, version at 12, a 16-byte
    // time at 16, entry count at 32 and credits at 136.
    std::string h(kHeaderSize, '\0');
    h.replace(0, 8, "FFIdmIdx");
    h[9] = scrambled ? 1 : 0;
    h.replace(12, 4, Le32(10203));
    h.replace(16, 16, "\xE7\x07\x0B\0\0\0\x05\0\x08\0\x1E\0\x2D\0\x07\0"s);
    h.replace(32, 4, Le32(count));
    h.replace(136, 13, "Hand\nwritten\0"s);
    // The header is scrambled whatever the flag says. The flag only decides whether entries and
    // records are scrambled.
    Scramble(h, kHeaderKey, kHeaderKeyModulus);
    return h;
}

std::string HandBuiltEntry(const std::string& text, const std::string& key, std::uint32_t offset,
                           std::uint32_t length, bool scrambled) {
    // Text at 0, key at 40, record offset at 92 and length at 96. The rest stays zero, so shorter
    // texts and keys end in a zero byte.
    std::string e(kEntrySize, '\0');
    e.replace(0, text.size(), text);
    e.replace(40, key.size(), key);
    e.replace(92, 4, Le32(offset));
    e.replace(96, 4, Le32(length));
    if (scrambled)
        Scramble(e, kEntryKey, kEntryKeyModulus);
    return e;
}

struct HandIdiom {
    std::string text;  // GBK
    std::string key;
    std::string pinyin;
    std::string explanation;  // GBK
};

// Writes a library of `idioms` (given in index order) whose records lie in the data file in
// the reverse order, with `claimedCount` as the header's entry count.
void WriteHandBuiltLibrary(const TempDir& dir, const std::vector<HandIdiom>& idioms, bool scrambled,
                           std::uint32_t claimedCount) {
    // claimedCount may differ from idioms.size(), which lets tests build headers that disagree
    // with the file.
    std::string index = HandBuiltHeader(claimedCount, scrambled);
    std::string data;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> places(idioms.size());
    // Walks the idioms backwards, so the last row's record comes first in the data file, and
    // places keeps each row's offset and length.
    for (std::size_t i = idioms.size(); i-- > 0;) {
        // Each field is a "$" and a tag byte, then the text, then a zero byte.
        std::string record =
            "$\x07" + idioms[i].pinyin + "\0$\x01"s + idioms[i].explanation + "\0"s;
        if (scrambled)
            Scramble(record, kEntryKey, kEntryKeyModulus);
        places[i] = {static_cast<std::uint32_t>(data.size()),
                     static_cast<std::uint32_t>(record.size())};
        data += record;
    }
    for (std::size_t i = 0; i < idioms.size(); ++i) {
        index += HandBuiltEntry(idioms[i].text, idioms[i].key, places[i].first, places[i].second,
                                scrambled);
    }
    dir.Write("IdmDat.Idx", index);
    dir.Write("IdmDat.Dat", data);
}

// Three idioms in descending byte order of their GBK texts; the last ends in a lone lead byte.
std::vector<HandIdiom> ThreeIdioms() {
    std::vector<HandIdiom> idioms = {
        {gbk::Literal("一心一意"), "yixinyiyi", "yi xin yi yi", gbk::Literal("专心")},
        {gbk::Literal("画蛇添足"), "huashetianzu", "hua she tian zu", gbk::Literal("多此一举")},
        {gbk::Literal("百") + "\xB0", "bai", "bai", "x"},
    };
    // Sorted with gbk::CompareBytes in descending order, which is the row order the reader's
    // lookups rely on, since each idiom must be found at its own row.
    std::sort(idioms.begin(), idioms.end(), [](const HandIdiom& a, const HandIdiom& b) {
        return gbk::CompareBytes(a.text, b.text) > 0;
    });
    return idioms;
}

// Version, update time, credits, each entry's key and each record must come back whether or not
// the entries and records are scrambled.
TEST(IdiomLibraryReader, ReadsAHandBuiltLibraryScrambledOrPlain) {
    for (bool scrambled : {true, false}) {
        SCOPED_TRACE(scrambled ? "scrambled" : "plain");
        TempDir dir;
        const std::vector<HandIdiom> idioms = ThreeIdioms();
        WriteHandBuiltLibrary(dir, idioms, scrambled, 3);
        CIdiomLibrary library;
        ASSERT_TRUE(OpenLibrary(library, dir));

        ASSERT_EQ(library.GetCount(), 3);
        EXPECT_EQ(library.GetFileVersion(), 10203u);
        EXPECT_EQ(library.GetUpdateTime().year, 2023);
        EXPECT_EQ(library.GetUpdateTime().dayOfWeek, 0);
        EXPECT_EQ(library.GetUpdateTime().day, 5);
        EXPECT_EQ(library.GetUpdateTime().milliseconds, 7);
        EXPECT_EQ(library.GetCredits(), "Hand\nwritten");
        for (int i = 0; i < 3; ++i) {
            const HandIdiom& idiom = idioms[static_cast<std::size_t>(i)];
            EXPECT_EQ(library.FindIdiom(idiom.text), i);
            EXPECT_EQ(FieldText(library.GetEntry(i).keyPinyin), idiom.key);
            IdiomRecord record;
            record.note = "stale";
            ASSERT_TRUE(library.ReadRecord(library.GetEntry(i), record));
            EXPECT_EQ(record.pinyin, idiom.pinyin);
            EXPECT_EQ(record.explanation, idiom.explanation);
            EXPECT_EQ(record.note, "");  // absent fields are emptied
        }
        // Texts that fall between two rows, extend a row's text, or are empty must all give -1.
        EXPECT_EQ(library.FindIdiom(gbk::Literal("一心二意")), -1);  // between two entries
        EXPECT_EQ(library.FindIdiom(gbk::Literal("一心一意") + "!"), -1);
        EXPECT_EQ(library.FindIdiom(""), -1);
    }
}

// With no index file, opening writes a header with zero entries, the scrambled flag set, version
// 10000 and the current time, and does not create the data file.
TEST(IdiomLibraryReader, MissingIndexFileIsCreatedWithAFreshHeader) {
    TempDir dir;
    CIdiomLibrary library;
    const auto before = std::chrono::system_clock::now();
    ASSERT_TRUE(OpenLibrary(library, dir));

    EXPECT_EQ(library.GetCount(), 0);
    EXPECT_EQ(library.FindIdiom(gbk::Literal("一心一意")), -1);
    EXPECT_FALSE(std::filesystem::exists(DataPath(dir)));
    const std::string file = dir.Read("IdmDat.Idx");
    ASSERT_EQ(file.size(), kHeaderSize);
    const LibraryHeader header = ParseHeader(reinterpret_cast<const std::uint8_t*>(file.data()));
    EXPECT_EQ(std::string(header.magic, 8), "FFIdmIdx");
    EXPECT_EQ(header.scrambled, 1);
    EXPECT_EQ(header.fileVersion, 10000u);
    EXPECT_EQ(header.entryCount, 0u);
    const std::string credits = library.GetCredits();
    EXPECT_EQ(credits.size(), 137u);
    EXPECT_EQ(std::count(credits.begin(), credits.end(), '\n'), 3);

    using namespace std::chrono;
    const year_month_day today{floor<days>(before)};
    EXPECT_EQ(header.updateTime.year, static_cast<int>(today.year()));
    EXPECT_EQ(header.updateTime.month, static_cast<unsigned>(today.month()));
    // c_encoding numbers Sunday as 0, the same numbering dayOfWeek uses.
    EXPECT_EQ(header.updateTime.dayOfWeek, weekday{floor<days>(before)}.c_encoding());
}

TEST(IdiomLibraryReader, FailedCreationLeavesNoHalfWrittenIndexFile) {
    TempDir dir;
    platform::RecordingMessageSink sink;
    platform::ScopedMessageSink scope(sink);
    {
        // The first write is cut short, so creating the index fails, and no partly written file
        // may remain.
        FaultPlan plan(PlanFor(FaultKind::ShortWrite, 1));
        CIdiomLibrary library;
        EXPECT_FALSE(OpenLibrary(library, dir));
    }
    EXPECT_FALSE(std::filesystem::exists(IndexPath(dir)));
    const std::vector<std::string> texts = sink.Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "磁盘已满，无法写入文件：" + IndexPath(dir));
    // The second message comes from the open attempted after the failed creation.
    EXPECT_EQ(texts[1].rfind("Couldn't open source file: " + IndexPath(dir), 0), 0u);

    CIdiomLibrary again;  // the next start creates it afresh
    EXPECT_TRUE(OpenLibrary(again, dir));
}

// Each damaged file posts one error and keeps only the entries read in full. A cut-off last entry
// is dropped, and a count of billions still reads only the three entries present.
TEST(IdiomLibraryReader, DamagedIndexFilesFailTheLoadWithoutTrustingTheHeader) {
    const std::vector<HandIdiom> idioms = ThreeIdioms();
    const struct {
        const char* name;
        std::uint32_t claimedCount;
        std::size_t keepBytes;  // of the well-formed index file of three entries
        int entriesRead;
    } cases[] = {
        {"shorter than its header", 3, 100, 0},
        {"header claims more entries than the file holds", 4, std::string::npos, 3},
        {"last entry cut short", 3, kHeaderSize + 250, 2},
        {"header claims billions of entries", 0xFFFFFFF0u, std::string::npos, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteHandBuiltLibrary(dir, idioms, true, c.claimedCount);
        // With keepBytes at npos, substr keeps the whole file.
        dir.Write("IdmDat.Idx", dir.Read("IdmDat.Idx").substr(0, c.keepBytes));
        platform::RecordingMessageSink sink;
        platform::ScopedMessageSink scope(sink);
        CIdiomLibrary library;
        EXPECT_FALSE(OpenLibrary(library, dir));
        EXPECT_EQ(sink.Texts(), std::vector<std::string>{"索引文件有错误！"});
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].icon, platform::MessageIcon::Error);
        EXPECT_EQ(library.GetCount(), c.entriesRead);
    }
}

// Three failures give four messages: no path set, a folder as path, and a missing file in a
// missing folder, which fails once when it is created and again at the first open.
TEST(IdiomLibraryReader, OpenFailuresAreReportedWithTheFileDescription) {
    TempDir dir;
    platform::RecordingMessageSink sink;
    platform::ScopedMessageSink scope(sink);

    CIdiomLibrary noPath;
    EXPECT_FALSE(noPath.Load());

    CIdiomLibrary folder;  // an index path that names a folder cannot be opened
    folder.SetIndexPath(dir.Path().string());
    EXPECT_FALSE(folder.Load());

    CIdiomLibrary uncreatable;  // missing, and its folder is missing too
    uncreatable.SetIndexPath(dir.File("no/such/IdmDat.Idx"));
    EXPECT_FALSE(uncreatable.Load());

    const std::vector<std::string> texts = sink.Texts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], "索引文件未指定错误！");
    EXPECT_EQ(texts[1].rfind("Couldn't open source file: " + dir.Path().string(), 0), 0u);
    const std::string missing = "Couldn't open source file: " + dir.File("no/such/IdmDat.Idx");
    EXPECT_EQ(texts[2].rfind(missing, 0), 0u);  // the creation
    EXPECT_EQ(texts[3].rfind(missing, 0), 0u);  // then the first open
}

// ReadRecord checks offset plus length against the data file's length before reading, and leaves
// the record as it was. In 32 bits, 0xFFFFFFFF + 2 wraps to 1, which would seem to lie inside the
// file.
TEST(IdiomLibraryReader, RecordsOutsideTheDataFileAreRefusedBeforeAllocation) {
    TempDir dir;
    WriteHandBuiltLibrary(dir, ThreeIdioms(), true, 3);
    CIdiomLibrary library;
    ASSERT_TRUE(OpenLibrary(library, dir));
    const auto dataLength = static_cast<std::uint32_t>(dir.Read("IdmDat.Dat").size());
    const struct {
        const char* name;
        std::uint32_t offset;
        std::uint32_t length;
    } cases[] = {
        {"runs past the end", dataLength - 3, 4},
        {"starts past the end", dataLength + 10, 1},
        {"claims 4 GiB", 0, 0xFFFFFFFFu},
        {"offset and length wrap 32 bits", 0xFFFFFFFFu, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::RecordingMessageSink sink;
        platform::ScopedMessageSink scope(sink);
        IdiomIndexEntry entry = library.GetEntry(0);
        entry.recordOffset = c.offset;
        entry.recordLength = c.length;
        IdiomRecord record;
        record.pinyin = "kept";
        EXPECT_FALSE(library.ReadRecord(entry, record));
        // pinyin keeps its old value, so nothing was written into the record before the refusal.
        EXPECT_EQ(record.pinyin, "kept");
        EXPECT_EQ(sink.Texts(),
                  std::vector<std::string>{"读取数据出错，请求的长度和实际的长度不等！"});
    }
}

// The path is grown past 1500 characters, and the message may carry only its first 1023 after the
// fixed prefix.
TEST(IdiomLibraryReader, MissingDataFileMessageCutsTheDescriptionTo1023Characters) {
    TempDir dir;
    WriteHandBuiltLibrary(dir, ThreeIdioms(), true, 3);
    CIdiomLibrary library;
    ASSERT_TRUE(OpenLibrary(library, dir));
    std::string longPath = dir.Path().string();
    while (longPath.size() < 1500)
        longPath += "/" + std::string(100, 'd');
    library.SetDataPath(longPath);

    platform::RecordingMessageSink sink;
    platform::ScopedMessageSink scope(sink);
    IdiomRecord record;
    EXPECT_FALSE(library.ReadRecord(library.GetEntry(0), record));
    ASSERT_EQ(sink.messages.size(), 1u);
    const std::string prefix = "Could not open source file: ";
    EXPECT_EQ(sink.messages[0].text, prefix + longPath.substr(0, 1023));
    EXPECT_EQ(sink.messages[0].icon, platform::MessageIcon::Error);
}

// Valid rows run from 0 to GetCount() - 1, and the rows on either side of that range throw.
TEST(IdiomLibraryReader, GetEntryOutsideTheIndexThrows) {
    TempDir dir;
    WriteHandBuiltLibrary(dir, ThreeIdioms(), true, 3);
    CIdiomLibrary library;
    ASSERT_TRUE(OpenLibrary(library, dir));
    EXPECT_THROW(library.GetEntry(-1), std::invalid_argument);
    EXPECT_THROW(library.GetEntry(3), std::invalid_argument);
    EXPECT_NO_THROW(library.GetEntry(2));
}

// The default is 8. Values from 5 to 10 are kept as given, and any other becomes 8.
TEST(IdiomLibraryReader, SoundAlikePrecisionOutsideFiveToTenBecomesEight) {
    CIdiomLibrary library;
    EXPECT_EQ(library.GetSoundAlikePrecision(), 8);
    for (const auto& [value, expected] : {std::pair{5, 5}, {10, 10}, {4, 8}, {11, 8}, {7, 7}}) {
        library.SetSoundAlikePrecision(value);
        EXPECT_EQ(library.GetSoundAlikePrecision(), expected) << value;
    }
}

}  // namespace
