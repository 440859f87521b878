// CIdiomLibrary's full-text search over every entry's fields, and its per-entry pieces.
#include "search/FullTextSearch.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "library/IdiomLibrary.h"
#include "library/LibraryIo.h"
#include "platform/File.h"
#include "platform/Gbk.h"

void BuildSearchBody(const IdiomRecord& record, std::string& body) {
    body.clear();
    for (const std::string* field : DisplayFields(record))
        body.append(*field);
}

std::string BuildSearchBody(const IdiomRecord& record) {
    std::string body;
    BuildSearchBody(record, body);
    return body;
}

HitList FindHits(std::string_view body, std::string_view text) {
    HitList hits;
    if (text.empty())
        return hits;
    std::size_t h = 0;
    while (h < body.size()) {
        const std::size_t start = gbk::Find(body, text, h);
        if (start == std::string_view::npos)
            break;
        hits.push_back(
            {static_cast<std::int32_t>(start), static_cast<std::int32_t>(start + text.size() - 1)});
        h = start + text.size();  // a character boundary, since the hit starts on one
    }
    return hits;
}

namespace {

constexpr std::size_t kFieldCount = 7;
using DisplayViews = std::array<std::string_view, kFieldCount>;

// The field texts of a record's unscrambled bytes, in display order, when the record is laid
// out as the encoder writes it ("$", tag 1..7, text without "$" or 0, then 0, for each
// field): decoding gives the same texts. False for any other layout.
bool SplitEncoderLayout(std::string_view plain, DisplayViews& fields) {
    constexpr int kTags = 8;
    std::string_view byTag[kTags];
    std::size_t i = 0;
    while (i < plain.size()) {
        if (plain[i] != '$' || i + 1 >= plain.size())
            return false;
        const auto tag = static_cast<unsigned char>(plain[i + 1]);
        if (tag < 1 || tag >= kTags)
            return false;
        const std::size_t end = plain.find('\0', i + 2);
        if (end == std::string_view::npos)
            return false;
        const std::string_view text = plain.substr(i + 2, end - i - 2);
        if (text.find('$') != std::string_view::npos)
            return false;   // a mark inside the text might start another field
        byTag[tag] = text;  // a field given twice keeps its later text, as decoding does
        i = end + 1;
    }
    for (std::size_t f = 0; f < kFieldCount; ++f)
        fields[f] = byTag[kDisplayOrderTags[f]];
    return true;
}

// Appends the bytes [from, to) of the body that joins `fields` to `out`.
void AppendBodySlice(const DisplayViews& fields, std::size_t from, std::size_t to,
                     std::string& out) {
    std::size_t start = 0;
    for (const std::string_view field : fields) {
        const std::size_t end = start + field.size();
        if (end > from && start < to) {
            const std::size_t first = std::max(from, start);
            out.append(field.substr(first - start, std::min(to, end) - first));
        }
        start = end;
    }
}

// The text a search looks for, with the set of its bytes that can stand before a junction of
// fields inside an occurrence (all but its last byte).
struct SearchText {
    explicit SearchText(std::string_view t) : text(t) {
        for (std::size_t i = 0; i + 1 < t.size(); ++i)
            beforeJunction[static_cast<unsigned char>(t[i])] = true;
    }
    std::string_view text;
    bool beforeJunction[256] = {};
};

// False only when the text occurs nowhere in the body that joins `fields`, not even at a byte
// that is no character boundary: not inside one field, and not across a junction of fields
// (looked for in the few bytes around each junction whose last byte before it could belong
// to an occurrence). Most records of a search are ruled out here without building their body.
bool BodyMayContain(const DisplayViews& fields, const SearchText& search, std::string& window) {
    const std::string_view text = search.text;
    for (const std::string_view field : fields) {
        if (field.find(text) != std::string_view::npos)
            return true;
    }
    if (text.size() < 2)
        return false;  // a one-byte text cannot span a junction
    std::size_t total = 0;
    for (const std::string_view field : fields)
        total += field.size();
    const std::size_t reach = text.size() - 1;
    std::size_t junction = 0;
    for (std::size_t f = 0; f + 1 < kFieldCount; ++f) {
        if (fields[f].empty())
            continue;  // no new junction
        junction += fields[f].size();
        if (junction == total)
            break;
        if (!search.beforeJunction[static_cast<unsigned char>(fields[f].back())])
            continue;  // no occurrence can run across this junction
        window.clear();
        AppendBodySlice(fields, junction - std::min(reach, junction),
                        junction + std::min(reach, total - junction), window);
        if (window.find(text) != std::string_view::npos)
            return true;
    }
    return false;
}

void JoinFields(const DisplayViews& fields, std::string& body) {
    body.clear();
    for (const std::string_view field : fields)
        body.append(field);
}

}  // namespace

void BuildSearchBodyFromRecordBytes(std::string_view plain, std::string& body) {
    DisplayViews fields;
    if (SplitEncoderLayout(plain, fields)) {
        JoinFields(fields, body);
        return;
    }
    IdiomRecord record;
    DecodeRecord(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size(), false, record);
    BuildSearchBody(record, body);
}

namespace {

// The occurrences of `text` in the body of a record given as its unscrambled bytes.
HitList SearchRecordBytes(std::string_view plain, const SearchText& search, std::string& body,
                          std::string& window) {
    DisplayViews fields;
    if (SplitEncoderLayout(plain, fields)) {
        if (!BodyMayContain(fields, search, window))
            return {};
        JoinFields(fields, body);
    } else {
        BuildSearchBodyFromRecordBytes(plain, body);
    }
    return FindHits(body, search.text);
}

// The whole data file in memory, read once for a search. Reading it record by record would
// open the file once per entry; the results and messages are the same.
struct DataFileImage {
    bool opened = false;
    std::unique_ptr<char[]> bytes;  // not zeroed first: the read fills it
    std::size_t size = 0;
};

// `known` is the data file as the index in memory knows it: a file that another program has
// replaced since (compacted, repaired) no longer fits the offsets and is not searched.
DataFileImage ReadDataFile(const std::string& path, const platform::FileStamp& known) {
    DataFileImage image;
    platform::File file;
    platform::FileError error;
    if (!file.Open(path, platform::OpenMode::Read, &error)) {
        // Shown once for the whole search, not once for every entry.
        library_io::ShowOpenFailure(error);
        return image;
    }
    if (known.exists && !platform::StampOf(file).SameFile(known)) {
        library_io::ShowError(library_io::kDataFileReplacedText);
        return image;
    }
    image.opened = true;
    const std::int64_t length = file.Length();
    if (length > 0) {
        image.bytes = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(length));
        // A short read leaves the records past its end unreadable.
        image.size = file.Read(image.bytes.get(), static_cast<std::size_t>(length));
    }
    return image;
}

}  // namespace

// For each entry in position order: the occurrences in its search body, or, when the body
// has none (or its record cannot be read), whether the idiom text itself holds the text.
int CIdiomLibrary::SearchFullText(std::string text) {
    ClearFullTextResults();
    if (text.empty() || m_index.empty())
        return 0;  // an empty text would match everywhere
    const DataFileImage data = ReadDataFile(m_strDataPath, m_dataStamp);
    int unreadable = 0;
    std::vector<std::uint8_t> scratch;
    std::string body;
    std::string window;
    const SearchText search(text);
    const int count = GetCount();
    for (int position = 0; position < count; ++position) {
        const IdiomIndexEntry& entry = m_index[static_cast<std::size_t>(position)];
        HitList hits;
        if (data.opened) {
            const std::uint64_t end = std::uint64_t{entry.recordOffset} + entry.recordLength;
            if (end <= data.size) {
                const std::string_view stored(data.bytes.get() + entry.recordOffset,
                                              entry.recordLength);
                std::string_view plain = stored;
                if (IsScrambled()) {
                    if (scratch.size() < stored.size())
                        scratch.resize(stored.size());
                    ScrambleBlockCopy(reinterpret_cast<const std::uint8_t*>(stored.data()),
                                      scratch.data(), stored.size(), kEntryKey, kEntryKeyModulus);
                    plain = std::string_view(reinterpret_cast<const char*>(scratch.data()),
                                             stored.size());
                }
                hits = SearchRecordBytes(plain, search, body, window);
            } else {
                ++unreadable;
            }
        }
        if (!hits.empty()) {
            m_fullTextResults.push_back(
                {position, entry, std::make_shared<const HitList>(std::move(hits))});
            continue;
        }
        if (gbk::Find(FieldText(entry.text), text) != std::string_view::npos) {
            m_fullTextResults.push_back({position, entry, std::make_shared<const HitList>()});
        }
    }
    // One message for the whole search: in the window every message is a modal box.
    if (unreadable > 0) {
        library_io::ShowError(std::to_string(unreadable) +
                              (unreadable == 1 ? " record" : " records") +
                              " could not be read (读取数据出错，请求的长度和实际的长度不等)：" +
                              m_strDataPath);
    }
    return GetFullTextCount();
}

int CIdiomLibrary::GetFullTextCount() const {
    return static_cast<int>(m_fullTextResults.size());
}

const FullTextResult& CIdiomLibrary::GetFullTextResult(int i) const {
    if (i < 0 || i >= GetFullTextCount()) {
        throw std::invalid_argument("full-text result index out of range");
    }
    return m_fullTextResults[static_cast<std::size_t>(i)];
}

// The hit lists are shared: a document still showing one keeps it alive.
void CIdiomLibrary::ClearFullTextResults() {
    m_fullTextResults.clear();
}
