// File work shared by the library's readers and writers: the failure messages the library
// shows, positioned reads and writes, and the undoable append to the data file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "library/LibraryFormat.h"
#include "platform/File.h"

namespace library_io {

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

/// The data file was replaced by another program (compacted or repaired) since the index in
/// memory was loaded: its offsets no longer fit.
inline constexpr const char* kDataFileReplacedText =
    "成语库的数据文件已被另一个程序改写，请重新载入成语库后再试。";

/// Shows `text` (UTF-8) with the error icon and the application's name as caption.
void ShowError(std::string text);
/// Shows "Could not open source file: %s" (`couldNot` true) or "Couldn't open source file: %s"
/// filled with the error's description cut to 1023 characters.
void ShowOpenFailure(const platform::FileError& error, bool couldNot = true);
/// Shows that writing to `path` failed; `diskFull` says that the disk is full.
void ShowWriteFailure(const std::string& path, bool diskFull = false);
/// The message for a data file `path` that a change would take past its 2 GiB limit.
std::string DataFileTooLargeText(const std::string& path);
/// Shows that reading from `path` gave fewer bytes than the file should hold.
void ShowReadFailure(const std::string& path);

/// An append of records to the data file that can be taken back until the index that refers
/// to them is committed: a failed change then leaves the data file as it was.
class DataAppend {
  public:
    /// Appends `bytes` to the data file at `path` (created when missing) and syncs them.
    /// Returns the offset at which they start, or -1 after showing why not (the file cannot
    /// be opened, it would pass 2 GiB, the write failed, the disk is full); the file is then
    /// as it was.
    std::int64_t Append(const std::string& path, std::string_view bytes);
    /// Cuts the data file back to its length before the append (removes it when the append
    /// created it). Failing that, the appended bytes stay: no entry refers to them.
    void Undo();

  private:
    std::string m_path;
    std::int64_t m_oldLength = -1;  ///< -1: nothing appended
    bool m_created = false;
};

/// Writes `bytes` at `position`; false when the seek or the write failed or was short.
bool WriteAt(platform::File& file, std::int64_t position, std::string_view bytes);
/// Reads exactly `count` bytes at `position` into `out`; false when fewer arrive.
bool ReadAt(platform::File& file, std::int64_t position, std::size_t count, std::string& out);

}  // namespace library_io
