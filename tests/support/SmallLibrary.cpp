/*
 * Encodes each record into one data string and notes its offset and length in an index entry. The
 * entries are then sorted by descending GBK text and serialized after the header. Both files are
 * written into the temporary folder, and the library loads them.
 */
#include "support/SmallLibrary.h"

#include <algorithm>
#include <cstring>

#include "platform/Gbk.h"

bool LoadSmallLibrary(CIdiomLibrary& library, const TempDir& dir,
                      const std::vector<SmallIdiom>& idioms, bool scrambled) {
    std::string data;
    std::vector<IdiomIndexEntry> entries;
    for (const SmallIdiom& idiom : idioms) {
        const std::string record = EncodeRecord(idiom.record, scrambled);
        IdiomIndexEntry entry;
        SetFieldText(entry.text, idiom.text);
        SetFieldText(entry.keyPinyin, idiom.keyPinyin);
        // The offset is taken before appending, so it is the record's start; records of 27 and 39
        // bytes get offsets 0 and 27.
        entry.recordOffset = static_cast<std::uint32_t>(data.size());
        entry.recordLength = static_cast<std::uint32_t>(record.size());
        data += record;
        entries.push_back(entry);
    }
    // stable_sort keeps equal texts in input order, and comparing for > 0 makes the order
    // descending.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return gbk::CompareBytes(FieldText(a.text), FieldText(b.text)) > 0;
    });

    LibraryHeader header;
    std::memcpy(header.magic, "FFIdmIdx", sizeof header.magic);
    header.scrambled = scrambled ? 1 : 0;
    header.fileVersion = 10000;
    // The header count must match the number of entries appended below.
    header.entryCount = static_cast<std::uint32_t>(entries.size());
    const auto headerBytes = SerializeHeader(header);
    std::string index(headerBytes.begin(), headerBytes.end());
    for (const IdiomIndexEntry& entry : entries) {
        const auto bytes = SerializeEntry(entry, scrambled);
        index.append(bytes.begin(), bytes.end());
    }
    library.SetIndexPath(dir.Write("IdmDat.Idx", index));
    library.SetDataPath(dir.Write("IdmDat.Dat", data));
    return library.Load();
}
