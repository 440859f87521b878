// The file layer: the open modes the library needs, seek, counted read, checked write,
// length, sync and close, with errors that tell a missing file from other causes; and the
// folder operations that make a change durable (rename, remove, folder sync). Tests can
// tell it to fail the n-th operation of a kind, to write short, or to stop the process at
// the n-th change it makes to the disk (see FileFaults).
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
    CreateNew,          ///< writing; created, and failing when the file exists already
};

enum class FileErrorCause { None, NotFound, AccessDenied, AlreadyExists, Other };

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
    /// Makes what was written reach the disk before this returns (fdatasync).
    bool Sync();
    void Close();

    const std::string& Path() const { return m_path; }
    int Descriptor() const { return m_fd; }
    /// True when the latest failed write or sync failed because the disk is full.
    bool DiskWasFull() const { return m_diskFull; }

private:
    int m_fd = -1;
    std::string m_path;
    bool m_diskFull = false;
};

/// True when a regular file exists at `path`.
bool FileExists(const std::string& path);

/// Renames `from` to `to`, replacing `to` in one step; on failure fills `error`.
bool RenameFile(const std::string& from, const std::string& to, FileError* error = nullptr);
/// Removes the file at `path`; true when it is gone afterwards (also when it was missing).
bool RemoveFile(const std::string& path);
/// Makes the folder holding `path` record its latest renames, creations and removals on the
/// disk (fsync of the folder).
bool SyncFolderOf(const std::string& path);

/// What identifies a file's current content cheaply: which file the path names (device and
/// inode, which a rename over it changes), its length and its modification time.
struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t length = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
    /// Same file (not replaced by another), whatever its length and time.
    bool SameFile(const FileStamp& other) const {
        return exists == other.exists && device == other.device && inode == other.inode;
    }
};
FileStamp StampOf(const std::string& path);
/// The stamp of an open file.
FileStamp StampOf(const File& file);

/// Fault plan for tests: operation number n (counting from 1 since Arm) of a kind fails.
/// A value of 0 means never. `shortWriteAt` makes that write store only half its bytes
/// and report failure, as a full disk does. `crashAtStep` stops the process (the crash
/// handler, by default _exit) instead of the n-th step that changes the disk: a write,
/// truncation, sync, rename or removal; with `tearCrashedWrite` a crashed write stores half
/// its bytes first. Not for use outside tests.
struct FileFaults {
    int failOpenAt = 0;
    int failReadAt = 0;
    int failWriteAt = 0;
    int shortWriteAt = 0;
    int failSyncAt = 0;
    int failRenameAt = 0;
    int crashAtStep = 0;
    bool tearCrashedWrite = false;
    /// Called in place of the crashed step; it must not return. Null: _exit(kCrashExitCode).
    void (*crashHandler)() = nullptr;

    static constexpr int kCrashExitCode = 86;

    /// Installs `plan` and resets the operation counters.
    static void Arm(const FileFaults& plan);
    /// Removes any plan.
    static void Disarm();
    /// Counts of opens, reads and writes since the last Arm (for choosing n in tests).
    static int OpenCount();
    static int ReadCount();
    static int WriteCount();
    static int SyncCount();
    static int RenameCount();
    /// Steps that changed the disk since the last Arm (see crashAtStep).
    static int StepCount();
};

}  // namespace platform
