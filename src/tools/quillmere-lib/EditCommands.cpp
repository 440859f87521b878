// The subcommands that change a library one idiom at a time: add, modify, delete.
#include <array>
#include <iostream>

#include "Command.h"
#include "CommandLine.h"
#include "LibraryAccess.h"
#include "Messages.h"
#include "TextEdge.h"
#include "library/IdiomList.h"
#include "platform/Pinyin.h"

namespace tool {

namespace {

// The record fields as options, with the member each fills.
struct FieldOption {
    std::string_view name;
    std::string IdiomRecord::*field;
};

constexpr std::array<FieldOption, 7> kFieldOptions = {{
    {"pinyin", &IdiomRecord::pinyin},
    {"explanation", &IdiomRecord::explanation},
    {"example", &IdiomRecord::example},
    {"source", &IdiomRecord::source},
    {"synonyms", &IdiomRecord::synonyms},
    {"antonyms", &IdiomRecord::antonyms},
    {"note", &IdiomRecord::note},
}};

// The GBK form of an option's value for the library, checked as import checks a list's
// fields. Reports a usage error and gives nothing when it cannot be stored.
std::optional<std::string> OptionText(std::string_view name, const std::string& value,
                                      bool multiLine) {
    const std::string what = "--" + std::string(name);
    std::optional<std::string> text = ArgumentToGbk(what, value);
    if (text && !IsStorableText(*text, multiLine)) {
        Report(what + " holds a control character");
        return std::nullopt;
    }
    return text;
}

// Sets the fields whose options are given; the others keep their text.
bool ApplyFieldOptions(const Invocation& invocation, IdiomRecord& record) {
    for (const FieldOption& option : kFieldOptions) {
        const std::string* value = invocation.Option(option.name);
        if (!value)
            continue;
        std::optional<std::string> text = OptionText(option.name, *value, true);
        if (!text)
            return false;
        record.*option.field = std::move(*text);
    }
    return true;
}

int RunAdd(const Invocation& invocation) {
    const std::string* textOption = RequireOption(invocation, "text");
    if (!textOption || !RequireOption(invocation, "explanation"))
        return kUsageError;
    const std::optional<std::string> text = OptionText("text", *textOption, false);
    if (!text)
        return kUsageError;
    if (text->empty())
        return Fail(kUsageError, "--text is empty");
    if (text->size() > kMaxTextBytes) {
        return Fail(kUsageError, "--text is " + std::to_string(text->size()) +
                                     " bytes long in GBK, at most " +
                                     std::to_string(kMaxTextBytes) + " fit");
    }
    std::string keyPinyin;
    if (const std::string* keyOption = invocation.Option("key-pinyin")) {
        const std::optional<std::string> key = OptionText("key-pinyin", *keyOption, false);
        if (!key)
            return kUsageError;
        if (key->size() > kMaxKeyPinyinBytes) {
            return Fail(kUsageError, "--key-pinyin is longer than " +
                                         std::to_string(kMaxKeyPinyinBytes) + " bytes");
        }
        keyPinyin = *key;
    } else {
        keyPinyin = platform::MakeKeyPinyin(*text);
    }
    IdiomRecord record;
    if (!ApplyFieldOptions(invocation, record))
        return kUsageError;

    CIdiomLibrary library;
    if (int code = OpenLibrary(invocation.args[0], library, LibraryUse::CreateMissing)) {
        return code;
    }
    IdiomIndexEntry entry;
    SetFieldText(entry.text, *text);
    SetFieldText(entry.keyPinyin, keyPinyin);
    int position = -1;
    if (!library.AddIdiom(entry, record, position))
        return kLibraryError;
    std::cout << position << '\n';
    return kSuccess;
}

int RunModify(const Invocation& invocation) {
    CIdiomLibrary library;
    int position = -1;
    if (int code = OpenLibraryAndFind(invocation.args[0], invocation.args[1], library, position))
        return code;
    IdiomIndexEntry& entry = library.GetEntry(position);
    IdiomRecord record;
    if (!library.ReadRecord(entry, record))
        return kLibraryError;
    if (!ApplyFieldOptions(invocation, record))
        return kUsageError;
    return library.ModifyIdiom(position, entry, record) ? kSuccess : kLibraryError;
}

int RunDelete(const Invocation& invocation) {
    CIdiomLibrary library;
    int position = -1;
    if (int code = OpenLibraryAndFind(invocation.args[0], invocation.args[1], library, position))
        return code;
    return library.DeleteIdiom(library.GetEntry(position)) ? kSuccess : kLibraryError;
}

}  // namespace

std::vector<Command> EditCommands() {
    return {
        {"add",
         "add DIR --text T --explanation E [--pinyin P] [--example X] [--source S] "
         "[--synonyms Y] [--antonyms A] [--note N] [--key-pinyin K]",
         "Adds an idiom (AddIdiom) and prints the position it now has.",
         "The key pinyin is made from the text (toneless syllables without separators)\n"
         "unless --key-pinyin gives it. The text may be at most 39 bytes long in GBK.\n"
         "Creates the index file when DIR has none. An idiom already in the library is\n"
         "added again: the library then holds both.",
         1,
         {"text", "explanation", "pinyin", "example", "source", "synonyms", "antonyms", "note",
          "key-pinyin"},
         RunAdd},
        {"modify",
         "modify DIR TEXT [--pinyin P] [--explanation E] [--example X] [--source S] "
         "[--synonyms Y] [--antonyms A] [--note N]",
         "Changes fields of the idiom TEXT (ModifyIdiom); fields not given keep their text.",
         "The idiom's text and key pinyin stay. Exit 1 when TEXT is not found.",
         2,
         {"pinyin", "explanation", "example", "source", "synonyms", "antonyms", "note"},
         RunModify},
        {"delete",
         "delete DIR TEXT",
         "Deletes the idiom TEXT (DeleteIdiom).",
         "Of several idioms with the same text, the one that the lookup finds goes.\n"
         "Exit 1 when TEXT is not found.",
         2,
         {},
         RunDelete},
    };
}

}  // namespace tool
