// Writing a library out as an idiom list (JSON, CSV or TSV, UTF-8) that import reads back to
// the same entries and records.
#pragma once

#include <string>
#include <vector>

#include "library/IdiomList.h"

class CIdiomLibrary;

/// Every idiom of a loaded library, in index order, with its record. Returns false when a
/// record cannot be read (the library has shown its message); `idioms` then holds those read
/// before it.
bool CollectIdioms(const CIdiomLibrary& library, std::vector<ListedIdiom>& idioms);

/// The list text (UTF-8) of `idioms` in `format`, with every column for every idiom (empty
/// fields as empty texts), in the column order word, pinyin, explanation, example, source,
/// synonyms, antonyms, note, keyPinyin.
///
/// JSON: an array with one object per idiom, one key a line. CSV: a header row, CR LF row
/// ends, fields quoted when they hold a comma, a quote or a line break. TSV: a
/// header row, LF row ends, tab, line breaks and backslash written as \t \n \r \\.
std::string FormatIdiomList(const std::vector<ListedIdiom>& idioms, ListFormat format);
