// The chain-table similarity of two key pinyin strings.
#include "search/PinyinSimilarity.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/Gbk.h"

namespace {

constexpr int kRows = 20;
constexpr int kSlots = 30;

// A slot is empty while its byte is 0; an empty slot's position is 0.
struct Slot {
    unsigned char byte = 0;
    std::int32_t position = 0;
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
    Row table[kRows];   // value-initialised: every slot empty
    int rowsInUse = 0;  // rows fill in order: an occurrence reaches row r + 1 only past row r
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
                rowsInUse = std::max(rowsInUse, r + 1);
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
