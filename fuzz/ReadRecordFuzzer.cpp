// Reads records from a data file made of the input's bytes through a small fixed index,
// plain or scrambled, at the entries' own places or at an offset and length taken from the
// input. What must hold: a record that lies inside the file is read and decoded as its bytes
// say; one that does not is refused with the length message and leaves the target record
// as it was; nothing is allocated for a length the file cannot hold.
//
// Input: a flags byte, a 32-bit offset, a 32-bit length, then the data file's bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "library/IdiomLibrary.h"

namespace {

constexpr std::uint8_t kPlainFlag = 0x01;     // use the library whose entries are plain
constexpr std::uint8_t kOwnPlaceFlag = 0x02;  // read at the offset and length of the input
constexpr std::uint8_t kNearFlag = 0x04;      // keep that offset and length near the file

struct Fixture {
    std::string dataPath = fuzz::ScratchFile("IdmDat.Dat");
    std::unique_ptr<CIdiomLibrary> libraries[2];

    Fixture() {
        const auto idioms = fuzz::SampleIdioms();
        for (const bool scrambled : {false, true}) {
            const std::string indexPath =
                fuzz::ScratchFile(scrambled ? "Scrambled.Idx" : "Plain.Idx");
            fuzz::WriteFile(indexPath, fuzz::SampleIndexFile(idioms, scrambled));
            auto& library = libraries[scrambled ? 1 : 0];
            library = std::make_unique<CIdiomLibrary>();
            library->SetIndexPath(indexPath);
            library->SetDataPath(dataPath);
            FUZZ_CHECK(library->Load());
            FUZZ_CHECK(library->GetCount() == static_cast<int>(idioms.size()));
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Fixture fixture;
    platform::RecordingMessageSink& messages = fuzz::QuietMessages();
    fuzz::InputReader reader(data, size);
    const std::uint8_t flags = reader.Byte();
    std::uint32_t offset = reader.U32();
    std::uint32_t length = reader.U32();
    const std::string_view file = reader.Rest();
    fuzz::WriteFile(fixture.dataPath, file);

    const CIdiomLibrary& library = *fixture.libraries[(flags & kPlainFlag) ? 0 : 1];
    IdiomIndexEntry entry = library.GetEntry((flags >> 4) % library.GetCount());
    if (flags & kOwnPlaceFlag) {
        if (flags & kNearFlag) {
            offset %= static_cast<std::uint32_t>(file.size() + 2);
            length %= static_cast<std::uint32_t>(file.size() + 2);
        }
        entry.recordOffset = offset;
        entry.recordLength = length;
    }

    IdiomRecord before;
    before.pinyin = "unchanged";
    before.note = "unchanged";
    IdiomRecord record = before;
    const bool read = library.ReadRecord(entry, record);
    const std::uint64_t end = std::uint64_t{entry.recordOffset} + entry.recordLength;
    FUZZ_CHECK(read == (end <= file.size()));
    if (read) {
        IdiomRecord expected;
        DecodeRecord(fuzz::Bytes(file.substr(entry.recordOffset, entry.recordLength)),
                     entry.recordLength, library.IsScrambled(), expected);
        FUZZ_CHECK(record == expected);
        FUZZ_CHECK(messages.messages.empty());
    } else {
        FUZZ_CHECK(record == before);
        FUZZ_CHECK(messages.messages.size() == 1);
        FUZZ_CHECK(messages.messages[0].text == "读取数据出错，请求的长度和实际的长度不等！");
    }
    return 0;
}
