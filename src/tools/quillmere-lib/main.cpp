// quillmere-lib: the command-line tool that creates, reads, edits, searches, imports and
// exports the idiom library files.
#include <algorithm>
#include <string>
#include <vector>

#include "Command.h"
#include "CommandLine.h"
#include "ExitCode.h"
#include "Messages.h"

namespace {

// The groups are joined in a fixed order. Since find_if below takes the first name that matches,
// an earlier group would win a name clash.
std::vector<tool::Command> AllCommands() {
    std::vector<tool::Command> commands;
    for (auto group : {tool::LibraryCommands, tool::EditCommands, tool::ListCommands,
                       tool::SearchCommands, tool::EntryCommands}) {
        std::vector<tool::Command> more = group();
        commands.insert(commands.end(), more.begin(), more.end());
    }
    return commands;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tool;
    // argv[0] is dropped. std::min keeps the start within range when argc is 0, giving an empty
    // list.
    const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    const std::vector<Command> commands = AllCommands();
    if (args.empty()) {
        return Fail(kUsageError,
                    "no command given (" + std::string(kProgramName) + " --help lists them)");
    }
    // Tool help is recognised only in the first position. Anywhere else it is left to the
    // command's own help check.
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintToolHelp(commands);
        return kSuccess;
    }
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&](const Command& c) { return c.name == args[0]; });
    if (command == commands.end()) {
        return Fail(kUsageError, "unknown command " + args[0] + " (" + std::string(kProgramName) +
                                     " --help lists them)");
    }
    const std::span<const std::string> rest(args.begin() + 1, args.end());
    // Help is checked before ParseInvocation, so it is printed even when the other arguments would
    // not parse.
    if (AsksForHelp(rest)) {
        PrintCommandHelp(*command);
        return kSuccess;
    }
    const std::optional<Invocation> invocation = ParseInvocation(*command, rest);
    if (!invocation)
        return kUsageError;
    // The sink is installed only around the command run, so core messages during it become stderr
    // lines and are answered without waiting for a user.
    CToolMessageSink sink;
    platform::ScopedMessageSink scopedSink(sink);
    return command->run(*invocation);
}
