// Tiny idiom libraries for tests: the two library files written straight from their byte
// formats into a temporary folder, then loaded.
#pragma once

#include <string>
#include <vector>

#include "library/IdiomLibrary.h"
#include "library/LibraryFormat.h"
#include "support/TempDir.h"

/// One idiom of a test library; all texts are GBK.
struct SmallIdiom {
    std::string text;
    std::string keyPinyin;
    IdiomRecord record;
};

/// Writes "IdmDat.Idx" and "IdmDat.Dat" into `dir`: the entries in index order (descending
/// text, equal texts in the given order), the records in the given order. Points `library`
/// at them and loads it; returns what Load returns.
bool LoadSmallLibrary(CIdiomLibrary& library, const TempDir& dir,
                      const std::vector<SmallIdiom>& idioms, bool scrambled = true);
