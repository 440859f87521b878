// Result types of the full-text search, kept by the library until the next search.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "library/LibraryFormat.h"

/// One occurrence: byte indices (first, last), both included, in the entry's byte index
/// space (the seven fields joined in display order).
struct HitRange {
    std::int32_t first = 0;
    std::int32_t last = 0;
    bool operator==(const HitRange&) const = default;
};

using HitList = std::vector<HitRange>;

/// One idiom found by a full-text search. The hit list is shared, so that an entry view
/// showing it keeps it alive after the next search replaces the results.
struct FullTextResult {
    int position = -1;                     ///< the entry's position, kept up to date by edits
    IdiomIndexEntry entry;                 ///< a copy: later edits cannot leave it dangling
    std::shared_ptr<const HitList> hits;  ///< never null; empty when only the idiom matched
};
