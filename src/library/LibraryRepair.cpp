/*
 * Rebuilds a damaged idiom library from whatever entries and records can still be read.
 * RepairLibrary takes the library's lock, completes any interrupted change and stops early when
 * the check finds no fault; otherwise it reads both files whole into memory. Examine turns every
 * fixed-size slot after the header into a Candidate that is either readable or carries a problem
 * text. DropDuplicates then keeps one candidate per record, and the survivors are sorted and their
 * records packed into a fresh data file. The damaged bytes are copied aside before ReplaceBoth
 * writes the new pair, and every early return leaves report.outcome at its default.
 */
#include "library/LibraryRepair.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string_view>

#include "library/LibraryCheck.h"
#include "library/LibraryCommit.h"
#include "library/LibraryFormat.h"
#include "library/LibraryIo.h"
#include "platform/File.h"
#include "platform/FileLock.h"
#include "platform/Gbk.h"
#include "platform/MessageSink.h"

namespace {

// The whole content of `path`; false when it cannot be opened or read whole.
bool ReadWhole(const std::string& path, std::string& bytes) {
    platform::File file;
    if (!file.Open(path, platform::OpenMode::Read))
        return false;
    // Reads Length() bytes from offset 0 in one ReadAt call; a negative length returns false
    // before any read is tried.
    const std::int64_t length = file.Length();
    return length >= 0 && library_io::ReadAt(file, 0, static_cast<std::size_t>(length), bytes);
}

// True when the fixed-size field holds a NUL somewhere in its N bytes, so the field can be read as
// a terminated text.
template <std::size_t N>
bool IsTerminated(const char (&field)[N]) {
    return std::find(field, field + N, '\0') != field + N;
}

// A text an idiom can have: terminated inside its field, not empty, GBK characters only.
bool IsIdiomText(const IdiomIndexEntry& entry) {
    // The text must end inside its field and have at least one byte; an empty text fails here
    // before any conversion.
    if (!IsTerminated(entry.text) || entry.text[0] == '\0')
        return false;
    const std::string_view text = FieldText(entry.text);
    // Control bytes below 0x20, tab and line breaks among them, rule the text out even when they
    // would convert.
    if (std::any_of(text.begin(), text.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        return false;
    // Bytes that do not convert come out of ToUtf8 as the replacement character, so finding it
    // marks a field holding damaged bytes.
    return gbk::ToUtf8(text).find("\xEF\xBF\xBD") == std::string::npos;  // no U+FFFD
}

// Pinyin as key pinyin writes it: lowercase letters and digits, without tones or spaces, ü
// as v.
std::string KeyFormOfPinyin(std::string_view gbkPinyin) {
    // Each toned or special vowel, as UTF-8 text, with the plain letter key pinyin uses for it;
    // lookups match UTF-8 sequences, so the input is converted from GBK first.
    static constexpr std::array<std::pair<std::string_view, char>, 29> kToned = {{
        {"ā", 'a'}, {"á", 'a'}, {"ǎ", 'a'}, {"à", 'a'}, {"ē", 'e'}, {"é", 'e'},
        {"ě", 'e'}, {"è", 'e'}, {"ī", 'i'}, {"í", 'i'}, {"ǐ", 'i'}, {"ì", 'i'},
        {"ō", 'o'}, {"ó", 'o'}, {"ǒ", 'o'}, {"ò", 'o'}, {"ū", 'u'}, {"ú", 'u'},
        {"ǔ", 'u'}, {"ù", 'u'}, {"ü", 'v'}, {"ǖ", 'v'}, {"ǘ", 'v'}, {"ǚ", 'v'},
        {"ǜ", 'v'}, {"ê", 'e'}, {"ń", 'n'}, {"ň", 'n'}, {"ḿ", 'm'},
    }};
    const std::string utf8 = gbk::ToUtf8(gbkPinyin);
    std::string key;
    // ASCII letters and digits are kept, uppercase folded to lowercase, a table vowel becomes its
    // letter, and every other byte (spaces, apostrophes, bytes of other characters) is skipped one
    // at a time. For example, a record pinyin of "Lǚ Xíng" gives "lvxing".
    for (std::size_t i = 0; i < utf8.size();) {
        const char c = utf8[i];
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            // OR-ing 0x20 maps 'A'..'Z' onto 'a'..'z'.
            key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c | 0x20) : c;
            ++i;
            continue;
        }
        // substr clamps at the end of the text, so a table sequence longer than what remains
        // simply fails to match.
        const auto toned = std::find_if(kToned.begin(), kToned.end(), [&](const auto& t) {
            return std::string_view(utf8).substr(i, t.first.size()) == t.first;
        });
        if (toned != kToned.end()) {
            key += toned->second;
            i += toned->first.size();
        } else {
            ++i;
        }
    }
    return key;
}

// What Examine learned about one slot of the index file: its parsed entry and either readable or a
// problem text. A slot that is neither readable nor has a problem was merged by DropDuplicates as
// a copy.
struct Candidate {
    int place = 0;  // the entry's number in the damaged index file
    IdiomIndexEntry entry;
    bool readable = false;
    std::string problem;  // why it cannot be saved
};

// A UTF-8 label for report lines, such as "entry 7 (text)"; an unterminated text shows as "?" so
// it is not converted past its field.
std::string Describe(const Candidate& c) {
    const std::string text = IsTerminated(c.entry.text) ? gbk::ToUtf8(FieldText(c.entry.text))
                                                         : std::string("?");
    return "entry " + std::to_string(c.place) + " (" + text + ")";
}

// Every whole kEntrySize slot from kHeaderSize to the end of the index is examined, whatever count
// the header states; a trailing partial slot is ignored. The checks run in order and the first
// failing one names the problem, so a record is decoded only after its text, bounds and form have
// passed.
std::vector<Candidate> Examine(const std::string& index, const std::string& data, bool scrambled) {
    std::vector<Candidate> candidates;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(index.data());
    for (std::size_t at = kHeaderSize; at + kEntrySize <= index.size(); at += kEntrySize) {
        Candidate c;
        // place counts slots from 0 after the header: the slot at kHeaderSize + 3 * kEntrySize is
        // entry 3.
        c.place = static_cast<int>((at - kHeaderSize) / kEntrySize);
        c.entry = ParseEntry(bytes + at, scrambled);
        // Widened to 64 bits before adding, so a large offset plus length cannot wrap to a small
        // value and slip past the size check.
        const std::uint64_t end = std::uint64_t{c.entry.recordOffset} + c.entry.recordLength;
        if (!IsIdiomText(c.entry) || !IsTerminated(c.entry.keyPinyin)) {
            c.problem = "its text is not an idiom's text";
        } else if (end > data.size()) {
            c.problem = "its record runs past the end of the data file";
        } else if (!IsWellFormedRecord(
                       reinterpret_cast<const std::uint8_t*>(data.data()) + c.entry.recordOffset,
                       c.entry.recordLength, scrambled)) {
            c.problem = "its record is not well formed";
        } else {
            // An entry that points at a whole record of another idiom (offsets shifted by an
            // interrupted move) is told by the record's pinyin, which then does not fit the
            // entry's key pinyin.
            IdiomRecord record;
            DecodeRecord(reinterpret_cast<const std::uint8_t*>(data.data()) + c.entry.recordOffset,
                         c.entry.recordLength, scrambled, record);
            const std::string key = KeyFormOfPinyin(record.pinyin);
            // A record whose pinyin has no letters or digits gives an empty key and is accepted
            // for any entry; otherwise both pinyins are compared in key form, so tone marks, case
            // and spaces do not matter.
            if (key.empty() || key == KeyFormOfPinyin(FieldText(c.entry.keyPinyin))) {
                c.readable = true;
            } else {
                c.problem = "its record (pinyin " + gbk::ToUtf8(record.pinyin) +
                            ") does not fit its key pinyin " +
                            std::string(FieldText(c.entry.keyPinyin)) +
                            ": it seems to be another idiom's";
            }
        }
        candidates.push_back(std::move(c));
    }
    return candidates;
}

// Keeps one of several entries that are copies of each other (same text, same record); of
// other entries that claim one record (their key pinyin all fitting it), the first.
void DropDuplicates(std::vector<Candidate>& candidates, RepairReport& report) {
    // Two candidates claim one record only when offset and length both match; records that merely
    // overlap are not treated as the same.
    const auto sameRecord = [](const Candidate& a, const Candidate& b) {
        return a.entry.recordOffset == b.entry.recordOffset &&
               a.entry.recordLength == b.entry.recordLength;
    };
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        Candidate& c = candidates[i];
        if (!c.readable)
            continue;
        // Only earlier readable candidates are compared, so the first readable claimant of a
        // record is kept and every later one is dropped.
        for (std::size_t j = 0; j < i; ++j) {
            Candidate& earlier = candidates[j];
            if (!earlier.readable || !sameRecord(earlier, c))
                continue;
            c.readable = false;
            // Same text means a plain copy: it counts toward merged and gets no problem, so
            // RepairLibrary leaves it out of the lost list; a different text is reported lost,
            // naming the entry that kept the record.
            if (FieldText(earlier.entry.text) == FieldText(c.entry.text)) {
                ++report.merged;  // a copy: merged, not lost
            } else {
                c.problem = "its record is " + Describe(earlier) + "'s";
            }
            break;
        }
    }
}

// A free name beside `path` for its damaged copy.
std::string BackupPathFor(const std::string& path) {
    // Tries "<path>.damaged" first, then "-2", "-3" and so on up to the first name that does not
    // exist, so copies from earlier repairs are kept.
    std::string backup = path + ".damaged";
    for (int n = 2; platform::FileExists(backup); ++n)
        backup = path + ".damaged-" + std::to_string(n);
    return backup;
}

// Writes the bytes already held in memory and syncs them before the library is replaced. A missing
// file needs no copy and counts as success; a failed write sets report.error and returns false,
// which stops the repair before anything is replaced.
bool CopyAside(const std::string& path, const std::string& bytes, RepairReport& report) {
    if (!platform::FileExists(path))
        return true;
    const std::string backup = BackupPathFor(path);
    platform::File out;
    if (!out.Open(backup, platform::OpenMode::CreateTruncate) ||
        !out.Write(bytes.data(), bytes.size()) || !out.Sync()) {
        report.error = "cannot keep a copy of " + path + " as " + backup;
        return false;
    }
    report.backups.push_back(backup);
    return true;
}

}  // namespace

// The order of steps matters: `lock` is held until return, the interrupted change is completed
// before the check so that a finished change can leave the library sound, the backups are written
// before ReplaceBoth, and outcome is set only on the two success paths.
RepairReport RepairLibrary(const std::string& indexPath, const std::string& dataPath) {
    RepairReport report;
    platform::FileLock lock;
    switch (lock.Acquire(library_commit::LockPathFor(indexPath), platform::LockMode::Exclusive,
                         platform::kDefaultLockWait)) {
        case platform::FileLock::Result::Locked:
            break;
        case platform::FileLock::Result::Busy:
            report.error = "another program is changing the library" +
                           (lock.Holder().empty() ? "" : " (" + lock.Holder() + ")") +
                           "; try again later";
            return report;
        case platform::FileLock::Result::Unavailable:
            report.error = "cannot lock the library: " + lock.Error();
            return report;
    }
    library_commit::CompleteInterruptedChange(indexPath, dataPath);
    if (CheckLibraryFiles(indexPath, dataPath).empty()) {
        report.outcome = RepairReport::Outcome::Sound;
        return report;
    }

    std::string index;
    // Without the index there are no entries to examine, so the repair stops here.
    if (!ReadWhole(indexPath, index)) {
        report.error = "cannot read the index file " + indexPath + ": nothing to rebuild from";
        return report;
    }
    std::string data;
    // A data file that cannot be read does not stop the repair; it only means no copy of it is
    // kept below.
    const bool hasData = ReadWhole(dataPath, data);

    // The header says whether entries are scrambled, unless it is damaged itself: then
    // whichever reading gives more readable entries is taken.
    LibraryHeader header = MakeNewHeader();
    bool keepHeader = false;
    // An index shorter than a header, or with a different magic, gets MakeNewHeader's header,
    // whose scrambled flag is then only a first guess.
    if (index.size() >= kHeaderSize) {
        const LibraryHeader old = ParseHeader(reinterpret_cast<const std::uint8_t*>(index.data()));
        keepHeader = std::string_view(old.magic, sizeof old.magic) == "FFIdmIdx";
        if (keepHeader)
            header = old;
    }
    const auto readable = [](const std::vector<Candidate>& list) {
        return std::count_if(list.begin(), list.end(), [](const Candidate& c) { return c.readable; });
    };
    std::vector<Candidate> candidates = Examine(index, data, header.scrambled != 0);
    // When the header is not kept, a plain reading is tried too and wins only with strictly more
    // readable entries, so a tie keeps the first reading.
    if (!keepHeader) {
        std::vector<Candidate> plain = Examine(index, data, false);
        if (readable(plain) > readable(candidates)) {
            candidates = std::move(plain);
            header.scrambled = 0;
        }
    }
    // The two readings were compared before this, so copies counted toward each reading's total.
    DropDuplicates(candidates, report);

    std::vector<IdiomIndexEntry> entries;
    for (const Candidate& c : candidates) {
        if (c.readable) {
            entries.push_back(c.entry);
        } else if (!c.problem.empty()) {
            report.lost.push_back(Describe(c) + ": " + c.problem);
        }
    }
    // Index order, equal texts in the order they had; the records keep their file order.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return gbk::CompareBytes(FieldText(a.text), FieldText(b.text)) > 0;
    });
    // byOffset lists entry indices in old record order, so records are copied into the new data
    // file in the order they had, while `entries` stays in index order.
    std::vector<std::size_t> byOffset(entries.size());
    std::iota(byOffset.begin(), byOffset.end(), std::size_t{0});
    std::stable_sort(byOffset.begin(), byOffset.end(), [&entries](std::size_t a, std::size_t b) {
        return entries[a].recordOffset < entries[b].recordOffset;
    });
    std::string freshData;
    for (std::size_t i : byOffset) {
        const std::size_t from = entries[i].recordOffset;
        // Each record gets the next free offset in freshData, leaving no gaps: records at old
        // offsets 500 (length 40) and 100 (length 60) move to 60 and 0. The bounds check in
        // Examine keeps every append inside `data`.
        entries[i].recordOffset = static_cast<std::uint32_t>(freshData.size());
        freshData.append(data, from, entries[i].recordLength);
    }

    // Both copies must succeed before anything is replaced; the data copy is skipped when the data
    // file could not be read.
    if (!CopyAside(indexPath, index, report) || (hasData && !CopyAside(dataPath, data, report)))
        return report;
    // Messages that ReplaceBoth raises are recorded while the scope lives, so none is shown and
    // the first one recorded becomes report.error.
    platform::RecordingMessageSink messages;
    {
        platform::ScopedMessageSink scope(messages);
        if (!library_commit::ReplaceBoth(indexPath, SerializeIndexFile(header, entries), dataPath,
                                         freshData)) {
            const std::vector<std::string> texts = messages.Texts();
            report.error = texts.empty() ? "cannot write the rebuilt library" : texts.front();
            return report;
        }
    }
    report.outcome = RepairReport::Outcome::Repaired;
    // saved counts the entries written, after copies and lost entries are taken out.
    report.saved = static_cast<int>(entries.size());
    return report;
}
