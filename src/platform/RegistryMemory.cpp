// The in-memory registry store.
#include "platform/RegistryMemory.h"

#include "platform/Gbk.h"

#include <algorithm>

namespace platform {

namespace {

// The components of a GBK key path, split on one-byte backslashes (a two-byte character may
// end in the byte 0x5C). Nothing when a component is empty or not storable.
std::optional<std::vector<std::string_view>> SplitPath(std::string_view path) {
    // An empty path gives no components, which callers treat as the root key itself rather than as
    // an error.
    std::vector<std::string_view> components;
    if (path.empty())
        return components;
    std::size_t start = 0;
    // Stepping with gbk::NextChar means only a backslash that begins a character separates
    // components; a two-byte character whose trail byte is 0x5C stays whole inside its component.
    for (std::size_t i = 0;; i = gbk::NextChar(path, i)) {
        if (i == path.size() || path[i] == '\\') {
            const std::string_view component = path.substr(start, i - start);
            // Two backslashes in a row, or a leading or trailing one, give an empty component, and
            // the whole path is refused.
            if (component.empty() || !IsStorableRegistryName(component))
                return std::nullopt;
            components.push_back(component);
            if (i == path.size())
                return components;
            start = i + 1;
        }
    }
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

bool IsStorableRegistryName(std::string_view name) {
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes below 0x20 and DEL are refused before any encoding check.
        if (byte < 0x20 || byte == 0x7F)
            return false;
    }
    // Pure ASCII is already GBK as it stands, so only other names go through the conversion round
    // trip.
    if (IsAscii(name))
        return true;
    // The name is storable only when converting it to UTF-8 and back gives the very same bytes;
    // byte sequences that do not survive the round trip are rejected.
    const std::optional<std::string> back = gbk::FromUtf8(gbk::ToUtf8(name));
    return back && *back == name;
}

std::string FoldRegistryName(std::string_view text) {
    std::string folded(text);
    // This steps by characters, so only one-byte characters are lowercased. A trail byte in the
    // range A to Z is left as it is, keeping its two-byte character intact.
    for (std::size_t i = 0; i < folded.size(); i = gbk::NextChar(folded, i)) {
        if (folded[i] >= 'A' && folded[i] <= 'Z')
            folded[i] = static_cast<char>(folded[i] + 32);
    }
    return folded;
}

MemoryRegistryStore::Key* MemoryRegistryStore::FindKey(RegistryRoot root, std::string_view path) {
    // Lookup is by folded path, so Software\Foo and SOFTWARE\foo find the same key whatever
    // spelling it was created with.
    const auto found = m_keys.find({root, FoldRegistryName(path)});
    return found == m_keys.end() ? nullptr : &found->second;
}

bool MemoryRegistryStore::HasSubkeys(const Key& key) const {
    // Subkeys sort together right from "path\" on; the root's are all other keys of the root.
    const auto next = key.path.empty()
                          ? m_keys.upper_bound({key.root, std::string()})
                          : m_keys.lower_bound({key.root, FoldRegistryName(key.path) + '\\'});
    // Only the first key after the root's own entry, or at or after "path\" in folded order, can
    // be a subkey. With keys "a", "a b" and "a\c", the lower bound of "a\" skips "a b" because a
    // space sorts below a backslash.
    if (next == m_keys.end() || next->first.first != key.root)
        return false;
    // For a non-root key the candidate must still begin with "path\", since a key such as "a]"
    // sorts after "a\" without being its child.
    return key.path.empty() || next->first.second.starts_with(FoldRegistryName(key.path) + '\\');
}

RegistryStatus MemoryRegistryStore::OpenKey(RegistryRoot root, std::string_view path) {
    // The root key of either root opens even when nothing was ever created under it.
    if (path.empty())
        return RegistryStatus::Ok;
    // A malformed path is reported as InvalidName before any lookup, so it never yields NotFound.
    if (!SplitPath(path))
        return RegistryStatus::InvalidName;
    return FindKey(root, path) != nullptr ? RegistryStatus::Ok : RegistryStatus::NotFound;
}

RegistryStatus MemoryRegistryStore::CreateKey(RegistryRoot root, std::string_view path) {
    const auto components = SplitPath(path);
    if (!components)
        return RegistryStatus::InvalidName;
    // The root and every parent become keys too, spelled as in this path unless they exist.
    std::size_t end = 0;
    // Each pass adds one prefix, from the empty root up to the whole path: for "A\B" the keys are
    // "", "A" and "A\B". try_emplace leaves a key that already exists untouched, with its spelling
    // and values.
    for (std::size_t i = 0; i <= components->size(); ++i) {
        if (i > 0) {
            const std::string_view last = (*components)[i - 1];
            // end is measured from the component's position inside path, so each prefix keeps the
            // caller's own separators and spelling.
            end = static_cast<std::size_t>(last.data() - path.data()) + last.size();
        }
        const std::string_view prefix = path.substr(0, end);
        m_keys.try_emplace({root, FoldRegistryName(prefix)}, Key{root, std::string(prefix), {}});
    }
    return RegistryStatus::Ok;
}

std::optional<RegistryValue> MemoryRegistryStore::QueryValue(RegistryRoot root,
                                                             std::string_view path,
                                                             std::string_view name) {
    const Key* key = FindKey(root, path);
    if (key == nullptr)
        return std::nullopt;
    const std::string folded = FoldRegistryName(name);
    // Names are compared folded, scanning the values in the order they were first set.
    for (const auto& [valueName, value] : key->values) {
        if (FoldRegistryName(valueName) == folded)
            return value;
    }
    return std::nullopt;
}

std::vector<std::string> MemoryRegistryStore::ValueNames(RegistryRoot root, std::string_view path) {
    std::vector<std::string> names;
    if (const Key* key = FindKey(root, path)) {
        for (const auto& entry : key->values)
            names.push_back(entry.first);
    }
    return names;
}

RegistryStatus MemoryRegistryStore::SetValue(RegistryRoot root, std::string_view path,
                                             std::string_view name, const RegistryValue& value) {
    if (!IsStorableRegistryName(name) || !SplitPath(path))
        return RegistryStatus::InvalidName;
    // The root key is created on demand, so values can be set on it without a CreateKey. Any other
    // path must already exist or the call gives NotFound.
    if (path.empty())
        CreateKey(root, path);
    Key* key = FindKey(root, path);
    if (key == nullptr)
        return RegistryStatus::NotFound;
    const std::string folded = FoldRegistryName(name);
    for (auto& [valueName, stored] : key->values) {
        if (FoldRegistryName(valueName) == folded) {
            // An existing name keeps its first spelling and its position; only the value is
            // replaced.
            stored = value;
            return RegistryStatus::Ok;
        }
    }
    // A new name is appended, which keeps the values in the order they were first set.
    key->values.emplace_back(std::string(name), value);
    return RegistryStatus::Ok;
}

RegistryStatus MemoryRegistryStore::DeleteValue(RegistryRoot root, std::string_view path,
                                                std::string_view name) {
    Key* key = FindKey(root, path);
    if (key == nullptr)
        return RegistryStatus::NotFound;
    const std::string folded = FoldRegistryName(name);
    // Matching ignores ASCII case as in QueryValue. Deleting a name that is missing gives NotFound
    // rather than Ok.
    const auto found = std::find_if(key->values.begin(), key->values.end(), [&](const auto& entry) {
        return FoldRegistryName(entry.first) == folded;
    });
    if (found == key->values.end())
        return RegistryStatus::NotFound;
    key->values.erase(found);
    return RegistryStatus::Ok;
}

}  // namespace platform
