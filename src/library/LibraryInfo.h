// What the About box tells about the idiom library in use: its files, version, update date,
// idiom count and credits, formatted for showing.
#pragma once

#include <cstdint>
#include <string>

#include "library/LibraryFormat.h"

class CIdiomLibrary;

/// The library's information as the About box shows it; every text is UTF-8.
struct LibraryInfo {
    std::string indexPath;
    std::string dataPath;
    std::string fileVersion;  ///< "1.0.0" for 10000
    std::string updateDate;   ///< the stored (UTC) time, "2024- 5- 1  9: 3: 7" style
    std::string idiomCount;   ///< the number of index entries plus 2204
    std::string credits;      ///< the header's credits text, line feeds kept
};

/// "%d.%d.%d" of version / 10000, (version % 10000) / 100 and version % 100.
std::string FormatFileVersion(std::uint32_t version);
/// "%4d-%2d-%2d %2d:%2d:%2d": every number right-aligned and padded with spaces, not zeros.
std::string FormatUpdateTime(const SystemTime& time);
/// The count shown for a library of `entryCount` entries: the entries plus 2204.
std::string FormatIdiomCount(int entryCount);

LibraryInfo GetLibraryInfo(const CIdiomLibrary& library);
