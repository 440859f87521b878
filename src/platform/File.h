// The file layer: the open modes the library needs, seek, counted read, checked write,
// length and close, with errors that tell a missing file from other causes. Tests can tell
// it to fail the n-th open, read or write, or to write short (see FileFaults).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

enum class OpenMode {
    Read,               ///< existing file, reading only
    WriteExisting,      ///< existing file, writing, not truncated
    ReadWriteExisting,  ///< existing file, reading and writing
    CreateNoTruncate,   ///< writing; created when missing, never truncated
    CreateTruncate,     ///< writing; created when missing, emptied when present
};

enum class FileErrorCause { None, NotFound, AccessDenied, Other };

struct FileError {
    FileErrorCause cause = FileErrorCause::None;
    std::string description;  ///< names the file and says what went wrong
};

/// One open file. The destructor closes it; no handle outlives the operation that opened it.
class File {
public:
    File() = default;
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    /// Opens `path`; on failure fills `error` (when given) and returns false.
    bool Open(const std::string& path, OpenMode mode, FileError* error = nullptr);
    bool IsOpen() const { return m_fd >= 0; }

    /// Moves to `position` from the start; returns the new position, or -1 on failure.
    std::int64_t Seek(std::int64_t position);
    /// Moves to the end; returns the new position (the length), or -1 on failure.
    std::int64_t SeekToEnd();
    /// Reads up to `count` bytes at the current position; returns the count read (0 at the
    /// end of the file or on failure).
    std::size_t Read(void* buffer, std::size_t count);
    /// Writes all `count` bytes; false when the write failed or was short (a full disk).
    bool Write(const void* buffer, std::size_t count);
    /// Length of the file in bytes, or -1 on failure.
    std::int64_t Length() const;
    /// Cuts or extends the file to `length` bytes.
    bool Truncate(std::int64_t length);
    void Close();

    const std::string& Path() const { return m_path; }

private:
    int m_fd = -1;
    std::string m_path;
};

/// True when a regular file exists at `path`.
bool FileExists(const std::string& path);

/// Fault plan for tests: operation number n (counting from 1 since Arm) of a kind fails.
/// A value of 0 means never. `shortWriteAt` makes that write store only half its bytes
/// and report failure, as a full disk would. Not for use outside tests.
struct FileFaults {
    int failOpenAt = 0;
    int failReadAt = 0;
    int failWriteAt = 0;
    int shortWriteAt = 0;

    /// Installs `plan` and resets the operation counters.
    static void Arm(const FileFaults& plan);
    /// Removes any plan.
    static void Disarm();
    /// Counts of opens, reads and writes since the last Arm (for choosing n in tests).
    static int OpenCount();
    static int ReadCount();
    static int WriteCount();
};

}  // namespace platform
