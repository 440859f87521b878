// How a change reaches the library files so that a crash at any instant leaves either the
// old library or the new one. A file is replaced by writing its new content beside it,
// syncing it and renaming it over the old one. The two files are replaced together by
// writing both new contents, then a commit marker: once the marker exists the change counts
// as made, and whoever opens the library next completes the renames; without it, the new
// contents are thrown away.
#pragma once

#include <string>
#include <string_view>

namespace library_commit {

/// The lock file that edits of the library whose index file is `indexPath` hold.
std::string LockPathFor(const std::string& indexPath);
/// Where the new content of `path` is written before it replaces `path`.
std::string PendingPathFor(const std::string& path);
/// The marker that says both pending files of the library make a committed change.
std::string MarkerPathFor(const std::string& indexPath);

/// Gives `path` the content `bytes` in one step: written to the pending file, synced, renamed
/// over `path`, the folder synced. On failure shows why (a full disk says so), removes the
/// pending file and returns false; `path` is then untouched. `couldNot` chooses the wording
/// of the open failure, as ShowOpenFailure's does.
bool ReplaceFile(const std::string& path, std::string_view bytes, bool couldNot = true);

/// Gives both library files new contents as one change. On a failure before the commit
/// point shows why and returns false with both files untouched. Once the marker is written
/// the change is made: a failure after it (a rename) is completed by the next
/// CompleteInterruptedChange, and the call returns true only when both renames are done.
bool ReplaceBoth(const std::string& indexPath, std::string_view indexBytes,
                 const std::string& dataPath, std::string_view dataBytes);

/// What an interrupted change had left, and what became of it.
enum class Leftover {
    None,       ///< nothing was pending
    Completed,  ///< a committed change was finished: the files are its new contents
    Discarded,  ///< pending files of a change that never reached its commit point were removed
    Stuck,      ///< a leftover could not be dealt with (no write access to the folder, say)
};

/// True when a committed two-file change waits to be completed.
bool HasInterruptedChange(const std::string& indexPath);
/// Completes or discards what an interrupted change left. Shows no message. The caller holds
/// the library's exclusive lock.
Leftover CompleteInterruptedChange(const std::string& indexPath, const std::string& dataPath);

}  // namespace library_commit
