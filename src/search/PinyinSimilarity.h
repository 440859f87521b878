// The similarity score of two key pinyin strings that the sound-alike search ranks by.
#pragma once

#include <string_view>

/// Score from 0 to 30 of how much of the stored key pinyin `b` the query `a` follows.
/// Every occurrence in `b` of every byte of `a` (in the order of `a`) is offered to a chain
/// table of 20 rows by 30 slots; the score is the longest run of filled slots from slot 0
/// of any row. It is not a longest common subsequence: a repeated letter of `a` offers the
/// same positions again ("aa" against "aaa" scores 3, "aaa" against "aa" scores 2).
/// A byte of `a` only matches a one-byte character of `b`, never either byte of a two-byte
/// GBK character. Either text empty gives 0. Values that would go past slot 29 of a row
/// are dropped, so long queries are safe.
int PinyinSimilarity(std::string_view a, std::string_view b);

/// A cheap upper bound of PinyinSimilarity(a, b) over every stored `b`, for skipping entries
/// that cannot pass a threshold: the number of bytes of `b` that occur in `a`, at most 30.
/// A row of the table holds strictly increasing positions of such bytes, so no row is longer.
class PinyinScoreBound {
public:
    explicit PinyinScoreBound(std::string_view a);
    int operator()(std::string_view b) const;

private:
    bool m_inQuery[256] = {};
};
