// The generated table of Mandarin readings: one toneless syllable per GBK two-byte
// character, built from the Unihan readings by gen_pinyin_table.py.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform::pinyin_table {

inline constexpr unsigned kLeadFirst = 0x81;
inline constexpr unsigned kLeadCount = 0xFE - 0x81 + 1;
inline constexpr unsigned kTrailFirst = 0x40;
inline constexpr unsigned kTrailCount = 0xFE - 0x40 + 1;

/// Syllable 0 is the empty text: the character has no reading.
extern const std::size_t kSyllableCount;
extern const char* const kSyllables[];
/// Syllable number of each character, row by lead byte, column by trail byte.
extern const std::uint16_t kReadings[kLeadCount * kTrailCount];

/// Toneless lowercase syllable of the two-byte character `lead` `trail` (ü written as v),
/// or an empty view when the pair is no GBK character or the character has no reading.
inline std::string_view SyllableOf(unsigned char lead, unsigned char trail) {
    if (lead < kLeadFirst || lead >= kLeadFirst + kLeadCount || trail < kTrailFirst ||
        trail >= kTrailFirst + kTrailCount) {
        return {};
    }
    const std::uint16_t number =
        kReadings[(lead - kLeadFirst) * kTrailCount + (trail - kTrailFirst)];
    return number < kSyllableCount ? std::string_view(kSyllables[number]) : std::string_view();
}

}  // namespace platform::pinyin_table
