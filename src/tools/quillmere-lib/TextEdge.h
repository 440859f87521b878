// The edge between quillmere-lib's UTF-8 world (command line, output) and the library's GBK.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tool {

/// The GBK form of a command-line text. When it has none, reports "`what` “text” has no
/// GBK form" and gives nothing: such a text is a usage error, never stored mangled.
std::optional<std::string> ArgumentToGbk(std::string_view what, std::string_view utf8);

/// A GBK text for one output line: UTF-8, with CR and LF written as the escapes \r and \n
/// so that a field with line breaks stays on its line.
std::string OutputText(std::string_view gbkText);

}  // namespace tool
