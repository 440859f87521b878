// Imports a fuzzed list and holds every idiom it yields to what the library can store.
#include "ImportCheck.h"

#include <optional>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "library/Import.h"
#include "platform/Gbk.h"

namespace fuzz {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Every CR is followed by an LF and every LF follows a CR.
bool HasOnlyCrLfBreaks(std::string_view text) {
    // For example "a\r\nb" passes, while "a\rb", "a\n" and a trailing "\r" fail.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
            return false;
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            return false;
    }
    return true;
}

void CheckText(std::string_view text, bool multiLine) {
    FUZZ_CHECK(IsStorableText(text, multiLine));
    FUZZ_CHECK(HasOnlyCrLfBreaks(text));
    // Empty texts pass; only the word and the explanation are required to be non-empty.
    if (!text.empty())
        FUZZ_CHECK(!IsSpace(text.front()) && !IsSpace(text.back()));
    // The GBK to UTF-8 to GBK round trip must return the same bytes, so every text has a form that
    // shows as it is stored.
    const std::optional<std::string> back = gbk::FromUtf8(gbk::ToUtf8(text));
    FUZZ_CHECK(back && *back == text);
}

}  // namespace

void CheckImport(const std::uint8_t* data, std::size_t size, ListFormat format) {
    QuietMessages();
    const ImportResult result =
        ParseIdiomList(std::string_view(reinterpret_cast<const char*>(data), size), format);
    if (!result.error.empty()) {
        // A list that fails to read must yield neither idioms nor skipped items.
        FUZZ_CHECK(result.idioms.empty() && result.skipped.empty());
        return;
    }
    for (const ListedIdiom& idiom : result.idioms) {
        FUZZ_CHECK(!FieldText(idiom.entry.text).empty());
        FUZZ_CHECK(!idiom.record.explanation.empty());
        CheckText(FieldText(idiom.entry.text), false);
        FUZZ_CHECK(IsStorableText(FieldText(idiom.entry.keyPinyin), false));
        for (const std::string* text : DisplayFields(idiom.record))
            CheckText(*text, true);
        // Both the plain and the scrambled encoding must decode back to the imported record.
        for (const bool scrambled : {false, true}) {
            const std::string bytes = EncodeRecord(idiom.record, scrambled);
            IdiomRecord decoded;
            DecodeRecord(Bytes(bytes), bytes.size(), scrambled, decoded);
            FUZZ_CHECK(decoded == idiom.record);
        }
    }
    for (const SkippedItem& item : result.skipped)
        FUZZ_CHECK(!item.place.empty() && !item.reason.empty());
}

}  // namespace fuzz
