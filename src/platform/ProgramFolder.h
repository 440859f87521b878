// Where the program's files live: the executable's own folder, the user's configuration
// folder, and the safe replacement of the small files the program keeps there.
#pragma once

#include <sys/types.h>
#include <string>
#include <string_view>

namespace platform {

/// Full path of the running executable (from /proc/self/exe); empty when it cannot be read.
std::string GetExecutablePath();

/// The executable's folder with a trailing '/': every file the program opens beside itself
/// (data/IdmDat.Idx, image/..., the help pages) is named relative to it. Empty when the
/// executable's path cannot be read.
std::string GetProgramFolder();

/// The program folder of the executable at `executablePath`: everything up to and including
/// the last '/', or an empty string when there is none.
std::string ProgramFolderOf(std::string_view executablePath);

/// The user's configuration folder, without a trailing '/': $XDG_CONFIG_HOME when it is set
/// to an absolute path, otherwise $HOME/.config (the home folder from the password database
/// when HOME is unset).
std::string UserConfigFolder();

/// Replaces the file at `path` with `bytes` so that a crash leaves either the old or the new
/// file, never half of one: the bytes go to a temporary file in the same folder, which is
/// flushed to disk and then renamed over `path`. Missing folders are created (mode 0700).
/// The new file gets `mode`. Returns false, leaving any old file as it was, on failure.
bool ReplaceFileAtomically(const std::string& path, std::string_view bytes, mode_t mode);

}  // namespace platform
