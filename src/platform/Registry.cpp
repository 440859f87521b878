// The program's registry store and the scoped replacement used by tests.
#include "platform/Registry.h"

#include "platform/RegistryFile.h"

#include <cassert>

namespace platform {

namespace {

IRegistryStore* g_store = nullptr;

}  // namespace

// Little-endian: 0x12345678 gives the bytes 78 56 34 12.
std::string DwordBytes(std::uint32_t value) {
    std::string bytes(4, '\0');
    for (std::size_t i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

std::uint32_t DwordFromBytes(std::string_view bytes) {
    assert(bytes.size() == 4);
    std::uint32_t value = 0;
    // Reads from the last byte down, so the bytes 78 56 34 12 give back 0x12345678.
    for (std::size_t i = 4; i-- > 0;)
        value = value * 256 + static_cast<unsigned char>(bytes[i]);
    return value;
}

IRegistryStore& Registry() {
    if (g_store != nullptr)
        return *g_store;
    // Created on first use, and only when no store is installed. SetRegistryStore(nullptr) falls
    // back to this same object.
    static FileRegistryStore fileStore(DefaultRegistryFilePath());
    return fileStore;
}

void SetRegistryStore(IRegistryStore* store) {
    g_store = store;
}

ScopedRegistryStore::ScopedRegistryStore(IRegistryStore& store) : m_previous(g_store) {
    g_store = &store;
}

ScopedRegistryStore::~ScopedRegistryStore() {
    g_store = m_previous;
}

}  // namespace platform
