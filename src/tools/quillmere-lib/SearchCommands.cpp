// The subcommands that search and convert: fulltext, soundalike, similarity, pinyin.
#include <iostream>
#include <vector>

#include "Command.h"
#include "CommandLine.h"
#include "LibraryAccess.h"
#include "Messages.h"
#include "TextEdge.h"
#include "platform/Pinyin.h"
#include "search/PinyinSimilarity.h"

namespace tool {

namespace {

// The library is opened before TEXT is converted, so a missing library is reported first. Results
// are read by index from 0 to count - 1 after SearchFullText has run.
int RunFullText(const Invocation& invocation) {
    CIdiomLibrary library;
    if (int code = OpenLibrary(invocation.args[0], library, LibraryUse::Existing))
        return code;
    const std::optional<std::string> text = ArgumentToGbk("the text", invocation.args[1]);
    if (!text)
        return kUsageError;
    const int count = library.SearchFullText(*text);
    for (int i = 0; i < count; ++i) {
        const FullTextResult& result = library.GetFullTextResult(i);
        // The hit ranges are printed as first-last pairs. Hits (3,6) and (20,23) give "3-6,20-23",
        // and no hits leave the line ending in its TAB.
        std::cout << result.position << '\t' << OutputText(FieldText(result.entry.text)) << '\t'
                  << result.hits->size() << '\t';
        // The separator starts empty and is a comma after the first range, so no comma leads or
        // trails.
        const char* separator = "";
        for (const HitRange& hit : *result.hits) {
            std::cout << separator << hit.first << '-' << hit.last;
            separator = ",";
        }
        std::cout << '\n';
    }
    return count > 0 ? kSuccess : kNotFound;
}

int RunSoundAlike(const Invocation& invocation) {
    int precision = 8;
    // Any whole number is accepted here and handed to SetSoundAlikePrecision. This code does no
    // range check.
    if (const std::string* value = invocation.Option("precision")) {
        const std::optional<int> parsed = ParseInt(*value);
        if (!parsed)
            return Fail(kUsageError, "--precision takes a whole number, not " + *value);
        precision = *parsed;
    }
    CIdiomLibrary library;
    if (int code = OpenLibrary(invocation.args[0], library, LibraryUse::Existing))
        return code;
    const std::optional<std::string> query = ArgumentToGbk("the query", invocation.args[1]);
    if (!query)
        return kUsageError;
    library.SetSoundAlikePrecision(precision);
    const int count = library.SearchSoundAlike(*query);
    for (int i = 0; i < count; ++i) {
        // A sound-alike result is only a position, and its text is fetched through GetEntry.
        const int position = library.GetSoundAlikeResult(i);
        std::cout << position << '\t' << OutputText(FieldText(library.GetEntry(position).text))
                  << '\n';
    }
    return count > 0 ? kSuccess : kNotFound;
}

int RunSimilarity(const Invocation& invocation) {
    const std::optional<std::string> a = ArgumentToGbk("A", invocation.args[0]);
    // B is converted only when A succeeded, so at most one "no GBK form" line is printed. A failed
    // A also leaves b empty, which gives kUsageError.
    const std::optional<std::string> b = a ? ArgumentToGbk("B", invocation.args[1]) : std::nullopt;
    if (!b)
        return kUsageError;
    std::cout << PinyinSimilarity(*a, *b) << '\n';
    return kSuccess;
}

// No library is needed: the pinyin comes from GetPY alone.
int RunPinyin(const Invocation& invocation) {
    const std::optional<std::string> text = ArgumentToGbk("the text", invocation.args[0]);
    if (!text)
        return kUsageError;
    std::string separator;
    if (const std::string* value = invocation.Option("separator")) {
        const std::optional<std::string> gbkSeparator = ArgumentToGbk("--separator", *value);
        if (!gbkSeparator)
            return kUsageError;
        separator = *gbkSeparator;
    }
    // A syllable is at most six letters for a two-byte character, and an ASCII run keeps its
    // length, so this always has room for the pinyin and its separators.
    std::vector<char> out((text->size() + 1) * (7 + separator.size()) + 1);
    const int length =
        platform::GetPY(text->c_str(), out.data(), static_cast<int>(out.size()), separator.c_str());
    // The message quotes the user's UTF-8 argument rather than its GBK form.
    if (length <= 0)
        return Fail(kNotFound, "no pinyin for “" + invocation.args[0] + "”");
    const std::string_view pinyin(out.data(), static_cast<std::size_t>(length));
    std::cout << OutputText(pinyin) << '\n';
    return kSuccess;
}

}  // namespace

// Similarity takes two operands and pinyin one, matching their usage lines. Similarity has no
// detailed help.
std::vector<Command> SearchCommands() {
    return {
        {"fulltext",
         "fulltext DIR TEXT",
         "Finds every idiom whose fields, or else whose text, hold TEXT (SearchFullText).",
         "One line a result, in index order: position<TAB>text<TAB>count<TAB>hits, where\n"
         "hits are first-last byte ranges (GBK bytes of the seven fields joined in display\n"
         "order) separated by commas, and nothing follows the last TAB when count is 0\n"
         "(only the idiom's text held TEXT). Exit 1 when nothing is found.",
         2,
         {},
         RunFullText},
        {"soundalike",
         "soundalike DIR QUERY [--precision P]",
         "Finds the idioms whose key pinyin sounds like QUERY (SearchSoundAlike).",
         "QUERY is key pinyin: toneless syllables without separators, such as yixinyiyi.\n"
         "P is the precision from 5 to 10 (default 8; other values count as 8).\n"
         "One line a result, in index order: position<TAB>text. Exit 1 when nothing is found.",
         2,
         {"precision"},
         RunSoundAlike},
        {"similarity",
         "similarity A B",
         "Prints the similarity score (0 to 30) of the query pinyin A to the stored pinyin B.",
         "",
         2,
         {},
         RunSimilarity},
        {"pinyin",
         "pinyin TEXT [--separator S]",
         "Prints the pinyin of TEXT (GetPY): toneless syllables joined by S.",
         "Without --separator the syllables are joined without one, as in key pinyin\n"
         "(一心一意 gives yixinyiyi). Exit 1 when the text has no pinyin.",
         1,
         {"separator"},
         RunPinyin},
    };
}

}  // namespace tool
