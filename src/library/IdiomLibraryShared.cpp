// CIdiomLibrary among other programs: the lock that keeps two programs' edits apart, the
// file stamps that tell whether another program changed the library since this object
// loaded it, and the reload that follows such a change.
#include "library/IdiomLibrary.h"

#include "library/LibraryCommit.h"
#include "library/LibraryIo.h"
#include "platform/FileLock.h"

using library_io::ShowError;

namespace {

constexpr const char* kChangedElsewhereText =
    "成语库刚被另一个程序修改过，现已重新载入。请再操作一次。";

void ShowBusy(const platform::FileLock& lock) {
    if (lock.Holder().empty()) {
        ShowError("成语库正被另一个程序使用，请稍后再试。");
    } else {
        ShowError("成语库正被另一个程序修改（" + lock.Holder() + "），请稍后再试。");
    }
}

}  // namespace

bool CIdiomLibrary::LockForReading(platform::FileLock& lock) {
    // Completing an interrupted change, or creating a missing index file, writes.
    const bool writes = library_commit::HasInterruptedChange(m_strIndexPath) ||
                        !platform::FileExists(m_strIndexPath);
    const platform::LockMode mode =
        writes ? platform::LockMode::Exclusive : platform::LockMode::Shared;
    switch (lock.Acquire(library_commit::LockPathFor(m_strIndexPath), mode, m_lockWait)) {
        case platform::FileLock::Result::Locked:
            break;
        case platform::FileLock::Result::Unavailable:
            // A folder that cannot hold the lock file (read-only, say) cannot be edited by
            // anyone either: read it as it is. A missing folder fails in the read itself.
            return true;
        case platform::FileLock::Result::Busy:
            ShowBusy(lock);
            return false;
    }
    if (writes)
        library_commit::CompleteInterruptedChange(m_strIndexPath, m_strDataPath);
    return true;
}

bool CIdiomLibrary::BeginEdit(platform::FileLock& lock, AfterReload afterReload) {
    switch (lock.Acquire(library_commit::LockPathFor(m_strIndexPath),
                         platform::LockMode::Exclusive, m_lockWait)) {
        case platform::FileLock::Result::Locked:
            break;
        case platform::FileLock::Result::Unavailable:
            ShowError("无法锁定成语库：" + lock.Error());
            return false;
        case platform::FileLock::Result::Busy:
            ShowBusy(lock);
            return false;
    }
    if (library_commit::CompleteInterruptedChange(m_strIndexPath, m_strDataPath) ==
        library_commit::Leftover::Stuck) {
        ShowError("成语库有一个中断的修改无法完成，请检查文件夹的写入权限：" + m_strIndexPath);
        return false;
    }
    if (FilesChangedElsewhere()) {
        ReloadChanged();
        if (afterReload == AfterReload::Stop) {
            ShowError(kChangedElsewhereText);
            return false;
        }
    }
    return true;
}

void CIdiomLibrary::NoteFiles() {
    m_indexStamp = platform::StampOf(m_strIndexPath);
    m_dataStamp = platform::StampOf(m_strDataPath);
}

bool CIdiomLibrary::FilesChangedElsewhere() const {
    return platform::StampOf(m_strIndexPath) != m_indexStamp ||
           platform::StampOf(m_strDataPath) != m_dataStamp;
}

void CIdiomLibrary::ReloadChanged() {
    LoadLocked();
    if (m_onReload)
        m_onReload();
}

bool CIdiomLibrary::ReloadIfChanged() {
    if (!FilesChangedElsewhere() && !library_commit::HasInterruptedChange(m_strIndexPath))
        return false;
    platform::FileLock lock;
    if (!LockForReading(lock) || !FilesChangedElsewhere())
        return false;
    ReloadChanged();
    return true;
}

std::int64_t CIdiomLibrary::GetDeadBytes() const {
    return std::max<std::int64_t>(0, m_dataStamp.length - m_nLiveBytes);
}
