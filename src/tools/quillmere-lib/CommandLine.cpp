/*
 * Turns the words after a subcommand into an Invocation, checked against what that Command
 * accepts: its option names, its flags and its number of positionals. Every problem goes through
 * Report with the command's usage line added, and the parse then gives nothing. AsksForHelp scans
 * the raw words on its own, because the parser would take "--help" as an unknown option and "-h"
 * as a positional. RequireOption and ParseInt check single values after parsing, and the two help
 * printers write to stdout.
 */
#include "CommandLine.h"

#include <algorithm>
#include <charconv>
#include <iostream>

#include "ExitCode.h"
#include "Messages.h"

namespace tool {

namespace {

// Each usage problem ends with the command's synopsis, e.g. "unknown option --foo (usage: NAME add
// DIR --text T ...)", where NAME is kProgramName.
void UsageError(const Command& command, std::string_view text) {
    Report(std::string(text) + " (usage: " + std::string(kProgramName) + " " +
           std::string(command.synopsis) + ")");
}

}  // namespace

// A flag counts as accepted too, so ParseInvocation asks IsFlag only about names that Takes has
// already let through.
bool Command::Takes(std::string_view option) const {
    return std::find(options.begin(), options.end(), option) != options.end() || IsFlag(option);
}

bool Command::IsFlag(std::string_view option) const {
    return std::find(flags.begin(), flags.end(), option) != flags.end();
}

const std::string* Invocation::Option(std::string_view name) const {
    const auto it = options.find(name);
    return it == options.end() ? nullptr : &it->second;
}

// Stops at the first "--", so a "-h" after it is a text, not a help request.
bool AsksForHelp(std::span<const std::string> args) {
    for (const std::string& arg : args) {
        if (arg == "--")
            return false;
        if (arg == "--help" || arg == "-h")
            return true;
    }
    return false;
}

std::optional<Invocation> ParseInvocation(const Command& command,
                                          std::span<const std::string> args) {
    Invocation invocation;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A word is positional after "--", or when it is shorter than three characters or does not
        // start with "--". So "-x", a lone "--" and plain texts land here, and "--a" is the
        // shortest option. Only the first "--" is swallowed; a second one is kept as a positional.
        if (optionsEnded || arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
            if (arg == "--" && !optionsEnded) {
                optionsEnded = true;
                continue;
            }
            invocation.args.push_back(arg);
            continue;
        }
        // The name ends at the first '=', so "--note=a=b" gives the name "note" and the value
        // "a=b". Without '=', the name runs to the end of the word.
        const std::size_t equals = arg.find('=');
        std::string name =
            arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        if (!command.Takes(name)) {
            UsageError(command, "unknown option --" + name);
            return std::nullopt;
        }
        std::string value;
        // A flag is stored with an empty value, and Flag tests only whether it is present.
        if (command.IsFlag(name)) {
            if (equals != std::string::npos) {
                UsageError(command, "option --" + name + " takes no value");
                return std::nullopt;
            }
        } else if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            UsageError(command, "option --" + name + " needs a value");
            return std::nullopt;
        }
        // The map refuses a second entry with the same name, so a repeat is an error even when
        // both values are equal.
        if (!invocation.options.emplace(name, std::move(value)).second) {
            UsageError(command, "option --" + name + " is given twice");
            return std::nullopt;
        }
    }
    // The count is checked only after every word is read, so an option error is reported before a
    // wrong number of positionals.
    if (static_cast<int>(invocation.args.size()) != command.positionalCount) {
        UsageError(command, "expected " + std::to_string(command.positionalCount) +
                                " argument(s), got " + std::to_string(invocation.args.size()));
        return std::nullopt;
    }
    return invocation;
}

const std::string* RequireOption(const Invocation& invocation, std::string_view name) {
    const std::string* value = invocation.Option(name);
    if (!value)
        Report("option --" + std::string(name) + " is required");
    return value;
}

std::optional<int> ParseInt(std::string_view text) {
    // std::from_chars takes no leading '+', so it is dropped first. A lone "+" becomes empty and
    // is refused. Overflow makes error non-zero, and trailing characters fail the end test: "12a"
    // and "99999999999" give nothing, while "+7" gives 7 and "-7" gives -7.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

void PrintToolHelp(const std::vector<Command>& commands) {
    std::cout << "usage: " << kProgramName << " COMMAND ARGUMENTS...\n"
              << "       " << kProgramName << " COMMAND --help\n\n"
              << "Reads and edits the idiom library of Quillmere. DIR is a folder holding the\n"
                 "index file IdmDat.Idx and the data file IdmDat.Dat. Texts are UTF-8 on the\n"
                 "command line and in the output; the library keeps them in GBK, so a text\n"
                 "with no GBK form is refused. Messages go to stderr.\n\n"
                 "Every edit reaches the files whole or not at all, also when the program is\n"
                 "killed, and holds a lock so that programs editing one library at once wait\n"
                 "for each other (a few seconds, then they give up and say who holds it).\n\n"
              << "commands:\n";
    // Commands are listed in the order of the vector, with each synopsis followed by its summary
    // on an indented line.
    for (const Command& command : commands) {
        std::cout << "  " << command.synopsis << "\n      " << command.summary << "\n";
    }
    std::cout << "\nexit codes: 0 success, 1 not found or no result, 2 usage error,\n"
                 "            3 library or file error\n";
}

void PrintCommandHelp(const Command& command) {
    std::cout << "usage: " << kProgramName << " " << command.synopsis << "\n\n"
              << command.summary << "\n";
    // Commands without details print only the usage line and the summary.
    if (!command.details.empty())
        std::cout << "\n" << command.details << "\n";
}

}  // namespace tool
