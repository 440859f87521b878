// Repair of a damaged library: a sound library rebuilt from every idiom whose entry and
// record can still be read, with a copy of the damaged files kept beside it.
#pragma once

#include <string>
#include <vector>

struct RepairReport {
    enum class Outcome {
        Sound,     ///< the check found nothing to repair; nothing was changed
        Repaired,  ///< the library was rebuilt
        Failed,    ///< nothing was changed; `error` says why
    };
    Outcome outcome = Outcome::Failed;
    int saved = 0;                     ///< idioms in the rebuilt library
    int merged = 0;                    ///< entries dropped as copies of another entry
    std::vector<std::string> lost;     ///< one UTF-8 line per entry that could not be saved
    std::vector<std::string> backups;  ///< where the damaged files were copied
    std::string error;                 ///< UTF-8, for Failed
};

/// Rebuilds the library whose files are `indexPath` and `dataPath` when CheckLibrary finds
/// faults in it. Every 100-byte entry after the header is a candidate, also past the count
/// the header claims; it is saved when its text is a valid idiom text, its record lies in
/// the data file and is well formed, and the record's pinyin fits the entry's key pinyin
/// (without tones and spaces; an empty pinyin fits any key) — an entry that points at another
/// idiom's record is lost rather than saved with wrong texts. Copies of one entry (same text,
/// same record) are saved once; of other entries that claim one record, the first. The saved idioms are sorted into index order and their records
/// copied into a new data file; the header keeps its version, time and credits when its
/// magic is intact (a new header otherwise). The damaged files are first copied to
/// "<file>.damaged" (or "<file>.damaged-2", ...), then both files are replaced as one change,
/// under the library's lock. Shows no message.
RepairReport RepairLibrary(const std::string& indexPath, const std::string& dataPath);
