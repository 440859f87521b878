// Parses the input as the text of a registry file, writes what it read and parses that again.
// What must hold: parsing never fails or runs away on any text, and the written text gives
// back the same keys and values (the spelling of a key that only holds other keys aside), so
// that saving the settings never loses or changes one.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "FuzzSupport.h"
#include "platform/RegistryText.h"

namespace {

using platform::MemoryRegistryStore;

// What the store holds, as the program can see it: keys by root and folded path with their
// values. The spelling of a key without values that has subkeys is not kept by the text, and
// a root without values is always there, so neither counts.
using Values = std::vector<std::pair<std::string, platform::RegistryValue>>;
using Content =
    std::map<std::pair<platform::RegistryRoot, std::string>, std::pair<std::string, Values>>;

Content ContentOf(const MemoryRegistryStore& store) {
    Content content;
    for (const auto& [id, key] : store.Keys()) {
        if (key.path.empty() && key.values.empty())
            continue;
        const bool spelled = !key.values.empty() || !store.HasSubkeys(key);
        content[id] = {spelled ? key.path : std::string(), key.values};
    }
    return content;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietMessages();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const MemoryRegistryStore store = platform::ParseRegistryText(text);
    const std::string written = platform::FormatRegistryText(store);
    const MemoryRegistryStore reread = platform::ParseRegistryText(written);
    FUZZ_CHECK(ContentOf(reread) == ContentOf(store));
    FUZZ_CHECK(platform::FormatRegistryText(reread) == written);
    return 0;
}
