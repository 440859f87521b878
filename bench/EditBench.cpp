// Benchmarks of changing a library of 30,000 idioms: AddIdiom at the front of the index,
// ModifyIdiom of an early record, and the bulk import of a list of 30,000 idioms, each beside
// a floor measured in the same run. They work on copies of the generated files.
#include <fcntl.h>
#include <unistd.h>

#include "GeneratedLibrary.h"
#include "library/Import.h"
#include "library/ListExport.h"

namespace {

using namespace bench;
namespace fs = std::filesystem;

// Copies of the generated library's files in a folder of their own.
struct WorkCopy {
    TempFolder folder;
    std::string indexPath = folder.File("IdmDat.Idx");
    std::string dataPath = folder.File("IdmDat.Dat");

    WorkCopy() { Restore(); }
    void Restore() const {
        fs::copy_file(Library().indexPath, indexPath, fs::copy_options::overwrite_existing);
        fs::copy_file(Library().dataPath, dataPath, fs::copy_options::overwrite_existing);
    }
    void LoadInto(CIdiomLibrary& library) const {
        library.SetIndexPath(indexPath);
        library.SetDataPath(dataPath);
        if (!library.Load())
            std::exit(1);
    }
};

// Reads `length` bytes at `from` of the file and writes them back at `from + delta`, in one
// read and one write: moving a file's tail as cheaply as it can be done.
void MoveTail(const std::string& path, std::int64_t from, std::int64_t delta) {
    const int fd = ::open(path.c_str(), O_RDWR);
    const off_t length = ::lseek(fd, 0, SEEK_END);
    std::string bytes(static_cast<std::size_t>(length - from), '\0');
    benchmark::DoNotOptimize(::pread(fd, bytes.data(), bytes.size(), from));
    benchmark::DoNotOptimize(::pwrite(fd, bytes.data(), bytes.size(), from + delta));
    ::close(fd);
}

void BM_AddIdiomAtTheFront(benchmark::State& state) {
    const WorkCopy copy;
    // Floor: moving every entry of the index file 100 bytes on, in one read and one write.
    const double floor =
        MedianSecondsOf(5, [&] { MoveTail(copy.indexPath, kHeaderSize, kEntrySize); });
    copy.Restore();

    // Four GB2312 level-2 characters: greater than every generated text, so position 0.
    IdiomIndexEntry entry;
    SetFieldText(entry.text, "\xF7\xFE\xF7\xFD\xF7\xFC\xF7\xFB");
    SetFieldText(entry.keyPinyin, "zuozuozuozuo");
    const IdiomRecord record = Library().idioms[0].record;
    CIdiomLibrary library;
    IdiomIndexEntry added;
    const double total = TimeEachIteration(
        state,
        [&] {
            copy.Restore();
            copy.LoadInto(library);
            added = entry;
        },
        [&] {
            int position = -1;
            return library.AddIdiom(added, record, position) && position == 0;
        });
    ReportAgainstFloor(state, total, floor);
}

void BM_ModifyEarlyRecord(benchmark::State& state) {
    const WorkCopy copy;
    CIdiomLibrary library;
    copy.LoadInto(library);
    // The idiom whose record is the tenth in the data file: nearly the whole file lies behind it.
    const int position = library.FindIdiom(FieldText(Library().idioms[9].entry.text));
    const IdiomRecord original = Library().idioms[9].record;
    IdiomRecord longer = original;
    longer.explanation += original.explanation.substr(0, 40);  // 20 characters more
    const std::int64_t tail =
        library.GetEntry(position).recordOffset + library.GetEntry(position).recordLength;

    // Floor: moving the data file's tail once and rewriting the index entries, each in one
    // read and one write.
    const double floor = MedianSecondsOf(5, [&] {
        MoveTail(copy.dataPath, tail, 40);
        MoveTail(copy.indexPath, kHeaderSize, 0);
    });
    copy.Restore();
    copy.LoadInto(library);

    // Each iteration lengthens or shortens the record in turn, so the files come back to
    // the same content every second iteration.
    bool lengthen = true;
    const double total = TimeEachIteration(state, [&] {
        const IdiomRecord& record = lengthen ? longer : original;
        lengthen = !lengthen;
        return library.ModifyIdiom(position, library.GetEntry(position), record);
    });
    ReportAgainstFloor(state, total, floor);
}

void BM_BulkImport(benchmark::State& state) {
    // The list a user would bring: TSV, without key pinyin, so the import makes it.
    std::vector<ListedIdiom> idioms = Library().idioms;
    for (ListedIdiom& idiom : idioms)
        SetFieldText(idiom.entry.keyPinyin, "");
    const TempFolder work;
    const std::string listPath = work.File("list.tsv");
    {
        std::ofstream out(listPath, std::ios::binary);
        out << FormatIdiomList(idioms, ListFormat::Tsv);
    }
    const std::string indexPath = work.File("IdmDat.Idx");
    const std::string dataPath = work.File("IdmDat.Dat");
    auto removeLibrary = [&] {
        fs::remove(indexPath);
        fs::remove(dataPath);
    };

    std::size_t imported = 0;
    const double total = TimeEachIteration(state, removeLibrary, [&] {
        const ImportResult list = ParseIdiomList(ReadWholeFile(listPath), ListFormat::Tsv);
        CIdiomLibrary library;
        library.SetIndexPath(indexPath);
        library.SetDataPath(dataPath);
        CLibraryBuilder builder(library);
        if (!library.Load())
            return false;
        for (const ListedIdiom& idiom : list.idioms)
            builder.Add(idiom.entry, idiom.record);
        imported = list.idioms.size();
        return builder.Commit() && imported == kIdiomCount;
    });
    // Floor: reading the list and writing the two files it gives, each in one go.
    const std::string indexBytes = ReadWholeFile(indexPath);
    const std::string dataBytes = ReadWholeFile(dataPath);
    const double floor = MedianSecondsOf(5, [&] {
        benchmark::DoNotOptimize(ReadWholeFile(listPath).size());
        removeLibrary();
        std::ofstream(indexPath, std::ios::binary) << indexBytes;
        std::ofstream(dataPath, std::ios::binary) << dataBytes;
    });
    state.counters["idioms"] = static_cast<double>(imported);
    ReportAgainstFloor(state, total, floor);
}

BENCHMARK(BM_AddIdiomAtTheFront)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModifyEarlyRecord)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BulkImport)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
