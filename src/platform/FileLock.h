// An advisory lock between programs on a lock file (flock): shared for readers, exclusive
// for a writer. The exclusive holder writes its process id and program name into the file,
// so that a program that gives up waiting can say who holds the lock.
#pragma once

#include <chrono>
#include <string>

namespace platform {

enum class LockMode { Shared, Exclusive };

class FileLock {
  public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    enum class Result {
        Locked,       ///< the lock is held in the mode asked for
        Busy,         ///< another program held it for the whole wait
        Unavailable,  ///< the lock file cannot be created or opened (a read-only folder, say)
    };

    /// Takes the lock on `lockPath` (created when missing) in `mode`, waiting up to `wait`.
    /// Holding it already in another mode converts it. On Busy, Holder() names the program
    /// that holds it where that is known; on Unavailable, Error() says why.
    Result Acquire(const std::string& lockPath, LockMode mode, std::chrono::milliseconds wait);
    void Release();
    bool IsHeld() const { return m_held; }
    LockMode Mode() const { return m_mode; }

    /// "quillmere-lib, process 1234" for the exclusive holder that gave Busy; empty when
    /// unknown (a reader holds it, or the holder left no name).
    const std::string& Holder() const { return m_holder; }
    const std::string& Error() const { return m_error; }

  private:
    void WriteOwner() const;
    std::string ReadOwner() const;

    int m_fd = -1;
    bool m_held = false;
    LockMode m_mode = LockMode::Shared;
    std::string m_holder;
    std::string m_error;
};

/// How long an edit waits for another program's edit before it gives up.
inline constexpr std::chrono::milliseconds kDefaultLockWait{5000};

}  // namespace platform
