// Registry key handles and their reading rules.
#include "platform/RegistryKey.h"

namespace platform {

// Closing first flushes the store for the key held before. Only then is the store asked for the
// new key.
RegistryStatus RegistryKey::Open(RegistryRoot root, std::string_view path) {
    Close();
    return Attach(root, path, m_store.OpenKey(root, path));
}

RegistryStatus RegistryKey::Create(RegistryRoot root, std::string_view path) {
    Close();
    return Attach(root, path, m_store.CreateKey(root, path));
}

RegistryStatus RegistryKey::Attach(RegistryRoot root, std::string_view path,
                                   RegistryStatus status) {
    // Root and path are recorded even when the store refuses. Only an Ok status lets later reads
    // and writes reach the store.
    m_open = status == RegistryStatus::Ok;
    m_root = root;
    m_path = path;
    return status;
}

bool RegistryKey::Close() {
    // A key that is not open has nothing to flush, so closing it twice, or closing a key never
    // opened, reports success.
    if (!m_open)
        return true;
    m_open = false;
    return m_store.Flush();
}

std::optional<RegistryValue> RegistryKey::QueryValue(std::string_view name) const {
    if (!m_open)
        return std::nullopt;
    return m_store.QueryValue(m_root, m_path, name);
}

std::optional<std::uint32_t> RegistryKey::QueryDword(std::string_view name) const {
    const std::optional<RegistryValue> value = QueryValue(name);
    // The type is not checked: a REG_BINARY value of bytes 01 00 00 00 reads as 1 just as a
    // REG_DWORD would, while 3 or 8 bytes give nothing.
    if (!value || value->data.size() != 4)
        return std::nullopt;
    return DwordFromBytes(value->data);
}

std::optional<std::string> RegistryKey::QueryString(std::string_view name,
                                                    std::size_t bufferSize) const {
    const std::optional<RegistryValue> value = QueryValue(name);
    if (!value || (value->type != kRegSz && value->type != kRegExpandSz))
        return std::nullopt;
    const std::string& data = value->data;
    // The whole data, NUL included, must fit the buffer. With bufferSize 6, "hello" plus its NUL
    // (6 bytes) is accepted but "hello!" plus NUL is not, and data without a final NUL is refused.
    if (data.empty() || data.size() > bufferSize || data.back() != '\0')
        return std::nullopt;
    // The text stops at the first NUL, so the bytes a, b, NUL, c, d, NUL give "ab".
    return data.substr(0, data.find('\0'));
}

std::vector<std::string> RegistryKey::ValueNames() const {
    if (!m_open)
        return {};
    return m_store.ValueNames(m_root, m_path);
}

RegistryStatus RegistryKey::SetValue(std::string_view name, const RegistryValue& value) {
    // Writes on a key that is not open fail with NotFound without touching the store.
    if (!m_open)
        return RegistryStatus::NotFound;
    return m_store.SetValue(m_root, m_path, name, value);
}

RegistryStatus RegistryKey::SetDword(std::string_view name, std::uint32_t value) {
    return SetValue(name, {kRegDword, DwordBytes(value)});
}

RegistryStatus RegistryKey::SetString(std::string_view name, std::string_view text) {
    std::string bytes(text);
    // The stored bytes carry exactly one terminating NUL, the form QueryString requires when
    // reading it back.
    bytes += '\0';
    return SetValue(name, {kRegSz, bytes});
}

RegistryStatus RegistryKey::DeleteValue(std::string_view name) {
    if (!m_open)
        return RegistryStatus::NotFound;
    return m_store.DeleteValue(m_root, m_path, name);
}

}  // namespace platform
