// The recent queries: the texts the user has queried, oldest first, kept in the registry
// between runs. The related-idioms tree shows them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The list of recent query texts (GBK) and its registry values "Idiom0", "Idiom1", ...
/// (index 0 the oldest) under HKEY_LOCAL_MACHINE\SOFTWARE\Brambletok\Quillmere\Recent.
/// The capacity is the RecentTotal setting, passed to every call so that a changed setting
/// takes effect at once.
class CRecentQueries {
  public:
    static constexpr std::string_view kRecentKeyPath = "SOFTWARE\\Brambletok\\Quillmere\\Recent";
    /// A stored text and its NUL must fit a 256-byte buffer.
    static constexpr std::size_t kMaxTextBytes = 255;

    /// Replaces the list with the values Idiom0 .. Idiom(recentTotal - 1) that are REG_SZ or
    /// REG_EXPAND_SZ of at most 256 bytes ending with a NUL, in index order; missing and
    /// unsuitable values are skipped, values beyond are neither read nor deleted. When the
    /// key cannot be opened it is created and the list is empty.
    void Load(int recentTotal);

    /// Adds a query text (cut at its first NUL and to kMaxTextBytes on a character boundary).
    /// An empty text, a text already in the list (compared byte for byte) or a capacity
    /// below 1 changes nothing and returns false. Otherwise the text is written to the first
    /// index below recentTotal whose value cannot be read as a suitable string; when all can,
    /// the values move down one index (Idiom1 to Idiom0, ...) and the text becomes the last.
    /// The list drops its oldest texts so that it holds at most recentTotal with the new one,
    /// which it appends. When the key cannot be opened it is created and only the list
    /// changes. Returns true.
    bool Add(std::string_view text, int recentTotal);

    /// The texts, oldest first.
    const std::vector<std::string>& Texts() const { return m_texts; }

  private:
    std::vector<std::string> m_texts;
};
