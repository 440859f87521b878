/*
 * Maps a folder to the library's two fixed file names, loads the library from them, and turns each
 * failure into an exit code for a subcommand. OpenLibraryAndFind builds on OpenLibrary by adding
 * the lookup of an idiom that is given in UTF-8.
 */
#include "LibraryAccess.h"

#include <filesystem>

#include "ExitCode.h"
#include "Messages.h"
#include "TextEdge.h"
#include "platform/File.h"

namespace tool {

std::string IndexPathIn(const std::string& dir) {
    return (std::filesystem::path(dir) / "IdmDat.Idx").string();
}

std::string DataPathIn(const std::string& dir) {
    return (std::filesystem::path(dir) / "IdmDat.Dat").string();
}

int OpenLibrary(const std::string& dir, CIdiomLibrary& library, LibraryUse use) {
    std::error_code error;
    // With the error_code overload, a path that cannot be inspected is reported as not a folder
    // instead of throwing.
    if (!std::filesystem::is_directory(dir, error)) {
        return Fail(kLibraryError, dir + " is not a folder");
    }
    library.SetIndexPath(IndexPathIn(dir));
    library.SetDataPath(DataPathIn(dir));
    // Only Existing tests for the index file. With CreateMissing, Load is left to handle a folder
    // that has none.
    if (use == LibraryUse::Existing && !platform::FileExists(library.GetIndexPath())) {
        return Fail(kLibraryError,
                    "no library in " + dir + ": " + library.GetIndexPath() + " is missing");
    }
    // No message is written here when Load fails.
    return library.Load() ? kSuccess : kLibraryError;
}

int OpenLibraryAndFind(const std::string& dir, std::string_view text, CIdiomLibrary& library,
                       int& position) {
    if (int code = OpenLibrary(dir, library, LibraryUse::Existing))
        return code;
    const std::optional<std::string> gbkText = ArgumentToGbk("the idiom", text);
    if (!gbkText)
        return kUsageError;
    // A negative position means the library does not hold the text.
    position = library.FindIdiom(*gbkText);
    if (position < 0)
        return Fail(kNotFound, "no idiom “" + std::string(text) + "” in the library");
    return kSuccess;
}

}  // namespace tool
