// The byte formats of the library files: explicit little-endian layouts of the header and
// the index entries, the tagged record encoding, and the position-dependent scrambling.
#include "library/LibraryFormat.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstring>
#include <vector>

#include "platform/Gbk.h"

namespace {

// Little-endian: the low byte comes first, so 0x1234 is stored as 0x34, 0x12 on any host.
void PutU16(std::uint8_t* out, std::uint16_t value) {
    out[0] = static_cast<std::uint8_t>(value & 0xFF);
    out[1] = static_cast<std::uint8_t>(value >> 8);
}

// Byte i takes bits 8i to 8i+7, so 0x01020304 is stored as 04 03 02 01.
void PutU32(std::uint8_t* out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF);
}

// The reverse of PutU16: the bytes are promoted to int before the shift, so the high byte keeps
// all its bits.
std::uint16_t GetU16(const std::uint8_t* in) {
    return static_cast<std::uint16_t>(in[0] | (in[1] << 8));
}

// Each byte is widened to 32 bits before its shift, so byte 3's top bit moves into bit 31 without
// passing through a signed int.
std::uint32_t GetU32(const std::uint8_t* in) {
    return static_cast<std::uint32_t>(in[0]) | (static_cast<std::uint32_t>(in[1]) << 8) |
           (static_cast<std::uint32_t>(in[2]) << 16) | (static_cast<std::uint32_t>(in[3]) << 24);
}

// Offsets of the header's fields.
constexpr std::size_t kMagicAt = 0;
// The header is laid out as 8 magic bytes (0-7) and their terminator, then the scrambled flag, two
// reserved bytes (10-11) and the u32 version (12-15). Eight u16 time values (16-31) and the u32
// entry count (32-35) follow, then 100 reserved text bytes (36-135) and 204 credit bytes
// (136-339).
constexpr std::size_t kMagicTerminatorAt = 8;
constexpr std::size_t kScrambledAt = 9;
constexpr std::size_t kReservedAt = 10;
constexpr std::size_t kFileVersionAt = 12;
constexpr std::size_t kUpdateTimeAt = 16;
constexpr std::size_t kEntryCountAt = 32;
constexpr std::size_t kReservedTextAt = 36;
constexpr std::size_t kCreditsAt = 136;
// The build fails if the credits' offset and width no longer add up to the header size.
static_assert(kCreditsAt + sizeof(LibraryHeader::credits) == kHeaderSize);

// Offsets of an index entry's fields.
constexpr std::size_t kTextAt = 0;
// An entry holds 40 text bytes (0-39) and 52 pinyin key bytes (40-91), then the u32 record offset
// (92-95) and the u32 record length (96-99).
constexpr std::size_t kKeyPinyinAt = 40;
constexpr std::size_t kRecordOffsetAt = 92;
constexpr std::size_t kRecordLengthAt = 96;
static_assert(kRecordLengthAt + 4 == kEntrySize);

// Each stored field is this mark, a tag byte from 1 to 7, the text and a 0 byte.
constexpr char kFieldMark = '$';

// Tag codes of the record fields.
constexpr std::uint8_t kTagExplanation = 1;
constexpr std::uint8_t kTagSource = 2;
constexpr std::uint8_t kTagExample = 3;
constexpr std::uint8_t kTagSynonyms = 4;
constexpr std::uint8_t kTagAntonyms = 5;
constexpr std::uint8_t kTagNote = 6;
constexpr std::uint8_t kTagPinyin = 7;

// Maps a stored tag to the record field it fills. Any other tag gives null, including the 0 that
// DecodeRecord starts with, and the decoder then drops that text.
std::string* FieldForTag(IdiomRecord& record, std::uint8_t tag) {
    switch (tag) {
        case kTagExplanation:
            return &record.explanation;
        case kTagSource:
            return &record.source;
        case kTagExample:
            return &record.example;
        case kTagSynonyms:
            return &record.synonyms;
        case kTagAntonyms:
            return &record.antonyms;
        case kTagNote:
            return &record.note;
        case kTagPinyin:
            return &record.pinyin;
        default:
            return nullptr;
    }
}

// Adds three bytes besides the text, which EncodeRecord's size estimate counts as "+ 3".
void AppendField(std::string& out, std::uint8_t tag, const std::string& text) {
    out.push_back(kFieldMark);
    out.push_back(static_cast<char>(tag));
    out.append(text);
    out.push_back('\0');
}

}  // namespace

namespace {

// The key stream key[k % m] ^ (k % 256) repeats every m * 256 bytes; XOR with one period of
// it, computed once per key, costs no division per byte.
std::vector<std::uint8_t> MakeKeyStreamPeriod(std::string_view key, int modulus) {
    // For example, modulus 25 gives a 6400-byte period, and byte 30 of it is key[5] ^ 30.
    const auto m = static_cast<std::size_t>(modulus);
    std::vector<std::uint8_t> period(m * 256);
    for (std::size_t k = 0; k < period.size(); ++k)
        period[k] = static_cast<std::uint8_t>(key[k % m]) ^ static_cast<std::uint8_t>(k % 256);
    return period;
}

// Only the two keys the formats use get a cached period, built on the first call. Any other key
// gets null and falls back to the per-byte loop.
const std::vector<std::uint8_t>* FindKeyStreamPeriod(std::string_view key, int modulus) {
    static const std::vector<std::uint8_t> header =
        MakeKeyStreamPeriod(kHeaderKey, kHeaderKeyModulus);
    static const std::vector<std::uint8_t> entry = MakeKeyStreamPeriod(kEntryKey, kEntryKeyModulus);
    if (key == kHeaderKey && modulus == kHeaderKeyModulus)
        return &header;
    if (key == kEntryKey && modulus == kEntryKeyModulus)
        return &entry;
    return nullptr;
}

}  // namespace

void ScrambleBlockCopy(const std::uint8_t* from, std::uint8_t* to, std::size_t length,
                       std::string_view key, int modulus) {
    // The modulus must be positive and at most the key's length, or key[k % m] would read past the
    // key.
    assert(modulus > 0 && static_cast<std::size_t>(modulus) <= key.size());
    if (const std::vector<std::uint8_t>* period = FindKeyStreamPeriod(key, modulus)) {
        // Each chunk starts its pad at 0 again. The stream at block position start + k equals
        // period[k] because start is a multiple of the period's length.
        for (std::size_t start = 0; start < length; start += period->size()) {
            const std::size_t n = std::min(period->size(), length - start);
            const std::uint8_t* pad = period->data();
            std::size_t k = 0;
            // Eight bytes at a time: `to` may be `from`, so the compiler cannot do this itself.
            for (; k + 8 <= n; k += 8) {
                // Both sides go through memcpy, so the 8-byte loads and stores need no alignment.
                std::uint64_t word;
                std::uint64_t mask;
                std::memcpy(&word, from + start + k, 8);
                std::memcpy(&mask, pad + k, 8);
                word ^= mask;
                std::memcpy(to + start + k, &word, 8);
            }
            // The chunk's last 0 to 7 bytes are done one at a time.
            for (; k < n; ++k)
                to[start + k] = from[start + k] ^ pad[k];
        }
        return;
    }
    // Keys without a cached period use the same formula, worked out for each byte.
    const auto m = static_cast<std::size_t>(modulus);
    for (std::size_t k = 0; k < length; ++k) {
        to[k] =
            from[k] ^ static_cast<std::uint8_t>(key[k % m]) ^ static_cast<std::uint8_t>(k % 256);
    }
}

// Works in place. The XOR is its own inverse, so one call scrambles and a second restores.
void ScrambleBlock(std::uint8_t* bytes, std::size_t length, std::string_view key, int modulus) {
    ScrambleBlockCopy(bytes, bytes, length, key, modulus);
}

std::array<std::uint8_t, kHeaderSize> SerializeHeader(const LibraryHeader& header) {
    // The array starts zeroed, so any byte not written below stays 0.
    std::array<std::uint8_t, kHeaderSize> out{};
    std::memcpy(out.data() + kMagicAt, header.magic, sizeof header.magic);
    out[kMagicTerminatorAt] = header.magicTerminator;
    out[kScrambledAt] = header.scrambled;
    std::memcpy(out.data() + kReservedAt, header.reserved, sizeof header.reserved);
    PutU32(out.data() + kFileVersionAt, header.fileVersion);
    const SystemTime& t = header.updateTime;
    // The time is written in SYSTEMTIME field order, two bytes per value, from offset 16.
    const std::uint16_t time[8] = {t.year, t.month,  t.dayOfWeek, t.day,
                                   t.hour, t.minute, t.second,    t.milliseconds};
    for (int i = 0; i < 8; ++i)
        PutU16(out.data() + kUpdateTimeAt + 2 * i, time[i]);
    PutU32(out.data() + kEntryCountAt, header.entryCount);
    std::memcpy(out.data() + kReservedTextAt, header.reservedText, sizeof header.reservedText);
    std::memcpy(out.data() + kCreditsAt, header.credits, sizeof header.credits);
    // The header is scrambled whatever its scrambled flag says; that flag only governs entries and
    // records.
    ScrambleBlock(out.data(), out.size(), kHeaderKey, kHeaderKeyModulus);
    return out;
}

LibraryHeader ParseHeader(const std::uint8_t* bytes) {
    // The header is unscrambled in a copy, so the caller's bytes stay as stored; `bytes` must hold
    // at least kHeaderSize bytes.
    std::array<std::uint8_t, kHeaderSize> plain{};
    std::memcpy(plain.data(), bytes, kHeaderSize);
    ScrambleBlock(plain.data(), plain.size(), kHeaderKey, kHeaderKeyModulus);
    const std::uint8_t* in = plain.data();

    LibraryHeader header;
    std::memcpy(header.magic, in + kMagicAt, sizeof header.magic);
    header.magicTerminator = in[kMagicTerminatorAt];
    header.scrambled = in[kScrambledAt];
    std::memcpy(header.reserved, in + kReservedAt, sizeof header.reserved);
    header.fileVersion = GetU32(in + kFileVersionAt);
    const std::uint8_t* time = in + kUpdateTimeAt;
    header.updateTime =
        SystemTime{GetU16(time),     GetU16(time + 2),  GetU16(time + 4),  GetU16(time + 6),
                   GetU16(time + 8), GetU16(time + 10), GetU16(time + 12), GetU16(time + 14)};
    header.entryCount = GetU32(in + kEntryCountAt);
    std::memcpy(header.reservedText, in + kReservedTextAt, sizeof header.reservedText);
    std::memcpy(header.credits, in + kCreditsAt, sizeof header.credits);
    return header;
}

std::array<std::uint8_t, kEntrySize> SerializeEntry(const IdiomIndexEntry& entry, bool scrambled) {
    std::array<std::uint8_t, kEntrySize> out{};
    std::memcpy(out.data() + kTextAt, entry.text, sizeof entry.text);
    std::memcpy(out.data() + kKeyPinyinAt, entry.keyPinyin, sizeof entry.keyPinyin);
    PutU32(out.data() + kRecordOffsetAt, entry.recordOffset);
    PutU32(out.data() + kRecordLengthAt, entry.recordLength);
    if (scrambled)
        ScrambleBlock(out.data(), out.size(), kEntryKey, kEntryKeyModulus);
    return out;
}

std::string SerializeIndexFile(const LibraryHeader& header,
                               const std::vector<IdiomIndexEntry>& entries) {
    // The stored count always follows the vector's size, whatever header.entryCount held.
    LibraryHeader counted = header;
    counted.entryCount = static_cast<std::uint32_t>(entries.size());
    std::string file;
    file.reserve(kHeaderSize + kEntrySize * entries.size());
    const auto append = [&file](const auto& bytes) {
        file.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    };
    append(SerializeHeader(counted));
    // The header's flag decides for every entry, so the entries match what a reader of this header
    // expects.
    const bool scrambled = header.scrambled != 0;
    for (const IdiomIndexEntry& entry : entries)
        append(SerializeEntry(entry, scrambled));
    return file;
}

// `bytes` must hold kEntrySize bytes; they are copied before unscrambling, so the caller's buffer
// is unchanged.
IdiomIndexEntry ParseEntry(const std::uint8_t* bytes, bool scrambled) {
    std::array<std::uint8_t, kEntrySize> plain{};
    std::memcpy(plain.data(), bytes, kEntrySize);
    if (scrambled)
        ScrambleBlock(plain.data(), plain.size(), kEntryKey, kEntryKeyModulus);

    IdiomIndexEntry entry;
    std::memcpy(entry.text, plain.data() + kTextAt, sizeof entry.text);
    std::memcpy(entry.keyPinyin, plain.data() + kKeyPinyinAt, sizeof entry.keyPinyin);
    // A field that fills its whole width has lost its terminator: keep the in-memory entry a
    // pair of C strings so that no reader runs past a field.
    entry.text[sizeof entry.text - 1] = '\0';
    entry.keyPinyin[sizeof entry.keyPinyin - 1] = '\0';
    entry.recordOffset = GetU32(plain.data() + kRecordOffsetAt);
    entry.recordLength = GetU32(plain.data() + kRecordLengthAt);
    return entry;
}

// Texts are checked in display order. A "$" as a text's last byte passes, because the 0 written
// after it is no tag.
bool IsEncodable(const IdiomRecord& record) {
    for (const std::string* text : DisplayFields(record)) {
        for (std::size_t i = 0; i < text->size(); ++i) {
            const auto c = static_cast<unsigned char>((*text)[i]);
            if (c == 0)
                return false;
            // A "$" followed by a byte from 1 to 7 would be read back as the start of another
            // field.
            if (c == kFieldMark && i + 1 < text->size()) {
                const auto next = static_cast<unsigned char>((*text)[i + 1]);
                if (next >= 1 && next <= 7)
                    return false;
            }
        }
    }
    return true;
}

std::string EncodeRecord(const IdiomRecord& record, bool scrambled) {
    std::string out;
    // Pinyin and explanation are always written, even when empty. Every written field costs its
    // text plus mark, tag and terminator.
    std::size_t length = record.pinyin.size() + 3 + record.explanation.size() + 3;
    for (const std::string* text :
         {&record.example, &record.source, &record.antonyms, &record.note, &record.synonyms}) {
        if (!text->empty())
            length += text->size() + 3;
    }
    out.reserve(length);
    AppendField(out, kTagPinyin, record.pinyin);
    AppendField(out, kTagExplanation, record.explanation);
    // Optional fields are stored as example, source, antonyms, note, synonyms. Decoding finds
    // fields by tag, so this order need not match the display order.
    const std::pair<std::uint8_t, const std::string*> optional[] = {
        {kTagExample, &record.example},
        {kTagSource, &record.source},
        {kTagAntonyms, &record.antonyms},
        {kTagNote, &record.note},
        {kTagSynonyms, &record.synonyms}};
    for (const auto& [tag, text] : optional) {
        if (!text->empty())
            AppendField(out, tag, *text);
    }
    // The record is scrambled as one block, so the key position counts from its first byte;
    // readers must unscramble from that same start.
    if (scrambled) {
        ScrambleBlock(reinterpret_cast<std::uint8_t*>(out.data()), out.size(), kEntryKey,
                      kEntryKeyModulus);
    }
    return out;
}

void DecodeRecord(const std::uint8_t* bytes, std::size_t count, bool scrambled,
                  IdiomRecord& record) {
    // Searches decode every record of the library: reuse the buffers instead of allocating.
    thread_local std::string plain;
    thread_local std::string text;
    const std::uint8_t* in = bytes;
    if (scrambled) {
        plain.assign(reinterpret_cast<const char*>(bytes), count);
        ScrambleBlock(reinterpret_cast<std::uint8_t*>(plain.data()), plain.size(), kEntryKey,
                      kEntryKeyModulus);
        in = reinterpret_cast<const std::uint8_t*>(plain.data());
    }
    // All fields are cleared first, so a field absent from the bytes comes back empty instead of
    // keeping the previous record's text.
    for (std::string* field : {&record.pinyin, &record.explanation, &record.source, &record.example,
                               &record.synonyms, &record.antonyms, &record.note})
        field->clear();
    std::uint8_t tag = 0;
    text.clear();
    std::size_t i = 0;
    while (i < count) {
        // The run of ordinary bytes up to the next mark or terminator goes to the text as a whole.
        std::size_t end = i;
        while (end < count && in[end] != kFieldMark && in[end] != 0)
            ++end;
        text.append(reinterpret_cast<const char*>(in) + i, end - i);
        i = end;
        // Text with no terminator at the end of the bytes is dropped.
        if (i == count)
            break;
        // A terminator closes the current field. For example, "$", 7, "ab", 0, "$", 1, "cd", 0
        // yields pinyin "ab" and explanation "cd". Text before any tag is discarded, because tag 0
        // has no field.
        if (in[i] == 0) {
            if (std::string* field = FieldForTag(record, tag))
                field->assign(text);
            text.clear();
            ++i;
        } else if (i + 1 < count && FieldForTag(record, in[i + 1]) != nullptr) {
            tag = in[i + 1];
            i += 2;
        } else {
            // A mark not followed by a tag byte is kept as ordinary text.
            text.push_back(static_cast<char>(kFieldMark));
            ++i;
        }
    }
}

std::string_view FieldText(const char* field, std::size_t size) {
    // memchr stops at `size`, so a field filled to its full width yields all `size` bytes.
    const void* end = std::memchr(field, '\0', size);
    return std::string_view(
        field, end ? static_cast<std::size_t>(static_cast<const char*>(end) - field) : size);
}

void SetFieldText(char* field, std::size_t size, std::string_view text) {
    if (size == 0)
        return;
    // size - 1 leaves room for the terminator.
    const std::string_view kept = gbk::TruncateToBytes(text, size - 1);
    std::memcpy(field, kept.data(), kept.size());
    // Everything after the kept text is zeroed, terminator included: the 137-byte credits in the
    // 204-byte field leave 67 zero bytes.
    std::memset(field + kept.size(), 0, size - kept.size());
}

namespace {

// The credits of a new index file: four lines, 137 bytes.
constexpr std::string_view kNewCredits =
    "Quillmere Idiom Library\n"
    "Chinese four-character idioms with pinyin,\n"
    "meanings, examples, and sources.\n"
    "Compiled for Quillmere by Brambletok.";
// The credits and their terminator must fit in the header's credits field.
static_assert(kNewCredits.size() == 137);
static_assert(kNewCredits.size() < sizeof(LibraryHeader::credits));

constexpr std::uint32_t kNewFileVersion = 10000;

SystemTime CurrentUtcTime() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    // system_clock counts UTC time, so flooring to days gives the UTC date, and now - today gives
    // the time of day.
    const auto today = floor<days>(now);
    const year_month_day date{today};
    const hh_mm_ss time{floor<milliseconds>(now - today)};
    // c_encoding counts Sunday as 0. The subseconds of a time floored to milliseconds run from 0
    // to 999.
    return SystemTime{static_cast<std::uint16_t>(static_cast<int>(date.year())),
                      static_cast<std::uint16_t>(static_cast<unsigned>(date.month())),
                      static_cast<std::uint16_t>(weekday{today}.c_encoding()),
                      static_cast<std::uint16_t>(static_cast<unsigned>(date.day())),
                      static_cast<std::uint16_t>(time.hours().count()),
                      static_cast<std::uint16_t>(time.minutes().count()),
                      static_cast<std::uint16_t>(time.seconds().count()),
                      static_cast<std::uint16_t>(time.subseconds().count())};
}

}  // namespace

LibraryHeader MakeNewHeader() {
    LibraryHeader header;
    std::memcpy(header.magic, "FFIdmIdx", sizeof header.magic);
    header.magicTerminator = 0;
    // New files scramble their entries and records.
    header.scrambled = 1;
    header.fileVersion = kNewFileVersion;
    header.updateTime = CurrentUtcTime();
    header.entryCount = 0;
    header.reservedText[0] = 0;
    SetFieldText(header.credits, kNewCredits);
    return header;
}
