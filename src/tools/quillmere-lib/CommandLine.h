// Parsing quillmere-lib's command line: positional arguments and "--name value" options
// checked against what a subcommand accepts, and the help texts.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Command.h"

namespace tool {

/// True when the arguments ask for help ("--help" or "-h" before any "--").
bool AsksForHelp(std::span<const std::string> args);

/// Splits `args` (the words after the subcommand) into positionals and options. Options are
/// "--name value" or "--name=value"; "--" ends the options, so that a text may start with
/// "-". An unknown or repeated option, an option without its value, or a wrong number of
/// positionals is reported as a usage error and gives nothing.
std::optional<Invocation> ParseInvocation(const Command& command,
                                          std::span<const std::string> args);

/// The value of an option the command cannot do without; reports a usage error and gives
/// null when it is missing.
const std::string* RequireOption(const Invocation& invocation, std::string_view name);

/// A whole decimal number (optionally signed) that fits an int; nothing otherwise.
std::optional<int> ParseInt(std::string_view text);

/// Prints the tool's help (every subcommand) on stdout.
void PrintToolHelp(const std::vector<Command>& commands);
/// Prints one subcommand's help on stdout.
void PrintCommandHelp(const Command& command);

}  // namespace tool
