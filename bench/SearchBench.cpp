// Benchmarks of reading and searching a library of 30,000 idioms: full-text search,
// sound-alike search, FindIdiom and Load, each beside a floor measured in the same run.
#include <optional>

#include "GeneratedLibrary.h"
#include "platform/Gbk.h"

namespace {

using namespace bench;

// One sequential read of the data file and the unscrambling of every record in it: what any
// search that looks at every record must at least do.
double DataFileFloor(const CIdiomLibrary& library) {
    return MedianSecondsOf(5, [&] {
        std::string data = ReadWholeFile(Library().dataPath);
        for (int i = 0; i < library.GetCount(); ++i) {
            const IdiomIndexEntry& entry = library.GetEntry(i);
            UnscrambleFast(reinterpret_cast<std::uint8_t*>(data.data()) + entry.recordOffset,
                           entry.recordLength);
        }
        benchmark::DoNotOptimize(data.data());
    });
}

void FullTextSearch(benchmark::State& state, const std::string& text) {
    CIdiomLibrary library;
    Library().LoadInto(library);
    const double floor = DataFileFloor(library);
    int results = 0;
    const double total = TimeEachIteration(state, [&] {
        results = library.SearchFullText(text);
        return true;
    });
    state.counters["results"] = results;
    ReportAgainstFloor(state, total, floor);
}

// Four characters out of one idiom's explanation: found in about one record.
void BM_FullTextSearch_Rare(benchmark::State& state) {
    const std::string& explanation = Library().idioms[12345].record.explanation;
    FullTextSearch(state, explanation.substr(8, 8));
}

// 的, one of the most frequent characters: found in most records, many times each.
void BM_FullTextSearch_Common(benchmark::State& state) {
    FullTextSearch(state, gbk::Literal("的"));
}

void BM_SoundAlikeSearch(benchmark::State& state) {
    CIdiomLibrary library;
    Library().LoadInto(library);
    const std::string query(FieldText(Library().idioms[777].entry.keyPinyin));
    // Floor: one pass over every key pinyin of the index.
    const double floor = MedianSecondsOf(21, [&] {
        std::size_t bytes = 0;
        for (int i = 0; i < library.GetCount(); ++i) {
            bytes += FieldText(library.GetEntry(i).keyPinyin).size();
        }
        benchmark::DoNotOptimize(bytes);
    });
    int results = 0;
    const double total = TimeEachIteration(state, [&] {
        results = library.SearchSoundAlike(query);
        return true;
    });
    state.counters["results"] = results;
    ReportAgainstFloor(state, total, floor);
}

// 1000 lookups of idioms of the library an iteration.
void BM_FindIdiom_x1000(benchmark::State& state) {
    CIdiomLibrary library;
    Library().LoadInto(library);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < 1000; ++i) {
        texts.emplace_back(FieldText(Library().idioms[(i * 7919) % kIdiomCount].entry.text));
    }
    // Floor: the same bisections over the index with a plain byte comparison.
    const double floor = MedianSecondsOf(21, [&] {
        int found = 0;
        for (const std::string& text : texts) {
            int lo = 0;
            int hi = library.GetCount() - 1;
            while (lo <= hi) {
                const int mid = (lo + hi) / 2;
                const int order = gbk::CompareBytes(text, FieldText(library.GetEntry(mid).text));
                if (order == 0) {
                    ++found;
                    break;
                }
                if (order < 0) {
                    lo = mid + 1;
                } else {
                    hi = mid - 1;
                }
            }
        }
        benchmark::DoNotOptimize(found);
    });
    const double total = TimeEachIteration(state, [&] {
        for (const std::string& text : texts)
            benchmark::DoNotOptimize(library.FindIdiom(text));
        return true;
    });
    ReportAgainstFloor(state, total, floor);
}

void BM_Load(benchmark::State& state) {
    // Floor: one read of the whole index file and the unscrambling of every entry.
    const double floor = MedianSecondsOf(11, [] {
        std::string index = ReadWholeFile(Library().indexPath);
        for (std::size_t at = kHeaderSize; at + kEntrySize <= index.size(); at += kEntrySize) {
            UnscrambleFast(reinterpret_cast<std::uint8_t*>(index.data()) + at, kEntrySize);
        }
        benchmark::DoNotOptimize(index.data());
    });
    std::optional<CIdiomLibrary> library;
    const double total = TimeEachIteration(
        state,
        [&] {
            library.emplace();
            library->SetIndexPath(Library().indexPath);
            library->SetDataPath(Library().dataPath);
        },
        [&] { return library->Load(); });
    ReportAgainstFloor(state, total, floor);
}

BENCHMARK(BM_FullTextSearch_Rare)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullTextSearch_Common)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoundAlikeSearch)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindIdiom_x1000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
