// A subcommand of quillmere-lib: its name, its help and the function that runs it, and the
// parsed command line it receives.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tool {

/// A parsed command line: the positional arguments and the "--name value" options (names
/// without the dashes), all UTF-8 as typed.
struct Invocation {
    std::vector<std::string> args;
    std::map<std::string, std::string, std::less<>> options;

    /// The option's value, or null when it was not given.
    const std::string* Option(std::string_view name) const;
    /// Whether a flag (an option without a value) was given.
    bool Flag(std::string_view name) const { return Option(name) != nullptr; }
};

struct Command {
    std::string_view name;
    std::string_view synopsis;  ///< the usage line without the program name
    std::string_view summary;   ///< one line for the tool's own --help
    std::string_view details;   ///< the rest of the command's --help: output, exit codes
    int positionalCount;        ///< how many positional arguments it takes
    std::vector<std::string_view> options;  ///< the option names it accepts (with a value)
    int (*run)(const Invocation&);
    std::vector<std::string_view> flags = {};  ///< the options it accepts without a value

    bool Takes(std::string_view option) const;
    bool IsFlag(std::string_view option) const;
};

/// The subcommands, by group; main lists them in this order.
std::vector<Command> LibraryCommands();  // create, info, list, find, show, check, compact, repair
std::vector<Command> EditCommands();     // add, modify, delete
std::vector<Command> ListCommands();     // import, export
std::vector<Command> SearchCommands();   // fulltext, soundalike, similarity, pinyin
std::vector<Command> EntryCommands();    // entry

}  // namespace tool
