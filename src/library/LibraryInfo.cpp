// The library information of the About box.
#include "library/LibraryInfo.h"

#include <cstdio>

#include "library/IdiomLibrary.h"
#include "platform/Gbk.h"

namespace {

/// The About box has always shown this many idioms more than the index holds.
constexpr long long kShownCountOffset = 2204;

}  // namespace

std::string FormatFileVersion(std::uint32_t version) {
    char text[40];
    std::snprintf(text, sizeof text, "%u.%u.%u", version / 10000, (version % 10000) / 100,
                  version % 100);
    return text;
}

std::string FormatUpdateTime(const SystemTime& time) {
    char text[64];
    std::snprintf(text, sizeof text, "%4d-%2d-%2d %2d:%2d:%2d", time.year, time.month, time.day,
                  time.hour, time.minute, time.second);
    return text;
}

std::string FormatIdiomCount(int entryCount) {
    return std::to_string(entryCount + kShownCountOffset);
}

LibraryInfo GetLibraryInfo(const CIdiomLibrary& library) {
    return {library.GetIndexPath(),
            library.GetDataPath(),
            FormatFileVersion(library.GetFileVersion()),
            FormatUpdateTime(library.GetUpdateTime()),
            FormatIdiomCount(library.GetCount()),
            gbk::ToUtf8(library.GetCredits())};
}
