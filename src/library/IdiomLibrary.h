// CIdiomLibrary: the one object through which the program reaches the idiom library. It holds
// the header and the whole index in memory, finds idioms, reads and edits records, and keeps
// the results of the latest sound-alike and full-text searches.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "library/LibraryFormat.h"
#include "library/SearchResults.h"

namespace platform {
class File;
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
    /// what the file can hold, whatever count the header claims.
    bool Load();
    /// Reads and unscrambles the header; creates a new index file when none exists. A file
    /// shorter than the 340-byte header fails with "索引文件有错误！", the header unchanged.
    bool ReadHeader();
    /// Writes a fresh header (scrambled 1, version 10000, the current UTC time, no entries)
    /// at the start of the index file, creating it when missing, and empties the in-memory
    /// index. A file this call created is removed again when the write fails.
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
    /// before any memory is reserved for it.
    bool ReadRecord(const IdiomIndexEntry& entry, IdiomRecord& record) const;

    std::uint32_t GetFileVersion() const;
    SystemTime GetUpdateTime() const;
    std::string GetCredits() const;
    const LibraryHeader& GetHeader() const { return m_header; }
    bool IsScrambled() const { return m_header.scrambled != 0; }

    // --- Editing -------------------------------------------------------------------------
    // Every edit shows its own message before it returns false. A failed or short write
    // counts as a failure, never as success.

    /// Appends the record to the data file and inserts the entry at its sorted position
    /// (after every entry whose text is greater than or equal to it). On true `entry` holds
    /// the record's offset and length and `position` the entry's position. On false the
    /// in-memory index, the header and the index file are as before; the data file may hold
    /// an unreferenced record at its end.
    bool AddIdiom(IdiomIndexEntry& entry, const IdiomRecord& record, int& position);
    /// Rewrites the record of the entry at `position` in place, moving later records and
    /// shifting their offsets. `entry` is the in-memory entry at `position` (a copy of it also
    /// receives the new length). Throws std::invalid_argument for a position outside the
    /// index. On a failure while rewriting the data file both files and the index are as
    /// before; on a failure while writing the index file the data file and the in-memory
    /// index hold the new record and the index file is out of step (a severe message says so).
    bool ModifyIdiom(int position, IdiomIndexEntry& entry, const IdiomRecord& record);
    /// Removes `entry` (the in-memory entry at a position, or an entry equal to it) from the
    /// index: the entries after it move down by one in memory and in the index file, whose
    /// entry count and length follow. The record's bytes stay in the data file, unreferenced.
    /// On false nothing has changed (false without a message when no such entry exists).
    bool DeleteIdiom(IdiomIndexEntry& entry);

    // --- Sound-alike search ----------------------------------------------------------------
    /// P = value when 5 <= value <= 10, otherwise 8.
    void SetSoundAlikePrecision(int value);
    int GetSoundAlikePrecision() const { return m_nPrecision; }
    /// Replaces the results with the positions of the entries whose key pinyin sounds like
    /// `query`; returns their number.
    int SearchSoundAlike(std::string query);
    int GetSoundAlikeCount() const;
    int GetSoundAlikeResult(int i) const;

    // --- Full-text search ----------------------------------------------------------------
    /// Replaces the results with every idiom whose fields (or, failing those, whose text)
    /// contain `text`; returns their number. An empty text finds nothing.
    int SearchFullText(std::string text);
    int GetFullTextCount() const;
    /// Throws std::invalid_argument outside 0..count-1.
    const FullTextResult& GetFullTextResult(int i) const;
    void ClearFullTextResults();

  private:
    friend class CLibraryBuilder;

    /// Writes `entries` [first, last) at their places (340 + 100 * i) in the open index file,
    /// scrambled when the header says so.
    bool WriteIndexEntries(platform::File& file, const std::vector<IdiomIndexEntry>& entries,
                           int first, int last) const;
    /// Puts the in-memory header and the entries from `first` on back into the open index
    /// file and gives it `length` bytes: undoes an index edit that failed halfway.
    bool RestoreIndexFile(platform::File& file, int first, std::int64_t length) const;

    std::string m_strIndexPath;
    std::string m_strDataPath;
    LibraryHeader m_header;
    std::vector<IdiomIndexEntry> m_index;
    std::vector<std::int32_t> m_soundAlikeResults;
    std::vector<FullTextResult> m_fullTextResults;
    int m_nPrecision = 8;
};
