// CIdiomLibrary's editing side: adding, changing and deleting an idiom in both library files
// and the in-memory index. Every write is checked; an edit that fails halfway puts back what
// it had changed wherever the files allow it.
#include "library/IdiomLibrary.h"

#include <algorithm>
#include <cassert>
#include <functional>
#include <string>

#include "library/LibraryIo.h"
#include "platform/File.h"
#include "platform/Gbk.h"

using library_io::EntryPlace;
using library_io::ShowError;
using library_io::ShowOpenFailure;
using library_io::ShowWriteFailure;
using library_io::WriteAt;

namespace {

constexpr const char* kRecordMismatch = "读取数据出错，请求的长度和实际的长度不等！";

// Entries written per write call: 1000 bytes, within the library's 1024-byte buffer.
constexpr int kEntriesPerWrite = 10;

template <std::size_t N>
std::string_view Chars(const std::array<std::uint8_t, N>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), N};
}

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

// Replaces the record `old` at `offset` of the open data file (of `length` bytes) by
// `bytes`, moving everything after it. On failure shows its messages, puts the file back as
// it was when it can, and returns false.
bool ReplaceRecord(platform::File& data, const std::string& path, std::int64_t length,
                   std::int64_t offset, const std::string& old, const std::string& bytes) {
    const auto oldEnd = offset + static_cast<std::int64_t>(old.size());
    const auto delta =
        static_cast<std::int64_t>(bytes.size()) - static_cast<std::int64_t>(old.size());
    const library_io::MoveResult moved = library_io::MoveBytes(data, oldEnd, length, delta);
    bool restored = false;
    if (!moved) {
        library_io::ShowMoveFailure(moved, path);
        restored = moved.restored;
    } else if (!WriteAt(data, offset, bytes)) {
        ShowWriteFailure(path);
        restored =
            static_cast<bool>(library_io::MoveBytes(data, oldEnd + delta, length + delta, -delta));
    } else {
        return true;
    }
    // A shrinking move overwrote the old record's tail and a growing one the file's end.
    restored = restored && WriteAt(data, offset, old) && data.Truncate(length);
    if (!restored)
        ShowError("无法恢复数据文件原来的内容，成语库已被破坏：" + path);
    return false;
}

// Ends an edit of the index file whose entries were moved with `moved`: when the move
// succeeded, `write` does the remaining writes. On any failure shows its message, has
// `restore` rebuild the file from the in-memory index and returns false.
bool CompleteIndexEdit(const std::string& path, const library_io::MoveResult& moved,
                       const std::function<bool()>& write, const std::function<bool()>& restore) {
    if (!moved) {
        library_io::ShowMoveFailure(moved, path);
    } else if (!write()) {
        ShowWriteFailure(path);
    } else {
        return true;
    }
    if (!restore())
        ShowError(library_io::kIndexDamagedText);
    return false;
}

}  // namespace

bool CIdiomLibrary::WriteIndexEntries(platform::File& file,
                                      const std::vector<IdiomIndexEntry>& entries, int first,
                                      int last) const {
    std::string buffer;
    for (int i = first; i < last; i += kEntriesPerWrite) {
        const int end = std::min(last, i + kEntriesPerWrite);
        buffer.clear();
        for (int j = i; j < end; ++j) {
            buffer.append(
                Chars(SerializeEntry(entries[static_cast<std::size_t>(j)], IsScrambled())));
        }
        if (!WriteAt(file, EntryPlace(i), buffer))
            return false;
    }
    return true;
}

bool CIdiomLibrary::RestoreIndexFile(platform::File& file, int first, std::int64_t length) const {
    return WriteAt(file, 0, Chars(SerializeHeader(m_header))) &&
           WriteIndexEntries(file, m_index, first, GetCount()) && file.Truncate(length);
}

bool CIdiomLibrary::AddIdiom(IdiomIndexEntry& entry, const IdiomRecord& record, int& position) {
    IdiomIndexEntry added = entry;
    added.text[sizeof added.text - 1] = '\0';
    added.keyPinyin[sizeof added.keyPinyin - 1] = '\0';

    // After every entry greater than or equal to the new text.
    const int count = GetCount();
    int p = 0;
    while (p < count &&
           gbk::CompareBytes(FieldText(added.text),
                             FieldText(m_index[static_cast<std::size_t>(p)].text)) <= 0) {
        ++p;
    }

    if (!IsEncodable(record)) {
        ShowError(library_io::kUnencodableRecordText);
        return false;
    }
    // Append the record to the data file.
    const std::string bytes = EncodeRecord(record, IsScrambled());
    const std::int64_t offset = library_io::AppendToDataFile(m_strDataPath, bytes);
    if (offset < 0)
        return false;
    added.recordOffset = static_cast<std::uint32_t>(offset);
    added.recordLength = static_cast<std::uint32_t>(bytes.size());
    entry.recordOffset = added.recordOffset;
    entry.recordLength = added.recordLength;

    // Insert the entry into the index file: move the entries from p on, write the entry,
    // then the header with the new count.
    platform::File index;
    platform::FileError error;
    if (!index.Open(m_strIndexPath, platform::OpenMode::ReadWriteExisting, &error)) {
        ShowOpenFailure(error);
        return false;
    }
    const std::int64_t length = index.Length();
    if (length < EntryPlace(count)) {
        ShowError(library_io::kIndexFaultText);  // the file no longer holds the index in memory
        return false;
    }
    LibraryHeader header = m_header;
    header.entryCount = static_cast<std::uint32_t>(count + 1);
    const library_io::MoveResult moved =
        library_io::MoveBytes(index, EntryPlace(p), length, static_cast<std::int64_t>(kEntrySize));
    const auto write = [&] {
        return WriteAt(index, EntryPlace(p), Chars(SerializeEntry(added, IsScrambled()))) &&
               WriteAt(index, 0, Chars(SerializeHeader(header)));
    };
    if (!CompleteIndexEdit(m_strIndexPath, moved, write,
                           [&] { return RestoreIndexFile(index, p, length); }))
        return false;

    m_index.insert(m_index.begin() + p, added);
    m_header = header;
    position = p;
    return true;
}

bool CIdiomLibrary::ModifyIdiom(int position, IdiomIndexEntry& entry, const IdiomRecord& record) {
    IdiomIndexEntry& target = GetEntry(position);
    assert(&entry == &target || !Holds(m_index, entry));  // not another idiom's entry
    if (!IsEncodable(record)) {
        ShowError(library_io::kUnencodableRecordText);
        return false;
    }
    const std::uint32_t offset = target.recordOffset;
    const std::string bytes = EncodeRecord(record, IsScrambled());
    const auto delta = static_cast<std::int64_t>(bytes.size()) - target.recordLength;

    // Rewrite the record where it stands, moving the rest of the data file.
    platform::FileError error;
    {
        platform::File data;
        if (!data.Open(m_strDataPath, platform::OpenMode::ReadWriteExisting, &error)) {
            ShowOpenFailure(error);
            return false;
        }
        const std::int64_t length = data.Length();
        // The old record is kept so that a failure can put it back.
        std::string old;
        if (std::int64_t{offset} + target.recordLength > length) {
            ShowError(kRecordMismatch);
            return false;
        }
        if (!library_io::ReadAt(data, offset, target.recordLength, old)) {
            library_io::ShowReadFailure(m_strDataPath);
            return false;
        }
        if (length + delta > library_io::kMaxFileLength) {
            ShowError(library_io::DataFileTooLargeText(m_strDataPath));
            return false;
        }
        if (!ReplaceRecord(data, m_strDataPath, length, offset, old, bytes))
            return false;
    }
    target.recordLength = static_cast<std::uint32_t>(bytes.size());
    entry.recordLength = target.recordLength;  // `entry` may be a copy of the target

    // The entry's own place in the index file, then every entry from the first one whose
    // record lay behind the changed one.
    bool written = false;
    {
        platform::File index;
        if (!index.Open(m_strIndexPath, platform::OpenMode::WriteExisting, &error)) {
            ShowOpenFailure(error);
        } else if (!WriteAt(index, EntryPlace(position),
                            Chars(SerializeEntry(target, IsScrambled())))) {
            ShowWriteFailure(m_strIndexPath);
        } else {
            written = true;
        }
    }
    if (written) {
        int first = -1;
        for (int i = 0; i < GetCount(); ++i) {
            IdiomIndexEntry& e = m_index[static_cast<std::size_t>(i)];
            if (e.recordOffset > offset) {
                e.recordOffset += static_cast<std::uint32_t>(delta);  // modulo 2^32: d may be < 0
                if (first < 0)
                    first = i;
            }
        }
        if (first >= 0) {
            platform::File index;
            if (!index.Open(m_strIndexPath, platform::OpenMode::WriteExisting, &error)) {
                ShowOpenFailure(error);
                written = false;
            } else if (!WriteIndexEntries(index, m_index, first, GetCount())) {
                ShowWriteFailure(m_strIndexPath);
                written = false;
            }
        }
    }
    if (!written) {
        ShowError(library_io::kIndexDamagedText);
        return false;
    }
    return true;
}

bool CIdiomLibrary::DeleteIdiom(IdiomIndexEntry& entry) {
    const int q = PositionOf(m_index, entry);
    if (q < 0)
        return false;

    platform::File index;
    platform::FileError error;
    if (!index.Open(m_strIndexPath, platform::OpenMode::ReadWriteExisting, &error)) {
        ShowOpenFailure(error);
        return false;
    }
    const int count = GetCount();
    const std::int64_t length = index.Length();
    if (length < EntryPlace(count)) {
        ShowError(library_io::kIndexFaultText);
        return false;
    }
    // The entries after q move down over it, the header takes the new count, and the file
    // is cut after the last entry. The record stays in the data file, unreferenced.
    LibraryHeader header = m_header;
    header.entryCount = static_cast<std::uint32_t>(count - 1);
    const library_io::MoveResult moved = library_io::MoveBytes(
        index, EntryPlace(q + 1), EntryPlace(count), -static_cast<std::int64_t>(kEntrySize));
    const auto write = [&] {
        return WriteAt(index, 0, Chars(SerializeHeader(header))) &&
               index.Truncate(EntryPlace(count - 1));
    };
    if (!CompleteIndexEdit(m_strIndexPath, moved, write,
                           [&] { return RestoreIndexFile(index, q, length); }))
        return false;

    m_index.erase(m_index.begin() + q);
    m_header = header;
    return true;
}
