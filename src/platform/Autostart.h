// Start with login: the XDG autostart entry that starts the program when the user logs in.
#pragma once

#include <string>
#include <string_view>

namespace platform {

/// $XDG_CONFIG_HOME/autostart/quillmere.desktop (by default under ~/.config); empty when no
/// configuration folder can be found.
std::string AutostartEntryPath();

/// The desktop entry that starts `executablePath`: Name=墨澜通, and an Exec line holding the
/// path as one quoted argument, escaped so that spaces, quotes, backslashes, '$' and '%'
/// reach the program unchanged.
std::string AutostartEntryText(std::string_view executablePath);

/// Writes the entry for `executablePath` (replacing any entry). False when it could not be
/// written.
bool WriteAutostartEntry(std::string_view executablePath);

/// Removes the entry. A missing entry is no error; false only when it exists and could not be
/// removed.
bool RemoveAutostartEntry();

}  // namespace platform
