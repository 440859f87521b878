// The subcommands that move whole idiom lists in and out of a library: import, export.
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <iterator>

#include "Command.h"
#include "CommandLine.h"
#include "LibraryAccess.h"
#include "Messages.h"
#include "library/Import.h"
#include "library/LibraryBuilder.h"
#include "library/ListExport.h"
#include "platform/File.h"

namespace tool {

namespace {

// Progress is shown every this many idioms, on a terminal or for a long import.
constexpr std::size_t kProgressStep = 5000;

// The list format from --format or, without it, from the file's extension.
std::optional<ListFormat> ChosenFormat(const Invocation& invocation, const std::string& file) {
    // --format wins over the extension. An unknown name is reported here, and the empty result
    // makes the caller return kUsageError before any file or library is touched.
    if (const std::string* name = invocation.Option("format")) {
        std::optional<ListFormat> format = ListFormatFromName(*name);
        if (!format)
            Report("--format is json, csv or tsv, not " + *name);
        return format;
    }
    std::optional<ListFormat> format = ListFormatFromPath(file);
    if (!format)
        Report("cannot tell the format of " + file + " from its name: give --format");
    return format;
}

// The whole content of `path` ("-": standard input); reports and returns false when it
// cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes) {
    if (path == "-") {
        // Standard input is read to its end in one go. Only bad() counts as a failure, since
        // reaching the end of the input is the expected way to stop.
        bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        if (std::cin.bad()) {
            Report("cannot read standard input");
            return false;
        }
        return true;
    }
    platform::File in;
    platform::FileError error;
    if (!in.Open(path, platform::OpenMode::Read, &error)) {
        Report(error.description);
        return false;
    }
    // The file is read in one call sized from Length(). A negative length or a short read is a
    // failure: with a length of 1200 the buffer holds 1200 bytes, and Read must return exactly
    // 1200.
    const std::int64_t length = in.Length();
    // Clamping to 0 keeps a negative length from becoming a huge size_t before the check below
    // rejects it.
    bytes.resize(static_cast<std::size_t>(std::max<std::int64_t>(length, 0)));
    if (length < 0 || in.Read(bytes.data(), bytes.size()) != bytes.size()) {
        Report("cannot read " + path);
        return false;
    }
    return true;
}

// args[0] is the library directory and args[1] the list file. The list is chosen, read, parsed and
// vetted in full before OpenLibrary runs with CreateMissing, so a list that fails never creates or
// changes library files.
int RunImport(const Invocation& invocation) {
    const std::string& file = invocation.args[1];
    const std::optional<ListFormat> format = ChosenFormat(invocation, file);
    if (!format)
        return kUsageError;
    std::string text;
    if (!ReadWholeFile(file, text))
        return kLibraryError;
    // list.error is a fault in the whole list and aborts the import. Faults of single items land
    // in list.skipped instead.
    ImportResult list = ParseIdiomList(text, *format);
    const std::string name = file == "-" ? "standard input" : file;
    if (!list.error.empty())
        return Fail(kLibraryError, name + ": " + list.error);
    // A faulty line may mean that the list is not what it seems (a stray quote shifts every
    // field after it): nothing is imported unless the user says to leave such lines out.
    const bool skipBad = invocation.Flag("skip-bad");
    // Every faulty item is reported in both modes. Only the wording changes, to "skipped", when
    // --skip-bad is given.
    for (const SkippedItem& item : list.skipped) {
        Report(name + " " + item.place + (skipBad ? " skipped: " : ": ") + item.reason);
    }
    if (!list.skipped.empty() && !skipBad) {
        return Fail(kLibraryError, "nothing imported: " + std::to_string(list.skipped.size()) +
                                       " faulty item(s) in " + name +
                                       "; mend them, or give --skip-bad to import the rest");
    }
    // This is checked after the faulty items are left out, so a list whose items were all faulty
    // exits kNotFound under --skip-bad.
    if (list.idioms.empty())
        return Fail(kNotFound, "no idiom to import in " + name);

    CIdiomLibrary library;
    if (int code = OpenLibrary(invocation.args[0], library, LibraryUse::CreateMissing)) {
        return code;
    }
    const std::size_t total = list.idioms.size();
    // Progress appears when stderr is a terminal or when there are over 5000 idioms. For example,
    // 12000 idioms piped to a file print lines at 5000 and 10000 but not at 12000.
    const bool showProgress = isatty(STDERR_FILENO) || total > kProgressStep;
    // Add only prepares idioms. Nothing reaches the library files until Commit.
    CLibraryBuilder builder(library);
    for (std::size_t done = 0; done < total; ++done) {
        builder.Add(list.idioms[done].entry, list.idioms[done].record);
        if (showProgress && (done + 1) % kProgressStep == 0) {
            Report("prepared " + std::to_string(done + 1) + " of " + std::to_string(total) +
                   " idioms");
        }
    }
    if (showProgress)
        Report("writing the library files");
    // No message is printed here when Commit fails, only the exit code.
    if (!builder.Commit())
        return kLibraryError;
    // The skipped count can be nonzero here only with --skip-bad, since otherwise any faulty item
    // has already ended the run.
    std::cout << "imported " << total << ", skipped " << list.skipped.size() << '\n';
    return kSuccess;
}

// The library is opened, collected and formatted before FILE is opened. Any failure up to then
// leaves an existing FILE as it was, and CreateTruncate then replaces its content.
int RunExport(const Invocation& invocation) {
    const std::string& file = invocation.args[1];
    const std::optional<ListFormat> format = ChosenFormat(invocation, file);
    if (!format)
        return kUsageError;
    CIdiomLibrary library;
    if (int code = OpenLibrary(invocation.args[0], library, LibraryUse::Existing))
        return code;
    std::vector<ListedIdiom> idioms;
    if (!CollectIdioms(library, idioms))
        return kLibraryError;
    const std::string text = FormatIdiomList(idioms, *format);
    platform::File out;
    platform::FileError error;
    if (!out.Open(file, platform::OpenMode::CreateTruncate, &error)) {
        return Fail(kLibraryError, error.description);
    }
    // Write must take the whole text in one call, or the export fails.
    if (!out.Write(text.data(), text.size()))
        return Fail(kLibraryError, "cannot write " + file);
    out.Close();
    std::cout << "exported " << idioms.size() << '\n';
    return kSuccess;
}

}  // namespace

// Each entry gives the name, usage line, summary, detailed help, a count matching the operands in
// the usage line, the options that take values, the run function and, for import, its flags.
std::vector<Command> ListCommands() {
    return {
        {"import",
         "import DIR FILE [--format json|csv|tsv] [--skip-bad]",
         "Adds every idiom of an idiom list to the library; its own idioms stay.",
         "FILE - reads the list from standard input (then --format is needed).\n"
         "The format comes from FILE's extension unless --format names it.\n"
         "JSON: an array of objects with the keys word, pinyin, explanation, source (or\n"
         "derivation), example, synonyms, antonyms, note and keyPinyin.\n"
         "CSV (quoted as RFC 4180) and TSV (tab-separated, no quotes; \\t \\n \\r \\\\ inside a\n"
         "field): a first row naming the column word is a header row naming the columns;\n"
         "without one the columns are id, word, pinyin, explanation, source, example,\n"
         "abbreviation.\n"
         "Fields are trimmed; 无, 暂无, 略 and - count as empty; runs of spaces in pinyin\n"
         "become one. Items without word or explanation, with a word over 39 GBK bytes, or\n"
         "with a text that has no GBK form are faulty, and so are CSV and TSV lines with\n"
         "another number of fields than the header row, a quoted field that never\n"
         "closes, or text after a closing quote. Each is listed on stderr with its line\n"
         "(element in JSON). A list with faulty items imports nothing (exit 3) unless\n"
         "--skip-bad is given: then they are left out. Duplicates are kept. The key pinyin\n"
         "is made from the word unless the list gives it. Prints \"imported N, skipped M\";\n"
         "exit 1 when the list holds no idiom to import. Creates the index file when DIR\n"
         "has none. The import is one edit: a failed one (a full disk, say) leaves both\n"
         "library files exactly as they were.",
         2,
         {"format"},
         RunImport,
         {"skip-bad"}},
        {"export",
         "export DIR FILE [--format json|csv|tsv]",
         "Writes every idiom of the library, in index order, to an idiom list.",
         "The format comes from FILE's extension unless --format names it. Every idiom\n"
         "has all columns: word, pinyin, explanation, example, source, synonyms,\n"
         "antonyms, note, keyPinyin (CSV and TSV start with a header row). Import reads\n"
         "the list back to the same idioms. Prints \"exported N\".",
         2,
         {"format"},
         RunExport},
    };
}

}  // namespace tool
