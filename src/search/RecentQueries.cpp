// The recent queries and their registry values.
#include "search/RecentQueries.h"

#include "platform/Gbk.h"
#include "platform/RegistryKey.h"
#include "platform/RegistryMemory.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

namespace {

constexpr platform::RegistryRoot kRoot = platform::RegistryRoot::LocalMachine;
// Room for kMaxTextBytes text bytes plus the terminating NUL, the size every string read asks for.
constexpr std::size_t kStringBufferSize = CRecentQueries::kMaxTextBytes + 1;

std::string ValueName(int index) {
    return "Idiom" + std::to_string(index);
}

// The index of a value named as ValueName names one (letters in any case), else nothing.
std::optional<int> IndexOfValueName(std::string_view name) {
    constexpr std::string_view kPrefix = "idiom";
    if (name.size() <= kPrefix.size() ||
        platform::FoldRegistryName(name.substr(0, kPrefix.size())) != kPrefix) {
        return std::nullopt;
    }
    const std::string_view digits = name.substr(kPrefix.size());
    // A leading zero is refused so that "Idiom01" cannot alias index 1; "Idiom0" itself passes.
    if (digits.size() > 1 && digits.front() == '0')
        return std::nullopt;
    int index = 0;
    // The digits must all be consumed: "Idiom1x" and values too large for int give nothing.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (error != std::errc() || end != digits.data() + digits.size() || index < 0) {
        return std::nullopt;
    }
    return index;
}

}  // namespace

void CRecentQueries::Load(int recentTotal) {
    m_texts.clear();
    platform::RegistryKey key;
    if (key.Open(kRoot, kRecentKeyPath) != platform::RegistryStatus::Ok) {
        key.Create(kRoot, kRecentKeyPath);
        return;
    }
    // Idiom0 .. Idiom(recentTotal - 1) found by name, so that a huge capacity costs nothing.
    std::vector<std::pair<int, std::string>> found;
    for (const std::string& name : key.ValueNames()) {
        const std::optional<int> index = IndexOfValueName(name);
        // Values at or beyond the capacity are ignored, not deleted.
        if (!index || *index >= recentTotal)
            continue;
        if (std::optional<std::string> text = key.QueryString(name, kStringBufferSize)) {
            found.emplace_back(*index, std::move(*text));
        }
    }
    // The list is ordered by index, not by the order the names were enumerated.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& entry : found)
        m_texts.push_back(std::move(entry.second));
}

bool CRecentQueries::Add(std::string_view text, int recentTotal) {
    // Cut at the first NUL before truncating, so the stored string never holds an embedded NUL.
    text = gbk::TruncateToBytes(text.substr(0, text.find('\0')), kMaxTextBytes);
    if (text.empty() || recentTotal < 1 ||
        std::find(m_texts.begin(), m_texts.end(), text) != m_texts.end()) {
        return false;
    }
    platform::RegistryKey key;
    if (key.Open(kRoot, kRecentKeyPath) != platform::RegistryStatus::Ok) {
        key.Create(kRoot, kRecentKeyPath);
    } else {
        // The first index whose value is no suitable string; at most one past the last value.
        int free = 0;
        // With Idiom0 and Idiom1 readable and Idiom2 missing, free ends at 2.
        while (free < recentTotal && key.QueryString(ValueName(free), kStringBufferSize))
            ++free;
        if (free == recentTotal) {
            // Raw values move whatever their type: with recentTotal 3, Idiom1 goes to Idiom0 and
            // Idiom2 to Idiom1, then the text takes Idiom2.
            for (int i = 1; i < recentTotal; ++i) {
                if (const auto value = key.QueryValue(ValueName(i))) {
                    key.SetValue(ValueName(i - 1), *value);
                }
            }
            free = recentTotal - 1;
        }
        key.SetString(ValueName(free), text);
    }
    key.Close();

    // With recentTotal 3 and five texts, the three oldest are erased, leaving two plus the new
    // one.
    const std::size_t keep = static_cast<std::size_t>(recentTotal) - 1;
    if (m_texts.size() > keep)
        m_texts.erase(m_texts.begin(), m_texts.end() - static_cast<std::ptrdiff_t>(keep));
    m_texts.emplace_back(text);
    return true;
}
