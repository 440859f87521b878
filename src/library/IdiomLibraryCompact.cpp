// CIdiomLibrary's compaction: the data file rewritten without the bytes that earlier
// versions of records and deleted idioms left behind, as one change of both files.
#include "library/IdiomLibrary.h"

#include <algorithm>
#include <numeric>

#include "library/LibraryCommit.h"
#include "library/LibraryIo.h"
#include "platform/File.h"
#include "platform/FileLock.h"
#include "platform/MessageSink.h"

namespace {

// Edits compact by themselves once the dead bytes pass half of the data file and this much.
constexpr std::int64_t kCompactionMinimum = 64 * 1024;

}  // namespace

bool CIdiomLibrary::Compact() {
    platform::FileLock lock;
    return BeginEdit(lock, AfterReload::GoOn) && CompactLocked();
}

void CIdiomLibrary::CompactIfWorthIt() {
    const std::int64_t dead = GetDeadBytes();
    if (dead < kCompactionMinimum || dead * 2 <= GetDataFileLength())
        return;
    // The edit that got here has succeeded; a compaction that fails (a full disk, say)
    // leaves the library as it is and is tried again after the next edit.
    platform::RecordingMessageSink quiet;
    platform::ScopedMessageSink scope(quiet);
    CompactLocked();
}

bool CIdiomLibrary::CompactLocked() {
    if (!platform::FileExists(m_strDataPath) && m_index.empty())
        return true;
    std::string old;
    {
        platform::File data;
        platform::FileError error;
        if (!data.Open(m_strDataPath, platform::OpenMode::Read, &error)) {
            library_io::ShowOpenFailure(error);
            return false;
        }
        const std::int64_t length = data.Length();
        if (length < 0 || !library_io::ReadAt(data, 0, static_cast<std::size_t>(length), old)) {
            library_io::ShowReadFailure(m_strDataPath);
            return false;
        }
    }
    // The records keep the order in which they lie in the file.
    std::vector<std::size_t> order(m_index.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        return m_index[a].recordOffset < m_index[b].recordOffset;
    });
    std::vector<IdiomIndexEntry> entries = m_index;
    std::string fresh;
    fresh.reserve(static_cast<std::size_t>(std::max<std::int64_t>(0, m_nLiveBytes)));
    for (std::size_t i : order) {
        IdiomIndexEntry& entry = entries[i];
        if (std::uint64_t{entry.recordOffset} + entry.recordLength > old.size()) {
            library_io::ShowError("读取数据出错，请求的长度和实际的长度不等！");
            return false;
        }
        const std::size_t from = entry.recordOffset;
        entry.recordOffset = static_cast<std::uint32_t>(fresh.size());
        fresh.append(old, from, entry.recordLength);
    }
    const bool replaced = library_commit::ReplaceBoth(
        m_strIndexPath, SerializeIndexFile(m_header, entries), m_strDataPath, fresh);
    if (replaced) {
        m_index = std::move(entries);
        m_nLiveBytes = static_cast<std::int64_t>(fresh.size());
        for (FullTextResult& result : m_fullTextResults)
            result.entry = m_index[static_cast<std::size_t>(result.position)];
    }
    NoteFiles();
    return replaced;
}
