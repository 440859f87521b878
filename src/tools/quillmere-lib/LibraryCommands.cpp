// The subcommands that create a library, read it and look after it: create, info, list,
// find, show, check, compact, repair.
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "Command.h"
#include "CommandLine.h"
#include "LibraryAccess.h"
#include "Messages.h"
#include "TextEdge.h"
#include "entry/DisplayLabels.h"
#include "library/LibraryCheck.h"
#include "library/LibraryCommit.h"
#include "library/LibraryRepair.h"
#include "platform/File.h"
#include "platform/FileLock.h"
#include "platform/Gbk.h"

namespace tool {

namespace {

int RunCreate(const Invocation& invocation) {
    const std::string& dir = invocation.args[0];
    std::error_code error;
    // create_directories reports no error when the folder already exists, so create works on an
    // existing empty folder too.
    std::filesystem::create_directories(dir, error);
    if (error)
        return Fail(kLibraryError, "cannot create the folder " + dir + ": " + error.message());
    // Either file alone is enough to refuse, so an existing data file is never paired with a new
    // index.
    for (const std::string& path : {IndexPathIn(dir), DataPathIn(dir)}) {
        if (std::filesystem::exists(path, error)) {
            return Fail(kLibraryError, path + " already exists; a library is not created over it");
        }
    }
    CIdiomLibrary library;
    // The empty library is made by loading with CreateMissing, which gives the folder its index
    // file. The data file waits for the first add.
    return OpenLibrary(dir, library, LibraryUse::CreateMissing);
}

// The version is packed in decimal digits: 10203 gives "1.2.3", and 20015 gives "2.0.15".
std::string VersionText(std::uint32_t version) {
    return std::to_string(version / 10000) + "." + std::to_string(version % 10000 / 100) + "." +
           std::to_string(version % 100);
}

std::string TimeText(const SystemTime& t) {
    char text[64];
    // The fields are printed as they stand, zero-padded, with " UTC" after them. 64 bytes leave
    // room for the widest values an unsigned can hold.
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u UTC", unsigned{t.year},
                  unsigned{t.month}, unsigned{t.day}, unsigned{t.hour}, unsigned{t.minute},
                  unsigned{t.second});
    return text;
}

int RunInfo(const Invocation& invocation) {
    CIdiomLibrary library;
    if (int code = OpenLibrary(invocation.args[0], library, LibraryUse::Existing))
        return code;
    const LibraryHeader& header = library.GetHeader();
    // unsigned{} makes a single-byte field print as a number rather than as a character.
    std::cout << "magic: " << OutputText(FieldText(header.magic)) << "\n"
              << "scrambled: " << unsigned{header.scrambled} << "\n"
              << "version: " << VersionText(library.GetFileVersion()) << "\n"
              << "updated: " << TimeText(library.GetUpdateTime()) << "\n"
              << "count: " << library.GetCount() << "\n"
              << "credits: " << OutputText(library.GetCredits()) << "\n";
    return kSuccess;
}

int RunList(const Invocation& invocation) {
    CIdiomLibrary library;
    if (int code = OpenLibrary(invocation.args[0], library, LibraryUse::Existing))
        return code;
    // Index order, one tab-separated line for each entry, positions counted from 0.
    for (int i = 0; i < library.GetCount(); ++i) {
        const IdiomIndexEntry& entry = library.GetEntry(i);
        std::cout << i << '\t' << OutputText(FieldText(entry.text)) << '\t'
                  << OutputText(FieldText(entry.keyPinyin)) << '\t' << entry.recordOffset << '\t'
                  << entry.recordLength << '\n';
    }
    return kSuccess;
}

int RunFind(const Invocation& invocation) {
    CIdiomLibrary library;
    if (int code = OpenLibrary(invocation.args[0], library, LibraryUse::Existing))
        return code;
    const std::optional<std::string> text = ArgumentToGbk("the idiom", invocation.args[1]);
    if (!text)
        return kUsageError;
    const int position = library.FindIdiom(*text);
    // The position is printed even when it is -1, so a script always gets one line.
    std::cout << position << '\n';
    return position < 0 ? kNotFound : kSuccess;
}

int RunShow(const Invocation& invocation) {
    CIdiomLibrary library;
    int position = -1;
    if (int code = OpenLibraryAndFind(invocation.args[0], invocation.args[1], library, position))
        return code;
    IdiomRecord record;
    if (!library.ReadRecord(library.GetEntry(position), record))
        return kLibraryError;
    // DisplayFields gives pointers to the record's strings, paired by index with DisplayLabels.
    const auto fields = DisplayFields(record);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::cout << OutputText(DisplayLabels()[i]) << '\t' << OutputText(*fields[i]) << '\n';
    }
    return kSuccess;
}

int RunCheck(const Invocation& invocation) {
    // Works on the files directly rather than through OpenLibrary, so a library that does not load
    // can still be checked.
    const std::string& dir = invocation.args[0];
    std::error_code error;
    if (!std::filesystem::is_directory(dir, error))
        return Fail(kLibraryError, dir + " is not a folder");
    // A change that a killed program committed but did not complete is completed first, as
    // opening the library would: the library is then the one that change made.
    {
        // The lock is scoped to this block and released before CheckLibrary reads the files.
        platform::FileLock lock;
        if (lock.Acquire(library_commit::LockPathFor(IndexPathIn(dir)),
                         platform::LockMode::Exclusive,
                         platform::kDefaultLockWait) == platform::FileLock::Result::Locked) {
            library_commit::CompleteInterruptedChange(IndexPathIn(dir), DataPathIn(dir));
        }
    }
    const std::vector<std::string> faults = CheckLibrary(IndexPathIn(dir), DataPathIn(dir));
    // Each fault goes to stdout, one per line, while the summary with the repair hint goes through
    // Fail.
    for (const std::string& fault : faults)
        std::cout << fault << '\n';
    if (faults.empty())
        return kSuccess;
    return Fail(kLibraryError, "the library is damaged: " + std::string(kProgramName) +
                                   " repair " + dir +
                                   " rebuilds it from what can still be read, keeping a copy "
                                   "of the damaged files");
}

int RunCompact(const Invocation& invocation) {
    CIdiomLibrary library;
    if (int code = OpenLibrary(invocation.args[0], library, LibraryUse::Existing))
        return code;
    // Taken before Compact, so the line printed afterwards compares the same library's data file
    // at both moments.
    const std::int64_t before = library.GetDataFileLength();
    // On failure, nothing is printed here.
    if (!library.Compact())
        return kLibraryError;
    std::cout << "data file: " << before << " bytes before, " << library.GetDataFileLength()
              << " after\n";
    return kSuccess;
}

int RunRepair(const Invocation& invocation) {
    const std::string& dir = invocation.args[0];
    std::error_code error;
    if (!std::filesystem::is_directory(dir, error))
        return Fail(kLibraryError, dir + " is not a folder");
    // RepairLibrary works on the two paths itself, including the copies of the damaged files.
    const RepairReport report = RepairLibrary(IndexPathIn(dir), DataPathIn(dir));
    // Failed exits with 3 and the report's error. Sound exits with 0 and changes nothing. Only
    // Repaired goes on to print the counts.
    switch (report.outcome) {
        case RepairReport::Outcome::Failed:
            return Fail(kLibraryError, "nothing repaired: " + report.error);
        case RepairReport::Outcome::Sound:
            std::cout << "the library is sound: nothing to repair\n";
            return kSuccess;
        case RepairReport::Outcome::Repaired:
            break;
    }
    // lost holds one line for each idiom, so its size is the count of lost idioms, while saved and
    // merged are plain counts.
    std::cout << "saved " << report.saved << ", lost " << report.lost.size() << ", merged "
              << report.merged << " copies\n";
    for (const std::string& line : report.lost)
        std::cout << "lost: " << line << '\n';
    for (const std::string& backup : report.backups)
        std::cout << "damaged file kept as " << backup << '\n';
    return kSuccess;
}

}  // namespace

// Each of these commands takes DIR as its only positional except find and show, which also take
// TEXT. None of them accepts an option.
std::vector<Command> LibraryCommands() {
    return {
        {"create",
         "create DIR",
         "Creates an empty library: a 340-byte index file with a fresh header.",
         "Creates DIR when it does not exist. Refuses (exit 3) when DIR already holds\n"
         "IdmDat.Idx or IdmDat.Dat. The data file is created by the first idiom added.",
         1,
         {},
         RunCreate},
        {"info",
         "info DIR",
         "Prints the header, one \"name: value\" a line.",
         "Lines: magic, scrambled, version (x.y.z), updated (YYYY-MM-DD hh:mm:ss UTC),\n"
         "count, credits. The credits stay on their line: their line breaks are written\n"
         "as \\n (and \\r).",
         1,
         {},
         RunInfo},
        {"list",
         "list DIR",
         "Prints every index entry in index order.",
         "One line an entry: position<TAB>text<TAB>keyPinyin<TAB>recordOffset<TAB>recordLength.",
         1,
         {},
         RunList},
        {"find",
         "find DIR TEXT",
         "Looks the idiom up (FindIdiom) and prints its position.",
         "Prints -1 and exits with 1 when the library does not hold TEXT.",
         2,
         {},
         RunFind},
        {"show",
         "show DIR TEXT",
         "Prints the idiom's seven fields in display order, empty ones too.",
         "One \"label<TAB>text\" line a field: 拼音, 解释, 例句, 出处, 近义词, 反义词, 也作.\n"
         "Line breaks inside a field are written as \\r\\n. Exit 1 when TEXT is not found.",
         2,
         {},
         RunShow},
        {"check",
         "check DIR",
         "Checks that the two library files agree.",
         "Checks the order of the entries, the counts, and that every record lies inside\n"
         "the data file and decodes. Exit 0 when the library is sound; otherwise lists\n"
         "the faults, one a line, and exits with 3 (see repair).",
         1,
         {},
         RunCheck},
        {"compact",
         "compact DIR",
         "Rewrites the data file without the bytes that no idiom uses any more.",
         "Changed and deleted idioms leave their old records in the data file; edits\n"
         "compact by themselves once those pass half of the file. Both files are\n"
         "replaced in one step. Prints the data file's length before and after.",
         1,
         {},
         RunCompact},
        {"repair",
         "repair DIR",
         "Rebuilds a damaged library from what can still be read.",
         "Keeps every idiom whose entry and record can still be read and belong\n"
         "together, sorts them, and writes both files anew; the damaged files are\n"
         "first copied to IdmDat.Idx.damaged and IdmDat.Dat.damaged (-2, -3, ... when\n"
         "those exist). Prints \"saved N, lost M, merged K copies\", then a line for\n"
         "each idiom lost and each copy kept. A sound library is left alone.",
         1,
         {},
         RunRepair},
    };
}

}  // namespace tool
