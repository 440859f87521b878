// The byte formats of the two library files: the index file's header and entries, the data
// file's tagged records, and the position-dependent scrambling that hides all three.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// The SYSTEMTIME layout: eight u16 values.
struct SystemTime {
    std::uint16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t dayOfWeek = 0;
    std::uint16_t day = 0;
    std::uint16_t hour = 0;
    std::uint16_t minute = 0;
    std::uint16_t second = 0;
    std::uint16_t milliseconds = 0;
};

/// The index file's 340-byte header, unscrambled.
struct LibraryHeader {
    char magic[8] = {};
    std::uint8_t magicTerminator = 0;
    std::uint8_t scrambled = 0;
    std::uint8_t reserved[2] = {};
    std::uint32_t fileVersion = 0;
    SystemTime updateTime;
    std::uint32_t entryCount = 0;
    char reservedText[100] = {};
    char credits[204] = {};
};

/// One index entry, as stored (100 bytes) and as held in memory (unscrambled).
struct IdiomIndexEntry {
    char text[40] = {};        ///< the idiom, NUL-terminated GBK, at most 39 bytes
    char keyPinyin[52] = {};   ///< GetPY with an empty separator, at most 51 bytes
    std::uint32_t recordOffset = 0;
    std::uint32_t recordLength = 0;
};

/// The seven descriptive texts of an idiom (GBK); the idiom itself is the entry's `text`.
struct IdiomRecord {
    std::string pinyin;
    std::string explanation;
    std::string source;
    std::string example;
    std::string synonyms;
    std::string antonyms;
    std::string note;

    bool operator==(const IdiomRecord&) const = default;
};

inline constexpr std::size_t kHeaderSize = 340;
inline constexpr std::size_t kEntrySize = 100;
inline constexpr std::size_t kMaxTextBytes = sizeof(IdiomIndexEntry::text) - 1;
inline constexpr std::size_t kMaxKeyPinyinBytes = sizeof(IdiomIndexEntry::keyPinyin) - 1;

inline constexpr std::string_view kHeaderKey = "MarbleTone Harvest Lantern";
inline constexpr int kHeaderKeyModulus = 25;
inline constexpr std::string_view kEntryKey = "MarbleTone Harvest Lantern 1998!";
inline constexpr int kEntryKeyModulus = 31;

/// The seven fields in display order (pinyin, explanation, example, source, synonyms,
/// antonyms, note): the order of the entry's byte index space, the views and the exports.
inline std::array<const std::string*, 7> DisplayFields(const IdiomRecord& record) {
    return {&record.pinyin,   &record.explanation, &record.example, &record.source,
            &record.synonyms, &record.antonyms,    &record.note};
}

/// The tag codes of the seven fields in display order (pinyin 7, explanation 1, example 3,
/// source 2, synonyms 4, antonyms 5, note 6), for readers that split stored records.
inline constexpr std::uint8_t kDisplayOrderTags[7] = {7, 1, 3, 2, 4, 5, 6};

/// byte[k] ^= key[k % modulus] ^ (k % 256), for k counted from the start of the block.
/// Applying it twice restores the block.
void ScrambleBlock(std::uint8_t* bytes, std::size_t length, std::string_view key, int modulus);
/// The same on a copy: `to` receives the `length` bytes of `from`, scrambled (or
/// unscrambled). One pass, for readers that scramble much data.
void ScrambleBlockCopy(const std::uint8_t* from, std::uint8_t* to, std::size_t length,
                       std::string_view key, int modulus);

/// The header's 340 bytes as stored (scrambled with the header key), and back.
std::array<std::uint8_t, kHeaderSize> SerializeHeader(const LibraryHeader& header);
LibraryHeader ParseHeader(const std::uint8_t* bytes);

/// The header of a new index file: magic, scrambled 1, version 10000 (1.0.0), the current
/// UTC time, no entries and the fixed credits text.
LibraryHeader MakeNewHeader();

/// An entry's 100 bytes as stored (scrambled with the entry key when `scrambled`), and back.
std::array<std::uint8_t, kEntrySize> SerializeEntry(const IdiomIndexEntry& entry, bool scrambled);
IdiomIndexEntry ParseEntry(const std::uint8_t* bytes, bool scrambled);
/// A whole index file: the header with `entries.size()` as its count, then every entry.
std::string SerializeIndexFile(const LibraryHeader& header,
                               const std::vector<IdiomIndexEntry>& entries);

/// False when a text of `record` holds a 0 byte, or a "$" followed by a byte 1 to 7: its
/// encoding would decode to other texts, so such a record must not be stored.
bool IsEncodable(const IdiomRecord& record);

/// A record's bytes as stored, scrambled when `scrambled`.
std::string EncodeRecord(const IdiomRecord& record, bool scrambled);
/// Fills all seven fields of `record` from stored bytes (absent fields become empty).
void DecodeRecord(const std::uint8_t* bytes, std::size_t count, bool scrambled, IdiomRecord& record);

/// Text of a fixed-size NUL-terminated field (up to its terminator or its size).
std::string_view FieldText(const char* field, std::size_t size);
template <std::size_t N>
std::string_view FieldText(const char (&field)[N]) {
    return FieldText(field, N);
}

/// Stores `text` in a fixed-size field, cut so that it and its terminator fit and no GBK
/// character is cut in two; the rest of the field is zeroed.
void SetFieldText(char* field, std::size_t size, std::string_view text);
template <std::size_t N>
void SetFieldText(char (&field)[N], std::string_view text) {
    SetFieldText(field, N, text);
}
