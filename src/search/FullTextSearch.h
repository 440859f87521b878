// The pieces of the full-text search that work on one entry: its search body and the
// occurrences of a text in it. CIdiomLibrary::SearchFullText (FullTextSearch.cpp) runs
// them over every entry of the library.
#pragma once

#include <string>
#include <string_view>

#include "library/LibraryFormat.h"
#include "library/SearchResults.h"

/// The seven fields joined without separators in display order (pinyin, explanation,
/// example, source, synonyms, antonyms, note): byte 0 is the first byte of the pinyin.
/// This is the byte index space of hit ranges and of the entry document's selection.
std::string BuildSearchBody(const IdiomRecord& record);

/// Appends `record`'s search body to `body` after clearing it, reusing its storage.
void BuildSearchBody(const IdiomRecord& record, std::string& body);

/// The search body of a record given as its unscrambled stored bytes: the same body as
/// decoding the record and building it from the fields, without the copies for the usual
/// layout.
void BuildSearchBodyFromRecordBytes(std::string_view plainRecord, std::string& body);

/// Every occurrence of `text` in `body` that starts at a character boundary, in order and
/// without overlaps ("aa" in "aaa" is one hit, (0, 1)). Ranges are byte indices, both
/// ends included. An empty text has no occurrences.
HitList FindHits(std::string_view body, std::string_view text);
