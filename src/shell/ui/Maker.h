// The maker's web site and mail address, opened from the help menu and shown in the status
// bar's idle text.
#pragma once

namespace maker {
inline constexpr const char* kWebSite = "https://brambletok.example/quillmere/";
inline constexpr const char* kMailTo = "mailto:quillmere@brambletok.example";
/// The version shown in the idle text.
inline constexpr const char* kVersion = "v1.1";
}  // namespace maker
