// CLibraryBuilder: adds many idioms to a loaded library in one go (imports). The files and
// the in-memory index it leaves are exactly those that calling AddIdiom for each idiom, in
// the order given, would leave; but the data file is appended to once and the index file
// written once, instead of moving the index file's tail for every idiom.
#pragma once

#include <string>
#include <vector>

#include "library/IdiomLibrary.h"
#include "library/LibraryFormat.h"

class CLibraryBuilder {
  public:
    /// `library` must be loaded (its paths set and Load done) and outlive the builder.
    explicit CLibraryBuilder(CIdiomLibrary& library);

    /// Queues an idiom: `entry` with its `text` and `keyPinyin` set (its record offset and
    /// length are ignored), `record` its seven texts. Nothing is written yet.
    void Add(const IdiomIndexEntry& entry, const IdiomRecord& record);
    /// Number of idioms queued since the last successful Commit.
    int GetCount() const { return static_cast<int>(m_entries.size()); }

    /// Appends the queued records to the data file, replaces the index file and updates the
    /// library's index and header, as one edit (locked, all or nothing, as AddIdiom is).
    /// Shows its own messages and returns false on failure: both files, the library's index
    /// and its header are then as before, and the queue is kept. Also false, with a message,
    /// when the library's index is not in order (the order in which one-by-one adds would
    /// place the idioms is then not a merge). On true the queue is empty and the library's
    /// search results are cleared. Committing an empty queue writes nothing and returns true.
    bool Commit();

  private:
    CIdiomLibrary& m_library;
    std::vector<IdiomIndexEntry> m_entries;  ///< recordLength set, recordOffset not yet
    std::string m_records;                   ///< the encoded records, back to back
};
