// Benchmarks of changing a library of 30,000 idioms: AddIdiom at the front of the index,
// ModifyIdiom of an early record, and the bulk import of a list of 30,000 idioms, each beside
// a floor measured in the same run. They work on copies of the generated files. Every edit
// is durable when it returns (its writes are synced), and so is every floor.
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

// The least a durable edit of one idiom can do: append its record to the data file and sync
// it, then write the whole index file anew beside the old one, sync it, rename it over the old
// one and sync the folder — with plain system calls, in one write each.
void DurableEditByHand(const std::string& dataPath, const std::string& record,
                       const std::string& indexPath, const std::string& index) {
    const int data = ::open(dataPath.c_str(), O_WRONLY | O_APPEND);
    benchmark::DoNotOptimize(::write(data, record.data(), record.size()));
    ::fdatasync(data);
    ::close(data);
    const std::string pending = indexPath + ".floor";
    const int fd = ::open(pending.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    benchmark::DoNotOptimize(::write(fd, index.data(), index.size()));
    ::fdatasync(fd);
    ::close(fd);
    ::rename(pending.c_str(), indexPath.c_str());
    const int folder = ::open(fs::path(indexPath).parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    ::fsync(folder);
    ::close(folder);
}

void BM_AddIdiomAtTheFront(benchmark::State& state) {
    const WorkCopy copy;
    const std::string index = ReadWholeFile(copy.indexPath) + std::string(kEntrySize, '\0');
    const std::string stored = EncodeRecord(Library().idioms[0].record, true);
    const double floor = MedianSecondsOf(
        5, [&] { DurableEditByHand(copy.dataPath, stored, copy.indexPath, index); });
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
    const std::string index = ReadWholeFile(copy.indexPath);
    const std::string stored = EncodeRecord(longer, true);
    const double floor = MedianSecondsOf(
        5, [&] { DurableEditByHand(copy.dataPath, stored, copy.indexPath, index); });
    copy.Restore();
    copy.LoadInto(library);

    // Each iteration lengthens or shortens the record in turn. Every change appends a
    // record; the dead bytes that leaves stay far below the share that makes an edit compact.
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
