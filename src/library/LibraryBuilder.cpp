// CLibraryBuilder: many idioms added with one append to the data file and one write of the
// index file, giving the same bytes as adding them one by one.
#include "library/LibraryBuilder.h"

#include <algorithm>
#include <iterator>

#include "library/LibraryIo.h"
#include "platform/FileLock.h"
#include "platform/Gbk.h"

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
    CIdiomLibrary& library = m_library;
    platform::FileLock lock;
    if (!library.BeginEdit(lock, CIdiomLibrary::AfterReload::GoOn))
        return false;
    std::vector<IdiomIndexEntry>& index = library.m_index;
    // Adding one by one places each idiom after every entry greater than or equal to it:
    // on an index in order, that is a stable merge of the sorted new entries behind equal
    // old ones.
    if (!std::is_sorted(index.begin(), index.end(), Greater)) {
        ShowError("索引中的成语没有按顺序排列，无法成批增加：" + library.m_strIndexPath);
        return false;
    }

    // Append every record, in the order they were queued.
    library_io::DataAppend append;
    const std::int64_t base = append.Append(library.m_strDataPath, m_records);
    library.NoteFiles();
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

    index.swap(merged);
    if (!library.CommitIndex(&append)) {
        index.swap(merged);
        return false;
    }
    library.m_nLiveBytes += static_cast<std::int64_t>(m_records.size());
    // Nearly every position moved.
    library.ClearSearchResults();
    m_entries.clear();
    m_records.clear();
    return true;
}
