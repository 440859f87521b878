/*
 * Wraps POSIX file descriptors for File and the folder operations, and passes every operation
 * through one process-wide fault state. Each open, read, write, sync and rename bumps its own
 * counter, and each step that changes the disk (write, truncation, sync, rename, removal, folder
 * sync) also bumps a shared step counter. After FileFaults::Arm those counters are matched against
 * the plan to fail an operation or to stop the process at a chosen number. Until Arm the state is
 * unarmed, so no plan value matches and every call goes straight to the system. Stamps come from
 * stat or fstat.
 */
#include "platform/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace platform {

namespace {

// The counters keep growing while unarmed but can trigger nothing then; Arm and Disarm reset them
// to zero.
struct FaultState {
    FileFaults plan;
    bool armed = false;
    int opens = 0;
    int reads = 0;
    int writes = 0;
    int syncs = 0;
    int renames = 0;
    int steps = 0;
};

// A function-local static: one state for the whole process, built on first use.
FaultState& Faults() {
    static FaultState state;
    return state;
}

// True only when armed, `at` is positive and equals the count just taken; failWriteAt = 3 fails
// the third write since Arm, and 0 never matches because counts start at 1.
bool Hit(int at, int count) { return Faults().armed && at > 0 && at == count; }

// The handler runs first; if it returns, _exit still ends the process with kCrashExitCode without
// running destructors or atexit handlers.
[[noreturn]] void Crash() {
    if (Faults().plan.crashHandler) Faults().plan.crashHandler();
    ::_exit(FileFaults::kCrashExitCode);
}

// Counts a step that changes the disk; true when the plan stops the process at it (the
// caller then tears a write, if asked, and calls Crash).
bool CrashesAtThisStep() {
    // One counter for all kinds: a write, then a sync, then a rename are steps 1, 2 and 3, so
    // crashAtStep = 2 stops the process just before the fdatasync.
    ++Faults().steps;
    return Hit(Faults().plan.crashAtStep, Faults().steps);
}

// A full quota (EDQUOT) counts as a full disk too.
bool IsDiskFull(int err) { return err == ENOSPC || err == EDQUOT; }

// The three "Existing" modes lack O_CREAT, so a missing file fails with ENOENT; the final return
// covers a value outside the enum.
int Flags(OpenMode mode) {
    switch (mode) {
        case OpenMode::Read: return O_RDONLY;
        case OpenMode::WriteExisting: return O_WRONLY;
        case OpenMode::ReadWriteExisting: return O_RDWR;
        case OpenMode::CreateNoTruncate: return O_WRONLY | O_CREAT;
        case OpenMode::CreateTruncate: return O_WRONLY | O_CREAT | O_TRUNC;
        case OpenMode::CreateNew: return O_WRONLY | O_CREAT | O_EXCL;
    }
    return O_RDONLY;
}

// EACCES, EPERM and EROFS become AccessDenied; everything else, including the EIO and EISDIR this
// file passes in, becomes Other with the system's text.
FileError MakeError(const std::string& path, int err) {
    FileError error;
    if (err == ENOENT) {
        error.cause = FileErrorCause::NotFound;
        error.description = path + " was not found.";
    } else if (err == EEXIST) {
        error.cause = FileErrorCause::AlreadyExists;
        error.description = path + " exists already.";
    } else {
        error.cause = (err == EACCES || err == EPERM || err == EROFS) ? FileErrorCause::AccessDenied
                                                                       : FileErrorCause::Other;
        error.description = path + ": " + std::strerror(err);
    }
    return error;
}

}  // namespace

void FileFaults::Arm(const FileFaults& plan) {
    Faults() = FaultState{plan, true, 0, 0, 0, 0, 0, 0};
}
void FileFaults::Disarm() { Faults() = FaultState{}; }
int FileFaults::OpenCount() { return Faults().opens; }
int FileFaults::ReadCount() { return Faults().reads; }
int FileFaults::WriteCount() { return Faults().writes; }
int FileFaults::SyncCount() { return Faults().syncs; }
int FileFaults::RenameCount() { return Faults().renames; }
int FileFaults::StepCount() { return Faults().steps; }

File::~File() { Close(); }

bool File::Open(const std::string& path, OpenMode mode, FileError* error) {
    // Closing first means a failed reopen leaves the File closed rather than still on the earlier
    // file.
    Close();
    // Counted before the fault check, so an injected failure still uses up its open number.
    ++Faults().opens;
    if (Hit(Faults().plan.failOpenAt, Faults().opens)) {
        if (error) *error = MakeError(path, EIO);
        return false;
    }
    // O_CLOEXEC keeps the descriptor out of programs started by exec; 0644 applies only when the
    // file is created.
    const int fd = ::open(path.c_str(), Flags(mode) | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = MakeError(path, errno);
        return false;
    }
    struct stat info {};
    // A directory can be opened read-only, so it is rejected here with EISDIR; when fstat itself
    // fails the descriptor is kept.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        if (error) *error = MakeError(path, EISDIR);
        return false;
    }
    m_fd = fd;
    m_path = path;
    if (error) *error = FileError{};
    return true;
}

std::int64_t File::Seek(std::int64_t position) {
    // A negative position is refused before lseek is reached.
    if (m_fd < 0 || position < 0) return -1;
    return ::lseek(m_fd, position, SEEK_SET);
}

std::int64_t File::SeekToEnd() {
    if (m_fd < 0) return -1;
    return ::lseek(m_fd, 0, SEEK_END);
}

std::size_t File::Read(void* buffer, std::size_t count) {
    if (m_fd < 0) return 0;
    ++Faults().reads;
    // An injected read failure returns 0, which the caller cannot tell from the end of the file.
    if (Hit(Faults().plan.failReadAt, Faults().reads)) return 0;
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    // Loops over partial reads, retrying EINTR; end of file or an error stops it and returns the
    // bytes read so far.
    while (done < count) {
        const ssize_t n = ::read(m_fd, out + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

bool File::Write(const void* buffer, std::size_t count) {
    if (m_fd < 0) return false;
    ++Faults().writes;
    // The crash check comes before the failure plans, so a write that is planned to fail still
    // counts as a step and can crash first.
    if (CrashesAtThisStep()) {
        if (Faults().plan.tearCrashedWrite) {
            // A torn write stores the first count/2 bytes, 5 of 10, before the process stops.
            [[maybe_unused]] const ssize_t torn = ::write(m_fd, buffer, count / 2);
        }
        Crash();
    }
    if (Hit(Faults().plan.failWriteAt, Faults().writes)) {
        // An injected plain failure is reported as no full disk.
        m_diskFull = false;
        return false;
    }
    if (Hit(Faults().plan.shortWriteAt, Faults().writes)) {
        // A full disk: half the bytes reach the file, then the write fails.
        [[maybe_unused]] const ssize_t written = ::write(m_fd, buffer, count / 2);
        m_diskFull = true;
        return false;
    }
    const auto* in = static_cast<const char*>(buffer);
    std::size_t done = 0;
    // Loops over partial writes and retries EINTR; a zero or failed write ends it, and only ENOSPC
    // or EDQUOT set the full-disk flag.
    while (done < count) {
        const ssize_t n = ::write(m_fd, in + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            m_diskFull = n < 0 && IsDiskFull(errno);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::int64_t File::Length() const {
    if (m_fd < 0) return -1;
    struct stat info {};
    if (::fstat(m_fd, &info) != 0) return -1;
    return info.st_size;
}

bool File::Truncate(std::int64_t length) {
    if (m_fd < 0 || length < 0) return false;
    // Truncation is a crash point but has no failure plan of its own.
    if (CrashesAtThisStep()) Crash();
    return ::ftruncate(m_fd, length) == 0;
}

bool File::Sync() {
    if (m_fd < 0) return false;
    ++Faults().syncs;
    // A sync is counted both as a sync and as a step; the crash check precedes failSyncAt.
    if (CrashesAtThisStep()) Crash();
    if (Hit(Faults().plan.failSyncAt, Faults().syncs)) return false;
    if (::fdatasync(m_fd) == 0) return true;
    m_diskFull = IsDiskFull(errno);
    return false;
}

void File::Close() {
    // Safe to call twice: the descriptor is reset to -1, while m_path keeps the last path.
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

bool FileExists(const std::string& path) {
    struct stat info {};
    // stat follows symbolic links; a directory or other non-regular file gives false.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool RenameFile(const std::string& from, const std::string& to, FileError* error) {
    ++Faults().renames;
    if (CrashesAtThisStep()) Crash();
    if (Hit(Faults().plan.failRenameAt, Faults().renames)) {
        // The error names the destination `to`, not the source.
        if (error) *error = MakeError(to, EIO);
        return false;
    }
    // On one file system rename replaces `to` in one step, so readers see the old file or the new
    // one.
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    if (error) *error = MakeError(to, errno);
    return false;
}

bool RemoveFile(const std::string& path) {
    // A file already missing returns true without counting a step, so only real removals are crash
    // points; any other access failure still tries unlink.
    if (::access(path.c_str(), F_OK) != 0 && errno == ENOENT) return true;
    if (CrashesAtThisStep()) Crash();
    // ENOENT from unlink also counts as gone, for a file removed in between.
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool SyncFolderOf(const std::string& path) {
    // "/x/y.lib" gives "/x"; a bare "y.lib" has an empty parent and syncs ".".
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    // The step is counted before the folder is opened, so it counts even when the open fails.
    if (CrashesAtThisStep()) Crash();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

namespace {

FileStamp StampFrom(const struct stat& info) {
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.length = info.st_size;
    // Seconds times 1e9 plus nanoseconds: 2 s and 5 ns give 2000000005.
    stamp.modifiedNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 +
                       info.st_mtim.tv_nsec;
    return stamp;
}

}  // namespace

FileStamp StampOf(const std::string& path) {
    struct stat info {};
    // A failed stat gives the default stamp (exists false, all zeros), so any two missing paths
    // compare equal.
    if (::stat(path.c_str(), &info) != 0) return {};
    return StampFrom(info);
}

FileStamp StampOf(const File& file) {
    struct stat info {};
    // A closed file also yields the default stamp.
    if (!file.IsOpen() || ::fstat(file.Descriptor(), &info) != 0) return {};
    return StampFrom(info);
}

}  // namespace platform
