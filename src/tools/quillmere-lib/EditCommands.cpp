// The subcommands that change a library one idiom at a time: add, modify, delete.
#include <array>
#include <functional>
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
    // A pointer to a member, so that one loop can read each option and write into the matching
    // IdiomRecord string.
    std::string IdiomRecord::*field;
};

// An option that a command does not accept never gets into the Invocation, so modify finds here
// only the names that its own option list allows.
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
    // The option's name as it appears in the messages, e.g. "--note".
    const std::string what = "--" + std::string(name);
    std::optional<std::string> text = ArgumentToGbk(what, value);
    // The record fields pass multiLine as true, while the text and the key pinyin pass false.
    if (text && !IsStorableText(*text, multiLine)) {
        Report(what + " holds a control character");
        return std::nullopt;
    }
    return text;
}

// The fields whose options are given, with their GBK texts.
using FieldChanges = std::vector<std::pair<std::string IdiomRecord::*, std::string>>;

// The field options, checked; reports a usage error and gives nothing when one cannot be
// stored.
std::optional<FieldChanges> FieldOptions(const Invocation& invocation) {
    // Only the options that were given enter the list. The first one that cannot be stored stops
    // the whole command before the library is opened, so no edit is made with only some of its
    // fields.
    FieldChanges changes;
    for (const FieldOption& option : kFieldOptions) {
        const std::string* value = invocation.Option(option.name);
        if (!value)
            continue;
        std::optional<std::string> text = OptionText(option.name, *value, true);
        if (!text)
            return std::nullopt;
        changes.emplace_back(option.field, std::move(*text));
    }
    return changes;
}

// Sets the fields that `changes` names; the others keep their text.
void ApplyFieldChanges(const FieldChanges& changes, IdiomRecord& record) {
    // Writes through the member pointer. An option given as "--note=" sets the note to empty,
    // which differs from leaving the option out.
    for (const auto& [field, text] : changes)
        record.*field = text;
}

int RunAdd(const Invocation& invocation) {
    // Only presence is checked here. The explanation's value is converted later by FieldOptions,
    // since "explanation" is also one of kFieldOptions.
    const std::string* textOption = RequireOption(invocation, "text");
    if (!textOption || !RequireOption(invocation, "explanation"))
        return kUsageError;
    const std::optional<std::string> text = OptionText("text", *textOption, false);
    if (!text)
        return kUsageError;
    // Tested after conversion, so an empty --text is refused even though the option was given.
    if (text->empty())
        return Fail(kUsageError, "--text is empty");
    // The limit is on GBK bytes, not on UTF-8 bytes or characters.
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
        // Without --key-pinyin, the key is made from the GBK text.
        keyPinyin = platform::MakeKeyPinyin(*text);
    }
    const std::optional<FieldChanges> changes = FieldOptions(invocation);
    if (!changes)
        return kUsageError;
    // A fresh record: fields whose options are not given keep IdiomRecord's default text.
    IdiomRecord record;
    ApplyFieldChanges(*changes, record);

    CIdiomLibrary library;
    // CreateMissing lets add work on a folder that has no index file yet.
    if (int code = OpenLibrary(invocation.args[0], library, LibraryUse::CreateMissing)) {
        return code;
    }
    IdiomIndexEntry entry;
    SetFieldText(entry.text, *text);
    SetFieldText(entry.keyPinyin, keyPinyin);
    // AddIdiom fills position, and it is printed only when the add succeeds.
    int position = -1;
    if (!library.AddIdiom(entry, record, position))
        return kLibraryError;
    std::cout << position << '\n';
    return kSuccess;
}

// Opens the library in DIR, finds the idiom TEXT and runs `edit` on its position. When
// another program changed the library between the lookup and the edit, the edit reloads the
// library and fails; it is then tried again on the idiom's new position, quietly, a few times.
int EditIdiomNamed(const Invocation& invocation,
                   const std::function<bool(CIdiomLibrary&, int)>& edit) {
    CIdiomLibrary library;
    int position = -1;
    if (int code = OpenLibraryAndFind(invocation.args[0], invocation.args[1], library, position))
        return code;
    bool reloaded = false;
    // The handler only raises a flag. That flag tells a failure caused by another program's change
    // apart from any other failure.
    library.SetReloadHandler([&reloaded] { reloaded = true; });
    constexpr int kTries = 5;
    for (int attempt = 1;; ++attempt) {
        // Messages are recorded for each attempt, so a failure that is then retried stays quiet.
        // Only the last failing attempt's messages are shown.
        platform::RecordingMessageSink messages;
        bool done = false;
        // Cleared on every attempt, so a reload during an earlier attempt cannot cause another
        // retry.
        reloaded = false;
        {
            platform::ScopedMessageSink scope(messages);
            done = edit(library, position);
        }
        if (done)
            return kSuccess;
        // Gives up when the failure came without a reload, or on the fifth attempt. For example,
        // five reloads in a row show only the fifth attempt's messages.
        if (!reloaded || attempt == kTries) {
            for (const platform::Message& message : messages.messages)
                platform::ShowMessage(message.text, message.icon);
            return kLibraryError;
        }
        // Looks the idiom up again in the reloaded library. The same argument was already
        // converted to GBK by OpenLibraryAndFind.
        position = library.FindIdiom(*ArgumentToGbk("the idiom", invocation.args[1]));
        // The other program removed the idiom, so the result is kNotFound rather than a library
        // error.
        if (position < 0) {
            return Fail(kNotFound, "no idiom “" + invocation.args[1] +
                                       "” in the library any more: another program changed it");
        }
    }
}

int RunModify(const Invocation& invocation) {
    const std::optional<FieldChanges> changes = FieldOptions(invocation);
    if (!changes)
        return kUsageError;
    return EditIdiomNamed(invocation, [&changes](CIdiomLibrary& library, int position) {
        // The entry is a reference into the library, and it goes to ModifyIdiom together with its
        // position.
        IdiomIndexEntry& entry = library.GetEntry(position);
        IdiomRecord record;
        // The stored record is read first, so fields that are not given keep their text after
        // ApplyFieldChanges.
        if (!library.ReadRecord(entry, record))
            return false;
        ApplyFieldChanges(*changes, record);
        return library.ModifyIdiom(position, entry, record);
    });
}

int RunDelete(const Invocation& invocation) {
    return EditIdiomNamed(invocation, [](CIdiomLibrary& library, int position) {
        // Deletes the entry at the position that the lookup found. Of several idioms with one
        // text, that is the one that goes.
        return library.DeleteIdiom(library.GetEntry(position));
    });
}

}  // namespace

// add takes one positional (DIR), while modify and delete take two (DIR TEXT). The run functions
// read args[0] and args[1] on that basis. key-pinyin is listed only for add, so modify cannot
// change an idiom's key.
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
