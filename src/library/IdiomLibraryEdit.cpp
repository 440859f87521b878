// CIdiomLibrary's editing side: adding, changing and deleting an idiom. Records are only
// ever appended to the data file and the index file is replaced whole, in one step, so that
// an edit reaches the disk completely or not at all; a failed edit is taken back entirely.
#include "library/IdiomLibrary.h"

#include <algorithm>
#include <cassert>
#include <functional>
#include <string>

#include "library/LibraryCommit.h"
#include "library/LibraryIo.h"
#include "platform/File.h"
#include "platform/FileLock.h"
#include "platform/Gbk.h"

using library_io::ShowError;

namespace {

// True when `entry` is one of the entries of `index` itself, not a copy.
bool Holds(const std::vector<IdiomIndexEntry>& index, const IdiomIndexEntry& entry) {
    const std::less<const IdiomIndexEntry*> before;
    return !index.empty() && !before(&entry, index.data()) &&
           before(&entry, index.data() + index.size());
}

// Position of `entry` in `index`: the entry itself when it lives there, otherwise the first
// entry equal to it; -1 when there is none.
int PositionOf(const std::vector<IdiomIndexEntry>& index, const IdiomIndexEntry& entry) {
    if (Holds(index, entry))
        return static_cast<int>(&entry - index.data());
    const auto same = [&entry](const IdiomIndexEntry& e) {
        return FieldText(e.text) == FieldText(entry.text) &&
               FieldText(e.keyPinyin) == FieldText(entry.keyPinyin) &&
               e.recordOffset == entry.recordOffset && e.recordLength == entry.recordLength;
    };
    const auto it = std::find_if(index.begin(), index.end(), same);
    return it == index.end() ? -1 : static_cast<int>(it - index.begin());
}

// Where a new entry goes: after every entry whose text is greater than or equal to it.
int InsertionPosition(const std::vector<IdiomIndexEntry>& index, const IdiomIndexEntry& added) {
    const int count = static_cast<int>(index.size());
    int p = 0;
    while (p < count && gbk::CompareBytes(FieldText(added.text),
                                          FieldText(index[static_cast<std::size_t>(p)].text)) <= 0) {
        ++p;
    }
    return p;
}

}  // namespace

std::optional<IdiomIndexEntry> CIdiomLibrary::AppendRecord(const IdiomRecord& record,
                                                           library_io::DataAppend& append) {
    const std::string bytes = EncodeRecord(record, IsScrambled());
    const std::int64_t offset = append.Append(m_strDataPath, bytes);
    NoteFiles();
    if (offset < 0)
        return std::nullopt;
    IdiomIndexEntry place;
    place.recordOffset = static_cast<std::uint32_t>(offset);
    place.recordLength = static_cast<std::uint32_t>(bytes.size());
    return place;
}

bool CIdiomLibrary::CommitIndex(library_io::DataAppend* append) {
    LibraryHeader header = m_header;
    header.entryCount = static_cast<std::uint32_t>(m_index.size());
    const bool committed =
        library_commit::ReplaceFile(m_strIndexPath, SerializeIndexFile(header, m_index));
    if (committed) {
        m_header = header;
    } else if (append) {
        append->Undo();
    }
    NoteFiles();
    return committed;
}

bool CIdiomLibrary::AddIdiom(IdiomIndexEntry& entry, const IdiomRecord& record, int& position) {
    IdiomIndexEntry added = entry;
    added.text[sizeof added.text - 1] = '\0';
    added.keyPinyin[sizeof added.keyPinyin - 1] = '\0';
    if (!IsEncodable(record)) {
        ShowError(library_io::kUnencodableRecordText);
        return false;
    }
    platform::FileLock lock;
    if (!BeginEdit(lock, AfterReload::GoOn))
        return false;

    library_io::DataAppend append;
    const std::optional<IdiomIndexEntry> place = AppendRecord(record, append);
    if (!place)
        return false;
    added.recordOffset = place->recordOffset;
    added.recordLength = place->recordLength;
    const int p = InsertionPosition(m_index, added);
    m_index.insert(m_index.begin() + p, added);
    if (!CommitIndex(&append)) {
        m_index.erase(m_index.begin() + p);
        return false;
    }
    m_nLiveBytes += added.recordLength;
    entry.recordOffset = added.recordOffset;
    entry.recordLength = added.recordLength;
    position = p;
    OnEntryInserted(p);
    CompactIfWorthIt();
    return true;
}

bool CIdiomLibrary::ModifyIdiom(int position, IdiomIndexEntry& entry, const IdiomRecord& record) {
    [[maybe_unused]] const IdiomIndexEntry& target = GetEntry(position);  // throws outside
    assert(&entry == &target || !Holds(m_index, entry));  // not another idiom's entry
    if (!IsEncodable(record)) {
        ShowError(library_io::kUnencodableRecordText);
        return false;
    }
    platform::FileLock lock;
    if (!BeginEdit(lock, AfterReload::Stop))
        return false;

    library_io::DataAppend append;
    const std::optional<IdiomIndexEntry> place = AppendRecord(record, append);
    if (!place)
        return false;
    IdiomIndexEntry& current = m_index[static_cast<std::size_t>(position)];
    const IdiomIndexEntry old = current;
    current.recordOffset = place->recordOffset;
    current.recordLength = place->recordLength;
    if (!CommitIndex(&append)) {
        current = old;
        return false;
    }
    m_nLiveBytes += std::int64_t{current.recordLength} - old.recordLength;
    entry.recordOffset = current.recordOffset;  // `entry` may be a copy of the target
    entry.recordLength = current.recordLength;
    OnEntryChanged(position);
    CompactIfWorthIt();
    return true;
}

bool CIdiomLibrary::DeleteIdiom(IdiomIndexEntry& entry) {
    const int q = PositionOf(m_index, entry);
    if (q < 0)
        return false;
    platform::FileLock lock;
    if (!BeginEdit(lock, AfterReload::Stop))
        return false;

    const IdiomIndexEntry removed = m_index[static_cast<std::size_t>(q)];
    m_index.erase(m_index.begin() + q);
    if (!CommitIndex()) {
        m_index.insert(m_index.begin() + q, removed);
        return false;
    }
    m_nLiveBytes -= removed.recordLength;
    OnEntryErased(q);
    CompactIfWorthIt();
    return true;
}
