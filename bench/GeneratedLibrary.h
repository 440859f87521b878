// A generated idiom library for the benchmarks: 30,000 idioms with field lengths like those of
// a real dictionary, GBK text from the GB2312 range, pinyin-like keys, the same every run
// (pseudo-random from a fixed seed), written into a temporary folder. Also the timing helpers
// that put each figure beside the floor measured in the same run.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "library/IdiomLibrary.h"
#include "library/IdiomList.h"
#include "library/LibraryBuilder.h"

namespace bench {

inline constexpr std::size_t kIdiomCount = 30000;

/// A folder under the system's temporary folder, removed with its content at the end.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quillmere-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        m_path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& name) const { return (m_path / name).string(); }

  private:
    std::filesystem::path m_path;
};

/// Deterministic text of the shapes an idiom dictionary holds.
class IdiomGenerator {
  public:
    explicit IdiomGenerator(std::uint32_t seed) : m_random(seed) {}

    /// A GB2312 level-1 character (first byte B0..D7, second A1..FE); about one in three is
    /// drawn from a small set of frequent characters, and 的 is among the most frequent.
    std::string Character() {
        static const std::vector<std::string> kFrequent = {
            "\xB5\xC4", "\xB5\xC4", "\xB5\xC4", "\xD2\xBB", "\xCA\xC7", "\xB2\xBB", "\xC8\xCB",
            "\xD3\xD0", "\xD4\xDA", "\xCB\xFB", "\xD5\xE2", "\xD6\xD0", "\xB4\xF3", "\xC0\xB4",
            "\xC9\xCF", "\xB8\xF6", "\xB9\xFA", "\xCE\xD2", "\xD2\xD4", "\xD2\xAA", "\xCB\xB5"};
        if (Below(3) == 0)
            return kFrequent[Below(kFrequent.size())];
        const auto lead = static_cast<char>(0xB0 + Below(0xD8 - 0xB0));
        const std::size_t trailEnd = static_cast<unsigned char>(lead) == 0xD7 ? 0xFA : 0xFF;
        const auto trail = static_cast<char>(0xA1 + Below(trailEnd - 0xA1));
        return std::string{lead, trail};
    }

    /// Chinese prose of `characters` characters with a comma or full stop now and then.
    std::string Prose(std::size_t characters) {
        std::string text;
        for (std::size_t i = 0; i < characters; ++i) {
            text += Character();
            if (i + 1 < characters && Below(9) == 0)
                text += "\xA3\xAC";  // ，
        }
        return text + "\xA1\xA3";  // 。
    }

    std::string Syllable() {
        static const std::vector<std::string> kSyllables = {
            "yi",    "xin",    "ban",    "tu",   "er",   "fei",  "san",  "si",    "shi",
            "zhi",   "chi",    "ri",     "zi",   "ci",   "ma",   "hua",  "long",  "feng",
            "shan",  "shui",   "tian",   "di",   "ren",  "jian", "qing", "ming",  "guang",
            "xiang", "zhuang", "chuang", "bu",   "wu",   "you",  "wei",  "yu",    "jin",
            "mu",    "huo",    "tu",     "dong", "xi",   "nan",  "bei",  "kai",   "men",
            "jian",  "shan",   "bai",    "hei",  "hong", "lv",   "qian", "hou",   "zuo",
            "liang", "bing",   "jiang",  "shou", "kou",  "mian", "xue",  "sheng", "si"};
        return kSyllables[Below(kSyllables.size())];
    }

    ListedIdiom Idiom() {
        ListedIdiom idiom;
        std::string text;
        std::string key;
        std::string pinyin;
        for (int i = 0; i < 4; ++i) {
            text += Character();
            const std::string syllable = Syllable();
            key += syllable;
            pinyin += (i ? " " : "") + syllable;
        }
        SetFieldText(idiom.entry.text, text);
        SetFieldText(idiom.entry.keyPinyin, key);
        IdiomRecord& r = idiom.record;
        r.pinyin = pinyin;
        r.explanation = Prose(12 + Below(49));
        if (Below(5) != 0)
            r.example = Prose(15 + Below(36));
        if (Below(10) < 7)
            r.source = "\xA1\xB6" + Prose(4 + Below(10)) + "\xA1\xB7" + Prose(Below(27));
        if (Below(10) < 6)
            r.synonyms = IdiomList(1 + Below(3));
        if (Below(10) < 4)
            r.antonyms = IdiomList(1 + Below(2));
        if (Below(10) == 0)
            r.note = Prose(6 + Below(7));
        return idiom;
    }

  private:
    std::size_t Below(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random);
    }

    std::string IdiomList(std::size_t count) {
        std::string list;
        for (std::size_t i = 0; i < count; ++i) {
            if (i)
                list += "\xA1\xA2";  // 、
            for (int c = 0; c < 4; ++c)
                list += Character();
        }
        return list;
    }

    std::mt19937 m_random;
};

/// `count` idioms, the same for the same seed.
inline std::vector<ListedIdiom> GenerateIdioms(std::size_t count, std::uint32_t seed = 20261212) {
    IdiomGenerator generator(seed);
    std::vector<ListedIdiom> idioms;
    idioms.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        idioms.push_back(generator.Idiom());
    return idioms;
}

/// Loads (creating) the library in `folder` and adds `idioms` to it in bulk; exits on failure.
inline void BuildLibrary(const TempFolder& folder, const std::vector<ListedIdiom>& idioms) {
    CIdiomLibrary library;
    library.SetIndexPath(folder.File("IdmDat.Idx"));
    library.SetDataPath(folder.File("IdmDat.Dat"));
    CLibraryBuilder builder(library);
    bool built = library.Load();
    for (const ListedIdiom& idiom : idioms)
        builder.Add(idiom.entry, idiom.record);
    built = built && builder.Commit();
    if (!built) {
        std::fprintf(stderr, "cannot build the benchmark library\n");
        std::exit(1);
    }
}

/// The generated library of kIdiomCount idioms, made on first use.
struct GeneratedLibrary {
    TempFolder folder;
    std::vector<ListedIdiom> idioms;
    std::string indexPath = folder.File("IdmDat.Idx");
    std::string dataPath = folder.File("IdmDat.Dat");

    GeneratedLibrary() : idioms(GenerateIdioms(kIdiomCount)) { BuildLibrary(folder, idioms); }

    /// A library object loaded from the generated files.
    void LoadInto(CIdiomLibrary& library) const {
        library.SetIndexPath(indexPath);
        library.SetDataPath(dataPath);
        if (!library.Load())
            std::exit(1);
    }
};

inline const GeneratedLibrary& Library() {
    static const GeneratedLibrary library;
    return library;
}

/// The whole file in one read.
inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

/// Unscrambles a block (an entry or a record) with the entry key as fast as it can be done:
/// XOR with a pad precomputed for one period of the key stream (lcm(31, 256) bytes). The
/// floors use it, so that they do not depend on how the library unscrambles.
inline void UnscrambleFast(std::uint8_t* bytes, std::size_t length) {
    static constexpr std::size_t kPeriod = 31 * 256;
    static const std::vector<std::uint8_t> pad = [] {
        std::vector<std::uint8_t> p(kPeriod);
        for (std::size_t k = 0; k < kPeriod; ++k) {
            p[k] = static_cast<std::uint8_t>(kEntryKey[k % kEntryKeyModulus]) ^
                   static_cast<std::uint8_t>(k % 256);
        }
        return p;
    }();
    for (std::size_t start = 0; start < length; start += kPeriod) {
        const std::size_t n = std::min(kPeriod, length - start);
        for (std::size_t k = 0; k < n; ++k)
            bytes[start + k] ^= pad[k];
    }
}

// --- Timing ------------------------------------------------------------------------------

using Clock = std::chrono::steady_clock;

template <typename Operation>
double SecondsOf(Operation&& operation) {
    const auto start = Clock::now();
    operation();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// Once an iteration of `state`: runs `prepare` untimed, then `operation` timed as the
/// iteration's time. `operation` returns false on failure, which ends the benchmark with an
/// error. Returns the time of all runs of `operation`.
template <typename Prepare, typename Operation>
double TimeEachIteration(benchmark::State& state, Prepare&& prepare, Operation&& operation) {
    double total = 0;
    for (auto _ : state) {
        prepare();
        bool ok = false;
        const double seconds = SecondsOf([&] { ok = operation(); });
        if (!ok) {
            state.SkipWithError("the operation failed");
            break;
        }
        state.SetIterationTime(seconds);
        total += seconds;
    }
    return total;
}

template <typename Operation>
double TimeEachIteration(benchmark::State& state, Operation&& operation) {
    return TimeEachIteration(
        state, [] {}, operation);
}

/// The median time of `runs` runs of `operation`: the floor a figure is set beside.
template <typename Operation>
double MedianSecondsOf(int runs, Operation&& operation) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(SecondsOf(operation));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

/// Adds the counters ms (time of one iteration), floor_ms and x_floor (their ratio) to a
/// benchmark that timed its iterations itself (`totalSeconds` over all of them).
inline void ReportAgainstFloor(benchmark::State& state, double totalSeconds, double floorSeconds) {
    const double seconds = totalSeconds / static_cast<double>(std::max<benchmark::IterationCount>(
                                              state.iterations(), 1));
    state.counters["ms"] = seconds * 1e3;
    state.counters["floor_ms"] = floorSeconds * 1e3;
    state.counters["x_floor"] = floorSeconds > 0 ? seconds / floorSeconds : 0;
}

}  // namespace bench
