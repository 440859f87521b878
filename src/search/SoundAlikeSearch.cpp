// CIdiomLibrary's sound-alike search: every index entry whose key pinyin scores close
// enough to the query at the library's precision.
#include <cstdint>
#include <stdexcept>

#include "library/IdiomLibrary.h"
#include "search/PinyinSimilarity.h"

// With q the query's length and T = q * P / 10, an entry is a result when its score s
// exceeds T and its key pinyin of length e is less than q - T bytes longer than the query:
// (e - q) < (q - T). Results stay in index order.
int CIdiomLibrary::SearchSoundAlike(std::string query) {
    m_soundAlikeResults.clear();
    const auto q = static_cast<std::int64_t>(query.size());
    const std::int64_t threshold = q * m_nPrecision / 10;
    const PinyinScoreBound bound(query);
    const int count = GetCount();
    for (int position = 0; position < count; ++position) {
        const std::string_view key = FieldText(m_index[position].keyPinyin);
        const auto e = static_cast<std::int64_t>(key.size());
        if (e - q >= q - threshold)
            continue;  // cheap tests first: the score is the costly part
        if (bound(key) <= threshold)
            continue;  // no row of the chain table can grow past the threshold
        if (PinyinSimilarity(query, key) > threshold)
            m_soundAlikeResults.push_back(position);
    }
    return static_cast<int>(m_soundAlikeResults.size());
}

int CIdiomLibrary::GetSoundAlikeCount() const {
    return static_cast<int>(m_soundAlikeResults.size());
}

int CIdiomLibrary::GetSoundAlikeResult(int i) const {
    if (i < 0 || i >= GetSoundAlikeCount())
        throw std::invalid_argument("sound-alike result index out of range");
    return m_soundAlikeResults[static_cast<std::size_t>(i)];
}
