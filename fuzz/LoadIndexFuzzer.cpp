// Loads an index file made of the input's bytes, looks idioms up and reads every entry, then
// runs the consistency check on it beside the sample data file. What must hold: Load reports
// its failures, keeps no more entries than the header claims, every entry is a pair of
// terminated texts, lookup only ever answers with an equal text, and an index the check
// finds sound can be searched and read in full.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "FuzzSupport.h"
#include "library/IdiomLibrary.h"
#include "library/LibraryCheck.h"
#include "platform/Gbk.h"

namespace {

struct Fixture {
    std::string indexPath = fuzz::ScratchFile("IdmDat.Idx");
    std::string dataPath = fuzz::ScratchFile("IdmDat.Dat");
    Fixture() { fuzz::WriteFile(dataPath, fuzz::SampleDataFile(fuzz::SampleIdioms(), true)); }
};

// Lookup may answer -1 or a position whose text equals the query under code page 936.
int CheckedFind(const CIdiomLibrary& library, std::string_view text) {
    const int position = library.FindIdiom(text);
    FUZZ_CHECK(position >= -1 && position < library.GetCount());
    if (position >= 0)
        FUZZ_CHECK(gbk::CompareCp936(text, FieldText(library.GetEntry(position).text)) == 0);
    return position;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Fixture fixture;
    platform::RecordingMessageSink& messages = fuzz::QuietMessages();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    fuzz::WriteFile(fixture.indexPath, input);

    CIdiomLibrary library;
    library.SetIndexPath(fixture.indexPath);
    library.SetDataPath(fixture.dataPath);
    const bool loaded = library.Load();
    FUZZ_CHECK(loaded == messages.messages.empty());
    FUZZ_CHECK(library.GetCount() >= 0);
    const std::uint32_t claimed = library.GetHeader().entryCount;
    const auto count = static_cast<std::uint32_t>(library.GetCount());
    FUZZ_CHECK(loaded ? count == claimed : count <= claimed);

    bool wellFormedTexts = true;
    for (int i = 0; i < library.GetCount(); ++i) {
        const IdiomIndexEntry& entry = library.GetEntry(i);
        FUZZ_CHECK(FieldText(entry.text).size() < sizeof entry.text);
        FUZZ_CHECK(FieldText(entry.keyPinyin).size() < sizeof entry.keyPinyin);
        wellFormedTexts = wellFormedTexts && !gbk::EndsWithLoneLeadByte(FieldText(entry.text));
    }
    bool threw = false;
    try {
        library.GetEntry(library.GetCount());
    } catch (const std::invalid_argument&) {
        threw = true;
    }
    FUZZ_CHECK(threw);

    // Queries: texts that are not in the sample, and pieces of the input itself.
    CheckedFind(library, "");
    CheckedFind(library, gbk::Literal("守株待兔"));
    CheckedFind(library, input.substr(0, 8));
    CheckedFind(library, input.substr(input.size() / 2, 8));

    // A sound index (in the order lookup relies on) finds each of its texts and reads every
    // record. A text ending in a lone lead byte compares differently by bytes and by
    // characters, so such an index is only searched, not held to that.
    const bool sound = loaded && CheckLibrary(fixture.indexPath, fixture.dataPath).empty();
    for (int i = 0; i < library.GetCount(); ++i) {
        const IdiomIndexEntry& entry = library.GetEntry(i);
        const int found = CheckedFind(library, FieldText(entry.text));
        if (sound && wellFormedTexts)
            FUZZ_CHECK(found >= 0);
        if (sound) {
            IdiomRecord record;
            FUZZ_CHECK(library.ReadRecord(entry, record));
        }
    }
    FUZZ_CHECK(!sound || messages.messages.empty());
    return 0;
}
