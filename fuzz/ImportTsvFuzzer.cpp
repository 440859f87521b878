// Imports the input as a TSV idiom list and checks every idiom it yields (see ImportCheck.h).
#include <cstddef>
#include <cstdint>

#include "ImportCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::CheckImport(data, size, ListFormat::Tsv);
    return 0;
}
