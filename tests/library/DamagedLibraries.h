// Damaged libraries for the check and repair tests: what a program that edits the files in
// place leaves when it dies between two of its writes, written directly into the files of a
// small sound library.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "LibraryTestKit.h"

namespace library_test {

/// Five idioms 成语00..成语04: in the index 04, 03, 02, 01, 00; in the data file 00..04.
struct Small {
    TempDir dir;
    CIdiomLibrary library;
    Small() {
        EXPECT_TRUE(OpenLibrary(library, dir));
        AddAll(library, NumberedIdioms(5));
    }
    std::vector<std::string> Check() const { return CheckLibrary(IndexPath(dir), DataPath(dir)); }
};

inline std::size_t Place(int position) {
    return kHeaderSize + kEntrySize * static_cast<std::size_t>(position);
}

struct Damage {
    const char* name;
    std::function<void(Small&)> apply;
    const char* fault;                  ///< a part of what the check reports
    std::vector<std::string> readable;  ///< the idioms (UTF-8) a repair can still save
};

inline std::vector<Damage> Damages() {
    const IdiomRecord grown = MakeRecord("cheng yu 00", std::string(200, 'g'));
    const std::vector<std::string> all = {"成语04", "成语03", "成语02", "成语01", "成语00"};
    return {
        {"add: after the index tail moved",
         [](Small& s) {
             std::string index = s.dir.Read("IdmDat.Idx");
             index.insert(Place(2), index.substr(Place(2), kEntrySize));
             s.dir.Write("IdmDat.Idx", index);
         },
         "entry count 5 needs 840", all},
        {"add: after the entry, before the header",
         [](Small& s) {
             std::string index = s.dir.Read("IdmDat.Idx");
             const std::string oldHeader = index.substr(0, kHeaderSize);
             TestIdiom idiom{MakeEntry("成语025", "p"), MakeRecord("p", "e")};
             int position = -1;
             ASSERT_TRUE(s.library.AddIdiom(idiom.entry, idiom.record, position));
             index = s.dir.Read("IdmDat.Idx");
             index.replace(0, kHeaderSize, oldHeader);
             s.dir.Write("IdmDat.Idx", index);
         },
         "entry count 5 needs 840", {"成语04", "成语03", "成语025", "成语02", "成语01", "成语00"}},
        {"modify: after later records moved, before the record",
         [grown](Small& s) {
             const IdiomIndexEntry& e = s.library.GetEntry(4);  // the data file's first record
             const std::string data = s.dir.Read("IdmDat.Dat");
             const std::size_t end = e.recordLength;
             const std::size_t grow = EncodeRecord(grown, true).size() - end;
             s.dir.Write("IdmDat.Dat", data.substr(0, end + grow) + data.substr(end));
         },
         // The records that lay inside the grown part are still whole where they were.
         "is not a well-formed record", {"成语02", "成语01", "成语00"}},
        {"modify: after the entry's new length, before the later records moved",
         [](Small& s) {
             IdiomIndexEntry e = s.library.GetEntry(4);
             e.recordLength += 20;  // reaches into the next record
             const auto bytes = SerializeEntry(e, true);
             std::string index = s.dir.Read("IdmDat.Idx");
             index.replace(Place(4), kEntrySize, reinterpret_cast<const char*>(bytes.data()),
                           kEntrySize);
             s.dir.Write("IdmDat.Idx", index);
         },
         "have overlapping records", {"成语04", "成语03", "成语02", "成语01"}},
        {"delete: after the entries moved, before the header",
         [](Small& s) {
             std::string index = s.dir.Read("IdmDat.Idx");
             index.replace(Place(1), 3 * kEntrySize, index.substr(Place(2), 3 * kEntrySize));
             s.dir.Write("IdmDat.Idx", index);
         },
         "have overlapping records", {"成语04", "成语02", "成语01", "成语00"}},
    };
}

}  // namespace library_test
