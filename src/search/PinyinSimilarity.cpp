// The chain-table similarity of two key pinyin strings.
#include "search/PinyinSimilarity.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/Gbk.h"

namespace {

constexpr int kRows = 20;
constexpr int kSlots = 30;

// A slot is empty while its byte is 0; an empty slot's position is 0. No member
// initialisers: the table is left uninitialised and each row is cleared when first used.
struct Slot {
    unsigned char byte;
    std::int32_t position;
};

using Row = Slot[kSlots];

// Offers the occurrence (c, p) to one row. Returns true when it was placed in an empty slot
// (no further rows are tried), false when the row was left, with or without an insertion.
bool OfferToRow(Row& row, unsigned char c, std::int32_t p) {
    for (int j = 0; j < kSlots; ++j) {
        if (row[j].byte == 0) {
            row[j] = {c, p};
            return true;
        }
        if (p <= row[j].position)
            return false;
        // A slot past the end of the row counts as empty (position 0), so p never fits
        // before it and the walk moves on, leaving the row once all 30 slots are passed.
        const std::int32_t nextPosition = j + 1 < kSlots ? row[j + 1].position : 0;
        if (p < nextPosition) {
            // Slot j + 1 is filled here (its position exceeds p >= 0). What slot j + 2 held
            // is overwritten; a value pushed past slot 29 is dropped.
            if (j + 2 < kSlots)
                row[j + 2] = row[j + 1];
            row[j + 1] = {c, p};
            return false;
        }
    }
    return false;
}

// Index of the first empty slot (30 for a full row).
int FilledLength(const Row& row) {
    int n = 0;
    while (n < kSlots && row[n].byte != 0)
        ++n;
    return n;
}

// Next occurrence of the byte `c` as a one-byte character of `b`, at or after the character
// boundary `from`; npos when there is none.
std::size_t FindByte(std::string_view b, unsigned char c, std::size_t from) {
    if (gbk::IsLeadByte(c))
        return std::string_view::npos;
    for (std::size_t i = from; i < b.size(); i = gbk::NextChar(b, i)) {
        if (static_cast<unsigned char>(b[i]) == c)
            return i;
    }
    return std::string_view::npos;
}

}  // namespace

int PinyinSimilarity(std::string_view a, std::string_view b) {
    // Rows fill in order (an occurrence reaches row r + 1 only past row r), so a row is
    // cleared when it is first reached: the search compares a query with every entry of the
    // library, and clearing all 600 slots each time would cost more than the comparison.
    Row table[kRows];
    int rowsInUse = 0;
    for (const char ch : a) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == 0)
            continue;  // a zero byte would mark the slot empty; it matches nothing
        std::size_t d = 0;
        while (d < b.size()) {
            const std::size_t p = FindByte(b, c, d);
            if (p == std::string_view::npos)
                break;
            for (int r = 0; r < kRows; ++r) {
                if (r == rowsInUse) {
                    std::fill(std::begin(table[r]), std::end(table[r]), Slot{});
                    ++rowsInUse;
                }
                if (OfferToRow(table[r], c, static_cast<std::int32_t>(p)))
                    break;
            }
            // p is a one-byte character, so p + 1 is a character boundary.
            d = p + 1;
        }
    }
    int score = 0;
    for (int r = 0; r < rowsInUse; ++r)
        score = std::max(score, FilledLength(table[r]));
    return score;
}

PinyinScoreBound::PinyinScoreBound(std::string_view a) {
    for (const char ch : a)
        m_inQuery[static_cast<unsigned char>(ch)] = true;
    m_inQuery[0] = false;  // a zero byte of the query matches nothing
}

int PinyinScoreBound::operator()(std::string_view b) const {
    int matching = 0;
    for (const char ch : b)
        matching += m_inQuery[static_cast<unsigned char>(ch)] ? 1 : 0;
    return std::min(matching, kSlots);
}
