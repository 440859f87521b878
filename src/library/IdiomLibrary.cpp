// CIdiomLibrary's reading side: paths, loading the header and the index, creating a fresh
// index file, lookup by bisection, and reading one record.
#include "library/IdiomLibrary.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "library/LibraryCommit.h"
#include "library/LibraryIo.h"
#include "platform/File.h"
#include "platform/FileLock.h"
#include "platform/Gbk.h"

using library_io::ShowError;
using library_io::ShowOpenFailure;

namespace {

// Entries read from the index file per read call while loading.
constexpr std::size_t kEntriesPerRead = 1000;

// Lets the parsing functions read a string's buffer as unsigned bytes.
const std::uint8_t* Bytes(const std::string& s) {
    return reinterpret_cast<const std::uint8_t*>(s.data());
}

}  // namespace

CIdiomLibrary::CIdiomLibrary() = default;
CIdiomLibrary::~CIdiomLibrary() = default;

void CIdiomLibrary::SetIndexPath(std::string path) {
    m_strIndexPath = std::move(path);
}
void CIdiomLibrary::SetDataPath(std::string path) {
    m_strDataPath = std::move(path);
}
std::string CIdiomLibrary::GetIndexPath() const {
    return m_strIndexPath;
}
std::string CIdiomLibrary::GetDataPath() const {
    return m_strDataPath;
}

// An empty index path fails before any lock is taken. LoadLocked runs only when the lock could be
// had, and the lock object lives until it returns.
bool CIdiomLibrary::Load() {
    if (m_strIndexPath.empty()) {
        ShowError("索引文件未指定错误！");
        return false;
    }
    platform::FileLock lock;
    return LockForReading(lock) && LoadLocked();
}

bool CIdiomLibrary::LoadLocked() {
    // The count rises before anything is read, so positions held from before become void even when
    // this load fails.
    ++m_nLoadCount;
    ClearSearchResults();
    if (!ReadHeader())
        return false;

    platform::File file;
    platform::FileError error;
    if (!file.Open(m_strIndexPath, platform::OpenMode::Read, &error)) {
        ShowOpenFailure(error);
        return false;
    }
    // The header's count is not trusted for the allocation: reserve no more entries than
    // the file can hold.
    m_index = {};
    // Example: an index file of the header plus 2.5 entries gives room 2, whatever entryCount
    // claims. A file shorter than its header gives 0 through the max.
    const std::int64_t length = file.Length();
    const auto room = static_cast<std::uint64_t>(
        std::max<std::int64_t>(0, length - static_cast<std::int64_t>(kHeaderSize)) /
        static_cast<std::int64_t>(kEntrySize));
    m_index.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(m_header.entryCount, room)));

    const bool scrambled = IsScrambled();
    std::string block;
    // Reads in blocks of up to kEntriesPerRead: a count of 2500 takes reads of 1000, 1000 and 500.
    // The bytes of a trailing partial entry are dropped by the division, and a short block ends
    // the loop.
    std::uint32_t remaining = m_header.entryCount;
    bool complete = file.Seek(kHeaderSize) == static_cast<std::int64_t>(kHeaderSize);
    while (complete && remaining > 0) {
        const std::size_t want = std::min<std::size_t>(remaining, kEntriesPerRead);
        block.resize(want * kEntrySize);
        const std::size_t arrived = file.Read(block.data(), block.size()) / kEntrySize;
        for (std::size_t i = 0; i < arrived; ++i) {
            m_index.push_back(ParseEntry(Bytes(block) + i * kEntrySize, scrambled));
        }
        complete = arrived == want;
        remaining -= static_cast<std::uint32_t>(want);
    }
    // The entries read so far stay in m_index. The stamps and live bytes keep their previous
    // values.
    if (!complete) {
        ShowError(library_io::kIndexFaultText);
        return false;
    }
    NoteFiles();
    m_nLiveBytes = 0;
    // The sum of the referenced record lengths. Edits measure dead bytes against it.
    for (const IdiomIndexEntry& entry : m_index)
        m_nLiveBytes += entry.recordLength;
    return true;
}

bool CIdiomLibrary::ReadHeader() {
    platform::File file;
    platform::FileError error;
    if (!file.Open(m_strIndexPath, platform::OpenMode::Read, &error)) {
        // Only a missing file is created. Any other open error, or a failed creation, reports the
        // open failure.
        if (error.cause == platform::FileErrorCause::NotFound && CreateIndexFile())
            return true;
        ShowOpenFailure(error, false);
        return false;
    }
    std::string bytes;
    if (!library_io::ReadAt(file, 0, kHeaderSize, bytes)) {
        // Shorter than its header: nothing in it can be trusted.
        ShowError(library_io::kIndexFaultText);
        return false;
    }
    m_header = ParseHeader(Bytes(bytes));
    return true;
}

bool CIdiomLibrary::CreateIndexFile() {
    const LibraryHeader header = MakeNewHeader();
    if (!library_commit::ReplaceFile(m_strIndexPath, SerializeIndexFile(header, {}), false))
        return false;
    // The in-memory header and index change only after the file was written, so a failed write
    // leaves them as they were.
    m_header = header;
    m_index.clear();
    return true;
}

int CIdiomLibrary::GetCount() const {
    return static_cast<int>(m_index.size());
}

IdiomIndexEntry& CIdiomLibrary::GetEntry(int position) {
    // Delegates to the const overload, which does the bounds check. The const_cast only undoes the
    // const added for the call.
    return const_cast<IdiomIndexEntry&>(std::as_const(*this).GetEntry(position));
}

const IdiomIndexEntry& CIdiomLibrary::GetEntry(int position) const {
    if (position < 0 || position >= GetCount()) {
        throw std::invalid_argument("idiom position " + std::to_string(position) + " outside 0.." +
                                    std::to_string(GetCount() - 1));
    }
    return m_index[static_cast<std::size_t>(position)];
}

int CIdiomLibrary::FindIdiom(std::string_view text) const {
    int lo = 0;
    int hi = GetCount() - 1;
    // Example with the index [C, B, A] and text A: mid 1 holds B, and A orders before B, so lo
    // becomes 2. Mid 2 holds A and returns 2.
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        const int order =
            gbk::CompareCp936(text, FieldText(m_index[static_cast<std::size_t>(mid)].text));
        if (order < 0) {
            lo = mid + 1;  // the index is in descending order
        } else if (order > 0) {
            hi = mid - 1;
        } else {
            return mid;
        }
    }
    return -1;
}

bool CIdiomLibrary::ReadRecord(const IdiomIndexEntry& entry, IdiomRecord& record) const {
    platform::File file;
    platform::FileError error;
    if (!file.Open(m_strDataPath, platform::OpenMode::Read, &error)) {
        ShowOpenFailure(error);
        return false;
    }
    // The length is checked against the file before anything is allocated for it.
    if (m_dataStamp.exists && !platform::StampOf(file).SameFile(m_dataStamp)) {
        ShowError(library_io::kDataFileReplacedText);
        return false;
    }
    // Computed in 64 bits, so a large offset plus length cannot wrap past the end-of-file test.
    const std::int64_t end = std::int64_t{entry.recordOffset} + entry.recordLength;
    std::string bytes;
    // Comparing with the file length first avoids allocating a length the file cannot supply.
    if (end > file.Length() ||
        !library_io::ReadAt(file, entry.recordOffset, entry.recordLength, bytes)) {
        ShowError("读取数据出错，请求的长度和实际的长度不等！");
        return false;
    }
    DecodeRecord(Bytes(bytes), bytes.size(), IsScrambled(), record);
    return true;
}

std::uint32_t CIdiomLibrary::GetFileVersion() const {
    return m_header.fileVersion;
}
SystemTime CIdiomLibrary::GetUpdateTime() const {
    return m_header.updateTime;
}
std::string CIdiomLibrary::GetCredits() const {
    return std::string(FieldText(m_header.credits));
}

void CIdiomLibrary::SetSoundAlikePrecision(int value) {
    // Out-of-range values fall back to the default: 4 and 11 both give 8.
    m_nPrecision = (value >= 5 && value <= 10) ? value : 8;
}
