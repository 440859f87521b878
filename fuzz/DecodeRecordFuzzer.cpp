// Decodes the input as a stored record, plain and scrambled, and encodes records built from
// it. What must hold: decoding never reads outside the bytes and replaces every text, and a
// record whose texts hold no 0 byte and no "$" followed by a byte 1 to 7 comes back from its
// encoding exactly, at the length the format gives. (Decoding can yield such a "$": "$$",
// tag, text reads as a "$" followed by the text. A record like that is not held to the
// round trip.)
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "library/LibraryFormat.h"

namespace {

bool StartsAField(std::string_view text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '$' && text[i + 1] >= 1 && text[i + 1] <= 7)
            return true;
    }
    return false;
}

bool IsEncodable(const IdiomRecord& record) {
    for (const std::string* text : DisplayFields(record)) {
        if (text->find('\0') != std::string::npos || StartsAField(*text))
            return false;
    }
    return true;
}

// The seven texts in the order of the record's members: the input cut at its 0 bytes.
IdiomRecord RecordFromPieces(std::string_view input) {
    IdiomRecord record;
    std::string* fields[] = {&record.pinyin,   &record.explanation, &record.source, &record.example,
                             &record.synonyms, &record.antonyms,    &record.note};
    for (std::string* field : fields) {
        const std::size_t end = input.find('\0');
        *field = std::string(input.substr(0, end));
        if (end == std::string_view::npos)
            break;
        input.remove_prefix(end + 1);
    }
    return record;
}

std::size_t EncodedLength(const IdiomRecord& record) {
    std::size_t length = record.pinyin.size() + 3 + record.explanation.size() + 3;
    for (const std::string* text :
         {&record.source, &record.example, &record.synonyms, &record.antonyms, &record.note}) {
        if (!text->empty())
            length += text->size() + 3;
    }
    return length;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietMessages();
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    for (const bool scrambled : {false, true}) {
        // Decoding replaces all seven texts: what the target held before never survives.
        IdiomRecord decoded;
        DecodeRecord(data, size, scrambled, decoded);
        IdiomRecord reused;
        reused.note = "left over from before";
        reused.source = "left over from before";
        DecodeRecord(data, size, scrambled, reused);
        FUZZ_CHECK(reused == decoded);
        if (!IsEncodable(decoded))
            continue;
        const std::string again = EncodeRecord(decoded, scrambled);
        IdiomRecord redecoded;
        DecodeRecord(fuzz::Bytes(again), again.size(), scrambled, redecoded);
        FUZZ_CHECK(redecoded == decoded);
    }

    const IdiomRecord record = RecordFromPieces(input);
    if (!IsEncodable(record))
        return 0;
    const std::string plain = EncodeRecord(record, false);
    std::string scrambled = EncodeRecord(record, true);
    FUZZ_CHECK(plain.size() == EncodedLength(record));
    FUZZ_CHECK(scrambled.size() == plain.size());
    for (const bool isScrambled : {false, true}) {
        const std::string& bytes = isScrambled ? scrambled : plain;
        IdiomRecord decoded;
        DecodeRecord(fuzz::Bytes(bytes), bytes.size(), isScrambled, decoded);
        FUZZ_CHECK(decoded == record);
    }
    ScrambleBlock(reinterpret_cast<std::uint8_t*>(scrambled.data()), scrambled.size(), kEntryKey,
                  kEntryKeyModulus);
    FUZZ_CHECK(scrambled == plain);
    return 0;
}
