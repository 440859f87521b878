// The two files an entry is saved as: a plain-text form and an HTML page, byte for byte
// in GBK, and the rule that picks one from the file name's extension.
#pragma once

#include <string>
#include <string_view>

#include "library/LibraryFormat.h"

enum class ExportMode { Text = 0, Html = 1 };

/// Html for the extension "html" in any letter case; Text for every other extension,
/// including "htm" and the empty one. `extension` is given without its dot.
ExportMode ExportModeForExtension(std::string_view extension);

/// The entry `title` (the idiom) with its seven fields as one GBK string: the text form
/// with CR LF line ends, or the HTML page. Pinyin and explanation always appear; the other
/// fields only when not empty. Field texts go in verbatim: no escaping of "<" or "&", no
/// change of line breaks. `programFolder` ends in the path separator ("/" here); the HTML
/// page refers to its images as file:/// URLs inside it ("image/point.gif" and so on).
std::string BuildExport(ExportMode mode, std::string_view title, const IdiomRecord& record,
                        std::string_view programFolder);

/// Builds the form that `extension` chooses and writes it to `path`, creating the file or
/// replacing an existing one without asking. The file gets its new content whole or not at
/// all (written beside it, then renamed over it); a read-only file is not replaced. A file
/// that cannot be written is reported through the message sink, naming `path`, and gives
/// false, leaving whatever file was there before.
bool SaveExport(const std::string& path, std::string_view extension, std::string_view title,
                const IdiomRecord& record, std::string_view programFolder);
