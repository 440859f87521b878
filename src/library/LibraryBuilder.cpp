// CLibraryBuilder: many idioms added with one append to the data file and one write of the
// index file, giving the same bytes as adding them one by one.
#include "library/LibraryBuilder.h"

#include <algorithm>
#include <iterator>

#include "library/LibraryIo.h"
#include "platform/File.h"
#include "platform/Gbk.h"

using library_io::EntryPlace;
using library_io::ShowError;

namespace {

// The index order: `a` stands before `b` when its text is greater.
bool Greater(const IdiomIndexEntry& a, const IdiomIndexEntry& b) {
    return gbk::CompareBytes(FieldText(a.text), FieldText(b.text)) > 0;
}

}  // namespace

CLibraryBuilder::CLibraryBuilder(CIdiomLibrary& library) : m_library(library) {}

void CLibraryBuilder::Add(const IdiomIndexEntry& entry, const IdiomRecord& record) {
    IdiomIndexEntry added = entry;
    added.text[sizeof added.text - 1] = '\0';
    added.keyPinyin[sizeof added.keyPinyin - 1] = '\0';
    const std::size_t before = m_records.size();
    m_records += EncodeRecord(record, m_library.IsScrambled());
    added.recordOffset = 0;
    added.recordLength = static_cast<std::uint32_t>(m_records.size() - before);
    m_entries.push_back(added);
}

bool CLibraryBuilder::Commit() {
    if (m_entries.empty())
        return true;
    std::vector<IdiomIndexEntry>& index = m_library.m_index;
    const std::string& indexPath = m_library.m_strIndexPath;
    const std::string& dataPath = m_library.m_strDataPath;
    // Adding one by one places each idiom after every entry greater than or equal to it:
    // on an index in order, that is a stable merge of the sorted new entries behind equal
    // old ones.
    if (!std::is_sorted(index.begin(), index.end(), Greater)) {
        ShowError("索引中的成语没有按顺序排列，无法成批增加：" + indexPath);
        return false;
    }

    // Append every record, in the order they were queued.
    const std::int64_t base = library_io::AppendToDataFile(dataPath, m_records);
    if (base < 0)
        return false;
    std::vector<IdiomIndexEntry> added = m_entries;
    auto offset = static_cast<std::uint32_t>(base);
    for (IdiomIndexEntry& e : added) {
        e.recordOffset = offset;
        offset += e.recordLength;
    }
    std::stable_sort(added.begin(), added.end(), Greater);
    std::vector<IdiomIndexEntry> merged;
    merged.reserve(index.size() + added.size());
    std::merge(index.begin(), index.end(), added.begin(), added.end(), std::back_inserter(merged),
               Greater);
    // Entries before the first new one stay where they are in the file.
    const auto first = static_cast<int>(
        std::partition_point(index.begin(), index.end(),
                             [&added](const IdiomIndexEntry& e) { return !Greater(added[0], e); }) -
        index.begin());

    // Write the index file once: the entries from `first` on, whatever the file held after
    // its last entry (one-by-one adds carry it along), and the header with the new count.
    platform::File file;
    platform::FileError error;
    if (!file.Open(indexPath, platform::OpenMode::ReadWriteExisting, &error)) {
        library_io::ShowOpenFailure(error);
        return false;
    }
    const std::int64_t length = file.Length();
    const std::int64_t entriesEnd = EntryPlace(static_cast<std::int64_t>(index.size()));
    if (length < entriesEnd) {
        ShowError(library_io::kIndexFaultText);
        return false;
    }
    std::string trailing;
    if (length > entriesEnd &&
        !library_io::ReadAt(file, entriesEnd, static_cast<std::size_t>(length - entriesEnd),
                            trailing)) {
        library_io::ShowReadFailure(indexPath);
        return false;
    }
    LibraryHeader header = m_library.m_header;
    header.entryCount = static_cast<std::uint32_t>(merged.size());
    const auto headerBytes = SerializeHeader(header);
    const int count = static_cast<int>(merged.size());
    const bool written =
        m_library.WriteIndexEntries(file, merged, first, count) &&
        (trailing.empty() || library_io::WriteAt(file, EntryPlace(count), trailing)) &&
        library_io::WriteAt(
            file, 0, {reinterpret_cast<const char*>(headerBytes.data()), headerBytes.size()});
    if (!written) {
        library_io::ShowWriteFailure(indexPath);
        if (!m_library.RestoreIndexFile(file, first, length)) {
            ShowError(library_io::kIndexDamagedText);
        }
        return false;
    }

    index = std::move(merged);
    m_library.m_header = header;
    m_entries.clear();
    m_records.clear();
    return true;
}
