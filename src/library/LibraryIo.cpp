// The library's file messages, positioned reads and writes, and the undoable data-file append.
#include "library/LibraryIo.h"

#include <utility>

#include "platform/MessageSink.h"

namespace library_io {

namespace {

constexpr std::size_t kMaxDescription = 1023;

// The description cut to at most 1023 bytes without splitting a UTF-8 sequence.
std::string CutDescription(const std::string& description) {
    // Only a description longer than 1023 bytes is cut.
    if (description.size() <= kMaxDescription)
        return description;
    std::size_t end = kMaxDescription;
    // Backs up over UTF-8 continuation bytes (10xxxxxx) so the cut falls at the start of a
    // sequence. With a three-byte character at 1021-1023, end moves from 1023 to 1021 and 1021
    // bytes are kept.
    while (end > 0 && (static_cast<unsigned char>(description[end]) & 0xC0) == 0x80)
        --end;
    return description.substr(0, end);
}

}  // namespace

void ShowError(std::string text) {
    platform::ShowMessage(std::move(text), platform::MessageIcon::Error);
}

void ShowOpenFailure(const platform::FileError& error, bool couldNot) {
    ShowError(
        std::string(couldNot ? "Could not open source file: " : "Couldn't open source file: ") +
        CutDescription(error.description));
}

void ShowWriteFailure(const std::string& path, bool diskFull) {
    ShowError((diskFull ? "磁盘已满，无法写入文件：" : "写入文件失败：") + path);
}

std::string DataFileTooLargeText(const std::string& path) {
    return "数据文件将超过 2 GB 的上限，无法写入：" + path;
}

void ShowReadFailure(const std::string& path) {
    ShowError("读取文件失败：" + path);
}

std::int64_t DataAppend::Append(const std::string& path, std::string_view bytes) {
    m_path = path;
    // Reset first, so that a failed open leaves Undo with nothing to take back.
    m_oldLength = -1;
    // Checked before the open, because the open creates a missing file.
    m_created = !platform::FileExists(path);
    platform::File data;
    platform::FileError error;
    if (!data.Open(path, platform::OpenMode::CreateNoTruncate, &error)) {
        ShowOpenFailure(error);
        return -1;
    }
    const std::int64_t offset = data.SeekToEnd();
    if (offset < 0) {
        ShowWriteFailure(path);
        m_oldLength = 0;
        Undo();
        return -1;
    }
    m_oldLength = offset;
    // For example, a 0x7FFFFF00-byte file can take at most 255 more bytes.
    if (offset + static_cast<std::int64_t>(bytes.size()) > kMaxFileLength) {
        ShowError(DataFileTooLargeText(path));
        Undo();
        return -1;
    }
    // The bytes are synced before the offset is returned, so the records are on disk before any
    // index refers to them.
    if (!data.Write(bytes.data(), bytes.size()) || !data.Sync()) {
        ShowWriteFailure(path, data.DiskWasFull());
        data.Close();
        Undo();
        return -1;
    }
    // A new file's name must be on the disk before an index refers to it.
    if (m_created)
        platform::SyncFolderOf(path);
    return offset;
}

void DataAppend::Undo() {
    // -1 means nothing was appended, or the append was already undone.
    if (m_oldLength < 0)
        return;
    if (m_created) {
        platform::RemoveFile(m_path);
    } else {
        platform::File data;
        if (data.Open(m_path, platform::OpenMode::WriteExisting) && data.Truncate(m_oldLength))
            data.Sync();
    }
    // Reset so that a second Undo does nothing.
    m_oldLength = -1;
}

bool WriteAt(platform::File& file, std::int64_t position, std::string_view bytes) {
    // A seek that lands elsewhere counts as failure, and the write is then not attempted.
    return file.Seek(position) == position && file.Write(bytes.data(), bytes.size());
}

bool ReadAt(platform::File& file, std::int64_t position, std::size_t count, std::string& out) {
    // `out` is resized to `count` before reading, even when the read then fails.
    out.resize(count);
    if (file.Seek(position) != position)
        return false;
    return file.Read(out.data(), count) == count;
}

}  // namespace library_io
