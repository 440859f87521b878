// The file-backed registry store.
#include "platform/RegistryFile.h"

#include "platform/File.h"
#include "platform/ProgramFolder.h"
#include "platform/RegistryText.h"

#include <sys/stat.h>

#include <filesystem>

namespace platform {

std::string DefaultRegistryFilePath() {
    const std::string config = UserConfigFolder();
    // With no configuration folder the path is empty, and Flush then writes nothing and returns
    // false.
    return config.empty() ? std::string() : config + "/quillmere/registry.reg";
}

FileRegistryStore::FileRegistryStore(std::string path) : m_path(std::move(path)) {}

// Rereads the file unless changes are pending, since rereading would overwrite them. With
// onlyFirst it also skips once anything has been loaded. So OpenKey and CreateKey see the file's
// current contents when nothing is pending, while queries and value edits keep the first load.
bool FileRegistryStore::Reload(bool onlyFirst) {
    if (m_dirty || (onlyFirst && m_loaded))
        return !m_unreadable;
    m_loaded = true;
    m_unreadable = false;
    // m_data is emptied before the read, so a failed read leaves the store both empty and
    // unreadable.
    m_data = MemoryRegistryStore();
    std::error_code error;
    // A missing file means an empty registry, not an error. An error from exists itself falls
    // through to the open attempt.
    if (!std::filesystem::exists(m_path, error) && !error)
        return true;  // no file: empty
    File file;
    if (!file.Open(m_path, OpenMode::Read)) {
        m_unreadable = true;
        return false;
    }
    const std::int64_t length = file.Length();
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    // A negative length or a short read makes the store unreadable.
    if (length < 0 || file.Read(text.data(), text.size()) != text.size()) {
        m_unreadable = true;
        return false;
    }
    m_data = ParseRegistryText(text);
    return true;
}

RegistryStatus FileRegistryStore::OpenKey(RegistryRoot root, std::string_view path) {
    if (!Reload(false))
        return RegistryStatus::AccessDenied;
    return m_data.OpenKey(root, path);
}

RegistryStatus FileRegistryStore::CreateKey(RegistryRoot root, std::string_view path) {
    if (!Reload(false))
        return RegistryStatus::AccessDenied;
    // An existing key returns Ok without setting m_dirty, so creating a key that already exists
    // never causes a write.
    if (m_data.OpenKey(root, path) == RegistryStatus::Ok)
        return RegistryStatus::Ok;
    const RegistryStatus status = m_data.CreateKey(root, path);
    if (status == RegistryStatus::Ok)
        m_dirty = true;
    return status;
}

std::optional<RegistryValue> FileRegistryStore::QueryValue(RegistryRoot root, std::string_view path,
                                                           std::string_view name) {
    if (!Reload(true))
        return std::nullopt;
    return m_data.QueryValue(root, path, name);
}

std::vector<std::string> FileRegistryStore::ValueNames(RegistryRoot root, std::string_view path) {
    if (!Reload(true))
        return {};
    return m_data.ValueNames(root, path);
}

RegistryStatus FileRegistryStore::SetValue(RegistryRoot root, std::string_view path,
                                           std::string_view name, const RegistryValue& value) {
    if (!Reload(true))
        return RegistryStatus::AccessDenied;
    const RegistryStatus status = m_data.SetValue(root, path, name, value);
    if (status == RegistryStatus::Ok)
        m_dirty = true;
    return status;
}

RegistryStatus FileRegistryStore::DeleteValue(RegistryRoot root, std::string_view path,
                                              std::string_view name) {
    if (!Reload(true))
        return RegistryStatus::AccessDenied;
    const RegistryStatus status = m_data.DeleteValue(root, path, name);
    if (status == RegistryStatus::Ok)
        m_dirty = true;
    return status;
}

bool FileRegistryStore::Flush() {
    if (!m_dirty)
        return true;
    // On failure m_dirty stays set, so the changes remain pending and Reload keeps them instead of
    // rereading. S_IRUSR | S_IWUSR is mode 0600, readable and writable by the owner only.
    if (m_path.empty() ||
        !ReplaceFileAtomically(m_path, FormatRegistryText(m_data), S_IRUSR | S_IWUSR)) {
        return false;
    }
    m_dirty = false;
    return true;
}

}  // namespace platform
