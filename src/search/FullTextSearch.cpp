// CIdiomLibrary's full-text search over every entry's fields, and its per-entry pieces.
#include "search/FullTextSearch.h"

#include <cstdint>
#include <memory>
#include <stdexcept>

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
    // Most bodies hold no byte match at all; the plain search rules them out quickly.
    if (body.find(text) == std::string_view::npos)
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

// The whole data file in memory, read once for a search. Reading it record by record would
// open the file once per entry; the results and messages are the same.
struct DataFileImage {
    bool opened = false;
    std::string bytes;
};

DataFileImage ReadDataFile(const std::string& path) {
    DataFileImage image;
    platform::File file;
    platform::FileError error;
    if (!file.Open(path, platform::OpenMode::Read, &error)) {
        // Shown once for the whole search, not once for every entry.
        library_io::ShowOpenFailure(error);
        return image;
    }
    image.opened = true;
    const std::int64_t length = file.Length();
    if (length > 0) {
        image.bytes.resize(static_cast<std::size_t>(length));
        // A short read leaves the records past its end unreadable, each with its message.
        image.bytes.resize(file.Read(image.bytes.data(), image.bytes.size()));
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
    const DataFileImage data = ReadDataFile(m_strDataPath);
    IdiomRecord record;
    std::string body;
    const int count = GetCount();
    for (int position = 0; position < count; ++position) {
        const IdiomIndexEntry& entry = m_index[static_cast<std::size_t>(position)];
        bool read = false;
        if (data.opened) {
            const std::uint64_t end = std::uint64_t{entry.recordOffset} + entry.recordLength;
            if (end <= data.bytes.size()) {
                DecodeRecord(
                    reinterpret_cast<const std::uint8_t*>(data.bytes.data()) + entry.recordOffset,
                    entry.recordLength, IsScrambled(), record);
                read = true;
            } else {
                library_io::ShowError("读取数据出错，请求的长度和实际的长度不等！");
            }
        }
        if (read) {
            BuildSearchBody(record, body);
            HitList hits = FindHits(body, text);
            if (!hits.empty()) {
                m_fullTextResults.push_back(
                    {position, entry, std::make_shared<const HitList>(std::move(hits))});
                continue;
            }
        }
        if (gbk::Find(FieldText(entry.text), text) != std::string_view::npos) {
            m_fullTextResults.push_back({position, entry, std::make_shared<const HitList>()});
        }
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
