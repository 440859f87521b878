#include "library/LibraryCommit.h"

#include <filesystem>

#include "library/LibraryIo.h"
#include "platform/File.h"

namespace library_commit {

namespace {

// Writes and syncs a whole new file at `path`, the new content of `target`. Shows why not
// (naming `target`: the user knows that file) and removes it on failure.
bool WriteSynced(const std::string& path, const std::string& target, std::string_view bytes,
                 bool couldNot = true) {
    platform::File file;
    platform::FileError error;
    if (!file.Open(path, platform::OpenMode::CreateTruncate, &error)) {
        library_io::ShowOpenFailure(error, couldNot);
        return false;
    }
    if (!file.Write(bytes.data(), bytes.size()) || !file.Sync()) {
        library_io::ShowWriteFailure(target, file.DiskWasFull());
        file.Close();
        platform::RemoveFile(path);
        return false;
    }
    return true;
}

// Syncs the folder of each file (once when they share it).
bool SyncFolders(const std::string& indexPath, const std::string& dataPath) {
    const bool shared = std::filesystem::path(indexPath).parent_path() ==
                        std::filesystem::path(dataPath).parent_path();
    return platform::SyncFolderOf(indexPath) && (shared || platform::SyncFolderOf(dataPath));
}

bool Rename(const std::string& from, const std::string& to) {
    platform::FileError error;
    if (platform::RenameFile(from, to, &error))
        return true;
    library_io::ShowWriteFailure(to);
    return false;
}

}  // namespace

std::string LockPathFor(const std::string& indexPath) {
    return indexPath + ".lock";
}

std::string PendingPathFor(const std::string& path) {
    return path + ".new";
}

std::string MarkerPathFor(const std::string& indexPath) {
    return indexPath + ".commit";
}

bool ReplaceFile(const std::string& path, std::string_view bytes, bool couldNot) {
    const std::string pending = PendingPathFor(path);
    if (!WriteSynced(pending, path, bytes, couldNot))
        return false;
    if (!Rename(pending, path)) {
        platform::RemoveFile(pending);
        return false;
    }
    // Without this a power cut could still bring back the old file; the change is made
    // either way, so a failure here is not reported as a failed change.
    platform::SyncFolderOf(path);
    return true;
}

bool ReplaceBoth(const std::string& indexPath, std::string_view indexBytes,
                 const std::string& dataPath, std::string_view dataBytes) {
    const std::string pendingIndex = PendingPathFor(indexPath);
    const std::string pendingData = PendingPathFor(dataPath);
    const std::string marker = MarkerPathFor(indexPath);
    const auto discard = [&] {
        platform::RemoveFile(pendingData);
        platform::RemoveFile(pendingIndex);
        return false;
    };
    if (!WriteSynced(pendingData, dataPath, dataBytes) ||
        !WriteSynced(pendingIndex, indexPath, indexBytes))
        return discard();
    // Both new files must be on the disk, names included, before the marker says so.
    if (!SyncFolders(indexPath, dataPath)) {
        library_io::ShowWriteFailure(indexPath);
        return discard();
    }
    if (!WriteSynced(marker, marker, "commit\n"))
        return discard();
    if (!platform::SyncFolderOf(marker)) {
        platform::RemoveFile(marker);
        library_io::ShowWriteFailure(marker);
        return discard();
    }
    // The commit point is passed: from here on the change is completed, now or by the next
    // program that opens the library.
    const bool renamed = Rename(pendingData, dataPath) && Rename(pendingIndex, indexPath);
    if (!renamed)
        return false;
    SyncFolders(indexPath, dataPath);
    platform::RemoveFile(marker);
    platform::SyncFolderOf(marker);
    return true;
}

bool HasInterruptedChange(const std::string& indexPath) {
    return platform::FileExists(MarkerPathFor(indexPath));
}

Leftover CompleteInterruptedChange(const std::string& indexPath, const std::string& dataPath) {
    const std::string marker = MarkerPathFor(indexPath);
    const std::string pendingIndex = PendingPathFor(indexPath);
    const std::string pendingData = PendingPathFor(dataPath);
    if (platform::FileExists(marker)) {
        for (const auto& [pending, target] : {std::pair{pendingData, dataPath},
                                              std::pair{pendingIndex, indexPath}}) {
            if (platform::FileExists(pending) && !platform::RenameFile(pending, target))
                return Leftover::Stuck;
        }
        if (!SyncFolders(indexPath, dataPath) || !platform::RemoveFile(marker))
            return Leftover::Stuck;
        platform::SyncFolderOf(marker);
        return Leftover::Completed;
    }
    const bool leftIndex = platform::FileExists(pendingIndex);
    const bool leftData = platform::FileExists(pendingData);
    if (!leftIndex && !leftData)
        return Leftover::None;
    if (!platform::RemoveFile(pendingIndex) || !platform::RemoveFile(pendingData))
        return Leftover::Stuck;
    return Leftover::Discarded;
}

}  // namespace library_commit
