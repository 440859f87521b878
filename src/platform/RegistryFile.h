// The registry store kept in one text file in the user's configuration folder.
#pragma once

#include "platform/Registry.h"
#include "platform/RegistryMemory.h"

#include <string>

namespace platform {

/// $XDG_CONFIG_HOME/quillmere/registry.reg (by default ~/.config/quillmere/registry.reg);
/// empty when no configuration folder can be found.
std::string DefaultRegistryFilePath();

/// Keeps the registry in the file at `path` (RegistryText.h describes its text). Opening or
/// creating a key reads the file again unless changes are pending, so edits made to it
/// between two uses are seen. Changes are held in memory until Flush, which replaces the
/// whole file atomically. A missing file is an empty registry; a file that exists but cannot
/// be read makes every open, create and change fail with AccessDenied, so that a store it
/// could not read never overwrites it. Parts of the file that cannot be understood are
/// skipped and are gone after the next Flush.
class FileRegistryStore final : public IRegistryStore {
  public:
    explicit FileRegistryStore(std::string path);

    const std::string& Path() const { return m_path; }

    RegistryStatus OpenKey(RegistryRoot root, std::string_view path) override;
    RegistryStatus CreateKey(RegistryRoot root, std::string_view path) override;
    std::optional<RegistryValue> QueryValue(RegistryRoot root, std::string_view path,
                                            std::string_view name) override;
    std::vector<std::string> ValueNames(RegistryRoot root, std::string_view path) override;
    RegistryStatus SetValue(RegistryRoot root, std::string_view path, std::string_view name,
                            const RegistryValue& value) override;
    RegistryStatus DeleteValue(RegistryRoot root, std::string_view path,
                               std::string_view name) override;
    /// Writes the file when changes are pending; false when it could not be written.
    bool Flush() override;

  private:
    /// Reads the file again unless changes are pending (or, with `onlyFirst`, unless it has
    /// been read before). False when the file exists but cannot be read.
    bool Reload(bool onlyFirst);

    std::string m_path;
    MemoryRegistryStore m_data;
    bool m_loaded = false;
    bool m_dirty = false;
    bool m_unreadable = false;
};

}  // namespace platform
