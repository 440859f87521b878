// Consistency check of a library's two files: the index file's length against its header,
// the order of the entries, and every record's place and form in the data file.
#include "library/LibraryCheck.h"

#include <algorithm>

#include "library/LibraryCommit.h"
#include "library/LibraryFormat.h"
#include "library/LibraryIo.h"
#include "platform/File.h"
#include "platform/FileLock.h"
#include "platform/Gbk.h"

namespace {

constexpr std::uint8_t kPinyinTag = 7;
constexpr std::uint8_t kExplanationTag = 1;

// Bytes 1 to 7 are field tags, and a "$" followed by one of them opens a field; any other byte
// after "$" is plain text.
bool IsTag(char c) {
    return c >= 1 && c <= 7;
}

// Positions count from 0, as in the index file, and the GBK text is converted so that every fault
// line is UTF-8.
std::string Describe(int position, const IdiomIndexEntry& entry) {
    return "entry " + std::to_string(position) + " (" + gbk::ToUtf8(FieldText(entry.text)) + ")";
}

std::string Place(const IdiomIndexEntry& entry) {
    return "offset " + std::to_string(entry.recordOffset) + ", length " +
           std::to_string(entry.recordLength);
}

// The entries the index file holds, at most `count`: as many whole entries as it has.
std::vector<IdiomIndexEntry> ReadEntries(platform::File& file, std::uint32_t count,
                                         bool scrambled) {
    // Reads at most 1000 entries per call, so the buffer stays bounded. For example, a count of
    // 2500 is read as 1000, 1000 and 500. A short read ends the loop, and the division by
    // kEntrySize drops a trailing partial entry. A failed seek returns no entries.
    constexpr std::size_t kPerRead = 1000;
    std::vector<IdiomIndexEntry> entries;
    std::string block;
    if (file.Seek(kHeaderSize) != static_cast<std::int64_t>(kHeaderSize))
        return entries;
    while (entries.size() < count) {
        const std::size_t want = std::min<std::size_t>(count - entries.size(), kPerRead);
        block.resize(want * kEntrySize);
        const std::size_t arrived = file.Read(block.data(), block.size()) / kEntrySize;
        for (std::size_t i = 0; i < arrived; ++i) {
            entries.push_back(ParseEntry(
                reinterpret_cast<const std::uint8_t*>(block.data()) + i * kEntrySize, scrambled));
        }
        if (arrived < want)
            break;
    }
    return entries;
}

// Only a strictly ascending neighbour pair is a fault, so equal texts (duplicates) may stand side
// by side. Each bad pair is listed separately.
void CheckOrder(const std::vector<IdiomIndexEntry>& entries, std::vector<std::string>& faults) {
    for (std::size_t i = 1; i < entries.size(); ++i) {
        if (gbk::CompareBytes(FieldText(entries[i - 1].text), FieldText(entries[i].text)) < 0) {
            faults.push_back(Describe(static_cast<int>(i - 1), entries[i - 1]) + " and " +
                             Describe(static_cast<int>(i), entries[i]) +
                             " are out of order: the index must descend");
        }
    }
}

void CheckRecords(platform::File& data, const std::vector<IdiomIndexEntry>& entries, bool scrambled,
                  std::vector<std::string>& faults) {
    const std::int64_t dataLength = data.Length();
    struct Span {
        std::int64_t offset;
        std::int64_t end;
        int position;
    };
    std::vector<Span> spans;
    std::string bytes;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const IdiomIndexEntry& e = entries[i];
        const int position = static_cast<int>(i);
        // The end is summed in 64 bits, so it cannot wrap. For example, offset 4294967000 plus
        // length 500 would wrap in 32 bits and pass the length test.
        const std::int64_t end = std::int64_t{e.recordOffset} + e.recordLength;
        if (end > dataLength) {
            faults.push_back(Describe(position, e) + ": its record (" + Place(e) +
                             ") runs past the end of the data file (" + std::to_string(dataLength) +
                             " bytes)");
            // A record past the end or unreadable is left out of the overlap check. A malformed
            // record that lies within the file still takes part in it.
            continue;
        }
        if (!library_io::ReadAt(data, e.recordOffset, e.recordLength, bytes)) {
            faults.push_back(Describe(position, e) + ": its record (" + Place(e) +
                             ") cannot be read");
            continue;
        }
        if (!IsWellFormedRecord(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                scrambled)) {
            faults.push_back(Describe(position, e) + ": its record (" + Place(e) +
                             ") is not a well-formed record");
        }
        spans.push_back({e.recordOffset, end, position});
    }

    // Sorts by offset, then by end. The sweep keeps the span that reaches furthest, and each span
    // starting before that end overlaps it. For example, [0,50), [40,60) and [55,70) give two
    // faults: 40 < 50, then reach moves to [40,60) and 55 < 60.
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
        return a.offset != b.offset ? a.offset < b.offset : a.end < b.end;
    });
    // Points into spans, which the loop no longer changes.
    const Span* reach = nullptr;  // the record that reaches furthest so far
    for (const Span& span : spans) {
        if (reach && span.offset < reach->end) {
            const auto at = [&entries](int p) { return entries[static_cast<std::size_t>(p)]; };
            faults.push_back(Describe(reach->position, at(reach->position)) + " and " +
                             Describe(span.position, at(span.position)) +
                             " have overlapping records (" + Place(at(reach->position)) + "; " +
                             Place(at(span.position)) + ")");
        }
        if (!reach || span.end > reach->end)
            reach = &span;
    }
}

}  // namespace

// Works on a copy, so unscrambling never alters the caller's bytes.
bool IsWellFormedRecord(const std::uint8_t* bytes, std::size_t count, bool scrambled) {
    std::string plain(reinterpret_cast<const char*>(bytes), count);
    if (scrambled) {
        ScrambleBlock(reinterpret_cast<std::uint8_t*>(plain.data()), plain.size(), kEntryKey,
                      kEntryKeyModulus);
    }
    std::size_t i = 0;
    int field = 0;
    while (i < plain.size()) {
        // A field needs at least "$", its tag and the 0 terminator, so fewer than 3 bytes left
        // cannot start one.
        if (plain.size() - i < 3 || plain[i] != '$' || !IsTag(plain[i + 1]))
            return false;
        const auto tag = static_cast<std::uint8_t>(plain[i + 1]);
        // The first field must be pinyin and the second the explanation; later fields may carry
        // any tag, in any order.
        if ((field == 0 && tag != kPinyinTag) || (field == 1 && tag != kExplanationTag)) {
            return false;
        }
        // Scans the text up to its 0. A "$" followed by a tag inside the text would read as a new
        // field when parsed.
        for (i += 2; i < plain.size() && plain[i] != '\0'; ++i) {
            if (plain[i] == '$' && i + 1 < plain.size() && IsTag(plain[i + 1]))
                return false;
        }
        if (i == plain.size())
            return false;  // the last field has no terminator
        ++i;
        ++field;
    }
    // An empty record, or one with only the pinyin field, is rejected.
    return field >= 2;
}

std::vector<std::string> CheckLibrary(const std::string& indexPath, const std::string& dataPath) {
    std::vector<std::string> faults;
    // Hold off other programs' edits while the files are read; a folder that cannot hold
    // the lock file is read as it is.
    platform::FileLock lock;
    // Only a Busy result stops the check. Any other failure to lock goes on unlocked, and the lock
    // object lives until after CheckLibraryFiles returns.
    if (lock.Acquire(library_commit::LockPathFor(indexPath), platform::LockMode::Shared,
                     platform::kDefaultLockWait) == platform::FileLock::Result::Busy) {
        faults.push_back("another program keeps the library locked; it cannot be checked now");
        return faults;
    }
    return CheckLibraryFiles(indexPath, dataPath);
}

std::vector<std::string> CheckLibraryFiles(const std::string& indexPath,
                                           const std::string& dataPath) {
    std::vector<std::string> faults;
    // With the commit marker present, the files are between the old and the new state. Checking
    // them would report faults that completing the change removes.
    if (library_commit::HasInterruptedChange(indexPath)) {
        faults.push_back("a change that was interrupted waits to be completed: opening the library "
                         "completes it");
        return faults;
    }
    platform::File index;
    platform::FileError error;
    if (!index.Open(indexPath, platform::OpenMode::Read, &error)) {
        faults.push_back("cannot open the index file: " + error.description);
        return faults;
    }
    const std::int64_t length = index.Length();
    std::string headerBytes;
    // Fails only when fewer than 340 bytes can be read.
    if (!library_io::ReadAt(index, 0, kHeaderSize, headerBytes)) {
        faults.push_back("the index file holds " + std::to_string(length) +
                         " bytes, fewer than its 340-byte header");
        return faults;
    }
    const LibraryHeader header =
        ParseHeader(reinterpret_cast<const std::uint8_t*>(headerBytes.data()));
    // A wrong magic is reported, but the check goes on with the header as read.
    if (std::string_view(header.magic, sizeof header.magic) != "FFIdmIdx") {
        faults.push_back("the header's magic is not FFIdmIdx: this may not be an index file");
    }
    // Computed in 64 bits so that 100 × entryCount cannot overflow. A mismatch is reported, yet
    // the entries the file does hold are still read and checked.
    const std::int64_t expected = static_cast<std::int64_t>(kHeaderSize) +
                                  static_cast<std::int64_t>(kEntrySize) * header.entryCount;
    if (length != expected) {
        faults.push_back("the index file holds " + std::to_string(length) +
                         " bytes, but its header's entry count " +
                         std::to_string(header.entryCount) + " needs " + std::to_string(expected));
    }
    const bool scrambled = header.scrambled != 0;
    const std::vector<IdiomIndexEntry> entries = ReadEntries(index, header.entryCount, scrambled);
    CheckOrder(entries, faults);

    platform::File data;
    if (!data.Open(dataPath, platform::OpenMode::Read, &error)) {
        // With no entries, a missing data file is not a fault.
        if (!entries.empty())
            faults.push_back("cannot open the data file: " + error.description);
        return faults;
    }
    CheckRecords(data, entries, scrambled, faults);
    return faults;
}
