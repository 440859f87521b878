/*
 * Converts command-line UTF-8 to the library's GBK, reporting texts without a GBK form, and turns
 * GBK into single-line UTF-8 output.
 */
#include "TextEdge.h"

#include "Messages.h"
#include "platform/Gbk.h"

namespace tool {

std::optional<std::string> ArgumentToGbk(std::string_view what, std::string_view utf8) {
    std::optional<std::string> converted = gbk::FromUtf8(utf8);
    if (!converted) {
        Report(std::string(what) + " “" + std::string(utf8) + "” has no GBK form");
    }
    return converted;
}

std::string OutputText(std::string_view gbkText) {
    std::string out;
    // Escaping follows conversion: "a\r\nb" prints as the six characters a\r\nb.
    for (char c : gbk::ToUtf8(gbkText)) {
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace tool
