// How the search results that CIdiomLibrary keeps go on naming the same idioms when an edit
// moves entries, and leave when their idiom goes.
#include "library/IdiomLibrary.h"

#include <algorithm>

void CIdiomLibrary::OnEntryInserted(int position) {
    for (std::int32_t& row : m_soundAlikeResults) {
        if (row >= position)
            ++row;
    }
    for (FullTextResult& result : m_fullTextResults) {
        if (result.position >= position)
            ++result.position;
    }
}

void CIdiomLibrary::OnEntryErased(int position) {
    std::erase(m_soundAlikeResults, position);
    for (std::int32_t& row : m_soundAlikeResults) {
        if (row > position)
            --row;
    }
    std::erase_if(m_fullTextResults,
                  [position](const FullTextResult& r) { return r.position == position; });
    for (FullTextResult& result : m_fullTextResults) {
        if (result.position > position)
            --result.position;
    }
}

void CIdiomLibrary::OnEntryChanged(int position) {
    // Its hits were found in texts it no longer has.
    std::erase_if(m_fullTextResults,
                  [position](const FullTextResult& r) { return r.position == position; });
}

void CIdiomLibrary::ClearSearchResults() {
    m_soundAlikeResults.clear();
    m_fullTextResults.clear();
}
