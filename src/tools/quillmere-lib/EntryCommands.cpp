// The subcommand that writes an entry in the forms the program saves: entry.
#include <iostream>

#include "Command.h"
#include "CommandLine.h"
#include "LibraryAccess.h"
#include "Messages.h"
#include "entry/EntryExport.h"
#include "platform/ProgramFolder.h"

namespace tool {

namespace {

int RunEntry(const Invocation& invocation) {
    const std::string* format = RequireOption(invocation, "format");
    if (!format)
        return kUsageError;
    // Any other format is a usage error, raised before the library is opened.
    if (*format != "text" && *format != "html") {
        return Fail(kUsageError, "--format is text or html, not " + *format);
    }
    // Besides the format, mode also chooses the extension that is passed when --out gives a file.
    const ExportMode mode = *format == "html" ? ExportMode::Html : ExportMode::Text;
    CIdiomLibrary library;
    int position = -1;
    if (int code = OpenLibraryAndFind(invocation.args[0], invocation.args[1], library, position))
        return code;
    const IdiomIndexEntry& entry = library.GetEntry(position);
    IdiomRecord record;
    if (!library.ReadRecord(entry, record))
        return kLibraryError;
    // With --out, SaveExport writes the file, and its false result becomes kLibraryError.
    if (const std::string* out = invocation.Option("out")) {
        const std::string_view extension = mode == ExportMode::Html ? "html" : "txt";
        return SaveExport(*out, extension, FieldText(entry.text), record,
                          platform::GetProgramFolder())
                   ? kSuccess
                   : kLibraryError;
    }
    // The bytes of BuildExport go to stdout as they are.
    std::cout << BuildExport(mode, FieldText(entry.text), record, platform::GetProgramFolder());
    std::cout.flush();
    // Flushing first makes a failed write show in the stream's state (e.g. a closed pipe), which
    // is then reported as kLibraryError.
    return std::cout ? kSuccess : Fail(kLibraryError, "cannot write to the standard output");
}

}  // namespace

// The two positionals are DIR and TEXT, as OpenLibraryAndFind takes them.
std::vector<Command> EntryCommands() {
    return {
        {"entry",
         "entry DIR TEXT --format text|html [--out FILE]",
         "Writes the idiom's entry as a text file or an HTML page, as the program saves it.",
         "The bytes are GBK, exactly as the program writes them (CR LF line ends in the\n"
         "text form). The HTML page refers to its images in the folder of this executable.\n"
         "Without --out the bytes go to the standard output. Exit 1 when TEXT is not found.",
         2,
         {"format", "out"},
         RunEntry},
    };
}

}  // namespace tool
