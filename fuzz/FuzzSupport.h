// What the fuzz targets share: a scratch folder of the process's own, a message sink that
// keeps the core quiet, a small sample library, and a check that ends the run with a report
// when a property does not hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "library/LibraryFormat.h"
#include "platform/MessageSink.h"

namespace fuzz {

/// Prints the failed condition and aborts, so that libFuzzer keeps the input as a crash.
[[noreturn]] void Fail(const char* condition, const char* file, int line);

#define FUZZ_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : ::fuzz::Fail(#condition, __FILE__, __LINE__))

/// Full path of `name` in a folder that belongs to this process alone (so that parallel
/// fuzzing jobs do not share files); the folder goes away when the process exits normally.
std::string ScratchFile(const std::string& name);

/// Replaces the file at `path` with `bytes`; aborts when it cannot.
void WriteFile(const std::string& path, std::string_view bytes);

/// The installed recording sink, emptied: call it at the start of every input.
platform::RecordingMessageSink& QuietMessages();

/// `bytes` as the library's byte pointer.
inline const std::uint8_t* Bytes(std::string_view bytes) {
    return reinterpret_cast<const std::uint8_t*>(bytes.data());
}

/// Three idioms with their records, in index order (descending text).
struct SampleIdiom {
    IdiomIndexEntry entry;
    IdiomRecord record;
};
std::vector<SampleIdiom> SampleIdioms();

/// The files of a library holding `idioms`: the records one after another in the data file,
/// each entry pointing at its record. Entries and records are scrambled when `scrambled`.
std::string SampleIndexFile(const std::vector<SampleIdiom>& idioms, bool scrambled);
std::string SampleDataFile(const std::vector<SampleIdiom>& idioms, bool scrambled);

/// Reads little-endian numbers from the front of the input, zeros once it is used up.
class InputReader {
  public:
    InputReader(const std::uint8_t* data, std::size_t size) : m_rest(Chars(data), size) {}

    std::uint8_t Byte();
    std::uint32_t U32();
    /// Everything not read yet.
    std::string_view Rest() const { return m_rest; }

  private:
    static const char* Chars(const std::uint8_t* data) {
        return reinterpret_cast<const char*>(data);
    }
    std::string_view m_rest;
};

}  // namespace fuzz
