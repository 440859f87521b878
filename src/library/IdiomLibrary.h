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
    /// own message and returns false on failure; whatever was read before stays.
    bool Load();
    /// Reads and unscrambles the header; creates a new index file when none exists.
    bool ReadHeader();
    /// Writes a fresh header (scrambled 1, version 10000, no entries) to the index file.
    bool CreateIndexFile();

    int GetCount() const;
    /// The entry at `position`; throws std::invalid_argument outside 0..count-1. The
    /// reference stays valid until the index changes (add, delete, load).
    IdiomIndexEntry& GetEntry(int position);
    const IdiomIndexEntry& GetEntry(int position) const;
    /// Exact lookup by bisection under code page 936; the position or -1.
    int FindIdiom(std::string_view text) const;
    /// Reads and decodes the entry's record; on failure shows a message, leaves `record`
    /// unchanged and returns false.
    bool ReadRecord(const IdiomIndexEntry& entry, IdiomRecord& record) const;

    std::uint32_t GetFileVersion() const;
    SystemTime GetUpdateTime() const;
    std::string GetCredits() const;
    const LibraryHeader& GetHeader() const { return m_header; }
    bool IsScrambled() const { return m_header.scrambled != 0; }

    // --- Editing -------------------------------------------------------------------------
    /// Appends the record to the data file and inserts the entry at its sorted position.
    /// On true `entry` holds the record's offset and length and `position` its position.
    bool AddIdiom(IdiomIndexEntry& entry, const IdiomRecord& record, int& position);
    /// Rewrites the record of the entry at `position` in place, moving later records.
    bool ModifyIdiom(int position, IdiomIndexEntry& entry, const IdiomRecord& record);
    /// Removes `entry` (the in-memory entry at a position) from the index and both files.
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
    std::string m_strIndexPath;
    std::string m_strDataPath;
    LibraryHeader m_header;
    std::vector<IdiomIndexEntry> m_index;
    std::vector<std::int32_t> m_soundAlikeResults;
    std::vector<FullTextResult> m_fullTextResults;
    int m_nPrecision = 8;
};
