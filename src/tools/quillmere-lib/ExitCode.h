// The exit codes of quillmere-lib.
#pragma once

namespace tool {

enum ExitCode : int {
    kSuccess = 0,
    kNotFound = 1,      ///< not found, or no result
    kUsageError = 2,    ///< the command line is wrong (the message says how)
    kLibraryError = 3,  ///< the library or another file could not be read or written
};

}  // namespace tool
