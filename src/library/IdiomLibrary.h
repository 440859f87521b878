// CIdiomLibrary: the one object through which the program reaches the idiom library. It holds
// the header and the whole index in memory, finds idioms, reads and edits records, and keeps
// the results of the latest sound-alike and full-text searches.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/LibraryFormat.h"
#include "library/SearchResults.h"

#include "platform/File.h"

namespace platform {
class FileLock;
}
namespace library_io {
class DataAppend;
}

class CIdiomLibrary {
  public:
    CIdiomLibrary();
    ~CIdiomLibrary();
    CIdiomLibrary(const CIdiomLibrary&) = delete;
    CIdiomLibrary& operator=(const CIdiomLibrary&) = delete;

    // --- Paths and reading -------------------------------------------------------------
    void SetIndexPath(std::string path);
    void SetDataPath(std::string path);
    std::string GetIndexPath() const;
    std::string GetDataPath() const;

    /// Reads the header and every entry. A missing index file is created empty. Shows its
    /// own message and returns false on failure; whatever was read before stays (after a
    /// short index file, the entries read). Memory for the entries is never reserved beyond
    /// what the file can hold, whatever count the header claims. Holds the library's lock
    /// for reading meanwhile, so another program's change is never seen half made, and
    /// completes a change that a crashed program committed but did not finish. The search
    /// results are cleared.
    bool Load();
    /// Reads and unscrambles the header; creates a new index file when none exists. A file
    /// shorter than the 340-byte header fails with "索引文件有错误！", the header unchanged.
    bool ReadHeader();
    /// Writes a new index file holding only a fresh header (scrambled 1, version 10000, the
    /// current UTC time, no entries) in one step, and empties the in-memory index. On failure
    /// the index file is as it was.
    bool CreateIndexFile();

    int GetCount() const;
    /// The entry at `position`; throws std::invalid_argument outside 0..count-1. The
    /// reference stays valid until the index changes (add, delete, load).
    IdiomIndexEntry& GetEntry(int position);
    const IdiomIndexEntry& GetEntry(int position) const;
    /// Exact lookup by bisection under code page 936; the position or -1.
    int FindIdiom(std::string_view text) const;
    /// Reads and decodes the entry's record; on failure shows a message, leaves `record`
    /// unchanged and returns false. A record reaching past the end of the data file fails
    /// before any memory is reserved for it, and so does a data file that another program
    /// has replaced (compacted or repaired) since the index was loaded: the offsets in memory
    /// no longer fit it.
    bool ReadRecord(const IdiomIndexEntry& entry, IdiomRecord& record) const;

    std::uint32_t GetFileVersion() const;
    SystemTime GetUpdateTime() const;
    std::string GetCredits() const;
    const LibraryHeader& GetHeader() const { return m_header; }
    bool IsScrambled() const { return m_header.scrambled != 0; }

    // --- Editing -------------------------------------------------------------------------
    // Every edit shows its own message before it returns false, and a failed edit changes
    // nothing: not the files, not the in-memory index. An edit reaches the disk whole or not
    // at all: records are only ever appended to the data file (the bytes an old version of a
    // record took become unreferenced), and the index file is replaced in one step by a
    // complete new one. So a crash at any instant leaves the library as it was before the
    // edit or as it is after it, and no other idiom ever changes.
    //
    // An edit holds the library's exclusive lock (a lock file beside the index file) for its
    // whole duration, waiting a few seconds for another program's edit to end. Before it
    // writes, it checks that no other program changed the files since this object loaded or
    // last wrote them; if one did, it reloads them and tells the reload handler (every
    // position the caller held is void). An add, an import and a compaction then go ahead
    // on the reloaded library; a change or a delete, which name their idiom by its position,
    // show why and return false without writing.

    /// Appends the record to the data file and inserts the entry at its sorted position
    /// (after every entry whose text is greater than or equal to it). On true `entry` holds
    /// the record's offset and length and `position` the entry's position.
    bool AddIdiom(IdiomIndexEntry& entry, const IdiomRecord& record, int& position);
    /// Gives the entry at `position` the record `record`: the new record is appended and the
    /// entry (and `entry`, the in-memory entry or a copy of it) takes its offset and length.
    /// Throws std::invalid_argument for a position outside the index.
    bool ModifyIdiom(int position, IdiomIndexEntry& entry, const IdiomRecord& record);
    /// Removes `entry` (the in-memory entry at a position, or an entry equal to it) from the
    /// index: the entries after it move down by one. The record's bytes stay in the data file,
    /// unreferenced. False without a message when no such entry exists.
    bool DeleteIdiom(IdiomIndexEntry& entry);

    /// Rewrites the data file without the bytes no entry refers to, and the index with the
    /// records' new offsets, as one change. Edits do this by themselves once the dead bytes
    /// pass half the data file (and 64 KiB).
    bool Compact();
    /// Length of the data file as last loaded or written here (0 without one).
    std::int64_t GetDataFileLength() const { return m_dataStamp.length; }
    /// Bytes of the data file that no entry refers to.
    std::int64_t GetDeadBytes() const;

    // --- Other programs ------------------------------------------------------------------
    /// Called after this object reloaded the library because another program had changed
    /// its files: every position, entry reference and search result held before is void.
    void SetReloadHandler(std::function<void()> handler) { m_onReload = std::move(handler); }
    /// Reloads the library when another program changed its files since this object loaded
    /// or last wrote them; true when it did (the reload handler has then run).
    bool ReloadIfChanged();
    /// How many times the index has been read (Load, or a reload after another program's
    /// change). Positions and entry references held across a change of it are void.
    int GetLoadCount() const { return m_nLoadCount; }
    /// How long an edit waits for another program's edit to end (default 5 s).
    void SetLockWait(std::chrono::milliseconds wait) { m_lockWait = wait; }

    // --- Sound-alike search ----------------------------------------------------------------
    /// P = value when 5 <= value <= 10, otherwise 8.
    void SetSoundAlikePrecision(int value);
    int GetSoundAlikePrecision() const { return m_nPrecision; }
    /// Replaces the results with the positions of the entries whose key pinyin sounds like
    /// `query`; returns their number. Edits keep the results on their idioms (a deleted
    /// idiom leaves them); a reload clears them.
    int SearchSoundAlike(std::string query);
    int GetSoundAlikeCount() const;
    /// Throws std::invalid_argument outside 0..count-1.
    int GetSoundAlikeResult(int i) const;

    // --- Full-text search ----------------------------------------------------------------
    /// Replaces the results with every idiom whose fields (or, failing those, whose text)
    /// contain `text`; returns their number. An empty text finds nothing. Records that cannot
    /// be read are reported in one message. Edits keep the results on their idioms; a
    /// deleted or changed idiom leaves them (its hits no longer fit); a reload clears them.
    int SearchFullText(std::string text);
    int GetFullTextCount() const;
    /// Throws std::invalid_argument outside 0..count-1.
    const FullTextResult& GetFullTextResult(int i) const;
    void ClearFullTextResults();

  private:
    friend class CLibraryBuilder;

    /// What an edit does when it finds that another program changed the library.
    enum class AfterReload {
        GoOn,  ///< the edit does not depend on positions (add, import, compact)
        Stop,  ///< the caller's position is void: show why and fail
    };
    /// Takes the exclusive lock for an edit, completes what an interrupted change left, and
    /// makes sure the files are still those this object knows, reloading them when not.
    /// False after a message (the lock is busy, or the library was reloaded and
    /// `afterReload` is Stop).
    bool BeginEdit(platform::FileLock& lock, AfterReload afterReload);
    /// Takes the lock for reading (upgraded when an interrupted change must be completed or
    /// the index file created); false only when that is impossible for a reason other than
    /// a folder that cannot hold the lock file.
    bool LockForReading(platform::FileLock& lock);
    /// Load's work, with the lock held (or not obtainable).
    bool LoadLocked();
    /// Reloads after another program's change and tells the handler.
    void ReloadChanged();
    bool FilesChangedElsewhere() const;
    /// Appends `record` to the data file; an entry holding only its place (offset and
    /// length), or nothing after a message, with the data file as it was.
    std::optional<IdiomIndexEntry> AppendRecord(const IdiomRecord& record,
                                                library_io::DataAppend& append);
    /// Writes the header (with the index's count) and the whole index as the new index file.
    /// When that fails, takes back `append` (the records the new index would refer to).
    bool CommitIndex(library_io::DataAppend* append = nullptr);
    /// Records the stamps of both files as this object now knows them.
    void NoteFiles();
    /// Compacts when the dead bytes have grown past their share; quietly, since the edit
    /// that asks for it has already succeeded.
    void CompactIfWorthIt();
    bool CompactLocked();
    /// Keeps the search results pointing at the same idioms after an edit.
    void OnEntryInserted(int position);
    void OnEntryErased(int position);
    void OnEntryChanged(int position);
    void ClearSearchResults();

    std::string m_strIndexPath;
    std::string m_strDataPath;
    LibraryHeader m_header;
    std::vector<IdiomIndexEntry> m_index;
    std::vector<std::int32_t> m_soundAlikeResults;
    std::vector<FullTextResult> m_fullTextResults;
    int m_nPrecision = 8;

    platform::FileStamp m_indexStamp;  ///< the index file as last loaded or written here
    platform::FileStamp m_dataStamp;   ///< the data file likewise (exists false: none)
    std::int64_t m_nLiveBytes = 0;     ///< bytes of the data file that entries refer to
    std::function<void()> m_onReload;
    int m_nLoadCount = 0;
    std::chrono::milliseconds m_lockWait{5000};
};
