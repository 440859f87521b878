// The registry store: typed values under keys below two roots, with the registry's rules,
// behind one interface so that the program, the tests and a future Win32 backend share it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class RegistryRoot { LocalMachine, CurrentUser };

/// Value types, numbered as the registry numbers them; other numbers are kept as they are.
inline constexpr std::uint32_t kRegNone = 0;
inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegExpandSz = 2;
inline constexpr std::uint32_t kRegBinary = 3;
inline constexpr std::uint32_t kRegDword = 4;

/// One value: its type and its data bytes exactly as stored. A string's data are GBK bytes
/// and hold the terminating NUL when the writer stored one.
struct RegistryValue {
    std::uint32_t type = kRegNone;
    std::string data;

    bool operator==(const RegistryValue&) const = default;
};

/// The 4 data bytes of a REG_DWORD (little-endian) and the number they hold.
std::string DwordBytes(std::uint32_t value);
std::uint32_t DwordFromBytes(std::string_view bytes);  ///< `bytes` must hold 4 bytes

enum class RegistryStatus {
    Ok,
    NotFound,      ///< the key or value does not exist
    AccessDenied,  ///< the store cannot be read, so nothing may be opened or changed
    InvalidName,   ///< a key path or value name the store cannot hold
};

/// Key paths are GBK, components separated by single-byte backslashes ("SOFTWARE\\Brambletok");
/// the empty path is the root itself. Names of keys and values compare without regard to the
/// case of ASCII letters and keep the spelling they were created with. A path or name is
/// refused (InvalidName) when it holds a control character or a byte sequence that is no GBK
/// text, or when a path has an empty component.
class IRegistryStore {
  public:
    virtual ~IRegistryStore() = default;

    /// Ok when the key exists.
    virtual RegistryStatus OpenKey(RegistryRoot root, std::string_view path) = 0;
    /// Creates the key and any missing parent; Ok when it exists afterwards.
    virtual RegistryStatus CreateKey(RegistryRoot root, std::string_view path) = 0;
    /// The value, or nothing when the key or the value is missing.
    virtual std::optional<RegistryValue> QueryValue(RegistryRoot root, std::string_view path,
                                                    std::string_view name) = 0;
    /// Names of the key's values, in the order they were first set.
    virtual std::vector<std::string> ValueNames(RegistryRoot root, std::string_view path) = 0;
    /// Sets the value of an existing key, replacing any value of that name.
    virtual RegistryStatus SetValue(RegistryRoot root, std::string_view path, std::string_view name,
                                    const RegistryValue& value) = 0;
    /// NotFound when the key or the value does not exist.
    virtual RegistryStatus DeleteValue(RegistryRoot root, std::string_view path,
                                       std::string_view name) = 0;
    /// Makes changes so far durable; false when they could not be stored (they stay pending).
    virtual bool Flush() = 0;
};

/// The store the program uses: the one installed with SetRegistryStore, otherwise the file
/// store at DefaultRegistryFilePath() (see RegistryFile.h), opened on first use.
IRegistryStore& Registry();

/// Installs `store` (not owned) as the program's store; null restores the file store.
void SetRegistryStore(IRegistryStore* store);

/// Installs a store for the lifetime of the object, then restores the previous one.
class ScopedRegistryStore {
  public:
    explicit ScopedRegistryStore(IRegistryStore& store);
    ~ScopedRegistryStore();
    ScopedRegistryStore(const ScopedRegistryStore&) = delete;
    ScopedRegistryStore& operator=(const ScopedRegistryStore&) = delete;

  private:
    IRegistryStore* m_previous;
};

}  // namespace platform
