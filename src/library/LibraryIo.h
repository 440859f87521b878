// File work shared by the library's readers and writers: the failure messages the library
// shows, and the chunked move that shifts part of a file in place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "library/LibraryFormat.h"
#include "platform/File.h"

namespace library_io {

/// Size of the buffer through which file contents are moved.
inline constexpr std::int64_t kMoveChunk = 1024;

/// Highest position of a library file: both files are addressed with signed 32-bit positions.
inline constexpr std::int64_t kMaxFileLength = 0x7FFFFFFF;

/// Where index entry `position` lies in the index file.
inline std::int64_t EntryPlace(std::int64_t position) {
    return static_cast<std::int64_t>(kHeaderSize) +
           static_cast<std::int64_t>(kEntrySize) * position;
}

/// The index file does not hold what its header or the in-memory index says.
inline constexpr const char* kIndexFaultText = "索引文件有错误！";
/// A record text that the record format cannot hold (see IsEncodable).
inline constexpr const char* kUnencodableRecordText = "成语信息中含有无法保存的控制字符！";
/// An index edit failed and the index file could not be put back.
inline constexpr const char* kIndexDamagedText =
    "无法成功写入索引！这是一个严重错误，文件已被破坏！";

/// Shows `text` (UTF-8) with the error icon and the application's name as caption.
void ShowError(std::string text);
/// Shows "Could not open source file: %s" (`couldNot` true) or "Couldn't open source file: %s"
/// filled with the error's description cut to 1023 characters.
void ShowOpenFailure(const platform::FileError& error, bool couldNot = true);
/// Shows that writing to `path` failed (a failed or short write: a full disk, say).
void ShowWriteFailure(const std::string& path);
/// The message for a data file `path` that a change would take past its 2 GiB limit.
std::string DataFileTooLargeText(const std::string& path);
/// Shows that reading from `path` gave fewer bytes than the file should hold.
void ShowReadFailure(const std::string& path);

/// How a move ended.
struct MoveResult {
    enum class Failure { None, Read, Write };
    Failure failure = Failure::None;
    /// After a failure: true when the bytes [from, end) hold their old content again.
    bool restored = true;
    explicit operator bool() const { return failure == Failure::None; }
};

/// Moves the bytes [from, end) of `file` by `delta` bytes (towards the end when positive)
/// through a 1024-byte buffer: the last chunk first when moving towards the end, the first
/// chunk first when moving towards the start, so that no byte is overwritten before it was
/// read. When a read or write fails, the moved part is moved back. Bytes outside [from, end)
/// that the move overwrote (the `delta` bytes before `from` or after `end`) are the caller's
/// to restore. Shows no message.
MoveResult MoveBytes(platform::File& file, std::int64_t from, std::int64_t end, std::int64_t delta);
/// Shows the read or write failure of a failed move of `path`'s bytes.
void ShowMoveFailure(const MoveResult& result, const std::string& path);

/// Appends `bytes` to the data file at `path` (created when missing, never truncated) and
/// returns the offset at which they start. Returns -1 after showing why not: the file cannot
/// be opened, it would pass 2 GiB, or the write failed (what did land stays unreferenced).
std::int64_t AppendToDataFile(const std::string& path, std::string_view bytes);

/// Writes `bytes` at `position`; false when the seek or the write failed or was short.
bool WriteAt(platform::File& file, std::int64_t position, std::string_view bytes);
/// Reads exactly `count` bytes at `position` into `out`; false when fewer arrive.
bool ReadAt(platform::File& file, std::int64_t position, std::size_t count, std::string& out);

}  // namespace library_io
