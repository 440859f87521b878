// Consistency check of a library's two files: what a crash between the write steps of an
// edit, or a damaged file, can leave behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/// Checks the index file and the data file of one library against each other and returns
/// the faults found, one human-readable UTF-8 line each; empty when the library is sound.
/// Faults: a file that cannot be opened or read; an index file shorter than its header; a
/// header whose magic is not "FFIdmIdx"; an index file whose length is not 340 + 100 × the
/// header's entry count; entries not in descending byte order of their texts; records that
/// run past the end of the data file; records that are not well formed; records that
/// overlap; a committed change that was interrupted before it was completed. Bytes of the
/// data file that no entry refers to are not a fault. Reads under the library's lock for
/// reading; shows no message and changes nothing. A missing data file is sound only for an
/// empty index.
std::vector<std::string> CheckLibrary(const std::string& indexPath, const std::string& dataPath);
/// CheckLibrary for a caller that already holds the library's lock.
std::vector<std::string> CheckLibraryFiles(const std::string& indexPath,
                                           const std::string& dataPath);

/// True when the record bytes (as stored; unscrambled first when `scrambled`) are a
/// sequence of fields "$", tag 1..7, text, 0 that starts with the pinyin field (tag 7) and
/// the explanation field (tag 1), ends with the last field's 0, and holds no "$" followed by
/// a byte 1..7 inside a text (which would read as the start of another field).
bool IsWellFormedRecord(const std::uint8_t* bytes, std::size_t count, bool scrambled);
