// Phrases whose characters read differently from their usual reading (一暴十寒: pu, not
// bao), so that GetPY gives such idioms their right key pinyin.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

/// One phrase and its toneless syllables, both UTF-8, syllables separated by single spaces.
struct PhraseReading {
    std::string_view text;
    std::string_view syllables;
};

/// The phrase table as written in the source, for checks.
std::span<const PhraseReading> PhraseReadings();

/// The longest phrase of the table that starts at byte `pos` of `gbkText`. On a match,
/// returns true, sets `length` to its length in bytes and appends its syllables to `tokens`
/// (views into static storage); otherwise returns false and changes nothing.
bool MatchPhrase(std::string_view gbkText, std::size_t pos, std::size_t& length,
                 std::vector<std::string_view>& tokens);

}  // namespace platform
