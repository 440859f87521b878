/*
 * Acquire opens the lock file once and keeps its descriptor, then tries a non-blocking flock every
 * 10 ms until the wait runs out. The exclusive holder writes "pid name" into the file, and a Busy
 * result reads it back to name the holder when that process still runs. Release closes the
 * descriptor, which drops the lock.
 */
#include "platform/FileLock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <thread>

namespace platform {

namespace {

constexpr std::chrono::milliseconds kPollInterval{10};

std::string ProgramName() {
    // /proc/self/comm holds this process's name; an unreadable or empty one gives "unknown
    // program".
    std::ifstream comm("/proc/self/comm");
    std::string name;
    std::getline(comm, name);
    return name.empty() ? std::string("unknown program") : name;
}

bool IsRunning(long pid) {
    // Signal 0 only checks that the process exists; EPERM means it exists under another user.
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

}  // namespace

FileLock::~FileLock() { Release(); }

FileLock::Result FileLock::Acquire(const std::string& lockPath, LockMode mode,
                                   std::chrono::milliseconds wait) {
    // Cleared on every call so a Holder or Error from an earlier attempt does not carry over.
    m_holder.clear();
    m_error.clear();
    // An open descriptor is reused, so a second Acquire converts the lock on the same descriptor
    // instead of taking another lock.
    if (m_fd < 0) {
        m_fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (m_fd < 0) {
            m_error = lockPath + ": " + std::strerror(errno);
            return Result::Unavailable;
        }
    }
    const int operation = (mode == LockMode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (::flock(m_fd, operation) != 0) {
        // EWOULDBLOCK (held elsewhere) and EINTR are retried; any other error ends the attempt.
        if (errno != EWOULDBLOCK && errno != EINTR) {
            m_error = lockPath + ": " + std::strerror(errno);
            return Result::Unavailable;
        }
        // Checked after a failed attempt, so a zero wait still tries exactly once.
        if (std::chrono::steady_clock::now() >= deadline) {
            m_holder = ReadOwner();
            // A descriptor opened only for this attempt is closed; one that already held the lock
            // is kept.
            if (!m_held)
                Release();
            return Result::Busy;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    m_held = true;
    m_mode = mode;
    // Readers never write the file, so after a reader's lock Holder() stays empty.
    if (mode == LockMode::Exclusive)
        WriteOwner();
    return Result::Locked;
}

void FileLock::Release() {
    if (m_fd >= 0)
        ::close(m_fd);  // closing drops the lock
    m_fd = -1;
    m_held = false;
}

void FileLock::WriteOwner() const {
    const std::string owner = std::to_string(::getpid()) + " " + ProgramName() + "\n";
    // Emptying the file first keeps a longer earlier owner line from leaving a tail; write
    // failures are ignored.
    if (::ftruncate(m_fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(m_fd, owner.data(), owner.size(), 0);
    }
}

std::string FileLock::ReadOwner() const {
    char buffer[256] = {};
    // At most 255 bytes from the start are read, leaving the buffer zero-terminated.
    const ssize_t n = ::pread(m_fd, buffer, sizeof buffer - 1, 0);
    if (n <= 0)
        return {};
    std::string text(buffer, static_cast<std::size_t>(n));
    const std::size_t space = text.find(' ');
    if (space == std::string::npos)
        return {};
    // "1234 quillmere-lib\n" gives pid 1234 and name "quillmere-lib", hence "quillmere-lib,
    // process 1234".
    const long pid = std::strtol(text.substr(0, space).c_str(), nullptr, 10);
    // The file keeps the last writer's name; it only counts while that program still runs.
    if (pid == ::getpid() || !IsRunning(pid))
        return {};
    std::string name = text.substr(space + 1);
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r'))
        name.pop_back();
    return name + ", process " + std::to_string(pid);
}

}  // namespace platform
