// Opening the library in a folder for a subcommand of quillmere-lib.
#pragma once

#include <string>
#include <string_view>

#include "library/IdiomLibrary.h"

namespace tool {

/// Full paths of the two library files in `dir`.
std::string IndexPathIn(const std::string& dir);
std::string DataPathIn(const std::string& dir);

/// How a subcommand needs the library.
enum class LibraryUse {
    Existing,       ///< it must exist: reading, changing or deleting idioms
    CreateMissing,  ///< a folder without an index file gets an empty one (adding idioms)
};

/// Sets the library's paths to the files in `dir` and loads it. Reports the problem and
/// returns kLibraryError when `dir` is not a folder, when the index file is missing and
/// `use` is Existing (nothing is created then), or when the load fails (the library shows
/// its own message); kSuccess otherwise.
int OpenLibrary(const std::string& dir, CIdiomLibrary& library, LibraryUse use);

/// Opens the library in `dir` as OpenLibrary does for LibraryUse::Existing and finds the
/// idiom whose text is the UTF-8 `text` (FindIdiom). Returns kSuccess and sets `position`,
/// or reports and returns kLibraryError, kUsageError (no GBK form) or kNotFound.
int OpenLibraryAndFind(const std::string& dir, std::string_view text, CIdiomLibrary& library,
                       int& position);

}  // namespace tool
