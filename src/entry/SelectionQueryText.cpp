// The text a query of the selection runs on.
#include "entry/SelectionQueryText.h"

#include "platform/Gbk.h"

namespace {

constexpr std::string_view kFullWidthSpace = "\xA1\xA1";

bool IsBlank(std::string_view character) {
    return character == " " || character == "\t" || character == "\r" || character == "\n" ||
           character == kFullWidthSpace;
}

}  // namespace

std::string SelectionQueryText(std::string_view selected) {
    std::size_t first = selected.size();  // start of the first character that is no blank
    for (std::size_t i = 0; i < selected.size(); i = gbk::NextChar(selected, i)) {
        if (!IsBlank(selected.substr(i, gbk::NextChar(selected, i) - i))) {
            first = i;
            break;
        }
    }
    std::string_view text = gbk::TruncateToBytes(selected.substr(first), kMaxSelectionQueryBytes);
    std::size_t end = 0;  // end of the last whole character that is no blank
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t next = gbk::NextChar(text, i);
        const std::string_view character = text.substr(i, next - i);
        const bool halfCharacter =
            character.size() == 1 && gbk::IsLeadByte(static_cast<unsigned char>(character[0]));
        if (!halfCharacter && !IsBlank(character))
            end = next;
        i = next;
    }
    return std::string(text.substr(0, end));
}
