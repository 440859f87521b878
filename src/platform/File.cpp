#include "platform/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

struct FaultState {
    FileFaults plan;
    bool armed = false;
    int opens = 0;
    int reads = 0;
    int writes = 0;
};

FaultState& Faults() {
    static FaultState state;
    return state;
}

bool Hit(int at, int count) { return Faults().armed && at > 0 && at == count; }

int Flags(OpenMode mode) {
    switch (mode) {
        case OpenMode::Read: return O_RDONLY;
        case OpenMode::WriteExisting: return O_WRONLY;
        case OpenMode::ReadWriteExisting: return O_RDWR;
        case OpenMode::CreateNoTruncate: return O_WRONLY | O_CREAT;
        case OpenMode::CreateTruncate: return O_WRONLY | O_CREAT | O_TRUNC;
    }
    return O_RDONLY;
}

FileError MakeError(const std::string& path, int err) {
    FileError error;
    if (err == ENOENT) {
        error.cause = FileErrorCause::NotFound;
        error.description = path + " was not found.";
    } else {
        error.cause = (err == EACCES || err == EPERM || err == EROFS) ? FileErrorCause::AccessDenied
                                                                       : FileErrorCause::Other;
        error.description = path + ": " + std::strerror(err);
    }
    return error;
}

}  // namespace

void FileFaults::Arm(const FileFaults& plan) {
    Faults() = FaultState{plan, true, 0, 0, 0};
}
void FileFaults::Disarm() { Faults() = FaultState{}; }
int FileFaults::OpenCount() { return Faults().opens; }
int FileFaults::ReadCount() { return Faults().reads; }
int FileFaults::WriteCount() { return Faults().writes; }

File::~File() { Close(); }

bool File::Open(const std::string& path, OpenMode mode, FileError* error) {
    Close();
    ++Faults().opens;
    if (Hit(Faults().plan.failOpenAt, Faults().opens)) {
        if (error) *error = MakeError(path, EIO);
        return false;
    }
    const int fd = ::open(path.c_str(), Flags(mode) | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = MakeError(path, errno);
        return false;
    }
    struct stat info {};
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
    if (Hit(Faults().plan.failReadAt, Faults().reads)) return 0;
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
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
    if (Hit(Faults().plan.failWriteAt, Faults().writes)) return false;
    if (Hit(Faults().plan.shortWriteAt, Faults().writes)) {
        // A full disk: half the bytes reach the file, then the write fails.
        [[maybe_unused]] const ssize_t written = ::write(m_fd, buffer, count / 2);
        return false;
    }
    const auto* in = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(m_fd, in + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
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
    return m_fd >= 0 && length >= 0 && ::ftruncate(m_fd, length) == 0;
}

void File::Close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

bool FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace platform
