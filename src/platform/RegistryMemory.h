// The registry store held in memory: the tests' backend and the model the file store keeps
// between reading and writing its file.
#pragma once

#include "platform/Registry.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

/// True when `name` may name a key component or a value: GBK text that converts to UTF-8 and
/// back unchanged, with no control character. The empty name is allowed (a key's default
/// value); a key component must in addition be non-empty.
bool IsStorableRegistryName(std::string_view name);

/// `text` with the ASCII letters of its one-byte characters lowercased (the bytes of two-byte
/// characters stay as they are), the form in which names are compared.
std::string FoldRegistryName(std::string_view text);

class MemoryRegistryStore : public IRegistryStore {
  public:
    /// One key as stored: its spelling and its values in the order they were first set.
    struct Key {
        RegistryRoot root = RegistryRoot::LocalMachine;
        std::string path;
        std::vector<std::pair<std::string, RegistryValue>> values;
    };
    /// Keys by root and folded path; every parent of a key is a key of its own.
    using KeyMap = std::map<std::pair<RegistryRoot, std::string>, Key>;

    RegistryStatus OpenKey(RegistryRoot root, std::string_view path) override;
    RegistryStatus CreateKey(RegistryRoot root, std::string_view path) override;
    std::optional<RegistryValue> QueryValue(RegistryRoot root, std::string_view path,
                                            std::string_view name) override;
    std::vector<std::string> ValueNames(RegistryRoot root, std::string_view path) override;
    RegistryStatus SetValue(RegistryRoot root, std::string_view path, std::string_view name,
                            const RegistryValue& value) override;
    RegistryStatus DeleteValue(RegistryRoot root, std::string_view path,
                               std::string_view name) override;
    /// Nothing to store: always true.
    bool Flush() override { return true; }

    const KeyMap& Keys() const { return m_keys; }
    /// True when the key has at least one subkey.
    bool HasSubkeys(const Key& key) const;

  private:
    Key* FindKey(RegistryRoot root, std::string_view path);

    KeyMap m_keys;
};

}  // namespace platform
