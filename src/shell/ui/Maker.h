// The maker's web site and mail address, opened from the help menu and the About box and
// shown in the status bar's idle text, and the rights notice of the About box. Neutral
// example addresses until the project has a home of its own.
#pragma once

namespace maker {
inline constexpr const char* kWebSite = "https://example.org/quillmere/";
inline constexpr const char* kMailTo = "mailto:quillmere@example.org";
/// The version shown in the idle text.
inline constexpr const char* kVersion = "v1.1";
/// The About box's one-line rights notice.
inline constexpr const char* kRightsNotice = "版权所有 © Quillmere 项目的作者们，保留所有权利。";
}  // namespace maker
