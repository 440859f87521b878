// An open registry key, as a program holds one between opening and closing it, with the
// reading rules the program applies to the values it finds there.
#pragma once

#include "platform/Registry.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// One key of a store, open from Open or Create until Close or destruction. Reads and
/// writes on a key that is not open fail (nothing, NotFound). Closing flushes the store.
class RegistryKey {
  public:
    explicit RegistryKey(IRegistryStore& store = Registry()) : m_store(store) {}
    ~RegistryKey() { Close(); }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    /// Opens an existing key (closing any key open before).
    RegistryStatus Open(RegistryRoot root, std::string_view path);
    /// Opens the key, creating it and its parents when missing.
    RegistryStatus Create(RegistryRoot root, std::string_view path);
    bool IsOpen() const { return m_open; }
    /// Flushes the store and closes the key; false when the changes could not be stored.
    /// True when no key is open.
    bool Close();

    std::optional<RegistryValue> QueryValue(std::string_view name) const;
    /// A read into a 4-byte field: the value's bytes as a little-endian number when it has
    /// exactly 4 of them, whatever its type; nothing when it is missing or of another size.
    std::optional<std::uint32_t> QueryDword(std::string_view name) const;
    /// A read into a string buffer of `bufferSize` bytes: accepted only when the value is
    /// REG_SZ or REG_EXPAND_SZ (not expanded), at most `bufferSize` bytes long and ends with
    /// a NUL. The text is the data up to its first NUL.
    std::optional<std::string> QueryString(std::string_view name, std::size_t bufferSize) const;
    std::vector<std::string> ValueNames() const;

    RegistryStatus SetValue(std::string_view name, const RegistryValue& value);
    /// REG_DWORD, 4 bytes little-endian.
    RegistryStatus SetDword(std::string_view name, std::uint32_t value);
    /// REG_SZ: the GBK text and its terminating NUL.
    RegistryStatus SetString(std::string_view name, std::string_view text);
    /// NotFound when the value does not exist.
    RegistryStatus DeleteValue(std::string_view name);

  private:
    /// Makes this the key at `root` and `path`, open when `status` is Ok; returns `status`.
    RegistryStatus Attach(RegistryRoot root, std::string_view path, RegistryStatus status);

    IRegistryStore& m_store;
    RegistryRoot m_root = RegistryRoot::LocalMachine;
    std::string m_path;
    bool m_open = false;
};

}  // namespace platform
